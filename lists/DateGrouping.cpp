/*
 * Turns calendar dates into half-open ranges of stored date texts, and builds SQL fragments that
 * filter or group a date column by that text. instant writes a day's midnight as text, and every
 * range ends at the first midnight of the following period. DateRangeCondition appends both bounds
 * to args in the order of its two placeholders. DateGroupKey cuts the year, month, day or hour out
 * of the text by character position.
 */
#include "lists/DateGrouping.h"

#include "platform/db/Connection.h"

namespace sk::lists {

namespace {

QString instant(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString(); }

}  // namespace

// Start 2024-05-01 and end 2024-05-31 give "2024-05-01 00:00:00" to "2024-06-01 00:00:00", so any
// time on the 31st is inside.
DateRange DaysRange(const QDate& start, const QDate& end) { return {instant(start), instant(end.addDays(1))}; }

DateRange DateNodeRange(int year, int month, int day) {
  // Year 2024 with no month runs from 2024-01-01 to 2025-01-01.
  if (month <= 0) return {instant(QDate(year, 1, 1)), instant(QDate(year + 1, 1, 1))};
  if (day <= 0) {
    const QDate first(year, month, 1);
    // addMonths carries over the year: December 2024 ends at 2025-01-01.
    return {instant(first), instant(first.addMonths(1))};
  }
  const QDate d(year, month, day);
  return {instant(d), instant(d.addDays(1))};
}

QDate LastDayOfMonth(int year, int month) {
  const QDate first(year, month, 1);
  // A month out of range (such as 13) makes the first day invalid, so a null date is returned
  // instead of a wrong day.
  return first.isValid() ? QDate(year, month, first.daysInMonth()) : QDate();
}

QString DateRangeCondition(const QString& column, const DateRange& range, QVariantList& args, bool indexed) {
  // Nothing is appended to args here, so the placeholders of the rest of the statement still line
  // up.
  if (!db::isSafeIdentifier(column)) return QStringLiteral("0");
  args << range.from << range.to;
  const QString c = indexed ? column : QStringLiteral("+") + column;
  return c + QStringLiteral(" >= ? and ") + c + QStringLiteral(" < ?");
}

QString DateGroupKey(const QString& column, DateMethod method, const QDate& start, const QDate& end) {
  if (!db::isSafeIdentifier(column)) return QStringLiteral("''");
  const QString c = column;
  // Positions in "2024-05-07 09:30:00": 1–4 year, 6–7 month, 9–10 day, 12–13 hour; the integer
  // casts drop leading zeros ("05" gives 5).
  const bool sameYear = start.year() == end.year();
  // The same month only counts within the same year: May 2023 to May 2024 still needs the full
  // date.
  const bool sameMonth = sameYear && start.month() == end.month();
  switch (method) {
    case DateMethod::Year: return "substr(" + c + ",1,4)||'年'";
    case DateMethod::Month: return sameYear ? "cast(substr(" + c + ",6,2) as integer)||'月'" : "substr(" + c + ",1,7)";
    case DateMethod::Day:
      if (sameMonth) return "cast(substr(" + c + ",9,2) as integer)||'日'";
      return sameYear ? "substr(" + c + ",6,5)" : "substr(" + c + ",1,10)";
    case DateMethod::Hour: return "cast(substr(" + c + ",12,2) as integer)";
  }
  return QStringLiteral("''");
}

}  // namespace sk::lists
