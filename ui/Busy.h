#pragma once
// The program busy on behalf of one window: a fill, a tree, a statistic, a sort, an export, a
// print preview, a backup, opening a window. While a Busy lives the busy pointer shows, and what
// the operator clicks or types into that window meanwhile is dropped: not taken then, and not
// taken later either, whether or not the work let messages run. Input is judged by the time
// the window system gave it, so what was typed before the work began (a cashier typing ahead)
// and what comes after it is taken, and another window (the login window, a question, a till
// beside a busy list) takes what is typed into it. A key or button pressed during the work and
// held past its end stays dropped until it is released.
//
// Work that lasts lets waiting messages run now and then through passMessages(): the window
// paints, timers tick, a close request from the desktop arrives. Input stays queued meanwhile
// and is judged when it arrives.
#include <QtGlobal>
#include <functional>

class QWidget;

namespace sk::ui {

class Busy {
 public:
  // window: the busy window or any widget in it; the window is the MDI child or the top-level
  // window the widget is in. nullptr: the active window.
  explicit Busy(QWidget* window);
  ~Busy();
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

  // Lets waiting messages run once, input held back.
  static void passMessages();
  // Whether any work is busy now.
  static bool active();

  // The window system's clock in milliseconds, as its input events carry it. By default it is
  // read off the input that arrives; tests that queue input with times of their own give it.
  static void setWindowSystemClock(std::function<quint32()> clock);
  // Told as busy work for a window begins and as it is about to end (a test queues input then);
  // empty: nobody.
  static void setObserver(std::function<void(QWidget* window, bool begins)> observer);

 private:
  quint64 span_;
};

}  // namespace sk::ui
