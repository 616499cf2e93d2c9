#pragma once
// How the main window reaches the warehouse window and the stock-take sheet.

namespace sk::stock {

// 仓库管理 and 盘库单 in the main window's command table: the warehouse window as an MDI child
// (when it is open: brought to the front, its splitter laid out again), and the stock-take
// sheet as a modal dialog (OpenStocktakeWindow).
void RegisterWarehouseCommands();

}  // namespace sk::stock
