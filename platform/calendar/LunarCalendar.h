#pragma once
// Solar ⇄ lunar dates of the official Chinese calendar, from its published table of the lunar
// years 1900 to 2100. The lunar year is counted like the solar one (the lunar year that starts
// in solar 2024 is 2024).
#include <QDate>

namespace sk::calendar {

struct LunarDate {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 30
  bool leapMonth = false;  // the intercalary month that follows the month of the same number
  bool isValid() const { return month >= 1 && month <= 12 && day >= 1 && day <= 30; }
  bool operator==(const LunarDate&) const = default;
};

// The lunar date of a solar date; an invalid LunarDate for an invalid date or one outside the
// table (before 1900-01-31, after the last day of lunar 2100).
LunarDate solarToLunar(const QDate& date);
// The solar date of a lunar date; an invalid QDate when that lunar day does not exist
// (a leap month the year lacks, a 30th in a short month, a year outside 1900 to 2100).
QDate lunarToSolar(const LunarDate& lunar);

// The leap month of a lunar year (1 to 12), 0 when it has none or lies outside the table.
int lunarLeapMonth(int lunarYear);
// Days of a lunar month (29 or 30); 0 when the year has no such month.
int lunarMonthDays(int lunarYear, int month, bool leapMonth = false);

}  // namespace sk::calendar
