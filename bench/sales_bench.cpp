// The sales management window on the large shop (1,000,000 sales lines): the list of every
// line (the tree's root), first, middle and last page, and the statistics of a month and of
// the year, each beside the least SQLite work for the same rows (the statement prepared once
// and stepped, every column read as text; the last page read from the other end of the list;
// the year's statistics as a plain scan of the lines).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "frame/Database.h"
#include "lists/ListPane.h"
#include "lists/StatisticsPane.h"
#include "lists/DateGrouping.h"
#include "platform/files/ProgramDir.h"
#include "sales/SalesListWindow.h"
#include "sales/SalesQueries.h"
#include "sales/SalesStatistics.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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
    window = new sales::SalesListWindow;
    window->FillSalesTree();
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

void showRoot() {
  Shop& s = shop();
  s.window->rightTabs()->setCurrentIndex(0);
  s.window->tree()->setCurrentItem(s.window->tree()->topLevelItem(0));
}

const QString kRootOrder = QStringLiteral(" order by PH desc, ID desc limit ? offset ?");

// The month statistics: March of the shop's year, by day, as the month's tree node sets them.
sales::StatisticsRequest month() { return {sales::BySaleDate, 2, {}, QDate(2026, 3, 1), QDate(2026, 3, 31)}; }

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

static void BM_SalesList_Root_MiddlePage_BareSql(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from XSSJ";
  const qint64 pages = (bare("select count(*) from XSSJ") + 99) / 100;
  for (auto _ : state) bare(sql + kRootOrder, {100, ((pages + 1) / 2 - 1) * 100});
}
BENCHMARK(BM_SalesList_Root_MiddlePage_BareSql)->Unit(benchmark::kMillisecond);

// The statistics of a request computed in the window: the grouped query, the list and the
// three charts.
static void windowStatistics(benchmark::State& state, const sales::StatisticsRequest& r) {
  Shop& s = shop();
  s.window->rightTabs()->setCurrentIndex(1);
  sales::SalesStatistics* stats = s.window->statistics();
  stats->pane()->fieldBox()->setCurrentIndex(r.field);
  stats->FillSalesStatisticsMethods();
  stats->pane()->methodBox()->setCurrentIndex(r.method);
  stats->pane()->setStart(QDateTime(r.start, QTime(0, 0)));
  stats->pane()->setEnd(QDateTime(r.end, QTime(0, 0)));
  for (auto _ : state) {
    bench::settle(state);
    stats->ComputeSalesStatistics();
  }
  state.counters["rows"] = stats->pane()->list()->rowCount() - 2;
}

// The same grouping as a plain scan of the sales lines: every line read once, straight
// through the table, and grouped.
void plainScan(benchmark::State& state, const sales::StatisticsRequest& r) {
  sales::SalesQuery q = sales::SalesStatisticsQuery(r);
  q.sql.replace(" from XSSJ where ", " from XSSJ not indexed where ");
  for (auto _ : state) bare(q.sql, q.args);
}

// The year's statistics by month: every line of the shop falls in it.
sales::StatisticsRequest year() { return {sales::BySaleDate, 1, {}, QDate(2026, 1, 1), QDate(2026, 12, 31)}; }
// The statistics of one month by day: the grouped query, the list and the three charts.
static void BM_SalesStatistics_Month(benchmark::State& state) { windowStatistics(state, month()); }
BENCHMARK(BM_SalesStatistics_Month)->Unit(benchmark::kMillisecond);

static void BM_SalesStatistics_Month_BareSql(benchmark::State& state) {
  const sales::SalesQuery q = sales::SalesStatisticsQuery(month());
  for (auto _ : state) bare(q.sql, q.args);
}
BENCHMARK(BM_SalesStatistics_Month_BareSql)->Unit(benchmark::kMillisecond);

static void BM_SalesStatistics_Month_BarePlainScan(benchmark::State& state) { plainScan(state, month()); }
BENCHMARK(BM_SalesStatistics_Month_BarePlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SalesStatistics_Year(benchmark::State& state) { windowStatistics(state, year()); }
BENCHMARK(BM_SalesStatistics_Year)->Unit(benchmark::kMillisecond)->Iterations(3);

// The year's own statement through the date index that carries the sums: the least the step
// needs, the plain scan beside it being what the index saves.
static void BM_SalesStatistics_Year_BareSql(benchmark::State& state) {
  const sales::SalesQuery q = sales::SalesStatisticsQuery(year());
  for (auto _ : state) bare(q.sql, q.args);
}
BENCHMARK(BM_SalesStatistics_Year_BareSql)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_SalesStatistics_Year_BarePlainScan(benchmark::State& state) { plainScan(state, year()); }
BENCHMARK(BM_SalesStatistics_Year_BarePlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);
