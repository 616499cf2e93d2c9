#include "stock/WarehouseWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/ColumnSort.h"
#include "lists/ExportList.h"
#include "lists/ListHost.h"
#include "lists/ListPane.h"
#include "lists/ListToolBar.h"
#include "lists/ListWindowLayout.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/QuickSearch.h"
#include "lists/SchemeListBox.h"
#include "lists/SearchOpener.h"
#include "lists/SidePane.h"
#include "lists/TreeItems.h"
#include "stock/GoodsEditWindow.h"
#include "stock/StockDocumentCommands.h"
#include "stock/StockDocumentWindow.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseQueries.h"
#include "stock/WarehouseStatistics.h"
#include "ui/AnchorLayout.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace sk::stock {

namespace {

// The form's client size (the panes' measures are the shared design's).
constexpr int kWidth = 920;
constexpr int kHeight = 560;
constexpr int kStatisticsPage = 3;

// The list pages and what export and print call their rows.
const char* const kPageTitles[] = {"现时库存", "入库记录", "盘库记录"};
const char* const kRecordTitles[] = {"现时库存记录", "入库记录", "盘库记录"};
const char* const kListNames[] = {"超级列表框1", "超级列表框2", "超级列表框3"};

// Root "所有商品" and one child per value, in the order given.
void fillValueTree(QTreeWidget* tree, const QStringList& values) {
  tree->setUpdatesEnabled(false);
  tree->clear();
  QTreeWidgetItem* root = lists::addTreeItem(tree, nullptr, QStringLiteral("所有商品"), 0, 1, 0);
  for (const QString& v : values) lists::addTreeItem(tree, root, v, 2, 2, 0);
  root->setExpanded(true);
  tree->setUpdatesEnabled(true);
  tree->setCurrentItem(root);
}

// The values of one column, as texts (the distinct values of a grouping).
QStringList columnValues(const QString& sql) {
  QStringList values;
  const db::Recordset rs = app().DbConnection.query(sql);
  for (int r = 0; r < rs.RecordCount(); ++r) values << rs.at(r, 0).toString();
  return values;
}

}  // namespace

// The searches and saved schemes work on the list of the current kind.
class WarehouseWindow::SearchOpener : public lists::SearchOpener {
 public:
  explicit SearchOpener(WarehouseWindow* w) : w_(w) {}
  QWidget* searchOpenerWindow() override { return w_; }
  int searchListKind() const override { return WarehouseListType(w_->WarehouseTab); }
  ui::ReportList* searchList() override { return w_->currentPane()->list(); }
  QString searchColumns() const override { return w_->columns(w_->WarehouseTab); }
  QString searchTable() const override { return WarehouseTable(w_->WarehouseTab); }
  lists::PagedQuery& searchQuery() override { return w_->currentPane()->shown(); }
  lists::PagerControls searchPager() override { return w_->currentPane()->pager(); }
  QListWidget* schemeListBox() override { return w_->sidePane()->schemeList(); }

 private:
  WarehouseWindow* w_;
};

WarehouseWindow::WarehouseWindow(QWidget* parent) : ui::FormWidget(QSize(kWidth, kHeight), parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("WarehouseWindow"));
  setWindowTitle(WarehouseCaption);
  setWindowIcon(CommandIcon(WarehouseCaption));
  build();
  for (int kind = 0; kind < 3; ++kind) columns_[kind] = panes_[kind]->loadColumns(WarehouseListType(kind));
  WarehouseTab = StockOnHand;
  SetUpWarehouseTab();
  // The window opens on every goods item in stock.
  FillWarehouseList(app().PageSize);

  ui::BindWindowShortcuts(this, {ui::vk::F3, ui::vk::F4, ui::vk::F5, ui::vk::F6, ui::vk::F7},
                          [this](const QString& name, int state) { DispatchWarehouseShortcut(name, state); });
  ui::CloseOnEscape(this);
}

WarehouseWindow::~WarehouseWindow() = default;

