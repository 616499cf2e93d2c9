/*
 * Adds two commands to the shared command table: one opens the warehouse MDI child and lays its
 * splitter out again when it was already open; the other opens the stock-take sheet.
 */
#include "stock/WarehouseCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "stock/StocktakeWindow.h"
#include "stock/WarehouseWindow.h"

namespace sk::stock {

void RegisterWarehouseCommands() {
  commands().add(WarehouseCaption, [] {
    auto* w = OpenMdiChild<WarehouseWindow>();
    if (w && app().MdiChildWasOpen) w->restoreLayout();
  });
  commands().add(StocktakeCaption, [] { OpenStocktakeWindow(); });
}

}  // namespace sk::stock
