// The goods list (list type 3) on the large shop: the first, a middle and the last page filled
// into a report list, alone and with the paint that shows it, beside the least SQLite work for
// the same page (the statement prepared once; the last page read from the other end of the
// list; a new query's count with it); and one search-as-you-type keystroke on names and on
// barcodes beside the statement the drop-down runs.
#include "bench/BareStatement.h"
#include "bench/BenchMain.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "lists/ListColumns.h"
#include "lists/PagedList.h"
#include "lists/SearchDropDown.h"
#include "platform/files/ProgramDir.h"
#include "ui/ReportList.h"
#include "ui/ReportRows.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

using namespace sk;

namespace {

constexpr int kPageSize = 100;

struct Shop {
  QTemporaryDir home;
  std::unique_ptr<App> app;
  QWidget window;
  ui::ReportList* list;
  QString goodsSql;

  Shop() {
    files::setProgramDir(home.path());
    app = std::make_unique<App>();
    app->DbConnection.open(bench::largeShopDatabase());
    window.resize(900, 600);
    list = new ui::ReportList(&window);
    list->resize(880, 580);
    goodsSql = "select " + lists::LoadListColumns(list, 3) + " from SPSJ";
    window.show();
  }
};

// Made on first use; destroyed by the benchmark main before the QApplication, which must
// outlive every widget.
Shop& shop() {
  static Shop* s = [] {
    auto* made = new Shop;
    bench::atExit([made] { delete made; });
    return made;
  }();
  return *s;
}

// The same page read with sqlite3 alone: step, every column as text.
void bareQuery(const QString& sql, int offset) {
  bench::RunBareStatement(shop().app->DbConnection.handle(), sql + " order by SPSJ.ID limit ? offset ?",
                          {kPageSize, offset});
}

int goodsCount() {
  static const int n = int(shop().app->DbConnection.query("select count(*) from SPSJ").scalar(0).toLongLong());
  return n;
}

}  // namespace

static void BM_GoodsListFirstPage_NewQuery(benchmark::State& state) {
  Shop& s = shop();
  lists::PagedQuery q(s.goodsSql, {}, "SPSJ.ID");
  for (auto _ : state) {
    bench::settle(state);
    q.close();  // a new query: counted, then page 1
    lists::FillPagedList(s.list, q, kPageSize, {});
    benchmark::DoNotOptimize(q.recordCount);
  }
  state.counters["rows"] = s.list->rowCount();
}
BENCHMARK(BM_GoodsListFirstPage_NewQuery)->Unit(benchmark::kMillisecond);

// A new query's least work: its count, then its first page.
static void BM_GoodsListFirstPage_NewQuery_BareSql(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state) {
    bench::RunBareStatement(s.app->DbConnection.handle(), "select count(*) from (" + s.goodsSql + ")");
    bareQuery(s.goodsSql, 0);
  }
}
BENCHMARK(BM_GoodsListFirstPage_NewQuery_BareSql)->Unit(benchmark::kMillisecond);

// Paging's least work: the page alone (the count was taken when the query was new).
static void BM_GoodsListFirstPage_BareSql(benchmark::State& state) {
  for (auto _ : state) bareQuery(shop().goodsSql, 0);
}
BENCHMARK(BM_GoodsListFirstPage_BareSql)->Unit(benchmark::kMillisecond);

// The same bare query where a fill stands: right after the window has painted.
static void BM_GoodsListFirstPage_BareSqlAfterPaint(benchmark::State& state) {
  for (auto _ : state) {
    bench::settle(state);
    bareQuery(shop().goodsSql, 0);
  }
}
BENCHMARK(BM_GoodsListFirstPage_BareSqlAfterPaint)->Unit(benchmark::kMillisecond);

static void BM_GoodsListLastPage_Paging(benchmark::State& state) {
  Shop& s = shop();
  lists::PagedQuery q(s.goodsSql, {}, "SPSJ.ID");
  lists::FillPagedList(s.list, q, kPageSize, {});
  for (auto _ : state) {
    bench::settle(state);
    q.lastPage();
    lists::FillPagedList(s.list, q, kPageSize, {});
    benchmark::DoNotOptimize(q.recordCount);
  }
  state.counters["page"] = q.page;
}
BENCHMARK(BM_GoodsListLastPage_Paging)->Unit(benchmark::kMillisecond);

