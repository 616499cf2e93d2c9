/*
 * Holds one solar day and shows it either through a solar date edit or through lunar year, month
 * and day boxes, with the other calendar's text in a label. Every edit ends in setDate, which
 * checks the range, stores the day and redraws both parts through show(). show() sets syncing_ and
 * blocks the widgets' signals while it fills them, so its own writes do not loop back. A lunar
 * edit rebuilds a solar day from the three boxes through lunarEdited(), which moves an impossible
 * choice to the nearest day that exists.
 */
#include "ui/LunarDateBox.h"

#include <QComboBox>
#include <algorithm>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace sk::ui {

namespace {

const char* const kMonths[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                               "七月", "八月", "九月", "十月", "冬月", "腊月"};
const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
const char* const kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// A month combo entry's data: the month number and its leap mark in one value.
int monthKey(int month, bool leap) { return month * 2 + (leap ? 1 : 0); }

}  // namespace

LunarDateBox::LunarDateBox(QWidget* parent) : QWidget(parent) {
  solar_ = new QDateEdit(this);
  solar_->setObjectName(QStringLiteral("公历日期"));
  solar_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  solar_->setCalendarPopup(true);
  solar_->setDateRange(minimumDate(), maximumDate());
  // The edit is made wide enough for a full date's text plus a fixed margin.
  solar_->setMinimumWidth(solar_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 44);
  year_ = new QSpinBox(this);
  year_->setObjectName(QStringLiteral("农历年"));
  year_->setRange(kFirstYear, kLastYear);
  year_->setSuffix(QStringLiteral("年"));
  month_ = new QComboBox(this);
  month_->setObjectName(QStringLiteral("农历月"));
  day_ = new QComboBox(this);
  day_->setObjectName(QStringLiteral("农历日"));
  other_ = new QLabel(this);
  other_->setObjectName(QStringLiteral("另历标签"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(solar_);
  row->addWidget(year_);
  row->addWidget(month_);
  row->addWidget(day_);
  row->addWidget(other_, 1);
  setFocusProxy(solar_);

  // A solar edit goes through setDate, so it is range-checked and emitted like any other change.
  connect(solar_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    if (!syncing_) setDate(d);
  });
  connect(year_, &QSpinBox::valueChanged, this, [this] { lunarEdited(); });
  connect(month_, &QComboBox::currentIndexChanged, this, [this] { lunarEdited(); });
  connect(day_, &QComboBox::currentIndexChanged, this, [this] { lunarEdited(); });

  // date_ is still invalid here, so setViewMode only shows or hides the boxes; setDate below fills
  // them. If today lies outside the range, setDate refuses it and date_ stays invalid.
  setViewMode(SolarView);
  setDate(QDate::currentDate());
}

QDate LunarDateBox::minimumDate() { return calendar::lunarToSolar({kFirstYear, 1, 1, false}); }

QDate LunarDateBox::maximumDate() {
  // The last day is the last day of the ordinary twelfth month of the last year.
  return calendar::lunarToSolar({kLastYear, 12, calendar::lunarMonthDays(kLastYear, 12), false});
}

QString LunarDateBox::lunarMonthName(int month, bool leapMonth) {
  if (month < 1 || month > 12) return {};
  return (leapMonth ? QStringLiteral("闰") : QString()) + QString::fromUtf8(kMonths[month - 1]);
}

QString LunarDateBox::lunarDayName(int day) {
  if (day < 1 || day > 30) return {};
  // Day 10 gives 初十; days 11 to 19 give 十 plus a digit, so 15 gives 十五.
  if (day <= 10) return QStringLiteral("初") + QString::fromUtf8(kDigits[day]);
  if (day < 20) return QStringLiteral("十") + QString::fromUtf8(kDigits[day - 10]);
  if (day == 20) return QStringLiteral("二十");
  // Day 25 gives 廿五.
  if (day < 30) return QStringLiteral("廿") + QString::fromUtf8(kDigits[day - 20]);
  return QStringLiteral("三十");
}

QString LunarDateBox::lunarText(const calendar::LunarDate& lunar) {
  if (!lunar.isValid()) return {};
  // The year of the sexagenary cycle: 1984 was 甲子.
  const int cycle = ((lunar.year - 1984) % 60 + 60) % 60;
  return QString::fromUtf8(kStems[cycle % 10]) + QString::fromUtf8(kBranches[cycle % 12]) + QStringLiteral("年") +
         lunarMonthName(lunar.month, lunar.leapMonth) + lunarDayName(lunar.day);
}

void LunarDateBox::setViewMode(int mode) {
  mode_ = mode == LunarView ? LunarView : SolarView;
  const bool lunar = mode_ == LunarView;
  solar_->setVisible(!lunar);
  year_->setVisible(lunar);
  month_->setVisible(lunar);
  day_->setVisible(lunar);
  setFocusProxy(lunar ? static_cast<QWidget*>(year_) : solar_);
  // Redraws the label, which shows the other calendar's text.
  if (date_.isValid()) show(date_);
}

bool LunarDateBox::setDate(const QDate& date) {
  if (!date.isValid() || date < minimumDate() || date > maximumDate()) return false;
  // Setting the held day again still redraws the boxes but emits nothing.
  const bool changed = date != date_;
  date_ = date;
  show(date);
  if (changed) emit dateChanged(date_);
  return true;
}

bool LunarDateBox::setLunarDate(const calendar::LunarDate& lunar) { return setDate(calendar::lunarToSolar(lunar)); }

void LunarDateBox::show(const QDate& date) {
  const calendar::LunarDate lunar = calendar::solarToLunar(date);
  syncing_ = true;
  {
    // The order matters: the months are filled before one is chosen by its key, and the days are
    // filled for that month before the day's index is set.
    const QSignalBlocker b1(solar_), b2(year_), b3(month_), b4(day_);
    solar_->setDate(date);
    year_->setValue(lunar.year);
    fillMonths(lunar.year);
    month_->setCurrentIndex(month_->findData(monthKey(lunar.month, lunar.leapMonth)));
    fillDays(lunar.year, lunar.month, lunar.leapMonth);
    day_->setCurrentIndex(lunar.day - 1);
  }
  syncing_ = false;
  other_->setText(mode_ == LunarView ? QStringLiteral("公历 ") + date.toString(QStringLiteral("yyyy-MM-dd"))
                                     : QStringLiteral("农历 ") + lunarText(lunar));
}

void LunarDateBox::fillMonths(int year) {
  month_->clear();
  const int leap = calendar::lunarLeapMonth(year);
  for (int m = 1; m <= 12; ++m) {
    month_->addItem(lunarMonthName(m, false), monthKey(m, false));
    // A year's leap month comes right after its ordinary month: a leap fourth month makes 13
    // entries, 闰四月 at index 4 with key 9.
    if (m == leap) month_->addItem(lunarMonthName(m, true), monthKey(m, true));
  }
}

void LunarDateBox::fillDays(int year, int month, bool leap) {
  day_->clear();
  const int days = calendar::lunarMonthDays(year, month, leap);
  for (int d = 1; d <= days; ++d) day_->addItem(lunarDayName(d));
}

// The year, month or day of the lunar part changed: the nearest day that exists is taken (the
// same month without its leap mark in a year that has no such leap month, the month's last
// day for a 30th the month lacks).
void LunarDateBox::lunarEdited() {
  if (syncing_) return;
  const int year = year_->value();
  // With no current entry the data reads 0, so month is 0 and is raised to 1 below.
  const int key = month_->currentData().toInt();
  int month = key / 2;
  bool leap = key % 2;
  if (month < 1) month = 1;
  // Moving from a year with a leap fourth month to one without turns key 9 into the plain fourth
  // month.
  if (leap && calendar::lunarLeapMonth(year) != month) leap = false;
  const int days = calendar::lunarMonthDays(year, month, leap);
  // An index of -1 (empty list) becomes day 1; a 30th in a 29-day month becomes the 29th.
  const int day = std::min(std::max(day_->currentIndex() + 1, 1), days);
  const QDate d = calendar::lunarToSolar({year, month, day, leap});
  // When setDate refuses the day, show() puts the boxes back to the day that is held.
  if (!setDate(d)) show(date_);
}

}  // namespace sk::ui
