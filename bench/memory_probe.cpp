// Starts the program as main() does, in STOREKEEPER_HOME, logs in as the first operator once the
// home page is built, then goes through the windows as the operator would, each step once the
// busy work of the one before has ended and its result is in: 销售管理 opened from the menu, its
// page 销售统计 with 统计 by the field given (商品名称 by default), the list page with the tree's
// root 全部记录, then 仓库管理 and 钱箱管理. After each step it prints one line:
//   step <name> ms <n> rss <kB> hwm <kB> anon <kB> file <kB> sqlite <kB> sqlite_hwm <kB>
//        heap_free <kB> threads <n> [rows <n>]
// (how long the step took until its result was in; the process's resident memory, its
// high-water mark, and the part of it that is the process's own and the part that is mapped
// files (libraries, fonts); what SQLite has taken and the most it held; the bytes malloc keeps
// free in its arenas; the threads; the rows the step's list shows), then "done" and ends.
// --trim: malloc_trim(0) before each figure, for what the heap would give back if asked.
// --field N: the statistics field of 组合框2 (0 销售日期 … 7 按商品细分); -1: the statistic the page
// shows as it opens (the tree's node: the last day, by day).
// --budget KiB: the page caches' memory budget instead of the program's.
#include "bench/ProgramProbe.h"
#include "lists/ListPane.h"
#include "lists/StatisticsPane.h"
#include "ui/ReportList.h"
#include "sales/SalesListWindow.h"
#include "platform/db/BesideWork.h"
#include "sales/SalesStatistics.h"
#include "ui/Busy.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>

namespace {

bool g_trim = false;
int g_field = sk::sales::ByGoodsName;

void end(int code) {
  std::fflush(stdout);
  std::_Exit(code);
}

// A figure of /proc/self/status (kB, or a count).
QByteArray status(const QByteArray& name) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return "0";
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(name + ':')) return line.mid(name.size() + 1).trimmed().split(' ').value(0);
  return "0";
}

QElapsedTimer g_step;

void report(const char* step, int rows = -1) {
  const qint64 ms = g_step.elapsed();
  if (g_trim) malloc_trim(0);
  const struct mallinfo2 heap = mallinfo2();
  sqlite3_int64 sqliteNow = 0, sqliteMost = 0;
  sqliteNow = sqlite3_memory_used();
  sqliteMost = sqlite3_memory_highwater(0);
  std::printf("step %s ms %lld rss %s hwm %s anon %s file %s sqlite %lld sqlite_hwm %lld heap_free %zu threads %s",
              step, ms, status("VmRSS").constData(), status("VmHWM").constData(), status("RssAnon").constData(),
              status("RssFile").constData(), sqliteNow / 1024, sqliteMost / 1024, heap.fordblks / 1024,
              status("Threads").constData());
  if (rows >= 0) std::printf(" rows %d", rows);
  std::printf("\n");
  std::fflush(stdout);
}

// Runs next once no busy work is open and the events the last step left have run (a step may
// start its work from a zero timer, or a continuation may start more).
void whenSettled(std::function<void()> next, int calm = 0) {
  QTimer::singleShot(calm < 3 ? 0 : 1, [next = std::move(next), calm] {
    if (sk::ui::Busy::active()) {
      sk::ui::Busy::whenIdle([next] { whenSettled(next); });
      return;
    }
    if (calm < 3) whenSettled(next, calm + 1);
    else next();
  });
}

// A step: its name, what it does, and the rows its list then shows (none: -1).
struct Step {
  const char* name;
  std::function<void()> run;
  std::function<int()> rows = [] { return -1; };
};

// The steps, one after the other.
void run(std::vector<Step> steps, size_t i = 0) {
  if (i == steps.size()) {
    std::printf("done\n");
    end(0);
  }
  g_step.start();
  steps[i].run();
  whenSettled([steps = std::move(steps), i] {
    report(steps[i].name, steps[i].rows());
    run(steps, i + 1);
  });
}

sk::sales::SalesListWindow* salesWindow() { return sk::sales::SalesListWindow::Loaded(); }

void goThroughWindows() {
  sk::MainWindow* main = sk::bench::probedMainWindow();
  g_step.start();
  report("main");
  run({
      {"销售管理", [main] { main->runCommand(sk::sales::SalesListCaption); }},
      {"统计",
       [] {
         sk::sales::SalesListWindow* w = salesWindow();
         if (!w) {
           std::printf("no sales window\n");
           end(1);
         }
         w->rightTabs()->setCurrentIndex(1);
         sk::lists::StatisticsPane* pane = w->statistics()->pane();
         // Chosen as the operator chooses it: its methods and dates follow.
         if (g_field >= 0) {
           pane->fieldBox()->setCurrentIndex(g_field);
           emit pane->fieldBox()->activated(g_field);
         }
         pane->computeButton()->click();
       },
       [] { return salesWindow()->statistics()->pane()->list()->rowCount(); }},
      {"全部记录",
       [] {
         sk::sales::SalesListWindow* w = salesWindow();
         w->rightTabs()->setCurrentIndex(0);
         w->tree()->setCurrentItem(w->tree()->topLevelItem(0));
       },
       [] { return int(salesWindow()->listPane()->shown().recordCount); }},
      {"仓库管理", [main] { main->runCommand(QStringLiteral("仓库管理")); }},
      {"钱箱管理", [main] { main->runCommand(QStringLiteral("钱箱管理")); }},
  });
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trim") == 0) g_trim = true;
    else if (std::strcmp(argv[i], "--field") == 0 && i + 1 < argc) g_field = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc) sk::db::SetMemoryBudget(std::atoll(argv[++i]));
  }
  // Once logged in and the main window painted: the windows.
  sk::bench::ProgramProbe probe([] { whenSettled(goThroughWindows); });
  return sk::bench::RunProbedProgram(argc, argv, probe);
}
