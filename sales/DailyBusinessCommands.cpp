/*
 * Adds four entries to the shared command table: two open or bring up an MDI child and prepare it,
 * and two forward to the reminder routines.
 */
#include "sales/DailyBusinessCommands.h"

#include "frame/App.h"
#include "frame/CommandTable.h"
#include "frame/LayoutPersistence.h"
#include "frame/OpenMdiChild.h"
#include "sales/DiaryWindow.h"
#include "sales/Reminders.h"
#include "sales/TaskListWindow.h"

namespace sk::sales {

void RegisterDailyBusinessCommands() {
  commands().add(QStringLiteral("待办事项"), [] {
    auto* w = OpenMdiChild<TaskListWindow>();
    if (!w) return;
    // A window that was already open has its saved layout restored and is not refilled.
    if (app().MdiChildWasOpen) layout::RestoreTaskListLayout(w);
    else w->FillTaskList(0);  // a new window shows every item, without pages
  });
  commands().add(QStringLiteral("业务日记"), [] {
    auto* w = OpenMdiChild<DiaryWindow>();
    if (!w) return;
    // Read before the layout is restored, which happens in both cases; only a newly made window
    // has its tree filled.
    const bool wasOpen = app().MdiChildWasOpen;
    layout::RestoreDiaryLayout(w);
    if (!wasOpen) w->FillDiaryTree();
  });
  commands().add(ScheduleNextReminderCommand, [] { ScheduleNextReminder(); });
  commands().add(ReminderTickCommand, [] { ReminderTick(); });
}

}  // namespace sk::sales
