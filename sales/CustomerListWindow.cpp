#include "sales/CustomerListWindow.h"

#include "frame/App.h"
#include "frame/LayoutPersistence.h"
#include "frame/RecordFolder.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTreePane.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/DetailTabs.h"
#include "lists/ExportList.h"
#include "lists/ListHost.h"
#include "lists/ListPane.h"
#include "lists/ListWindowLayout.h"
#include "lists/PaneSearchOpener.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/QuickSearch.h"
#include "lists/SalesLines.h"
#include "lists/SchemeListBox.h"
#include "lists/SidePane.h"
#include "lists/TreeItems.h"
#include "sales/CustomerDetailPane.h"
#include "sales/SalesTicketWindow.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

namespace sk::sales {

namespace {

const QString kSearchTitle = QStringLiteral("查询结果");

// The form's client size (the panes' measures are the shared design's).
constexpr int kWidth = 920;
constexpr int kHeight = 560;

// The balloon at 组合框1 for a category command in another grouping.
QString groupingOnlyText(const QString& ending) {
  return QStringLiteral("只有选中【") + CustomerGroupingNames().first() + ending;
}

}  // namespace

const QStringList& CustomerListWindow::PickerTags() {
  static const QStringList tags = {QStringLiteral("销售单窗口"), QStringLiteral("积分转账窗口1"),
                                   QStringLiteral("积分转账窗口2"), QStringLiteral("积分兑换"),
                                   QStringLiteral("积分管理")};
  return tags;
}

CustomerListWindow::CustomerListWindow(QWidget* parent, const lists::PickRequest& request)
    : ui::FormWidget(QSize(kWidth, kHeight), parent), picker_(PickerTags()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("CustomerListWindow"));
  setWindowTitle(CustomerListCaption);
  picker_.setRequest(request);
  build();

  columns_ = pane_->loadColumns(2);
  // The numbers staff type show whole, however many digits the ID box let them type.
  pane_->list()->setFirstColumnFits(true);
  FillCustomerTree();
  // Every customer shows, unless the opener chooses another item first (the main window
  // chooses the root at once): the list is filled once, for what is chosen.
  constructing_ = true;
  tree_->selectIndex(0);
  constructing_ = false;
  title_ = tree_->selectedText();
  QMetaObject::invokeMethod(
      this, [this] {
        if (pane_->shown().sql.isEmpty()) RequeryCustomerList();
      },
      Qt::QueuedConnection);
}

CustomerListWindow::~CustomerListWindow() = default;

void CustomerListWindow::build() {
  grouping_ = new QComboBox(this);
  grouping_->setObjectName(QStringLiteral("组合框1"));
  grouping_->addItems(CustomerGroupingNames());
  tree_ = new lists::CategoryTreePane(
      this, {QStringLiteral("KHLB"), QStringLiteral("所有客户"), QStringLiteral("KHSJ"), QStringLiteral("FL")});
  tree_->setFillRoutine([this](QTreeWidget* tree, std::function<void()> filled) {
    FillCustomerGroupingTree(tree, grouping(), std::move(filled));
  });
  tree_->setRightsCheck([this](lists::CategoryTreePane::Write w) { return allowCategoryWrite(int(w)); });
  tree_->setMenuCondition([this] { return grouping() == CustomerGrouping::Category; });
  lists::QuickSearchNames names;
  names.box = QStringLiteral("查询框1");
  side_ = new lists::SidePane(this, tree_->tree(),
                              {QStringLiteral("ID"), QStringLiteral("XM"), QStringLiteral("ZJ"), QStringLiteral("QQ"),
                               QStringLiteral("EMAIL"), QStringLiteral("WW"), QStringLiteral("MSN"),
                               QStringLiteral("DH"), QStringLiteral("CZ"), QStringLiteral("SJ"), QStringLiteral("SFZ"),
                               QStringLiteral("DZ"), QStringLiteral("YB"), QStringLiteral("BZ")},
                              true, grouping_, names);

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { FillCustomerList(size); });
  pane_->setShowAllRequeries(true);
  lists::ShowGenderPictures(*pane_);

  split1_ = new ui::SplitterBar(Qt::Vertical, this);
  split1_->setObjectName(QStringLiteral("分隔条1"));
  split2_ = new ui::SplitterBar(Qt::Horizontal, this);
  split2_->setObjectName(QStringLiteral("分隔条2"));

  detail_ = new CustomerDetailPane(
      this,
      [this] {
        const int row = pane_->currentRow();
        return CustomerDetailPane::Customer{row >= 0 ? pane_->list()->itemData(row) : 0,
                                            row >= 0 ? nameOf(row) : QString()};
      },
      &picker_);

  // A delete from a result of several pages reads it anew from its first page.
  records_.setSpec({.list = pane_, .noun = QStringLiteral("客户"), .table = QStringLiteral("KHSJ"),
                    .folderKind = CustomerKindFolder, .allowed = [this] { return picker_.allowWrite(this); },
                    .refill = [this] { RequeryCustomerList(); }, .reread = [this] { rereadPage(); },
                    .showSaved = [this] { ShowCustomerDetail(); }});
  records_.setEditor<CustomerEditWindow>(this);
  buildCommands();

  layOutDesign();

  connect(grouping_, &QComboBox::currentIndexChanged, this, &CustomerListWindow::FillCustomerTree);
  connect(tree_, &lists::CategoryTreePane::selectionChanged, this, [this] {
    if (constructing_) return;
    pane_->closeQuery();
    title_ = tree_->selectedText();
    RequeryCustomerList();
  });
  connect(tree_, &lists::CategoryTreePane::categoryAdded, this, [] {
    lists::listHost().setStatusText(2, QStringLiteral("★提示：按住Ctrl键加再按光标上(↑)下(↓)键可移动类别位置！(Ctrl＋↑)"));
  });
  connect(detail_, &CustomerDetailPane::closeRequested, this, &CustomerListWindow::CloseCustomerWindow);
  connect(detail_, &CustomerDetailPane::newTicketRequested, this, &CustomerListWindow::OpenTicketForCustomer);
  connect(side_->quickSearch(), &lists::QuickSearchBar::searchRequested, this,
          &CustomerListWindow::QuickSearchCustomers);
  // The saved schemes; adding, changing and deleting them are writes, checked first.
  opener_ = std::make_unique<lists::PaneSearchOpener>(pane_, this, 2, QStringLiteral("KHSJ"), side_->schemeList());
  schemes_ = lists::SchemeListBox::OnSidePane(opener_.get(), side_, this, [this] { return picker_.allowWrite(this); });
  connect(schemes_, &lists::SchemeListBox::schemeRun, this, [this](const QString& title) {
    title_ = title;
    detail_->purchases()->closeQuery();
  });
  connect(pane_, &lists::ListPane::selectedRowChanged, this, &CustomerListWindow::ShowCustomerDetail);
  connect(pane_, &lists::ListPane::rowActivated, this, &CustomerListWindow::PickCustomer);
  connect(split1_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveCustomerSplitter(this, from, to); });
  connect(split2_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveFourPaneDetailSplitter(this, from, to, CustomerListCaption); });
}

