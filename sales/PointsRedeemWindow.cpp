#include "sales/PointsRedeemWindow.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "lists/DropDownPick.h"
#include "lists/SearchDropDown.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PointsEntry.h"
#include "sales/PointsForm.h"
#include "sales/RememberedSalesperson.h"
#include "platform/text/NumberText.h"
#include "platform/text/TypedValues.h"
#include "stock/GoodsCommands.h"
#include "ui/ComboChoice.h"
#include "ui/FieldRefusal.h"
#include "ui/FormFields.h"
#include "ui/WindowHotkeys.h"
#include "ui/ReportList.h"
#include "ui/VirtualKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::sales {

namespace {
constexpr int kWidth = 430;
constexpr int kHeight = 284;
constexpr int kBoxLeft = 92;
constexpr int kBoxWidth = 150;
}  // namespace

PointsRedeemWindow::PointsRedeemWindow(QWidget* parent, const QString& tag) : QDialog(parent), tag_(tag) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("PointsRedeemWindow"));
  setWindowTitle(QStringLiteral("积分兑换窗口"));
  build();

  if (isAdjustment()) {
    for (QWidget* w : std::initializer_list<QWidget*>{quantityLabel_, quantity_, goodsButton_, barcode_}) w->hide();
    setWindowTitle(QStringLiteral("积分操作窗口"));
    heading_->setText(QStringLiteral("添加新积分操作信息"));
    barcodeLabel_->setText(QStringLiteral("原因："));
    pointsLabel_->setText(QStringLiteral("增减积分："));
    ui::LimitLength(points_, FormBoxLength, QStringLiteral("增减积分"));
    reason_->show();
    hint_->show();
    // The rows under the hidden quantity close up.
    for (QWidget* w : std::initializer_list<QWidget*>{pointsLabel_, points_, remainingLabel_, remaining_, hint_})
      w->move(w->x(), w->y() - 30);
  }
  closeAfterAdd_ = CloseAfterAddBox(this, windowTitle(), 14, kHeight - 40);

  saveKey_.bind(this, {{ui::vk::F2, [this] { SavePointsEntry(); }}});
}

