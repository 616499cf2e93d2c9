#pragma once
// How the rest of the program reaches the till: 销售单 in the main window's command table,
// and the goods windows' commands that open a ticket.
namespace sk::sales {

void RegisterSalesTicketCommands();

}  // namespace sk::sales
