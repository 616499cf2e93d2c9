#pragma once
// Input as the window system hands it over: queued, and taken the next time the program's
// messages run with input, so a window that runs its messages "user input excepted" holds it
// back as it would the operator's own clicks and keys. (QTest's input goes straight to the
// widget instead.)
#include <QPoint>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace sk::test {

namespace queued {

using Wsi = QWindowSystemInterface;

// The window system's clock: each event comes `after` milliseconds after the one before.
inline ulong tick(ulong after = 10) {
  static ulong t = 1000;
  return t += after;
}

// A mouse button pressed, or released, over the middle of w; a press that comes within the
// double-click time of the one before makes a double-click of the two.
inline void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton, ulong after = 10) {
  const QPoint pos = w->rect().center();
  QWidget* top = w->window();
  Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(top->windowHandle(), tick(after), w->mapTo(top, pos),
                                                   w->mapToGlobal(pos),
                                                   type == QEvent::MouseButtonPress ? button : Qt::NoButton, button,
                                                   type);
}

// A click of button over the middle of w, a second after the last event (at once: quick);
// twice = a double-click.
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, bool twice = false, bool quick = false) {
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    mouse(w, QEvent::MouseButtonPress, button, i == 0 && !quick ? 1000 : 10);
    mouse(w, QEvent::MouseButtonRelease, button);
  }
}

// One key pressed, or released, in the window of w (its focus widget takes it).
inline void key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
  Wsi::handleKeyEvent<Wsi::AsynchronousDelivery>(w->window()->windowHandle(), tick(), type, key, mods, text);
}

// Keys typed in the window of w: each character pressed and released.
inline void keys(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int k = c.toUpper().unicode();
    key(w, QEvent::KeyPress, k, {}, QString(c));
    key(w, QEvent::KeyRelease, k, {}, QString(c));
  }
}

// The wheel turned one notch over w, towards the operator (down) or away (the window system's
// wheel is always queued).
inline void wheel(QWidget* w, bool down = true) {
  const QPoint pos = w->rect().center();
  Wsi::handleWheelEvent(w->window()->windowHandle(), tick(), w->mapTo(w->window(), pos), w->mapToGlobal(pos), QPoint(),
                        QPoint(0, down ? -120 : 120));
}

// The window system asks the window of w to close (its title bar's close button).
inline void closeRequest(QWidget* w) { Wsi::handleCloseEvent<Wsi::AsynchronousDelivery>(w->window()->windowHandle()); }

}  // namespace queued

}  // namespace sk::test
