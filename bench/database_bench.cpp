// Opening the large shop, stock per barcode (beside the indexed tables and beside the
// previous version's grouped view), the one-time upgrade of a previous version's file, and
// backup/restore beside the least work of each: pigz -6 on the process's cores with its sync for
// the backup (and one thread of zlib beside it), uncompressing, writing and syncing the file and
// PRAGMA integrity_check of it at the program's page cache for the restore.
#include "bench/BareStatement.h"
#include "bench/LargeShop.h"
#include "frame/App.h"
#include "frame/Database.h"
#include "frame/SchemaUpgrade.h"
#include "platform/db/Connection.h"
#include "platform/files/PackedData.h"
#include "platform/files/ParallelDeflate.h"
#include "platform/files/ProgramDir.h"
#include "platform/files/SafeFile.h"
#include "platform/files/UsableCores.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/PreviousSchema.h"
#include "ui/Busy.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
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

// The least the figure needs: the same sum read straight from the two indexed tables with
// sqlite3 alone, the statement prepared once; like the view it gives no row for a barcode that
// neither table names (same_rows: the two agree, row for row, on 200 barcodes and one unknown).
const char* const kStockOneBarcodeBare =
    "SELECT sum(SL) FROM (SELECT SL FROM CKSJ WHERE TM = ? UNION ALL SELECT -SL FROM XSSJ WHERE SPTM = ?) "
    "HAVING count(*) > 0";

