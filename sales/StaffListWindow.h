#pragma once
// 同事管理: the staff (TSSJ: the salespersons, who are also the operators) and their departments
// (TSLB), which are the operators' roles. The department tree on the left, the paged staff list
// on the right. Every operator may open it and browse, reorder departments, export, print and
// open a ticket; only administrators add, rename and delete departments, and a 营业员 may not
// add, change or delete staff (StaffRights).
//
// It has no picker tag: while the sales ticket window is loaded, activating a row hands that
// staff member to the ticket's salesperson box and closes this window; otherwise it edits.
//
// Built from the shared parts of lists/: ListPane, CategoryTreePane, RecordDelete, RecordKeeper,
// RecordCommands, export and print; its own are the table, list type 1, the SQL, the captions,
// the rights and its command table.
#include "lists/RecordKeeper.h"
#include "sales/StaffEditWindow.h"
#include "ui/FormWidget.h"

#include <QString>

class QMenu;
class QToolBar;

namespace sk::ui {
class SplitterBar;
}
namespace sk::lists {
class CategoryTreePane;
class ListPane;
class RecordCommands;
}  // namespace sk::lists

namespace sk::sales {

inline const QString StaffListCaption = QStringLiteral("同事管理");

class StaffListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  explicit StaffListWindow(QWidget* parent = nullptr);
  ~StaffListWindow() override;

  // The list.
  void FillStaffList(int pageSize);
  void RequeryStaffList();
  // The staff commands.
  void AddStaffMember();
  void ModifyStaffMember();
  void DeleteStaffMembers();
  void ExportStaffList();
  void PrintStaffList();
  void PickStaffMember(int row);
  void OpenTicketForStaffMember();
  void CloseStaffWindow();
  // The departments.
  void FillStaffDepartmentTree();
  void AddStaffDepartment();
  void RenameStaffDepartment();
  void DeleteStaffDepartment();
  // F3 … F7 and F12 (state 1: pressed).
  void StaffListShortcut(const QString& name, int state);

  // Makes the tree item current (0: the root, every staff member), which fills the list.
  void selectDepartment(int index);
  // "类别" while the tree has the focus, else empty.
  QString StaffListFocus() const;
  lists::ListPane* listPane() const { return pane_; }
  lists::CategoryTreePane* departments() const { return tree_; }
  QMenu* dataMenu() const;
  StaffEditWindow* editor() const { return records_.as<StaffEditWindow>(); }
  // The name of a list row (its second column).
  QString nameOf(int row) const;

  void moveSplitter(int oldPosition, int newPosition);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void buildCommands();
  bool allowDepartmentWrite(int write);


  lists::ListPane* pane_ = nullptr;
  lists::CategoryTreePane* tree_ = nullptr;
  ui::SplitterBar* splitter_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QString columns_;
  lists::RecordKeeper records_;
  bool laidOut_ = false;
};

}  // namespace sk::sales
