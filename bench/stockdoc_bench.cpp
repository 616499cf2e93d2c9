// The stock document window on the large shop (200,000 stock lines in 10,000 documents of 20
// lines, 100,000 goods): opening it, stepping between documents, adding a line and saving a
// document, each beside the bare SQLite statements the step needs.
#include "bench/BareStatement.h"
#include "bench/BenchShop.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "stock/DocumentNumbers.h"
#include "stock/StockDocument.h"
#include "stock/StockDocumentDraft.h"
#include "stock/StockDocumentWindow.h"
#include "ui/ReportList.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <memory>

using namespace sk;

namespace {

constexpr int kLines = 20;

struct Shop {
  std::unique_ptr<App> app;

  Shop() {
    app = bench::openLargeShopCopy();
    // A shop generated before the index joined the schema gets it here, as new files have it.
    app->DbConnection.execute(QStringLiteral("create index if not exists CKSJ_PH on CKSJ (PH)"));
  }
};

Shop& shop() {
  static Shop s;
  return s;
}

sqlite3* handle() { return shop().app->DbConnection.handle(); }

// One statement as the program's layer would read it; the first column of the first row.
qint64 bare(const QString& sql, const QVariantList& args = {}) { return bench::RunBareStatement(handle(), sql, args); }

const char* kDocument =
    "select CKSJ.ID, CKSJ.TM, SPSJ.MC, SPSJ.YS, SPSJ.CM, CKSJ.SL, CKSJ.CBJ, CKSJ.BJ, CKSJ.GYSXM, CKSJ.DJLX, CKSJ.RQ "
    "from CKSJ, SPSJ where CKSJ.TM = SPSJ.TM and PH = ? order by CKSJ.ID";

stock::StockGoods goodsNumber(int i) {
  stock::StockGoods g;
  g.barcode = bench::benchBarcode(i);
  g.articleNumber = g.barcode.left(6);
  g.name = QStringLiteral("商品%1").arg(i);
  g.category = QStringLiteral("男衣");
  g.season = QStringLiteral("春");
  g.variety = QStringLiteral("男衣");
  g.colour = QStringLiteral("黑色");
  g.size = QStringLiteral("M");
  g.salePrice = 89;
  g.costPrice = 40;
  g.points = 89;
  return g;
}

// A line of 10 pieces of the goods added as the window adds it: tried on the database with the
// document's earlier lines, kept when it passes.
void addLine(stock::StockDocument& document, stock::StockDocumentDraft& draft, const stock::StockGoods& g) {
  stock::StockDocument next = document;
  next.addLine({0, g.barcode, g.name, g.colour, g.size, 10, g.costPrice, g.salePrice});
  if (draft.take(next, g, {}, nullptr)) document = std::move(next);
}

// A new document of n lines of known goods, as the window keeps it until 保存.
void fill(stock::StockDocument& document, stock::StockDocumentDraft& draft, int n) {
  draft.start();
  document.startNew(stock::LastDocumentNumber(stock::StockDocumentLines) + 1, QDateTime::currentDateTime());
  document.takeSupplier(QStringLiteral("供应商1"), {});
  for (int i = 0; i < n; ++i) addLine(document, draft, goodsNumber(i * 37));
}

}  // namespace

// Opening: the categories, the first and last numbers, the last document's lines.
static void BM_StockDocument_Open(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    auto* w = new stock::StockDocumentWindow;
    benchmark::DoNotOptimize(w->lineList()->rowCount());
    bench::deleteUntimed(state, w);
  }
}
BENCHMARK(BM_StockDocument_Open)->Unit(benchmark::kMillisecond);

static void BM_StockDocument_Open_BareSql(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    bare("select ID, LBMC from SPLB order by LBWZ, ID");
    bare("select min(PH) from CKSJ");
    const qint64 last = bare("select max(PH) from CKSJ");
    bare(kDocument, {last});
  }
}
BENCHMARK(BM_StockDocument_Open_BareSql)->Unit(benchmark::kMillisecond);

// 前进 and 后退 in turn: one query for the neighbour, then its lines.
static void BM_StockDocument_Step(benchmark::State& state) {
  auto* w = new stock::StockDocumentWindow;
  bool back = true;
  for (auto _ : state) {
    if (back) w->ShowPreviousStockDocument();
    else w->ShowNextStockDocument();
    bench::waitForWork();
    back = !back;
  }
  state.counters["lines"] = w->lineList()->rowCount();
  delete w;
}
BENCHMARK(BM_StockDocument_Step)->Unit(benchmark::kMillisecond);

static void BM_StockDocument_Step_BareSql(benchmark::State& state) {
  const qint64 last = bare("select max(PH) from CKSJ");
  bool back = true;
  for (auto _ : state) {
    const qint64 n = back ? bare("select max(PH) from CKSJ where PH < ? and PH > ? and PH > 0", {last, 1})
                          : bare("select min(PH) from CKSJ where PH > ? and PH < ? and PH > 0", {last - 1, last});
    bare(kDocument, {n < 0 ? last : n});
    back = !back;
  }
}
BENCHMARK(BM_StockDocument_Step_BareSql)->Unit(benchmark::kMillisecond);

// The 20th line of a new document: tried on the database after the 19 before it, rolled back.
static void BM_StockDocument_AddTwentiethLine(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    state.PauseTiming();
    stock::StockDocument document;
    stock::StockDocumentDraft draft;
    fill(document, draft, kLines - 1);
    state.ResumeTiming();
    addLine(document, draft, goodsNumber(999));
  }
}
BENCHMARK(BM_StockDocument_AddTwentiethLine)->Unit(benchmark::kMillisecond);

// 保存 of a new document of 20 lines: the number, 20 goods rows and 20 lines in one transaction.
static void BM_StockDocument_Save(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    state.PauseTiming();
    stock::StockDocument document;
    stock::StockDocumentDraft draft;
    fill(document, draft, kLines);
    state.ResumeTiming();
    benchmark::DoNotOptimize(draft.save(document, nullptr));
  }
}
BENCHMARK(BM_StockDocument_Save)->Unit(benchmark::kMillisecond);

static void BM_StockDocument_Save_BareSql(benchmark::State& state) {
  shop();
  for (auto _ : state) {
    bare("begin immediate");
    const qint64 number = bare("select coalesce(max(PH), 0) + 1 from CKSJ");
    for (int i = 0; i < kLines; ++i) {
      const QString code = bench::benchBarcode(i * 37);
      bare("update SPSJ set MC = '商品', ZJ = 'SP', LB = '男衣', BJ = '89', CBJ = '40', JF = '89', BZ = '', HH = ?, "
           "JJ = '春', PZ = '男衣', YS = '黑色', CM = 'M' where TM = ?",
           {code.left(6), code});
      bare("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) values (?, '供应商1', '采购入库', "
           "'2026-03-05 10:00:00', ?, '40', '89', '10')",
           {number, code});
    }
    bare("commit");
  }
}
BENCHMARK(BM_StockDocument_Save_BareSql)->Unit(benchmark::kMillisecond);
