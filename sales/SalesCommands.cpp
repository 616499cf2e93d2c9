#include "sales/SalesCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/MainWindow.h"
#include "sales/SalesTicketWindow.h"

#if __has_include("stock/StockLinks.h")
#include "stock/StockLinks.h"
#define SK_HAVE_STOCK_LINKS 1
#else
#define SK_HAVE_STOCK_LINKS 0
#endif

namespace sk::sales {

void RegisterSalesTicketCommands() {
  commands().add(SalesTicketCaption, [] { OpenSalesTicketWindow(app().mainWindow); });
#if SK_HAVE_STOCK_LINKS
  stock::stockLinks().setNewTicketForGoods(
      [](QWidget* owner, const QString& barcode) { OpenNewTicketForGoods(owner, barcode); });
  stock::stockLinks().setShowTicket([](QWidget* owner, qint64 number) { OpenTicketNumber(owner, number); });
#endif
}

}  // namespace sk::sales
