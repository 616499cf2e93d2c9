#pragma once
// A small window over the program while work runs that no window may act beside (the data
// file replaced): every window is held, the desktop still answered. Application modal without
// a loop of its own, so the work that shows it goes on; gone when deleted, and not before: a
// close asked of it (Alt+F4) is refused, since the windows it holds must not go on meanwhile.
#include <QFrame>

namespace sk::ui {

class HoldingWindow : public QFrame {
  Q_OBJECT
 public:
  HoldingWindow(QWidget* over, const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace sk::ui
