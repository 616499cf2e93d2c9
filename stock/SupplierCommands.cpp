/*
 * Registers the 厂商管理 command, which opens or reuses the supplier list MDI child, then either lays
 * it out again or selects its root category.
 */
#include "stock/SupplierCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "stock/SupplierListWindow.h"

namespace sk::stock {

void RegisterSupplierCommands() {
  commands().add(QStringLiteral("厂商管理"), [] {
    auto* w = OpenMdiChild<SupplierListWindow>();
    if (!w) return;
    if (app().MdiChildWasOpen) w->restoreLayout();
    else w->selectCategory(0);
  });
}

}  // namespace sk::stock
