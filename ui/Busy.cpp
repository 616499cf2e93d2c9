#include "ui/Busy.h"

#include "platform/db/BesideWork.h"
#include "platform/db/Connection.h"
#include "ui/KeyRepeats.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <memory>
#include <private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

namespace sk::ui {

namespace {

using Wsi = QWindowSystemInterface;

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
  bool stopped;
  // Work beside the window thread: the job, what runs when it ends, for whom, and the
  // connection that hears of its failure.
  std::shared_ptr<db::BesideJob> job;
  std::function<void()> then;
  QPointer<QWidget> target;
  bool targeted = false;  // begun for a widget (else for no window in particular)
  db::Connection* errorsTo = nullptr;
  bool finishing = false;
};

// Input or a command kept for after a window's busy work.
struct Kept {
  QPointer<QWidget> window;
  std::function<void()> run;
};

// The application filter that judges input. Input from the window system is judged where the
// window system hands it to a window, before any widget sees it (a dropped click moves no focus);
// input handed straight to a widget (a test's) is dropped while the widget's window is busy.
class Judge : public QObject {
 public:
  // Watching from the application's start: a key's hold is told from the press that began it,
  // also when busy work begins while the key is down.
  void watch() {
    if (watching_) return;
    if (QCoreApplication* app = QCoreApplication::instance()) {
      app->installEventFilter(this);
      watching_ = true;
    }
  }

  std::function<quint32()> clock;
  std::function<void(QWidget*, bool)> observer;
  std::function<void(db::Connection&)> workerHook;
  int open = 0;

  quint64 begin(QWidget* window) {
    if (open++ == 0) {
      // In front of the other application filters, so that the hotkeys never see what is dropped.
      if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        if (!quitWatched_) {
          quitWatched_ = true;
          connect(app, &QCoreApplication::aboutToQuit, this, [this] {
            stopAll();
            db::BesideWorkers::instance().shutDown();
          });
        }
      }
    }
    prune();
    const bool stopped = ending_ || closing(window);
    spans_.push_back({++lastId_, window, now(), 0, true, stopped, nullptr});
    pointAtPointer();
    if (observer) observer(window, true);
    return lastId_;
  }

  void end(quint64 id) {
    Span* s = span(id);
    if (!s || !s->open) return;
    if (observer) observer(s->window, false);
    s = span(id);
    s->end = now();
    s->open = false;
    s->job.reset();
    s->then = nullptr;
    pointAtPointer();
    if (--open == 0) ending_ = false;
    closeWhatWaited();
    if (!kept_.empty() || (open == 0 && !idle_.empty())) scheduleFlush();
    // Input held back while messages ran wakes no one: the event loop would take it only with
    // the next event that comes.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
  }

  Span* span(quint64 id) {
    for (Span& s : spans_)
      if (s.id == id) return &s;
    return nullptr;
  }

  quint32 now() const {
    if (clock) return clock();
    return quint32(monotonicMs()) - offset_;
  }

  // The open span whose window holds w (the outermost), or nullptr.
  const Span* openSpanOver(const QWidget* w) const {
    if (!w) return nullptr;
    for (const Span& s : spans_)
      if (s.open && s.window && contains(s.window, w)) return &s;
    return nullptr;
  }

  void keep(const QWidget* w, std::function<void()> fn) {
    const Span* s = openSpanOver(w);
    if (!s) {
      fn();
      return;
    }
    kept_.push_back({s->window, std::move(fn)});
  }

  void whenIdle(std::function<void()> fn) {
    if (open == 0) {
      fn();
      return;
    }
    idle_.push_back(std::move(fn));
  }

  // The program ends while work waits: every piece stops.
  void stopAll() {
    ending_ = open > 0;
    for (Span& s : spans_)
      if (s.open) stop(s);
  }

