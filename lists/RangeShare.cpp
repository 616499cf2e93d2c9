#include "lists/RangeShare.h"

#include "frame/App.h"

#include <algorithm>

namespace sk::lists {

bool RangeHoldsLargeShare(const QString& table, const QString& column, const DateRange& range) {
  if (!db::isSafeIdentifier(table)) return false;
  auto& db = app().DbConnection;
  // The span of row numbers: the table's rows and those deleted since, found at once.
  const qint64 span = db.query("select max(rowid) - min(rowid) + 1 from " + table).scalar(0).toLongLong();
  if (span <= 0) return false;
  const qint64 quarter = std::max<qint64>(1, span / 4);
  QVariantList args;
  const QString inColumn = DateRangeCondition(column, range, args);  // an unsafe column matches nothing
  args << quarter;
  const qint64 inRange =
      db.query("select count(*) from (select 1 from " + table + " where " + inColumn + " limit ?)", args)
          .scalar(0)
          .toLongLong();
  return inRange >= quarter;
}

}  // namespace sk::lists
