#include "sales/PaymentWindow.h"

#include "platform/text/NumberText.h"
#include "platform/text/TypedValues.h"
#include "sales/Ticket.h"
#include "sales/TicketNumbers.h"
#include "ui/FieldRefusal.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace sk::sales {

namespace {
constexpr int kLabelWidth = 70;
constexpr int kBoxWidth = 196;
constexpr int kRowHeight = 34;
// The received amount: a sum of money, never longer than this.
constexpr int kReceivedLength = 15;

// Money received: nothing typed is nothing received (an under-paid ticket is taken as it is).
const values::NumberRule& receivedRule() {
  static const values::NumberRule rule = [] {
    values::NumberRule r;
    r.min = 0;
    r.max = 99999999;
    r.emptyIsZero = true;
    r.decimals = 2;  // money is counted to the fen
    return r;
  }();
  return rule;
}
}  // namespace

PaymentWindow::PaymentWindow(const Ticket& ticket, Settle settle, QWidget* parent)
    : QDialog(parent), settle_(std::move(settle)) {
  setObjectName(QStringLiteral("PaymentWindow"));
  setWindowTitle(QStringLiteral("销售确认"));
  setFixedSize(306, 250);

  QFont big = font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  auto row = [this, &big](const QString& name, const QString& label, int index, bool typed) {
    auto* l = new QLabel(label, this);
    l->setGeometry(12, 14 + index * kRowHeight, kLabelWidth, 28);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setGeometry(12 + kLabelWidth + 8, 14 + index * kRowHeight, kBoxWidth, 28);
    box->setFont(big);
    box->setAlignment(Qt::AlignRight);
    if (!typed) {
      box->setReadOnly(true);
      box->setFocusPolicy(Qt::NoFocus);
      box->setStyleSheet(QStringLiteral("QLineEdit { background: #f5f5f5; }"));
    }
    return box;
  };
  totalBox_ = row(QStringLiteral("合计金额框"), QStringLiteral("合计金额:"), 0, false);
  ratioBox_ = row(QStringLiteral("折扣框"), QStringLiteral("整单折扣:"), 1, false);
  dueBox_ = row(QStringLiteral("应收金额框"), QStringLiteral("应收金额:"), 2, false);
  receivedBox_ = row(QStringLiteral("实收金额框"), QStringLiteral("实收金额:"), 3, true);
  changeBox_ = row(QStringLiteral("找赎金额框"), QStringLiteral("找赎金额:"), 4, false);
  dueBox_->setStyleSheet(QStringLiteral("QLineEdit { background: #f5f5f5; color: #c62828; }"));

  save_ = new QPushButton(QStringLiteral("销 售"), this);
  save_->setObjectName(QStringLiteral("按钮1"));
  save_->setGeometry(90, 14 + 5 * kRowHeight + 4, 96, 30);
  cancel_ = new QPushButton(QStringLiteral("取 消"), this);
  cancel_->setObjectName(QStringLiteral("按钮2"));
  cancel_->setGeometry(194, 14 + 5 * kRowHeight + 4, 96, 30);
  // No button takes Enter on its own: Enter in the received box is the one save.
  for (QPushButton* b : {save_, cancel_}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
  }
  connect(save_, &QPushButton::clicked, this, &PaymentWindow::SaveTicket);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(receivedBox_, &QLineEdit::textChanged, this, &PaymentWindow::receivedChanged);
  connect(receivedBox_, &QLineEdit::returnPressed, this, &PaymentWindow::SaveTicket);

  ui::LimitLength(receivedBox_, kReceivedLength, QStringLiteral("实收金额"));
  // The amounts as the ticket's totals are shown: whole.
  const TicketTotals totals = ticket.totals();
  due_ = RoundHalfAway(totals.amount, 0);
  total_ = RoundHalfAway(totals.undiscounted, 0);
  dueBox_->setText(totals.amountText());
  totalBox_->setText(totals.undiscountedText());
  ratioBox_->setText(TicketRatioText(due_, total_));
  receivedBox_->selectAll();
  receivedBox_->setFocus();
}

QString PaymentWindow::changeText(double received) const {
  // Received less due, to the fen received: 150.5 − 139 gives 11.5.
  return values::NumberSum(received).subtract(due_).text();
}

void PaymentWindow::receivedChanged() {
  // Shown as the operator types, for an amount the save takes (nothing typed is nothing
  // received); a text it would refuse shows no change. The amount is refused when settling.
  const values::NumberCheck c = values::CheckNumber(QStringLiteral("实收金额"), receivedBox_->text(), receivedRule());
  changeBox_->setText(c.ok ? changeText(c.value) : QString());
}

void PaymentWindow::SaveTicket() {
  // One save per settlement, however many Enters and clicks arrive meanwhile.
  if (saving_ || !settle_) return;
  const std::optional<double> received = ui::NumberFromField(receivedBox_, QStringLiteral("实收金额"), receivedRule());
  if (!received) return;
  Payment p;
  p.due = due_;
  p.total = total_;
  p.received = *received;
  p.change = values::NumberSum(*received).subtract(due_).value();
  p.summary = QStringLiteral("【应收:") + dueBox_->text() + QStringLiteral("  收款:") + receivedBox_->text() +
              QStringLiteral("  找赎:") + changeText(*received) + QStringLiteral("】");
  saving_ = true;
  save_->setEnabled(false);
  switch (settle_(p)) {
    case SettleOutcome::Saved: accept(); return;
    case SettleOutcome::GiveWay: reject(); return;
    case SettleOutcome::StayOpen: break;
  }
  saving_ = false;
  save_->setEnabled(true);
}

void PaymentWindow::keyPressEvent(QKeyEvent* event) {
  // Enter is taken by the received box alone.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace sk::sales
