/*
 * Builds the members' points list window: a list pane whose fill routine is FillPointsList, a
 * toolbar and 数据操作 menu of record commands, and a filter strip of member box, period, dates, kind
 * and OK button. The filters reach BuildPointsListQuery only when the pane's shown query is
 * closed, so RefreshPointsList closes it first and paging keeps the query it has. The redemption,
 * adjustment and transfer commands run modal windows that return only once closed, and then
 * refresh. Toolbar, filter strip and list are stacked from the top and anchored so that they
 * follow the window's size.
 */
#include "sales/PointsListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/DropDownPick.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/SearchDropDown.h"
#include "platform/db/Connection.h"
#include "sales/Clock.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PointsForm.h"
#include "sales/PointsRedeemWindow.h"
#include "sales/PointsTransferWindow.h"
#include "ui/AnchorLayout.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace sk::sales {

namespace {

// The client area the layout in build() divides among toolbar, filter strip and list.
constexpr int kClientWidth = 792;
constexpr int kClientHeight = 486;
constexpr int kToolBarHeight = 46;
constexpr int kFilterHeight = 34;

}  // namespace

// WA_DeleteOnClose: closing the window also frees it.
PointsListWindow::PointsListWindow(QWidget* parent) : ui::FormWidget(QSize(kClientWidth, kClientHeight), parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("PointsListWindow"));
  setWindowTitle(PointsListCaption);
  setWindowIcon(CommandIcon(QStringLiteral("积分管理")));
  build();
}

void PointsListWindow::build() {
  pane_ = new lists::ListPane(this);
  // The pane calls this with the page size for each page it shows.
  pane_->setFillRoutine([this](int size) { FillPointsList(size); });
  pane_->setShowAllRequeries(true);
  ui::ReportList* list = pane_->list();
  list->clearColumns();
  list->addColumn(QString(), 40);
  list->addColumn(QStringLiteral("时间"), 140);
  list->addColumn(QStringLiteral("说明"), 180);
  list->addColumn(QStringLiteral("积分"), 80, ui::ReportList::Align::Right);
  list->addColumn(QStringLiteral("会员"), 100);
  list->addColumn(QStringLiteral("操作员"), 90);

  // Both must run before the geometry below, which reads filters_ and commands_->toolBar().
  buildFilters();

  buildCommands();

  QFrame* pager = pane_->pagerPanel();
  // The pager sits 2 px from the right edge, at the top beside the toolbar.
  pager->move(kClientWidth - pager->width() - 2, 3);
  // The toolbar's captions stand under their icons: the filters start below its full height.
  const int top = qMax(kToolBarHeight, commands_->toolBar()->sizeHint().height() + 2);
  // The toolbar ends 4 px short of the pager. Example: a hint of 60 gives top = max(46, 62) = 62,
  // filters 62..96, list from 98 and 388 high; a hint of 30 gives top 46, list from 82 and 404
  // high.
  commands_->toolBar()->setGeometry(0, 0, pager->x() - 4, top - 2);
  filters_->setGeometry(0, top, kClientWidth, kFilterHeight);
  const int listTop = top + kFilterHeight + 2;
  list->setGeometry(0, listTop, kClientWidth, kClientHeight - listTop);
  ui::AnchorControl(commands_->toolBar(), true, true, true, false);
  ui::AnchorControl(filters_, true, true, true, false);
  ui::AnchorControl(list, true, true, true, true);
  ui::AnchorControl(pager, false, true, true, false);
}