// The least the last page needs: its rows read from the other end of the list.
static void BM_GoodsListLastPage_BareSql(benchmark::State& state) {
  Shop& s = shop();
  const int rows = int(bench::lastPageRows(goodsCount(), kPageSize));
  for (auto _ : state)
    bench::RunBareStatement(s.app->DbConnection.handle(), s.goodsSql + " order by SPSJ.ID desc limit ? offset ?",
                            {rows, 0});
}
BENCHMARK(BM_GoodsListLastPage_BareSql)->Unit(benchmark::kMillisecond);

// The last page as it was read before: every row before it skipped.
static void BM_GoodsListLastPage_BareSqlSkipping(benchmark::State& state) {
  Shop& s = shop();
  const int offset = ((goodsCount() - 1) / kPageSize) * kPageSize;
  for (auto _ : state) bareQuery(s.goodsSql, offset);
}
BENCHMARK(BM_GoodsListLastPage_BareSqlSkipping)->Unit(benchmark::kMillisecond);

// The page in the middle, the farthest from both ends (page 500 of 1,000), read forwards.
static void BM_GoodsListMiddlePage_Paging(benchmark::State& state) {
  Shop& s = shop();
  lists::PagedQuery q(s.goodsSql, {}, "SPSJ.ID");
  lists::FillPagedList(s.list, q, kPageSize, {});
  for (auto _ : state) {
    bench::settle(state);
    q.setPage((q.pageCount + 1) / 2);
    lists::FillPagedList(s.list, q, kPageSize, {});
    benchmark::DoNotOptimize(q.recordCount);
  }
  state.counters["page"] = q.page;
}
BENCHMARK(BM_GoodsListMiddlePage_Paging)->Unit(benchmark::kMillisecond);

static void BM_GoodsListMiddlePage_BareSql(benchmark::State& state) {
  const int pages = (goodsCount() + kPageSize - 1) / kPageSize;
  for (auto _ : state) bareQuery(shop().goodsSql, ((pages + 1) / 2 - 1) * kPageSize);
}
BENCHMARK(BM_GoodsListMiddlePage_BareSql)->Unit(benchmark::kMillisecond);

QString searchFields(const QString& table) { return table == "SPSJ" ? "ID,TM,ZJ" : "ID,XM,ZJ"; }

static void keystroke(benchmark::State& state, const QString& table, const QString& text) {
  Shop& s = shop();
  auto* box = new QLineEdit(&s.window);
  box->setGeometry(10, 10, 150, 24);
  auto* dropDown = new ui::ReportList(&s.window);
  dropDown->addColumn("", 40);
  dropDown->addColumn("", 100);
  box->setText(text);
  for (auto _ : state) lists::SearchDropDown(box, dropDown, searchFields(table), table);
  state.counters["rows"] = dropDown->rowCount();
  delete dropDown;
  delete box;
}

// The least a keystroke needs: the drop-down's one statement, prepared once, every column read.
static void keystrokeBare(benchmark::State& state, const QString& table, const QString& text) {
  Shop& s = shop();
  QVariantList args;
  const QString sql = lists::SearchDropDownSql(s.app->DbConnection, searchFields(table), table, text, args);
  for (auto _ : state) bench::RunBareStatement(s.app->DbConnection.handle(), sql, args);
}

// A whole barcode matches one row: the worst case, every row looked at.
static void BM_SearchKeystroke_WholeBarcode(benchmark::State& state) {
  keystroke(state, "SPSJ", bench::benchBarcode(54321));
}
BENCHMARK(BM_SearchKeystroke_WholeBarcode)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_WholeBarcode_BareSql(benchmark::State& state) {
  keystrokeBare(state, "SPSJ", bench::benchBarcode(54321));
}
BENCHMARK(BM_SearchKeystroke_WholeBarcode_BareSql)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_BarcodeStart(benchmark::State& state) {
  keystroke(state, "SPSJ", bench::benchBarcode(54321).left(4));
}
BENCHMARK(BM_SearchKeystroke_BarcodeStart)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_BarcodeStart_BareSql(benchmark::State& state) {
  keystrokeBare(state, "SPSJ", bench::benchBarcode(54321).left(4));
}
BENCHMARK(BM_SearchKeystroke_BarcodeStart_BareSql)->Unit(benchmark::kMillisecond);