static void BM_StockOneBarcodeIndexed(benchmark::State& state) {
  db::Connection c;
  c.open(bench::largeShopDatabase());
  warmStockIndexes(c);
  int i = 0;
  for (auto _ : state) {
    const QString tm = bench::benchBarcode((i++ * 7919) % 100000);
    benchmark::DoNotOptimize(bench::RunBareStatement(c.handle(), kStockOneBarcodeBare, {tm, tm}));
  }
  bool same = true;
  for (int k = 0; k <= 200; ++k) {
    const QString tm = k < 200 ? bench::benchBarcode((k * 7919) % 100000) : QStringLiteral("0000000000000");
    const auto view = c.query("SELECT KCS FROM V_KCSJ WHERE TM = ?", {tm}).rows();
    const auto bare = c.query(kStockOneBarcodeBare, {tm, tm}).rows();
    same = same && view.size() == bare.size() && (view.empty() || view[0][0].toDouble() == bare[0][0].toDouble());
  }
  state.counters["same_rows"] = same;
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

// Backup and restore, each beside the bare operation on the same bytes in the same run. The
// peak memory of each is the process's high-water mark during it (reset before it starts).
namespace {

void resetPeakMemory() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double memoryMB(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

struct LargeShopApp {
  QString home = bench::largeShopProgramDir();
  prompts::ScriptedPrompts scripted;
  std::optional<prompts::ScopedPrompts> installed;
  std::optional<App> a;
  QString bf = home + "/备份/bench.bf";
  LargeShopApp() {
    files::setProgramDir(home);
    installed.emplace(&scripted);
    a.emplace();
    a->CurrentOperatorRole = "管理员";
    OpenDatabase(nullptr);
    // Each command's work is waited for where it starts: a repetition is the whole command.
    ui::Busy::setMoment(-1);
  }
};

LargeShopApp& shop() {
  static LargeShopApp s;
  return s;
}

void recordMemory(benchmark::State& state, double before) {
  state.counters["rss_before_MB"] = before;
  state.counters["peak_MB"] = memoryMB("VmHWM:");
}

// The program's side of a pair, in seconds per repetition, so that its bare side (run after it)
// gives the ratio of the same run.
double backupSeconds = 0;
double restoreSeconds = 0;

template <typename Body>
double secondsPerRepetition(benchmark::State& state, Body body) {
  QElapsedTimer timer;
  timer.start();
  for (auto _ : state) body();
  return double(timer.nsecsElapsed()) / 1e9 / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void recordRatio(benchmark::State& state, const char* name, double program, double bare) {
  if (program > 0 && bare > 0) state.counters[name] = program / bare;
}

}  // namespace

static void BM_Backup(benchmark::State& state) {
  LargeShopApp& s = shop();
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  backupSeconds = secondsPerRepetition(state, [&s] {
    s.scripted.files = {s.bf};
    BackupDatabase(nullptr);
  });
  recordMemory(state, before);
  state.counters["threads"] = files::DeflateThreads();
  state.counters["db_MB"] = double(QFileInfo(s.a->DatabasePath).size()) / 1e6;
  state.counters["ratio"] = double(QFileInfo(s.a->DatabasePath).size()) / double(QFileInfo(s.bf).size());
}
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_ExitBackup(benchmark::State& state) {
  LargeShopApp& s = shop();
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  for (auto _ : state) AutoBackupOnExit(QDate(2026, 3, 5));
  recordMemory(state, before);
}
BENCHMARK(BM_ExitBackup)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least a backup needs: the file packed by pigz at level 6 on as many threads as the
// process has cores (pigz by itself counts the machine's, also under taskset), written and
// synced, as the program's own backup is. pigz is not among the program's packages: without it
// this figure is skipped, with a note.
static void BM_PigzCompressAndSync(benchmark::State& state) {
  const QString pigz = QStandardPaths::findExecutable(QStringLiteral("pigz"));
  if (pigz.isEmpty()) {
    state.SkipWithError("pigz is not installed (apt-get install pigz): no figure for the bare backup");
    return;
  }
  const int cores = files::UsableCores();
  LargeShopApp& s = shop();
  const QString out = s.home + "/备份/pigz.gz";
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  bool ok = true;
  const double seconds = secondsPerRepetition(state, [&] {
    QProcess p;
    p.setStandardOutputFile(out);
    p.start(pigz, {QStringLiteral("-6"), QStringLiteral("-p"), QString::number(cores), QStringLiteral("-c"), s.a->DatabasePath});
    ok = ok && p.waitForFinished(-1) && p.exitCode() == 0;
    const int fd = ::open(QFile::encodeName(out).constData(), O_RDONLY);
    ok = ok && fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
  });
  recordMemory(state, before);
  state.counters["ok"] = ok;
  state.counters["threads"] = cores;
  recordRatio(state, "backup_ratio", backupSeconds, seconds);
  state.counters["ratio"] = double(QFileInfo(s.a->DatabasePath).size()) / double(QFileInfo(out).size());
  QFile::remove(out);
}
BENCHMARK(BM_PigzCompressAndSync)->Unit(benchmark::kMillisecond)->Iterations(3);

// One thread of zlib at level 6 over the same bytes, in memory, nothing written.
static void BM_PlainZlibCompress(benchmark::State& state) {
  const auto raw = files::readFile(shop().a->DatabasePath);
  QByteArray out;
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  for (auto _ : state) {
    uLongf len = compressBound(uLong(raw->size()));
    out.resize(qsizetype(len));
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(raw->constData()),
              uLong(raw->size()), 6);
    out.resize(qsizetype(len));
  }
  recordMemory(state, before);
  state.counters["ratio"] = double(raw->size()) / double(out.size());
}
BENCHMARK(BM_PlainZlibCompress)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_Restore(benchmark::State& state) {
  LargeShopApp& s = shop();
  if (!QFileInfo::exists(s.bf)) {
    s.scripted.files = {s.bf};
    BackupDatabase(nullptr);
  }
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  restoreSeconds = secondsPerRepetition(state, [&s] {
    s.scripted.files = {s.bf};
    RestoreDatabase(nullptr);
  });
  recordMemory(state, before);
  state.counters["restored"] = s.scripted.messageTexts().last() == QStringLiteral("数据恢复成功，恭喜！恭喜！");
}
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(3);

// The least a restore needs: the backup uncompressed in memory, written to the file it is
// checked as and synced, then PRAGMA integrity_check of that file at the program's page cache.
static void BM_PlainUncompressWriteAndIntegrityCheck(benchmark::State& state) {
  LargeShopApp& s = shop();
  const auto packed = files::readFile(s.bf);
  const qint64 size = QFileInfo(s.a->DatabasePath).size();
  const QString copy = s.home + "/plain.mdb";
  const double before = memoryMB("VmRSS:");
  resetPeakMemory();
  bool ok = true;
  const double seconds = secondsPerRepetition(state, [&] {
    {
      QByteArray back(size, Qt::Uninitialized);
      uLongf len = uLongf(back.size());
      ok = ok && uncompress(reinterpret_cast<Bytef*>(back.data()), &len,
                            reinterpret_cast<const Bytef*>(packed->constData() + 8), uLong(packed->size() - 8)) == Z_OK &&
           qint64(len) == size;
      const int fd = ::open(QFile::encodeName(copy).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      qint64 written = 0;
      while (fd >= 0 && written < size) {
        const ssize_t n = ::write(fd, back.constData() + written, size_t(size - written));
        if (n <= 0) break;
        written += n;
      }
      ok = ok && fd >= 0 && written == size && ::fsync(fd) == 0;
      if (fd >= 0) ::close(fd);
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(copy.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The program's page cache, with which its restore checks the file.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    ok = ok && sqlite3_step(st) == SQLITE_ROW && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
    sqlite3_finalize(st);
    sqlite3_close(db);
  });
  recordMemory(state, before);
  state.counters["ok"] = ok;
  recordRatio(state, "restore_ratio", restoreSeconds, seconds);
  QFile::remove(copy);
}
BENCHMARK(BM_PlainUncompressWriteAndIntegrityCheck)->Unit(benchmark::kMillisecond)->Iterations(3);
