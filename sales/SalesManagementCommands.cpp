#include "sales/SalesManagementCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "sales/CashDrawerListWindow.h"
#include "sales/SalesListWindow.h"

namespace sk::sales {

void RegisterSalesManagementCommands() {
  commands().add(SalesListCaption, [] {
    auto* w = OpenMdiChild<SalesListWindow>();
    if (!w) return;
    if (app().MdiChildWasOpen) w->restoreLayout();
    else w->FillSalesTree();
  });
  commands().add(QStringLiteral("钱箱管理"), [] {
    if (auto* w = OpenMdiChild<CashDrawerListWindow>()) w->RefreshCashDrawerList();
  });
}

}  // namespace sk::sales
