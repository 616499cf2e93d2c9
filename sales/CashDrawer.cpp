#include "sales/CashDrawer.h"

#include "lists/DateGrouping.h"
#include "platform/db/Connection.h"
#include "platform/text/NumberText.h"
#include "sales/TicketSequence.h"

#include <algorithm>
#include <optional>

namespace sk::sales {

namespace {

// The takings of the tickets above `after` up to `upTo`, to the fen; nothing when unread.
std::optional<double> takingsBetween(db::Connection& db, qint64 after, qint64 upTo) {
  const db::Recordset sum =
      db.query(QStringLiteral("select coalesce(sum(JE), 0) from XSSJ where PH > ? and PH <= ?"), {after, upTo});
  if (!sum.isValid()) return std::nullopt;
  return DrawerMoney(sum.scalar(0).toDouble());
}

// The position with its takings counted up to ticket (the largest used when none is given);
// false when it could not be read.
bool readBalance(db::Connection& db, CashDrawerBalance& b, std::optional<qint64> ticket = std::nullopt) {
  b = CashDrawerBalance();
  const db::Recordset newest = db.query(QStringLiteral("select ID, SYZJ, XSPH from QXGL order by RQ desc, ID desc limit 1"));
  if (!newest.isValid()) return false;
  if (newest.RecordCount() > 0) {
    b.lastEntry = newest.integer(0);
    // An entry stored before amounts were kept to the fen may carry a binary tail.
    b.lastBalance = DrawerMoney(newest.number(1));
    b.lastTicket = newest.integer(2);
  }
  if (!ticket) ticket = ReadLargestTicketNumberUsed(db);
  if (!ticket) return false;
  b.ticket = std::max(*ticket, b.lastTicket);
  const std::optional<double> income = takingsBetween(db, b.lastTicket, b.ticket);
  b.income = income.value_or(0);
  return income.has_value();
}

}  // namespace

double DrawerMoney(double v) { return values::RoundHalfAway(v, values::MoneyDecimals); }

std::optional<CashDrawerBalance> ReadCashDrawerBalance(db::Connection& db) {
  CashDrawerBalance b;
  if (!readBalance(db, b)) return std::nullopt;
  return b;
}

CashDrawerSave SaveCashDrawerEntry(db::Connection& db, const CashDrawerBalance& shown, double moved,
                                   const QString& remark, const QDateTime& when, CashDrawerBalance* now) {
  db::Transaction t(db);
  if (!t.isActive()) return CashDrawerSave::Failed;
  // The drawer as it is now, its takings counted up to the ticket the window counted.
  CashDrawerBalance current;
  if (!readBalance(db, current, shown.ticket)) return CashDrawerSave::Failed;
  if (!(current == shown)) {
    if (now && !readBalance(db, *now)) return CashDrawerSave::Failed;
    return CashDrawerSave::Changed;
  }
  const double amount = DrawerMoney(moved);
  if (!db.execute(QStringLiteral("insert into QXGL (RQ, BCSY, SCLC, NZZJ, SYZJ, XSPH, BZ) values (?, ?, ?, ?, ?, ?, ?)"),
                  {db::toDbDateTime(when), shown.income, shown.lastBalance, amount, shown.after(amount), shown.ticket,
                   remark}) ||
      !t.commit())
    return CashDrawerSave::Failed;
  return CashDrawerSave::Saved;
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
