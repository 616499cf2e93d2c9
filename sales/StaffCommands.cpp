#include "sales/StaffCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/LayoutPersistence.h"
#include "frame/OpenMdiChild.h"
#include "sales/StaffListWindow.h"
#include "ui/WindowShortcuts.h"

#if __has_include("sales/TicketLinks.h")
#include "sales/SalesTicketWindow.h"
#include "sales/TicketLinks.h"
#define SK_HAVE_TICKET_LINKS 1
#else
#define SK_HAVE_TICKET_LINKS 0
#endif

#include <QApplication>
#include <QStyle>

namespace sk::sales {

StaffListWindow* OpenStaffPicker(QWidget* requester) {
  // One staff list at a time: the open one (from the menu or an earlier pick) goes.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* open = qobject_cast<StaffListWindow*>(w)) ui::CloseWindow(open);
  auto* w = new StaffListWindow(requester);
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
    if (app().MdiChildWasOpen) layout::RestoreStaffListLayout(w);
    else w->selectDepartment(0);  // every staff member
  });
#if SK_HAVE_TICKET_LINKS
  ticketLinks().setStaffPicker([](SalesTicketWindow* requester) { OpenStaffPicker(requester); });
#endif
}

}  // namespace sk::sales