void CustomerListWindow::buildCommands() {
  // F3, F4 and F12 act when pressed, F5, F6 and F7 when released.
  QList<lists::RecordCommand> table = lists::RecordRows(QStringLiteral("客户"), [this] { AddCustomer(); },
                                                        [this] { ModifyCustomer(); }, [this] { DeleteCustomers(); });
  table += {lists::RefreshCommand([this] { RequeryCustomerList(); }).onRelease().separatedAbove(),
            {.caption = QStringLiteral("销售(F12)"), .key = ui::vk::F12, .button = {8, QStringLiteral("销售(F12)")},
             .run = [this] { OpenTicketForCustomer(); }},
            lists::ExportCommand([this] { ExportCustomerList(); }).onRelease(),
            lists::PrintCommand([this] { PrintCustomerList(); }).onRelease(),
            lists::ExitCommand(10, [this] { CloseCustomerWindow(); }).separatedAbove()};
  table << lists::CategoryTreeKeys(tree_) << lists::SalesLineTable(detail_->lineCommands());
  commands_ = lists::RecordCommands::ForWindow(this, table,
                                               {.list = pane_, .tree = tree_, .detail = detail_->purchases()});
}

void CustomerListWindow::AddCustomer() { records_.add(); }
void CustomerListWindow::ModifyCustomer() { records_.modify(); }
void CustomerListWindow::DeleteCustomers() { records_.remove(this); }

void CustomerListWindow::CustomerListShortcut(const QString& name, int state) { commands_->runKey(name, state); }
QString CustomerListWindow::CustomerListFocus() const { return commands_->focusName(); }
QMenu* CustomerListWindow::dataMenu() const { return commands_->menu(); }

void CustomerListWindow::layOutDesign() {
  // The pager stands at the right end of the toolbar's row.
  lists::LayOutSidePaneWindow({commands_->toolBar(), side_->tabs(), split1_, pane_->list(), {pane_->pagerPanel()},
                               split2_, detail_->tabs()->tabs()},
                              {QSize(kWidth, kHeight)});
  pane_->pagerPanel()->installEventFilter(this);
}

void CustomerListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  // The remembered splitters, laid out once the window stands in its frame (the sizes they
  // compute with include it), as the open command lays them out again. A picker keeps the
  // form's own layout.
  if (!picker_.isPicker()) restoreLayout(20);
  fitToolBar();
  pane_->list()->setFocus();
}

void CustomerListWindow::restoreLayout(int correction) {
  layout::RestoreCustomerListLayout(this, correction);
  lists::FitSidePaneToDetail(side_->tabs(), split1_, detail_->tabs()->tabs());
  // Inside the left pane's pages the controls fill the page's width, whatever the restore
  // gave them.
  for (int i = 0; i < side_->tabs()->count(); ++i)
    if (QLayout* l = side_->tabs()->widget(i)->layout()) {
      l->invalidate();
      l->activate();
    }
}

bool CustomerListWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pane_->pagerPanel() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
    fitToolBar();
  return ui::FormWidget::eventFilter(watched, event);
}

