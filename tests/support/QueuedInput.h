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

// The window system's clock, which the program's busy work reads too (the test main gives it
// to ui::Busy), so that what is queued is judged by these times and never by the wall clock. It
// starts far from the small times of input handed straight to widgets.
inline ulong& clock() {
  static ulong t = 0x60000000;
  return t;
}
inline ulong now() { return clock(); }
// Each event comes `after` milliseconds after the one before.
inline ulong tick(ulong after = 10) { return clock() += after; }

// A mouse button pressed, or released, at pos in w; a press that comes within the
// double-click time of the one before makes a double-click of the two.
inline void mouseAt(QWidget* w, QPoint pos, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton,
                    ulong after = 10) {
  QWidget* top = w->window();
  Wsi::handleMouseEvent<Wsi::AsynchronousDelivery>(top->windowHandle(), tick(after), w->mapTo(top, pos),
                                                   w->mapToGlobal(pos),
                                                   type == QEvent::MouseButtonPress ? button : Qt::NoButton, button,
                                                   type);
}

// The same over the middle of w.
inline void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button = Qt::LeftButton, ulong after = 10) {
  mouseAt(w, w->rect().center(), type, button, after);
}

// A click of button at pos in w (over its middle), a second after the last event (at once:
// quick); twice = a double-click.
inline void clickAt(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton, bool twice = false,
                    bool quick = false) {
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    mouseAt(w, pos, QEvent::MouseButtonPress, button, i == 0 && !quick ? 1000 : 10);
    mouseAt(w, pos, QEvent::MouseButtonRelease, button);
  }
}
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, bool twice = false, bool quick = false) {
  clickAt(w, w->rect().center(), button, twice, quick);
}

// One key pressed, or released, in the window of w (its focus widget takes it).
inline void key(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
  Wsi::handleKeyEvent<Wsi::AsynchronousDelivery>(w->window()->windowHandle(), tick(), type, key, mods, text);
}

// One key event as a held key repeats it (autorepeat) or not.
inline void queuedKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text,
                      bool autorepeat) {
  Wsi::handleExtendedKeyEvent(w->window()->windowHandle(), tick(), type, key, mods, 0, 0, 0, text, autorepeat);
}

// One key `after` milliseconds after the event before (0: at the same moment, as the window
// system sends a held key's repeat with the release before it); repeat: a repeat the window
// system knows for one.
inline void keyAfter(QWidget* w, QEvent::Type type, int key, const QString& text, ulong after, bool repeat = false) {
  Wsi::handleKeyEvent<Wsi::AsynchronousDelivery>(w->window()->windowHandle(), tick(after), type, key, {}, text,
                                                 repeat);
}

// Keys typed in the window of w, each pressed `gap` milliseconds after the one before and
// released at once ("\r" is Return): a scanner types faster than 100 ms a key, a person slower.
inline void typed(QWidget* w, const QString& text, ulong gap) {
  for (const QChar c : text) {
    const int k = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    keyAfter(w, QEvent::KeyPress, k, QString(c), gap);
    keyAfter(w, QEvent::KeyRelease, k, QString(c), 1);
  }
}

// Keys typed in the window of w: each character pressed and released.
inline void keys(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    const int k = c.toUpper().unicode();
    key(w, QEvent::KeyPress, k, {}, QString(c));
    key(w, QEvent::KeyRelease, k, {}, QString(c));
  }
}

// The wheel turned one notch at pos of w, towards the operator (down) or away (the window
// system's wheel is always queued).
inline void wheelAt(QWidget* w, QPoint pos, bool down = true) {
  Wsi::handleWheelEvent(w->window()->windowHandle(), tick(), w->mapTo(w->window(), pos), w->mapToGlobal(pos), QPoint(),
                        QPoint(0, down ? -120 : 120));
}
// ... over the middle of w.
inline void wheel(QWidget* w, bool down = true) { wheelAt(w, w->rect().center(), down); }

// The window system asks the window of w to close (its title bar's close button).
inline void closeRequest(QWidget* w) { Wsi::handleCloseEvent<Wsi::AsynchronousDelivery>(w->window()->windowHandle()); }

}  // namespace queued

}  // namespace sk::test