  // The work of span id has ended (or ends now, having been waited for): its continuation runs,
  // unless the work was stopped or its window is gone, and the window is live again.
  void finish(quint64 id) {
    Span* s = span(id);
    if (!s || !s->open || s->finishing || !s->job || !s->job->done()) return;
    if (passing_ > 0) {
      // Not inside a step that lets messages pass: after it.
      deferred_.push_back(id);
      return;
    }
    s->finishing = true;
    const std::shared_ptr<db::BesideJob> job = s->job;
    std::function<void()> then = std::move(s->then);
    const QPointer<QWidget> target = s->target;
    db::Connection* errorsTo = s->errorsTo;
    if (job->completed() && !s->stopped && (target || !s->targeted) && then) {
      if (errorsTo) {
        const db::DbError e = job->error();
        if (e.isError()) errorsTo->restoreError(e);
      }
      then();  // may start more work, for this window too
    }
    end(id);
  }

  // Runs later what ended during a step that let messages pass.
  void finishDeferred() {
    std::vector<quint64> ids;
    ids.swap(deferred_);
    for (quint64 id : ids) QMetaObject::invokeMethod(this, [this, id] { finish(id); }, Qt::QueuedConnection);
  }

  int passing_ = 0;
  int moment = Busy::kMomentMs;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && watched->isWidgetType())
      return closeRequested(static_cast<QWidget*>(watched), event);
    if (watched->isWindowType()) return event->spontaneous() && windowEvent(static_cast<QWindow*>(watched), event);
    if (watched->isWidgetType()) return widgetEvent(static_cast<QWidget*>(watched), event);
    return false;
  }

 private:
  enum class Verdict { Take, Drop, Keep };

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

  static void stop(Span& s) {
    s.stopped = true;
    if (s.job) s.job->stop();
  }

  // ---- Closing a busy window ----

  // Whether closing `closed` closes window: the window itself, one it lies in, or the widget an
  // MDI child shows.
  static bool closes(const QWidget* closed, const QWidget* window) {
    if (!closed || !window) return false;
    if (window == closed || closed->isAncestorOf(window)) return true;
    const auto* sub = qobject_cast<const QMdiSubWindow*>(window);
    return sub && sub->widget() == closed;
  }

  bool closing(const QWidget* window) const {
    return std::any_of(closeWaiting_.begin(), closeWaiting_.end(),
                       [window](const QPointer<QWidget>& w) { return closes(w, window); });
  }

  // A busy window asked to close stops its work and closes once the work has given up.
  bool closeRequested(QWidget* w, QEvent* event) {
    if (open == 0 || !(w->isWindow() || qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QMdiSubWindow*>(w->parentWidget())))
      return false;
    bool busy = false;
    for (Span& s : spans_)
      if (s.open && closes(w, s.window)) {
        stop(s);
        busy = true;
      }
    if (!busy) return false;
    event->ignore();
    if (std::find(closeWaiting_.begin(), closeWaiting_.end(), w) == closeWaiting_.end()) closeWaiting_.push_back(w);
    return true;
  }

  void closeWhatWaited() {
    for (auto it = closeWaiting_.begin(); it != closeWaiting_.end();) {
      QPointer<QWidget> w = *it;
      if (!w) {
        it = closeWaiting_.erase(it);
        continue;
      }
      bool busy = false;
      for (const Span& s : spans_) busy = busy || (s.open && closes(w, s.window));
      if (busy) {
        ++it;
        continue;
      }
      it = closeWaiting_.erase(it);
      QMetaObject::invokeMethod(w, [w] { if (w) w->close(); }, Qt::QueuedConnection);
    }
  }

  // ---- The busy pointer ----

  // The busy pointer shows while the pointer is over a busy window's content (an MDI child's
  // title bar stays free): set as the pointer moves, and as work begins and ends.
  void pointAt(const QWidget* under) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    const Span* s = openSpanOver(under);
    const bool busy = s && !(under == s->window && qobject_cast<QMdiSubWindow*>(s->window.data()));
    if (busy == pointerSet_) return;
    pointerSet_ = busy;
    if (busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
  }
  void pointAtPointer() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) pointAt(QApplication::widgetAt(QCursor::pos()));
  }

  // ---- Judging input ----

  bool covers(const Span& s, quint32 ts) const { return after(ts, s.start) && (s.open || !after(ts, s.end)); }

  // Input made at ts (0: no time known, so now) for target: taken, dropped as made during busy
  // work, or kept for after the work as made for a busy window before the work began. The title
  // bar of a busy MDI child is no input to its work.
  // together: input made within Busy::kTypedTogetherMs of the work's beginning counts as made
  // before it (a command key typed together with the one that began the work).
  Verdict verdict(const QWidget* target, ulong ts, bool together = false) const {
    if (!target) return Verdict::Take;
    bool before = false;
    for (const Span& s : spans_) {
      if (!s.window || !contains(s.window, target)) continue;
      if (s.open && target == s.window && qobject_cast<QMdiSubWindow*>(s.window.data())) return Verdict::Take;
      const bool early = together && ts != 0 && !after(quint32(ts), s.start + Busy::kTypedTogetherMs);
      if (!early && (ts == 0 ? s.open : covers(s, quint32(ts)))) return Verdict::Drop;
      if (s.open) before = true;
    }
    return before ? Verdict::Keep : Verdict::Take;
  }

  // A key that types no text (a function key, Esc, Del, Enter, an arrow, or one held with Ctrl
  // or Alt) is a command's.
  static bool commandKey(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    const QString t = key->text();
    return t.isEmpty() || t.at(0).unicode() < 0x20 || t.at(0).unicode() == 0x7f;
  }

  // Whether ts is the time of the input being given back to the window system now.
  bool givenBack(ulong ts) const { return givingBack_ && ts == givenBackTs_; }

  void keepInput(const QWidget* target, std::function<void()> giveBack) {
    const Span* s = openSpanOver(target);
    kept_.push_back({s ? s->window : nullptr, std::move(giveBack)});
  }

  void giveBack(ulong ts, const std::function<void()>& deliver) {
    givingBack_ = true;
    givenBackTs_ = ts;
    deliver();
    givingBack_ = false;
  }

  void taken(ulong ts) {
    if (ts) lastTaken_ = ts;
  }

  bool windowEvent(QWindow* window, QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: return mouseEvent(window, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        const ulong ts = w->timestamp();
        if (givenBack(ts)) return false;
        observe(ts);
        const QWidget* target = mouseTarget(widgetOf(window), w->position());
        switch (verdict(target, ts)) {
          case Verdict::Drop: return true;
          case Verdict::Keep: {
            QPointer<QWindow> win(window);
            const QPointF local = w->position(), global = w->globalPosition();
            const QPoint pixels = w->pixelDelta(), angle = w->angleDelta();
            const Qt::KeyboardModifiers mods = w->modifiers();
            keepInput(target, [this, win, ts, local, global, pixels, angle, mods] {
              if (win) giveBack(ts, [&] { Wsi::handleWheelEvent(win, ts, local, global, pixels, angle, mods); });
            });
            return true;
          }
          case Verdict::Take: break;
        }
        taken(ts);
        return false;
      }
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return keyEvent(window, static_cast<QKeyEvent*>(event));
      default: return false;
    }
  }

  bool mouseEvent(QWindow* window, QMouseEvent* m) {
    const Qt::MouseButton b = m->button();
    const ulong ts = m->timestamp();
    if (givenBack(ts) && m->type() != QEvent::MouseMove) {
      if (m->type() == QEvent::MouseButtonPress) downTakenButtons_ |= b;
      if (m->type() == QEvent::MouseButtonRelease) downTakenButtons_ &= ~b;
      return false;
    }
    switch (m->type()) {
      case QEvent::MouseButtonPress: {
        observe(ts);
        const bool followsDropped = lastPressDropped_ & b;
        QWidget* target = mouseTarget(widgetOf(window), m->position());
        const Verdict v = keptButtons_ & b ? Verdict::Keep : verdict(target, ts);
        if (v == Verdict::Drop) {
          held_ |= b;
          lastPressDropped_ |= b;
          pairing_ &= ~b;
          return true;
        }
        lastPressDropped_ &= ~b;
        held_ &= ~b;
        if (v == Verdict::Keep) {
          keptButtons_ |= b;
          keepMouse(window, target, m);
          return true;
        }
        // The window system would make a double-click of this press and the dropped one.
        pairing_ = followsDropped ? pairing_ | b : pairing_ & ~b;
        downTakenButtons_ |= b;
        taken(ts);
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        if (held_ & b) return true;         // its press was dropped
        if (keptButtons_ & b) {
          // Its press comes again after the work, and with it this.
          if (lastKeptPress_) *lastKeptPress_ = true;
          return true;
        }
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
        observe(ts);
        if (held_ & b) {
          held_ &= ~b;
          return true;
        }
        if (keptButtons_ & b) {
          keptButtons_ &= ~b;
          keepMouse(window, mouseTarget(widgetOf(window), m->position()), m);
          return true;
        }
        // A press taken before busy work ends after it: a click on a busy window's button is a
        // command, which never runs inside the work.
        if (downTakenButtons_ & b) {
          QWidget* target = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : mouseTarget(widgetOf(window), m->position());
          if (verdict(target, 0) != Verdict::Take) {
            keepMouse(window, target, m);
            return true;
          }
        }
        downTakenButtons_ &= ~b;
        taken(ts);  // a press taken before the work ends as it began
        return false;
      }
      case QEvent::MouseMove:
        if (open > 0 || pointerSet_) pointAt(mouseTarget(widgetOf(window), m->position()));
        return (held_ || keptButtons_) && (m->buttons() & (held_ | keptButtons_));
      default: return false;
    }
  }

  void keepMouse(QWindow* window, const QWidget* target, const QMouseEvent* m) {
    QPointer<QWindow> win(window);
    const ulong ts = m->timestamp();
    const QPointF local = m->position(), global = m->globalPosition();
    const Qt::MouseButtons state = m->buttons();
    const Qt::MouseButton button = m->button();
    const QEvent::Type type = m->type();
    const Qt::KeyboardModifiers mods = m->modifiers();
    const QPointingDevice* device = m->pointingDevice();
    // Whether the window system made a double-click of this press and the one before.
    auto doubled = std::make_shared<bool>(false);
    if (type == QEvent::MouseButtonPress) lastKeptPress_ = doubled;
    keepInput(target, [this, win, ts, local, global, state, button, type, mods, device, doubled] {
      if (!win) return;
      // The press was seen once already: given back, it is a double-click only where it was one.
      if (type == QEvent::MouseButtonPress && !*doubled) QGuiApplicationPrivate::mousePressButton = Qt::NoButton;
      giveBack(ts, [&] {
        Wsi::handleMouseEvent<Wsi::SynchronousDelivery>(win, ts, device, local, global, state, button, type, mods);
      });
    });
  }

  // beginsHold: the press begins a hold of its key (no repeat, whatever Qt's mark says).
  void keepKey(QWindow* window, const QWidget* target, const QKeyEvent* key, bool beginsHold = false) {
    QPointer<QWindow> win(window);
    const ulong ts = key->timestamp();
    const QEvent::Type type = key->type();
    const int k = key->key();
    const Qt::KeyboardModifiers mods = key->modifiers();
    const QString text = key->text();
    const bool repeat = key->isAutoRepeat();
    const ushort count = ushort(key->count());
    keepInput(target, [this, win, ts, type, k, mods, text, repeat, count, beginsHold] {
      if (!win) return;
      givenBackBeginsHold_ = beginsHold;
      giveBack(ts, [&] { Wsi::handleKeyEvent<Wsi::SynchronousDelivery>(win, ts, type, k, mods, text, repeat, count); });
      givenBackBeginsHold_ = false;
    });
  }

  // A key's hold: from a press that is no repeat to the next such press. A hold whose press was
  // dropped is dropped to its end, repeats and all; one whose press was kept for after the work
  // is kept to its end, in order.
  enum class Hold { Taken, Dropped, Kept };

  bool keyEvent(QWindow* window, QKeyEvent* key) {
    const int k = key->key();
    const ulong ts = key->timestamp();
    const QEvent::Type type = key->type();
    if (givenBack(ts)) {
      if (type == QEvent::KeyPress && givenBackBeginsHold_) holds_[k] = Hold::Taken;
      return false;
    }
    QWidget* target = keyTarget(widgetOf(window));
    if (type == QEvent::ShortcutOverride) {
      // Decided before the press arrives: taken here, an override keeps a shortcut from firing,
      // and the press is then dropped or kept for after the work.
      const Hold hold = repeats_.wouldRepeat(key) ? holds_.value(k, Hold::Taken) : Hold::Taken;
      if (hold == Hold::Taken && verdict(target, ts, commandKey(key)) == Verdict::Take) return false;
      key->accept();
      return true;
    }
    observe(ts);
    const bool repeat = repeats_.isRepeat(key);
    if (type == QEvent::KeyPress && !repeat) {
      // A new hold.
      switch (verdict(target, ts, commandKey(key))) {
        case Verdict::Drop: holds_[k] = Hold::Dropped; return true;
        case Verdict::Keep:
          holds_[k] = Hold::Kept;
          keepKey(window, target, key, true);
          return true;
        case Verdict::Take: break;
      }
      holds_[k] = Hold::Taken;
      taken(ts);
      return false;
    }
    // A repeat or a release: it belongs to its hold.
    const Hold hold = holds_.value(k, Hold::Taken);
    if (hold == Hold::Dropped) return true;
    if (hold == Hold::Kept) {
      keepKey(window, target, key);
      return true;
    }
    // A key held since before the work loses the repeats made during it; its release is taken
    // where it is (a command on the release waits for the work by itself).
    if (repeat && verdict(target, ts) != Verdict::Take) return true;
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
        if (givenBack(static_cast<QInputEvent*>(event)->timestamp())) return false;
        if (!event->spontaneous() && event->type() != QEvent::ShortcutOverride) return false;
        break;
      case QEvent::ContextMenu:
        if (!event->spontaneous()) return false;
        break;
      // Text an input method commits comes from no window-system key: it is input like a key.
      case QEvent::InputMethod: break;
      default: return false;
    }
    if (!openSpanOver(w)) return false;
    event->accept();
    return true;
  }

  // ---- After the work ----

  void scheduleFlush() {
    if (flushPosted_ || !QCoreApplication::instance()) return;
    flushPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { flush(); }, Qt::QueuedConnection);
  }

  // Runs what was kept for windows no longer busy, in order; a window busy again keeps the rest
  // of its own. Then, with no work open, what waited for that.
  void flush() {
    flushPosted_ = false;
    std::vector<QWidget*> stillBusy;
    for (size_t i = 0; i < kept_.size();) {
      Kept& k = kept_[i];
      if (!k.window) {
        kept_.erase(kept_.begin() + qsizetype(i));
        continue;
      }
      if (std::find(stillBusy.begin(), stillBusy.end(), k.window.data()) != stillBusy.end() ||
          openSpanOver(k.window)) {
        stillBusy.push_back(k.window);
        ++i;
        continue;
      }
      std::function<void()> run = std::move(k.run);
      kept_.erase(kept_.begin() + qsizetype(i));
      run();  // may start work of its own, and keep more
      stillBusy.clear();
      i = 0;
    }
    if (open == 0 && !idle_.empty()) {
      std::deque<std::function<void()>> idle;
      idle.swap(idle_);
      while (!idle.empty()) {
        std::function<void()> fn = std::move(idle.front());
        idle.pop_front();
        if (open > 0) {
          idle_.push_back(std::move(fn));  // work begun meanwhile: the rest waits for it too
          continue;
        }
        fn();
      }
    }
  }

  void prune() {
    const quint32 t = now();
    std::erase_if(spans_, [t](const Span& s) { return !s.open && (!s.window || after(t, s.end + kKeptSpanMs)); });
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
  bool ending_ = false;
  ulong lastTaken_ = 0;
  // Buttons pressed during busy work and still down; those whose last press was dropped; those
  // whose press after a dropped one was taken (its double-click is a press); those whose press
  // waits for after the work; those whose press was taken and not yet released.
  Qt::MouseButtons held_, lastPressDropped_, pairing_, keptButtons_, downTakenButtons_;
  QHash<int, Hold> holds_;
  KeyRepeats repeats_;
  std::deque<Kept> kept_;
  std::deque<std::function<void()>> idle_;
  std::vector<QPointer<QWidget>> closeWaiting_;
  bool pointerSet_ = false;
  bool flushPosted_ = false;
  std::shared_ptr<bool> lastKeptPress_;
  bool givingBack_ = false;
  ulong givenBackTs_ = 0;
  bool givenBackBeginsHold_ = false;
  bool quitWatched_ = false;
  bool watching_ = false;
  std::vector<quint64> deferred_;
};

