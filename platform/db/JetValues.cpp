/*
 * Converts SQLite values to and from the calendar, number and text forms the Jet-style functions
 * use. Dates go through day counts since 1970-01-01: daysFromCivil and civilFromDays convert
 * calendar dates, secondNumber and fromSeconds add the time of day, and fromSerial maps Jet
 * serials onto that count from 1899-12-30. parseDate splits text into a date part and a time part
 * and fills a DateTime whose defaults stand for a time alone. numberArg, integerArg and textOf
 * read arguments the same way for every function, and charCount and charSlice work in UTF-8
 * characters.
 */
#include "platform/db/JetValues.h"

#include <sqlite3.h>

#include <QDateTime>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sk::db::jet {

namespace {

constexpr std::string_view kNian = "\xE5\xB9\xB4";  // 年
constexpr std::string_view kYue = "\xE6\x9C\x88";   // 月
constexpr std::string_view kRi = "\xE6\x97\xA5";    // 日

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits; its length goes to width.
bool readNumber(std::string_view& s, int& value, int& width) {
  value = 0;
  width = 0;
  while (!s.empty() && isDigit(s.front())) {
    if (width >= 6) return false;
    value = value * 10 + (s.front() - '0');
    ++width;
    s.remove_prefix(1);
  }
  return width > 0;
}

bool skip(std::string_view& s, std::string_view token) {
  if (s.substr(0, token.size()) != token) return false;
  s.remove_prefix(token.size());
  return true;
}

// Reads at most three numbers joined by -, /, ., kNian or kYue in any mix, and kRi may only end
// the text. Three numbers need a year of three or more digits first: "2024-3-5" passes and
// "3/5/2024" fails. With two numbers, a wide first one means year and month (day 1). The final
// check rejects dates such as 2023-02-29.
bool parseDatePart(std::string_view s, DateTime& t) {
  int nums[3];
  int widths[3];
  int count = 0;
  while (true) {
    if (count == 3 || !readNumber(s, nums[count], widths[count])) return false;
    ++count;
    if (s.empty()) break;
    if (skip(s, kRi)) {
      if (!s.empty()) return false;
      break;
    }
    if (!(skip(s, "-") || skip(s, "/") || skip(s, ".") || skip(s, kNian) || skip(s, kYue)))
      return false;
  }
  if (count == 3) {
    if (widths[0] < 3) return false;
    t.year = nums[0];
    t.month = nums[1];
    t.day = nums[2];
  } else if (count == 2) {
    if (widths[0] >= 3) {
      t.year = nums[0];
      t.month = nums[1];
      t.day = 1;
    } else {
      t.year = QDate::currentDate().year();
      t.month = nums[0];
      t.day = nums[1];
    }
  } else {
    return false;
  }
  return t.year >= 100 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= daysInMonth(t.year, t.month);
}

// Hours and minutes of one or two digits are required and seconds are optional. A fraction needs a
// digit, and any text left over fails.
bool parseTimePart(std::string_view s, DateTime& t) {
  int w = 0;
  if (!readNumber(s, t.hour, w) || w > 2 || !skip(s, ":")) return false;
  if (!readNumber(s, t.minute, w) || w > 2) return false;
  t.second = 0;
  if (skip(s, ":")) {
    if (!readNumber(s, t.second, w) || w > 2) return false;
    if (skip(s, ".")) {  // fractions of a second are dropped, as Jet keeps whole seconds
      int frac = 0;
      if (!readNumber(s, frac, w)) return false;
    }
  }
  return s.empty() && t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

}  // namespace

// Starts each year in March so a leap day falls at its end and counts 400-year eras of 146097
// days. For 1970-01-01: era 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

int dayOfWeek(long long days) {
  // 1970-01-01 was a Thursday.
  long long w = (days + 4) % 7;
  // The remainder is negative before 1970; adding 7 keeps it in 0..6, so day -5 gives 6, Saturday.
  return int(w < 0 ? w + 7 : w);
}

long long dayNumber(const DateTime& t) { return daysFromCivil(t.year, t.month, t.day); }

long long secondNumber(const DateTime& t) {
  return dayNumber(t) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

std::optional<DateTime> fromSeconds(long long seconds) {
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  // Floor division: -1 second gives day -1 with 86399 seconds left, 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  DateTime t;
  civilFromDays(days, t.year, t.month, t.day);
  if (t.year < 100 || t.year > 9999) return std::nullopt;
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

// Without a colon the text is a date at 00:00:00. With one, the date part must end in a blank or
// T, and a time alone keeps the default date. "2024-01-02T03:04" splits into "2024-01-02" and
// "03:04".
std::optional<DateTime> parseDate(std::string_view text) {
  std::string_view s = trimmed(text);
  if (s.empty()) return std::nullopt;
  DateTime t;
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos) {
    if (!parseDatePart(s, t)) return std::nullopt;
    return t;
  }
  // The time starts at the digits before the first colon.
  size_t start = colon;
  while (start > 0 && isDigit(s[start - 1])) --start;
  std::string_view datePart = s.substr(0, start);
  const std::string_view timePart = s.substr(start);
  if (!datePart.empty()) {
    const char sep = datePart.back();
    if (sep != ' ' && sep != 'T') return std::nullopt;
    datePart = trimmed(datePart.substr(0, datePart.size() - 1));
    if (!parseDatePart(datePart, t)) return std::nullopt;
  }
  if (!parseTimePart(timePart, t)) return std::nullopt;
  return t;
}

std::optional<DateTime> fromSerial(double serial) {
  // The bound rejects huge serials before the conversion to long long; fromSeconds then limits the
  // year.
  if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return std::nullopt;
  const double whole = std::trunc(serial);
  // Jet keeps the time of day as a positive fraction on either side of day 0.
  const long long secs = std::llround(std::fabs(serial - whole) * 86400.0);
  // -1.25 gives whole -1 and 6 hours, 1899-12-29 06:00:00. A fraction rounding to 86400 seconds
  // moves to the next day.
  const long long base = daysFromCivil(1899, 12, 30) + (long long)whole;
  return fromSeconds(base * 86400 + secs);
}

std::optional<DateTime> dateArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return fromSerial(sqlite3_value_double(v));
    case SQLITE_TEXT:
      return parseDate(std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                        size_t(sqlite3_value_bytes(v))));
    default:
      return std::nullopt;
  }
}

