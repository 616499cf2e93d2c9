#pragma once
// The queries of the to-do window, as plain functions: the rows of each node of its tree (the
// to-do items by state, and the customers and salespersons whose birthday falls within the
// coming days, with the sums of their sales lines), and the writes of its commands. Every
// value is bound.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

namespace sk::db {
class Connection;
}

namespace sk::sales {

struct TaskQuery {
  QString sql;
  QVariantList args;
  QString orderBy;
};

// The to-do window's tree nodes by position.
enum TaskNode {
  AllTasks = 0, PendingTasks, DoneTasks, OverdueTasks,
  AllBirthdays, CustomerLunarBirthdays, CustomerSolarBirthdays, StaffLunarBirthdays, StaffSolarBirthdays,
};

// node: a TaskNode. columns: the list's field list (list type 7 for the items, 8 for the
// birthdays; AllBirthdays names its own). days: how many days after today the birthday lists
// cover.
TaskQuery TaskNodeQuery(int node, const QString& columns, const QDate& today, int days);

// Each false with the connection's error when nothing was written.
bool DeleteTaskRows(db::Connection& db, const QList<qint64>& ids);
// The items handled at `when` with the note.
bool MarkTasksHandled(db::Connection& db, const QList<qint64>& ids, const QString& note, const QDateTime& when);
// The birthdays taken care of (SRCLSJ), all in one transaction or none.
struct BirthdayCare {
  QString name;
  int kind = 0;  // 1 customer, 2 salesperson
};
bool RecordBirthdayCare(db::Connection& db, const QList<BirthdayCare>& people, const QString& note,
                        const QDateTime& when);
// Whether a row of the mixed birthday list (its ID and name) is a customer's.
bool IsCustomerRow(db::Connection& db, qint64 id, const QString& name);

}  // namespace sk::sales
