#include "platform/calendar/LunarCalendar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace sk::calendar {

namespace {

// One code per lunar year from 1900, as the calendar's table is published: bits 15 down to 4
// are months 1 to 12 (set: 30 days, clear: 29), bits 3 to 0 the leap month (0: none) and
// bit 16 the length of that leap month. This is the official calendar, which differs on some
// dates from an astronomical computation such as ICU's (the leap sixth month of 1987).
constexpr std::uint32_t kYears[] = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,  // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,  // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,  // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x06e95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,  // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,  // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5d0, 0x14573, 0x052d0, 0x0a9a8, 0x0e950, 0x06aa0,  // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,  // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b5a0, 0x195a6,  // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,  // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,  // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,  // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,  // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,  // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,  // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,  // 2040
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06aa0, 0x1a6c4, 0x0aae0,  // 2050
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4,  // 2060
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0,  // 2070
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160,  // 2080
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252,  // 2090
    0x0d520,                                                                                    // 2100
};
constexpr int kFirstYear = 1900;
constexpr int kYearCount = int(std::size(kYears));
static_assert(kYearCount == 2100 - kFirstYear + 1);
// Julian day of 1900-01-31, the first day of lunar 1900.
constexpr qint64 kFirstDay = 2415051;

struct Month {
  int number = 0;
  bool leap = false;
  int days = 0;
};

// The months of the year at index i in their order: the leap month follows its namesake.
struct YearMonths {
  std::array<Month, 13> months{};
  int count = 0;
};

constexpr YearMonths monthsOf(int i) {
  const std::uint32_t code = kYears[i];
  const int leap = int(code & 0xf);
  YearMonths y;
  for (int m = 1; m <= 12; ++m) {
    y.months[y.count++] = {m, false, (code >> (16 - m)) & 1 ? 30 : 29};
    if (m == leap) y.months[y.count++] = {m, true, (code >> 16) & 1 ? 30 : 29};
  }
  return y;
}

constexpr int daysOf(int i) {
  const YearMonths y = monthsOf(i);
  int days = 0;
  for (int k = 0; k < y.count; ++k) days += y.months[k].days;
  return days;
}

// Days from 1900-01-31 to the first day of each lunar year; the last entry is the day after
// the table ends.
constexpr std::array<int, kYearCount + 1> kYearStarts = [] {
  std::array<int, kYearCount + 1> starts{};
  for (int i = 0; i < kYearCount; ++i) starts[i + 1] = starts[i] + daysOf(i);
  return starts;
}();

}  // namespace

LunarDate solarToLunar(const QDate& date) {
  if (!date.isValid()) return {};
  const qint64 offset = date.toJulianDay() - kFirstDay;
  if (offset < 0 || offset >= kYearStarts.back()) return {};
  const int i = int(std::upper_bound(kYearStarts.begin(), kYearStarts.end(), offset) - kYearStarts.begin()) - 1;
  int rest = int(offset) - kYearStarts[i];
  const YearMonths y = monthsOf(i);
  for (int k = 0; k < y.count; ++k) {
    const Month& m = y.months[k];
    if (rest < m.days) return {kFirstYear + i, m.number, rest + 1, m.leap};
    rest -= m.days;
  }
  return {};  // not reached: the year's days add up to its months
}

QDate lunarToSolar(const LunarDate& lunar) {
  if (!lunar.isValid()) return {};
  const int i = lunar.year - kFirstYear;
  if (i < 0 || i >= kYearCount) return {};
  int offset = kYearStarts[i];
  const YearMonths y = monthsOf(i);
  for (int k = 0; k < y.count; ++k) {
    const Month& m = y.months[k];
    if (m.number == lunar.month && m.leap == lunar.leapMonth)
      return lunar.day <= m.days ? QDate::fromJulianDay(kFirstDay + offset + lunar.day - 1) : QDate();
    offset += m.days;
  }
  return {};  // a leap month the year does not have
}

int lunarLeapMonth(int lunarYear) {
  const int i = lunarYear - kFirstYear;
  return i < 0 || i >= kYearCount ? 0 : int(kYears[i] & 0xf);
}

int lunarMonthDays(int lunarYear, int month, bool leapMonth) {
  const int i = lunarYear - kFirstYear;
  if (i < 0 || i >= kYearCount) return 0;
  const YearMonths y = monthsOf(i);
  for (int k = 0; k < y.count; ++k)
    if (y.months[k].number == month && y.months[k].leap == leapMonth) return y.months[k].days;
  return 0;
}

}  // namespace sk::calendar
