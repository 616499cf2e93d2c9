#pragma once
// Grouping by date on the stored date texts ("2024-05-07 09:30:00"): the rows of a date-tree
// node or of a statistics period are a half-open range of texts (from inclusive, to
// exclusive), so midnight belongs to one day only, and the statistics keys take the year,
// month or day out of the text, never its time of day.
#include <QDate>
#include <QString>
#include <QVariantList>

namespace sk::lists {

struct DateRange {
  QString from;  // first instant, as stored ("2024-05-01 00:00:00")
  QString to;    // first instant after the range
};

// The whole days from start to end (end's day included).
DateRange DaysRange(const QDate& start, const QDate& end);
// A node of a date tree: a year (month and day 0), a month of a year (day 0), or a day.
DateRange DateNodeRange(int year, int month = 0, int day = 0);
// The last day of a month (28 to 31).
QDate LastDayOfMonth(int year, int month);

// "column >= ? and column < ?" with the range's texts appended to args. column must be a plain
// name (it is checked; an unsafe one gives a condition that is never true). Not indexed: the
// column written +column, so that no index of it is used to find the rows.
QString DateRangeCondition(const QString& column, const DateRange& range, QVariantList& args, bool indexed = true);

// The statistics methods of a date field.
enum class DateMethod { Year = 0, Month = 1, Day = 2, Hour = 3 };
// The grouping key of a date method over the period start to end: by year "2024年"; by month
// "5月" within one year, else "2024-05"; by day "7日" within one month, "05-07" within one
// year, else "2024-05-07"; by hour the hour (0 to 23).
QString DateGroupKey(const QString& column, DateMethod method, const QDate& start, const QDate& end);

}  // namespace sk::lists
