#pragma once
// Value conversions shared by the Jet-style SQL functions: date texts, Jet date serials,
// numbers as VBA writes them, and UTF-8 character positions.
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_value;

namespace sk::db::jet {

struct DateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d);
void civilFromDays(long long days, int& y, int& m, int& d);
int daysInMonth(int y, int m);
// 0 = Sunday … 6 = Saturday.
int dayOfWeek(long long days);

long long dayNumber(const DateTime& t);
long long secondNumber(const DateTime& t);  // seconds since 1970-01-01 00:00:00
// Back from seconds; nullopt outside the years 100..9999 Jet can hold.
std::optional<DateTime> fromSeconds(long long seconds);

// Accepts "YYYY-MM-DD", "YYYY/M/D", "YYYY年M月D日", "YYYY-MM" (day 1), "MM-DD" (this year),
// each optionally followed by " HH:MM[:SS]" (or 'T'), and a time alone (on 1899-12-30).
std::optional<DateTime> parseDate(std::string_view text);
// A Jet date serial: days since 1899-12-30, the fraction the time of day.
std::optional<DateTime> fromSerial(double serial);
// NULL → nullopt; numbers are serials; texts are parsed.
std::optional<DateTime> dateArg(sqlite3_value* v);

// The stored form "YYYY-MM-DD HH:MM:SS".
std::string dateText(const DateTime& t);
DateTime now();

// A number as CStr writes it (15 significant digits, "1E+15" beyond); withLeadingZero false
// gives VBA Str's ".5".
std::string numberText(double v, bool withLeadingZero = true);
// The number a value holds: numbers as they are, texts only when wholly numeric.
std::optional<double> numberArg(sqlite3_value* v);
// Rounded as VBA's CLng does (half to even).
std::optional<long long> integerArg(sqlite3_value* v);
// Text of any value; numbers as CStr gives them.
std::string textOf(sqlite3_value* v);

// UTF-8 code points.
long long charCount(std::string_view s);
std::string_view charSlice(std::string_view s, long long start, long long count);

// Registration of the two groups (the zh collation is registered with them by
// registerSqlFunctions).
bool registerDateFunctions(sqlite3* db);
bool registerTextFunctions(sqlite3* db);

// Format(value, fmt) of a non-NULL value; a value the format cannot take comes back as text.
std::string formatValue(sqlite3_value* value, std::string_view fmt);

}  // namespace sk::db::jet
