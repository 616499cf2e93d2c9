#include "sales/SalesListWindow.h"

#include "frame/App.h"
#include "frame/CommandIcons.h"
#include "frame/LayoutPersistence.h"
#include "frame/Rights.h"
#include "frame/SharedRoutines.h"
#include "lists/CategoryTree.h"
#include "lists/ColumnSort.h"
#include "lists/CommonCommands.h"
#include "lists/ExportList.h"
#include "lists/ListPane.h"
#include "lists/ListWindowLayout.h"
#include "lists/PaneSearchOpener.h"
#include "lists/PrintSettingsWindow.h"
#include "lists/QuickSearch.h"
#include "lists/RecordDelete.h"
#include "lists/SalesLines.h"
#include "lists/SchemeListBox.h"
#include "lists/SidePane.h"
#include "lists/StatisticsPane.h"
#include "lists/TreeItems.h"
#include "sales/SalesQueries.h"
#include "sales/SalesStatistics.h"
#include "sales/SalesTicketWindow.h"
#include "ui/AnchorLayout.h"
#include "ui/Busy.h"
#include "ui/ReportList.h"
#include "ui/SplitterBar.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace sk::sales {

namespace {

const QString kStatisticsPane = QStringLiteral("统计");
const QString kRecordsPane = QStringLiteral("记录");

// The form's client size (the panes' measures are the shared design's).
constexpr int kWidth = 920;
constexpr int kHeight = 560;

// Root texts of the groupings (组合框1's order), and the tables FillCategoryItemTree reads.
struct GroupingTree {
  const char* root;
  const char* categories;
  const char* members;
  const char* nameColumn;
  const char* categoryColumn;
};
constexpr GroupingTree kTrees[] = {
    {"全部记录", nullptr, nullptr, nullptr, nullptr},
    {"按商品分", "SPLB", "SPSJ", "TM", "LB"},
    {"按客户分", "KHLB", "KHSJ", "XM", "FL"},
    {"按销售员分", "TSLB", "TSSJ", "XM", "BM"},
};

QPointer<SalesListWindow> g_loaded;

// Whether the newest (or oldest) end of the list holds the node's lines thick.
bool thickAtEnd(db::Connection& db, const SalesNodeLines& lines, bool newest) {
  QVariantList args{kEndSample};
  args << lines.args;
  return db.query(EndSampleSql(lines, newest), args).scalar(0).toLongLong() >= kDenseHits;
}

}  // namespace

SalesListWindow* SalesListWindow::Loaded() { return g_loaded.data(); }

SalesListWindow::SalesListWindow(QWidget* parent) : ui::FormWidget(QSize(kWidth, kHeight), parent) {
  g_loaded = this;
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("SalesListWindow"));
  setWindowTitle(SalesListCaption);
  setWindowIcon(CommandIcon(SalesListCaption));
  build();
  columns_ = pane_->loadColumns(4);
}

SalesListWindow::~SalesListWindow() {
  // At once, not when QObject lets go: a ticket window it owns tells the list when it goes.
  if (g_loaded == this) g_loaded = nullptr;
}

