/*
 * Wires the till into the program: a command opens the ticket window over the main window, and two
 * stock links open a new ticket for a goods barcode or an existing ticket by its number.
 */
#include "sales/SalesCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/MainWindow.h"
#include "sales/SalesTicketWindow.h"
#include "stock/StockLinks.h"

namespace sk::sales {

void RegisterSalesTicketCommands() {
  commands().add(SalesTicketCaption, [] { OpenSalesTicketWindow(app().mainWindow); });
  // The goods window's 添加销售单 and 修改销售单.
  stock::stockLinks().setNewTicketForGoods(
      [](QWidget* owner, const QString& barcode) { OpenNewTicketForGoods(owner, barcode); });
  stock::stockLinks().setShowTicket([](QWidget* owner, qint64 number) { OpenTicketNumber(owner, number); });
}

}  // namespace sk::sales
