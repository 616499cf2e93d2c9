#pragma once
// How the rest of the program reaches the goods windows.
#include "lists/Picker.h"

class QWidget;

namespace sk::stock {

class GoodsListWindow;

// The goods picker of the till ("销售单"), the label window ("条码打印") and points
// redemption ("积分兑换"): closes any open goods list, opens one owned by requester with the
// request's mark, and shows it. Activating a row then fills request.box (its tag the goods
// ID, its text the barcode), hides request.dropDown and closes the list.
GoodsListWindow* OpenGoodsList(QWidget* requester, const lists::PickRequest& request);

// 商品管理 in the main window's command table (the main window checks the rights first):
// opens the goods list as an MDI child showing every goods item, or, when it is open,
// brings it to the front and lays its splitters out again.
void RegisterGoodsCommands();

}  // namespace sk::stock