std::string dateText(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

DateTime now() {
  const QDateTime n = QDateTime::currentDateTime();
  DateTime t;
  t.year = n.date().year();
  t.month = n.date().month();
  t.day = n.date().day();
  t.hour = n.time().hour();
  t.minute = n.time().minute();
  t.second = n.time().second();
  return t;
}

// Prints 15 significant digits, drops trailing zeros, then picks plain or E notation by the
// exponent. For example: 1234.5 gives "1234.5", 1200 gives "1200", 0.0001 gives "0.0001" or
// ".0001", and 1e-6 gives "1E-06".
std::string numberText(double v, bool withLeadingZero) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NaN" : (v > 0 ? "Inf" : "-Inf");
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));  // 15 significant digits
  std::string digits;
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (isDigit(*p)) digits += *p;
  const int exp = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = v < 0 ? "-" : "";
  if (exp >= 15 || exp < -5) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
    return out + e;
  }
  if (exp < 0) {
    if (withLeadingZero) out += "0";
    return out + "." + std::string(size_t(-exp - 1), '0') + digits;
  }
  const size_t intDigits = size_t(exp) + 1;
  if (digits.size() <= intDigits) return out + digits + std::string(intDigits - digits.size(), '0');
  return out + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::optional<double> numberArg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return sqlite3_value_double(v);
    case SQLITE_TEXT: {
      // Surrounding blanks are trimmed, and strtod must use up the rest: " 12 " reads as 12, while
      // "12abc" gives nullopt.
      const std::string s(trimmed(reinterpret_cast<const char*>(sqlite3_value_text(v))));
      if (s.empty()) return std::nullopt;
      char* end = nullptr;
      const double d = std::strtod(s.c_str(), &end);
      // strtod also reads hex, "inf" and "nan"; a plain decimal is all that counts here.
      if (*end != '\0' || s.find_first_of("xXnNiI") != std::string::npos) return std::nullopt;
      return d;
    }
    default:
      return std::nullopt;
  }
}

std::optional<long long> integerArg(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return sqlite3_value_int64(v);
  const auto d = numberArg(v);
  // Values above 9e15 are rejected. nearbyint uses the current rounding mode, which by default
  // sends 2.5 to 2 and 3.5 to 4.
  if (!d || std::fabs(*d) > 9e15) return std::nullopt;
  return (long long)std::nearbyint(*d);
}

// NULL gives an empty string; text and blobs are returned byte for byte.
std::string textOf(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return numberText(sqlite3_value_double(v));
    case SQLITE_NULL:
      return {};
    default:
      return std::string(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                         size_t(sqlite3_value_bytes(v)));
  }
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte é counts once.
long long charCount(std::string_view s) {
  long long n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// start and count are in characters, and offset steps past a lead byte and its continuation bytes
// up to the end. A start past the end gives an empty view, and a negative count runs to the end.
// The result views s, which must outlive it.
std::string_view charSlice(std::string_view s, long long start, long long count) {
  auto offset = [&](long long chars, size_t from) {
    size_t i = from;
    while (chars > 0 && i < s.size()) {
      ++i;
      while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
      --chars;
    }
    return i;
  };
  const size_t b = offset(start, 0);
  const size_t e = count < 0 ? s.size() : offset(count, b);
  return s.substr(b, e - b);
}

}  // namespace sk::db::jet
