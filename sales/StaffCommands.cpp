#include "sales/StaffCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/LayoutPersistence.h"
#include "frame/OpenMdiChild.h"
#include "sales/StaffListWindow.h"

namespace sk::sales {

void RegisterStaffCommands() {
  commands().add(StaffListCaption, [] {
    auto* w = OpenMdiChild<StaffListWindow>();
    if (!w) return;
    if (app().MdiChildWasOpen) layout::RestoreStaffListLayout(w);
    else w->selectDepartment(0);  // every staff member
  });
}

}  // namespace sk::sales
