#pragma once
// 积分转账窗口: moves points from one member (转出客户) to another (转入客户): two journal rows in
// one transaction, "转积分给[B]" −amount for A and "从[A]那转入积分" +(amount − fee) for B. It
// shows both members' points and, as a preview of exactly what is saved, what arrives (实转)
// and what each owns afterwards; the preview follows every box and stays empty for a transfer
// the save refuses (its whole check, both members included). A modal dialog; the members
// come from the search drop-down under their boxes (Space takes a row) or from the customer
// list as picker.
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
}

namespace sk::sales {

class PointsTransferWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PointsTransferWindow(QWidget* parent = nullptr);

  void SavePointsTransfer();
  void PreviewTransfer();
  // The giving (1) or receiving (2) member's points, for the customer named in the box (none
  // for a name that is no customer's).
  void ShowMemberPoints(int which);
  void OpenCustomerPicker(int which);
  // Which member box the drop-down shows rows for (1 客户框, 2 客户框1).
  int TransferPickTarget() const { return target_; }

  QLineEdit* giverBox() const { return giver_; }
  QLineEdit* receiverBox() const { return receiver_; }
  ui::ReportList* dropDown() const { return dropDown_; }

 private:
  void build();
  void search(int which);
  // The box a refusal of field (PointsResult::Field) points at.
  QLineEdit* boxOf(int field) const;

  int target_ = 1;
  // The members' points as shown; none while a box names no customer.
  std::optional<double> giverOwns_, receiverOwns_;
  QLineEdit* giver_ = nullptr;          // 客户框
  QLineEdit* giverPoints_ = nullptr;    // 拥有积分框
  QLineEdit* giverAfter_ = nullptr;     // 拥有积分框1
  QLineEdit* receiver_ = nullptr;       // 客户框1
  QLineEdit* receiverPoints_ = nullptr; // 拥有积分框3
  QLineEdit* receiverAfter_ = nullptr;  // 拥有积分框2
  QLineEdit* amount_ = nullptr;         // 转账金额框
  QLineEdit* fee_ = nullptr;            // 手续费框
  QLineEdit* net_ = nullptr;            // 实转框
  QPushButton* giverButton_ = nullptr;
  QPushButton* receiverButton_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
  ui::ReportList* dropDown_ = nullptr;  // 超级列表框1
  lists::DropDownPick* pick_ = nullptr;
};

// The window as a modal dialog; returns when it has closed.
void RunPointsTransferWindow(QWidget* parent);
// 积分转账 of the main window's menu and toolbar: modal, without owner.
void OpenPointsTransfer();

}  // namespace sk::sales