// The toolbar takes the whole row while the list has one page; the pager stands at its right
// end otherwise.
void CustomerListWindow::fitToolBar() {
  if (!commands_ || !pane_) return;
  QFrame* pager = pane_->pagerPanel();
  const int right = pager->isVisibleTo(this) ? pager->x() - 2 : width() - 2;
  commands_->toolBar()->resize(std::max(right, 0), commands_->toolBar()->height());
}

void CustomerListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  fitToolBar();
  lists::AutoSizeColumns(detail_->tabs()->fields());
  lists::AutoSizeColumns(pane_->list());
  lists::AutoSizeColumns(detail_->purchases()->list());
}

CustomerGrouping CustomerListWindow::grouping() const {
  const int i = grouping_ ? grouping_->currentIndex() : 0;
  return i == 1 ? CustomerGrouping::Goods : i == 2 ? CustomerGrouping::Salesperson : CustomerGrouping::Category;
}

QString CustomerListWindow::nameOf(int row) const { return pane_->list()->text(row, 1); }

CustomerListSource CustomerListWindow::treeSource() const {
  const int index = tree_->selectedIndex();
  return CustomerListFrom(grouping(), index >= 0 ? lists::treeItemAt(tree_->tree(), index) : nullptr, index <= 0);
}

void CustomerListWindow::FillCustomerList(int pageSize) {
  // The purchases are read anew for the customer selected next.
  detail_->purchases()->closeQuery();
  const CustomerListSource source = treeSource();
  const QString sql = "select " + columns_ + source.from;
  // A closed query runs anew from the tree; an open one shows the page asked for.
  pane_->fillQuery(sql, source.args, source.orderBy, pageSize);
}

void CustomerListWindow::RequeryCustomerList() {
  pane_->closeQuery();
  FillCustomerList(app().PageSize);
}

void CustomerListWindow::QuickSearchCustomers() {
  title_ = kSearchTitle;
  QVariantList args;
  const QString condition = side_->quickSearch()->condition(args);
  QString sql = "select " + columns_ + " from KHSJ";
  if (!condition.isEmpty()) sql += " where " + condition;
  detail_->purchases()->closeQuery();
  pane_->showQuery(sql, args, QStringLiteral("KHSJ.ID"));
  side_->quickSearch()->box()->setFocus();
}

void CustomerListWindow::selectCategory(int index) { tree_->selectIndex(index); }

void CustomerListWindow::rereadPage() {
  // The rows shown read afresh on the same page (the saved customer is then selected by his ID).
  const CustomerListSource source = treeSource();
  pane_->keep("select " + columns_ + source.from, source.args, source.orderBy);
  detail_->purchases()->closeQuery();
  pane_->requery(app().PageSize);
}

void CustomerListWindow::ExportCustomerList() {
  // The list query kept: a scheme's rows shown meanwhile are not what is exported.
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept());
}

void CustomerListWindow::PrintCustomerList() {
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("客户名单"), title_);
}

void CustomerListWindow::OpenTicketForCustomer() {
  const int row = pane_->currentRow();
  OpenNewTicketForCustomer(this, row >= 0 ? nameOf(row) : QString());
}

void CustomerListWindow::CloseCustomerWindow() { ui::CloseWindow(this); }

void CustomerListWindow::PickCustomer(int row) {
  if (row < 0) return;
  if (PickerTags().contains(tag())) {
    // A requester that has gone meanwhile gets nothing, and the list stays as it is.
    const qint64 id = pane_->list()->itemData(row);
    const QString name = nameOf(row);
    if (picker_.deliver(id, name)) {
      emit customerPicked(id, name);
      ui::CloseWindow(this);
    }
    return;
  }
  ModifyCustomer();
}

void CustomerListWindow::FillCustomerTree() { tree_->fill(); }

bool CustomerListWindow::allowCategoryWrite(int write) {
  using Write = lists::CategoryTreePane::Write;
  if (grouping() != CustomerGrouping::Category) {
    // The other groupings are built from goods and staff; moving there changes nothing.
    const Write w = Write(write);
    if (w == Write::Add) ShowBalloonTip(grouping_, groupingOnlyText(QStringLiteral("】的时候才可以对类别进行添加操作，其他类别都是自动生成的！")));
    if (w == Write::Rename)
      ShowBalloonTip(grouping_, groupingOnlyText(QStringLiteral("】的时候才可以对类别进行修改操作，其他类别都是自动生成，没法修改！")));
    if (w == Write::Delete)
      ShowBalloonTip(grouping_, groupingOnlyText(QStringLiteral("】的时候才可以对类别进行删除操作，其他类别都是自动生成，没法删除！")));
    return false;
  }
  return picker_.allowWrite(this);
}

void CustomerListWindow::AddCustomerCategory() { tree_->addCategory(); }
void CustomerListWindow::RenameCustomerCategory() { tree_->renameCategory(); }
void CustomerListWindow::DeleteCustomerCategory() { tree_->deleteCategory(); }

void CustomerListWindow::ShowCustomerDetail() { detail_->ShowCustomerDetail(); }

}  // namespace sk::sales