Judge& judge() {
  static Judge* j = new Judge;
  j->watch();
  return *j;
}

}  // namespace

Busy::Busy(QWidget* window) : span_(judge().begin(busyWindowOf(window))) {}

Busy::~Busy() { judge().end(span_); }

void Busy::start(QWidget* window, db::Connection& db, std::function<void(db::Connection&)> work,
                 std::function<void()> then, Options options) {
  start(window, &db, std::move(work), std::move(then),
        options.guardLimitMs < 0 ? db.guardTimeLimit() : options.guardLimitMs);
}

void Busy::start(QWidget* window, std::function<void()> work, std::function<void()> then) {
  start(window, nullptr, [work = std::move(work)](db::Connection&) { work(); }, std::move(then), 0);
}

void Busy::start(QWidget* window, db::Connection* db, std::function<void(db::Connection&)> work,
                 std::function<void()> then, int guardLimitMs) {
  Judge& j = judge();
  const QPointer<QWidget> target(window);
  const quint64 id = j.begin(busyWindowOf(window));
  if (j.span(id)->stopped) {  // its window is closing
    j.end(id);
    return;
  }
  // Inside a transaction only this connection sees what it wrote; a closed one fails as ever;
  // a database in memory has no file another connection could open. Without an application
  // there is no window thread to keep going.
  if (!QCoreApplication::instance() ||
      (db && (db->transactionDepth() > 0 || !db->isOpen() || db->path() == QLatin1String(":memory:")))) {
    db::Connection none;
    work(db ? *db : none);
    if ((target || !window) && then) then();
    j.end(id);
    return;
  }
  std::function<void(db::Connection&)> hook = j.workerHook;
  std::shared_ptr<db::BesideJob> job = db::BesideWorkers::instance().start(
      db ? db->path() : QString(), guardLimitMs,
      [work = std::move(work), hook](db::Connection& c) {
        if (hook) hook(c);
        work(c);
      },
      [id] {
        QMetaObject::invokeMethod(&judge(), [id] { judge().finish(id); }, Qt::QueuedConnection);
      });
  Span* s = j.span(id);
  s->job = job;
  s->then = std::move(then);
  s->target = target;
  s->targeted = window != nullptr;
  s->errorsTo = db;
  // Work of a moment (a count, a page) has its result put in at once: the window never shows
  // busy for it.
  const int moment = j.moment;
  if (moment < 0) job->wait();
  if (moment < 0 || (moment > 0 && job->waitFor(moment))) j.finish(id);
}

void Busy::passMessages() {
  if (!QCoreApplication::instance()) return;
  Judge& j = judge();
  ++j.passing_;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (--j.passing_ == 0) j.finishDeferred();
}

void Busy::watchInput() { judge(); }

void Busy::stopAll() {
  judge().stopAll();
  db::BesideWorkers::instance().shutDown();
}

bool Busy::active() { return judge().open > 0; }

bool Busy::busy(const QWidget* w) { return judge().openSpanOver(w) != nullptr; }

void Busy::afterWork(const QWidget* w, std::function<void()> fn) { judge().keep(w, std::move(fn)); }

void Busy::whenIdle(std::function<void()> fn) { judge().whenIdle(std::move(fn)); }

void Busy::setWindowSystemClock(std::function<quint32()> clock) { judge().clock = std::move(clock); }

void Busy::setObserver(std::function<void(QWidget*, bool)> observer) { judge().observer = std::move(observer); }

void Busy::setWorkerHook(std::function<void(db::Connection&)> hook) { judge().workerHook = std::move(hook); }

void Busy::setMoment(int ms) { judge().moment = ms; }

int Busy::moment() { return judge().moment; }

}  // namespace sk::ui
