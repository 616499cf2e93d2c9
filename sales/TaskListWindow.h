#pragma once
// "待办事项窗口": the shop's to-do items by state, and the customers and salespersons whose
// birthday, solar or lunar, falls within the next days ([待办事项窗口] 生日提醒天数, default 10),
// with the sums of what they bought or sold. To-do items are added, changed, deleted and
// handled here; handling a birthday records that it was taken care of (SRCLSJ).
#include "lists/RecordKeeper.h"
#include "sales/TaskEditWindow.h"
#include "sales/TaskQueries.h"
#include "ui/FormWidget.h"

#include <QString>

class QMenu;
class QToolBar;
class QTreeWidget;

namespace sk::lists {
class ListPane;
class RecordCommands;
}
namespace sk::ui {
class ReportList;
class SplitterBar;
}  // namespace sk::ui

namespace sk::sales {

class TaskListWindow : public ui::FormWidget {
  Q_OBJECT
 public:
  using enum TaskNode;

  explicit TaskListWindow(QWidget* parent = nullptr);
  ~TaskListWindow() override;

  // Fills the list for the tree's current node: pageSize rows a page, 0 for every row.
  void FillTaskList(int pageSize);
  // The query run anew, first page.
  void RefreshTaskList();
  void AddTaskItem();
  void ModifyTaskItem();
  void DeleteTaskItems();
  void HandleTaskItems();
  void ExportTaskList();
  void PrintTaskList();
  void CloseTaskListWindow();

  // Makes node current (which fills the list anew).
  void selectNode(int node);
  int currentNode() const;
  ui::ReportList* list() const;
  lists::ListPane* pane() const { return pane_; }
  // "事件" for a to-do list, "生日1" for a birthday list.
  const QString& listMark() const { return mark_; }
  // The item data (DBSJ.ID) of the selected row, 0 without one.
  qint64 selectedItemId() const;
  TaskEditWindow* editor() const { return records_.as<TaskEditWindow>(); }
  // True from the moment the window starts to go.
  bool isClosing() const { return closing_; }
  // The days after today that the birthday lists cover.
  int birthdayDays() const;

  void moveSplitter(int oldPosition, int newPosition);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildTree();
  void buildCommands();
  void handleBirthdays(const QList<int>& rows, const QString& note);
  void handleTasks(const QList<int>& rows, const QString& note);
  int personKind(int row) const;

  QTreeWidget* tree_ = nullptr;
  ui::SplitterBar* splitter_ = nullptr;
  lists::ListPane* pane_ = nullptr;
  lists::RecordCommands* commands_ = nullptr;
  QString mark_;
  lists::RecordKeeper records_;
  bool closing_ = false;
};

}  // namespace sk::sales
