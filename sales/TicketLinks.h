#pragma once
// What the till needs from windows that live elsewhere and are built on their own: the
// customer list (member picker, mark "销售单窗口"), the staff list (salesperson picker, no
// mark) and the sales list (requeried when the ticket window goes). Each registers itself at
// start-up; the ticket window's 客户按钮 and 销售员按钮 stay disabled while their picker is
// missing.
//
// A picker opener closes any open instance of its list window, loads one owned by the
// requester, centres and shows it. Its pick then calls SalesTicketWindow::takeCustomer or
// takeSalesperson on the loaded ticket window (LoadedSalesTicketWindow()).
#include <QObject>
#include <functional>

namespace sk::sales {

class SalesTicketWindow;

class TicketLinks : public QObject {
  Q_OBJECT
 public:
  using Picker = std::function<void(SalesTicketWindow* requester)>;

  void setCustomerPicker(Picker f);
  void setStaffPicker(Picker f);
  // Runs when the ticket window is destroyed (the sales list requeries when it is loaded).
  void setTicketWindowClosed(std::function<void()> f);

  const Picker& customerPicker() const { return customer_; }
  const Picker& staffPicker() const { return staff_; }
  const std::function<void()>& ticketWindowClosed() const { return closed_; }

 signals:
  void changed();

 private:
  Picker customer_;
  Picker staff_;
  std::function<void()> closed_;
};

TicketLinks& ticketLinks();

}  // namespace sk::sales
