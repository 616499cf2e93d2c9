#include "ui/LoadScope.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace sk::ui {

namespace {

QWindow* modalWindow() { return qGuiApp ? QGuiApplication::modalWindow() : nullptr; }

// The application event filter behind every load. It drops input only while messages run for
// a load (`dropping`), and afterwards only the rest of a key or button pressed meanwhile.
class InputDrop : public QObject {
 public:
  int depth = 0;         // scopes open
  int dropping = 0;      // message passes (and the closing one) running for a load
  bool pumped = false;   // messages ran since the last closing pass
  bool closing = false;  // the closing pass runs
  // What was in front when the innermost pass began: input to a window that opened over it
  // during the pass (a question) is no input to the load.
  QPointer<QWindow> modal;
  QPointer<QWidget> popup;
  // Pressed during a load and still down: their release, the moves with them and the key's
  // repeats are dropped too.
  Qt::MouseButtons held;
  QSet<int> keys;
  // Buttons whose last press was dropped, and those whose next press came after such a one:
  // the window system would make a double-click of the two.
  Qt::MouseButtons dropped, pairing;

  // The first application filter while it drops: the hotkeys never see what it drops.
  void install() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    installed_ = true;
  }
  void removeWhenDone() {
    if (!installed_ || depth > 0 || dropping > 0 || held || dropped || pairing || !keys.isEmpty()) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    installed_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool dropsNow() const {
    return dropping > 0 && modalWindow() == modal.data() && QApplication::activePopupWidget() == popup.data();
  }
  bool installed_ = false;
};

InputDrop& inputDrop() {
  static InputDrop* d = new InputDrop;
  return *d;
}

// Messages run for a load while it lives.
class Dropping {
 public:
  explicit Dropping(InputDrop& d) : d_(d), modal_(d.modal), popup_(d.popup) {
    d_.modal = modalWindow();
    d_.popup = QApplication::activePopupWidget();
    ++d_.dropping;
    d_.install();
  }
  ~Dropping() {
    --d_.dropping;
    d_.modal = modal_;
    d_.popup = popup_;
  }

 private:
  InputDrop& d_;
  QPointer<QWindow> modal_;
  QPointer<QWidget> popup_;
};

bool InputDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      if (!event->spontaneous()) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      const Qt::MouseButton b = mouse->button();
      if (dropsNow()) {
        held |= b;
        dropped |= b;
        return true;
      }
      held &= ~b;  // its release went elsewhere: this press is new input
      if (event->type() == QEvent::MouseButtonPress) {
        // The window system pairs this press with the dropped one when they come quickly.
        pairing = (dropped & b) ? pairing | b : pairing & ~b;
        dropped &= ~b;
        removeWhenDone();
        return false;
      }
      if (!(pairing & b)) return false;
      // The first click of this double-click was dropped: it is a click of its own.
      pairing &= ~b;
      removeWhenDone();
      QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(), mouse->globalPosition(), b,
                        mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
      QCoreApplication::sendEvent(watched, &press);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      // A release whose press was taken before the load is let through: the widget that took
      // the press would otherwise keep the mouse.
      const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
      if (!event->spontaneous() || !(held & b)) return false;
      held &= ~b;
      removeWhenDone();
      return true;
    }
    case QEvent::MouseMove:
      return event->spontaneous() && (static_cast<QMouseEvent*>(event)->buttons() & held);
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      // The window system asks whether a key is a shortcut before it hands the key over.
      if (event->type() == QEvent::KeyPress && !event->spontaneous()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (dropsNow()) {
        // A key already down before the load repeats: its release still belongs to it.
        if (!key->isAutoRepeat()) keys.insert(key->key());
      } else if (!keys.contains(key->key())) {
        return false;
      } else if (!key->isAutoRepeat()) {
        keys.remove(key->key());  // pressed anew
        removeWhenDone();
        return false;
      }
      // Taken here, an override keeps a shortcut from firing; the key press is dropped next.
      event->accept();
      return true;
    }
    case QEvent::KeyRelease: {
      if (!event->spontaneous()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (keys.contains(key->key())) {
        if (!key->isAutoRepeat()) {
          keys.remove(key->key());
          removeWhenDone();
        }
        return true;
      }
      return key->isAutoRepeat() && dropsNow();
    }
    case QEvent::Shortcut:
    case QEvent::InputMethod:
      return dropsNow();
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
      return event->spontaneous() && dropsNow();
    default:
      return false;
  }
}

}  // namespace

LoadScope::LoadScope() { ++inputDrop().depth; }

LoadScope::~LoadScope() {
  InputDrop& d = inputDrop();
  if (--d.depth > 0 || d.closing) return;
  if (d.pumped && QCoreApplication::instance()) {
    // The input held back while messages ran arrives now, and is dropped. A load started from
    // what runs here passes its own messages; its held input comes in the next pass.
    // Timers wait for the event loop: only what was held back is due here.
    d.closing = true;
    for (int pass = 0; d.pumped && pass < 4; ++pass) {
      d.pumped = false;
      Dropping dropping(d);
      // Twice: what the window system held back may first come in from the system's queue.
      for (int i = 0; i < 2; ++i) {
        // Input held back wakes no one: the event loop would take it only with the next event.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
      }
    }
    d.closing = false;
  }
  d.pumped = false;
  d.removeWhenDone();
}

void LoadScope::passMessages() {
  if (!QCoreApplication::instance()) return;
  const LoadScope scope;
  InputDrop& d = inputDrop();
  Dropping dropping(d);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  d.pumped = true;
}

}  // namespace sk::ui
