#pragma once
// "事件提醒：": the pop-up of a to-do item whose reminder is due, at the bottom right of the
// screen. The operator postpones the reminder by some minutes or marks the item handled with a
// note. At most one is open; it appears without taking the focus from the window in use.
#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace sk::sales {

class ReminderWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens the pop-up for the item (or returns the open one, unchanged).
  static ReminderWindow* open(const QString& id, const QString& text, const QDateTime& dueTime);
  // The open pop-up, or nullptr.
  static ReminderWindow* openWindow();

  // 确定(OK): postpone (过会提醒) or handle (不再提醒), then close.
  void ConfirmReminder();

 private:
  ReminderWindow();

  QLabel* timeLabel_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QRadioButton* later_ = nullptr;
  QRadioButton* done_ = nullptr;
  QComboBox* minutes_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLineEdit* id_ = nullptr;
};

}  // namespace sk::sales
