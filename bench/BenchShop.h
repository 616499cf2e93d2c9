#pragma once
// What the benchmarks of the program's windows share: the large shop opened as the program
// opens it, the columns a window shows, and the steps kept out of the timing.
#include "frame/App.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <memory>

class QWidget;

namespace sk::bench {

// An App on a fresh copy of the large shop (largeShopProgramDir), its program directory set
// and its database open.
std::unique_ptr<App> openLargeShopCopy();

// The fields a list of window settings type shows, comma-separated, in their order.
QString shownFields(db::Connection& db, int type, const char* shownFlag = "显示否", const char* position = "位置");

// The rows on a list's last page (count > 0): what is left after the full pages.
inline qint64 lastPageRows(qint64 count, int pageSize) { return count - (count - 1) / pageSize * pageSize; }

// Lets the window paint what the last step left, outside the timing: the figures are the
// step's own, without the screen paint that follows it.
void settle(benchmark::State& state);

// Deletes a window made by the timed step, with the events its going leaves, outside the timing.
void deleteUntimed(benchmark::State& state, QWidget* w);

}  // namespace sk::bench
