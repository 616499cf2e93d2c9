#pragma once
// 票号框 of the document windows (stock document, stock-take sheet): "NO." and the number shown,
// the number alone while the box has the focus, so that another can be typed. Leaving the box
// (Enter moves the focus on) announces the number typed.
#include <QLineEdit>

namespace sk::stock {

class DocumentNumberBox : public QLineEdit {
  Q_OBJECT
 public:
  // next: where Enter moves the focus.
  explicit DocumentNumberBox(QWidget* parent, QWidget* next = nullptr);

  void setNext(QWidget* next) { next_ = next; }
  // Shows "NO." and the number.
  void showNumber(qint64 number);
  // The number the box holds, with or without "NO." (0 for a text that is no number).
  qint64 number() const;
  // The number typed becomes current; true: show that document. Leaving the box on the number
  // of the document being edited keeps the edit: the box shows it again, false.
  bool takeTypedNumber(qint64& current, bool editing);

 signals:
  // The box was left (not for another window or a menu); runs after the focus has moved.
  void left();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* next_ = nullptr;
};

}  // namespace sk::stock
