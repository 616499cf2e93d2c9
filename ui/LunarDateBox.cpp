#include "ui/LunarDateBox.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace sk::ui {

namespace {

const QString kStems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
const QString kBranches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
const QString kAnimals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
const QString kMonths = QStringLiteral("正二三四五六七八九十冬腊");
const QString kDigits = QStringLiteral("一二三四五六七八九十");

// The 60-year cycle: year 4 was 甲子.
int cycle(int year, int length) { return ((year - 4) % length + length) % length; }

QString dayName(int day) {
  if (day <= 10) return QStringLiteral("初") + kDigits[day - 1];
  if (day < 20) return QStringLiteral("十") + kDigits[day - 11];
  if (day == 20) return QStringLiteral("二十");
  if (day < 30) return QStringLiteral("廿") + kDigits[day - 21];
  return QStringLiteral("三十");
}

}  // namespace

LunarDateBox::LunarDateBox(QWidget* parent) : QWidget(parent) {
  edit_ = new QDateEdit(QDate::currentDate(), this);
  edit_->setObjectName(QStringLiteral("日期框"));
  edit_->setCalendarPopup(true);
  edit_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  edit_->setDateRange(QDate(1900, 1, 31), QDate(2100, 12, 31));
  lunar_ = new QLabel(this);
  lunar_->setObjectName(QStringLiteral("农历"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(edit_);
  row->addWidget(lunar_, 1);
  setFocusProxy(edit_);
  connect(edit_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
    showLunar();
    emit dateChanged(d);
  });
  showLunar();
}

QDate LunarDateBox::date() const { return edit_->date(); }

bool LunarDateBox::setDate(const QDate& date) {
  if (!date.isValid() || date < edit_->minimumDate() || date > edit_->maximumDate()) return false;
  edit_->setDate(date);
  return true;
}

calendar::LunarDate LunarDateBox::lunarDate() const { return calendar::solarToLunar(edit_->date()); }

QString LunarDateBox::lunarText() const {
  const calendar::LunarDate d = lunarDate();
  if (!d.isValid()) return {};
  return QStringLiteral("【") + kStems[cycle(d.year, 10)] + kBranches[cycle(d.year, 12)] + QStringLiteral("年(") +
         kAnimals[cycle(d.year, 12)] + QStringLiteral(")") + (d.leapMonth ? QStringLiteral("闰") : QString()) +
         kMonths[d.month - 1] + QStringLiteral("月") + dayName(d.day) + QStringLiteral("】");
}

void LunarDateBox::setViewMode(int mode) {
  mode_ = mode == LunarView ? LunarView : SolarView;
  auto* row = static_cast<QHBoxLayout*>(layout());
  row->removeWidget(edit_);
  row->insertWidget(mode_ == LunarView ? 1 : 0, edit_);
}

QSize LunarDateBox::sizeHint() const {
  const QSize e = edit_->sizeHint();
  return {e.width() + 4 + lunar_->fontMetrics().horizontalAdvance(QStringLiteral("【甲辰年(龙)闰十二月廿九】")),
          e.height()};
}

void LunarDateBox::showLunar() { lunar_->setText(lunarText()); }

}  // namespace sk::ui
