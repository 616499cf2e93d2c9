/*
 * Routes key and window events seen anywhere in the application to the hotkey, shortcut and
 * activation singletons. A key press, release or shortcut override goes to them only at its first
 * delivery, and every later step of the same event up the parent chain gets the verdict cached
 * then. When a top-level window is activated, deactivated, shown or hidden, an activation refresh
 * is scheduled.
 */
#include "ui/KeyFilter.h"

#include "ui/ActivationDispatcher.h"
#include "ui/HotkeyRegistry.h"
#include "ui/ShortcutRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace sk::ui {

KeyFilter& KeyFilter::instance() {
  static KeyFilter* filter = new KeyFilter;
  return *filter;
}

void KeyFilter::ensureInstalled() {
  // Turns null when the application it names is destroyed, so a later application gets the filter
  // again.
  static QPointer<QCoreApplication> installedOn;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installedOn == app) return;
  installedOn = app;
  app->installEventFilter(&instance());
}

bool KeyFilter::firstDelivery(QObject* watched, QEvent* event) {
  auto* w = static_cast<QWidget*>(watched);
  // The same event reaching an ancestor of its last receiver is that event climbing the parent
  // chain.
  if (event == lastEvent_ && lastReceiver_ && w != lastReceiver_ && w->isAncestorOf(lastReceiver_)) return false;
  lastEvent_ = event;
  lastReceiver_ = w;
  return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
      if (!watched->isWidgetType()) return false;
      // A later step of the chain gets the answer the first step got.
      if (!firstDelivery(watched, event)) return lastResult_;
      auto* key = static_cast<QKeyEvent*>(event);
      // The shortcut registry sees only the press and the release, not the override that comes
      // before the press.
      if (event->type() != QEvent::ShortcutOverride) ShortcutRegistry::instance().observeKey(key);
      lastResult_ = HotkeyRegistry::instance().handleKey(key);
      return lastResult_;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Hide:
    case QEvent::Show:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        // The registry forgets every held key when the deactivation leaves none of the program's
        // windows active.
        if (event->type() == QEvent::WindowDeactivate && !QApplication::activeWindow())
          ShortcutRegistry::instance().releaseAllKeys();
        // The flag is true for the three activation events and false for Show and Hide.
        ActivationDispatcher::instance().scheduleRefresh(event->type() == QEvent::WindowActivate ||
                                                         event->type() == QEvent::WindowDeactivate ||
                                                         event->type() == QEvent::ActivationChange);
      }
      return false;
    default:
      return false;
  }
}

}  // namespace sk::ui
