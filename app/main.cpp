// storekeeper: the shared state, the splash (which builds the hidden main window and runs the
// start-up), then the one event loop. Every way out ends with exit code 0.
#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/ProgramStart.h"
#include "frame/SplashWindow.h"
#include "sales/CustomerCommands.h"
#include "sales/DailyBusinessCommands.h"
#include "sales/PointsCommands.h"
#include "sales/SalesCommands.h"
#include "sales/StaffCommands.h"
#include "stock/GoodsCommands.h"
#include "stock/StockDocumentCommands.h"
#include "stock/SupplierCommands.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  sk::PrepareApplication();

  sk::App app;
  // The commands of the goods, stock and sales windows join the command table here.
  sk::stock::RegisterGoodsCommands();
  sk::stock::RegisterSupplierCommands();
  sk::stock::RegisterStockDocumentCommands();
  sk::sales::RegisterSalesTicketCommands();
  sk::sales::RegisterDailyBusinessCommands();
  sk::sales::RegisterCustomerCommands();
  sk::sales::RegisterStaffCommands();
  sk::sales::RegisterPointsCommands();

  auto* splash = new sk::SplashWindow;
  sk::MainWindow* main = splash->run();
  if (!app.programEnding) qapp.exec();
  delete main;
  return 0;
}
