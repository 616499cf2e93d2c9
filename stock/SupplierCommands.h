#pragma once
// How the main window reaches the supplier list (the stock document's way in is SupplierPick.h).

namespace sk::stock {

// 厂商管理 in the main window's command table (the main window checks the rights first):
// opens the supplier list as an MDI child showing every supplier, or, when it is open, brings
// it to the front and lays its splitter out again.
void RegisterSupplierCommands();

}  // namespace sk::stock
