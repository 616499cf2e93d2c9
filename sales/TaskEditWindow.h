#pragma once
// "待办事项信息窗口": adds a to-do item ("添加新待办事件") or changes one ("修改待办事件信息").
// Owned by the to-do list window and closed with it; F2 saves while it is the active window,
// Esc closes it. A window that saved anything renews the reminder schedule when it goes,
// which also refreshes the to-do list.
#include <QPointer>
#include <QWidget>

#include "ui/WindowHotkeys.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTime;

namespace sk::sales {

class TaskListWindow;

class TaskEditWindow : public QWidget {
  Q_OBJECT
 public:
  // tag "添加" adds; any other tag changes the item selected in the owner's list.
  TaskEditWindow(TaskListWindow* owner, const QString& tag);
  ~TaskEditWindow() override;

  bool isAddMode() const { return addMode_; }
  int TaskEditHotkeyId() const { return saveKey_.id(); }

  // 确定(F2).
  void SaveTaskItem();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildControls();
  void loadItem(qint64 id);
  void setTime(const QTime& t);

  QPointer<TaskListWindow> owner_;
  bool addMode_ = true;
  bool saved_ = false;
  ui::WindowHotkeys saveKey_;  // F2

  QDateEdit* date_ = nullptr;
  QLineEdit* hour_ = nullptr;
  QLineEdit* minute_ = nullptr;
  QLineEdit* second_ = nullptr;
  QCheckBox* remind_ = nullptr;
  QLineEdit* advance_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QCheckBox* closeAfterAdd_ = nullptr;
  QLineEdit* id_ = nullptr;
};

}  // namespace sk::sales
