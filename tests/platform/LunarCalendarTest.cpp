// Solar ⇄ lunar conversion against dates from the published almanac.
#include "platform/calendar/LunarCalendar.h"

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
  EXPECT_FALSE(lunarToSolar({2024, 1, 30, false}).isValid());  // a 29-day month
  EXPECT_FALSE(lunarToSolar({2024, 13, 1, false}).isValid());
  EXPECT_FALSE(solarToLunar(QDate()).isValid());
}

}  // namespace
