#pragma once
// Busy work seen from a test: what to do (queue input through the window system) as a window's
// busy work begins and as it is about to end, so that the input is made during the work whether
// or not the work lets messages run; and the statements run on the database while no busy work
// runs, which is work the operator's input is not kept from.
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "tests/support/QueuedInput.h"
#include "ui/Busy.h"

#include <QCoreApplication>
#include <QTest>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <sqlite3.h>
#include <thread>

namespace sk::test {

// While alive, `begins` runs as busy work for window (the MDI child or top-level window it is
// in) begins, `ends` as it is about to end: the outermost piece when pieces nest, each time
// such work runs.
class DuringBusyWork {
 public:
  DuringBusyWork(QWidget* window, std::function<void()> begins, std::function<void()> ends = {})
      : window_(window), begins_(std::move(begins)), ends_(std::move(ends)) {
    ui::Busy::setObserver([this](QWidget* busy, bool begin) {
      if (!window_ || !busy || (busy != window_ && !busy->isAncestorOf(window_))) return;
      if (begin) {
        if (depth_++ > 0) return;
        ++pieces;
        // Past the time in which a command's key counts as typed together with the work's own.
        queued::tick(ui::Busy::kTypedTogetherMs);
        if (begins_) begins_();
      } else if (--depth_ == 0 && ends_) {
        ends_();
      }
    });
  }
  ~DuringBusyWork() { ui::Busy::setObserver({}); }
  DuringBusyWork(const DuringBusyWork&) = delete;
  DuringBusyWork& operator=(const DuringBusyWork&) = delete;

  // Pieces of busy work the window went through: a command in two pieces takes input between them.
  int pieces = 0;

 private:
  QPointer<QWidget> window_;
  std::function<void()> begins_, ends_;
  int depth_ = 0;
};

// While alive, writes down each statement started on db while no busy work runs: those of the
// command that the input queued starts, up to the first input taken after busy work (input
// typed ahead, which runs after the work, starts commands of its own).
class StatementsOutsideBusyWork : public QObject {
 public:
  explicit StatementsOutsideBusyWork(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &trace, this);
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~StatementsOutsideBusyWork() override { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }

  std::string text() const { return statements.join('\n').toStdString(); }
  QStringList statements;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (ui::Busy::active()) {
      busySeen_ = true;
    } else if (busySeen_ && watched->isWindowType() && event->spontaneous() &&
               (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
      recording_ = false;
    }
    return false;
  }

 private:
  static int trace(unsigned, void* self, void* statement, void*) {
    auto* me = static_cast<StatementsOutsideBusyWork*>(self);
    if (ui::Busy::active()) me->busySeen_ = true;
    else if (me->recording_) me->statements << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
  }
  sqlite3* db_;
  bool busySeen_ = false, recording_ = true;
};

// While alive, busy work is never waited for where it starts: its continuation comes later,
// from the event loop, as at a large shop.
class WorkEndsLater {
 public:
  WorkEndsLater() : before_(ui::Busy::moment()) { ui::Busy::setMoment(0); }
  ~WorkEndsLater() { ui::Busy::setMoment(before_); }
  WorkEndsLater(const WorkEndsLater&) = delete;
  WorkEndsLater& operator=(const WorkEndsLater&) = delete;

 private:
  int before_;
};

// Runs the event loop until cond holds; false should it never come (a generous bound, only so
// that a fault fails the test instead of hanging it).
inline bool waitUntil(const std::function<bool()>& cond) { return QTest::qWaitFor(cond, 120000); }
// Until no busy work is open.
inline bool waitIdle() { return waitUntil([] { return !ui::Busy::active(); }); }

// Holds a worker (in a hook of its own) until the window thread has done what cond says.
inline void waitOnWorker(const std::function<bool()>& cond) {
  while (!cond()) std::this_thread::yield();
}

// Runs command, whose work is held on the worker until it is asked to stop, and closes the MDI
// child window (its frame's close box) while the work runs; then waits until the window is gone
// and no work is open. False when the work never began or the window was not busy meanwhile.
inline bool closeDuringItsWork(QPointer<QWidget> window, const std::function<void()>& command) {
  const WorkEndsLater later;
  std::atomic<bool> began = false;
  ui::Busy::setWorkerHook([&](db::Connection&) {
    began = true;
    waitOnWorker([] { return db::WorkStopRequested(); });
  });
  command();
  bool busy = waitUntil([&] { return began.load(); }) && window && ui::Busy::busy(window);
  if (window) window->parentWidget()->close();
  busy = waitUntil([&] { return window.isNull(); }) && waitIdle() && busy;
  ui::Busy::setWorkerHook({});
  return busy;
}

// Counts the paint events of a widget, where a worker may read them.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
  std::atomic<int> n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// While alive, each connection that work beside the window thread runs on first runs sql (each
// statement alone): what only the connection that makes it sees (a temporary view standing in
// for a table, say) is made there too. Then `then` runs there (a test holds the work until the
// window thread has shown what it does meanwhile). Those connections are closed at the end, and
// with them what sql made.
class OnWorkerConnections {
 public:
  explicit OnWorkerConnections(QStringList sql, std::function<void()> then = {}) {
    ui::Busy::setWorkerHook([sql = std::move(sql), then = std::move(then)](db::Connection& c) {
      for (const QString& s : sql) c.execute(s);
      if (then) then();
    });
  }
  ~OnWorkerConnections() {
    ui::Busy::setWorkerHook({});
    db::BesideWorkers::instance().closeConnections({});
  }
  OnWorkerConnections(const OnWorkerConnections&) = delete;
  OnWorkerConnections& operator=(const OnWorkerConnections&) = delete;
};

}  // namespace sk::test
