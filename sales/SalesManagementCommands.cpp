/*
 * Adds the sales list and cash drawer commands to the command table, and makes an open sales list
 * read its lines anew whenever a ticket window closes.
 */
#include "sales/SalesManagementCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "sales/CashDrawerListWindow.h"
#include "sales/SalesListWindow.h"
#include "sales/TicketLinks.h"

namespace sk::sales {

void RegisterSalesManagementCommands() {
  commands().add(SalesListCaption, [] {
    auto* w = OpenMdiChild<SalesListWindow>();
    if (!w) return;
    // A window that was already open only gets its remembered layout back, keeping its tree; a new
    // one fills its tree, whose current node then lists its lines.
    if (app().MdiChildWasOpen) w->restoreLayout();
    else w->FillSalesTree();
  });
  commands().add(QStringLiteral("钱箱管理"), [] {
    if (auto* w = OpenMdiChild<CashDrawerListWindow>()) w->RefreshCashDrawerList();
  });
  // The ticket window going: an open sales list shows the lines anew.
  ticketLinks().setTicketWindowClosed([] {
    if (SalesListWindow* w = SalesListWindow::Loaded()) w->RequerySalesList();
  });
}

}  // namespace sk::sales