void WarehouseWindow::build() {
  resize(kWidth, kHeight);
  toolBar_ = lists::MakeListToolBar(this, QStringLiteral("工具条1"),
                                    {{1, QStringLiteral("入库(F3)"), QStringLiteral("新建入库单")},
                                     {2, QStringLiteral("盘库(F4)"), QStringLiteral("新建盘库单")},
                                     {3, QStringLiteral("删除(Del)")},
                                     {5, QStringLiteral("刷新(F5)")},
                                     {6, QStringLiteral("导出(F6)")},
                                     {7, QStringLiteral("打印(F7)")},
                                     {9, QStringLiteral("退出(Esc)")}},
                                    [this](int index) { toolButton(index); });
  // The window deletes nothing: the button stands there without a function.
  if (QAction* a = lists::ListToolBarButton(toolBar_, 3)) a->setEnabled(false);

  grouping_ = new QComboBox(this);
  grouping_->setObjectName(QStringLiteral("组合框1"));
  tree_ = lists::MakeGroupingTree(this);
  lists::QuickSearchNames names;
  names.button = QStringLiteral("查询按钮_仓库");
  side_ = new lists::SidePane(this, tree_, {}, false, grouping_, names, QStringLiteral("分类："));

  right_ = new QTabWidget(this);
  right_->setObjectName(QStringLiteral("高级选择夹2"));
  for (int kind = 0; kind < 3; ++kind) {
    lists::ListPaneNames paneNames;
    paneNames.list = QString::fromUtf8(kListNames[kind]);
    panes_[kind] = new lists::ListPane(this, paneNames);
    lists::ListPane* pane = panes_[kind];
    pane->list()->setMultiSelect(false);
    pane->setFillRoutine([this](int size) { FillWarehouseList(size); });
    // The first page is the tree node's query again, not the first page of a search.
    pane->setFirstPageRequeries(true);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(pane->list());
    right_->addTab(page, QString::fromUtf8(kPageTitles[kind]));
    connect(pane, &lists::ListPane::rowActivated, this, [this, kind](int row) { OpenRow(kind, row); });
  }
  auto* statisticsPage = new QWidget;
  statistics_ = new WarehouseStatistics(statisticsPage);
  right_->addTab(statisticsPage, QStringLiteral("统计"));

  split_ = new ui::SplitterBar(Qt::Vertical, this);
  split_->setObjectName(QStringLiteral("分隔条1"));
  split_->setMinimumDistance(100);

  dataMenu_ = new QMenu(QStringLiteral("【数据操作】"), this);
  dataMenu_->setObjectName(QStringLiteral("【数据操作】"));
  auto item = [this](const QString& caption, void (WarehouseWindow::*f)()) {
    QAction* a = dataMenu_->addAction(caption, this, f);
    a->setObjectName(caption);
    return a;
  };
  item(QStringLiteral("入库单(F3)"), &WarehouseWindow::NewStockDocument);
  item(QStringLiteral("盘存单(F4)"), &WarehouseWindow::NewStocktakeSheet);
  dataMenu_->addSeparator();
  item(QStringLiteral("刷新(F5)"), &WarehouseWindow::RefreshWarehouseList);
  item(QStringLiteral("导出(F6)"), &WarehouseWindow::ExportWarehouseList);
  item(QStringLiteral("打印(F7)"), &WarehouseWindow::PrintWarehouseList);
  dataMenu_->addSeparator();
  item(QStringLiteral("退出(Esc)"), &WarehouseWindow::CloseWarehouseWindow);

  layOutDesign();

  connect(grouping_, &QComboBox::activated, this, [this] {
    BuildWarehouseTree();
    // The new tree's current node shows its rows (the statistics follow it on their page).
    if (!statisticsShown()) RefreshWarehouseList();
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!fillingTree_) treeNodeChanged();
  });
  connect(right_, &QTabWidget::currentChanged, this, &WarehouseWindow::rightPageChanged);
  connect(side_->quickSearch(), &lists::QuickSearchBar::searchRequested, this, &WarehouseWindow::QuickSearchWarehouse);
  opener_ = std::make_unique<SearchOpener>(this);
  schemes_ = lists::SchemeListBox::OnSidePane(opener_.get(), side_, this);
  connect(panes_[StockOnHand], &lists::ListPane::contextMenuRequested, this,
          [this](const QPoint& at) { dataMenu_->popup(at); });
  connect(statistics_, &WarehouseStatistics::computed, this, &WarehouseWindow::setWarehouseSql);
  connect(split_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveTwoTabSplitter(this, from, to, WarehouseCaption); });
}

void WarehouseWindow::layOutDesign() {
  // The pagers of the three lists stand at the right end of the toolbar's row; one shows.
  lists::LayOutSidePaneWindow(
      {toolBar_, side_->tabs(), split_, right_, {panes_[0]->pagerPanel(), panes_[1]->pagerPanel(), panes_[2]->pagerPanel()}}, {QSize(kWidth, kHeight)});
}

void WarehouseWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  // The remembered splitter, laid out once the window stands in its frame (the sizes it
  // computes with include the frame).
  restoreLayout();
}

void WarehouseWindow::restoreLayout() { layout::RestoreWarehouseLayout(this); }

void WarehouseWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  for (lists::ListPane* pane : panes_) lists::AutoSizeColumns(pane->list());
}

