// Year … Second, Weekday, DateAdd, DateDiff, DateValue, Now and Date with Jet's results.
#include "platform/db/JetValues.h"

#include <sqlite3.h>

#include <cctype>
#include <string>

namespace sk::db::jet {

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

Interval intervalArg(sqlite3_value* v) {
  // Spaces are dropped and letters lower-cased, so " YYYY" and "yyyy" both mean Year.
  std::string s;
  for (const char c : textOf(v))
    if (c != ' ') s += char(std::tolower(static_cast<unsigned char>(c)));
  if (s == "yyyy") return Interval::Year;
  if (s == "q") return Interval::Quarter;
  if (s == "m") return Interval::Month;
  if (s == "y") return Interval::DayOfYear;
  if (s == "d") return Interval::Day;
  if (s == "w") return Interval::Weekday;
  if (s == "ww") return Interval::Week;
  if (s == "h") return Interval::Hour;
  if (s == "n") return Interval::Minute;
  if (s == "s") return Interval::Second;
  return Interval::Bad;
}

bool anyNull(int argc, sqlite3_value** argv) {
  // Any NULL argument makes the callers return NULL, as Jet propagates NULL.
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void resultDate(sqlite3_context* ctx, const std::optional<DateTime>& t) {
  if (!t) {
    sqlite3_result_null(ctx);
    return;
  }
  const std::string s = dateText(*t);
  // The text lives in a local string, so SQLITE_TRANSIENT makes the engine copy it before s is
  // destroyed.
  sqlite3_result_text(ctx, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
}

// VBA's firstdayofweek: 0 (the system's) is taken as Sunday, as the shop's systems had it.
bool firstDayArg(sqlite3_context* ctx, int argc, sqlite3_value** argv, int index, int& firstDay) {
  // With no argument the week starts on Sunday (1). Accepted values are 0 to 7; anything else,
  // non-numbers included, is reported as an error.
  firstDay = 1;
  if (argc <= index) return true;
  const auto n = integerArg(argv[index]);
  if (!n || *n < 0 || *n > 7) {
    sqlite3_result_error(ctx, "invalid first day of week", -1);
    return false;
  }
  firstDay = *n == 0 ? 1 : int(*n);
  return true;
}

// The day of the week is shifted so that firstDay counts as day 1.
int weekdayOf(long long days, int firstDay) { return (dayOfWeek(days) - (firstDay - 1) + 7) % 7 + 1; }

// One function per DateTime field, chosen by the member pointer. An argument that is NULL or does
// not read as a date gives NULL.
template <int DateTime::*Field>
void partFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto t = dateArg(argv[0]);
  if (!t)
    sqlite3_result_null(ctx);
  else
    sqlite3_result_int(ctx, (*t).*Field);
}

void weekdayFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // NULLs are checked before firstDay, so a NULL firstdayofweek gives NULL rather than an error.
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  int firstDay;
  if (!firstDayArg(ctx, argc, argv, 1, firstDay)) return;
  const auto t = dateArg(argv[0]);
  if (!t) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, weekdayOf(dayNumber(*t), firstDay));
}

std::optional<DateTime> addMonths(const DateTime& t, long long months) {
  // Months are counted from year 0. For 2023-11-30 plus 3: total = 2023*12 + 10 + 3 = 24289, which
  // gives year 2024 and month 24289 % 12 + 1 = 2. Day 30 is then clamped to daysInMonth(2024, 2).
  const long long total = (long long)t.year * 12 + (t.month - 1) + months;
  // Results outside the years 100 to 9999 give NULL.
  if (total < 100 * 12 || total > 9999 * 12 + 11) return std::nullopt;
  DateTime r = t;
  r.year = int(total / 12);
  r.month = int(total % 12) + 1;
  // Jet clamps to the last day of a shorter month.
  if (r.day > daysInMonth(r.year, r.month)) r.day = daysInMonth(r.year, r.month);
  return r;
}

void dateAddFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
  const Interval iv = intervalArg(argv[0]);
  if (iv == Interval::Bad) return sqlite3_result_error(ctx, "DateAdd: invalid interval", -1);
  const auto n = integerArg(argv[1]);
  if (!n) return sqlite3_result_error(ctx, "DateAdd: the number is not numeric", -1);
  const auto t = dateArg(argv[2]);
  if (!t) return sqlite3_result_null(ctx);
  // Beyond this every interval leaves the years Jet can hold (and the products stay in range).
  if (*n > 1000000000000LL || *n < -1000000000000LL) return sqlite3_result_null(ctx);
  const long long secs = secondNumber(*t);
  switch (iv) {
    case Interval::Year: return resultDate(ctx, addMonths(*t, *n * 12));
    case Interval::Quarter: return resultDate(ctx, addMonths(*t, *n * 3));
    case Interval::Month: return resultDate(ctx, addMonths(*t, *n));
    case Interval::DayOfYear:
    case Interval::Day:
    // "y", "d" and "w" all add whole days.
    case Interval::Weekday: return resultDate(ctx, fromSeconds(secs + *n * 86400));
    case Interval::Week: return resultDate(ctx, fromSeconds(secs + *n * 7 * 86400));
    case Interval::Hour: return resultDate(ctx, fromSeconds(secs + *n * 3600));
    case Interval::Minute: return resultDate(ctx, fromSeconds(secs + *n * 60));
    case Interval::Second: return resultDate(ctx, fromSeconds(secs + *n));
    case Interval::Bad: break;
  }
}

