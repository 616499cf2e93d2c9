// Busy work: what the operator clicks or types into the busy window meanwhile is dropped, both
// the input the window system queues and input handed straight to a widget, whether or not the
// work lets messages run; nothing of it arrives afterwards. Input made before the work began,
// after it ended, or into another window is taken. What is no input still runs during it.
#include "tests/support/QueuedInput.h"
#include "tests/ui/BusyWindow.h"
#include "ui/Busy.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using sk::ui::Busy;
namespace queued = sk::test::queued;

namespace {

using Window = sk::test::BusyWindow;
using sk::test::InputLog;
void settle() { sk::test::settleBusy(); }

// Work for w's window that runs `during` in its midst: with messages let run three times (the
// input queued meanwhile stays held), or with none at all.
void work(Window& w, bool passing, const std::function<void()>& during) {
  const Busy busy(w.edit);
  queued::tick(Busy::kTypedTogetherMs);  // what is made now is no key typed together with the work's
  if (!passing) {
    during();
    return;
  }
  bool ran = false;
  QTimer::singleShot(0, w.top.get(), [&] {
    ran = true;
    during();
  });
  for (int i = 0; i < 3; ++i) Busy::passMessages();
  EXPECT_TRUE(ran) << "the messages ran during the work";
}

struct Input {
  const char* what;
  std::function<void(Window&)> make;
  bool straight;  // handed to the widget at once, not queued
};
const Input kInputs[] = {
    {"a click, queued", [](Window& w) { queued::click(w.button); }, false},
    {"a click, handed to the button", [](Window& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, true},
    {"a double-click", [](Window& w) { queued::click(w.button, Qt::LeftButton, true); }, false},
    {"a right click", [](Window& w) { queued::click(w.edit, Qt::RightButton); }, false},
    {"typing, queued", [](Window& w) { queued::keys(w.edit, "12"); }, false},
    {"typing, handed to the box", [](Window& w) { QTest::keyClicks(w.edit, "12"); }, true},
    {"a command's key, queued",
     [](Window& w) {
       queued::key(w.edit, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
       queued::key(w.edit, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
     },
     false},
    {"a command's key, handed to the box", [](Window& w) { QTest::keyClick(w.edit, Qt::Key_S, Qt::ControlModifier); },
     true},
    {"the wheel", [](Window& w) { queued::wheel(w.edit); }, false},
};

TEST(Busy, InputMadeDuringBusyWorkIsNeitherTakenThenNorAfterwards) {
  for (const bool passing : {true, false}) {
    for (const Input& c : kInputs) {
      // Handed straight to a widget, input can only be made while messages run.
      if (c.straight && !passing) continue;
      SCOPED_TRACE(std::string(c.what) + (passing ? ", messages let run" : ", no messages run"));
      Window w;
      work(w, passing, [&] { c.make(w); });
      settle();
      EXPECT_EQ(w.log.text(), "");
      EXPECT_EQ(w.clicked, 0);
      EXPECT_EQ(w.saved, 0);
      EXPECT_EQ(w.edit->text(), "");

      // Input made after the work is taken as ever; a click at once after a dropped one is a
      // click, no double-click.
      w.log.seen.clear();
      w.edit->setFocus();  // a click handed straight to a widget gives it the focus even when dropped
      queued::keys(w.edit, "3");
      queued::click(w.button, Qt::LeftButton, false, true);
      settle();
      EXPECT_EQ(w.log.text(), "key:edit keyup:edit press:button release:button");
      EXPECT_EQ(w.clicked, 1);
      EXPECT_EQ(w.edit->text(), "3");
    }
  }
}

// A cashier typing ahead: what was queued before the work began is taken after it, and what
// is queued after it ended too, around what was made during it.
TEST(Busy, InputMadeBeforeOrAfterTheWorkIsTaken) {
  for (const bool passing : {true, false}) {
    SCOPED_TRACE(passing ? "messages let run" : "no messages run");
    Window w;
    queued::keys(w.edit, "12");
    work(w, passing, [&] { queued::keys(w.edit, "x"); });
    queued::keys(w.edit, "3");
    queued::key(w.edit, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    queued::key(w.edit, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(w.edit->text(), "123");
    EXPECT_EQ(w.saved, 1);
  }
}

// Only the busy window's input is dropped: another window takes what is typed and clicked into
// it meanwhile (after the work, when the work let no messages run).
TEST(Busy, AnotherWindowTakesItsInputWhileOneIsBusy) {
  for (const bool passing : {true, false}) {
    SCOPED_TRACE(passing ? "messages let run" : "no messages run");
    Window busy, ready(400);
    work(busy, passing, [&] {
      queued::keys(busy.edit, "1");
      ready.activate();
      queued::click(ready.edit);
      queued::keys(ready.edit, "abc");
      queued::key(ready.edit, QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
      queued::key(ready.edit, QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
      queued::click(ready.button);
    });
    settle();
    EXPECT_EQ(busy.edit->text(), "");
    EXPECT_EQ(busy.log.text(), "");
    EXPECT_EQ(ready.clicked, 1);
    EXPECT_EQ(ready.edit->text(), "abc");
    EXPECT_EQ(ready.saved, 1);
  }
}

// A close request from the window system and a question asked meanwhile still work during
// busy work; a click begun before it ends as it began.
TEST(Busy, WhatIsNoInputToTheWorkStillRuns) {
  Window w;
  QWidget other;
  other.show();
  settle();
  bool closedDuring = false;
  int answer = -1;
  work(w, true, [&] {
    queued::closeRequest(&other);
    QDialog question(w.top.get());
    auto* yes = new QPushButton("是", &question);
    QObject::connect(yes, &QPushButton::clicked, &question, &QDialog::accept);
    QTimer::singleShot(0, &question, [&] { QTest::mouseClick(yes, Qt::LeftButton); });
    QTimer::singleShot(5000, &question, &QDialog::reject);  // should the click not be taken
    answer = question.exec();
    closedDuring = !other.isVisible();
  });
  EXPECT_TRUE(closedDuring);
  EXPECT_EQ(answer, QDialog::Accepted);

  queued::mouse(w.button, QEvent::MouseButtonPress, Qt::LeftButton, 1000);  // taken before the work ...
  settle();
  w.log.seen.clear();
  work(w, false, [&] { queued::mouse(w.button, QEvent::MouseButtonRelease); });  // ... let go during it
  settle();
  EXPECT_EQ(w.log.text(), "release:button");
  EXPECT_EQ(w.clicked, 1);
}

// A key pressed during the work and held past its end stays dropped until it is released, its
// repeats too; a key pressed before it and held through it loses the repeats made during the
// work, types on after it and is let go where it was pressed.
TEST(Busy, AKeyHeldAcrossTheEndStaysDroppedUntilReleased) {
  for (const bool passing : {true, false}) {
    SCOPED_TRACE(passing ? "messages let run" : "no messages run");
    Window w;
    // Past the keyboard's repeat delay, a release and a press at one moment, marked.
    auto repeat = [&](int key, const QString& text) {
      queued::keyAfter(w.edit, QEvent::KeyRelease, key, text, 300, true);
      queued::keyAfter(w.edit, QEvent::KeyPress, key, text, 0, true);
    };
    queued::key(w.edit, QEvent::KeyPress, Qt::Key_B, {}, "b");  // before the work
    work(w, passing, [&] {
      queued::key(w.edit, QEvent::KeyPress, Qt::Key_A, {}, "a");
      repeat(Qt::Key_A, "a");
      repeat(Qt::Key_B, "b");
    });
    repeat(Qt::Key_A, "a");
    repeat(Qt::Key_B, "b");
    queued::key(w.edit, QEvent::KeyRelease, Qt::Key_A, {}, "a");
    queued::key(w.edit, QEvent::KeyRelease, Qt::Key_B, {}, "b");
    queued::keys(w.edit, "c");
    settle();
    EXPECT_EQ(w.edit->text(), "bbc");
    EXPECT_EQ(w.log.text(), "key:edit keyup:edit key:edit keyup:edit key:edit keyup:edit");
  }
}

}  // namespace
