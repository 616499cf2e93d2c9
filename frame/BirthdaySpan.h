#pragma once
// Whose birthday falls in the coming days: the month-days that the days from today through
// today + N cover, in the solar and in the lunar calendar, and the condition that tests a
// stored birthday against them. The home page's "today" is the span of 0 days, so it follows
// the birthday lists' rule. Birthdays are stored as "YYYY-MM-DD HH:MM:SS", the lunar one with
// the lunar year, month and day (a leap month's day at 01:00:00); only month and day count.
//
// A span may run over the end of the year. A birthday on a day that this year lacks is kept
// on the last day of its month: 29 February on 28 February of a common year, the lunar 30th
// on the 29th of a short lunar month. A leap month counts as the month of its number: its
// days hold that month's birthdays, and a leap-month birthday comes round in either.
#include <QDate>
#include <QString>

namespace sk {

// "03-05": month and day, two digits each.
QString MonthDayText(const QDate& d);

// The month-days of the span, each once, as ",12-30,12-31,01-01,…," (days < 0 counts as 0).
QString SolarBirthdayDays(const QDate& today, int days);
QString LunarBirthdayDays(const QDate& today, int days);

// " instr(?,','||substr(column,6,5)||',')>0 and column is not null ": true when the birthday
// in column falls on one of the month-days bound to the ?.
QString BirthdayCondition(const QString& column);

}  // namespace sk
