#pragma once
// How the rest of the program reaches the customer windows.
#include "lists/Picker.h"

class QWidget;

namespace sk::sales {

class CustomerListWindow;

// The member picker of the till ("销售单窗口") and the points windows ("积分兑换",
// "积分转账窗口1", "积分转账窗口2", "积分管理"): closes any open customer list, opens one owned
// by requester with the request's mark, and shows it. Activating a row then fills request.box
// (its tag the customer's ID, its text his name), hides request.dropDown and closes the list;
// once the requester is gone, activating a row does nothing.
CustomerListWindow* OpenCustomerList(QWidget* requester, const lists::PickRequest& request);

// 客户管理 and 登记会员 in the main window's command table (opens the customer list as an MDI
// child showing every customer, or brings it to the front and lays its splitters out again),
// and the till's member picker.
void RegisterCustomerCommands();

}  // namespace sk::sales
