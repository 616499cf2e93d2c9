#pragma once
// The program busy on behalf of one window: a fill, a tree, a statistic, a sort, an export, a
// print preview, a backup, opening a window. While a Busy lives that window shows the busy
// pointer, and what the operator clicks or types into it meanwhile is dropped as it arrives: not
// taken then, and not taken later either. Every other window stays live and acts on its input at
// once: the main window's menu and toolbar, the login window, a till beside a busy list.
//
// Long steps run beside the window thread (beside()): on a worker with a connection of its own,
// while the window thread keeps running its messages, so every window paints and timers tick.
// What the work read is put into the widgets by the window thread afterwards.
//
// Input is judged by the time the window system gave it. What was made for the busy window
// before the work began (keys typed ahead, a command key typed just before, or together with the
// one that began it) is kept and taken after the work ends, in order, never inside it; so is a command that such input had already
// set going (afterWork). A key pressed during the work and held past its end stays dropped until
// it is released. Closing the busy window, or ending the program, stops its work: the statement
// running is interrupted, and the window closes once its work has given up.
#include <QtGlobal>
#include <functional>

class QString;
class QWidget;

namespace sk::db {
class Connection;
}

namespace sk::ui {

class Busy {
 public:
  // A moment: work that ends within it may be done on the window thread (milliseconds).
  static constexpr int kMomentMs = 20;
  // A command's key pressed this soon after busy work began was typed together with the one that
  // began it, before the operator could see the window busy: it runs after the work, in order.
  static constexpr int kTypedTogetherMs = 100;

  // window: the busy window or any widget in it; the window is the MDI child or the top-level
  // window the widget is in. nullptr: the active window.
  explicit Busy(QWidget* window);
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

  // Runs work on a worker with a connection of its own to db's file, the window thread running
  // its messages meanwhile. True when the work ran to its end (a failure of the connection is
  // then db's lastError, as if db had met it); false when it was stopped (its window closing,
  // the program ending): the caller lets its result go and returns. A db inside a transaction,
  // or in memory, does the work itself, so that it reads what the transaction wrote.
  bool beside(db::Connection& db, const std::function<void(db::Connection&)>& work);
  // Work that needs no database (a file packed or unpacked), the same way.
  bool beside(const std::function<void()>& work);
  // Whether this work was stopped.
  bool stopped() const;

  // Lets waiting messages run once, input held back (a long step on the window thread paints).
  static void passMessages();
  // The same at most every few dozen milliseconds: a long step on the window thread (a tree of
  // many items built) calls it for each item.
  static void passMessagesNowAndThen();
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

 private:
  bool run(const QString& path, int guardLimitMs, const std::function<void(db::Connection&)>& work,
           db::Connection* errorsTo);
  quint64 span_;
};

}  // namespace sk::ui
