// Long work started for a window: the command returns at once, the window stays busy until its
// own work has ended and its continuation has put the result in, whatever other windows' work
// does; closing the window stops the work (statements and loops) and its continuation never
// runs; input made for the window before the work runs after the continuation.
#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/TempProgramDir.h"
#include "tests/ui/BusyWindow.h"
#include "ui/Busy.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using sk::ui::Busy;
namespace db = sk::db;
namespace queued = sk::test::queued;
using sk::test::waitIdle;
using sk::test::waitOnWorker;
using sk::test::waitUntil;

namespace {

using Window = sk::test::BusyWindow;

// Never ends unless it is interrupted.
const char* const kLongCount = "with recursive n(i) as (select 1 union all select i + 1 from n) select count(*) from n";

using BusyStart = sk::test::BusyDatabase;

// The command returns with its window busy; the window paints, a timer ticks and another window
// takes its input while the work runs; the busy window's input is dropped; the continuation puts
// in what the work read.
TEST_F(BusyStart, TheContinuationPutsInTheResultWhenTheWorkEnds) {
  Window busy, ready(400);
  busy.activate();
  sk::test::PaintCount paints(busy.top.get());
  std::atomic<bool> ticked = false;
  Busy::setWorkerHook([&](db::Connection&) {
    waitOnWorker([&] { return ticked && paints.n > 0 && ready.clicked == 1; });
  });
  auto read = std::make_shared<QString>();
  QString shown;
  bool returned = false, busyWhenReturned = false;
  Busy::start(
      busy.edit, db, [read](db::Connection& c) { *read = c.query("select MC from T where ID = 2").text(0); },
      [&, read] {
        EXPECT_TRUE(returned) << "the command returned before the result came";
        EXPECT_TRUE(Busy::busy(busy.edit)) << "busy while the result goes in";
        shown = *read;
      });
  returned = true;
  busyWhenReturned = Busy::busy(busy.edit);
  paints.n = 0;
  QTimer::singleShot(0, busy.top.get(), [&] {
    ticked = true;
    busy.top->update();
  });
  queued::keys(busy.edit, "1");
  ready.activate();
  queued::keys(ready.edit, "ab");
  queued::click(ready.button);
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(busyWhenReturned);
  EXPECT_EQ(shown, "乙");
  EXPECT_EQ(busy.edit->text(), "");
  EXPECT_EQ(ready.edit->text(), "ab");
  EXPECT_EQ(ready.clicked, 1);
  EXPECT_FALSE(Busy::busy(busy.edit));
}

// Two windows busy at once: each is live again, and shows its result, when its own work ends,
// in either order, the other still busy meanwhile.
TEST_F(BusyStart, TwoWindowsBusyAtOnceEachEndWithTheirOwnWork) {
  for (const bool firstEndsFirst : {true, false}) {
    SCOPED_TRACE(firstEndsFirst ? "the first begun ends first" : "the second begun ends first");
    Window one, two(400);
    auto goOne = std::make_shared<std::atomic<bool>>(false), goTwo = std::make_shared<std::atomic<bool>>(false);
    QStringList shown;
    Busy::start(
        one.edit, db, [goOne](db::Connection& c) { waitOnWorker([&] { return goOne->load(); }); c.query("select 1"); },
        [&] { shown << "one"; });
    Busy::start(
        two.edit, db, [goTwo](db::Connection& c) { waitOnWorker([&] { return goTwo->load(); }); c.query("select 1"); },
        [&] { shown << "two"; });
    ASSERT_TRUE(Busy::busy(one.edit) && Busy::busy(two.edit));
    Window& first = firstEndsFirst ? one : two;
    Window& second = firstEndsFirst ? two : one;
    (firstEndsFirst ? goOne : goTwo)->store(true);
    ASSERT_TRUE(waitUntil([&] { return !Busy::busy(first.edit); }));
    EXPECT_EQ(shown, QStringList{firstEndsFirst ? "one" : "two"});
    EXPECT_TRUE(Busy::busy(second.edit));
    // The window that ended takes its input again while the other works on.
    first.activate();
    queued::keys(first.edit, "7");
    ASSERT_TRUE(waitUntil([&] { return first.edit->text() == "7"; }));
    EXPECT_TRUE(Busy::busy(second.edit));
    (firstEndsFirst ? goTwo : goOne)->store(true);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(shown.size(), 2);
  }
}

// Closing the busy window stops its work, a statement running or a loop that asks between its
// steps; its continuation never runs, nothing is committed after the stop, and the window closes
// once the work has given up.
TEST_F(BusyStart, ClosingTheBusyWindowStopsItsWorkAndItsContinuationNeverRuns) {
  enum class Kind { Statement, Loop, Commit };
  for (const Kind kind : {Kind::Statement, Kind::Loop, Kind::Commit}) {
    SCOPED_TRACE(int(kind));
    Window w;
    auto began = std::make_shared<std::atomic<bool>>(false);
    auto stopSeen = std::make_shared<std::atomic<bool>>(false);
    auto committed = std::make_shared<std::atomic<bool>>(false);
    bool continued = false;
    Busy::start(
        w.edit, db,
        [=](db::Connection& c) {
          *began = true;
          switch (kind) {
            case Kind::Statement: *stopSeen = !c.query(kLongCount).isValid(); break;
            case Kind::Loop:
              while (!db::WorkStopRequested()) std::this_thread::yield();
              *stopSeen = true;
              break;
            case Kind::Commit:
              waitOnWorker([] { return db::WorkStopRequested(); });
              *stopSeen = true;
              *committed = db::CommitUnlessStopped([] { return true; });
              break;
          }
        },
        [&] { continued = true; });
    ASSERT_TRUE(waitUntil([&] { return began->load(); }));
    queued::closeRequest(w.top.get());
    ASSERT_TRUE(waitUntil([&] { return !w.top->isVisible(); }));
    EXPECT_TRUE(*stopSeen);
    EXPECT_FALSE(*committed);
    EXPECT_FALSE(continued);
    EXPECT_FALSE(db.lastDbError().isError()) << "a stop is no failure to tell";
    EXPECT_TRUE(waitIdle());
  }
}

// A commit that came before the stop stands; the stop waits for it.
TEST_F(BusyStart, ACommitBeforeTheStopStands) {
  auto committed = std::make_shared<std::atomic<bool>>(false);
  auto inCommit = std::make_shared<std::atomic<bool>>(false), leave = std::make_shared<std::atomic<bool>>(false);
  Window w;
  Busy::start(
      w.edit, db,
      [=](db::Connection&) {
        *committed = db::CommitUnlessStopped([&] {
          *inCommit = true;
          waitOnWorker([&] { return leave->load(); });
          return true;
        });
      },
      [] {});
  ASSERT_TRUE(waitUntil([&] { return inCommit->load(); }));
  queued::closeRequest(w.top.get());
  QTimer::singleShot(0, [leave] { *leave = true; });
  ASSERT_TRUE(waitUntil([&] { return !w.top->isVisible(); }));
  EXPECT_TRUE(*committed);
}

// A continuation whose widget is gone never runs; its window is live again.
TEST_F(BusyStart, AContinuationWhoseWidgetIsGoneNeverRuns) {
  Window w;
  auto* gone = new QLineEdit(w.top.get());
  auto go = std::make_shared<std::atomic<bool>>(false);
  bool continued = false;
  Busy::start(
      gone, db, [go](db::Connection&) { waitOnWorker([&] { return go->load(); }); }, [&] { continued = true; });
  delete gone;
  *go = true;
  ASSERT_TRUE(waitIdle());
  EXPECT_FALSE(continued);
  EXPECT_FALSE(Busy::busy(w.edit));
}

// Work waited for where it starts has its result put in before start returns.
TEST_F(BusyStart, WorkWaitedForIsPutInBeforeStartReturns) {
  Busy::setMoment(600000);  // a bound no work here comes near: the wait ends with the work
  Window w;
  bool continued = false;
  Busy::start(w.edit, db, [](db::Connection& c) { c.query("select count(*) from T"); }, [&] { continued = true; });
  EXPECT_TRUE(continued);
  EXPECT_FALSE(Busy::busy(w.edit));
}

// A click made for the window before its work began runs after the work, also when the
// continuation starts more work for the window: after the last piece, never between them.
TEST_F(BusyStart, InputMadeBeforeTheWorkRunsAfterItsLastPiece) {
  Window w;
  queued::click(w.button);
  int clickedInFirst = -1, clickedInSecond = -1;
  Busy::start(
      w.edit, db, [](db::Connection& c) { c.query("select 1"); },
      [&] {
        clickedInFirst = w.clicked;
        Busy::start(w.edit, db, [](db::Connection& c) { c.query("select 2"); }, [&] { clickedInSecond = w.clicked; });
      });
  ASSERT_TRUE(waitIdle());
  sk::test::settleBusy();
  EXPECT_EQ(clickedInFirst, 0);
  EXPECT_EQ(clickedInSecond, 0);
  EXPECT_EQ(w.clicked, 1);
}

// A failure of the worker's connection is the program's connection's to tell when the result
// goes in; a guarded query past its limit says so, and with no limit it runs to its end.
TEST_F(BusyStart, AFailureBesideIsTheConnectionsErrorWhenTheResultGoesIn) {
  Window w;
  db::DbError seen;
  auto ok = std::make_shared<std::atomic<bool>>(true);
  Busy::start(
      w.edit, db, [ok](db::Connection& c) { *ok = c.query("select NOSUCH from T").isValid(); },
      [&] { seen = db.lastDbError(); });
  ASSERT_TRUE(waitIdle());
  EXPECT_FALSE(*ok);
  EXPECT_EQ(seen.kind, db::ErrorKind::UnknownName);
  EXPECT_EQ(seen.unknownName, "NOSUCH");

  db.setGuardTimeLimit(1);
  const char* slow = "with recursive n(i) as (select 1 union all select i + 1 from n limit 3000000) select count(*) from n";
  QString message;
  Busy::start(w.edit, db, [slow](db::Connection& c) { c.guardedQuery(slow); }, [&] { message = db.lastError(); });
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(message.contains("查询用时超过")) << message.toStdString();

  auto counted = std::make_shared<QString>();
  Busy::start(
      w.edit, db, [slow, counted](db::Connection& c) { *counted = c.guardedQuery(slow).text(0); }, [] {},
      sk::ui::BusyOptions{0});
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(*counted, "3000000");
}

// A piece that changed its worker's connection (a smaller page cache, a transaction begun) and
// was stopped leaves the worker as it found it: the next piece there has the usual cache and no
// transaction, and nothing of the stopped piece was written.
TEST_F(BusyStart, AStoppedPieceLeavesItsWorkerAsItFoundIt) {
  auto usual = std::make_shared<std::atomic<int>>(0), after = std::make_shared<std::atomic<int>>(0);
  {
    Window w;
    Busy::start(w.edit, db, [usual](db::Connection& c) { *usual = c.cacheLimit(); }, [] {});
    ASSERT_TRUE(waitIdle());
    auto began = std::make_shared<std::atomic<bool>>(false);
    Busy::start(
        w.edit, db,
        [began](db::Connection& c) {
          c.setCacheLimit(2048);
          c.begin();
          c.execute("insert into T (MC) values ('丙')");
          *began = true;
          c.query(kLongCount);
          c.setCacheLimit(65536);  // refused: the work was stopped
          c.commit();
        },
        [] {});
    ASSERT_TRUE(waitUntil([&] { return began->load(); }));
    queued::closeRequest(w.top.get());
    ASSERT_TRUE(waitUntil([&] { return !w.top->isVisible(); }));
  }
  // Every worker is asked, whichever the next piece goes to.
  for (int i = 0; i < 4; ++i) {
    Window w;
    auto depth = std::make_shared<std::atomic<int>>(-1);
    Busy::start(
        w.edit, db,
        [after, depth](db::Connection& c) {
          *after = c.cacheLimit();
          *depth = c.transactionDepth();
        },
        [] {});
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(*after, *usual);
    EXPECT_EQ(*depth, 0);
  }
  // What the stopped piece wrote was undone, and the file is free for the program's writes.
  EXPECT_EQ(db.query("select count(*) from T").scalar(0).toInt(), 2);
  EXPECT_TRUE(db.execute("insert into T (MC) values ('丁')"));
}

}  // namespace

