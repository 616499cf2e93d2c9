#pragma once
// A small window over the program while work runs that no window may act beside (the data
// file replaced): every window is held, the desktop still answered. Application modal without
// a loop of its own, so the work that shows it goes on; gone when deleted.
#include <QFrame>

namespace sk::ui {

class HoldingWindow : public QFrame {
  Q_OBJECT
 public:
  HoldingWindow(QWidget* over, const QString& text);
};

}  // namespace sk::ui
