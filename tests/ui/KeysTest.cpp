// Function keys through real widgets: hotkeys are taken before the focused edit sees them,
// shortcuts are only watched, and activation hands keys from one window to the next.
#include "ui/ActivationDispatcher.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ShortcutRegistry.h"
#include "ui/VirtualKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace sk::ui;

namespace {

// Counts the key presses a widget itself receives.
class KeySpy : public QObject {
 public:
  // Qt key codes in the order the edit received them.
  QList<int> pressed;
  // Returns false, so the edit still handles every key it gets; the spy only records.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) pressed.append(static_cast<QKeyEvent*>(e)->key());
    return false;
  }
};

// A second pass gives events posted during the first one a chance to be delivered before the test
// checks.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// setActiveWindow makes Qt treat the window as active without waiting for the window system to
// grant it.
void activate(QWidget* w) {
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  settle();
}

// A window with one edit box that has the focus.
struct EditWindow {
  // The edit is a child of the window and is deleted by Qt along with it.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* edit = new QLineEdit(window.get());
  KeySpy spy;
  EditWindow() {
    // The filter is installed before activation, and the focus is set only once the window is
    // shown and active.
    edit->installEventFilter(&spy);
    activate(window.get());
    edit->setFocus();
    settle();
  }
};

// Hotkeys, shortcuts, the shortcut timer and held keys live in process-wide instances, so reset
// runs before and after every test.
class Keys : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    ClearGlobalHotkeys();
    // An empty name with 0 empties the whole shortcut table, as FindAndRemoveShortcuts checks.
    RemoveShortcut({}, 0);
    StopShortcutTimer();
    ShortcutRegistry::instance().releaseAllKeys();
    // A fixed clock keeps repeat timing independent of wall time; tests that step time install
    // their own clock.
    ShortcutRegistry::instance().setClock([] { return qint64(1000); });
  }
};

TEST_F(Keys, HotkeyFiresInsideAnEditThatNeverSeesTheKey) {
  EditWindow w;
  w.edit->setText("abc");
  int f2 = 0, home = 0;
  // Ids count up from 1 in the order of registration; 0 means refused.
  EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, vk::F2, [&] { ++f2; }), 1);
  EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, vk::Home, [&] { ++home; }), 2);
  QTest::keyClick(w.edit, Qt::Key_F2);
  QTest::keyClick(w.edit, Qt::Key_Home);
  settle();
  EXPECT_EQ(f2, 1);
  EXPECT_EQ(home, 1);
  // Neither key reached the edit, not even its event filter, so hotkeys are taken ahead of the
  // focused widget.
  EXPECT_TRUE(w.spy.pressed.isEmpty());
  // setText left the cursor at the end of "abc", which is position 3.
  EXPECT_EQ(w.edit->cursorPosition(), 3);  // Home never moved the cursor
  // Other keys still reach the edit.
  QTest::keyClick(w.edit, Qt::Key_End);
  EXPECT_EQ(w.spy.pressed, QList<int>{Qt::Key_End});
}

TEST_F(Keys, HotkeyIdsFollowTheTableAndAKeyIsHeldOnce) {
  EditWindow w;
  QList<int> ran;
  const int keys[] = {vk::F1, vk::F3, vk::F2, vk::F4, vk::F5, vk::Home, vk::Prior, vk::Next, vk::End};
  // i is captured by value, so each routine records its own 1-based table position; F2 is third in
  // the table, so its routine appends 3.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, keys[i], [&ran, i] { ran << i + 1; }), i + 1);
  // The same key with the same modifiers is refused with 0, and the count stays at 9.
  EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, vk::F2, [] {}), 0);  // taken already
  EXPECT_EQ(HotkeyRegistry::instance().HotkeyCount(), 9);
  QTest::keyClick(w.edit, Qt::Key_F2);
  settle();
  EXPECT_EQ(ran, QList<int>{3});
  // Shift+F2 is another combination and goes to the edit.
  QTest::keyClick(w.edit, Qt::Key_F2, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(ran, QList<int>{3});
  // Only the shifted press reached the edit.
  EXPECT_EQ(w.spy.pressed.count(Qt::Key_F2), 1);
  ClearGlobalHotkeys();
  EXPECT_EQ(HotkeyRegistry::instance().HotkeyCount(), 0);
  // Once cleared, F2 goes to the edit and no routine runs.
  QTest::keyClick(w.edit, Qt::Key_F2);
  settle();
  EXPECT_EQ(ran, QList<int>{3});
}