int WarehouseWindow::grouping() const { return grouping_->currentIndex(); }

void WarehouseWindow::setGrouping(int grouping) {
  grouping_->setCurrentIndex(grouping);
  BuildWarehouseTree();
  if (!statisticsShown()) RefreshWarehouseList();
}

bool WarehouseWindow::statisticsShown() const { return right_->currentIndex() == kStatisticsPage; }

QString WarehouseWindow::currentNodeText() const {
  const QTreeWidgetItem* node = tree_->currentItem();
  return node ? node->text(0) : QString();
}

QStringList WarehouseWindow::nodePath() const { return lists::treePath(tree_->currentItem()); }

void WarehouseWindow::SetUpWarehouseTab() {
  {
    const QSignalBlocker quiet(grouping_);
    grouping_->clear();
    grouping_->addItems(WarehouseGroupings(WarehouseTab));
    grouping_->setCurrentIndex(0);
  }
  statistics_->SetUpForKind(WarehouseTab);
  BuildWarehouseTree();
  statistics_->FillStatisticsMethods();
}

void WarehouseWindow::BuildWarehouseTree() {
  const int g = grouping();
  // No node reports while the tree is rebuilt.
  fillingTree_ = true;
  const bool byDate = WarehouseTab != StockOnHand && g == MovementsByDate;
  lists::setTreeImageList(tree_, lists::GroupingTreeIcons(byDate));
  if (WarehouseTab == StockOnHand) {
    QStringList values = FixedGroupingValues(g);
    switch (g) {
      case ByCategory: values = columnValues(QStringLiteral("select LBMC from SPLB order by ID")); break;
      case ByName: values = columnValues(QStringLiteral("select MC from V_KCSJ_XX group by MC")); break;
      case BySalePrice: values = columnValues(QStringLiteral("select BJ from V_KCSJ_XX group by BJ")); break;
      case ByCostPrice: values = columnValues(QStringLiteral("select CBJ from V_KCSJ_XX group by CBJ")); break;
      case ByPoints: values = columnValues(QStringLiteral("select JF from V_KCSJ_XX group by JF")); break;
      default: break;
    }
    fillValueTree(tree_, values);
    statistics_->RenameStockColumns();
  } else if (byDate) {
    lists::FillDateTree(tree_, QStringLiteral("全部记录"), WarehouseTable(WarehouseTab), QStringLiteral("RQ"));
  } else if (g == MovementsByGoods) {
    lists::FillCategoryItemTree(tree_, QStringLiteral("按商品分"), QStringLiteral("SPLB"), QStringLiteral("SPSJ"),
                                QStringLiteral("TM"), QStringLiteral("LB"));
    tree_->setCurrentItem(lists::treeItemAt(tree_, 0));
  } else if (g == MovementsBySupplier) {
    lists::FillCategoryItemTree(tree_, QStringLiteral("按供应商分"), QStringLiteral("GYSLB"), QStringLiteral("GYSSJ"),
                                QStringLiteral("XM"), QStringLiteral("BM"));
    tree_->setCurrentItem(lists::treeItemAt(tree_, 0));
  } else if (g == MovementsByType) {
    fillValueTree(tree_, columnValues(QStringLiteral("select DJLX from CKSJ group by DJLX")));
  }
  if (QTreeWidgetItem* root = lists::treeItemAt(tree_, 0)) root->setExpanded(true);
  fillingTree_ = false;
  // The statistics follow the tree; while their page is hidden they are computed when it shows.
  if (statisticsShown()) statistics_->SyncStatisticsWithTree(g, tree_);
}

void WarehouseWindow::treeNodeChanged() {
  if (statisticsShown()) {
    statistics_->SyncStatisticsWithTree(grouping(), tree_);
    return;
  }
  RefreshWarehouseList();
}

void WarehouseWindow::showCurrentPager() {
  // One pager at a time: the current kind's, and none over the statistics.
  for (int kind = 0; kind < 3; ++kind)
    if (kind != WarehouseTab || statisticsShown()) panes_[kind]->pagerPanel()->hide();
  lists::ListPane* pane = currentPane();
  if (!statisticsShown() && pane->shown().isOpen() && pane->shown().pageCount > 1) pane->pagerPanel()->show();
}

void WarehouseWindow::rightPageChanged(int page) {
  if (page == kStatisticsPage) {
    showCurrentPager();
    statistics_->SyncStatisticsWithTree(grouping(), tree_);
    return;
  }
  if (page == WarehouseTab) {
    // Back from the statistics to the kind they showed: the list is as it was.
    showCurrentPager();
    return;
  }
  WarehouseTab = page;
  SetUpWarehouseTab();
  showCurrentPager();
  currentPane()->closeQuery();
  FillWarehouseList(app().PageSize);
}

