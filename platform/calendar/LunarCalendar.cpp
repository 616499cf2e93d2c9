#include "platform/calendar/LunarCalendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace sk::calendar {

namespace {

// ICU's extended Chinese year of solar 2024's lunar year is 4661.
const int kYearOffset = 2637;

std::unique_ptr<icu::Calendar> chinese() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> c(
      icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("zh_CN@calendar=chinese"), status));
  if (U_FAILURE(status)) return nullptr;
  return c;
}

std::unique_ptr<icu::GregorianCalendar> gregorian() {
  UErrorCode status = U_ZERO_ERROR;
  auto g = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), status);
  if (U_FAILURE(status)) return nullptr;
  // Proleptic Gregorian, as QDate counts.
  g->setGregorianChange(-8.64e15, status);
  return g;
}

}  // namespace

LunarDate solarToLunar(const QDate& date) {
  if (!date.isValid()) return {};
  auto g = gregorian();
  auto c = chinese();
  if (!g || !c) return {};
  UErrorCode status = U_ZERO_ERROR;
  g->clear();
  g->set(date.year(), date.month() - 1, date.day(), 12, 0, 0);  // noon keeps clear of day edges
  const UDate t = g->getTime(status);
  c->setTime(t, status);
  LunarDate out;
  out.year = c->get(UCAL_EXTENDED_YEAR, status) - kYearOffset;
  out.month = c->get(UCAL_MONTH, status) + 1;
  out.day = c->get(UCAL_DATE, status);
  out.leapMonth = c->get(UCAL_IS_LEAP_MONTH, status) != 0;
  if (U_FAILURE(status)) return {};
  return out;
}

QDate lunarToSolar(const LunarDate& lunar) {
  if (!lunar.isValid()) return {};
  auto g = gregorian();
  auto c = chinese();
  if (!g || !c) return {};
  UErrorCode status = U_ZERO_ERROR;
  c->clear();
  c->set(UCAL_EXTENDED_YEAR, lunar.year + kYearOffset);
  c->set(UCAL_MONTH, lunar.month - 1);
  c->set(UCAL_IS_LEAP_MONTH, lunar.leapMonth ? 1 : 0);
  c->set(UCAL_DATE, lunar.day);
  c->set(UCAL_HOUR_OF_DAY, 12);
  const UDate t = c->getTime(status);
  if (U_FAILURE(status)) return {};
  g->setTime(t, status);
  const QDate out(g->get(UCAL_EXTENDED_YEAR, status), g->get(UCAL_MONTH, status) + 1, g->get(UCAL_DATE, status));
  if (U_FAILURE(status)) return {};
  // ICU rolls a missing day or leap month over into the next one; such a date does not exist.
  if (!(solarToLunar(out) == lunar)) return {};
  return out;
}

}  // namespace sk::calendar
