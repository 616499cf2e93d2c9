/*
 * Builds comma-wrapped lists of month-days for a span of days, solar or lunar, and the SQL
 * condition that looks up a stored birthday's month-day in such a list.
 */
#include "frame/BirthdaySpan.h"

#include "platform/calendar/LunarCalendar.h"

#include <QStringList>

namespace sk {

namespace {

// Zero-pads both parts: month 3, day 5 gives "03-05".
QString monthDay(int month, int day) { return QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0')); }

// More days than any year has: the span then holds every month-day.
constexpr int kLongestSpan = 400;

// Duplicates occur when a long span wraps the year or a lunar month number repeats; the first
// order seen is kept.
QString joined(const QStringList& days) {
  QStringList unique;
  for (const QString& d : days)
    if (!unique.contains(d)) unique << d;
  // The outer commas delimit every entry, so ",03-05," matches exactly.
  return QLatin1Char(',') + unique.join(QLatin1Char(',')) + QLatin1Char(',');
}

}  // namespace

QString MonthDayText(const QDate& d) { return monthDay(d.month(), d.day()); }

QString SolarBirthdayDays(const QDate& today, int days) {
  QStringList out;
  // Negative spans clamp to 0 and the loop is inclusive, so 0 still yields today.
  const int n = qBound(0, days, kLongestSpan);
  for (int i = 0; i <= n; ++i) {
    const QDate d = today.addDays(i);
    out << MonthDayText(d);
    // On 28 February of a common year, 29 February birthdays are added.
    if (d.month() == 2 && d.day() == 28 && !QDate::isLeapYear(d.year())) out << QStringLiteral("02-29");
  }
  return joined(out);
}

QString LunarBirthdayDays(const QDate& today, int days) {
  QStringList out;
  const int n = qBound(0, days, kLongestSpan);
  for (int i = 0; i <= n; ++i) {
    const calendar::LunarDate l = calendar::solarToLunar(today.addDays(i));
    if (!l.isValid()) continue;
    out << monthDay(l.month, l.day);
    // A 29th followed by a 1st ends a short month, so that month's 30th is added.
    if (l.day == 29 && calendar::solarToLunar(today.addDays(i + 1)).day == 1) out << monthDay(l.month, 30);
  }
  return joined(out);
}

QString BirthdayCondition(const QString& column) {
  // substr(column, 6, 5) takes "MM-DD" from "YYYY-MM-DD HH:MM:SS"; "1990-03-05 …" gives ",03-05,".
  return QStringLiteral(" instr(?,','||substr(%1,6,5)||',')>0 and %1 is not null ").arg(column);
}

}  // namespace sk