void PointsListWindow::buildCommands() {
  // The keys in the captions are names only: the window registers none.
  const QList<lists::RecordCommand> table = {
      {.caption = QStringLiteral("积分兑换"), .button = {1, QStringLiteral("兑换(F3)")},
       .run = [this] { OpenRedemption(); }},
      // The menu item shows the list again after a transfer, the toolbar button does not.
      {.caption = QStringLiteral("积分转账"), .run = [this] { OpenTransfer(); }},
      {.button = {2, QStringLiteral("转账(F4)")}, .run = [this] { OpenTransfer(false); }},
      {.caption = QStringLiteral("积分操作"), .button = {3, QStringLiteral("增减(Del)")},
       .run = [this] { OpenAdjustment(); }},
      {.caption = QStringLiteral("刷新"), .button = {5, QStringLiteral("刷新(F5)")}, .separated = true,
       .run = [this] { RefreshPointsList(); }},
      lists::ExportCommand([this] { ExportPointsList(); }).withoutKey(),
      lists::PrintCommand([this] { PrintPointsList(); }).withoutKey(),
      lists::ExitCommand(9, [this] { ClosePointsWindow(); }).separatedAbove(),
  };
  commands_ = lists::RecordCommands::ForWindow(this, table,
                                               {.list = pane_, .menu = QStringLiteral("数据操作"), .captionsUnder = true});
}

QMenu* PointsListWindow::dataMenu() const { return commands_->menu(); }

void PointsListWindow::buildFilters() {
  filters_ = new QFrame(this);
  filters_->setObjectName(QStringLiteral("外形框2"));
  filters_->setFrameShape(QFrame::StyledPanel);
  // Every filter control shares this row: y 6, height 22.
  const int y = 6, h = 22;
  auto caption = [this, y, h](const QString& text, int x, int w) {
    auto* l = new QLabel(text, filters_);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  caption(QStringLiteral("会员："), 4, 40);
  customer_ = new QLineEdit(filters_);
  customer_->setObjectName(QStringLiteral("客户框"));
  // The same 50 characters as FormBoxLength; a longer text is refused in the name 会员.
  ui::LimitLength(customer_, 50, QStringLiteral("会员"));
  customer_->setGeometry(46, y, 90, h);
  customerButton_ = PickerButton(filters_, QStringLiteral("客户按钮"), QStringLiteral("从客户管理中选择会员"), 138, y);
  // Shown until ShowMemberLevel writes a member's level.
  level_ = new QLabel(QStringLiteral("★[0·0]"), filters_);
  level_->setObjectName(QStringLiteral("标签"));
  // Room for the five symbols, the level and the points of a good member.
  level_->setGeometry(166, y, 140, h);
  level_->setStyleSheet(QStringLiteral("QLabel { color: #c0392b; }"));

  caption(QStringLiteral("时间："), 306, 34);
  period_ = new QComboBox(filters_);
  period_->setObjectName(QStringLiteral("组合框3"));
  period_->addItems({QStringLiteral("今天"), QStringLiteral("当月"), QStringLiteral("今年"), QStringLiteral("全部"),
                     QStringLiteral("自定义")});
  // This month by default, matching from_ (the 1st) and to_ (today) below.
  period_->setCurrentIndex(ThisMonth);
  period_->setGeometry(342, y, 72, h);

  const QDate today = CurrentDateTime().date();
  caption(QStringLiteral("从："), 414, 26);
  from_ = new QDateEdit(QDate(today.year(), today.month(), 1), filters_);
  from_->setObjectName(QStringLiteral("日期框1"));
  to_ = new QDateEdit(today, filters_);
  to_->setObjectName(QStringLiteral("日期框2"));
  from_->setGeometry(442, y, 98, h);
  caption(QStringLiteral("至："), 540, 26);
  to_->setGeometry(568, y, 98, h);
  for (QDateEdit* d : {from_, to_}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Disabled until 自定义 is chosen; each fill sets them again from the period.
    d->setEnabled(false);
  }

  kind_ = new QComboBox(filters_);
  kind_->setObjectName(QStringLiteral("组合框1"));
  kind_->addItems({QStringLiteral("全部显示"), QStringLiteral("消费积分"), QStringLiteral("其他积分")});
  // The journal rows are shown first.
  kind_->setCurrentIndex(OtherPoints);
  kind_->setGeometry(670, y, 82, h);
  refresh_ = new QPushButton(QStringLiteral("OK"), filters_);
  refresh_->setObjectName(QStringLiteral("刷新按钮_积分"));
  refresh_->setAutoDefault(false);
  refresh_->setGeometry(754, y - 1, 36, h + 2);

  // The drop-down floats over the list, under the member box.
  dropDown_ = DropDownList(this, QStringLiteral("超级列表框2"));
  // Space or Enter takes a row here; the redemption window takes only Space.
  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::SpaceKey | lists::DropDownPick::EnterKey, this);
  pick_->addBox(customer_, QStringLiteral("KHSJ"));

  connect(customer_, &QLineEdit::textChanged, this, [this] {
    // The box's geometry is relative to filters_; moved by its position it is in window
    // coordinates, where dropDown_ (a child of this window) opens under the box.
    const QRect r = customer_->geometry().translated(filters_->pos());
    lists::SearchDropDown(customer_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"),
                          {{}, {}, r.x(), r.bottom()});
    // While the operator types, the level waits for boxLeft; a text set from elsewhere, as by the
    // customer picker, shows the level at once.
    if (!customer_->hasFocus()) ShowMemberLevel();
  });
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this] { ShowMemberLevel(); });
  connect(customerButton_, &QPushButton::clicked, this, &PointsListWindow::OpenCustomerPicker);
  // activated fires on each choice, even of the same item, so the list is built anew with the new
  // period.
  connect(period_, &QComboBox::activated, this, &PointsListWindow::RefreshPointsList);
  connect(refresh_, &QPushButton::clicked, this, &PointsListWindow::RefreshPointsList);
}

void PointsListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  // The columns follow the list's new width.
  lists::AutoSizeColumns(pane_->list());
}

// The text the pane kept at the last build, not one made from the filters as they are now.
const QString& PointsListWindow::PointsListSql() const { return pane_->kept().sql; }

void PointsListWindow::FillPointsList(int pageSize) {
  // The date boxes count only for 自定义.
  const bool custom = period_->currentIndex() == Custom;
  // Enabling here means choosing 自定义 (activated, then refresh, then fill) opens the date boxes.
  from_->setEnabled(custom);
  to_->setEnabled(custom);
  // An open query is only paged: filter changes wait for RefreshPointsList. keep() stores the
  // query for export and PointsListSql; shown() is the one paged.
  if (!pane_->shown().isOpen()) {
    const PointsListQuery q = BuildPointsListQuery(kind_->currentIndex(), period_->currentIndex(), from_->date(),
                                                   to_->date(), customer_->text(), CurrentDateTime().date());
    pane_->keep(q.sql, q.args, q.orderBy);
    pane_->shown().reset(q.sql, q.args, q.orderBy);
    // Empty for one kind; for both kinds it counts each part by itself.
    pane_->shown().countSql = q.countSql;
  }
  pane_->fill(pageSize);
}

void PointsListWindow::RefreshPointsList() {
  // Closing the query first makes the fill build it anew from the filters.
  pane_->closeQuery();
  FillPointsList(app().PageSize);
}

void PointsListWindow::ShowMemberLevel() { CustomerPointsLevel(customer_->text(), level_); }

void PointsListWindow::OpenCustomerPicker() {
  sales::OpenCustomerPicker(this, {QStringLiteral("积分管理"), customer_, dropDown_});
}

void PointsListWindow::OpenRedemption() {
  // Modal: the refresh after it shows the rows the window saved.
  RunPointsRedeemWindow(this, PointsRedemptionTag);
  RefreshPointsList();
}

void PointsListWindow::OpenTransfer(bool refresh) {
  RunPointsTransferWindow(this);
  // The toolbar button passes false and leaves the list as it was.
  if (refresh) RefreshPointsList();
}

void PointsListWindow::OpenAdjustment() {
  RunPointsRedeemWindow(this, PointsAdjustmentTag);
  RefreshPointsList();
}

void PointsListWindow::ExportPointsList() {
  // The export takes the kept query, the one the list was built from.
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept(), QStringLiteral("积分"));
}

void PointsListWindow::PrintPointsList() { lists::OpenListPrintWindow(pane_->list(), QStringLiteral("积分")); }

// With WA_DeleteOnClose the window is freed once it closes.
void PointsListWindow::ClosePointsWindow() { ui::CloseWindow(this); }

}  // namespace sk::sales