void SalesListWindow::build() {
  resize(kWidth, kHeight);

  grouping_ = new QComboBox(this);
  grouping_->setObjectName(QStringLiteral("组合框1"));
  grouping_->addItems({QStringLiteral("按时间划分"), QStringLiteral("按商品划分"), QStringLiteral("按客户划分"),
                       QStringLiteral("按销售员划分")});
  grouping_->setCurrentIndex(ByDate);
  tree_ = lists::MakeGroupingTree(this);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  side_ = new lists::SidePane(this, tree_,
                              {QStringLiteral("ID"), QStringLiteral("KHXM"), QStringLiteral("SPTM"), QStringLiteral("TSXM")},
                              false, grouping_, {}, QStringLiteral("分类："));

  pane_ = new lists::ListPane(this);
  pane_->setFillRoutine([this](int size) { ListSalesRecords(size); });
  pane_->setShowAllRequeries(true);
  // The pages in the middle of a million lines walk the ticket-number index, not the lines.
  pane_->setFarPagesByKeys(true);

  right_ = new QTabWidget(this);
  right_->setObjectName(QStringLiteral("高级选择夹2"));
  auto* records = new QWidget;
  auto* recordsLayout = new QVBoxLayout(records);
  recordsLayout->setContentsMargins(1, 1, 1, 1);
  recordsLayout->addWidget(pane_->list());
  right_->addTab(records, QStringLiteral("销售记录"));
  auto* statisticsPage = new QWidget;
  statistics_ = new SalesStatistics(statisticsPage);
  right_->addTab(statisticsPage, QStringLiteral("销售统计"));

  split_ = new ui::SplitterBar(Qt::Vertical, this);
  split_->setObjectName(QStringLiteral("分隔条1"));
  split_->setMinimumDistance(100);

  buildCommands();

  layOutDesign();

  connect(grouping_, &QComboBox::activated, this, &SalesListWindow::FillSalesTree);
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!fillingTree_) treeNodeChanged();
  });
  connect(tree_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { categoryMenu_->popup(tree_->viewport()->mapToGlobal(pos)); });
  connect(right_, &QTabWidget::currentChanged, this, &SalesListWindow::rightPageChanged);
  connect(side_->quickSearch(), &lists::QuickSearchBar::searchRequested, this, &SalesListWindow::SearchSalesRecords);
  opener_ = std::make_unique<lists::PaneSearchOpener>(pane_, this, 4, QStringLiteral("XSSJ"), side_->schemeList());
  schemes_ = lists::SchemeListBox::OnSidePane(opener_.get(), side_, this);
  connect(pane_, &lists::ListPane::rowActivated, this, &SalesListWindow::OpenSelectedTicket);
  connect(split_, &ui::SplitterBar::moved, this,
          [this](int from, int to) { layout::MoveTwoTabSplitter(this, from, to, SalesListCaption); });
}

void SalesListWindow::buildCommands() {
  const QList<lists::RecordCommand> table = {
      lists::AddRecordCommand(QStringLiteral("销售单"), [this] { OpenNewTicket(); })
          .withButton({1, QStringLiteral("添加(F3)"), QStringLiteral("添加销售单")}),
      lists::ModifyRecordCommand(QStringLiteral("销售单"), [this] { OpenSelectedTicket(); })
          .withButton({2, QStringLiteral("编辑(F4)"), QStringLiteral("修改销售单")}),
      lists::DeleteRecordCommand(QStringLiteral("销售单"), [this] { DeleteSalesRecords(); })
          .withButton({3, QStringLiteral("删除(Del)"), QStringLiteral("删除销售数据")}),
      // The list, also while the statistics are shown; F5 computes those instead.
      lists::RefreshCommand([this] { RequerySalesList(); }).withoutKey().separatedAbove(),
      {.key = ui::vk::F5, .run = [this] { RefreshSalesView(); }},
      lists::ExportCommand([this] { ExportSalesList(); }),
      lists::PrintCommand([this] { PrintSalesList(); }),
      lists::ExitCommand(9, [this] { CloseSalesListWindow(); }).separatedAbove(),
      // The groupings are made from other windows' data: the tree's own category commands do
      // nothing here, only the refresh.
      {.caption = QStringLiteral("添加类别(F3)"), .pane = lists::CommandPane::Tree},
      {.caption = QStringLiteral("修改类别(F4)"), .pane = lists::CommandPane::Tree},
      {.caption = QStringLiteral("删除类别(Del)"), .pane = lists::CommandPane::Tree},
      {.caption = QStringLiteral("刷新类别(F5)"), .pane = lists::CommandPane::Tree, .separated = true,
       .run = [this] { FillSalesTree(); }},
  };
  commands_ = lists::RecordCommands::ForWindow(this, table, {.list = pane_});
  categoryMenu_ = commands_->makeMenu(QStringLiteral("【类别操作】"), lists::CommandPane::Tree, tree_);
}