void WarehouseWindow::FillWarehouseList(int pageSize) {
  lists::ListPane* pane = currentPane();
  const WarehouseQuery q = tree_->currentItem()
                               ? WarehouseNodeQuery(WarehouseTab, grouping(), nodePath(), columns_[WarehouseTab])
                               : WarehouseNodeQuery(WarehouseTab, grouping(), {}, columns_[WarehouseTab]);
  // The node's query is WarehouseSql, also while the rows of a search are paged.
  warehouseSql_.reset(q.sql, q.args, q.orderBy);
  if (q.sql.isEmpty()) return;
  if (!pane->shown().isOpen()) pane->shown().reset(q.sql, q.args, q.orderBy);
  pane->fill(pageSize);
  // 刷新 reads the list while the statistics are shown too; their page has no pager.
  if (statisticsShown()) pane->pagerPanel()->hide();
}

void WarehouseWindow::RefreshWarehouseList() {
  currentPane()->closeQuery();
  FillWarehouseList(app().PageSize);
}

void WarehouseWindow::QuickSearchWarehouse() {
  const lists::QuickSearchBar* bar = side_->quickSearch();
  const WarehouseQuery q = WarehouseSearchQuery(WarehouseTab, bar->box()->text(), bar->isExact(), columns_[WarehouseTab]);
  warehouseSql_.reset(q.sql, q.args, q.orderBy);
  currentPane()->showQuery(q.sql, q.args, q.orderBy, false);
}

void WarehouseWindow::ExportWarehouseList() {
  lists::ExportListToFile(currentPane()->list(), lists::MainWindowExportDialog(), warehouseSql_,
                          QString::fromUtf8(kRecordTitles[WarehouseTab]));
}

void WarehouseWindow::PrintWarehouseList() {
  lists::OpenListPrintWindow(currentPane()->list(), QString::fromUtf8(kRecordTitles[WarehouseTab]), currentNodeText());
}

void WarehouseWindow::NewStockDocument() { OpenStockDocumentWindow(); }

void WarehouseWindow::NewStocktakeSheet() { OpenStocktakeWindow(); }

void WarehouseWindow::OpenRow(int kind, int row) {
  lists::ListPane* pane = panes_[kind];
  if (row < 0 || row >= pane->list()->rowCount()) return;
  if (kind == StockOnHand) {
    // The goods item of the row (its ID is the row's), shown only; the editor deletes itself.
    auto* viewer = new GoodsEditWindow(nullptr, QStringLiteral("查看"), pane->list()->itemData(row));
    viewer->exec();
    return;
  }
  const qint64 number = pane->list()->text(row, pane->columnOf(QStringLiteral("票号"), 1)).trimmed().toLongLong();
  QWidget* opened = kind == StocktakeRecords ? static_cast<QWidget*>(OpenStocktakeSheetFor(this, number))
                                             : static_cast<QWidget*>(OpenStockDocumentFor(this, number));
  opened_.append(opened);
}

void WarehouseWindow::closeEvent(QCloseEvent* event) {
  // The documents and sheets it opened go with it; a document being edited asks first and may
  // keep the window open.
  if (!CloseStockDocumentsOf(this)) {
    event->ignore();
    return;
  }
  for (const QPointer<QWidget>& w : std::as_const(opened_))
    if (w) w->close();
  opened_.clear();
  ui::FormWidget::closeEvent(event);
}

void WarehouseWindow::CloseWarehouseWindow() { SendKeystrokes(QStringLiteral("{Esc}")); }

void WarehouseWindow::DispatchWarehouseShortcut(const QString& name, int state) {
  if (state != 1) return;
  if (name == QStringLiteral("F3")) NewStockDocument();
  else if (name == QStringLiteral("F4")) NewStocktakeSheet();
  else if (name == QStringLiteral("F5")) {
    if (statisticsShown()) statistics_->ComputeWarehouseStatistics();
    else RefreshWarehouseList();
  } else if (name == QStringLiteral("F6")) ExportWarehouseList();
  else if (name == QStringLiteral("F7")) PrintWarehouseList();
}

void WarehouseWindow::toolButton(int index) {
  switch (index) {
    case 1: NewStockDocument(); break;
    case 2: NewStocktakeSheet(); break;
    case 5: RefreshWarehouseList(); break;
    case 6: ExportWarehouseList(); break;
    case 7: PrintWarehouseList(); break;
    case 9: CloseWarehouseWindow(); break;
    default: break;
  }
}

}  // namespace sk::stock
