#include "sales/PaymentWindow.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"
#include "platform/text/TypedValues.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketNumbers.h"
#include "sales/TicketSave.h"
#include "ui/FieldRefusal.h"
#include "ui/ReportList.h"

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

// A received amount that is no plain number (letters, an exponent) counts as 0.
double receivedAmount(const QString& text) { return values::ParseTypedNumber(text).value_or(0); }
}  // namespace

PaymentWindow::PaymentWindow(SalesTicketWindow* ticket) : QDialog(ticket), ticket_(ticket) {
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
  total_ = row(QStringLiteral("合计金额框"), QStringLiteral("合计金额:"), 0, false);
  ratio_ = row(QStringLiteral("折扣框"), QStringLiteral("整单折扣:"), 1, false);
  due_ = row(QStringLiteral("应收金额框"), QStringLiteral("应收金额:"), 2, false);
  received_ = row(QStringLiteral("实收金额框"), QStringLiteral("实收金额:"), 3, true);
  change_ = row(QStringLiteral("找赎金额框"), QStringLiteral("找赎金额:"), 4, false);
  due_->setStyleSheet(QStringLiteral("QLineEdit { background: #f5f5f5; color: #c62828; }"));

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
  connect(received_, &QLineEdit::textChanged, this, &PaymentWindow::receivedChanged);
  connect(received_, &QLineEdit::returnPressed, this, &PaymentWindow::SaveTicket);

  ui::LimitLength(received_, kReceivedLength);
  if (ticket_) {
    const TicketTotals totals = ticket_->ticket().totals();
    due_->setText(totals.amountText());
    total_->setText(totals.undiscountedText());
  }
  ratio_->setText(TicketRatioText(NumberOf(due_->text()), NumberOf(total_->text())));
  received_->selectAll();
  received_->setFocus();
}

void PaymentWindow::receivedChanged() {
  change_->setText(FixedText(receivedAmount(received_->text()) - NumberOf(due_->text()), 0));
}

QString PaymentWindow::captionSummary() const {
  return QStringLiteral("【应收:") + due_->text() + QStringLiteral("  收款:") + received_->text() +
         QStringLiteral("  找赎:") + change_->text() + QStringLiteral("】");
}

void PaymentWindow::SaveTicket() {
  // One save per settlement, however many Enters and clicks arrive meanwhile.
  if (saving_ || !ticket_) return;
  saving_ = true;
  save_->setEnabled(false);
  SalesTicketWindow& ticket = *ticket_;
  if (ticket.lineCount() == 0) {
    ShowBalloonTip(ticket.lineList(), QStringLiteral("没有数据不能保存！"));
    ticket.SetTicketEditMode(false);
    saving_ = false;
    save_->setEnabled(true);
    return;
  }
  // Nothing that breaks the ticket's rules reaches the database: the refusal is shown at its box
  // on the ticket window, which this window gives way to so that it can be put right.
  if (!ticket.checkSettle()) {
    saving_ = false;
    reject();
    return;
  }
  ticket.fillDefaultNames();
  qint64 number = 0;
  if (!SaveTicketLines(app().DbConnection, ticket.ticketRecord(), &CurrentDateTime, &number)) {
    // Nothing was written: no summary, no receipt, no new ticket; the number stays free and
    // the lines stay on the ticket to be settled again.
    ShowDatabaseError(this);
    saving_ = false;
    save_->setEnabled(true);
    return;
  }
  ticket.ticketSaved(number);
  ticket.setWindowTitle(ticket.windowTitle() + captionSummary());
  if (ticket.printOnSave()) ticket.PrintSavedReceipt();
  if (ticket_ && ticket_->newAfterSave()) ticket_->NewTicket();
  accept();
}

void PaymentWindow::keyPressEvent(QKeyEvent* event) {
  // Enter is taken by the received box alone.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace sk::sales
