// The customer list window on the large shop (100,000 customers in four categories): opening
// it, filling its list, a category, the last page and the quick searches, each beside the least
// SQLite work for the same rows (each statement prepared once, stepped, every column read as
// text; the last page read from the other end of the list).
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "frame/App.h"
#include "lists/ListPane.h"
#include "lists/QuickSearch.h"
#include "lists/SidePane.h"
#include "sales/CustomerListWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

using namespace sk;

namespace {

const QStringList kSearchColumns = {"ID", "XM", "ZJ", "QQ", "EMAIL", "WW", "MSN", "DH", "CZ", "SJ", "SFZ", "DZ", "YB", "BZ"};

struct Shop {
  std::unique_ptr<App> app = bench::openLargeShopCopy();
  QString fields;

  Shop() {
    // The categories the generated customers name in FL.
    for (const char* c : {"普通会员", "银卡会员", "金卡会员", "钻石会员"})
      app->DbConnection.execute("insert into KHLB (LBMC, LBWZ) values (?, (select count(*) + 1 from KHLB))",
                                {QString::fromUtf8(c)});
    fields = bench::shownFields(app->DbConnection, 2);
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

// A list's count and, when it found something, the page at offset.
void barePage(const QString& sql, const QVariantList& args, qint64 offset = 0) {
  if (bare("select count(*) from (" + sql + ")", args) <= 0) return;
  QVariantList page = args;
  page << 100 << offset;
  bare(sql + " order by KHSJ.ID limit ? offset ?", page);
}

sales::CustomerListWindow* openWindow() {
  shop();
  auto* w = new sales::CustomerListWindow;
  QCoreApplication::processEvents();  // its first fill: every customer
  bench::waitForWork();
  return w;
}

void search(sales::CustomerListWindow* w, const QString& text, bool exact) {
  w->findChild<QRadioButton*>(QString::fromUtf8(exact ? "单选框1" : "单选框2"))->setChecked(true);
  w->sidePane()->quickSearch()->box()->setText(text);
}

const QString kFuzzy = QStringLiteral("138000123");  // the first digits of 100 mobile numbers
const QString kExact = QStringLiteral("王静12340");   // one customer's name

}  // namespace

// Opening as the main menu does: the controls, columns, detail rows, the tree and the first
// page of every customer.
static void BM_CustomerWindow_Open(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    auto* w = openWindow();
    benchmark::DoNotOptimize(w->listPane()->list()->rowCount());
    bench::deleteUntimed(state, w);
  }
}
BENCHMARK(BM_CustomerWindow_Open)->Unit(benchmark::kMillisecond);

static void BM_CustomerWindow_Open_BareSql(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) {
    for (int type : {2, 5})
      bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否 = 1 and 类型 = ? order by 位置, rowid"),
           {type});
    bare(QStringLiteral("select 标题, 列宽, 对齐, 图片索引, 字段名 from 窗口设置 where 显示否1 = 1 and 类型 = ? order by 位置1, rowid"),
         {2});
    bare(QStringLiteral("select ID, LBMC from KHLB order by LBWZ, ID"));
    barePage("select " + s.fields + " from KHSJ", {});
  }
}
BENCHMARK(BM_CustomerWindow_Open_BareSql)->Unit(benchmark::kMillisecond);

// Filling: every customer queried anew, first page (F5 on the root).
static void BM_CustomerWindow_Fill(benchmark::State& state) {
  auto* w = openWindow();
  for (auto _ : state) {
    bench::settle(state);
    w->RequeryCustomerList();
    bench::waitForWork();
  }
  state.counters["rows"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_CustomerWindow_Fill)->Unit(benchmark::kMillisecond);

static void BM_CustomerWindow_Fill_BareSql(benchmark::State& state) {
  for (auto _ : state) barePage("select " + shop().fields + " from KHSJ", {});
}
BENCHMARK(BM_CustomerWindow_Fill_BareSql)->Unit(benchmark::kMillisecond);

// A category node (a quarter of the customers).
static void BM_CustomerWindow_Category(benchmark::State& state) {
  auto* w = openWindow();
  for (auto _ : state) {
    bench::settle(state);
    w->selectCategory(0);
    bench::waitForWork();
    w->selectCategory(3);
    bench::waitForWork();
  }
  state.counters["rows"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_CustomerWindow_Category)->Unit(benchmark::kMillisecond);

static void BM_CustomerWindow_Category_BareSql(benchmark::State& state) {
  for (auto _ : state) {
    barePage("select " + shop().fields + " from KHSJ", {});
    barePage("select " + shop().fields + " from KHSJ where FL = ?", {QStringLiteral("金卡会员")});
  }
}
BENCHMARK(BM_CustomerWindow_Category_BareSql)->Unit(benchmark::kMillisecond);

// The last page of every customer (page 1,000), by the pager.
static void BM_CustomerWindow_LastPage(benchmark::State& state) {
  auto* w = openWindow();
  for (auto _ : state) {
    bench::settle(state);
    w->listPane()->lastPage();
    bench::waitForWork();
  }
  delete w;
}
BENCHMARK(BM_CustomerWindow_LastPage)->Unit(benchmark::kMillisecond);

// The least the last page needs: its rows read from the other end of the list.
static void BM_CustomerWindow_LastPage_BareSql(benchmark::State& state) {
  const QString sql = "select " + shop().fields + " from KHSJ";
  const qint64 count = bare("select count(*) from (" + sql + ")");
  const qint64 rows = bench::lastPageRows(count, 100);
  for (auto _ : state) bare(sql + " order by KHSJ.ID desc limit ? offset ?", {rows, 0});
}
BENCHMARK(BM_CustomerWindow_LastPage_BareSql)->Unit(benchmark::kMillisecond);

// A fuzzy quick search: the 14 columns, each containing the text.
static void BM_CustomerWindow_QuickSearch(benchmark::State& state) {
  auto* w = openWindow();
  search(w, kFuzzy, false);
  for (auto _ : state) {
    bench::settle(state);
    w->QuickSearchCustomers();
    bench::waitForWork();
  }
  state.counters["found"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_CustomerWindow_QuickSearch)->Unit(benchmark::kMillisecond);

static void BM_CustomerWindow_QuickSearch_BareSql(benchmark::State& state) {
  QVariantList args;
  const QString condition = lists::QuickSearchCondition(kSearchColumns, kFuzzy, false, args, true);
  for (auto _ : state) barePage("select " + shop().fields + " from KHSJ where " + condition, args);
}
BENCHMARK(BM_CustomerWindow_QuickSearch_BareSql)->Unit(benchmark::kMillisecond);

// An exact quick search for one customer's name.
static void BM_CustomerWindow_ExactSearch(benchmark::State& state) {
  auto* w = openWindow();
  search(w, kExact, true);
  for (auto _ : state) {
    bench::settle(state);
    w->QuickSearchCustomers();
    bench::waitForWork();
  }
  state.counters["found"] = w->listPane()->shown().recordCount;
  delete w;
}
BENCHMARK(BM_CustomerWindow_ExactSearch)->Unit(benchmark::kMillisecond);

static void BM_CustomerWindow_ExactSearch_BareSql(benchmark::State& state) {
  QVariantList args;
  const QString condition = lists::QuickSearchCondition(kSearchColumns, kExact, true, args, true);
  for (auto _ : state) barePage("select " + shop().fields + " from KHSJ where " + condition, args);
}
BENCHMARK(BM_CustomerWindow_ExactSearch_BareSql)->Unit(benchmark::kMillisecond);

