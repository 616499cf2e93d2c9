#include "ui/Busy.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace sk::ui {

namespace {

// Window-system times are milliseconds that wrap at 32 bits (the X server's do): compared by
// their difference.
bool after(quint32 a, quint32 b) { return qint32(a - b) > 0; }

constexpr quint32 kKeptSpanMs = 10 * 60 * 1000;  // input arrives long before this
constexpr size_t kKeptSpans = 256;

QWidget* busyWindowOf(QWidget* w) {
  if (!w) w = QApplication::activeWindow();
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
  return w;
}

bool contains(const QWidget* window, const QWidget* w) { return w && (w == window || window->isAncestorOf(w)); }

QWidget* widgetOf(const QWindow* window) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

// Where the window's widget would send the event.
QWidget* keyTarget(QWidget* top) {
  if (QWidget* g = QWidget::keyboardGrabber()) return g;
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  QWidget* f = top ? top->focusWidget() : nullptr;
  return f ? f : top;
}

QWidget* mouseTarget(QWidget* top, const QPointF& pos) {
  if (QWidget* g = QWidget::mouseGrabber()) return g;
  QWidget* child = top ? top->childAt(pos.toPoint()) : nullptr;
  return child ? child : top;
}

// A piece of busy work: its window, and when it began and ended by the window system's clock.
struct Span {
  quint64 id;
  QPointer<QWidget> window;
  quint32 start, end;
  bool open;
};

// The application filter that judges input. Input from the window system is judged where the
// window system hands it to a window, before any widget sees it (a dropped click moves no focus);
// input handed straight to a widget (a test's) is dropped while the widget's window is busy.
class Judge : public QObject {
 public:
  std::function<quint32()> clock;
  std::function<void(QWidget*, bool)> observer;
  int open = 0;

  quint64 begin(QWidget* window) {
    if (open++ == 0) {
      if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      // In front of the other application filters, so that the hotkeys never see what is dropped.
      if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
    prune();
    spans_.push_back({++lastId_, window, now(), 0, true});
    if (observer) observer(window, true);
    return lastId_;
  }

  void end(quint64 id) {
    if (observer)
      for (const Span& s : spans_)
        if (s.id == id && s.open) observer(s.window, false);
    for (Span& s : spans_)
      if (s.id == id && s.open) {
        s.end = now();
        s.open = false;
      }
    if (--open > 0) return;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    // Input held back while messages ran wakes no one: the event loop would take it only with
    // the next event that comes.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
  }

  quint32 now() const {
    if (clock) return clock();
    return quint32(monotonicMs()) - offset_;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWindowType()) return event->spontaneous() && windowEvent(static_cast<QWindow*>(watched), event);
    if (watched->isWidgetType()) return widgetEvent(static_cast<QWidget*>(watched), event);
    return false;
  }

 private:
  static qint64 monotonicMs() {
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
  }

  // The window system's clock is ours less the least delay seen between an event's time and
  // its arrival.
  void observe(ulong ts) {
    if (clock || ts == 0) return;
    const quint32 delay = quint32(monotonicMs()) - quint32(ts);
    if (!haveOffset_ || qint32(delay - offset_) < 0) {
      offset_ = delay;
      haveOffset_ = true;
    }
  }

  bool covers(const Span& s, quint32 ts) const { return after(ts, s.start) && (s.open || !after(ts, s.end)); }

  // Whether input made at ts (0: no time known, so now) for target is input to busy work.
  bool drops(QWidget* target, ulong ts) const {
    if (!target) return false;
    for (const Span& s : spans_)
      if (s.window && (ts == 0 ? s.open : covers(s, quint32(ts))) && contains(s.window, target)) return true;
    return false;
  }
  bool anyCovers(ulong ts) const {
    for (const Span& s : spans_)
      if (ts == 0 ? s.open : covers(s, quint32(ts))) return true;
    return false;
  }

  void taken(ulong ts) {
    if (ts) lastTaken_ = ts;
  }