// A whole mnemonic code typed in lower case: one goods item.
QString mnemonic() {
  return shop().app->DbConnection.query("select ZJ from SPSJ where ID = 54322").scalar().toString().toLower();
}

static void BM_SearchKeystroke_WholeMnemonic(benchmark::State& state) { keystroke(state, "SPSJ", mnemonic()); }
BENCHMARK(BM_SearchKeystroke_WholeMnemonic)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_WholeMnemonic_BareSql(benchmark::State& state) {
  keystrokeBare(state, "SPSJ", mnemonic());
}
BENCHMARK(BM_SearchKeystroke_WholeMnemonic_BareSql)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_CustomerName(benchmark::State& state) {
  keystroke(state, "KHSJ", QStringLiteral("张"));
}
BENCHMARK(BM_SearchKeystroke_CustomerName)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_CustomerName_BareSql(benchmark::State& state) {
  keystrokeBare(state, "KHSJ", QStringLiteral("张"));
}
BENCHMARK(BM_SearchKeystroke_CustomerName_BareSql)->Unit(benchmark::kMillisecond);

QString customerName() {
  return shop().app->DbConnection.query("select XM from KHSJ where ID = 4321").scalar().toString();
}

static void BM_SearchKeystroke_WholeCustomerName(benchmark::State& state) {
  keystroke(state, "KHSJ", customerName());
}
BENCHMARK(BM_SearchKeystroke_WholeCustomerName)->Unit(benchmark::kMillisecond);

static void BM_SearchKeystroke_WholeCustomerName_BareSql(benchmark::State& state) {
  keystrokeBare(state, "KHSJ", customerName());
}
BENCHMARK(BM_SearchKeystroke_WholeCustomerName_BareSql)->Unit(benchmark::kMillisecond);

static void BM_GoodsListFirstPage_Paging(benchmark::State& state) {
  Shop& s = shop();
  lists::PagedQuery q(s.goodsSql, {}, "SPSJ.ID");
  lists::FillPagedList(s.list, q, kPageSize, {});
  for (auto _ : state) {
    bench::settle(state);
    q.firstPage();
    lists::FillPagedList(s.list, q, kPageSize, {});
    benchmark::DoNotOptimize(q.recordCount);
  }
}
BENCHMARK(BM_GoodsListFirstPage_Paging)->Unit(benchmark::kMillisecond);

static void BM_GoodsListCount(benchmark::State& state) {
  Shop& s = shop();
  for (auto _ : state)
    benchmark::DoNotOptimize(s.app->DbConnection.guardedQuery("select count(*) from (" + s.goodsSql + ")").scalar());
}
BENCHMARK(BM_GoodsListCount)->Unit(benchmark::kMillisecond);

// A page fill and the paint that shows it, as the staff wait for both. Shown again, a page
// paints its texts from glyphs prepared before; a walk shows a page not seen yet each time
// (forwards from the first page, or backwards from the last).
enum class Pages { First, Last, WalkFromFirst, WalkFromLast };

static void fillAndPaint(benchmark::State& state, Pages pages) {
  Shop& s = shop();
  lists::PagedQuery q(s.goodsSql, {}, "SPSJ.ID");
  lists::FillPagedList(s.list, q, kPageSize, {});
  int step = 0;
  for (auto _ : state) {
    bench::settle(state);
    switch (pages) {
      case Pages::First: q.firstPage(); break;
      case Pages::Last: q.lastPage(); break;
      case Pages::WalkFromFirst: q.setPage(1 + step++ % q.pageCount); break;
      case Pages::WalkFromLast: q.setPage(q.pageCount - step++ % q.pageCount); break;
    }
    lists::FillPagedList(s.list, q, kPageSize, {});
    benchmark::DoNotOptimize(q.recordCount);
    s.list->repaint();
  }
  state.counters["page"] = q.page;
}

