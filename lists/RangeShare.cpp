/*
 * Judges whether a date range covers a large share of a table without counting every row in it.
 * The share is measured against the table's rowid span, and CountUpTo wraps the condition in a
 * subquery with "limit", so counting stops once the quarter is reached. The overload without a
 * connection uses the application's.
 */
#include "lists/RangeShare.h"

#include "frame/App.h"

#include <algorithm>

namespace sk::lists {

qint64 CountUpTo(db::Connection& db, const QString& source, const QString& condition, const QVariantList& args,
                 qint64 limit) {
  // A copy, so the caller's args stay as they were; the limit is bound last, after the condition's
  // own values.
  QVariantList bound = args;
  bound << limit;
  return db.query("select count(*) from (select 1 from " + source + " where " + condition + " limit ?)", bound)
      .scalar(0)
      .toLongLong();
}

bool RangeHoldsLargeShare(db::Connection& db, const QString& table, const QString& column, const DateRange& range) {
  if (!db::isSafeIdentifier(table)) return false;
  // The span of row numbers: the table's rows and those deleted since, found at once.
  const qint64 span = db.query("select max(rowid) - min(rowid) + 1 from " + table).scalar(0).toLongLong();
  // An empty table gives null, read as 0: false.
  if (span <= 0) return false;
  // Span 10 gives 2; a span of 3 gives 0, raised to 1, so a single matching row is enough.
  const qint64 quarter = std::max<qint64>(1, span / 4);
  QVariantList args;
  const QString inColumn = DateRangeCondition(column, range, args);  // an unsafe column matches nothing
  // The count never goes past quarter, so this is true only when the limit was reached.
  return CountUpTo(db, table, inColumn, args, quarter) >= quarter;
}

bool RangeHoldsLargeShare(const QString& table, const QString& column, const DateRange& range) {
  return RangeHoldsLargeShare(app().DbConnection, table, column, range);
}

}  // namespace sk::lists
