#pragma once
// A box with a list (a combo box) turns with the wheel only while the operator is in it, that is
// while it has the focus. The wheel over any other such box, as the pointer passes, changes
// nothing there and takes no focus: it goes on to what lies under the box (a scroll area scrolls),
// or nowhere. A box still takes the focus by a click or Tab, never by the wheel.
//
// One application-wide filter for every combo box, also Qt's own (a print dialog's): installed
// when the application object is made, and by ensureInstalled.
#include <QObject>

namespace sk::ui {

class WheelFocus : public QObject {
  Q_OBJECT
 public:
  // Installs the filter on the running application (once; safe to call often).
  static void ensureInstalled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WheelFocus() = default;
};

}  // namespace sk::ui
