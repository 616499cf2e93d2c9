/*
 * Attaches helper objects as children of a window, so they are destroyed with it. A
 * ShortcutBinding uses the ActivationDispatcher to add one registry entry per key each time the
 * window becomes active, and to remove the registry's shortcuts when it stops being active. An
 * EscapeCloser filters the window's own key presses and closes it on a bare Esc.
 */
#include "ui/WindowShortcuts.h"

#include "ui/ActivationDispatcher.h"
#include "ui/VirtualKeys.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace sk::ui {

namespace {

class EscapeCloser : public QObject {
 public:
  explicit EscapeCloser(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Only Esc with no modifier closes the window, and returning true keeps the window from also
      // handling it.
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        CloseWindow(window_);
        return true;
      }
    }
    return false;
  }

 private:
  QWidget* window_;
};

class ShortcutBinding : public QObject {
 public:
  ShortcutBinding(QWidget* window, QList<int> keys, ShortcutRoutine routine)
      : QObject(window), window_(window), keys_(std::move(keys)), routine_(std::move(routine)) {
    ActivationDispatcher::instance().watch(
        window, [this] { add(); }, [] { RemoveShortcut({}, 0); });
  }
  // Unwatching stops the dispatcher from calling lambdas that capture this after the binding is
  // gone.
  ~ShortcutBinding() override { ActivationDispatcher::instance().unwatch(window_); }

 private:
  void add() {
    for (int key : keys_) {
      ShortcutEntry e;
      e.requiredKeys = {key};
      // {0} asks for the default keys-up list, so the key does not fire while Ctrl, Shift, Alt or
      // a Windows key is held.
      e.keysUp = {0};
      e.repeatInterval = -1;
      e.routine = routine_;
      e.name = ShortcutName(key);
      // Lets the registry drop the entry unpolled once the window is destroyed.
      e.owner = window_;
      AddShortcut(e);
    }
  }

  QWidget* window_;
  QList<int> keys_;
  ShortcutRoutine routine_;
};

}  // namespace

QString ShortcutName(int virtualKey) {
  // F1 to F12 get "F" names: vk::F3 = 114 gives "F3". Any other key gets its decimal number, e.g.
  // Escape gives "27".
  if (virtualKey >= vk::F1 && virtualKey <= vk::F12) return QStringLiteral("F%1").arg(virtualKey - vk::F1 + 1);
  return QString::number(virtualKey);
}

void BindWindowShortcuts(QWidget* window, const QList<int>& keys, ShortcutRoutine routine) {
  // The window owns the binding as its QObject parent. Each call adds one more binding.
  if (window) new ShortcutBinding(window, keys, std::move(routine));
}

void CloseOnEscape(QWidget* window) {
  if (window) new EscapeCloser(window);
}

void CloseWindow(QWidget* window) {
  if (!window) return;
  // An MDI child closes through its frame, so the frame does not stay behind empty.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->close();
  else window->close();
}

}  // namespace sk::ui