// Jet counts the boundaries of the interval crossed between the two dates.
void dateDiffFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // Only the interval and the two dates are tested for NULL. A NULL fourth argument falls back to
  // Sunday below, and a fifth is never read.
  if (anyNull(3, argv)) return sqlite3_result_null(ctx);
  const Interval iv = intervalArg(argv[0]);
  if (iv == Interval::Bad) return sqlite3_result_error(ctx, "DateDiff: invalid interval", -1);
  int firstDay = 1;
  if (argc > 3 && sqlite3_value_type(argv[3]) != SQLITE_NULL &&
      !firstDayArg(ctx, argc, argv, 3, firstDay))
    return;
  const auto a = dateArg(argv[1]);
  const auto b = dateArg(argv[2]);
  if (!a || !b) return sqlite3_result_null(ctx);
  const long long da = dayNumber(*a), db = dayNumber(*b);
  long long r = 0;
  switch (iv) {
    // Only the year numbers count, so 2023-12-31 to 2024-01-01 gives 1; Month and Quarter work the
    // same way.
    case Interval::Year: r = b->year - a->year; break;
    case Interval::Quarter:
      r = (b->year * 4LL + (b->month - 1) / 3) - (a->year * 4LL + (a->month - 1) / 3);
      break;
    case Interval::Month: r = (b->year * 12LL + b->month) - (a->year * 12LL + a->month); break;
    case Interval::DayOfYear:
    case Interval::Day: r = db - da; break;
    // Whole seven-day spans, truncated toward zero: 13 days give 1 and −13 give −1.
    case Interval::Weekday: r = (db - da) / 7; break;
    case Interval::Week: {
      // Each date is moved back to the start of its week under firstDay, so the difference divided
      // by 7 counts the week starts crossed.
      const long long wa = da - (weekdayOf(da, firstDay) - 1);
      const long long wb = db - (weekdayOf(db, firstDay) - 1);
      r = (wb - wa) / 7;
      break;
    }
    // Minutes are ignored: 10:59 to 11:00 on the same day gives 1.
    case Interval::Hour: r = (db * 24 + b->hour) - (da * 24 + a->hour); break;
    case Interval::Minute:
      r = (db * 1440 + b->hour * 60 + b->minute) - (da * 1440 + a->hour * 60 + a->minute);
      break;
    case Interval::Second: r = secondNumber(*b) - secondNumber(*a); break;
    case Interval::Bad: break;
  }
  sqlite3_result_int64(ctx, r);
}

void dateValueFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto t = dateArg(argv[0]);
  // The time is dropped; an unreadable argument gives NULL through resultDate.
  if (t) t->hour = t->minute = t->second = 0;
  resultDate(ctx, t);
}

void nowFunction(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, now()); }

void dateFunction(sqlite3_context* ctx, int, sqlite3_value**) {
  DateTime t = now();
  // Today at midnight.
  t.hour = t.minute = t.second = 0;
  resultDate(ctx, t);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

}  // namespace

bool registerDateFunctions(sqlite3* db) {
  // Not marked deterministic: a month-day text is read in the current year.
  const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
  struct Entry {
    const char* name;
    int args;
    Fn fn;
  };
  // One name is registered once per argument count; the engine picks the entry by the number of
  // arguments in the call.
  const Entry entries[] = {
      {"Year", 1, partFunction<&DateTime::year>},
      {"Month", 1, partFunction<&DateTime::month>},
      {"Day", 1, partFunction<&DateTime::day>},
      {"Hour", 1, partFunction<&DateTime::hour>},
      {"Minute", 1, partFunction<&DateTime::minute>},
      {"Second", 1, partFunction<&DateTime::second>},
      {"Weekday", 1, weekdayFunction},
      {"Weekday", 2, weekdayFunction},
      {"DateAdd", 3, dateAddFunction},
      {"DateDiff", 3, dateDiffFunction},
      {"DateDiff", 4, dateDiffFunction},
      {"DateDiff", 5, dateDiffFunction},  // firstweekofyear does not change a DateDiff
      {"DateValue", 1, dateValueFunction},
      {"Now", 0, nowFunction},
      {"Date", 0, dateFunction},
  };
  // Registration stops at the first failure, and the functions registered before it stay
  // registered.
  for (const Entry& e : entries)
    if (sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, e.fn, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      return false;
  return true;
}

}  // namespace sk::db::jet
