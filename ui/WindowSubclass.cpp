/*
 * Keeps a procedure chain per widget in a hidden child object. The first Subclass on a widget
 * creates a ProcedureHost that filters the widget's events and forwards each one to its current
 * procedure. Subclass installs a new top and remembers the one it replaced, and Restore puts that
 * one back. The host is found again by scanning the widget's children, and one is created only
 * when none is found.
 */
#include "ui/WindowSubclass.h"

#include <QEvent>

namespace sk::ui {

namespace {

// Holds a widget's current procedure and feeds it the widget's events; a child of the widget,
// so it goes with it.
class ProcedureHost : public QObject {
 public:
  explicit ProcedureHost(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("sk_window_procedure"));
    window->installEventFilter(this);
  }
  // Starts at the default procedure, which returns false so the widget handles the event itself.
  WindowProcedureRef current = WindowSubclass::DefaultProcedure();

  static ProcedureHost* of(QWidget* window, bool create) {
    for (QObject* child : window->children())
      if (auto* host = dynamic_cast<ProcedureHost*>(child)) return host;
    return create ? new ProcedureHost(window) : nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    // The local copy keeps the running function alive if it calls Subclass or Restore on this
    // widget during the call.
    const WindowProcedureRef procedure = current;  // may be replaced while it runs
    return WindowSubclass::CallWindowProc(procedure, window_, event);
  }

 private:
  QWidget* window_;
};

}  // namespace

WindowProcedureRef WindowSubclass::DefaultProcedure() {
  static const WindowProcedureRef own = std::make_shared<const WindowProcedure>([](QWidget*, QEvent*) { return false; });
  return own;
}

bool WindowSubclass::DefaultHandling(QWidget* window, QEvent* event) {
  // Calling through QObject reaches the widget's protected event override virtually.
  return static_cast<QObject*>(window)->event(event);
}

bool WindowSubclass::CallWindowProc(const WindowProcedureRef& procedure, QWidget* window, QEvent* event) {
  // A null reference or an empty function counts as not taking the event.
  return procedure && *procedure ? (*procedure)(window, event) : false;
}

WindowProcedureRef WindowSubclass::CurrentProcedure(QWidget* window) {
  ProcedureHost* host = window ? ProcedureHost::of(window, false) : nullptr;
  return host ? host->current : DefaultProcedure();
}

WindowProcedureRef WindowSubclass::Subclass(QWidget* window, WindowProcedure procedure) {
  if (!window) {
    // Dropping the saved procedure makes a later Restore return false and do nothing.
    previous_.reset();
    return nullptr;
  }
  ProcedureHost* host = ProcedureHost::of(window, true);
  previous_ = host->current;
  host->current = std::make_shared<const WindowProcedure>(std::move(procedure));
  window_ = window;
  return previous_;
}

bool WindowSubclass::Restore() {
  if (!previous_) return false;
  // window_ is a QPointer, so once the widget is gone only this object's saved state is cleared.
  if (window_)
    if (ProcedureHost* host = ProcedureHost::of(window_, false)) host->current = previous_;
  window_ = nullptr;
  previous_.reset();
  return true;
}

}  // namespace sk::ui