  bool windowEvent(QWindow* window, QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton b = m->button();
        const ulong ts = m->timestamp();
        observe(ts);
        const bool followsDropped = lastPressDropped_ & b;
        if (anyCovers(ts) && drops(mouseTarget(widgetOf(window), m->position()), ts)) {
          held_ |= b;
          lastPressDropped_ |= b;
          pairing_ &= ~b;
          return true;
        }
        lastPressDropped_ &= ~b;
        held_ &= ~b;
        // The window system would make a double-click of this press and the dropped one.
        pairing_ = followsDropped ? pairing_ | b : pairing_ & ~b;
        taken(ts);
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton b = m->button();
        if (held_ & b) return true;  // its press was dropped
        if (!(pairing_ & b)) return false;
        // The first click was dropped: the window gets this one as a plain press.
        pairing_ &= ~b;
        QMouseEvent press(QEvent::MouseButtonPress, m->position(), m->scenePosition(), m->globalPosition(), b,
                          m->buttons(), m->modifiers(), m->pointingDevice());
        press.setTimestamp(m->timestamp());
        QCoreApplication::sendEvent(window, &press);
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const Qt::MouseButton b = m->button();
        observe(m->timestamp());
        if (held_ & b) {
          held_ &= ~b;
          return true;
        }
        taken(m->timestamp());  // a press taken before the work ends as it began
        return false;
      }
      case QEvent::MouseMove:
        return held_ && (static_cast<QMouseEvent*>(event)->buttons() & held_);
      case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        const ulong ts = w->timestamp();
        observe(ts);
        if (anyCovers(ts) && drops(mouseTarget(widgetOf(window), w->position()), ts)) return true;
        taken(ts);
        return false;
      }
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return keyEvent(window, static_cast<QKeyEvent*>(event));
      default: return false;
    }
  }

  bool keyEvent(QWindow* window, QKeyEvent* key) {
    const int k = key->key();
    const ulong ts = key->timestamp();
    const bool repeat = key->isAutoRepeat();
    const QEvent::Type type = key->type();
    if (type != QEvent::ShortcutOverride) observe(ts);
    const bool during = anyCovers(ts) && drops(keyTarget(widgetOf(window)), ts);
    if (type == QEvent::ShortcutOverride) {
      if (!during && !dropKeys_.contains(k)) {
        taken(ts);
        return false;
      }
      key->accept();  // taken here, an override keeps a shortcut from firing; the key is dropped next
      return true;
    }
    if (type == QEvent::KeyPress) {
      if (dropKeys_.contains(k)) {
        if (repeat) return true;
        dropKeys_.remove(k);  // pressed anew
      }
      if (during) {
        // Pressed during the work and held past its end, it stays dropped until released; a key
        // held since before loses only the repeats made during the work.
        if (!repeat || !downTaken_.contains(k)) dropKeys_.insert(k);
        return true;
      }
      if (!repeat) downTaken_.insert(k);
      taken(ts);
      return false;
    }
    if (dropKeys_.contains(k)) {
      if (repeat) return true;
      dropKeys_.remove(k);
      // A key whose press was taken is let go where it was pressed.
      if (!downTaken_.remove(k)) return true;
      taken(ts);
      return false;
    }
    if (!repeat) downTaken_.remove(k);
    if (repeat && during) return true;
    taken(ts);
    return false;
  }

  bool widgetEvent(QWidget* w, QEvent* event) {
    if (open == 0) return false;
    switch (event->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease:
      case QEvent::Wheel:
        // What a window took from the window system goes on to its widget.
        if (lastTaken_ && static_cast<QInputEvent*>(event)->timestamp() == lastTaken_) return false;
        break;
      case QEvent::ContextMenu:
      case QEvent::InputMethod: break;
      default: return false;
    }
    if (!event->spontaneous() && event->type() != QEvent::ShortcutOverride) return false;
    if (!drops(w, 0)) return false;
    event->accept();
    return true;
  }

  void prune() {
    const quint32 t = now();
    std::erase_if(spans_, [t](const Span& s) { return !s.window || (!s.open && after(t, s.end + kKeptSpanMs)); });
    while (spans_.size() >= kKeptSpans) {
      const auto closed = std::find_if(spans_.begin(), spans_.end(), [](const Span& s) { return !s.open; });
      if (closed == spans_.end()) break;
      spans_.erase(closed);
    }
  }

  std::vector<Span> spans_;
  quint64 lastId_ = 0;
  quint32 offset_ = 0;
  bool haveOffset_ = false;
  ulong lastTaken_ = 0;
  // Buttons pressed during busy work and still down; those whose last press was dropped; and
  // those whose press after a dropped one was taken (its double-click is a press).
  Qt::MouseButtons held_, lastPressDropped_, pairing_;
  // Keys pressed during busy work, dropped until released; keys whose press was taken.
  QSet<int> dropKeys_, downTaken_;
};

Judge& judge() {
  static Judge* j = new Judge;
  return *j;
}

}  // namespace

Busy::Busy(QWidget* window) : span_(judge().begin(busyWindowOf(window))) {}

Busy::~Busy() { judge().end(span_); }

void Busy::passMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool Busy::active() { return judge().open > 0; }

void Busy::setWindowSystemClock(std::function<quint32()> clock) { judge().clock = std::move(clock); }

void Busy::setObserver(std::function<void(QWidget*, bool)> observer) { judge().observer = std::move(observer); }

}  // namespace sk::ui
