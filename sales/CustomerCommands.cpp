#include "sales/CustomerCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "sales/CustomerListWindow.h"
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLinks.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>
#include <QLineEdit>

namespace sk::sales {

CustomerListWindow* OpenCustomerList(QWidget* requester, const lists::PickRequest& request) {
  // One customer list at a time: the open one (from the menu or another requester) goes.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* open = qobject_cast<CustomerListWindow*>(w)) ui::CloseWindow(open);
  auto* w = new CustomerListWindow(requester, request);
  w->setWindowFlag(Qt::Window);
  w->show();
  w->activateWindow();
  return w;
}

void RegisterCustomerCommands() {
  const auto open = [] {
    auto* w = OpenMdiChild<CustomerListWindow>();
    if (!w) return;
    const bool wasOpen = app().MdiChildWasOpen;
    w->restoreLayout(20);
    if (!wasOpen) w->selectCategory(0);
  };
  commands().add(CustomerListCaption, open);
  commands().add(QStringLiteral("登记会员"), open);

  // The till's 客户按钮: the member goes into its customer box, and the till shows his level.
  ticketLinks().setCustomerPicker([](SalesTicketWindow* ticket) {
    if (!ticket) return;
    CustomerListWindow* w = OpenCustomerList(
        ticket, {QStringLiteral("销售单窗口"), ticket->findChild<QLineEdit*>(QStringLiteral("客户框")),
                 ticket->findChild<QWidget*>(QStringLiteral("超级列表框2"))});
    QObject::connect(w, &CustomerListWindow::customerPicked, ticket,
                     [ticket](qint64 id, const QString& name) { ticket->takeCustomer(id, name); });
  });
}

}  // namespace sk::sales
