// Input around work beside the window thread: a command typed just before the work began runs
// after it, in order, never inside it; a busy MDI child's close button stops its work; text of
// an input method is input like a key; a key pressed during the work and held past its end types
// nothing until released, however the window system sends its repeats, while a scanner's burst
// of doubled digits at one moment is typing.
#include "platform/db/Connection.h"
#include "tests/support/BusyWork.h"
#include "tests/support/QueuedInput.h"
#include "tests/support/TempProgramDir.h"
#include "tests/ui/BusyWindow.h"
#include "ui/Busy.h"
#include "ui/ShortcutRegistry.h"
#include "ui/VirtualKeys.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using sk::ui::Busy;
namespace db = sk::db;
namespace queued = sk::test::queued;

namespace {

using Window = sk::test::BusyWindow;
void settle() { sk::test::settleBusy(); }
// The work ended and what it kept for afterwards taken.
void drain() {
  ASSERT_TRUE(sk::test::waitIdle());
  settle();
}


using BesideWork = sk::test::BusyDatabase;

// F5 then F3 typed in one batch into a window whose F5 reads beside the window thread: the read
// first, then F3, not inside it; F5 twice: one read after the other.
TEST_F(BesideWork, ACommandKeyTypedJustBeforeTheWorkRunsAfterItInOrder) {
  using namespace sk::ui;
  RemoveShortcut({}, 0);
  ShortcutRegistry::instance().releaseAllKeys();
  Window w;
  QStringList log;
  int depth = 0, deepest = 0;
  BindWindowShortcuts(w.top.get(), {vk::F3, vk::F5}, [&](const QString& name, int state) {
    if (state != 1) return;
    if (name == "F3") {
      log << QStringLiteral("F3 at depth %1").arg(depth);
      return;
    }
    deepest = std::max(deepest, ++depth);
    log << "read";
    Busy::start(w.edit, db, [](db::Connection& c) { c.query("select count(*) from T"); }, [&] {
      log << "read ends";
      --depth;
    });
  });
  w.activate();
  settle();
  StartShortcutTimer(10);
  auto press = [&](int key) {
    queued::key(w.edit, QEvent::KeyPress, key);
    queued::key(w.edit, QEvent::KeyRelease, key);
  };
  press(Qt::Key_F5);
  press(Qt::Key_F3);
  ASSERT_TRUE(sk::test::waitUntil([&] { return log.size() >= 3; }));
  EXPECT_EQ(log, (QStringList{"read", "read ends", "F3 at depth 0"}));

  log.clear();
  press(Qt::Key_F5);
  press(Qt::Key_F5);
  ASSERT_TRUE(sk::test::waitUntil([&] { return log.size() >= 4; }));
  drain();
  EXPECT_EQ(log, (QStringList{"read", "read ends", "read", "read ends"}));
  EXPECT_EQ(deepest, 1);

  // F3 pressed just after the read began, with F5 (before the operator could see the window
  // busy), runs after it too; pressed later in the read it is dropped, and so is a digit typed
  // with F5.
  for (const bool together : {true, false}) {
    SCOPED_TRACE(together ? "together" : "later");
    log.clear();
    Busy::setObserver([&](QWidget*, bool begins) {
      if (!begins) return;
      queued::tick(together ? 10 : Busy::kTypedTogetherMs + 10);
      queued::keys(w.edit, "9");
      press(Qt::Key_F3);
    });
    w.edit->clear();
    press(Qt::Key_F5);
    ASSERT_TRUE(sk::test::waitUntil([&] { return log.size() >= (together ? 3 : 2); }));
    drain();
    Busy::setObserver({});
    EXPECT_EQ(log, together ? (QStringList{"read", "read ends", "F3 at depth 0"}) : (QStringList{"read", "read ends"}));
    EXPECT_EQ(w.edit->text(), "");
  }
  StopShortcutTimer();
  RemoveShortcut({}, 0);
}

// A busy MDI child keeps its title bar: its close button, clicked during the work, stops the
// work and closes the window as soon as the work has given up.
TEST_F(BesideWork, ABusyMdiChildsCloseButtonClosesIt) {
  QMdiArea area;
  area.resize(600, 400);
  auto* edit = new QLineEdit;
  QMdiSubWindow* sub = area.addSubWindow(edit);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setGeometry(10, 10, 300, 200);
  area.show();
  QApplication::setActiveWindow(&area);
  settle();
  QPointer<QMdiSubWindow> guard(sub);
  QStyleOptionTitleBar bar;
  bar.initFrom(sub);
  bar.subControls = QStyle::SC_All;
  bar.titleBarFlags = sub->windowFlags();
  bar.titleBarState = int(sub->windowState());
  bar.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub));
  const QPoint close = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub).center();
  auto stopped = std::make_shared<std::atomic<bool>>(false), began = std::make_shared<std::atomic<bool>>(false);
  bool continued = false;
  Busy::start(
      edit, db,
      [stopped, began](db::Connection& c) {
        *began = true;
        // Runs for minutes unless it is stopped.
        *stopped = !c.query("with recursive n(i) as (select 1 union all select i + 1 from n limit 3000000000) "
                            "select count(*) from n")
                        .isValid();
      },
      [&] { continued = true; });
  ASSERT_TRUE(sk::test::waitUntil([&] { return began->load(); }));
  queued::clickAt(sub, close);
  ASSERT_TRUE(sk::test::waitUntil([&] { return guard.isNull() || !guard->isVisible(); }));
  drain();
  EXPECT_TRUE(*stopped);
  EXPECT_FALSE(continued);
}

