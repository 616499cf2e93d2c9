/*
 * Builds the SQL for each node of the to-do window's tree and carries out the window's writes,
 * binding every value through "?" placeholders. The to-do nodes select from DBSJ with a state
 * condition picked by node; the birthday nodes wrap birthdayPeople subqueries of KHSJ or TSSJ,
 * with the day lists bound as arguments. joinedIds turns an id list into placeholders for the
 * delete and update. RecordBirthdayCare writes all its rows in one transaction.
 */
#include "sales/TaskQueries.h"

#include "frame/BirthdaySpan.h"
#include "platform/db/Connection.h"

#include <QStringList>

namespace sk::sales {

namespace {

// A person of table, with the sums of the sales lines that name him in nameColumn; only the
// people whose birthday matches are summed.
QString birthdayPeople(const QString& table, const QString& nameColumn, const QString& condition) {
  // A correlated subquery: %1 is the summed expression, %2 the XSSJ column holding the person's
  // name, %3 the person's table; for customers, sum(JE) from XSSJ where KHXM=KHSJ.XM.
  const QString sum = QStringLiteral("(select sum(%1) from XSSJ where %2=%3.XM)");
  // Birthdays are dates: shown without the time of day.
  return QStringLiteral("select ID,XM,XB,substr(GLSR,1,10) as GLSR,substr(NLSR,1,10) as NLSR,") + sum.arg(QStringLiteral("SL"), nameColumn, table) +
         QStringLiteral(" as SSL,") + sum.arg(QStringLiteral("JE"), nameColumn, table) + QStringLiteral(" as SJE,") +
         sum.arg(QStringLiteral("JF"), nameColumn, table) + QStringLiteral(" as SJF,") +
         sum.arg(QStringLiteral("(DJ-CBJ)*SL"), nameColumn, table) + QStringLiteral(" as SLR from ") + table +
         QStringLiteral(" where ") + condition;
}

// Appends one "?" for each id and the ids after whatever args already holds, so any placeholders
// that come before the list must already be in args.
QString joinedIds(const QList<qint64>& ids, QVariantList& args) {
  QStringList marks;
  for (qint64 id : ids) {
    marks << QStringLiteral("?");
    args << id;
  }
  return marks.join(QLatin1Char(','));
}

}  // namespace

TaskQuery TaskNodeQuery(int node, const QString& columns, const QDate& today, int days) {
  TaskQuery t;
  if (node < AllBirthdays) {
    // Indexed by node from AllTasks to OverdueTasks; DoneTasks takes any state other than pending
    // or overdue, such as a handling note.
    static const QString conditions[] = {QString(), QStringLiteral(" where CLQK='待办'"),
                                         QStringLiteral(" where CLQK not in('待办','过期未完成')"),
                                         QStringLiteral(" where CLQK='过期未完成'")};
    t.sql = QStringLiteral("select ") + columns + QStringLiteral(" from DBSJ") + conditions[node];
    // Pending items (no CLSJ) first, each group by due time.
    t.orderBy = QStringLiteral("CLSJ,TXSJ");
    return t;
  }
  // Each BirthdayCondition binds one day list, so the arguments below follow the order of the
  // conditions in the SQL.
  const QString solarDays = SolarBirthdayDays(today, days), lunarDays = LunarBirthdayDays(today, days);
  const QString lunar = BirthdayCondition(QStringLiteral("NLSR")), solar = BirthdayCondition(QStringLiteral("GLSR"));
  if (node == AllBirthdays) {
    // A person matched by both calendars is listed once.
    const QString either = QStringLiteral("(") + lunar + QStringLiteral(") or (") + solar + QStringLiteral(")");
    // This node names its own columns and ignores columns; UNION drops rows that are the same in
    // both tables.
    t.sql = QStringLiteral("select ID,XM,XB,GLSR,NLSR,SSL,SJE,SJF,SLR from (") +
            birthdayPeople(QStringLiteral("KHSJ"), QStringLiteral("KHXM"), either) + QStringLiteral(" UNION ") +
            birthdayPeople(QStringLiteral("TSSJ"), QStringLiteral("TSXM"), either) + QStringLiteral(")");
    // One lunar and one solar list for each of the two subqueries, in the order "either" names
    // them.
    t.args = {lunarDays, solarDays, lunarDays, solarDays};
    return t;
  }
  const bool customers = node == CustomerLunarBirthdays || node == CustomerSolarBirthdays;
  const bool lunarNode = node == CustomerLunarBirthdays || node == StaffLunarBirthdays;
  t.sql = QStringLiteral("select ") + columns + QStringLiteral(" from (") +
          birthdayPeople(customers ? QStringLiteral("KHSJ") : QStringLiteral("TSSJ"),
                         customers ? QStringLiteral("KHXM") : QStringLiteral("TSXM"), lunarNode ? lunar : solar) +
          QStringLiteral(")");
  // A single node uses one condition, so it binds one day list.
  t.args = {lunarNode ? lunarDays : solarDays};
  // By the stored birthday, year included: the youngest first.
  t.orderBy = lunarNode ? QStringLiteral("NLSR desc") : QStringLiteral("GLSR desc");
  return t;
}

bool DeleteTaskRows(db::Connection& db, const QList<qint64>& ids) {
  QVariantList args;
  const QString marks = joinedIds(ids, args);
  return db.execute(QStringLiteral("delete from DBSJ where ID in(") + marks + QLatin1Char(')'), args);
}

bool MarkTasksHandled(db::Connection& db, const QList<qint64>& ids, const QString& note, const QDateTime& when) {
  // The time and note fill the two placeholders of SET; joinedIds appends the ids after them.
  QVariantList args{db::toDbDateTime(when), note};
  const QString marks = joinedIds(ids, args);
  return db.execute(QStringLiteral("update DBSJ set CLSJ=?,CLQK=? where ID in(") + marks + QLatin1Char(')'), args);
}

bool RecordBirthdayCare(db::Connection& db, const QList<BirthdayCare>& people, const QString& note,
                        const QDateTime& when) {
  const QString now = db::toDbDateTime(when);
  // A write that fails rolls everything back, so either every person is recorded or none.
  db::Transaction t(db);
  for (const BirthdayCare& p : people) {
    if (!db.execute(QStringLiteral("insert into SRCLSJ (XM,CLFF,CLSJ,DXLX) values(?,?,?,?)"),
                    {p.name, note, now, p.kind})) {
      t.rollback();  // the insert's reason stays the one shown
      return false;
    }
  }
  // A failed commit also returns false.
  return t.commit();
}

bool IsCustomerRow(db::Connection& db, qint64 id, const QString& name) {
  // Both the ID and the name must match a KHSJ row.
  const db::Recordset r = db.query(QStringLiteral("select count(*) from KHSJ where ID=? and XM=?"), {id, name});
  return r.scalar(0).toLongLong() > 0;
}

}  // namespace sk::sales
