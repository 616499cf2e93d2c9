/*
 * Keeps one process-wide ReminderSchedule holding the pending reminder whose alert time comes
 * first, plus a set of item IDs left out of that search. RenewReminderSchedule re-reads the
 * schedule from DBSJ and starts the main window's timer at one-second ticks, or stops it.
 * ReminderTick, driven by that timer, pops up the reminder, or marks an overdue item and renews
 * the schedule.
 */
#include "sales/Reminders.h"

#include "frame/App.h"
#include "frame/MainWindow.h"
#include "frame/OpenMdiChild.h"
#include "frame/SharedRoutines.h"
#include "sales/Clock.h"
#include "sales/ReminderWindow.h"
#include "sales/TaskListWindow.h"

#include <QTimer>

namespace sk::sales {

namespace {

ReminderSchedule& schedule() {
  static ReminderSchedule s;
  return s;
}

QSet<qint64>& passedOver() {
  static QSet<qint64> ids;
  return ids;
}

}  // namespace

const ReminderSchedule& reminderSchedule() { return schedule(); }
const QSet<qint64>& reminderItemsPassedOver() { return passedOver(); }
void clearReminderItemsPassedOver() { passedOver().clear(); }

void ScheduleNextReminder() { RenewReminderSchedule(true); }

void RenewReminderSchedule(bool refreshTaskList) {
  ReminderSchedule& s = schedule();
  // The schedule is cleared first, so a closed database or no matching row leaves no ID and the
  // timer stops.
  s = {};
  if (hasApp() && app().DbConnection.isOpen()) {
    QString sql = QStringLiteral(
        "select ID,NR,TXSJ,DateAdd('n',-TQSJ,TXSJ) as TXSJ1 from DBSJ "
        "where SHTX='是' and CLQK='待办' and TXSJ is not null");
    QVariantList args;
    // Each passed-over ID gets its own placeholder; with none, no NOT IN clause is added.
    if (!passedOver().isEmpty()) {
      QStringList marks;
      for (qint64 id : passedOver()) {
        marks << QStringLiteral("?");
        args << id;
      }
      sql += QStringLiteral(" and ID not in (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // ID breaks ties between equal alert times, so the same item is picked each time.
    sql += QStringLiteral(" order by TXSJ1, ID limit 1");
    const db::Recordset r = app().DbConnection.query(sql, args);
    if (r.isValid() && r.RecordCount() > 0) {
      s.NextReminderId = r.text(0);
      s.NextReminderText = r.text(1);
      s.NextReminderTime = db::fromDbDateTime(r.text(2));
      s.NextReminderAlertTime = db::fromDbDateTime(r.text(3));
    }
  }

  if (refreshTaskList)
    if (auto* list = FindMdiChild<TaskListWindow>()) list->RefreshTaskList();

  if (hasApp() && app().mainWindow) {
    QTimer* timer = app().mainWindow->reminderTimer();
    if (s.NextReminderId.isEmpty())
      timer->stop();
    else
      timer->start(1000);
  }
}

void ReminderTick() {
  // This is a copy, because ScheduleNextReminder below replaces the stored schedule while this
  // tick still reads it.
  const ReminderSchedule s = schedule();
  // While the file is closed (backup, restore, compaction) the tick waits.
  if (s.NextReminderId.isEmpty() || !hasApp() || !app().DbConnection.isOpen()) return;
  const QDateTime now = CurrentDateTime();
  // Before the due time, the pop-up opens from the alert time on, unless one is already open.
  if (s.NextReminderTime >= now) {
    if (s.NextReminderAlertTime > now || ReminderWindow::openWindow()) return;
    ReminderWindow::open(s.NextReminderId, s.NextReminderText, s.NextReminderTime);
    return;
  }
  // Overdue. An item handled meanwhile keeps its note.
  const bool written = app().DbConnection.execute(
      QStringLiteral("update DBSJ set CLQK='过期未完成' where ID=? and CLQK='待办'"), {s.NextReminderId.toLongLong()});
  // The error is kept before rescheduling, whose queries may replace it, and restored just before
  // it is shown.
  const db::DbError error = app().DbConnection.lastDbError();
  // A failed write drops the item from every later search, so the next item is tracked instead.
  if (!written) passedOver().insert(s.NextReminderId.toLongLong());
  ScheduleNextReminder();
  // Told once, after the schedule has moved on, so the ticks go on while the box is open.
  if (!written) {
    app().DbConnection.restoreError(error);
    ShowDatabaseError(app().mainWindow);
  }
}

}  // namespace sk::sales
