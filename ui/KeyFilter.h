#pragma once
// The one application-wide event filter: it feeds key events to the hotkey and shortcut
// registries and activation changes to the activation dispatcher. Installed on the
// application the first time any of them is used; it sees only this program's keys.
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace sk::ui {

class KeyFilter : public QObject {
  Q_OBJECT
 public:
  static KeyFilter& instance();
  // Installs the filter on the running application (once; safe to call often).
  static void ensureInstalled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyFilter() = default;
  bool firstDelivery(QObject* watched, QEvent* event);

  // A key event climbs from the focus widget through its parents, and the application filter
  // sees every step; only the first one counts.
  QEvent* lastEvent_ = nullptr;
  QPointer<QWidget> lastReceiver_;
  bool lastResult_ = false;
};

}  // namespace sk::ui
