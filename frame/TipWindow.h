#pragma once
// "操作小提示：" — a small note at the bottom right of the screen that closes itself after a
// countdown shown in its caption.
#include <QWidget>

class QLabel;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace sk {

class TipWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TipWindow(QWidget* parent = nullptr);

  void setTipText(const QString& text);
  int TipCountdown() const { return countdown_; }
  QTimer* countdownTimer() const { return timer_; }
  // Starts the countdown again from 10.
  void restartCountdown();
  // One second of the countdown (the timer's tick).
  void tick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCountdown();

  int countdown_ = 10;
  QLabel* icon_ = nullptr;
  QLabel* heading_ = nullptr;
  QGroupBox* group_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QTimer* timer_ = nullptr;
};

// Shows the tip window with text (an open one takes the new text and counts from 10 again).
TipWindow* ShowOperationTip(const QString& text);

}  // namespace sk