// Text an input method commits into the busy window is dropped like a key; into another window
// it is taken at once.
TEST_F(BesideWork, TextOfAnInputMethodIsInputLikeAKey) {
  Window busy, ready(400);
  std::atomic<bool> sent = false;
  Busy::setWorkerHook([&](db::Connection&) { sk::test::waitOnWorker([&] { return bool(sent); }); });
  QString readyDuring;
  QTimer::singleShot(0, busy.top.get(), [&] {
    QInputMethodEvent toBusy;
    toBusy.setCommitString("商品");
    QCoreApplication::sendEvent(busy.edit, &toBusy);
    QInputMethodEvent toReady;
    toReady.setCommitString("客户");
    QCoreApplication::sendEvent(ready.edit, &toReady);
    readyDuring = ready.edit->text();
    sent = true;
  });
  Busy::start(busy.edit, db, [](db::Connection& c) { c.query("select 1"); }, [] {});
  drain();
  EXPECT_TRUE(sent);
  EXPECT_EQ(busy.edit->text(), "");
  EXPECT_EQ(readyDuring, "客户");
}

// The window system sends a held key's repeats as releases and presses at one moment. 7 pressed
// during the work and held past its end types nothing until it is released; then typing goes
// on. A scanner's 1 and 1 at one moment, after the work, are two keys.
TEST_F(BesideWork, AKeyHeldAcrossTheEndWithUnmarkedRepeatsTypesNothingUntilReleased) {
  Window w;
  Busy::setObserver([&](QWidget*, bool begins) {
    if (begins) queued::keyAfter(w.edit, QEvent::KeyPress, Qt::Key_7, "7", 10);
  });
  Busy::start(w.edit, db, [](db::Connection& c) { c.query("select 1"); }, [] {});
  Busy::setObserver({});
  drain();
  // Repeats every 30 ms after the delay, each a release and a press at one moment.
  queued::keyAfter(w.edit, QEvent::KeyRelease, Qt::Key_7, "7", 600);
  queued::keyAfter(w.edit, QEvent::KeyPress, Qt::Key_7, "7", 0);
  for (int i = 0; i < 5; ++i) {
    queued::keyAfter(w.edit, QEvent::KeyRelease, Qt::Key_7, "7", 30);
    queued::keyAfter(w.edit, QEvent::KeyPress, Qt::Key_7, "7", 0);
  }
  queued::keyAfter(w.edit, QEvent::KeyRelease, Qt::Key_7, "7", 20);
  settle();
  EXPECT_EQ(w.edit->text(), "");
  // A burst: each key released at once and the next pressed at the same moment.
  queued::typed(w.edit, "6110", 0);
  settle();
  EXPECT_EQ(w.edit->text(), "6110");
}

}  // namespace

namespace {

// A doubled digit whose second press (marked a repeat by the window system, at the release's
// moment) was made just before the work began is kept for after it; given back, it begins a hold
// like any press, and the key's release made after the work is taken.
TEST_F(BesideWork, ADoubledDigitKeptForAfterTheWorkIsTwoKeys) {
  Window w;
  w.log.seen.clear();
  queued::keyAfter(w.edit, QEvent::KeyPress, Qt::Key_1, "1", 10);
  settle();
  queued::keyAfter(w.edit, QEvent::KeyRelease, Qt::Key_1, "1", 5, true);
  queued::keyAfter(w.edit, QEvent::KeyPress, Qt::Key_1, "1", 0, true);
  queued::tick(Busy::kTypedTogetherMs + 10);
  auto go = std::make_shared<std::atomic<bool>>(false);
  Busy::start(w.edit, db, [go](db::Connection&) { sk::test::waitOnWorker([&] { return go->load(); }); }, [] {});
  settle();  // the two events arrive while the window is busy
  EXPECT_EQ(w.edit->text(), "1");
  *go = true;
  drain();
  queued::keyAfter(w.edit, QEvent::KeyRelease, Qt::Key_1, "1", 10);
  settle();
  EXPECT_EQ(w.edit->text(), "11");
  EXPECT_EQ(w.log.text(), "key:edit keyup:edit key:edit keyup:edit");
}

}  // namespace
