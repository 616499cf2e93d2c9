#pragma once
// 销售确认: settling the ticket of the till. Shows the undiscounted total, the amount due,
// their ratio, the amount received and the change of the ticket it is given; its 销 售 (or
// Enter in the received box) hands the payment to the till, which saves the ticket once,
// completely or not at all.
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace sk::sales {

class Ticket;

struct Payment {
  double due = 0, total = 0, received = 0, change = 0;
  // Added to the till's caption: 【应收:…  收款:…  找赎:…】, as the boxes show them.
  QString summary;
};

// What became of a payment handed over: saved (the window closes), refused on the ticket (the
// window gives way so that it can be put right there), or not saved (it stays for another try).
enum class SettleOutcome { Saved, GiveWay, StayOpen };

class PaymentWindow : public QDialog {
  Q_OBJECT
 public:
  using Settle = std::function<SettleOutcome(const Payment&)>;
  PaymentWindow(const Ticket& ticket, Settle settle, QWidget* parent);

  void SaveTicket();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void receivedChanged();
  // The change for an amount received, as the box and the summary show it.
  QString changeText(double received) const;

  Settle settle_;
  double due_ = 0, total_ = 0;
  QLineEdit* totalBox_ = nullptr;     // 合计金额框
  QLineEdit* ratioBox_ = nullptr;     // 折扣框
  QLineEdit* dueBox_ = nullptr;       // 应收金额框
  QLineEdit* receivedBox_ = nullptr;  // 实收金额框
  QLineEdit* changeBox_ = nullptr;    // 找赎金额框
  QPushButton* save_ = nullptr;       // 按钮1
  QPushButton* cancel_ = nullptr;     // 按钮2
  bool saving_ = false;
};

}  // namespace sk::sales
