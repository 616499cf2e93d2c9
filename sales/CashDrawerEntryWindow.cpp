/*
 * Lets staff take money out of the drawer or put it in, starting from the balance it is given. The
 * cash box shows that balance, and the remaining box is redrawn on each keystroke. 确定 checks the
 * amount and refuses taking out more than is held, then saves through sales::SaveCashDrawerEntry.
 * If the drawer changed in the meantime, the dialog takes the fresh balance, redraws and asks for
 * a second 确定. A failed save is shown by ShowDatabaseError.
 */
#include "sales/CashDrawerEntryWindow.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/text/NumberText.h"
#include "sales/CashDrawer.h"
#include "sales/Clock.h"
#include "ui/FieldRefusal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

namespace sk::sales {

namespace {

constexpr int kRemarkLength = 200;  // QXGL.BZ
const QString kAmountField = QStringLiteral("拿走放入的金额");

// Out negative, in positive, to the fen, never 0; more than a drawer ever holds is a slip of
// the finger.
values::NumberRule amountRule() {
  values::NumberRule r;
  r.nonZero = true;
  // The limit holds both ways, so taking out 99999999 passes and -100000000 is refused.
  r.maxMagnitude = 99999999;
  r.unit = QStringLiteral("元");
  r.decimals = values::MoneyDecimals;
  return r;
}

}  // namespace

QString TakenMoreThanHeldText(double cash) {
  return QStringLiteral("拿走的金额不能多于钱箱现金，钱箱现在有") + values::NumberText(cash) + QStringLiteral("元");
}

QString DrawerChangedText(double cash) {
  return QStringLiteral("钱箱在此期间有了变动，钱箱现金现在是") + values::NumberText(cash) +
         QStringLiteral("元，请核对剩余现金后再按确定");
}

CashDrawerEntryWindow::CashDrawerEntryWindow(const CashDrawerBalance& drawer, QWidget* parent)
    : QDialog(parent), drawer_(drawer) {
  setObjectName(QStringLiteral("CashDrawerEntryWindow"));
  setWindowTitle(QStringLiteral("钱箱"));
  setFixedSize(259, 321);
  // Labels sit at x 16 and boxes at x 86, each row 40 pixels below the one before.
  auto label = [this](const char* name, const char* text, int y) {
    auto* l = new QLabel(QString::fromUtf8(text), this);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(16, y, 70, 24);
    return l;
  };
  auto box = [this](const char* name, int y) {
    auto* b = new QLineEdit(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(86, y, 154, 26);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
  };
  label("标签1", "钱箱现金:", 18);
  cash_ = box("现金框", 17);
  cash_->setReadOnly(true);
  label("标签2", "拿走放入:", 58);
  moved_ = box("拿走框", 57);
  moved_->setPlaceholderText(QStringLiteral("拿走填负数"));
  label("标签3", "剩余现金:", 98);
  remaining_ = box("剩余框", 97);
  remaining_->setReadOnly(true);
  label("标签4", "备注:", 138);
  remark_ = new QPlainTextEdit(this);
  remark_->setObjectName(QStringLiteral("备注框4"));
  remark_->setGeometry(86, 138, 154, 118);
  remark_->setTabChangesFocus(true);
  ok_ = new QPushButton(QStringLiteral("确定"), this);
  ok_->setObjectName(QStringLiteral("按钮1"));
  ok_->setGeometry(56, 272, 80, 30);
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("取消"), this);
  cancel_->setObjectName(QStringLiteral("按钮2"));
  cancel_->setGeometry(152, 272, 80, 30);

  // This fills both boxes before the first keystroke; after that, textChanged redraws them.
  showDrawer();
  connect(moved_, &QLineEdit::textChanged, this, &CashDrawerEntryWindow::showDrawer);
  ui::LimitLength(remark_, kRemarkLength, QStringLiteral("备注"));
  connect(ok_, &QPushButton::clicked, this, &CashDrawerEntryWindow::SaveCashDrawerEntry);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  moved_->setFocus();
}

void CashDrawerEntryWindow::showDrawer() {
  cash_->setText(values::NumberText(drawer_.cash()));
  // What remains of an amount the entry would save; none for one it refuses.
  const QString typed = moved_->text();
  const values::NumberCheck moved = values::CheckNumber(kAmountField, typed, amountRule());
  // With cash 100, typing -30 shows 70. An empty box shows the cash unchanged, and 0 or "abc"
  // shows nothing.
  if (moved.ok) remaining_->setText(values::NumberText(drawer_.after(moved.value)));
  else remaining_->setText(typed.trimmed().isEmpty() ? cash_->text() : QString());
}

void CashDrawerEntryWindow::SaveCashDrawerEntry() {
  // The amount is checked before anything is written.
  const std::optional<double> moved = ui::NumberFromField(moved_, kAmountField, amountRule());
  if (!moved) return;
  // Nobody takes out more than the drawer holds.
  if (drawer_.after(*moved) < 0) {
    ui::RefuseAtField(moved_, TakenMoreThanHeldText(drawer_.cash()));
    return;
  }
  CashDrawerBalance now;
  // drawer_ goes in as the shown position, which the save compares with the position it reads
  // inside its transaction.
  switch (sales::SaveCashDrawerEntry(app().DbConnection, drawer_, *moved, remark_->toPlainText(), CurrentDateTime(), &now)) {
    case CashDrawerSave::Saved: accept(); return;
    case CashDrawerSave::Changed:
      // Taking the new position makes the next 确定 compare against it; keeping the old one would
      // return Changed on every retry.
      drawer_ = now;
      showDrawer();
      ui::RefuseAtField(moved_, DrawerChangedText(drawer_.cash()));
      return;
    case CashDrawerSave::Failed:
      // Each column the entry writes from a box is paired with its field name and box.
      ShowDatabaseError(this, {{QStringLiteral("NZZJ"), kAmountField, moved_}, {QStringLiteral("BZ"), QStringLiteral("备注"), remark_}});
      return;
  }
}

}  // namespace sk::sales
