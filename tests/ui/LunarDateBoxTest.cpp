// The birthday box in both calendars: known days, and choosing a lunar day by its parts.
#include "ui/LunarDateBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace sk::test {
namespace {

using calendar::LunarDate;
using ui::LunarDateBox;

struct KnownDay {
  QDate solar;
  LunarDate lunar;
  const char* text;
};

TEST(LunarDateBox, ShowsTheLunarDayOfKnownSolarDays) {
  const KnownDay days[] = {
      {QDate(2024, 2, 10), {2024, 1, 1, false}, "甲辰年正月初一"},
      {QDate(2023, 3, 22), {2023, 2, 1, true}, "癸卯年闰二月初一"},
      {QDate(2025, 1, 28), {2024, 12, 29, false}, "甲辰年腊月廿九"},
      {QDate(2024, 2, 9), {2023, 12, 30, false}, "癸卯年腊月三十"},
      {QDate(1984, 2, 2), {1984, 1, 1, false}, "甲子年正月初一"},
  };
  LunarDateBox box;
  for (const KnownDay& d : days) {
    ASSERT_TRUE(box.setDate(d.solar));
    EXPECT_EQ(box.lunarDate(), d.lunar) << qPrintable(d.solar.toString(Qt::ISODate));
    EXPECT_EQ(box.otherCalendarLabel()->text(), QStringLiteral("农历 ") + QString::fromUtf8(d.text));
    // The lunar part shows the same day.
    EXPECT_EQ(box.lunarYearBox()->value(), d.lunar.year);
    EXPECT_EQ(box.lunarMonthBox()->currentText(), LunarDateBox::lunarMonthName(d.lunar.month, d.lunar.leapMonth));
    EXPECT_EQ(box.lunarDayBox()->currentIndex() + 1, d.lunar.day);
  }
}

TEST(LunarDateBox, EveryLunarDayCanBeChosenByItsParts) {
  LunarDateBox box;
  box.setViewMode(LunarDateBox::LunarView);
  EXPECT_TRUE(box.lunarMonthBox()->isVisibleTo(&box));
  EXPECT_FALSE(box.solarEdit()->isVisibleTo(&box));
  box.setDate(QDate(2023, 2, 20));  // 2023, second month, first day
  QSignalSpy changed(&box, &LunarDateBox::dateChanged);

  // 2023 has a leap second month, right after the second.
  QComboBox* month = box.lunarMonthBox();
  ASSERT_EQ(month->count(), 13);
  EXPECT_EQ(month->itemText(2), "闰二月");
  month->setCurrentIndex(2);
  EXPECT_EQ(box.date(), QDate(2023, 3, 22));
  EXPECT_EQ(box.otherCalendarLabel()->text(), "公历 2023-03-22");
  EXPECT_EQ(changed.count(), 1);

  // The 30th of a long month; a year whose month is short keeps the month's last day.
  month->setCurrentIndex(month->findText("腊月"));
  ASSERT_EQ(box.lunarDayBox()->count(), 30);
  box.lunarDayBox()->setCurrentIndex(29);
  EXPECT_EQ(box.lunarDate(), (LunarDate{2023, 12, 30, false}));
  EXPECT_EQ(box.date(), QDate(2024, 2, 9));
  box.lunarYearBox()->setValue(2024);
  EXPECT_EQ(box.lunarDate(), (LunarDate{2024, 12, 29, false}));
  EXPECT_EQ(box.date(), QDate(2025, 1, 28));

  // A leap month the new year lacks becomes the month of that number.
  box.setLunarDate({2023, 2, 15, true});
  box.lunarYearBox()->setValue(2024);
  EXPECT_EQ(box.lunarDate(), (LunarDate{2024, 2, 15, false}));
  EXPECT_EQ(month->count(), 12);
}

TEST(LunarDateBox, RefusesDaysOutsideTheCalendarTable) {
  LunarDateBox box;
  ASSERT_TRUE(box.setDate(QDate(2000, 1, 1)));
  EXPECT_FALSE(box.setDate(QDate(1900, 1, 30)));
  EXPECT_FALSE(box.setDate(QDate(2101, 1, 29)));
  EXPECT_FALSE(box.setDate(QDate()));
  EXPECT_FALSE(box.setLunarDate({2024, 1, 30, false}));  // a 29-day month
  EXPECT_EQ(box.date(), QDate(2000, 1, 1));
  EXPECT_TRUE(box.setDate(LunarDateBox::minimumDate()));
  EXPECT_TRUE(box.setDate(LunarDateBox::maximumDate()));
  EXPECT_EQ(LunarDateBox::maximumDate(), QDate(2101, 1, 28));
}

}  // namespace
}  // namespace sk::test