namespace {

// The busy pointer shows while the pointer is over the busy window, not over another one, and
// goes with the work.
TEST_F(BusyStart, TheBusyPointerShowsOverTheBusyWindowWhileItWorks) {
  Window busy, ready(400);
  auto pointer = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  };
  QCursor::setPos(busy.edit->mapToGlobal(busy.edit->rect().center()));
  auto go = std::make_shared<std::atomic<bool>>(false);
  Busy::start(busy.edit, db, [go](db::Connection&) { waitOnWorker([&] { return go->load(); }); }, [] {});
  EXPECT_EQ(pointer(), Qt::WaitCursor);
  queued::mouse(ready.edit, QEvent::MouseMove);
  ASSERT_TRUE(waitUntil([&] { return pointer() != Qt::WaitCursor; }));
  queued::mouse(busy.edit, QEvent::MouseMove);
  ASSERT_TRUE(waitUntil([&] { return pointer() == Qt::WaitCursor; }));
  *go = true;
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// When the program closes its own connection to the file, the workers close theirs: a free one at
// once, a busy one when its piece ends; the last one closed folds the journal in.
TEST_F(BusyStart, WhenTheProgramClosesItsConnectionTheWorkersCloseTheirs) {
  const QString journal = home.file("data.mdb-wal");
  for (const bool busyWhenClosed : {false, true}) {
    SCOPED_TRACE(busyWhenClosed ? "a worker busy" : "the workers free");
    if (!db.isOpen()) ASSERT_TRUE(db.open(home.file("data.mdb")));
    Window w;
    auto go = std::make_shared<std::atomic<bool>>(!busyWhenClosed);
    Busy::start(
        w.edit, db,
        [go](db::Connection& c) {
          c.query("select count(*) from T");
          waitOnWorker([&] { return go->load(); });
        },
        [] {});
    if (!busyWhenClosed) ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(QFile::exists(journal));
    db.close();
    *go = true;
    ASSERT_TRUE(waitIdle());
    EXPECT_FALSE(QFile::exists(journal));
  }
}

}  // namespace
