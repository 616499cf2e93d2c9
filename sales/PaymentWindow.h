#pragma once
// 销售确认: settling the ticket of the till. Shows the undiscounted total, the amount due,
// their ratio, the amount received and the change; its 销 售 (or Enter in the received box)
// saves the ticket once, completely or not at all.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace sk::sales {

class SalesTicketWindow;

class PaymentWindow : public QDialog {
  Q_OBJECT
 public:
  explicit PaymentWindow(SalesTicketWindow* ticket);

  void SaveTicket();
  // The summary added to the ticket window's caption: 【应收:…  收款:…  找赎:…】.
  QString captionSummary() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void receivedChanged();

  QPointer<SalesTicketWindow> ticket_;
  QLineEdit* total_ = nullptr;     // 合计金额框
  QLineEdit* ratio_ = nullptr;     // 折扣框
  QLineEdit* due_ = nullptr;       // 应收金额框
  QLineEdit* received_ = nullptr;  // 实收金额框
  QLineEdit* change_ = nullptr;    // 找赎金额框
  QPushButton* save_ = nullptr;    // 按钮1
  QPushButton* cancel_ = nullptr;  // 按钮2
  bool saving_ = false;
};

}  // namespace sk::sales