static void BM_GoodsListFirstPage_FillAndPaint(benchmark::State& state) { fillAndPaint(state, Pages::First); }
BENCHMARK(BM_GoodsListFirstPage_FillAndPaint)->Unit(benchmark::kMillisecond);

static void BM_GoodsListLastPage_FillAndPaint(benchmark::State& state) { fillAndPaint(state, Pages::Last); }
BENCHMARK(BM_GoodsListLastPage_FillAndPaint)->Unit(benchmark::kMillisecond);

static void BM_GoodsListNewPagesFromFirst_FillAndPaint(benchmark::State& state) {
  fillAndPaint(state, Pages::WalkFromFirst);
}
BENCHMARK(BM_GoodsListNewPagesFromFirst_FillAndPaint)->Unit(benchmark::kMillisecond)->Iterations(200);

static void BM_GoodsListNewPagesFromLast_FillAndPaint(benchmark::State& state) {
  fillAndPaint(state, Pages::WalkFromLast);
}
BENCHMARK(BM_GoodsListNewPagesFromLast_FillAndPaint)->Unit(benchmark::kMillisecond)->Iterations(200);

// ---- The window thread's share of a list of a million rows ----
// Rows read, sorted or left by a delete beside the window thread are handed over whole: what the
// window thread does then is the handover alone, which must leave the program answering.

namespace {

constexpr int kMillion = 1000000;

// A million rows of the goods list's columns, built once outside the timing, as a fill's work
// builds them beside the window thread.
std::shared_ptr<ui::ReportRows> millionRows(bool reversed) {
  static std::shared_ptr<ui::ReportRows> forwards, backwards;
  std::shared_ptr<ui::ReportRows>& made = reversed ? backwards : forwards;
  if (!made) {
    const int columns = shop().list->columnCount();
    made = std::make_shared<ui::ReportRows>(columns);
    made->reserve(kMillion);
    for (int i = 0; i < kMillion; ++i) {
      const int n = reversed ? kMillion - i : i + 1;
      QString* cells = made->add(n);
      for (int c = 0; c < columns; ++c) cells[c] = QString::number(n * 31 + c);
    }
    made->noteWidest();
  }
  return made;
}

}  // namespace

// 全部 of a million rows going in: one reset, the widths measured on the widest-looking texts.
static void BM_MillionRows_HandedOver(benchmark::State& state) {
  Shop& s = shop();
  const std::shared_ptr<ui::ReportRows> rows = millionRows(false);
  for (auto _ : state) {
    state.PauseTiming();
    s.list->setRows(s.list->newRows());
    QCoreApplication::processEvents();
    auto block = std::make_shared<ui::ReportRows>(*rows);
    state.ResumeTiming();
    s.list->setRowBlock(std::move(block));
    s.list->autoSizeColumns();
  }
  state.counters["rows"] = s.list->rowCount();
}
BENCHMARK(BM_MillionRows_HandedOver)->Unit(benchmark::kMillisecond)->Iterations(5);

// A sort's new order of a million rows going in: one layout change, the selected row kept.
static void BM_MillionRows_SortedOrderHandedOver(benchmark::State& state) {
  Shop& s = shop();
  std::vector<int> newRowOf(kMillion);
  for (int i = 0; i < kMillion; ++i) newRowOf[size_t(i)] = kMillion - 1 - i;
  for (auto _ : state) {
    state.PauseTiming();
    s.list->setRowBlock(std::make_shared<ui::ReportRows>(*millionRows(false)));
    s.list->selectRow(10);
    QCoreApplication::processEvents();
    auto sorted = std::make_shared<ui::ReportRows>(*millionRows(true));
    state.ResumeTiming();
    s.list->reorderRows(sorted, newRowOf);
  }
  state.counters["row"] = s.list->currentRow();
}
BENCHMARK(BM_MillionRows_SortedOrderHandedOver)->Unit(benchmark::kMillisecond)->Iterations(5);