void SalesListWindow::DispatchSalesListKey(const QString& name, int state) { commands_->runKey(name, state); }
QMenu* SalesListWindow::dataMenu() const { return commands_->menu(); }
QToolBar* SalesListWindow::toolBar() const { return commands_->toolBar(); }

void SalesListWindow::layOutDesign() {
  lists::LayOutSidePaneWindow({commands_->toolBar(), side_->tabs(), split_, right_, {pane_->pagerPanel()}},
                              {QSize(kWidth, kHeight)});
}

void SalesListWindow::showEvent(QShowEvent* event) {
  ui::FormWidget::showEvent(event);
  if (laidOut_) return;
  laidOut_ = true;
  // The remembered splitter, laid out once the window stands in its frame (the sizes it
  // computes with include the frame).
  restoreLayout();
}

void SalesListWindow::restoreLayout() { layout::RestoreSalesListLayout(this); }

void SalesListWindow::resizeEvent(QResizeEvent* event) {
  ui::FormWidget::resizeEvent(event);
  lists::AutoSizeColumns(pane_->list());
}

int SalesListWindow::grouping() const { return grouping_->currentIndex(); }

void SalesListWindow::setGrouping(int grouping) {
  grouping_->setCurrentIndex(grouping);
  FillSalesTree();
}

void SalesListWindow::FillSalesTree() {
  const int g = grouping();
  if (g < 0 || g > BySalesperson) return;  // no grouping chosen: the tree stays
  const GroupingTree& t = kTrees[g];
  // No node reports while the tree is rebuilt; once it is in, the node it shows (a date tree's
  // last day) has its list, in the same busy work.
  fillingTree_ = true;
  lists::setTreeImageList(tree_, lists::GroupingTreeIcons(g == ByDate));
  auto filled = [this] {
    fillingTree_ = false;
    if (tree_->currentItem()) treeNodeChanged();
  };
  if (g == ByDate)
    lists::FillDateTree(tree_, QString::fromUtf8(t.root), QStringLiteral("XSSJ"), QStringLiteral("XSRQ"), filled);
  else
    lists::FillCategoryItemTree(tree_, QString::fromUtf8(t.root), QString::fromLatin1(t.categories),
                                QString::fromLatin1(t.members), QString::fromLatin1(t.nameColumn),
                                QString::fromLatin1(t.categoryColumn), filled);
}

void SalesListWindow::nodeQuery(std::function<void(lists::PagedQuery)> next) {
  const QTreeWidgetItem* node = tree_->currentItem();
  if (!node) {
    next(lists::PagedQuery());
    return;
  }
  const QStringList path = lists::treePath(node);
  const int g = grouping();
  // A node of many lines that lie thick at an end of the list (a year, a category, the only
  // salesperson, this month) reads its pages from that end along the ticket numbers instead of
  // sorting every line of it for each page; a few lines, or lines far from the ends, are found
  // through the condition's index. Judged by the node's count through that index, which the
  // list then shows, and a sample of lines at each end: counted once, beside the window thread.
  const SalesNodeLines lines = NodeLines(g, path);
  struct Judged {
    NodeReading reading;
    int count = -1;
  };
  auto judged = std::make_shared<Judged>();
  auto build = [this, g, path, judged, next = std::move(next)] {
    const SalesQuery q = SalesNodeQuery(g, path, columns_, judged->reading);
    lists::PagedQuery paged(q.sql, q.args, q.orderBy);
    paged.countSql = q.countSql;
    paged.backwardSql = q.backwardSql;
    paged.knownCount = judged->count;
    next(paged);
  };
  if (lines.condition.isEmpty()) {
    build();
    return;
  }
  const QString counting = "select count(*) from " + lines.source + " where " + lines.condition;
  ui::Busy::start(
      this, app().DbConnection,
      [lines, counting, judged](db::Connection& db) {
        const db::Recordset c = db.guardedQuery(counting, lines.args);
        judged->count = c.isValid() ? int(c.scalar(0).toLongLong()) : -1;
        if (judged->count >= kManyNodeLines) judged->reading = {thickAtEnd(db, lines, true), thickAtEnd(db, lines, false)};
      },
      std::move(build), ui::BusyOptions{0});
}