TEST_F(Keys, RemoveReportsWhetherTheIdWasTheWindowsAndResetsAnyway) {
  EditWindow w;
  QWidget other;
  EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, vk::F2, [] {}), 1);
  // A window that does not own id 1 gets 0 back, yet the table still empties.
  EXPECT_EQ(RemoveGlobalHotkey(&other, 1), 0);
  EXPECT_EQ(HotkeyRegistry::instance().HotkeyCount(), 0);
  // Ids restart at 1 once the table is empty.
  EXPECT_EQ(AddGlobalHotkey(w.window.get(), 0, vk::F2, [] {}), 1);
  EXPECT_EQ(RemoveGlobalHotkey(w.window.get(), 1), 1);
  // Id 0 names no hotkey, so 0 is returned.
  EXPECT_EQ(RemoveGlobalHotkey(w.window.get(), 0), 0);
}

// An editor that takes F2 while it is in front, as the record editors do.
class Editor : public QWidget {
 public:
  // Registers F2 whenever the editor becomes active and removes it on deactivation, both through
  // ActivationDispatcher callbacks.
  Editor(QString name, QStringList& log) : name_(std::move(name)), log_(log) {
    edit = new QLineEdit(this);
    ActivationDispatcher::instance().watch(
        this,
        [this] {
          log_ << name_ + " activated";
          // The id is kept for the removal at deactivation.
          id = AddGlobalHotkey(this, 0, vk::F2, [this] { log_ << name_ + " F2"; });
        },
        [this] {
          log_ << name_ + " deactivated";
          RemoveGlobalHotkey(this, id);
        });
  }
  // Unwatching keeps the dispatcher from calling back into a destroyed Editor.
  ~Editor() override { ActivationDispatcher::instance().unwatch(this); }
  QLineEdit* edit;
  int id = 0;

 private:
  QString name_;
  // A reference: the list must outlive the editor, which holds in the test because log is declared
  // before the editors.
  QStringList& log_;
};

TEST_F(Keys, EditorsOpenedOneAfterTheOtherEachGetTheirOwnF2) {
  QStringList log;
  Editor a("A", log);
  activate(&a);
  a.edit->setFocus();
  EXPECT_EQ(a.id, 1);
  QTest::keyClick(a.edit, Qt::Key_F2);
  settle();
  Editor b("B", log);
  activate(&b);
  b.edit->setFocus();
  // B also gets id 1 because A's deactivation removed A's hotkey before B's activation added one,
  // as the order in the log shows.
  EXPECT_EQ(b.id, 1);
  QTest::keyClick(b.edit, Qt::Key_F2);
  settle();
  EXPECT_EQ(log, (QStringList{"A activated", "A F2", "A deactivated", "B activated", "B F2"}));
  // Back to the first one: it takes F2 again under id 1.
  activate(&a);
  QTest::keyClick(a.edit, Qt::Key_F2);
  settle();
  EXPECT_EQ(a.id, 1);
  // mid(5) skips the five entries already checked.
  EXPECT_EQ(log.mid(5), (QStringList{"B deactivated", "A activated", "A F2"}));
}

TEST_F(Keys, AHotkeyOfAClosedWindowIsGone) {
  auto w = std::make_unique<EditWindow>();
  int ran = 0;
  AddGlobalHotkey(w->window.get(), 0, vk::F2, [&] { ++ran; });
  // Destroying the window removes its hotkeys without any call to RemoveGlobalHotkey.
  w.reset();
  EXPECT_EQ(HotkeyRegistry::instance().HotkeyCount(), 0);
}

