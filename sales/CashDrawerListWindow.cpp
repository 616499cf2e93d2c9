/*
 * Builds the cash-drawer window: a paged list of entries filled by the period's query, a row under
 * it with the drawer's cash and the period chooser, and three bottom panels with the last balance,
 * the takings since and the entry button. The period box, the OK button and the 刷新数据 command rerun
 * the query from its first page through RefreshCashDrawerList, while the list pane calls
 * ListCashDrawerEntries for each page it fills. Every fill also rereads the drawer's position into
 * balance_, and OpenCashDrawerEntry reads it once more before handing it to the entry dialog, so
 * the dialog starts from the drawer as it stands.
 */
#include "sales/CashDrawerListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/SharedRoutines.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/PrintSettingsWindow.h"
#include "platform/text/NumberText.h"
#include "sales/CashDrawerEntryWindow.h"
#include "sales/Clock.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sk::sales {

namespace {

// The design size and the heights of the strips laid out from top to bottom: the title strip over
// the list, the period row under the list and the bottom panels. build() places every control from
// these numbers, and the anchors keep the edges when the window is resized.
constexpr int kWidth = 760;
constexpr int kHeight = 500;
constexpr int kTop = 30;
constexpr int kPeriodHeight = 40;
constexpr int kBottomHeight = 92;

// A figure the window shows but the operator never types: read-only, centred, bold, in the given
// size and text colour; NoFocus keeps Tab from stopping in it.
QLineEdit* figureBox(QWidget* parent, const char* name, int pointSize, const QColor& colour) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);
  box->setAlignment(Qt::AlignCenter);
  QFont f = box->font();
  f.setPointSize(pointSize);
  f.setBold(true);
  box->setFont(f);
  QPalette p = box->palette();
  p.setColor(QPalette::Text, colour);
  box->setPalette(p);
  return box;
}

}  // namespace

// WA_DeleteOnClose makes closing the window delete it and every child built below.
CashDrawerListWindow::CashDrawerListWindow(QWidget* parent) : ui::FormWidget(QSize(kWidth, kHeight), parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("CashDrawerListWindow"));
  setWindowTitle(CashDrawerListCaption);
  setWindowIcon(CommandIcon(QStringLiteral("钱箱管理")));
  build();
}