void PointsRedeemWindow::build() {
  setFixedSize(kWidth, kHeight);
  heading_ = new QLabel(QStringLiteral("添加新积分兑换信息"), this);
  heading_->setObjectName(QStringLiteral("标签2"));
  heading_->setGeometry(14, 8, kWidth - 28, 26);
  heading_->setStyleSheet(QStringLiteral("QLabel { font-size: 15px; font-weight: bold; color: #1f5f9f; }"));

  FormLabel(this, QStringLiteral("标签5"), QStringLiteral("客户名称："), 10, 44);
  customer_ = FormBox(this, QStringLiteral("客户框"), QStringLiteral("客户名称"), kBoxLeft, 44, kBoxWidth);
  customerButton_ = PickerButton(this, QStringLiteral("客户按钮"), QStringLiteral("从客户管理中选择会员"),
                                 kBoxLeft + kBoxWidth + 2, 44);
  level_ = new QLabel(QStringLiteral("会员信息"), this);
  level_->setObjectName(QStringLiteral("标签"));
  level_->setGeometry(kBoxLeft + kBoxWidth + 32, 44, kWidth - kBoxLeft - kBoxWidth - 42, 22);
  level_->setStyleSheet(QStringLiteral("QLabel { color: #c0392b; }"));

  FormLabel(this, QStringLiteral("标签6"), QStringLiteral("拥有积分："), 10, 74);
  owned_ = FormBox(this, QStringLiteral("拥有积分框"), QStringLiteral("拥有积分"), kBoxLeft, 74, kBoxWidth, true);

  barcodeLabel_ = FormLabel(this, QStringLiteral("标签3"), QStringLiteral("兑换商品："), 10, 104);
  barcode_ = FormBox(this, QStringLiteral("条码框"), QStringLiteral("兑换商品"), kBoxLeft, 104, kBoxWidth);
  ui::LimitLength(barcode_, 13, QStringLiteral("兑换商品"));
  goodsButton_ = PickerButton(this, QStringLiteral("商品按钮"), QStringLiteral("从商品管理中选择商品"),
                              kBoxLeft + kBoxWidth + 2, 104);
  reason_ = new QComboBox(this);
  reason_->setObjectName(QStringLiteral("组合框1"));
  reason_->setEditable(true);
  reason_->addItems({QStringLiteral("介绍客户"), QStringLiteral("其他原因")});
  reason_->setEditText(QStringLiteral("介绍客户"));
  new ui::ComboChoice(reason_);  // it steps from the reason it shows
  ui::LimitLength(reason_, PointsReasonLength, QStringLiteral("原因"));
  reason_->setGeometry(kBoxLeft, 104, kBoxWidth + 26, 22);
  reason_->hide();

  quantityLabel_ = FormLabel(this, QStringLiteral("标签1"), QStringLiteral("数量："), 10, 134);
  quantity_ = FormBox(this, QStringLiteral("数量框"), QStringLiteral("数量"), kBoxLeft, 134, kBoxWidth);
  quantity_->setText(QStringLiteral("1"));

  pointsLabel_ = FormLabel(this, QStringLiteral("标签7"), QStringLiteral("所需积分："), 10, 164);
  points_ = FormBox(this, QStringLiteral("所需积分框"), QStringLiteral("所需积分"), kBoxLeft, 164, kBoxWidth);

  remainingLabel_ = FormLabel(this, QStringLiteral("标签8"), QStringLiteral("剩余积分："), 10, 194);
  remaining_ = FormBox(this, QStringLiteral("剩余积分框"), QStringLiteral("剩余积分"), kBoxLeft, 194, kBoxWidth, true);

  hint_ = new QLabel(QStringLiteral(" 顾客就是上帝，好的一定要奖励\n（正数为加积分，负数为减积分）"), this);
  hint_->setObjectName(QStringLiteral("标签4"));
  hint_->setGeometry(kBoxLeft, 224, kWidth - kBoxLeft - 14, 40);
  hint_->setStyleSheet(QStringLiteral("QLabel { color: #2e7d32; }"));
  hint_->hide();

  confirm_ = FormButton(this, QStringLiteral("确定按钮_积分兑换"), QStringLiteral("确定(F2)"), kWidth - 200, kHeight - 44);
  cancel_ = FormButton(this, QStringLiteral("取消按钮"), QStringLiteral("关闭(Esc)"), kWidth - 104, kHeight - 44);
  dropDown_ = DropDownList(this, QStringLiteral("超级列表框1"));
  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::SpaceKey, this);
  pick_->addBox(customer_, QStringLiteral("KHSJ"));
  pick_->addBox(barcode_, QStringLiteral("SPSJ"));

  ui::SetTabOrder({customer_, barcode_, reason_, quantity_, points_, confirm_, cancel_});

  connect(customer_, &QLineEdit::textChanged, this, [this] {
    lists::SearchDropDown(customer_, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"),
                          besideBox(customer_, customerButton_));
    // The points shown are those of the name in the box, typed or handed over by the customer
    // list, so the preview never goes on from a member the box no longer names.
    ShowMemberPoints();
  });
  connect(barcode_, &QLineEdit::textChanged, this, [this] {
    lists::SearchDropDown(barcode_, dropDown_, QStringLiteral("ID,TM,ZJ"), QStringLiteral("SPSJ"),
                          besideBox(barcode_, goodsButton_));
  });
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this](QLineEdit* box) {
    if (box == customer_) ShowMemberPoints();
  });
  // Every box the save judges changes the preview.
  for (QLineEdit* box : {barcode_, quantity_, points_})
    connect(box, &QLineEdit::textChanged, this, &PointsRedeemWindow::ShowRemainingPoints);
  connect(reason_, &QComboBox::editTextChanged, this, &PointsRedeemWindow::ShowRemainingPoints);
  connect(customerButton_, &QPushButton::clicked, this, &PointsRedeemWindow::OpenCustomerPicker);
  connect(goodsButton_, &QPushButton::clicked, this, &PointsRedeemWindow::OpenGoodsPicker);
  connect(confirm_, &QPushButton::clicked, this, &PointsRedeemWindow::SavePointsEntry);
  connect(cancel_, &QPushButton::clicked, this, &PointsRedeemWindow::reject);
}

