// The month-days a birthday span covers, solar and lunar.
#include "platform/calendar/LunarCalendar.h"
#include "frame/BirthdaySpan.h"

#include <gtest/gtest.h>

using namespace sk;

namespace {

// The day list is expected to open and close with a comma, so searching ",MM-DD," matches whole
// days only; a 5000-day span holding each of the 366 days once therefore counts 367 commas.
bool covers(const QString& days, const QString& monthDay) { return days.contains("," + monthDay + ","); }

// Each case checks one span: every day in inside must be listed and no day in outside.
struct SpanCase {
  QDate today;
  int days;
  QStringList inside, outside;
};

// A span covers today plus the given number of following days: 2023-12-25 with 10 covers 12-25 to
// 12-31 and 01-01 to 01-04, eleven days. A span of zero or less covers today alone.
TEST(BirthdaySpan, SolarSpansRunOverTheYearEndAndKeepTheLeapDay) {
  const SpanCase cases[] = {
      {QDate(2023, 12, 25), 10, {"12-25", "12-31", "01-01", "01-04"}, {"12-24", "01-05"}},
      {QDate(2023, 12, 21), 10, {"12-21", "12-31"}, {"12-20", "01-01"}},
      {QDate(2024, 5, 7), 0, {"05-07"}, {"05-06", "05-08"}},
      {QDate(2024, 5, 7), -3, {"05-07"}, {"05-04", "05-08"}},
      // 29 February counts on the 28th of a common year, and only there.
      {QDate(2023, 2, 18), 11, {"02-28", "02-29", "03-01"}, {"03-02"}},
      {QDate(2023, 2, 28), 0, {"02-28", "02-29"}, {"03-01"}},
      {QDate(2023, 3, 1), 10, {"03-01"}, {"02-29", "02-28"}},
      {QDate(2024, 2, 19), 10, {"02-28", "02-29"}, {"03-01"}},
      {QDate(2024, 2, 27), 1, {"02-27", "02-28"}, {"02-29"}},
  };
  // The failure message names the case's date and the day checked.
  for (const SpanCase& c : cases) {
    const QString days = SolarBirthdayDays(c.today, c.days);
    for (const QString& d : c.inside) EXPECT_TRUE(covers(days, d)) << c.today.toString(Qt::ISODate).toStdString() << " " << d.toStdString();
    for (const QString& d : c.outside) EXPECT_FALSE(covers(days, d)) << c.today.toString(Qt::ISODate).toStdString() << " " << d.toStdString();
  }
  // A span of more than a year holds every day once.
  EXPECT_EQ(SolarBirthdayDays(QDate(2023, 6, 1), 5000).count(','), 367);
}

// Here the listed days are lunar month-days. The 09-15 outside 2024-09-17 shows the solar date
// itself is not listed.
TEST(BirthdaySpan, LunarSpansFollowTheLunarCalendar) {
  // 2024-02-09 is the 30th of the 12th lunar month, 2024-02-10 the lunar new year.
  const SpanCase cases[] = {
      {QDate(2024, 2, 9), 10, {"12-30", "01-01", "01-10"}, {"12-29", "01-11"}},
      {QDate(2024, 2, 10), 10, {"01-01", "01-11"}, {"12-30", "01-12"}},
      {QDate(2024, 9, 17), 10, {"08-15", "08-25"}, {"08-14", "08-26", "09-15"}},
  };
  for (const SpanCase& c : cases) {
    const QString days = LunarBirthdayDays(c.today, c.days);
    for (const QString& d : c.inside) EXPECT_TRUE(covers(days, d)) << c.today.toString(Qt::ISODate).toStdString() << " " << d.toStdString();
    for (const QString& d : c.outside) EXPECT_FALSE(covers(days, d)) << c.today.toString(Qt::ISODate).toStdString() << " " << d.toStdString();
  }
}

TEST(BirthdaySpan, TheLunarThirtiethCountsOnTheLastDayOfAShortMonth) {
  // The 29th of the first short month after 2024-01-01.
  QDate last;
  // Walks forward one day at a time until a lunar 29th is followed by a lunar 1st, the last day of
  // a 29-day month.
  for (QDate d(2024, 1, 1); !last.isValid(); d = d.addDays(1))
    if (calendar::solarToLunar(d).day == 29 && calendar::solarToLunar(d.addDays(1)).day == 1) last = d;
  const calendar::LunarDate l = calendar::solarToLunar(last);
  // The month is zero-padded to two digits, e.g. month 3 gives "03-30".
  const QString thirtieth = QString("%1-30").arg(l.month, 2, 10, QLatin1Char('0'));
  EXPECT_TRUE(covers(LunarBirthdayDays(last, 0), thirtieth));
  // Neither the day before the short month's last day nor a span starting after it covers that
  // month's 30th.
  EXPECT_FALSE(covers(LunarBirthdayDays(last.addDays(-1), 0), thirtieth));
  EXPECT_FALSE(covers(LunarBirthdayDays(last.addDays(1), 5), thirtieth));
}

TEST(BirthdaySpan, MonthDayTextHasTwoDigitsEach) {
  EXPECT_EQ(MonthDayText(QDate(2024, 3, 5)), "03-05");
  EXPECT_EQ(MonthDayText(QDate(2024, 12, 25)), "12-25");
}

}  // namespace
