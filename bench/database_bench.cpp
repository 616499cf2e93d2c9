// Opening the large shop, stock per barcode (beside the indexed tables and beside the
// previous version's grouped view), the one-time upgrade of a previous version's file, and
// backup/restore beside plain zlib.
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/PreviousSchema.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

using namespace sk;

static void BM_OpenLargeShop(benchmark::State& state) {
  const QString path = bench::largeShopDatabase();
  for (auto _ : state) {
    db::Connection c;
    benchmark::DoNotOptimize(c.open(path));
    c.close();
  }
}
BENCHMARK(BM_OpenLargeShop)->Unit(benchmark::kMillisecond);

// Both stock indexes read once, so that a figure is the look-up's and not the disk's.
static void warmStockIndexes(db::Connection& c) {
  c.query("SELECT count(SL) FROM CKSJ INDEXED BY CKSJ_SPMC");
  c.query("SELECT count(SL) FROM XSSJ INDEXED BY XSSJ_SPMC");
}

static void stockOneBarcode(benchmark::State& state, const QString& path) {
  db::Connection c;
  c.open(path);
  warmStockIndexes(c);
  int i = 0;
  for (auto _ : state) {
    auto r = c.query("SELECT KCS FROM V_KCSJ WHERE TM = ?", {bench::benchBarcode((i++ * 7919) % 100000)});
    benchmark::DoNotOptimize(r.RecordCount());
  }
}

static void BM_StockOneBarcode(benchmark::State& state) { stockOneBarcode(state, bench::largeShopDatabase()); }
BENCHMARK(BM_StockOneBarcode)->Unit(benchmark::kMillisecond);

// The same figure read straight from the two indexed tables, as a scan at the till would.
static void BM_StockOneBarcodeIndexed(benchmark::State& state) {
  db::Connection c;
  c.open(bench::largeShopDatabase());
  warmStockIndexes(c);
  int i = 0;
  for (auto _ : state) {
    const QString tm = bench::benchBarcode((i++ * 7919) % 100000);
    auto r = c.query("SELECT (SELECT coalesce(sum(SL), 0) FROM CKSJ WHERE TM = ?) -"
                     " (SELECT coalesce(sum(SL), 0) FROM XSSJ WHERE SPTM = ?)",
                     {tm, tm});
    benchmark::DoNotOptimize(r.RecordCount());
  }
}
BENCHMARK(BM_StockOneBarcodeIndexed)->Unit(benchmark::kMillisecond);

// The grouped view of the previous version, which totals every barcode to answer one.
static void BM_StockOneBarcode_PreviousVersion(benchmark::State& state) {
  stockOneBarcode(state, bench::previousVersionLargeShopDatabase());
}
BENCHMARK(BM_StockOneBarcode_PreviousVersion)->Unit(benchmark::kMillisecond)->Iterations(5);

static void stockAllBarcodes(benchmark::State& state, const QString& path, const QString& sql) {
  db::Connection c;
  c.open(path);
  for (auto _ : state) {
    auto r = c.query(sql);
    benchmark::DoNotOptimize(r.RecordCount());
  }
  state.counters["rows"] = c.query("SELECT count(*) FROM (" + sql + ")").scalar().toDouble();
}

static void BM_StockAllBarcodes(benchmark::State& state) {
  stockAllBarcodes(state, bench::largeShopDatabase(), "SELECT TM, KCS FROM V_KCSJ");
}
BENCHMARK(BM_StockAllBarcodes)->Unit(benchmark::kMillisecond)->Iterations(3);

// Today's figure before this version: the grouped view on the single-column indexes.
static void BM_StockAllBarcodes_PreviousVersion(benchmark::State& state) {
  stockAllBarcodes(state, bench::previousVersionLargeShopDatabase(), "SELECT TM, KCS FROM V_KCSJ");
}
BENCHMARK(BM_StockAllBarcodes_PreviousVersion)->Unit(benchmark::kMillisecond)->Iterations(3);

// The grouped definition as plain SQL on this version's file (its covering indexes help it too).
static void BM_StockAllBarcodes_GroupedSql(benchmark::State& state) {
  stockAllBarcodes(state, bench::largeShopDatabase(), QString("SELECT TM, KCS FROM (%1)").arg(test::kPreviousStockView));
}
BENCHMARK(BM_StockAllBarcodes_GroupedSql)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first open of a previous version's file after the program is updated: views replaced,
// four indexes built over the stock and sales lines, in one transaction.
static void BM_UpgradePreviousVersion(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath("data.mdb");
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(path);
    QFile::copy(bench::previousVersionLargeShopDatabase(), path);
    db::Connection c;
    c.open(path);
    state.ResumeTiming();
    if (UpgradeSchema(c) != SchemaUpgrade::Upgraded) state.SkipWithError("not upgraded");
    state.PauseTiming();
    c.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UpgradePreviousVersion)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_BackupThenRestore(benchmark::State& state) {
  const QString home = bench::largeShopProgramDir();
  files::setProgramDir(home);
  prompts::ScriptedPrompts scripted;
  prompts::ScopedPrompts installed(&scripted);
  App a;
  a.CurrentOperatorRole = "管理员";
  OpenDatabase(nullptr);
  const QString bf = home + "/备份/bench.bf";
  for (auto _ : state) {
    scripted.files = {bf};
    BackupDatabase(nullptr);
    scripted.files = {bf};
    RestoreDatabase(nullptr);
  }
  const auto raw = files::readFile(a.DatabasePath);
  const auto packed = files::readFile(bf);
  state.counters["db_MB"] = double(raw ? raw->size() : 0) / 1e6;
  state.counters["ratio"] = raw && packed ? double(raw->size()) / double(packed->size()) : 0;
}
BENCHMARK(BM_BackupThenRestore)->Unit(benchmark::kMillisecond)->Iterations(2);

static void BM_PlainZlibSameBytes(benchmark::State& state) {
  const auto raw = files::readFile(bench::largeShopDatabase());
  QByteArray out;
  for (auto _ : state) {
    uLongf len = compressBound(uLong(raw->size()));
    out.resize(qsizetype(len));
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(raw->constData()),
              uLong(raw->size()), Z_DEFAULT_COMPRESSION);
    out.resize(qsizetype(len));
    QByteArray back(raw->size(), Qt::Uninitialized);
    uLongf backLen = uLongf(back.size());
    uncompress(reinterpret_cast<Bytef*>(back.data()), &backLen, reinterpret_cast<const Bytef*>(out.constData()),
               uLong(out.size()));
    benchmark::DoNotOptimize(backLen);
  }
  state.counters["ratio"] = double(raw->size()) / double(out.size());
}
BENCHMARK(BM_PlainZlibSameBytes)->Unit(benchmark::kMillisecond)->Iterations(2);
