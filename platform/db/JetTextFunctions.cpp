// Format, Str, Val, Mid, Len, JetLeft, JetRight and IIf with Jet's results.
#include "platform/db/JetValues.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace sk::db::jet {

namespace {

// SQLITE_TRANSIENT makes SQLite copy the bytes, needed because s usually views a std::string that
// dies when the caller returns.
void resultText(sqlite3_context* ctx, std::string_view s) {
  sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// A NULL value gives NULL; a missing or NULL format gives the value's plain text.
void formatFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  if (argc < 2 || isNull(argv[1])) return resultText(ctx, textOf(argv[0]));
  resultText(ctx, formatValue(argv[0], textOf(argv[1])));
}

// VBA's Str: a blank stands where a minus sign would, and no zero before the point.
void strFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Integers keep all their digits: 5 gives " 5" and -5 gives "-5". Other values go through
  // numberText, so 0.5 gives " .5", and text that is not a number gives NULL.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
    const long long n = sqlite3_value_int64(argv[0]);
    return resultText(ctx, (n >= 0 ? " " : "") + std::to_string(n));
  }
  const auto d = numberArg(argv[0]);
  if (!d) return sqlite3_result_null(ctx);
  resultText(ctx, (*d >= 0 ? " " : "") + numberText(*d, false));
}

// VBA's Val: blanks are skipped, the leading number is read, anything after it ignored.
void valFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_value(ctx, argv[0]);
    default: break;
  }
  std::string s;
  // All blanks are removed, not only leading ones, so "1 2 3" reads as 123.
  for (const char c : textOf(argv[0]))
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
  // A radix prefix reads hex or octal up to the first invalid digit: "&H1F" gives 31.
  if (s.size() >= 2 && s[0] == '&') {
    const char radix = char(std::toupper(static_cast<unsigned char>(s[1])));
    if (radix == 'H' || radix == 'O') {
      const long long v = std::strtoll(s.c_str() + 2, nullptr, radix == 'H' ? 16 : 8);
      return sqlite3_result_int64(ctx, v);
    }
  }
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  bool real = false;
  if (i < s.size() && s[i] == '.') {
    real = true;
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  }
  // The point is not a digit: "." and "-" give 0, while "-.5x" gives -0.5.
  const bool anyDigit = i > digitsStart + (real ? 1 : 0);
  if (!anyDigit) return sqlite3_result_int(ctx, 0);
  std::string number = s.substr(0, i);
  // An exponent written with e or d counts only when digits follow: "1.5d2" gives 150, and "2e"
  // gives 2.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      number += 'e' + s.substr(i + 1, j - i - 1);
      real = true;
    }
  }
  // Eighteen characters at most still fit in a long long; longer integers go through strtod.
  if (!real && number.size() <= 18) return sqlite3_result_int64(ctx, std::strtoll(number.c_str(), nullptr, 10));
  sqlite3_result_double(ctx, std::strtod(number.c_str(), nullptr));
}

// Reads a count or position argument; false (with an error set) when it is not one.
bool countArg(sqlite3_context* ctx, sqlite3_value* v, long long min, long long& out) {
  const auto n = integerArg(v);
  if (!n || *n < min) {
    sqlite3_result_error(ctx, "invalid procedure call or argument", -1);
    return false;
  }
  out = *n;
  return true;
}

// Any NULL argument gives NULL. start is 1-based and must be at least 1, and without a count the
// rest of the text is taken.
void midFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (isNull(argv[i])) return sqlite3_result_null(ctx);
  long long start = 0, count = -1;
  if (!countArg(ctx, argv[1], 1, start)) return;
  if (argc > 2 && !countArg(ctx, argv[2], 0, count)) return;
  const std::string s = textOf(argv[0]);
  resultText(ctx, charSlice(s, start - 1, count));
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, charCount(textOf(argv[0])));
}

// An n beyond the end gives the whole text, since charSlice stops at the end.
void leftFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  long long n = 0;
  if (!countArg(ctx, argv[1], 0, n)) return;
  const std::string s = textOf(argv[0]);
  resultText(ctx, charSlice(s, 0, n));
}

// Counts back n characters from the end: "abcde" with 2 starts at offset 3 and gives "de". An n of
// the length or more gives the whole text.
void rightFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  long long n = 0;
  if (!countArg(ctx, argv[1], 0, n)) return;
  const std::string s = textOf(argv[0]);
  const long long len = charCount(s);
  resultText(ctx, charSlice(s, n >= len ? 0 : len - n, -1));
}

// NULL is false, and text that reads as a number is compared with 0. Any other text is true only
// when it reads "true" in any case.
bool truth(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return false;
    case SQLITE_INTEGER: return sqlite3_value_int64(v) != 0;
    case SQLITE_FLOAT: return sqlite3_value_double(v) != 0;
    default: {
      if (const auto n = numberArg(v)) return *n != 0;
      std::string s;
      for (const char c : textOf(v)) s += char(std::tolower(static_cast<unsigned char>(c)));
      return s == "true";
    }
  }
}

// The chosen argument is returned as it is, keeping its type.
void iifFunction(sqlite3_context* ctx, int, sqlite3_value** argv) {
  sqlite3_result_value(ctx, truth(argv[0]) ? argv[1] : argv[2]);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

}  // namespace

// Registers each name and arity, with both arities of Format and of Mid sharing one function. The
// first failure returns false and leaves the earlier functions registered.
bool registerTextFunctions(sqlite3* db) {
  const int pure = SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC;
  // Format reads month-day texts in the current year, so it is not deterministic.
  const int formatFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS;
  struct Entry {
    const char* name;
    int args;
    int flags;
    Fn fn;
  };
  const Entry entries[] = {
      {"Format", 1, formatFlags, formatFunction}, {"Format", 2, formatFlags, formatFunction},
      {"Str", 1, pure, strFunction},              {"Val", 1, pure, valFunction},
      {"Mid", 2, pure, midFunction},              {"Mid", 3, pure, midFunction},
      {"Len", 1, pure, lenFunction},              {"JetLeft", 2, pure, leftFunction},
      {"JetRight", 2, pure, rightFunction},       {"IIf", 3, pure, iifFunction},
  };
  for (const Entry& e : entries)
    if (sqlite3_create_function_v2(db, e.name, e.args, e.flags, nullptr, e.fn, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      return false;
  return true;
}

}  // namespace sk::db::jet
