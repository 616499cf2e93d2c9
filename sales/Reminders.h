#pragma once
// The reminder schedule of the to-do items. One item is tracked at a time: the pending item
// with a reminder whose alert time (due time less the advance minutes) comes first. While one
// is tracked the main window's 时钟2 ticks every second: from the alert time on the tick pops
// up ReminderWindow, and once the due time has passed it marks the item "过期未完成" and
// tracks the next one.
#include <QDateTime>
#include <QSet>
#include <QString>

namespace sk::sales {

struct ReminderSchedule {
  QString NextReminderId;  // empty: nothing pending, the timer stands still
  QString NextReminderText;
  QDateTime NextReminderTime;
  QDateTime NextReminderAlertTime;
};

const ReminderSchedule& reminderSchedule();

// Reads the first reminder due, refreshes the to-do list when its window is open, and starts
// or stops 时钟2.
void ScheduleNextReminder();
// The same; the to-do list is refreshed only when asked.
void RenewReminderSchedule(bool refreshTaskList);
// One tick of 时钟2.
void ReminderTick();

// Items whose overdue mark could not be written are passed over until the program starts
// again, so one broken row does not stop the others nor fail once a second.
const QSet<qint64>& reminderItemsPassedOver();
void clearReminderItemsPassedOver();

}  // namespace sk::sales
