#pragma once
// A birthday box: a solar date with its lunar date of the official calendar beside it,
// "2024-05-07 【甲辰年(龙)三月廿九】". The solar date is chosen as in any date box (typed, or from
// the calendar that drops down); the lunar text follows it.
#include "platform/calendar/LunarCalendar.h"

#include <QDate>
#include <QWidget>

class QDateEdit;
class QLabel;

namespace sk::ui {

class LunarDateBox : public QWidget {
  Q_OBJECT
 public:
  enum ViewMode { SolarView = 0, LunarView = 1 };

  explicit LunarDateBox(QWidget* parent = nullptr);

  QDate date() const;
  // False (and nothing changes) for a day outside the lunar calendar's years.
  bool setDate(const QDate& date);
  calendar::LunarDate lunarDate() const;
  // "【甲辰年(龙)三月廿九】".
  QString lunarText() const;
  int viewMode() const { return mode_; }
  // 1 puts the lunar text first; any other value the solar date.
  void setViewMode(int mode);
  QDateEdit* solarEdit() const { return edit_; }

  QSize sizeHint() const override;

 signals:
  void dateChanged(const QDate& date);

 private:
  void showLunar();

  QDateEdit* edit_;
  QLabel* lunar_;
  int mode_ = SolarView;
};

}  // namespace sk::ui