TEST_F(Keys, MdiChildrenHandOverInOrderAndAModalWindowDeactivatesBoth) {
  QStringList log;
  QMainWindow frame;
  auto* area = new QMdiArea(&frame);
  frame.setCentralWidget(area);
  // Logs name+ on activation and name- on deactivation.
  auto watchAs = [&log](QWidget* w, const QString& name) {
    ActivationDispatcher::instance().watch(
        w, [&log, name] { log << name + "+"; }, [&log, name] { log << name + "-"; });
  };
  watchAs(&frame, "main");
  // The widgets are created without a parent; addSubWindow gives them one inside the area, so they
  // are deleted along with the frame.
  auto* a = new QWidget;
  auto* b = new QWidget;
  watchAs(a, "A");
  watchAs(b, "B");
  QMdiSubWindow* subA = area->addSubWindow(a);
  QMdiSubWindow* subB = area->addSubWindow(b);
  activate(&frame);
  area->setActiveSubWindow(subA);
  settle();
  // Cleared, so that only the switch from A to B is checked.
  log.clear();
  area->setActiveSubWindow(subB);
  settle();
  EXPECT_EQ(log, (QStringList{"A-", "B+"}));
  log.clear();
  QWidget editor;
  activate(&editor);
  // The active subwindow is deactivated first, then the frame; on the way back the order is
  // reversed.
  EXPECT_EQ(log, (QStringList{"B-", "main-"}));
  log.clear();
  editor.hide();
  activate(&frame);
  EXPECT_EQ(log, (QStringList{"main+", "B+"}));
  // The widgets are destroyed at the end of scope while the dispatcher lives on, so each one is
  // unwatched.
  for (QWidget* w : {static_cast<QWidget*>(&frame), a, b}) ActivationDispatcher::instance().unwatch(w);
}

ShortcutEntry entry(const QString& name, QList<int> keys, QList<QPair<QString, int>>& calls, int interval = -1) {
  ShortcutEntry e;
  e.name = name;
  e.requiredKeys = std::move(keys);
  e.keysUp = {0};
  e.repeatInterval = interval;
  e.routine = [&calls](const QString& n, int state) { calls.append({n, state}); };
  return e;
}

using Calls = QList<QPair<QString, int>>;

TEST_F(Keys, ShortcutGivesPressThenReleaseAndTheEditStillGetsTheKey) {
  EditWindow w;
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls));
  // A nonzero result means the timer started; from then on settle() lets it poll.
  EXPECT_NE(StartShortcutTimer(0), 0);
  QTest::keyPress(w.edit, Qt::Key_F3);
  settle();
  EXPECT_EQ(calls, (Calls{{"F3", 1}}));
  QTest::keyRelease(w.edit, Qt::Key_F3);
  settle();
  EXPECT_EQ(calls, (Calls{{"F3", 1}, {"F3", 0}}));
  // Shortcuts only watch, so the edit still receives F3.
  EXPECT_EQ(w.spy.pressed, QList<int>{Qt::Key_F3});
}

// Keys typed while the program was busy arrive together: a press and its release handled before
// the next poll are still a press, in the order they were typed.
TEST_F(Keys, KeysPressedAndReleasedBeforeThePollStillFire) {
  EditWindow w;
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls));
  AddShortcut(entry("F4", {vk::F4}, calls));
  StartShortcutTimer(0);
  for (Qt::Key k : {Qt::Key_F3, Qt::Key_F4}) {
    QTest::keyPress(w.edit, k);
    QTest::keyRelease(w.edit, k);
  }
  settle();
  EXPECT_EQ(calls, (Calls{{"F3", 1}, {"F3", 0}, {"F4", 1}, {"F4", 0}}));
}

TEST_F(Keys, ShiftF3DoesNotFireF3ButCtrlF3CanBeAsked) {
  EditWindow w;
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls));
  AddShortcut(entry("CtrlF3", {vk::Control, vk::F3}, calls));
  StartShortcutTimer(0);
  // Shift held while F3 is pressed blocks the F3 shortcut; Ctrl is one of CtrlF3's required keys,
  // so that shortcut fires.
  QTest::keyPress(w.edit, Qt::Key_F3, Qt::ShiftModifier);
  settle();
  QTest::keyRelease(w.edit, Qt::Key_F3, Qt::ShiftModifier);
  settle();
  EXPECT_TRUE(calls.isEmpty());
  QTest::keyPress(w.edit, Qt::Key_F3, Qt::ControlModifier);
  settle();
  EXPECT_EQ(calls, (Calls{{"CtrlF3", 1}}));
}

TEST_F(Keys, DefaultKeysThatMustBeUpLeaveOutTheRequiredOnes) {
  // The required keys are taken out of the default list, and the rest keep their order.
  EXPECT_EQ(defaultKeysUp({vk::F3}), (QList<int>{17, 16, 18, 91, 92}));
  EXPECT_EQ(defaultKeysUp({vk::Control, vk::F3}), (QList<int>{16, 18, 91, 92}));
  Calls calls;
  AddShortcut(entry("X", {vk::Shift, vk::Menu}, calls));
  EXPECT_EQ(ShortcutRegistry::instance().entries().front().keysUp, (QList<int>{17, 91, 92}));
}

