/*
 * Fills the main window's command table by calling the register function of each window group in
 * turn: the four stock groups first, then the six sales groups. It keeps no state of its own;
 * every call hands its group's commands to the table.
 */
#include "app/ShopCommands.h"

#include "sales/CustomerCommands.h"
#include "sales/DailyBusinessCommands.h"
#include "sales/PointsCommands.h"
#include "sales/SalesCommands.h"
#include "sales/SalesManagementCommands.h"
#include "sales/StaffCommands.h"
#include "stock/GoodsCommands.h"
#include "stock/StockDocumentCommands.h"
#include "stock/SupplierCommands.h"
#include "stock/WarehouseCommands.h"

namespace sk {

void RegisterShopCommands() {
  stock::RegisterGoodsCommands();
  stock::RegisterSupplierCommands();
  stock::RegisterStockDocumentCommands();
  stock::RegisterWarehouseCommands();
  sales::RegisterSalesTicketCommands();
  sales::RegisterDailyBusinessCommands();
  sales::RegisterCustomerCommands();
  sales::RegisterSalesManagementCommands();
  sales::RegisterStaffCommands();
  sales::RegisterPointsCommands();
}

}  // namespace sk
