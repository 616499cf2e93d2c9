#pragma once
// 同事管理 in the main window's command table, and the salesperson picker of the ticket window.
class QWidget;

namespace sk::sales {

class StaffListWindow;

// The ticket window's salesperson picker: closes any open staff list, opens one owned by
// requester, centred over it. While the ticket window is loaded, activating a row hands the
// staff member to its salesperson box (the staff list has no tag).
StaffListWindow* OpenStaffPicker(QWidget* requester);

// 同事管理 (opens the staff list as an MDI child showing every staff member, or brings it to
// the front and lays its splitter out again) and the ticket window's salesperson picker.
void RegisterStaffCommands();

}  // namespace sk::sales