// The repeat rule, stepped by hand with a fake clock.
TEST_F(Keys, RepeatIntervalAndOncePerPress) {
  EditWindow w;
  qint64 now = 1000;
  ShortcutRegistry& reg = ShortcutRegistry::instance();
  // The clock reads now by reference, so each assignment steps time between polls.
  reg.setClock([&now] { return now; });
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls, 500));
  AddShortcut(entry("F4", {vk::F4}, calls));
  QTest::keyPress(w.edit, Qt::Key_F3);
  // Press call at 1000; at 1499 only 499 ms have passed, under the interval of 500, so no call; at
  // 1500 the interval is reached and a second press call follows.
  reg.PollShortcuts();
  now = 1499;
  reg.PollShortcuts();
  now = 1500;
  reg.PollShortcuts();
  EXPECT_EQ(calls, (Calls{{"F3", 1}, {"F3", 1}}));
  QTest::keyRelease(w.edit, Qt::Key_F3);
  calls.clear();
  // Held for long with interval −1: one press call, one release call.
  QTest::keyPress(w.edit, Qt::Key_F4);
  // Five polls 1000 ms apart; with interval -1 the held F4 is reported only once.
  for (int i = 0; i < 5; ++i, now += 1000) reg.PollShortcuts();
  QTest::keyRelease(w.edit, Qt::Key_F4);
  reg.PollShortcuts();
  EXPECT_EQ(calls, (Calls{{"F3", 0}, {"F4", 1}, {"F4", 0}}));
}

TEST_F(Keys, TwoKeysTogetherFireOnePerStepInTableOrder) {
  EditWindow w;
  ShortcutRegistry& reg = ShortcutRegistry::instance();
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls));
  AddShortcut(entry("F4", {vk::F4}, calls));
  QTest::keyPress(w.edit, Qt::Key_F4);
  QTest::keyPress(w.edit, Qt::Key_F3);
  // One call per poll, in table order, so F3 (added first) fires before F4 although F4 was pressed
  // first.
  reg.PollShortcuts();
  EXPECT_EQ(calls, (Calls{{"F3", 1}}));
  reg.PollShortcuts();
  EXPECT_EQ(calls, (Calls{{"F3", 1}, {"F4", 1}}));
  // Adding under an existing name replaces the entry: a held key counts as a new press.
  AddShortcut(entry("F3", {vk::F3}, calls));
  EXPECT_EQ(reg.entries().size(), 2);
  reg.PollShortcuts();
  EXPECT_EQ(calls.last(), (QPair<QString, int>{"F3", 1}));
  QTest::keyRelease(w.edit, Qt::Key_F3);
  QTest::keyRelease(w.edit, Qt::Key_F4);
}

TEST_F(Keys, FindAndRemoveShortcuts) {
  Calls calls;
  AddShortcut(entry("F3", {vk::F3}, calls));
  AddShortcut(entry("F4", {vk::F4}, calls));
  // Positions are 1-based and 0 means not found; removing F3 moves F4 to position 1.
  EXPECT_EQ(FindShortcut("F4"), 2);
  EXPECT_EQ(FindShortcut("f4"), 0);  // names match exactly
  EXPECT_EQ(RemoveShortcut("F9", 1), 0);
  EXPECT_EQ(RemoveShortcut("F3", 1), 1);
  EXPECT_EQ(FindShortcut("F4"), 1);
  EXPECT_EQ(RemoveShortcut({}, 0), 1);
  EXPECT_EQ(FindShortcut("F4"), 0);
  // Returns 0 when no timer runs and 1 when it stopped one.
  EXPECT_EQ(StopShortcutTimer(), 0);
  StartShortcutTimer(0);
  EXPECT_EQ(StopShortcutTimer(), 1);
}

}  // namespace

namespace {

// A list window deleted outright (never deactivated) leaves no routine behind to be called.
TEST_F(Keys, ShortcutOfADeletedOwnerIsDroppedNotCalled) {
  EditWindow w;
  Calls calls;
  auto owner = std::make_unique<QObject>();
  ShortcutEntry e = entry("F5", {vk::F5}, calls);
  // Once the owner is deleted, the next poll drops the entry, so a later F5 press calls nothing.
  e.owner = owner.get();
  AddShortcut(e);
  owner.reset();
  ShortcutRegistry::instance().PollShortcuts();
  EXPECT_EQ(FindShortcut("F5"), 0);
  QTest::keyPress(w.edit, Qt::Key_F5);
  ShortcutRegistry::instance().PollShortcuts();
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
