#pragma once
// The program busy on behalf of one window: a fill, a tree, a statistic, a sort, an export, a
// printout's table, a backup. While its work is open that window shows the busy pointer, and
// what the operator clicks or types into it meanwhile is dropped as it arrives: not taken then,
// and not taken later either. Every other window stays live and acts on its input at once: the
// main window's menu and toolbar, the login window, a till beside a busy list.
//
// Long work runs beside the window thread (start()): a command starts it on a worker with a
// connection of its own and returns to the event loop, so every window paints and timers tick.
// When the work ends, its continuation runs on the window thread and puts the result into the
// widgets; then the window is live again. Each window's work ends on its own, whatever other
// windows' work does, and a continuation whose window has closed never runs.
//
// Input is judged by the time the window system gave it. What was made for the busy window
// before the work began (keys typed ahead, a command key typed just before, or together with the
// one that began it) is kept and taken after the work ends, in order, never inside it; so is a
// command that such input had already set going (afterWork). A key pressed during the work and
// held past its end stays dropped until it is released. Closing the busy window, or ending the
// program, stops its work: the statement running is interrupted, loops that ask
// db::WorkStopRequested() give up, and the window closes once its work has given up.
#include <QtGlobal>
#include <functional>

class QString;
class QWidget;

namespace sk::db {
class Connection;
}

namespace sk::ui {

// What Busy::start() is told besides the work.
struct BusyOptions {
  // The time limit of the work's guarded queries (milliseconds): -1 that of the db given, 0 none.
  int guardLimitMs = -1;
};

class Busy {
 public:
  // A moment: work that ends within it has its result put in at once (milliseconds); so the
  // window thread may do such work itself.
  static constexpr int kMomentMs = 20;
  // A command's key pressed this soon after busy work began was typed together with the one that
  // began it, before the operator could see the window busy: it runs after the work, in order.
  static constexpr int kTypedTogetherMs = 100;

  // A step on the window thread (a window made, charts drawn): the window is busy while the Busy
  // lives. window: the busy window or any widget in it; the window is the MDI child or the
  // top-level window the widget is in. nullptr: the active window.
  explicit Busy(QWidget* window);
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

  using Options = BusyOptions;

  // Long work for the window of `window` (the MDI child or top-level window the widget is in;
  // nullptr: work for no window in particular, the active one busy meanwhile): starts `work` on
  // a worker with a connection of its own to db's file, and returns. The window is busy until
  // the work has ended and `then` has run on the window thread. `then` does not run when the
  // work was stopped (its window closing, the program ending) or `window` is gone; a failure of the worker's connection is db's lastError
  // when it runs. Work that ends within a moment has `then` run before start returns. A db in a
  // transaction or in memory (which no other connection could read), or a closed one, does the
  // work itself, at once. Nothing after start() may count on `then` having run or not.
  static void start(QWidget* window, db::Connection& db, std::function<void(db::Connection&)> work,
                    std::function<void()> then, Options options = {});
  // Work that needs no database (a file packed, rows sorted), the same way.
  static void start(QWidget* window, std::function<void()> work, std::function<void()> then);

  // Lets waiting messages run once, input held back (the splash paints while the frame is
  // made). The continuations of work that ends meanwhile wait until it returns.
  static void passMessages();
  // Begins judging input (at the application's start): a key held when busy work begins is then
  // known by the press that began its hold.
  static void watchInput();
  // The program ends: every piece of work stops, and the workers end once it has given up; no
  // continuation runs any more, and work begun later stops at once.
  static void stopAll();
  // Whether any work is busy now.
  static bool active();
  // Whether the window of w has busy work open.
  static bool busy(const QWidget* w);
  // Runs fn now, or once the busy work of w's window has ended (in order with the input kept
  // for it): a command that input made before the work set going.
  static void afterWork(const QWidget* w, std::function<void()> fn);
  // Runs fn now, or once no busy work is open any more.
  static void whenIdle(std::function<void()> fn);

  // The window system's clock in milliseconds, as its input events carry it. By default it is
  // read off the input that arrives; tests that queue input with times of their own give it.
  static void setWindowSystemClock(std::function<quint32()> clock);
  // Told as busy work for a window begins and as it is about to end (a test queues input then);
  // empty: nobody.
  static void setObserver(std::function<void(QWidget* window, bool begins)> observer);
  // Runs on the worker with its connection before each piece of work beside the window thread
  // (a test holds the work there until the window thread has shown it goes on, or gives the
  // worker's connection what its own has); empty: nothing.
  static void setWorkerHook(std::function<void(db::Connection&)> hook);
  // How long start() waits for the work before it returns and lets the continuation come later
  // (milliseconds): kMomentMs, or for tests -1 (every piece waited for, as if done here) or 0
  // (none: every continuation comes later).
  static void setMoment(int ms);
  static int moment();

 private:
  static void start(QWidget* window, db::Connection* db, std::function<void(db::Connection&)> work,
                    std::function<void()> then, int guardLimitMs);
  quint64 span_;
};

}  // namespace sk::ui
