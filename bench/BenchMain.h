#pragma once
// What the benchmark main offers the benchmarks.
#include <functional>

namespace sk::bench {

// Runs f after the benchmarks, while the QApplication still exists (widgets made by a
// benchmark must go before it does).
void atExit(std::function<void()> f);

}  // namespace sk::bench
