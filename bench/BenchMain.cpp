// Benchmark main: a QApplication (offscreen when there is no display) for code that needs one.
#include "bench/BenchMain.h"
#include "frame/ProgramStart.h"
#include "ui/Busy.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <vector>

namespace {
std::vector<std::function<void()>>& cleanups() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void sk::bench::atExit(std::function<void()> f) { cleanups().push_back(std::move(f)); }

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  sk::PrepareApplication();  // the program's font, as the staff see it
  // Work beside the window thread is waited for where it starts: a step's figure is its work
  // end to end, its result put in.
  sk::ui::Busy::setMoment(-1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Last made, first gone.
  for (auto it = cleanups().rbegin(); it != cleanups().rend(); ++it) (*it)();
  cleanups().clear();
  return 0;
}
