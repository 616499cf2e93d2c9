#include "sales/CashDrawer.h"

#include "lists/DateGrouping.h"
#include "platform/db/Connection.h"
#include "sales/TicketSequence.h"

namespace sk::sales {

namespace {

const QString kNewest = QStringLiteral("select SYZJ, XSPH from QXGL order by RQ desc, ID desc limit 1");

double takingsBetween(db::Connection& db, qint64 after, qint64 upTo) {
  return db.query(QStringLiteral("select coalesce(sum(JE), 0) from XSSJ where PH > ? and PH <= ?"), {after, upTo})
      .scalar(0)
      .toDouble();
}

}  // namespace

CashDrawerBalance ReadCashDrawerBalance(db::Connection& db) {
  CashDrawerBalance b;
  const db::Recordset newest = db.query(kNewest);
  if (newest.RecordCount() > 0) {
    b.lastBalance = newest.number(0);
    b.lastTicket = newest.integer(1);
  }
  b.income = db.query(QStringLiteral("select coalesce(sum(JE), 0) from XSSJ where PH > ?"), {b.lastTicket})
                 .scalar(0)
                 .toDouble();
  return b;
}

bool SaveCashDrawerEntry(db::Connection& db, double moved, const QString& remark, const QDateTime& when,
                         SavedCashDrawerEntry* saved) {
  db::Transaction t(db);
  if (!t.isActive()) return false;
  SavedCashDrawerEntry e;
  const db::Recordset newest = db.query(kNewest);
  if (!newest.isValid()) return false;
  qint64 lastTicket = 0;
  if (newest.RecordCount() > 0) {
    e.lastBalance = newest.number(0);
    lastTicket = newest.integer(1);
  }
  e.ticket = LargestTicketNumberUsed(db);
  e.income = takingsBetween(db, lastTicket, e.ticket);
  e.moved = moved;
  e.balance = e.income + e.lastBalance + moved;
  if (!db.execute(QStringLiteral("insert into QXGL (RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ) values (?, ?, ?, ?, ?, ?, ?)"),
                  {db::toDbDateTime(when), e.income, e.lastBalance, e.moved, e.balance, e.ticket, remark}))
    return false;
  if (!t.commit()) return false;
  if (saved) *saved = e;
  return true;
}

QString CashDrawerPeriodCondition(int period, const QDate& today, const QDate& from, const QDate& to,
                                  QVariantList& args) {
  const QString rq = QStringLiteral("RQ");
  switch (period) {
    case DrawerToday: return lists::DateRangeCondition(rq, lists::DaysRange(today, today), args);
    case DrawerThisMonth: return lists::DateRangeCondition(rq, lists::DateNodeRange(today.year(), today.month()), args);
    case DrawerThisYear: return lists::DateRangeCondition(rq, lists::DateNodeRange(today.year()), args);
    case DrawerCustom: return lists::DateRangeCondition(rq, lists::DaysRange(from, to), args);
    default: return {};
  }
}

QString CashDrawerListQuery(int period, const QDate& today, const QDate& from, const QDate& to, QVariantList& args) {
  const QString condition = CashDrawerPeriodCondition(period, today, from, to, args);
  QString sql = QStringLiteral("select ID, RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ from QXGL");
  if (!condition.isEmpty()) sql += QStringLiteral(" where ") + condition;
  return sql;
}

}  // namespace sk::sales
