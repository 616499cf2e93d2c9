// The sales management window on the large shop (1,000,000 sales lines): the list of every
// line (the tree's root), first, middle and last page, nodes of the grouping trees, and the
// statistics by every field with their charts, each beside the least SQLite work for the same
// rows (the statement prepared once and stepped, every column read as text; the last page read
// from the other end of the list; the middle page walked in the ticket-number index; a node
// counted through its index and its first page read the cheaper way; the statistics beside
// their grouping query alone).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "frame/Database.h"
#include "lists/DateGrouping.h"
#include "lists/ListPane.h"
#include "lists/StatisticsPane.h"
#include "platform/files/ProgramDir.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesQueries.h"
#include "sales/SalesStatistics.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

using namespace sk;

namespace {

struct Shop {
  std::unique_ptr<App> app;
  sales::SalesListWindow* window = nullptr;
  QString fields;

  Shop() {
    const QString home = bench::largeShopProgramDir();
    files::setProgramDir(home);
    app = std::make_unique<App>();
    // Opening brings a shop written before the sales indexes up to date (once per copy).
    OpenDatabase(nullptr);
    // The categories the goods and customers name, for the trees of those groupings.
    app->DbConnection.execute(QStringLiteral("insert into SPLB (LBMC, LBWZ) select distinct LB, 0 from SPSJ"));
    app->DbConnection.execute(QStringLiteral("insert into KHLB (LBMC, LBWZ) select distinct FL, 0 from KHSJ"));
    window = new sales::SalesListWindow;
    // Sized as the staff see it; a chart is painted into a picture (grab) where a step paints.
    window->resize(1000, 640);
    window->FillSalesTree();
    QCoreApplication::processEvents();
    fields = window->SalesListColumns();
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

// One statement as the program's layer would read it; the first column of the first row.
qint64 bare(const QString& sql, const QVariantList& args = {}) {
  return bench::RunBareStatement(shop().app->DbConnection.handle(), sql, args);
}

// The resident memory of the process, in MB.
double residentMB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

void showRoot() {
  Shop& s = shop();
  s.window->rightTabs()->setCurrentIndex(0);
  s.window->tree()->setCurrentItem(s.window->tree()->topLevelItem(0));
}

const QString kOrder = QStringLiteral(" order by PH desc, ID desc");
const QString kRootOrder = kOrder + QStringLiteral(" limit ? offset ?");

}  // namespace

// The tree's root: every sales line counted anew and the first page, newest ticket first.
static void BM_SalesList_Root_FirstPage(benchmark::State& state) {
  showRoot();
  for (auto _ : state) {
    bench::settle(state);
    shop().window->RequerySalesList();
  }
  state.counters["lines"] = shop().window->listPane()->shown().recordCount;
  state.counters["rows"] = shop().window->listPane()->list()->rowCount();
}
BENCHMARK(BM_SalesList_Root_FirstPage)->Unit(benchmark::kMillisecond);

static void BM_SalesList_Root_FirstPage_BareSql(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from XSSJ";
  for (auto _ : state) {
    bare("select count(*) from (" + sql + ")");
    bare(sql + kRootOrder, {100, 0});
  }
}
BENCHMARK(BM_SalesList_Root_FirstPage_BareSql)->Unit(benchmark::kMillisecond);

// 尾页: the last page of the open result (no count).
static void BM_SalesList_Root_LastPage(benchmark::State& state) {
  showRoot();
  lists::ListPane* pane = shop().window->listPane();
  for (auto _ : state) {
    bench::settle(state);
    pane->lastPage();
  }
  state.counters["page"] = pane->shown().page;
  state.counters["rows"] = pane->list()->rowCount();
}
BENCHMARK(BM_SalesList_Root_LastPage)->Unit(benchmark::kMillisecond);

// The least the last page needs: its rows read from the other end of the list.
static void BM_SalesList_Root_LastPage_BareSql(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from XSSJ";
  const qint64 lines = bare("select count(*) from XSSJ");
  const qint64 rows = bench::lastPageRows(lines, 100);
  for (auto _ : state) bare(sql + " order by PH asc, ID asc limit ? offset ?", {rows, 0});
}
BENCHMARK(BM_SalesList_Root_LastPage_BareSql)->Unit(benchmark::kMillisecond);

// The last page as it was read before: every line before it skipped.
static void BM_SalesList_Root_LastPage_BareSqlSkipping(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from XSSJ";
  const qint64 lines = bare("select count(*) from XSSJ");
  const qint64 offset = (lines - 1) / 100 * 100;
  for (auto _ : state) bare(sql + kRootOrder, {100, offset});
}
BENCHMARK(BM_SalesList_Root_LastPage_BareSqlSkipping)->Unit(benchmark::kMillisecond)->Iterations(20);

// The page in the middle, the farthest from both ends (page 5,000 of 10,000), read forwards.
static void BM_SalesList_Root_MiddlePage(benchmark::State& state) {
  showRoot();
  lists::ListPane* pane = shop().window->listPane();
  for (auto _ : state) {
    bench::settle(state);
    pane->goToPage((pane->shown().pageCount + 1) / 2);
  }
  state.counters["page"] = pane->shown().page;
  state.counters["rows"] = pane->list()->rowCount();
}
BENCHMARK(BM_SalesList_Root_MiddlePage)->Unit(benchmark::kMillisecond);

// The least the middle page needs: the lines before it skipped in the ticket-number index alone
// (it holds the ticket number and the ID), then its 100 lines read by ID.
static void BM_SalesList_Root_MiddlePage_BareSql(benchmark::State& state) {
  const QString fields = shop().fields;
  const qint64 pages = (bare("select count(*) from XSSJ") + 99) / 100;
  const QString sql = "select " + fields + " from XSSJ where ID in (select ID from XSSJ" + kRootOrder + ")" + kOrder;
  for (auto _ : state) bare(sql, {100, ((pages + 1) / 2 - 1) * 100});
}
BENCHMARK(BM_SalesList_Root_MiddlePage_BareSql)->Unit(benchmark::kMillisecond);

// Beside it: the page's statement with every line before it skipped in the table.
static void BM_SalesList_Root_MiddlePage_BareSqlSkippingLines(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from XSSJ";
  const qint64 pages = (bare("select count(*) from XSSJ") + 99) / 100;
  for (auto _ : state) bare(sql + kRootOrder, {100, ((pages + 1) / 2 - 1) * 100});
}
BENCHMARK(BM_SalesList_Root_MiddlePage_BareSqlSkippingLines)->Unit(benchmark::kMillisecond);

// ---- nodes of the grouping trees ----

namespace {

// A node of a grouping tree: its grouping and the texts of its path below the root.
struct Node {
  int grouping;
  QStringList path;
};

const Node kYear{sales::ByDate, {"2026"}};
const Node kMonth{sales::ByDate, {"2026", "3"}};
const Node kDay{sales::ByDate, {"2026", "3", "3"}};
const Node kCustomer{sales::ByCustomer, {"普通会员", "王芳0"}};
const Node kGoodsCategory{sales::ByGoods, {"男衣"}};
const Node kSalesperson{sales::BySalesperson, {"管理员", "系统管理员"}};

QTreeWidgetItem* findNode(const QStringList& path) {
  QTreeWidgetItem* item = shop().window->tree()->topLevelItem(0);
  for (const QString& text : path) {
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; item && i < item->childCount() && !next; ++i)
      if (item->child(i)->text(0) == text) next = item->child(i);
    item = next;
  }
  return item;
}

// The node chosen from the root each time: counted and its first page shown.
void chooseNode(benchmark::State& state, const Node& node) {
  Shop& s = shop();
  s.window->rightTabs()->setCurrentIndex(0);
  if (s.window->grouping() != node.grouping) s.window->setGrouping(node.grouping);
  QTreeWidgetItem* item = findNode(node.path);
  if (!item) {
    state.SkipWithError("no such node in the tree");
    return;
  }
  s.window->tree()->setCurrentItem(item);  // once before, so that no figure is the disk's
  for (auto _ : state) {
    state.PauseTiming();
    s.window->tree()->setCurrentItem(s.window->tree()->topLevelItem(0));
    QCoreApplication::processEvents();
    state.ResumeTiming();
    s.window->tree()->setCurrentItem(item);
  }
  state.counters["lines"] = s.window->listPane()->shown().recordCount;
  state.counters["rows"] = s.window->listPane()->list()->rowCount();
}

// The least the node needs: its lines counted through the index of its condition, then its
// first page, through that index and sorted (throughIndex) or along the ticket-number index
// with the condition checked on each line. The root's two statements run before each, outside
// the timing, as the window reads the root before the node.
void nodeBare(benchmark::State& state, const Node& node, bool throughIndex) {
  const sales::SalesNodeLines lines = sales::NodeLines(node.grouping, node.path);
  const sales::SalesQuery q = sales::SalesNodeQuery(node.grouping, node.path, shop().fields, {!throughIndex, !throughIndex});
  const QString count = "select count(*) from " + lines.source + " where " + lines.condition;
  const QString root = "select " + shop().fields + " from XSSJ";
  QVariantList args = q.args;
  args << 100 << 0;
  bare(count, lines.args);  // once before, as for the window
  for (auto _ : state) {
    state.PauseTiming();
    bare("select count(*) from (" + root + ")");
    bare(root + kRootOrder, {100, 0});
    state.ResumeTiming();
    bare(count, lines.args);
    bare(q.sql + kRootOrder, args);
  }
}

}  // namespace

#define NODE_BENCHMARKS(Name, node)                                                                               \
  static void BM_SalesList_##Name(benchmark::State& state) { chooseNode(state, node); }                          \
  BENCHMARK(BM_SalesList_##Name)->Unit(benchmark::kMillisecond)->Iterations(5);                                  \
  static void BM_SalesList_##Name##_BareSqlThroughIndex(benchmark::State& state) { nodeBare(state, node, true); } \
  BENCHMARK(BM_SalesList_##Name##_BareSqlThroughIndex)->Unit(benchmark::kMillisecond)->Iterations(3);            \
  static void BM_SalesList_##Name##_BareSqlAlongOrder(benchmark::State& state) { nodeBare(state, node, false); }  \
  BENCHMARK(BM_SalesList_##Name##_BareSqlAlongOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

NODE_BENCHMARKS(YearNode, kYear)
NODE_BENCHMARKS(MonthNode, kMonth)
NODE_BENCHMARKS(DayNode, kDay)
NODE_BENCHMARKS(GoodsCategoryNode, kGoodsCategory)
NODE_BENCHMARKS(SalespersonNode, kSalesperson)
NODE_BENCHMARKS(CustomerNode, kCustomer)

// ---- statistics ----

namespace {

// The statistics of every field as 统计 computes them: the date field by month over the year
// (every line), the others over all time, every goods item, customer and salesperson.
sales::StatisticsRequest fieldRequest(int field) {
  if (field == sales::BySaleDate) return {sales::BySaleDate, 1, {}, QDate(2026, 1, 1), QDate(2026, 12, 31)};
  return {field, 0, {}, QDate(1800, 1, 1), QDate(2026, 12, 31)};
}

const char* const kFieldNames[] = {"销售日期", "商品名称", "商品类别", "客户名称", "客户类别", "销售员", "销售员类别", "按商品细分"};

// The page set to the field's request, the statistics list shown.
lists::StatisticsPane* statisticsFor(benchmark::State& state, const sales::StatisticsRequest& r) {
  Shop& s = shop();
  s.window->rightTabs()->setCurrentIndex(1);
  sales::SalesStatistics* stats = s.window->statistics();
  lists::StatisticsPane* pane = stats->pane();
  pane->fieldBox()->setCurrentIndex(r.field);
  stats->FillSalesStatisticsMethods();
  pane->methodBox()->setCurrentIndex(r.method);
  pane->setStart(QDateTime(r.start, QTime(0, 0)));
  pane->setEnd(QDateTime(r.end, QTime(0, 0)));
  pane->tabs()->setCurrentIndex(lists::StatisticsPane::ListPage);
  state.SetLabel(kFieldNames[r.field]);
  return pane;
}

// A chart page shown: drawn and painted.
void showChart(lists::StatisticsPane* pane, int page) {
  pane->tabs()->setCurrentIndex(page);
  QCoreApplication::processEvents();
  QChartView* view = page == lists::StatisticsPane::PiePage   ? pane->pieView()
                     : page == lists::StatisticsPane::BarPage ? pane->barView()
                                                              : pane->lineView();
  benchmark::DoNotOptimize(view->grab());
}

}  // namespace

// 统计 (F5) with the list shown: the grouped query and the list with every group and its totals
// (range 1: 0), beside the grouping query alone, as the window builds it (range 1: 1). Each
// field's two sides run one after the other.
static void BM_SalesStatistics(benchmark::State& state) {
  lists::StatisticsPane* pane = statisticsFor(state, fieldRequest(int(state.range(0))));
  sales::SalesStatistics* stats = shop().window->statistics();
  if (state.range(1) == 1) {
    const sales::SalesQuery q = sales::SalesStatisticsQuery(stats->request());
    bare(q.sql, q.args);
    for (auto _ : state) bare(q.sql, q.args);
    return;
  }
  stats->ComputeSalesStatistics();
  for (auto _ : state) {
    bench::settle(state);
    stats->ComputeSalesStatistics();
  }
  state.counters["groups"] = pane->list()->rowCount() - 2;
}
BENCHMARK(BM_SalesStatistics)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int field = 0; field <= 7; ++field) b->Args({field, 0})->Args({field, 1});
    })
    ->ArgNames({"field", "bare"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The statistics of one month by day (83,334 lines), and both statistics beside a plain scan of
// the lines with the same grouping: what the date index carrying the sums saves.
sales::StatisticsRequest month() { return {sales::BySaleDate, 2, {}, QDate(2026, 3, 1), QDate(2026, 3, 31)}; }

static void BM_SalesStatistics_Month(benchmark::State& state) {
  statisticsFor(state, month());
  sales::SalesStatistics* stats = shop().window->statistics();
  for (auto _ : state) {
    bench::settle(state);
    stats->ComputeSalesStatistics();
  }
}
BENCHMARK(BM_SalesStatistics_Month)->Unit(benchmark::kMillisecond);

static void BM_SalesStatistics_Month_BareSql(benchmark::State& state) {
  shop();
  const sales::SalesQuery q = sales::SalesStatisticsQuery(month());
  for (auto _ : state) bare(q.sql, q.args);
}
BENCHMARK(BM_SalesStatistics_Month_BareSql)->Unit(benchmark::kMillisecond);

// Every line read once, straight through the table, and grouped.
static void plainScan(benchmark::State& state, const sales::StatisticsRequest& r) {
  shop();
  sales::SalesQuery q = sales::SalesStatisticsQuery(r);
  q.sql.replace(" from XSSJ where ", " from XSSJ not indexed where ");
  for (auto _ : state) bare(q.sql, q.args);
}

static void BM_SalesStatistics_Month_BarePlainScan(benchmark::State& state) { plainScan(state, month()); }
BENCHMARK(BM_SalesStatistics_Month_BarePlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SalesStatistics_Year_BarePlainScan(benchmark::State& state) {
  plainScan(state, fieldRequest(sales::BySaleDate));
}
BENCHMARK(BM_SalesStatistics_Year_BarePlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);

// After 统计, the three chart pages shown one after the other, each drawn and painted.
static void BM_SalesStatistics_ThreeCharts(benchmark::State& state) {
  lists::StatisticsPane* pane = statisticsFor(state, fieldRequest(int(state.range(0))));
  shop().window->statistics()->ComputeSalesStatistics();
  for (auto _ : state) {
    state.PauseTiming();
    pane->tabs()->setCurrentIndex(lists::StatisticsPane::ListPage);
    pane->drawCharts();  // the list's rows taken anew: each chart is drawn on its next showing
    QCoreApplication::processEvents();
    state.ResumeTiming();
    for (int page : {lists::StatisticsPane::PiePage, lists::StatisticsPane::BarPage, lists::StatisticsPane::LinePage})
      showChart(pane, page);
  }
  state.counters["pie_slices"] = double(pane->pieSlices().size());
  state.counters["bars"] = double(pane->barSeries().value(0).values.size());
}
BENCHMARK(BM_SalesStatistics_ThreeCharts)->DenseRange(0, 7)->Unit(benchmark::kMillisecond)->Iterations(5);

// A measure ticked on the bar chart's page (every goods item): the chart drawn again and painted.
static void BM_SalesStatistics_TickMeasure(benchmark::State& state) {
  lists::StatisticsPane* pane = statisticsFor(state, fieldRequest(sales::ByGoodsName));
  shop().window->statistics()->ComputeSalesStatistics();
  showChart(pane, lists::StatisticsPane::BarPage);
  auto* amount = shop().window->findChild<QAbstractButton*>(QStringLiteral("选择框金额"));
  for (auto _ : state) {
    amount->click();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(pane->barView()->grab());
  }
  state.counters["series"] = double(pane->barSeries().size());
}
BENCHMARK(BM_SalesStatistics_TickMeasure)->Unit(benchmark::kMillisecond)->Iterations(6);

// 统计 and the three charts twelve times over every goods item: the resident memory after the
// sixth and after the twelfth (the page cache of 64 MB fills on the way; after that nothing is
// kept from one run to the next).
static void BM_SalesStatistics_RepeatedMemory(benchmark::State& state) {
  lists::StatisticsPane* pane = statisticsFor(state, fieldRequest(sales::ByGoodsName));
  double sixth = 0;
  for (auto _ : state) {
    for (int run = 1; run <= 12; ++run) {
      pane->tabs()->setCurrentIndex(lists::StatisticsPane::ListPage);
      shop().window->statistics()->ComputeSalesStatistics();
      for (int page : {lists::StatisticsPane::PiePage, lists::StatisticsPane::BarPage, lists::StatisticsPane::LinePage})
        showChart(pane, page);
      QCoreApplication::processEvents();
      if (run == 6) sixth = residentMB();
    }
  }
  state.counters["rss6_MB"] = sixth;
  state.counters["rss12_MB"] = residentMB();
}
BENCHMARK(BM_SalesStatistics_RepeatedMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