void CashDrawerListWindow::build() {
  resize(kWidth, kHeight);
  pane_ = new lists::ListPane(this);
  // The pane asks for each page through this routine with the page size it wants, so paging and
  // showing all run the period's query from ListCashDrawerEntries.
  pane_->setFillRoutine([this](int size) { ListCashDrawerEntries(size); });
  pane_->setShowAllRequeries(true);
  ui::ReportList* list = pane_->list();
  // The first column has no caption; the figure columns that follow are right-aligned so their
  // digits line up.
  list->addColumn(QString(), 40);
  list->addColumn(QStringLiteral("时间"), 50);
  for (const char* caption : {"本次收益", "上次留存", "资金变动", "剩余资金", "截止销售号"})
    list->addColumn(QString::fromUtf8(caption), 100, ui::ReportList::Align::Right);
  list->addColumn(QStringLiteral("备注"), 50);

  // Under the list: the cash in the drawer and the period shown.
  frame3_ = new QFrame(this);
  frame3_->setObjectName(QStringLiteral("外形框3"));
  frame3_->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(frame3_);
  row->setContentsMargins(6, 3, 6, 3);
  row->setSpacing(4);
  auto label = [this](QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
  };
  row->addWidget(label(frame3_, "标签1", "钱箱资金总额:"));
  cash_ = figureBox(frame3_, "现金总额框", 13, QColor(0xc6, 0x28, 0x28));
  cash_->setFixedWidth(130);
  row->addWidget(cash_);
  row->addWidget(label(frame3_, "标签2", "RMB"));
  row->addStretch(1);
  row->addWidget(label(frame3_, "标签6", "显示时间："));
  period_ = new QComboBox(frame3_);
  period_->setObjectName(QStringLiteral("组合框3"));
  period_->addItems({QStringLiteral("今天"), QStringLiteral("当月"), QStringLiteral("今年"), QStringLiteral("全部"),
                     QStringLiteral("自定义")});
  // The items are in the order of the period indices that ListCashDrawerEntries passes to
  // CashDrawerListQuery and compares with DrawerCustom, so the list opens on 当月.
  period_->setCurrentIndex(DrawerThisMonth);
  row->addWidget(period_);
  auto dateBox = [this](const char* name) {
    // Both days start at today and stay disabled until 自定义 is chosen; ListCashDrawerEntries
    // enables them.
    auto* box = new QDateEdit(CurrentDateTime().date(), frame3_);
    box->setObjectName(QString::fromUtf8(name));
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    box->setEnabled(false);
    box->setMinimumWidth(108);
    return box;
  };
  row->addWidget(label(frame3_, "标签8", "从："));
  from_ = dateBox("日期框1");
  row->addWidget(from_);
  row->addWidget(label(frame3_, "标签7", "至："));
  to_ = dateBox("日期框2");
  row->addWidget(to_);
  // OK reruns the query (connected at the end of build), so days chosen under 自定义 take effect when
  // it is pressed.
  ok_ = new QPushButton(QStringLiteral("OK"), frame3_);
  ok_->setObjectName(QStringLiteral("刷新按钮_钱箱"));
  ok_->setFixedWidth(44);
  row->addWidget(ok_);

  // At the bottom, three panels in a row: the last balance, the takings since, the entry button.
  frame2_ = new QFrame(this);
  frame2_->setObjectName(QStringLiteral("外形框2"));
  // Each panel is a framed column with a bold caption and no content; the caller adds its figure
  // or button to the QVBoxLayout made here.
  auto panel = [this, &label](const char* name, const char* labelName, const char* caption) {
    auto* f = new QFrame(frame2_);
    f->setObjectName(QString::fromUtf8(name));
    f->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(f);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(2);
    QLabel* l = label(f, labelName, caption);
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
    column->addWidget(l);
    return f;
  };
  QFrame* frame1 = panel("外形框1", "标签3", "上次余额");
  lastBalance_ = figureBox(frame1, "上次余额框", 16, QColor(0x15, 0x65, 0xc0));
  // The cast holds because panel gave the frame a QVBoxLayout; stretch 1 lets the figure take the
  // height under the caption.
  static_cast<QVBoxLayout*>(frame1->layout())->addWidget(lastBalance_, 1);
  QFrame* frame4 = panel("外形框4", "标签4", "本次收益");
  income_ = figureBox(frame4, "本次收益框", 16, QColor(0x2e, 0x7d, 0x32));
  static_cast<QVBoxLayout*>(frame4->layout())->addWidget(income_, 1);
  frame5_ = panel("外形框5", "标签5", "钱箱操作");
  entryButton_ = new QToolButton(frame5_);
  entryButton_->setObjectName(QStringLiteral("图形按钮1"));
  entryButton_->setIcon(CommandIcon(QStringLiteral("钱箱管理")));
  entryButton_->setIconSize(QSize(44, 44));
  entryButton_->setAutoRaise(true);
  entryButton_->setToolTip(QStringLiteral("钱箱操作"));
  static_cast<QVBoxLayout*>(frame5_->layout())->addWidget(entryButton_, 1, Qt::AlignHCenter);

  // Built after pane_ exists, because the commands are attached to the list pane.
  buildCommands();

  // Over the list, left of its pager: what the list holds.
  auto* title = new QLabel(QStringLiteral("钱箱记录"), this);
  title->setObjectName(QStringLiteral("标题标签"));
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() + 1);
  title->setFont(titleFont);
  title->setGeometry(6, 0, 200, kTop);
  // A window squeezed below its design (tiled among several) lets the bottom panels rise over
  // the title: they cover it rather than mix their texts with it.
  title->lower();
  // An opaque background is what lets the two frames hide the title when they rise over it.
  frame3_->setAutoFillBackground(true);
  frame2_->setAutoFillBackground(true);

  // The design, and the edges each control keeps.
  QFrame* pager = pane_->pagerPanel();
  // With the design numbers: listBottom = 500 - 92 - 40 - 4 = 364, so the list runs from y 30 to
  // 364, the period row from 366 to 406 and the bottom panels from 408 to 500, with 2 pixels
  // between each.
  const int listBottom = kHeight - kBottomHeight - kPeriodHeight - 4;
  // The pager sits against the right edge, centred in the 30-pixel title strip.
  pager->move(kWidth - pager->width() - 2, (kTop - pager->height()) / 2);
  list->setGeometry(2, kTop, kWidth - 4, listBottom - kTop);
  frame3_->setGeometry(2, listBottom + 2, kWidth - 4, kPeriodHeight);
  frame2_->setGeometry(0, kHeight - kBottomHeight, kWidth, kBottomHeight);
  ui::AnchorControl(list, true, true, true, true);
  ui::AnchorControl(frame3_, true, false, true, true);
  ui::AnchorControl(frame2_, true, false, true, true);
  ui::AnchorControl(pager, false, true, true, false);
  ui::TileChildren(frame2_, 0, 2, true);

  // activated is emitted only for the operator's choice, so setting 当月 in build runs no query;
  // choosing 自定义 runs one with the days as they stand and enables them.
  connect(period_, &QComboBox::activated, this, &CashDrawerListWindow::RefreshCashDrawerList);
  connect(ok_, &QPushButton::clicked, this, &CashDrawerListWindow::RefreshCashDrawerList);
  connect(entryButton_, &QToolButton::clicked, this, &CashDrawerListWindow::OpenCashDrawerEntry);
}