lists::DropDownPlace PointsRedeemWindow::besideBox(const QLineEdit* box, const QWidget* button) const {
  // Right of the box and its button, down to the buttons: the boxes under it, which the operator
  // fills next, stay clear.
  const int left = button->geometry().right() + 4;
  return {std::nullopt, kWidth - left - 8, left, box->y(), confirm_->y() - 4};
}

void PointsRedeemWindow::ShowMemberPoints() {
  // The member the save takes: the name without the blanks around it.
  const QString name = customer_->text().trimmed();
  const double owned = CustomerPointsLevel(name, level_);
  owned_->setText(values::NumberText(owned));
  // Only a customer's points: a name the save refuses has nothing to go on from.
  owns_.reset();
  if (IsCustomer(name)) owns_ = owned;
  ShowRemainingPoints();
}

void PointsRedeemWindow::ShowRemainingPoints() {
  // What the save would leave, judged as the save judges the whole entry: nothing for an entry
  // it refuses (goods not there, a quantity or points it refuses, more than the member owns).
  if (!owns_) {
    remaining_->clear();
    return;
  }
  const PointsCheck c =
      isAdjustment() ? CheckPointsAdjustment(adjustment(), owns_) : CheckPointsRedemption(redemption(), owns_);
  remaining_->setText(c.after ? values::NumberText(*c.after) : QString());
}

// Both modes pick the member under the mark 积分兑换.
void PointsRedeemWindow::OpenCustomerPicker() {
  sales::OpenCustomerPicker(this, {PointsRedemptionTag, customer_, dropDown_});
}

void PointsRedeemWindow::OpenGoodsPicker() { stock::OpenGoodsList(this, {PointsRedemptionTag, barcode_, dropDown_}); }

QWidget* PointsRedeemWindow::boxOf(int field) const {
  switch (field) {
    case PointsResult::Reason: return reason_;
    case PointsResult::Goods: return barcode_;
    case PointsResult::Quantity: return quantity_;
    case PointsResult::Points: return points_;
    default: return customer_;
  }
}

PointsRedemption PointsRedeemWindow::redemption() const {
  return {customer_->text(), barcode_->text(), quantity_->text(), points_->text()};
}

PointsAdjustment PointsRedeemWindow::adjustment() const {
  return {customer_->text(), reason_->currentText(), points_->text()};
}

void PointsRedeemWindow::SavePointsEntry() {
  // The save judges what the boxes show; an open drop-down offers, it does not choose.
  pick_->close();
  if (CheckRequiredField(customer_, {}, true)) return;
  const PointsResult r =
      isAdjustment() ? SavePointsAdjustment(adjustment()) : SavePointsRedemption(redemption());
  if (!PointsEntrySaved(this, r, boxOf(r.field))) return;
  if (closeAfterAdd_->isChecked()) {
    accept();
    return;
  }
  // The next entry: another member, the same goods and points.
  customer_->clear();
  pick_->hide();
  customer_->setFocus();
}

void RunPointsRedeemWindow(QWidget* parent, const QString& tag) {
  auto* w = new PointsRedeemWindow(parent, tag);
  w->exec();
}

void OpenPointsRedemption() { RunPointsRedeemWindow(nullptr, PointsRedemptionTag); }

}  // namespace sk::sales
