#pragma once
// The one balloon tip of the program: a small bubble whose stem points at a control, shown
// beside the control rather than over it, so that the refused value stays in sight and can be
// corrected at once. It takes no input: a click on it is passed on to what lies below, and the first key
// typed or click made anywhere in the program hides it (the key or click still goes where it
// was meant to); otherwise it goes after a few seconds. Showing a tip while one is up replaces
// its text and place and counts the full time again, so a repeated warning stays readable.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QTimer;

namespace sk::prompts {

class BalloonTip : public QWidget {
  Q_OBJECT
 public:
  static BalloonTip& instance();

  // Shows text (under a bold title when one is given) pointing at `at` (global), a point inside
  // anchor: below the line of the anchor that the point lies in (the whole of a one-line box),
  // or above it where the screen has no room below. Without an anchor the stem touches `at`.
  void showAt(QWidget* anchor, const QPoint& at, const QString& text, const QString& title = {});
  QString text() const;
  // The point the stem touches, in global coordinates.
  QPoint stemTip() const;
  // How long a tip stays up; the timer that hides it.
  int displayTime() const { return displayTime_; }
  void setDisplayTime(int milliseconds) { displayTime_ = milliseconds; }
  QTimer* expiryTimer() const { return expiry_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  BalloonTip();
  // Hides the tip and gives click to the widget below it.
  void passOn(const QMouseEvent& click);

  QLabel* label_ = nullptr;
  QTimer* expiry_ = nullptr;
  QPointer<QWidget> anchor_;
  int displayTime_ = 5000;
  int stemX_ = 0;        // where the stem stands, from the left edge
  bool stemAbove_ = true;  // the stem at the top edge: the tip is below what it points at
  // Input arriving while the tip is shown (the key or click that led to it) does not hide it.
  bool armed_ = false;
};

}  // namespace sk::prompts
