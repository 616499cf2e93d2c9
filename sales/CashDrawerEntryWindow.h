#pragma once
// 钱箱: a new cash-drawer entry. Shows the cash in the drawer, takes the amount taken out
// (negative) or put in, shows what remains and takes a remark; 确定 saves the entry. The window
// works from the position of the drawer it was given, as numbers: the entry saved is the one
// its boxes show.
#include "sales/CashDrawer.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace sk::sales {

// The refusal of an amount taken out beyond the cash the drawer holds.
QString TakenMoreThanHeldText(double cash);
// The refusal when the drawer changed after the window was opened (another entry saved).
QString DrawerChangedText(double cash);

class CashDrawerEntryWindow : public QDialog {
  Q_OBJECT
 public:
  // drawer: the position of the drawer as the list window shows it.
  explicit CashDrawerEntryWindow(const CashDrawerBalance& drawer, QWidget* parent = nullptr);

  // 确定: the amount must be an amount of money other than 0, and no more may be taken out than
  // the drawer holds; the entry is saved, or the refusal or the database's error shown and the
  // dialog stays open with its values. A drawer changed meanwhile is shown as it is now and
  // nothing is saved until 确定 is pressed again.
  void SaveCashDrawerEntry();

  QLineEdit* cashBox() const { return cash_; }
  QLineEdit* movedBox() const { return moved_; }
  QLineEdit* remainingBox() const { return remaining_; }
  QPlainTextEdit* remarkBox() const { return remark_; }

 private:
  // The boxes drawn from the drawer and the amount typed.
  void showDrawer();

  CashDrawerBalance drawer_;

  QLineEdit* cash_ = nullptr;       // 现金框
  QLineEdit* moved_ = nullptr;      // 拿走框
  QLineEdit* remaining_ = nullptr;  // 剩余框
  QPlainTextEdit* remark_ = nullptr;  // 备注框4
  QPushButton* ok_ = nullptr;       // 按钮1
  QPushButton* cancel_ = nullptr;   // 按钮2
};

}  // namespace sk::sales
