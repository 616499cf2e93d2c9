#pragma once
// A date box that knows both calendars (a birthday box): it holds one day and shows it as a
// solar date with its lunar date beside it (solar view), or as lunar year, month and day with
// the solar date beside it (lunar view). Either part may be edited; the other follows. Any
// lunar day of the table can be chosen, the 30th of a long month and the days of a leap
// month included. The days run from the first day of lunar 1900 to the last of lunar 2100.
#include "platform/calendar/LunarCalendar.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

namespace sk::ui {

class LunarDateBox : public QWidget {
  Q_OBJECT
 public:
  enum ViewMode { SolarView = 0, LunarView = 1 };

  explicit LunarDateBox(QWidget* parent = nullptr);

  QDate date() const { return date_; }
  // False (and nothing changes) for a day outside the box's range.
  bool setDate(const QDate& date);
  calendar::LunarDate lunarDate() const { return calendar::solarToLunar(date_); }
  // False (and nothing changes) for a lunar day that does not exist.
  bool setLunarDate(const calendar::LunarDate& lunar);

  int viewMode() const { return mode_; }
  // 1 shows the lunar part; any other value the solar part.
  void setViewMode(int mode);

  static QDate minimumDate();
  static QDate maximumDate();
  // "正月", "闰二月", "腊月"; "初一", "廿九", "三十"; "甲辰年正月初一".
  static QString lunarMonthName(int month, bool leapMonth);
  static QString lunarDayName(int day);
  static QString lunarText(const calendar::LunarDate& lunar);

  QDateEdit* solarEdit() const { return solar_; }
  QSpinBox* lunarYearBox() const { return year_; }
  QComboBox* lunarMonthBox() const { return month_; }
  QComboBox* lunarDayBox() const { return day_; }
  QLabel* otherCalendarLabel() const { return other_; }

 signals:
  void dateChanged(const QDate& date);

 private:
  void show(const QDate& date);
  void fillMonths(int year);
  void fillDays(int year, int month, bool leap);
  void lunarEdited();

  QDate date_;
  int mode_ = SolarView;
  bool syncing_ = false;
  QDateEdit* solar_ = nullptr;
  QSpinBox* year_ = nullptr;
  QComboBox* month_ = nullptr;
  QComboBox* day_ = nullptr;
  QLabel* other_ = nullptr;
};

}  // namespace sk::ui
