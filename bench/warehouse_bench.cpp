// The warehouse windows on the large shop (100,000 goods, 200,000 stock lines, 1,000,000 sales
// lines): a new stock-take sheet loading the book stock of every barcode, the stock-on-hand list
// of the warehouse window (first and last page) and opening the window, each beside the least
// SQLite work for the same rows (each statement prepared once; the last page read from the other
// end of the list).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "frame/App.h"
#include "lists/ListPane.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseStatistics.h"
#include "stock/WarehouseWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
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

// Page 统计 of the stock on hand by category: stock, at cost and at sale price per group, with
// the totals row and the three charts drawn.
static void BM_Warehouse_StockStatistics(benchmark::State& state) {
  shop();
  auto* w = new stock::WarehouseWindow;
  w->statistics()->SyncStatisticsWithTree(0, w->tree());
  for (auto _ : state) {
    w->statistics()->ComputeWarehouseStatistics();
    bench::settle(state);
  }
  delete w;
}
BENCHMARK(BM_Warehouse_StockStatistics)->Unit(benchmark::kMillisecond);

static void BM_Warehouse_StockStatistics_BareSql(benchmark::State& state) {
  shop();
  for (auto _ : state) bare(QStringLiteral("select LB, sum(KCS), sum(KCS*CBJ), sum(KCS*BJ) from V_KCSJ_XX group by LB"));
}
BENCHMARK(BM_Warehouse_StockStatistics_BareSql)->Unit(benchmark::kMillisecond);
