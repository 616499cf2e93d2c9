// Solar ⇄ lunar conversion against dates from the published almanac.
#include "platform/calendar/LunarCalendar.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>

using sk::calendar::LunarDate;
using sk::calendar::lunarToSolar;
using sk::calendar::solarToLunar;

namespace {

struct Known {
  QDate solar;
  LunarDate lunar;
};

const Known kKnown[] = {
    {QDate(2024, 2, 10), {2024, 1, 1, false}},   // spring festival 2024
    {QDate(2024, 2, 9), {2023, 12, 30, false}},  // its eve, still the old year
    {QDate(2025, 1, 29), {2025, 1, 1, false}},
    {QDate(2023, 1, 22), {2023, 1, 1, false}},
    {QDate(1984, 2, 2), {1984, 1, 1, false}},
    {QDate(2024, 9, 17), {2024, 8, 15, false}},  // mid-autumn
    {QDate(2023, 2, 20), {2023, 2, 1, false}},
    {QDate(2023, 3, 22), {2023, 2, 1, true}},  // leap second month
    {QDate(2020, 5, 23), {2020, 4, 1, true}},  // leap fourth month
    {QDate(2025, 7, 25), {2025, 6, 1, true}},  // leap sixth month
    // Where an astronomical computation (ICU's) parts from the official calendar.
    {QDate(1987, 7, 26), {1987, 6, 1, true}},  // 1987's leap month follows the sixth, not the seventh
    {QDate(1987, 8, 1), {1987, 6, 7, true}},
    {QDate(1987, 9, 22), {1987, 7, 30, false}},
    {QDate(1987, 9, 23), {1987, 8, 1, false}},
    {QDate(2012, 8, 21), {2012, 7, 5, false}},
    {QDate(1978, 9, 10), {1978, 8, 9, false}},
    {QDate(2030, 3, 2), {2030, 1, 28, false}},
    {QDate(2033, 12, 22), {2033, 11, 1, true}},  // the leap eleventh month of 2033
    // The ends of the table.
    {QDate(1900, 1, 31), {1900, 1, 1, false}},
    {QDate(2100, 2, 9), {2100, 1, 1, false}},
    {QDate(2101, 1, 28), {2100, 12, 29, false}},
};

TEST(LunarCalendar, SolarToLunarMatchesTheAlmanac) {
  for (const Known& k : kKnown) {
    const LunarDate got = solarToLunar(k.solar);
    EXPECT_EQ(got.year, k.lunar.year) << qPrintable(k.solar.toString(Qt::ISODate));
    EXPECT_EQ(got.month, k.lunar.month) << qPrintable(k.solar.toString(Qt::ISODate));
    EXPECT_EQ(got.day, k.lunar.day) << qPrintable(k.solar.toString(Qt::ISODate));
    EXPECT_EQ(got.leapMonth, k.lunar.leapMonth) << qPrintable(k.solar.toString(Qt::ISODate));
  }
}

TEST(LunarCalendar, LunarToSolarMatchesTheAlmanac) {
  for (const Known& k : kKnown) EXPECT_EQ(lunarToSolar(k.lunar), k.solar) << qPrintable(k.solar.toString(Qt::ISODate));
}

TEST(LunarCalendar, RoundTripsEveryDayOfAYearWithALeapMonth) {
  for (QDate d(2023, 1, 1); d.year() == 2023; d = d.addDays(1)) EXPECT_EQ(lunarToSolar(solarToLunar(d)), d);
}

TEST(LunarCalendar, DaysThatDoNotExistGiveNoDate) {
  EXPECT_FALSE(lunarToSolar({2024, 2, 1, true}).isValid());    // 2024 has no leap month
  EXPECT_FALSE(lunarToSolar({2023, 3, 1, true}).isValid());    // 2023's leap month is the second
  EXPECT_FALSE(lunarToSolar({2024, 1, 30, false}).isValid());  // a 29-day month
  EXPECT_FALSE(lunarToSolar({2024, 13, 1, false}).isValid());
  EXPECT_FALSE(lunarToSolar({2024, 1, 0, false}).isValid());
  EXPECT_FALSE(solarToLunar(QDate()).isValid());
}

TEST(LunarCalendar, OutsideTheTableThereIsNoDate) {
  EXPECT_FALSE(solarToLunar(QDate(1900, 1, 30)).isValid());  // still lunar 1899
  EXPECT_FALSE(solarToLunar(QDate(1800, 6, 1)).isValid());
  EXPECT_FALSE(solarToLunar(QDate(2101, 1, 29)).isValid());  // lunar 2101
  EXPECT_FALSE(solarToLunar(QDate(9999, 12, 31)).isValid());
  EXPECT_FALSE(lunarToSolar({1899, 12, 1, false}).isValid());
  EXPECT_FALSE(lunarToSolar({2101, 1, 1, false}).isValid());
  EXPECT_FALSE(lunarToSolar({0, 1, 1, false}).isValid());
}

// The month lengths and leap months agree with the conversion in every year of the table:
// a month has day 1 and its last day, never one more, and only the leap month has a twin.
TEST(LunarCalendar, MonthLengthsAndLeapMonthsAgreeWithTheConversion) {
  using sk::calendar::lunarLeapMonth;
  using sk::calendar::lunarMonthDays;
  for (int year = 1900; year <= 2100; ++year) {
    const int leap = lunarLeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
      for (bool isLeap : {false, true}) {
        const int days = lunarMonthDays(year, month, isLeap);
        if (isLeap && month != leap) {
          EXPECT_EQ(days, 0) << year << " " << month;
          continue;
        }
        ASSERT_TRUE(days == 29 || days == 30) << year << " " << month << " " << isLeap;
        EXPECT_TRUE(lunarToSolar({year, month, days, isLeap}).isValid()) << year << " " << month;
        EXPECT_FALSE(lunarToSolar({year, month, days + 1, isLeap}).isValid()) << year << " " << month;
      }
    }
  }
  EXPECT_EQ(lunarLeapMonth(2023), 2);
  EXPECT_EQ(lunarLeapMonth(2024), 0);
  EXPECT_EQ(lunarMonthDays(2024, 12), 29);  // 2025-01-28 is its last day
  EXPECT_EQ(lunarLeapMonth(1899), 0);
  EXPECT_EQ(lunarMonthDays(2101, 1), 0);
}

