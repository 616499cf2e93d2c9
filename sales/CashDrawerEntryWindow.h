#pragma once
// 钱箱: a new cash-drawer entry. Shows the cash in the drawer, takes the amount taken out
// (negative) or put in, shows what remains and takes a remark; 确定 saves the entry.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sk::sales {

// The refusal of an amount taken out beyond the cash the drawer holds.
QString TakenMoreThanHeldText(double cash);

class CashDrawerEntryWindow : public QDialog {
  Q_OBJECT
 public:
  // cashText: the cash in the drawer as the list window shows it.
  explicit CashDrawerEntryWindow(const QString& cashText, QWidget* parent = nullptr);

  // 确定: the amount must be a number, and no more may be taken out than the drawer holds now;
  // the entry is saved, or the database's error shown and the dialog stays open with its values.
  void SaveCashDrawerEntry();

  QLineEdit* cashBox() const { return cash_; }
  QLineEdit* movedBox() const { return moved_; }
  QLineEdit* remainingBox() const { return remaining_; }
  QPlainTextEdit* remarkBox() const { return remark_; }

 private:
  void updateRemaining();

  QLineEdit* cash_ = nullptr;       // 现金框
  QLineEdit* moved_ = nullptr;      // 拿走框
  QLineEdit* remaining_ = nullptr;  // 剩余框
  QPlainTextEdit* remark_ = nullptr;  // 备注框4
  QPushButton* ok_ = nullptr;       // 按钮1
  QPushButton* cancel_ = nullptr;   // 按钮2
};

}  // namespace sk::sales
