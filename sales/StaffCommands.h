#pragma once
// 同事管理 in the main window's command table, and the salesperson picker of the ticket window.
namespace sk::sales {

void RegisterStaffCommands();

}  // namespace sk::sales
