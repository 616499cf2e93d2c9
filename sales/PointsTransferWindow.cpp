#include "sales/PointsTransferWindow.h"

#include "frame/SharedRoutines.h"
#include "lists/DropDownPick.h"
#include "lists/SearchDropDown.h"
#include "platform/text/NumberText.h"
#include "sales/CustomerPointsLevel.h"
#include "sales/PointsEntry.h"
#include "sales/PointsForm.h"
#include "sales/RememberedSalesperson.h"
#include "ui/FormFields.h"
#include "ui/ReportList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::sales {

namespace {

constexpr int kWidth = 560;
// Room under the boxes for a member box's drop-down, which covers none of them.
constexpr int kHeight = 308;
const QString kCaption = QStringLiteral("积分转账窗口");
// The drop-down's mark for each member box: both list KHSJ, so the receiving box gets its own
// name and the pick knows where the row goes.
const QString kGiverRows = QStringLiteral("KHSJ");
const QString kReceiverRows = QStringLiteral("KHSJ转入");

}  // namespace

PointsTransferWindow::PointsTransferWindow(QWidget* parent) : QDialog(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("PointsTransferWindow"));
  setWindowTitle(kCaption);
  build();
}

void PointsTransferWindow::build() {
  setFixedSize(kWidth, kHeight);
  const int boxLeft = 86, boxWidth = 120;
  // Each caption stands in the 80 pixels before its box, clear of the box before it.
  const int ownedLeft = 310, ownedWidth = 80;
  const int afterLeft = 470, afterWidth = 80;

  FormLabel(this, QStringLiteral("标签1"), QStringLiteral("转出客户："), 6, 16);
  giver_ = FormBox(this, QStringLiteral("客户框"), QStringLiteral("转出客户"), boxLeft, 16, boxWidth);
  giverButton_ = PickerButton(this, QStringLiteral("客户按钮"), QStringLiteral("从客户管理中选择转出客户"),
                              boxLeft + boxWidth + 2, 16);
  FormLabel(this, QStringLiteral("标签2"), QStringLiteral("拥有积分："), ownedLeft - 80, 16);
  giverPoints_ = FormBox(this, QStringLiteral("拥有积分框"), QStringLiteral("拥有积分"), ownedLeft, 16, ownedWidth, true);
  FormLabel(this, QStringLiteral("标签3"), QStringLiteral("转后积分："), afterLeft - 80, 16);
  giverAfter_ = FormBox(this, QStringLiteral("拥有积分框1"), QStringLiteral("转后积分"), afterLeft, 16, afterWidth, true);

  FormLabel(this, QStringLiteral("标签4"), QStringLiteral("转入客户："), 6, 50);
  receiver_ = FormBox(this, QStringLiteral("客户框1"), QStringLiteral("转入客户"), boxLeft, 50, boxWidth);
  receiverButton_ = PickerButton(this, QStringLiteral("客户按钮1"), QStringLiteral("从客户管理中选择转入客户"),
                                 boxLeft + boxWidth + 2, 50);
  FormLabel(this, QStringLiteral("标签5"), QStringLiteral("拥有积分："), ownedLeft - 80, 50);
  receiverPoints_ = FormBox(this, QStringLiteral("拥有积分框3"), QStringLiteral("拥有积分"), ownedLeft, 50, ownedWidth, true);
  FormLabel(this, QStringLiteral("标签6"), QStringLiteral("转后积分："), afterLeft - 80, 50);
  receiverAfter_ = FormBox(this, QStringLiteral("拥有积分框2"), QStringLiteral("转后积分"), afterLeft, 50, afterWidth, true);

  FormLabel(this, QStringLiteral("标签7"), QStringLiteral("转账金额："), 6, 84);
  amount_ = FormBox(this, QStringLiteral("转账金额框"), QStringLiteral("转账金额"), boxLeft, 84, boxWidth);
  amount_->setText(QStringLiteral("1"));
  FormLabel(this, QStringLiteral("标签8"), QStringLiteral("手续费："), ownedLeft - 80, 84);
  fee_ = FormBox(this, QStringLiteral("手续费框"), QStringLiteral("手续费"), ownedLeft, 84, ownedWidth);
  fee_->setText(QStringLiteral("0"));
  FormLabel(this, QStringLiteral("标签9"), QStringLiteral("实转："), afterLeft - 80, 84);
  net_ = FormBox(this, QStringLiteral("实转框"), QStringLiteral("实转"), afterLeft, 84, afterWidth, true);

  closeAfterAdd_ = CloseAfterAddBox(this, kCaption, 14, kHeight - 40);
  confirm_ = FormButton(this, QStringLiteral("确定按钮"), QStringLiteral("确定(F2)"), kWidth - 200, kHeight - 44);
  cancel_ = FormButton(this, QStringLiteral("取消按钮"), QStringLiteral("关闭(Esc)"), kWidth - 104, kHeight - 44);
  dropDown_ = DropDownList(this, QStringLiteral("超级列表框1"));
  pick_ = new lists::DropDownPick(dropDown_, lists::DropDownPick::SpaceKey, this);
  pick_->addBox(giver_, kGiverRows);
  pick_->addBox(receiver_, kReceiverRows);

  ui::SetTabOrder({giver_, receiver_, amount_, fee_, confirm_, cancel_});

  // The points shown are those of the name in the box, whenever it changes.
  connect(giver_, &QLineEdit::textChanged, this, [this] {
    search(1);
    ShowMemberPoints(1);
  });
  connect(receiver_, &QLineEdit::textChanged, this, [this] {
    search(2);
    ShowMemberPoints(2);
  });
  connect(pick_, &lists::DropDownPick::boxLeft, this, [this](QLineEdit* box) { ShowMemberPoints(box == giver_ ? 1 : 2); });
  // The fee changes what arrives, so it refreshes the preview as the amount does.
  connect(amount_, &QLineEdit::textChanged, this, &PointsTransferWindow::PreviewTransfer);
  connect(fee_, &QLineEdit::textChanged, this, &PointsTransferWindow::PreviewTransfer);
  connect(giverButton_, &QPushButton::clicked, this, [this] { OpenCustomerPicker(1); });
  connect(receiverButton_, &QPushButton::clicked, this, [this] { OpenCustomerPicker(2); });
  connect(confirm_, &QPushButton::clicked, this, &PointsTransferWindow::SavePointsTransfer);
  connect(cancel_, &QPushButton::clicked, this, &PointsTransferWindow::reject);
  PreviewTransfer();
}