// Every day from the start of the table to the end of 2099, as Debian's python3-lunardate (a
// table-based calendar library) gives it, one "year month day leap" line a day.
const char kReferenceScript[] = R"(
import datetime, sys
try:
    from lunardate import LunarDate
except ImportError:
    sys.exit(3)
d, end, one = datetime.date(1900, 1, 31), datetime.date(2099, 12, 31), datetime.timedelta(days=1)
out = []
while d <= end:
    l = LunarDate.fromSolarDate(d.year, d.month, d.day)
    out.append('%d %d %d %d' % (l.year, l.month, l.day, l.isLeapMonth))
    d += one
sys.stdout.write('\n'.join(out) + '\n')
)";

// The reference lines, or an empty list with the reason when the library is not installed.
QList<QByteArray> referenceDays(QString* missing) {
  // Debian's package installs into the system interpreter, which may not be the first on PATH.
  QStringList pythons;
  if (QFile::exists("/usr/bin/python3")) pythons << "/usr/bin/python3";
  if (const QString p = QStandardPaths::findExecutable("python3"); !p.isEmpty() && !pythons.contains(p)) pythons << p;
  if (pythons.isEmpty()) *missing = "python3 is not installed (scripts/setup installs python3-lunardate)";
  for (const QString& python : pythons) {
    QProcess p;
    p.start(python, {"-c", kReferenceScript});
    if (!p.waitForFinished(120000)) {
      ADD_FAILURE() << "python3-lunardate did not answer: " << qPrintable(p.errorString());
      return {};
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 3) {
      *missing = "python3-lunardate is not installed (scripts/setup installs it)";
      continue;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      ADD_FAILURE() << "python3-lunardate failed: " << p.readAllStandardError().constData();
      return {};
    }
    QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  return {};
}

TEST(LunarCalendar, EveryDayFrom1900To2099MatchesTheTableLibrary) {
  QString missing;
  const QList<QByteArray> lines = referenceDays(&missing);
  if (lines.isEmpty() && !missing.isEmpty()) GTEST_SKIP() << qPrintable(missing);
  const QDate first(1900, 1, 31), last(2099, 12, 31);
  ASSERT_EQ(lines.size(), first.daysTo(last) + 1);

  int differences = 0, notBack = 0, missingThirtieths = 0;
  QStringList examples;
  QDate day = first;
  LunarDate previous;
  for (const QByteArray& line : lines) {
    LunarDate want;
    int leap = 0;
    if (std::sscanf(line.constData(), "%d %d %d %d", &want.year, &want.month, &want.day, &leap) != 4) {
      ADD_FAILURE() << "unreadable reference line: " << line.constData();
      return;
    }
    want.leapMonth = leap != 0;
    if (!(solarToLunar(day) == want)) {
      if (++differences <= 5) examples << day.toString(Qt::ISODate);
    }
    if (lunarToSolar(want) != day) ++notBack;
    // A month that ended on its 29th has no 30th.
    if (want.day == 1 && previous.day == 29 && lunarToSolar({previous.year, previous.month, 30, previous.leapMonth}).isValid())
      ++missingThirtieths;
    previous = want;
    day = day.addDays(1);
  }
  EXPECT_EQ(differences, 0) << "first at " << qPrintable(examples.join(", "));
  EXPECT_EQ(notBack, 0) << "lunar days that do not convert back to their solar day";
  EXPECT_EQ(missingThirtieths, 0) << "30ths of 29-day months that gave a date";
}

}  // namespace
