#pragma once
// The one balloon tip of the program: a small bubble whose stem points at a place on the screen,
// gone after a few seconds or on a click. Showing a tip while one is up replaces its text and
// place and counts the full time again, so a repeated warning stays readable.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;

namespace sk::prompts {

class BalloonTip : public QWidget {
  Q_OBJECT
 public:
  static BalloonTip& instance();

  // Shows text (under a bold title when one is given) with the stem's tip at `at` (global).
  void showAt(QWidget* anchor, const QPoint& at, const QString& text, const QString& title = {});
  QString text() const;
  // The point the stem touches, in global coordinates.
  QPoint stemTip() const { return pos() + stemOffset(); }
  // How long a tip stays up; the timer that hides it.
  int displayTime() const { return displayTime_; }
  void setDisplayTime(int milliseconds) { displayTime_ = milliseconds; }
  QTimer* expiryTimer() const { return expiry_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  BalloonTip();
  static QPoint stemOffset();

  QLabel* label_ = nullptr;
  QTimer* expiry_ = nullptr;
  QPointer<QWidget> anchor_;
  int displayTime_ = 5000;
};

}  // namespace sk::prompts
