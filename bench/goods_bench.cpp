// The goods list window on the large shop (100,000 goods): opening it, filling its list and a
// quick search, each beside the bare SQLite statements the step needs, run in the same way
// (prepare, step, every column read as text).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "frame/App.h"
#include "lists/ListPane.h"
#include "lists/QuickSearch.h"
#include "lists/SidePane.h"
#include "stock/GoodsListWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

using namespace sk;

namespace {

struct Shop {
  std::unique_ptr<App> app;
  QString goodsFields, detailFields, salesFields;

  Shop() {
    app = bench::openLargeShopCopy();
    // A few categories, as a shop has them (the generated goods name them in LB).
    for (const char* c : {"男衣", "男裤", "女衣", "女裤", "女裙", "其他"})
      app->DbConnection.execute("insert into SPLB (LBMC, LBWZ) values (?, (select count(*) + 1 from SPLB))",
                                {QString::fromUtf8(c)});
    goodsFields = bench::shownFields(app->DbConnection, 3);
    detailFields = bench::shownFields(app->DbConnection, 3, "显示否1", "位置1");
    salesFields = bench::shownFields(app->DbConnection, 6);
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

// A list's count and, when it found something, its first page.
void barePage(const QString& sql, const QVariantList& args) {
  if (bare("select count(*) from (" + sql + ")", args) <= 0) return;
  QVariantList page = args;
  page << 100 << 0;
  bare(sql + " order by SPSJ.ID limit ? offset ?", page);
}

// The detail pane of the first goods item: its fields and its sales sums.
void bareFirstDetail() {
  static const auto first = shop().app->DbConnection.query("select ID, TM from SPSJ order by ID limit 1");
  bare("select " + shop().detailFields + " from SPSJ where ID = ?", {first.value(0)});
  bare(QStringLiteral("select sum(SL), sum(JE), sum(JF) from XSSJ where SPTM = ?"), {first.value(1)});
}

QString fuzzyCondition(QVariantList& args) {
  return lists::QuickSearchCondition({"ID", "MC", "ZJ", "BZ"}, QStringLiteral("衬衫12"), false, args);
}

}  // namespace

// Opening as the main menu does: the columns, the detail rows, the tree, and every goods item.
static void BM_GoodsWindow_Open(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    auto* w = new stock::GoodsListWindow;
    w->selectCategory(0);
  bench::waitForWork();
    bench::waitForWork();
    benchmark::DoNotOptimize(w->listPane()->list()->rowCount());
    bench::deleteUntimed(state, w);
  }
}
BENCHMARK(BM_GoodsWindow_Open)->Unit(benchmark::kMillisecond);

static void BM_GoodsWindow_Open_BareSql(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) {
    for (int type : {3, 6})
      bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否 = 1 and 类型 = ? order by 位置, rowid"),
           {type});
    bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否1 = 1 and 类型 = ? order by 位置1, rowid"),
         {3});
    bare(QStringLiteral("select ID, LBMC from SPLB order by LBWZ, ID"));
    barePage("select " + s.goodsFields + " from SPSJ", {});
    bareFirstDetail();
  }
}
BENCHMARK(BM_GoodsWindow_Open_BareSql)->Unit(benchmark::kMillisecond);

// Filling: every goods item queried anew, first page (a change of category to the root), and
// the first row's detail.
static void BM_GoodsWindow_Fill(benchmark::State& state) {
  shop();
  auto* w = new stock::GoodsListWindow;
  w->selectCategory(0);
  bench::waitForWork();
  for (auto _ : state) {
    bench::settle(state);
    w->listPane()->closeQuery();
    w->RefreshGoodsList();
    bench::waitForWork();
  }
  state.counters["rows"] = w->listPane()->list()->rowCount();
  delete w;
}
BENCHMARK(BM_GoodsWindow_Fill)->Unit(benchmark::kMillisecond);

// The fill selects the first row, whose detail pane then shows its fields and its sales sums:
// the least work is the list's count and page and those two statements.
static void BM_GoodsWindow_Fill_BareSql(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) {
    barePage("select " + s.goodsFields + " from SPSJ", {});
    bareFirstDetail();
  }
}
BENCHMARK(BM_GoodsWindow_Fill_BareSql)->Unit(benchmark::kMillisecond);

// A fuzzy quick search ("衬衫12": names, mnemonics, remarks and IDs that contain it).
static void BM_GoodsWindow_QuickSearch(benchmark::State& state) {
  shop();
  auto* w = new stock::GoodsListWindow;
  w->sidePane()->quickSearch()->box()->setText(QStringLiteral("衬衫12"));
  for (auto _ : state) {
    bench::settle(state);
    w->RunGoodsQuickSearch();
    bench::waitForWork();
  }
  state.counters["found"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_GoodsWindow_QuickSearch)->Unit(benchmark::kMillisecond);

static void BM_GoodsWindow_QuickSearch_BareSql(benchmark::State& state) {
  QVariantList args;
  const QString condition = fuzzyCondition(args);
  for (auto _ : state) barePage("select " + shop().goodsFields + " from SPSJ where " + condition, args);
}
BENCHMARK(BM_GoodsWindow_QuickSearch_BareSql)->Unit(benchmark::kMillisecond);

// An exact quick search for one barcode-free text (a name): the indexes of MC and ZJ serve
// nothing while ID and BZ are scanned, as in the list window.
static void BM_GoodsWindow_ExactSearch(benchmark::State& state) {
  shop();
  auto* w = new stock::GoodsListWindow;
  w->findChild<QRadioButton*>(QStringLiteral("单选框1"))->setChecked(true);
  w->sidePane()->quickSearch()->box()->setText(QStringLiteral("衬衫12345"));
  for (auto _ : state) {
    bench::settle(state);
    w->RunGoodsQuickSearch();
    bench::waitForWork();
  }
  state.counters["found"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_GoodsWindow_ExactSearch)->Unit(benchmark::kMillisecond);

static void BM_GoodsWindow_ExactSearch_BareSql(benchmark::State& state) {
  QVariantList args;
  const QString condition =
      lists::QuickSearchCondition({"ID", "MC", "ZJ", "BZ"}, QStringLiteral("衬衫12345"), true, args);
  for (auto _ : state) barePage("select " + shop().goodsFields + " from SPSJ where " + condition, args);
}
BENCHMARK(BM_GoodsWindow_ExactSearch_BareSql)->Unit(benchmark::kMillisecond);