void SalesListWindow::treeNodeChanged() {
  if (right_->currentIndex() == 1) {
    statistics_->SyncSalesStatisticsWithTree(grouping(), tree_);
    return;
  }
  pane_->closeQuery();
  ListSalesRecords(app().PageSize);
}

void SalesListWindow::rightPageChanged(int page) {
  if (page == 1) {
    paneShown_ = kStatisticsPane;
    pane_->pagerPanel()->hide();
    statistics_->SyncSalesStatisticsWithTree(grouping(), tree_);
  } else {
    paneShown_ = kRecordsPane;
    pane_->closeQuery();
    ListSalesRecords(app().PageSize);
  }
}

void SalesListWindow::ListSalesRecords(int pageSize) {
  // 刷新 reads the list while the statistics are shown too; their page has no pager.
  auto noPagerOverStatistics = [this] {
    if (right_->currentIndex() == 1) pane_->pagerPanel()->hide();
  };
  // The node's query is worked out when the list is read anew; paging keeps it. It is the list
  // query that export and print use, also while the rows of a search are paged.
  if (!pane_->shown().isOpen()) {
    const quint64 read = pane_->beginRead();
    nodeQuery([this, read, pageSize, noPagerOverStatistics](lists::PagedQuery q) {
      if (!pane_->isLastRead(read)) return;  // another read of the list began meanwhile
      listQuery_ = std::move(q);
      pane_->fillQuery(listQuery_, pageSize);
      pane_->afterFill(noPagerOverStatistics);
    });
    return;
  }
  pane_->fillQuery(listQuery_, pageSize);
  pane_->afterFill(noPagerOverStatistics);
}

void SalesListWindow::RequerySalesList() {
  pane_->closeQuery();
  ListSalesRecords(app().PageSize);
}

void SalesListWindow::RefreshSalesView() {
  if (paneShown_ == kStatisticsPane) statistics_->ComputeSalesStatistics();
  else RequerySalesList();
}

void SalesListWindow::SearchSalesRecords() {
  // Every sales line, whatever the tree shows; the search becomes the list query.
  QVariantList args;
  const QString condition = side_->quickSearch()->condition(args);
  QString sql = "select " + columns_ + " from XSSJ";
  if (!condition.isEmpty()) sql += " where " + condition;
  pane_->showQuery(sql, args);
}

void SalesListWindow::DeleteSalesRecords() {
  // Sales lines are the shop's takings: only an administrator removes them.
  if (!RequireAdministrator(this)) return;
  lists::DeleteSelectedRecords(*pane_, lists::SalesLinesDeleteSpec(), [this] { ListSalesRecords(app().PageSize); },
                               this);
}

void SalesListWindow::OpenSelectedTicket() {
  // The number is read through the line's own ID, whatever the list's columns show.
  if (const std::optional<qint64> number = lists::SelectedLineTicket(*pane_)) OpenTicketNumber(this, *number);
}

// A new ticket in the till, as a modal dialog.
void SalesListWindow::OpenNewTicket() { RunSalesTicketDialog(); }

void SalesListWindow::ExportSalesList() {
  lists::ExportListToFile(pane_->list(), lists::ExportDialog{this}, pane_->kept());
}

void SalesListWindow::PrintSalesList() {
  const QTreeWidgetItem* node = tree_->currentItem();
  lists::OpenListPrintWindow(pane_->list(), QStringLiteral("销售列表"), node ? node->text(0) : QString());
}

void SalesListWindow::CloseSalesListWindow() { ui::CloseWindow(this); }

}  // namespace sk::sales
