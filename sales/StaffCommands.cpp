/*
 * Registers the 同事管理 command, which opens the staff list as an MDI child, and gives ticketLinks
 * the ticket window's salesperson picker. The picker closes every staff list already open, then
 * opens a new one owned by the requesting ticket window and centred over that window's frame.
 */
#include "sales/StaffCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/LayoutPersistence.h"
#include "frame/OpenMdiChild.h"
#include "sales/SalesTicketWindow.h"
#include "sales/StaffListWindow.h"
#include "sales/TicketLinks.h"
#include "ui/WindowShortcuts.h"


#include <QApplication>
#include <QStyle>

namespace sk::sales {

StaffListWindow* OpenStaffPicker(QWidget* requester) {
  // One staff list at a time: the open one (from the menu or an earlier pick) goes.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* open = qobject_cast<StaffListWindow*>(w)) ui::CloseWindow(open);
  auto* w = new StaffListWindow(requester);
  // Qt::Window makes the list its own top-level window even though it has the requester as parent.
  w->setWindowFlag(Qt::Window);
  w->resize(w->sizeHint());
  if (requester)
    w->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, w->size(), requester->window()->geometry()));
  w->show();
  w->activateWindow();
  return w;
}

void RegisterStaffCommands() {
  commands().add(StaffListCaption, [] {
    auto* w = OpenMdiChild<StaffListWindow>();
    if (!w) return;
    // A list that was already open only gets its stored layout back and keeps its department.
    if (app().MdiChildWasOpen) layout::RestoreStaffListLayout(w);
    else w->selectDepartment(0);  // every staff member
  });
  ticketLinks().setStaffPicker([](SalesTicketWindow* requester) { OpenStaffPicker(requester); });
}

}  // namespace sk::sales
