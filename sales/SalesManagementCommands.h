#pragma once
// 销售管理 and 钱箱管理 in the main window's command table.
namespace sk::sales {

void RegisterSalesManagementCommands();

}  // namespace sk::sales
