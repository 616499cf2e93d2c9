// The warehouse windows on the large shop (100,000 goods, 200,000 stock lines, 1,000,000 sales
// lines): a new stock-take sheet loading the book stock of every barcode, the stock-on-hand list
// of the warehouse window (first and last page), opening the window, and the statistics of the
// stock on hand (with their charts) and of the movements, each beside the least SQLite work for
// the same rows (each statement prepared once; the last page read from the other end of the
// list; the statistics beside their grouping query alone).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "frame/App.h"
#include "lists/ListPane.h"
#include "lists/StatisticsPane.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseStatistics.h"
#include "stock/WarehouseWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <memory>

using namespace sk;

namespace {

struct Shop {
  std::unique_ptr<App> app;
  QString stockFields;

  Shop() {
    app = bench::openLargeShopCopy();
    stockFields = bench::shownFields(app->DbConnection, 11);
    // Warm pages for whichever side runs first.
    sqlite3* db = app->DbConnection.handle();
    bench::RunBareStatement(db, QStringLiteral("select TM, KCS from V_KCSJ where KCS <> 0"));
    bench::RunBareStatement(db, "select count(*) from (select " + stockFields + " from V_KCSJ_XX)");
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

qint64 bare(const QString& sql, const QVariantList& args = {}) {
  return bench::RunBareStatement(shop().app->DbConnection.handle(), sql, args);
}

}  // namespace

// 新建 of a stock-take sheet: the book stock of every barcode whose stock is not 0 read and
// shown (manual counting: each line counted as its book), totals and column widths included.
static void BM_Stocktake_LoadBookStock(benchmark::State& state) {
  shop();
  auto* w = new stock::StocktakeWindow;
  for (auto _ : state) {
    w->LoadBookStock();
    bench::settle(state);
  }
  state.counters["rows"] = double(w->lineList()->rowCount());
  delete w;
}
BENCHMARK(BM_Stocktake_LoadBookStock)->Unit(benchmark::kMillisecond);

static void BM_Stocktake_LoadBookStock_BareSql(benchmark::State& state) {
  shop();
  for (auto _ : state) bare(QStringLiteral("select TM, KCS from V_KCSJ where KCS <> 0"));
}
BENCHMARK(BM_Stocktake_LoadBookStock_BareSql)->Unit(benchmark::kMillisecond);

// The stock-on-hand list of the tree's root read anew (刷新): counted, first page shown.
static void BM_Warehouse_StockList(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  for (auto _ : state) {
    w->RefreshWarehouseList();
    bench::settle(state);
  }
  state.counters["rows"] = double(w->listPane(0)->shown().recordCount);
  delete w;
}
BENCHMARK(BM_Warehouse_StockList)->Unit(benchmark::kMillisecond);

static void BM_Warehouse_StockList_BareSql(benchmark::State& state) {
  const QString fields = shop().stockFields;
  for (auto _ : state) {
    bare("select count(*) from (select " + fields + " from V_KCSJ_XX)");
    bare("select " + fields + " from V_KCSJ_XX order by ID limit ? offset ?", {100, 0});
  }
}
BENCHMARK(BM_Warehouse_StockList_BareSql)->Unit(benchmark::kMillisecond);

// The last page of the same list (the query open: no count).
static void BM_Warehouse_StockListLastPage(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  lists::ListPane* pane = w->listPane(0);
  for (auto _ : state) {
    pane->lastPage();
    bench::settle(state);
  }
  state.counters["page"] = double(pane->shown().page);
  delete w;
}
BENCHMARK(BM_Warehouse_StockListLastPage)->Unit(benchmark::kMillisecond);

// The least the last page needs: its rows read from the other end of the list.
static void BM_Warehouse_StockListLastPage_BareSql(benchmark::State& state) {
  const QString fields = shop().stockFields;
  const qint64 count = bare("select count(*) from (select " + fields + " from V_KCSJ_XX)");
  const qint64 rows = bench::lastPageRows(count, 100);
  for (auto _ : state) bare("select " + fields + " from V_KCSJ_XX order by ID desc limit ? offset ?", {rows, 0});
}
BENCHMARK(BM_Warehouse_StockListLastPage_BareSql)->Unit(benchmark::kMillisecond);

// Opening 仓库管理 as the main menu does: controls, the three lists' columns, the category tree,
// the statistics choices and the first page of the stock on hand.
static void BM_Warehouse_Open(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    auto* w = new stock::WarehouseWindow;
    benchmark::DoNotOptimize(w->listPane(0)->list()->rowCount());
    state.PauseTiming();
    delete w;
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Warehouse_Open)->Unit(benchmark::kMillisecond);

static void BM_Warehouse_Open_BareSql(benchmark::State& state) {
  const QString fields = shop().stockFields;
  for (auto _ : state) {
    for (int type : {11, 12, 13})
      bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否 = 1 and 类型 = ? order by 位置, rowid"),
           {type});
    bare(QStringLiteral("select LBMC from SPLB order by ID"));
    bare("select count(*) from (select " + fields + " from V_KCSJ_XX)");
    bare("select " + fields + " from V_KCSJ_XX order by ID limit ? offset ?", {100, 0});
  }
}
BENCHMARK(BM_Warehouse_Open_BareSql)->Unit(benchmark::kMillisecond);

// Page 统计 of the stock on hand by category (6 groups, range 0) and by name (every goods item,
// range 1): stock, at cost and at sale price per group with the totals row, the list shown.
static void BM_Warehouse_StockStatistics(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  w->resize(1000, 640);
  w->statistics()->SyncStatisticsWithTree(int(state.range(0)), w->tree());
  for (auto _ : state) {
    bench::settle(state);
    w->statistics()->ComputeWarehouseStatistics();
  }
  state.counters["groups"] = double(w->statistics()->pane()->list()->rowCount() - 2);
  delete w;
}
BENCHMARK(BM_Warehouse_StockStatistics)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The grouping query alone.
static void BM_Warehouse_StockStatistics_BareSql(benchmark::State& state) {
  shop();
  stock::WarehouseStatisticsRequest r;
  r.field = int(state.range(0));
  const stock::WarehouseQuery q = stock::WarehouseStatisticsQuery(r);
  for (auto _ : state) bare(q.sql, q.args);
}
BENCHMARK(BM_Warehouse_StockStatistics_BareSql)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// After 统计, the three chart pages shown one after the other, each drawn and painted.
static void BM_Warehouse_StockStatistics_ThreeCharts(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  w->resize(1000, 640);
  lists::StatisticsPane* pane = w->statistics()->pane();
  w->statistics()->SyncStatisticsWithTree(int(state.range(0)), w->tree());
  for (auto _ : state) {
    state.PauseTiming();
    pane->tabs()->setCurrentIndex(lists::StatisticsPane::ListPage);
    pane->drawCharts();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    for (QChartView* view : {pane->pieView(), pane->barView(), pane->lineView()}) {
      pane->tabs()->setCurrentIndex(pane->tabs()->indexOf(view->parentWidget()));
      QCoreApplication::processEvents();
      benchmark::DoNotOptimize(view->grab());
    }
  }
  state.counters["pie_slices"] = double(pane->pieSlices().size());
  delete w;
}
BENCHMARK(BM_Warehouse_StockStatistics_ThreeCharts)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The statistics of the stock movements by goods (商品名称, all goods, over all time: a group per
// barcode moved), the list shown, beside the grouping query alone.
static void BM_Warehouse_MovementStatisticsByGoods(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  stock::WarehouseStatistics* stats = w->statistics();
  stats->SetUpForKind(stock::StockMovements);
  stats->pane()->fieldBox()->setCurrentIndex(stock::MovementGoods);
  stats->FillStatisticsMethods();
  stats->pane()->setEnd(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
  for (auto _ : state) {
    bench::settle(state);
    stats->ComputeWarehouseStatistics();
  }
  state.counters["groups"] = double(stats->pane()->list()->rowCount() - 2);
  delete w;
}
BENCHMARK(BM_Warehouse_MovementStatisticsByGoods)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Warehouse_MovementStatisticsByGoods_BareSql(benchmark::State& state) {
  shop();
  stock::WarehouseStatisticsRequest r;
  r.kind = stock::StockMovements;
  r.field = stock::MovementGoods;
  r.start = QDate(1800, 1, 1);
  r.end = QDate(2026, 12, 31);
  const stock::WarehouseQuery q = stock::WarehouseStatisticsQuery(r);
  for (auto _ : state) bare(q.sql, q.args);
}
BENCHMARK(BM_Warehouse_MovementStatisticsByGoods_BareSql)->Unit(benchmark::kMillisecond)->Iterations(5);