void PointsTransferWindow::search(int which) {
  target_ = which;
  QLineEdit* box = which == 1 ? giver_ : receiver_;
  // Under the boxes, at the members' left: 转入客户, 转账金额 and 手续费 stay clear of it.
  lists::SearchDropDown(box, dropDown_, QStringLiteral("ID,XM,ZJ"), QStringLiteral("KHSJ"),
                        {which == 1 ? 180 : 110, box->width() + 26, box->x(), amount_->geometry().bottom() + 6,
                         closeAfterAdd_->y() - 2});
  dropDown_->setProperty("tag", which == 1 ? kGiverRows : kReceiverRows);
}

void PointsTransferWindow::ShowMemberPoints(int which) {
  QLineEdit* box = which == 1 ? giver_ : receiver_;
  std::optional<double>& owns = which == 1 ? giverOwns_ : receiverOwns_;
  // Only a customer's points: a name the save refuses has none to show.
  const QString name = box->text().trimmed();
  owns.reset();
  if (IsCustomer(name)) owns = CustomerPointsLevel(name);
  (which == 1 ? giverPoints_ : receiverPoints_)->setText(owns ? values::NumberText(*owns) : QString());
  PreviewTransfer();
}

void PointsTransferWindow::PreviewTransfer() {
  // What the save would write, judged by the save's whole check: nothing for a transfer it
  // refuses (a member who is no customer, one member twice, an amount or fee it refuses, more
  // than the giver owns).
  const TransferCheck c = CheckPointsTransfer({giver_->text(), receiver_->text(), amount_->text(), fee_->text()},
                                              giverOwns_, receiverOwns_);
  const auto shown = [&c](const std::optional<double>& v) { return c.ok() && v ? values::NumberText(*v) : QString(); };
  net_->setText(shown(c.arrives));
  giverAfter_->setText(shown(c.giverAfter));
  receiverAfter_->setText(shown(c.receiverAfter));
}

void PointsTransferWindow::OpenCustomerPicker(int which) {
  sales::OpenCustomerPicker(this, {which == 1 ? QStringLiteral("积分转账窗口1") : QStringLiteral("积分转账窗口2"),
                                   which == 1 ? giver_ : receiver_, dropDown_});
}

QLineEdit* PointsTransferWindow::boxOf(int field) const {
  switch (field) {
    case PointsResult::Member: return giver_;
    case PointsResult::Amount: return amount_;
    case PointsResult::Fee: return fee_;
    default: return receiver_;
  }
}

void PointsTransferWindow::SavePointsTransfer() {
  // The save judges what the boxes show; an open drop-down offers, it does not choose.
  pick_->close();
  if (CheckRequiredField(giver_, {}, true) || CheckRequiredField(receiver_, {}, true)) return;
  const PointsResult r = sales::SavePointsTransfer({giver_->text(), receiver_->text(), amount_->text(), fee_->text()});
  if (!PointsEntrySaved(this, r, boxOf(r.field))) return;
  if (closeAfterAdd_->isChecked()) {
    accept();
    return;
  }
  // The next transfer starts from the balances as saved: the giver's box empties (and with it
  // his points), the receiver's points are read again.
  giver_->clear();
  ShowMemberPoints(2);
  pick_->hide();
  giver_->setFocus();
}

void RunPointsTransferWindow(QWidget* parent) {
  auto* w = new PointsTransferWindow(parent);
  w->exec();
}

void OpenPointsTransfer() { RunPointsTransferWindow(nullptr); }

}  // namespace sk::sales
