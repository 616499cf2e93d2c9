#pragma once
// Replaces the "window procedure" of a widget: a routine that sees every event of the widget
// before the widget does, and later puts the previous routine back. Each widget has a chain:
// its own handling at the bottom (the default procedure, which lets the widget handle the
// event), and every Subclass installs a new top that passes events on by calling the previous
// procedure it was given (CallWindowProc(OldProcedure(), ...)). A procedure returns true when
// it took the event (the widget then does not see it).
//
// Restore puts back the procedure saved when this object subclassed, whatever is installed
// now, so a procedure installed on the same widget after this one goes with it. Releasing a
// holding object restores. Copies name the same widget and previous procedure; whichever is
// restored first puts it back, the later one sets it again.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QEvent;

namespace sk::ui {

using WindowProcedure = std::function<bool(QWidget* window, QEvent* event)>;
using WindowProcedureRef = std::shared_ptr<const WindowProcedure>;

class WindowSubclass {
 public:
  WindowSubclass() = default;
  ~WindowSubclass() { Restore(); }
  WindowSubclass(const WindowSubclass&) = default;
  WindowSubclass& operator=(const WindowSubclass&) = default;

  // Installs procedure on window; returns the previous procedure, or null (nothing installed,
  // the object keeps no window) for a null window.
  WindowProcedureRef Subclass(QWidget* window, WindowProcedure procedure);
  WindowProcedureRef OldProcedure() const { return previous_; }
  // False (and nothing done) when this object holds no replacement.
  bool Restore();
  QWidget* WindowHandle() const { return window_; }

  // Passes an event to a procedure of the chain, as the installed procedures do to go on.
  static bool CallWindowProc(const WindowProcedureRef& procedure, QWidget* window, QEvent* event);
  // The procedure installed on window now (the default one when none was).
  static WindowProcedureRef CurrentProcedure(QWidget* window);
  static WindowProcedureRef DefaultProcedure();
  // The widget's own handling of an event, for a procedure that draws after the widget has
  // painted: the widget handles it at once, and the procedure then returns true.
  static bool DefaultHandling(QWidget* window, QEvent* event);

 private:
  QPointer<QWidget> window_;
  WindowProcedureRef previous_;
};

}  // namespace sk::ui
