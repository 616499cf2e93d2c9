// The program's memory at the large shop, each run a new process (memory_probe) started as main()
// starts it: logged in, then 销售管理 with 统计 (range 0: the statistic its page shows as it opens,
// -1; by 商品名称, 1, 99,994 groups; by 按商品细分, 7) and the tree's root 全部记录, then 仓库管理
// and 钱箱管理, each opened from the menu once the work before it has ended. Counters: the resident memory after each step and at the end with its high-water mark
// (MB), what SQLite holds at the end and the most it held, the bytes malloc keeps free in its
// arenas, and the threads. The target: the end within 100 MB.
//
// Variants (range 1): 0 as the program runs; 1 with MALLOC_ARENA_MAX=2 (the worker threads share
// the heap's arenas); 2 with malloc_trim(0) before each figure (what the heap would give back);
// 3 both. Range 2: the page caches' budget in MB (0: the program's own).
#include "bench/LargeShop.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <algorithm>

using namespace sk;

namespace {

const QString& shopHome() {
  static const QString home = bench::largeShopProgramDir();
  return home;
}

// One line of the probe: "step <name> key value key value ...".
struct Step {
  QString name;
  QMap<QByteArray, double> figures;
};

QList<Step> runProbe(benchmark::State& state, int field, int variant, int budgetMB) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("STOREKEEPER_HOME", shopHome());
  if (!env.contains("DISPLAY")) env.insert("QT_QPA_PLATFORM", "offscreen");
  if (variant & 1) env.insert("MALLOC_ARENA_MAX", "2");
  QStringList args{QStringLiteral("--field"), QString::number(field)};
  if (variant & 2) args << QStringLiteral("--trim");
  if (budgetMB > 0) args << QStringLiteral("--budget") << QString::number(budgetMB * 1024);
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer t;
  t.start();
  p.start(QStringLiteral(SK_MEMORY_PROBE), args);
  QList<Step> steps;
  bool done = false;
  while (!done && p.waitForReadyRead(600000)) {
    while (p.canReadLine()) {
      const QByteArray line = p.readLine().trimmed();
      if (line == "done") done = true;
      if (!line.startsWith("step ")) continue;
      const QList<QByteArray> parts = line.split(' ');
      Step s{QString::fromUtf8(parts.value(1)), {}};
      for (int i = 2; i + 1 < parts.size(); i += 2) s.figures[parts[i]] = parts[i + 1].toDouble();
      steps << s;
    }
  }
  state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  p.waitForFinished();
  if (!done) state.SkipWithError("the probe did not go through the windows");
  return steps;
}

}  // namespace

static void BM_Memory_SalesWarehouseCashDrawer(benchmark::State& state) {
  const int field = int(state.range(0));
  const int variant = int(state.range(1));
  const int budgetMB = int(state.range(2));
  QList<Step> steps;
  for (auto _ : state) steps = runProbe(state, field, variant, budgetMB);
  if (steps.isEmpty()) return;
  // The counters' names in the order of the steps, so that the output reads as the operator went.
  const char* const names[] = {"0main", "1sales", "2statistic", "3all", "4warehouse", "5cashdrawer"};
  for (int i = 0; i < steps.size() && i < 6; ++i)
    state.counters[std::string("rss_") + names[i] + "_MB"] = steps[i].figures.value("rss") / 1024;
  const Step& last = steps.last();
  state.counters["rss_MB"] = last.figures.value("rss") / 1024;
  state.counters["hwm_MB"] = last.figures.value("hwm") / 1024;
  state.counters["anon_MB"] = last.figures.value("anon") / 1024;
  state.counters["file_MB"] = last.figures.value("file") / 1024;
  if (steps.size() > 2) {
    state.counters["statistic_ms"] = steps[2].figures.value("ms");
    state.counters["statistic_rows"] = steps[2].figures.value("rows");
  }
  state.counters["sqlite_MB"] = last.figures.value("sqlite") / 1024;
  state.counters["sqlite_hwm_MB"] = last.figures.value("sqlite_hwm") / 1024;
  state.counters["heap_free_MB"] = last.figures.value("heap_free") / 1024;
  state.counters["threads"] = last.figures.value("threads");
  static const char* const kVariants[] = {"as it runs", "MALLOC_ARENA_MAX=2", "malloc_trim", "both"};
  std::string label = std::string(field == 7 ? "按商品细分" : field == 1 ? "商品名称" : "the page's own") + ", " +
                      kVariants[variant & 3];
  if (budgetMB > 0) label += ", budget " + std::to_string(budgetMB) + " MB";
  state.SetLabel(label);
}
BENCHMARK(BM_Memory_SalesWarehouseCashDrawer)
    ->Apply([](benchmark::internal::Benchmark* b) {
      for (int field : {-1, 1, 7}) {
        for (int variant = 0; variant <= 3; ++variant) b->Args({field, variant, 0});
        for (int budget : {32, 24, 16}) b->Args({field, 0, budget});
      }
    })
    ->ArgNames({"field", "variant", "budget_MB"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
