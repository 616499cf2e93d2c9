#pragma once
// 积分兑换窗口: one points entry for one member, in the mode of its tag:
//  - "积分兑换": the member takes goods for points (a stock line out and the points off);
//  - "积分操作" (积分操作窗口): points added or taken off for a reason.
// A modal dialog. The member and the goods come from the search drop-down beside their boxes
// (Space takes a row) or from the customer and goods lists as pickers. F2 saves, Esc closes;
// with 添加后关闭窗口 not ticked it stays open for the next entry and only the member box empties.
#include <QDialog>
#include <QString>
#include <optional>

#include "lists/SearchDropDown.h"
#include "sales/PointsEntry.h"
#include "ui/WindowHotkeys.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace sk::ui {
class ReportList;
}
namespace sk::lists {
class DropDownPick;
}

namespace sk::sales {

inline const QString PointsRedemptionTag = QStringLiteral("积分兑换");
inline const QString PointsAdjustmentTag = QStringLiteral("积分操作");

class PointsRedeemWindow : public QDialog {
  Q_OBJECT
 public:
  PointsRedeemWindow(QWidget* parent, const QString& tag);

  const QString& tag() const { return tag_; }
  bool isAdjustment() const { return tag_ == PointsAdjustmentTag; }

  void SavePointsEntry();
  // 剩余积分: the member's points less (redemption) or plus (adjustment) the points typed; empty
  // while the member is no customer or the save refuses the points (a number that breaks its
  // rule, or more than the member owns taken off).
  void ShowRemainingPoints();
  // The member's points and level, as leaving the member box shows them.
  void ShowMemberPoints();
  // The pickers (the customer and goods lists, owned by this window).
  void OpenCustomerPicker();
  void OpenGoodsPicker();

  QLineEdit* customerBox() const { return customer_; }
  QLineEdit* barcodeBox() const { return barcode_; }
  ui::ReportList* dropDown() const { return dropDown_; }
  lists::DropDownPick* pick() const { return pick_; }

 private:
  void build();
  QWidget* boxOf(int field) const;
  // The entry as the boxes show it, for the preview and the save alike.
  PointsRedemption redemption() const;
  PointsAdjustment adjustment() const;
  // Where the drop-down of box (with its picker button) opens.
  lists::DropDownPlace besideBox(const QLineEdit* box, const QWidget* button) const;

  QString tag_;
  ui::WindowHotkeys saveKey_;  // F2
  std::optional<double> owns_;  // the member's points; none while the box names no customer
  QLabel* heading_ = nullptr;        // 标签2
  QLabel* level_ = nullptr;          // 标签
  QLabel* barcodeLabel_ = nullptr;   // 标签3
  QLabel* quantityLabel_ = nullptr;  // 标签1
  QLabel* pointsLabel_ = nullptr;    // 标签7
  QLabel* remainingLabel_ = nullptr; // 标签8
  QLabel* hint_ = nullptr;           // 标签4
  QLineEdit* customer_ = nullptr;    // 客户框
  QLineEdit* owned_ = nullptr;       // 拥有积分框
  QLineEdit* barcode_ = nullptr;     // 条码框
  QComboBox* reason_ = nullptr;      // 组合框1
  QLineEdit* quantity_ = nullptr;    // 数量框
  QLineEdit* points_ = nullptr;      // 所需积分框
  QLineEdit* remaining_ = nullptr;   // 剩余积分框
  QPushButton* customerButton_ = nullptr;
  QPushButton* goodsButton_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QPushButton* confirm_ = nullptr;
  QPushButton* cancel_ = nullptr;
  ui::ReportList* dropDown_ = nullptr;  // 超级列表框1
  lists::DropDownPick* pick_ = nullptr;
};

// The window in the mode of tag as a modal dialog; returns when it has closed.
void RunPointsRedeemWindow(QWidget* parent, const QString& tag);
// 积分兑换 of the main window's menu and toolbar: the redemption window, modal, without owner.
void OpenPointsRedemption();

}  // namespace sk::sales
