/*
 * Tracks which watched widgets are effectively active and calls their handlers when that changes.
 * refresh() compares each entry's stored flag with effectivelyActive(), runs every deactivation
 * before any activation, and repeats while a handler asked for another refresh. Focus changes
 * queue a refresh. A subwindowActivated signal from a QMdiArea above a watched widget refreshes at
 * once and also queues a refresh.
 */
#include "ui/ActivationDispatcher.h"

#include "ui/KeyFilter.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <algorithm>

namespace sk::ui {

ActivationDispatcher& ActivationDispatcher::instance() {
  static ActivationDispatcher* d = new ActivationDispatcher;
  KeyFilter::ensureInstalled();
  return *d;
}

ActivationDispatcher::ActivationDispatcher() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    connect(app, &QApplication::focusChanged, this, [this] { scheduleRefresh(false); });
}

bool ActivationDispatcher::effectivelyActive(QWidget* w) {
  if (!w || !w->isVisible()) return false;
  QWidget* top = w->window();
  if (top != QApplication::activeWindow()) return false;
  // Every QMdiSubWindow between w and its top-level window must be its area's current child, so a
  // widget inside a non-current child of an active frame counts as inactive.
  for (QWidget* p = w; p && p != top; p = p->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) {
      QMdiArea* area = sub->mdiArea();
      if (!area || area->currentSubWindow() != sub) return false;
    }
  }
  return true;
}

void ActivationDispatcher::connectMdiAreas(QWidget* w) {
  for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
    auto* area = qobject_cast<QMdiArea*>(p);
    if (!area || areas_.contains(QPointer<QObject>(area))) continue;
    areas_.append(area);
    connect(area, &QMdiArea::subWindowActivated, this, [this] { scheduleRefresh(true); });
  }
}

void ActivationDispatcher::watch(QWidget* w, std::function<void()> activated,
                                 std::function<void()> deactivated) {
  if (!w) return;
  // Re-watching replaces the handlers and resets the active flag to false, so refresh() calls
  // activated() again if the widget is active.
  unwatch(w);
  Watched entry;
  entry.widget = w;
  entry.activated = std::move(activated);
  entry.deactivated = std::move(deactivated);
  watched_.append(std::move(entry));
  connectMdiAreas(w);
  refresh();
}

void ActivationDispatcher::unwatch(QWidget* w) {
  // Destroyed widgets are also dropped, so unwatch(nullptr) removes only the dead entries.
  watched_.erase(std::remove_if(watched_.begin(), watched_.end(),
                                [w](const Watched& e) { return e.widget.isNull() || e.widget == w; }),
                 watched_.end());
}

bool ActivationDispatcher::isActive(const QWidget* w) const {
  for (const Watched& e : watched_)
    if (e.widget == w) return e.active;
  return false;
}

void ActivationDispatcher::scheduleRefresh(bool now) {
  if (now) refresh();
  // posted_ allows at most one queued refresh; with now set, the immediate refresh is still
  // followed by a queued one.
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, [this] { posted_ = false; refresh(); }, Qt::QueuedConnection);
}

void ActivationDispatcher::refresh() {
  if (refreshing_) {
    again_ = true;  // a handler changed the windows; look again when it returns
    return;
  }
  refreshing_ = true;
  do {
    again_ = false;
    // Windows destroyed while active are simply dropped: there is nothing left to call.
    unwatch(nullptr);
    QList<QWidget*> losing, gaining;
    QList<std::pair<int, QWidget*>> losingOrdered;
    for (Watched& e : watched_) {
      connectMdiAreas(e.widget);
      const bool now = effectivelyActive(e.widget);
      if (e.active && !now) losingOrdered.append({e.order, e.widget});
      if (!e.active && now) gaining.append(e.widget);
    }
    // Inner windows (activated later) give up first.
    std::sort(losingOrdered.begin(), losingOrdered.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, w] : losingOrdered) losing.append(w);
    // Frames before the windows inside them.
    auto depth = [](QWidget* w) {
      int d = 0;
      for (QWidget* p = w; p; p = p->parentWidget()) ++d;
      return d;
    };
    // The depth is the number of widgets from w up to its root, so a frame at depth 2 is activated
    // before its child at depth 4.
    std::stable_sort(gaining.begin(), gaining.end(),
                     [&depth](QWidget* a, QWidget* b) { return depth(a) < depth(b); });
    auto run = [this](QWidget* w, bool activate) {
      for (Watched& e : watched_) {
        if (e.widget != w || e.active == activate) continue;
        e.active = activate;
        if (activate) e.order = ++nextOrder_;
        // The handler is a copy, because a handler that calls watch() or unwatch() changes
        // watched_ while it runs.
        auto handler = activate ? e.activated : e.deactivated;
        if (handler) handler();
        return;
      }
    };
    for (QWidget* w : losing) {
      QPointer<QWidget> guard(w);
      if (guard) run(w, false);
    }
    for (QWidget* w : gaining) {
      QPointer<QWidget> guard(w);
      // Checked again because a deactivation handler may have changed which window is active.
      if (guard && effectivelyActive(w)) run(w, true);
    }
  } while (again_);
  refreshing_ = false;
}

}  // namespace sk::ui