void CashDrawerListWindow::buildCommands() {
  // No function keys: the keys in the captions are names only; Esc closes the window.
  const QList<lists::RecordCommand> table = {
      {.caption = QStringLiteral("钱箱操作"), .run = [this] { OpenCashDrawerEntry(); }},
      {.caption = QStringLiteral("刷新数据"), .run = [this] { RefreshCashDrawerList(); }},
      lists::ExportCommand([this] { ExportCashDrawerList(); }).withoutKey().withoutButton().separatedAbove(),
      lists::PrintCommand([this] { PrintCashDrawerList(); }).withoutKey().withoutButton(),
      lists::ExitCommand(0, [this] { CloseCashDrawerWindow(); }).separatedAbove(),
  };
  commands_ = lists::RecordCommands::ForWindow(this, table, {.list = pane_, .menu = QStringLiteral("数据操作")});
}

QMenu* CashDrawerListWindow::dataMenu() const { return commands_->menu(); }

// The base class moves the anchored controls first; only then do the columns fit the list's new
// width.
void CashDrawerListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(pane_->list());
}

// Closing the open query makes the fill start over on the first page rather than show a page of
// the old query.
void CashDrawerListWindow::RefreshCashDrawerList() {
  pane_->closeQuery();
  ListCashDrawerEntries(app().PageSize);
}

void CashDrawerListWindow::ListCashDrawerEntries(int pageSize) {
  // The period is read again on each fill, so paging keeps the period the operator chose.
  const int period = period_->currentIndex();
  // The days can be chosen only for 自定义.
  from_->setEnabled(period == DrawerCustom);
  to_->setEnabled(period == DrawerCustom);
  QVariantList args;
  // CashDrawerListQuery fills args to go with the SQL it returns; today comes from
  // CurrentDateTime, so a test's clock sets the periods.
  const QString sql = CashDrawerListQuery(period, CurrentDateTime().date(), from_->date(), to_->date(), args);
  pane_->fillQuery(sql, args, CashDrawerListOrder, pageSize);
  // The drawer's position does not depend on the period: it is reread on each fill, paging
  // included.
  ShowCashDrawerBalance();
}

bool CashDrawerListWindow::ShowCashDrawerBalance() {
  const std::optional<CashDrawerBalance> read = ReadCashDrawerBalance(app().DbConnection);
  // On failure balance_ is reset to an empty balance, so balance() never keeps the position of an
  // earlier read.
  balance_ = read.value_or(CashDrawerBalance());
  if (!read) {
    // A drawer without its takings is no balance: nothing is shown as if it were one.
    lastBalance_->clear();
    income_->clear();
    cash_->clear();
    ShowDatabaseReadError(this, QStringLiteral("钱箱的上次结余和销售收入"));
    return false;
  }
  lastBalance_->setText(values::NumberText(balance_.lastBalance));
  income_->setText(values::NumberText(balance_.income));
  cash_->setText(values::NumberText(balance_.cash()));
  return true;
}

void CashDrawerListWindow::OpenCashDrawerEntry() {
  // The drawer as it stands now: a sale made since the list was filled is in it. An entry is
  // made only from a drawer read whole.
  if (!ShowCashDrawerBalance()) return;
  // Modal on the stack: exec returns only after the dialog closes, and an accepted dialog means an
  // entry was saved, so the list and balance are filled anew.
  CashDrawerEntryWindow entry(balance_);
  if (entry.exec() == QDialog::Accepted) RefreshCashDrawerList();
  else ShowCashDrawerBalance();  // the dialog may have found the drawer changed
}

void CashDrawerListWindow::ExportCashDrawerList() {
  lists::ExportListToFile(pane_->list(), lists::MainWindowExportDialog(), pane_->kept(), QStringLiteral("钱箱数据"));
}

void CashDrawerListWindow::PrintCashDrawerList() {
  // The period's caption is passed with the list and its title.
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("钱箱记录"), period_->currentText());
}

// Run by the 退出 command and by Esc.
void CashDrawerListWindow::CloseCashDrawerWindow() { ui::CloseWindow(this); }

}  // namespace sk::sales
