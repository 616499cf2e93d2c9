#include "stock/WarehouseWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListHost.h"
#include "lists/ListPane.h"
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
  // The window opens on every goods item in stock.
  SetUpWarehouseTab([this] { FillWarehouseList(app().PageSize); });
}

WarehouseWindow::~WarehouseWindow() = default;

void WarehouseWindow::build() {
  resize(kWidth, kHeight);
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

  buildCommands();

  layOutDesign();

  connect(grouping_, &QComboBox::activated, this, [this] {
    // The new tree's current node shows its rows (the statistics follow it on their page).
    BuildWarehouseTree([this] {
      if (!statisticsShown()) RefreshWarehouseList();
    });
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!fillingTree_) treeNodeChanged();
  });
  connect(right_, &QTabWidget::currentChanged, this, &WarehouseWindow::rightPageChanged);
  connect(side_->quickSearch(), &lists::QuickSearchBar::searchRequested, this, &WarehouseWindow::QuickSearchWarehouse);
  opener_ = std::make_unique<SearchOpener>(this);
  schemes_ = lists::SchemeListBox::OnSidePane(opener_.get(), side_, this);
  connect(statistics_, &WarehouseStatistics::computed, this, &WarehouseWindow::setWarehouseSql);
  connect(split_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveTwoTabSplitter(this, from, to, WarehouseCaption); });
}

void WarehouseWindow::buildCommands() {
  const QList<lists::RecordCommand> table = {
      {.caption = QStringLiteral("入库单(F3)"), .key = ui::vk::F3,
       .button = {1, QStringLiteral("入库(F3)"), QStringLiteral("新建入库单")}, .run = [this] { NewStockDocument(); }},
      {.caption = QStringLiteral("盘存单(F4)"), .key = ui::vk::F4,
       .button = {2, QStringLiteral("盘库(F4)"), QStringLiteral("新建盘库单")}, .run = [this] { NewStocktakeSheet(); }},
      // The window deletes nothing: the button stands there without a function.
      {.button = {3, QStringLiteral("删除(Del)")}},
      lists::RefreshCommand([this] { RefreshWarehouseList(); }).withoutKey().separatedAbove(),
      // F5 computes the statistics while they are shown.
      {.key = ui::vk::F5, .run = [this] { RefreshWarehouseView(); }},
      lists::ExportCommand([this] { ExportWarehouseList(); }),
      lists::PrintCommand([this] { PrintWarehouseList(); }),
      lists::ExitCommand(9, [this] { CloseWarehouseWindow(); }).separatedAbove(),
  };
  commands_ = lists::RecordCommands::ForWindow(this, table, {.list = panes_[StockOnHand]});
}

void WarehouseWindow::DispatchWarehouseShortcut(const QString& name, int state) { commands_->runKey(name, state); }
QMenu* WarehouseWindow::dataMenu() const { return commands_->menu(); }
QToolBar* WarehouseWindow::toolBar() const { return commands_->toolBar(); }

void WarehouseWindow::layOutDesign() {
  // The pagers of the three lists stand at the right end of the toolbar's row; one shows.
  lists::LayOutSidePaneWindow(
      {commands_->toolBar(), side_->tabs(), split_, right_,
       {panes_[0]->pagerPanel(), panes_[1]->pagerPanel(), panes_[2]->pagerPanel()}},
      {QSize(kWidth, kHeight)});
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
  BuildWarehouseTree([this] {
    if (!statisticsShown()) RefreshWarehouseList();
  });
}

bool WarehouseWindow::statisticsShown() const { return right_->currentIndex() == kStatisticsPage; }

QString WarehouseWindow::currentNodeText() const {
  const QTreeWidgetItem* node = tree_->currentItem();
  return node ? node->text(0) : QString();
}

QStringList WarehouseWindow::nodePath() const { return lists::treePath(tree_->currentItem()); }

void WarehouseWindow::SetUpWarehouseTab(std::function<void()> then) {
  {
    const QSignalBlocker quiet(grouping_);
    grouping_->clear();
    grouping_->addItems(WarehouseGroupings(WarehouseTab));
    grouping_->setCurrentIndex(0);
  }
  statistics_->SetUpForKind(WarehouseTab);
  BuildWarehouseTree(std::move(then));
  statistics_->FillStatisticsMethods();
}

void WarehouseWindow::BuildWarehouseTree(std::function<void()> then) {
  const int g = grouping();
  // No node reports while the tree is rebuilt.
  fillingTree_ = true;
  const bool byDate = WarehouseTab != StockOnHand && g == MovementsByDate;
  lists::setTreeImageList(tree_, lists::GroupingTreeIcons(byDate));
  const QString valuesQuery = GroupingValuesQuery(WarehouseTab, g);
  const bool stock = WarehouseTab == StockOnHand;
  // Once the tree is in: the statistics follow it (while their page is hidden they are computed
  // when it shows), then what the caller does next.
  auto filled = [this, g, stock, then = std::move(then)] {
    if (QTreeWidgetItem* root = lists::treeItemAt(tree_, 0)) root->setExpanded(true);
    if (stock) statistics_->RenameStockColumns();
    fillingTree_ = false;
    if (statisticsShown()) statistics_->SyncStatisticsWithTree(g, tree_);
    if (then) then();
  };
  // The root of a tree by goods or supplier is its current node.
  auto rootCurrent = [this, filled] {
    tree_->setCurrentItem(lists::treeItemAt(tree_, 0));
    filled();
  };
  const QString everything = QStringLiteral("所有商品");
  if (stock && valuesQuery.isEmpty()) {
    lists::FillValueTree(tree_, everything, FixedGroupingValues(g));
    filled();
  } else if (stock || g == MovementsByType) {
    lists::FillValueTree(tree_, everything, valuesQuery, filled);
  } else if (byDate) {
    lists::FillDateTree(tree_, QStringLiteral("全部记录"), WarehouseTable(WarehouseTab), QStringLiteral("RQ"), filled);
  } else if (g == MovementsByGoods) {
    lists::FillCategoryItemTree(tree_, QStringLiteral("按商品分"), QStringLiteral("SPLB"), QStringLiteral("SPSJ"),
                                QStringLiteral("TM"), QStringLiteral("LB"), rootCurrent);
  } else if (g == MovementsBySupplier) {
    lists::FillCategoryItemTree(tree_, QStringLiteral("按供应商分"), QStringLiteral("GYSLB"), QStringLiteral("GYSSJ"),
                                QStringLiteral("XM"), QStringLiteral("BM"), rootCurrent);
  } else {
    filled();
  }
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
  // The new kind's list once its tree is in.
  SetUpWarehouseTab([this] {
    showCurrentPager();
    currentPane()->closeQuery();
    FillWarehouseList(app().PageSize);
  });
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
  pane->afterFill([this, pane] {
    if (statisticsShown()) pane->pagerPanel()->hide();
  });
}

void WarehouseWindow::RefreshWarehouseView() {
  if (statisticsShown()) statistics_->ComputeWarehouseStatistics();
  else RefreshWarehouseList();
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
  // The row's own ID names its document, whatever the list's columns show.
  const WarehouseQuery q = WarehouseRowNumberQuery(kind, pane->list()->itemData(row));
  const db::Recordset rs = app().DbConnection.query(q.sql, q.args);
  if (!rs.isValid()) {
    ShowDatabaseError(this);
    return;
  }
  if (rs.RecordCount() < 1) return;  // deleted meanwhile
  const qint64 number = rs.integer(0);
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

}  // namespace sk::stock
