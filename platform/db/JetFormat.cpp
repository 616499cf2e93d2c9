// Format(value, fmt): the date and number formats the program's SQL uses (see SqlFunctions.h).
#include "platform/db/JetValues.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sk::db::jet {

namespace {

std::string lower(std::string_view s) {
  std::string r;
  for (const char c : s) r += char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Splits at ';' outside quotes.
std::vector<std::string_view> sections(std::string_view fmt) {
  // Outside quotes a backslash skips the next character, so "\;" stays in its section. The result
  // always holds at least one section, even for an empty format, which formatNumber relies on when
  // it reads secs[0]; "0;(0);" gives "0", "(0)" and an empty third section.
  std::vector<std::string_view> out;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '"') quoted = !quoted;
    else if (!quoted && fmt[i] == '\\') ++i;
    else if (!quoted && fmt[i] == ';') {
      out.push_back(fmt.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(fmt.substr(start));
  return out;
}

// A format counts as numeric once a 0 or # appears unquoted and unescaped: "0.00" is numeric,
// while "yyyy" and "\"#\"yyyy" are not.
bool isNumberFormat(std::string_view fmt) {
  bool quoted = false;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '"') quoted = !quoted;
    else if (!quoted && fmt[i] == '\\') ++i;
    else if (!quoted && (fmt[i] == '0' || fmt[i] == '#')) return true;
  }
  return false;
}

// |a| rounded half away from zero to `decimals` places, on its 15 significant digits (so
// 2.675 gives 2.68, as VBA prints it).
void roundDecimal(double a, int decimals, std::string& ip, std::string& fp) {
  // Prints |a| with 15 significant digits, splits the digit string at the point into ip and fp,
  // then rounds on the strings. For 2.675 to 2 places: digits "267500000000000", point 1, ip "2",
  // fp "675…"; fp[2] is '5', so "267" carries to "268", giving ip "2" and fp "68".
  ip = "0";
  fp.clear();
  if (a != 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(a));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits += *p;
    const long long point = std::atoi(p + 1) + 1LL;
    if (point <= 0) {
      fp = std::string(size_t(-point), '0') + digits;
    } else if (point >= (long long)digits.size()) {
      ip = digits + std::string(size_t(point) - digits.size(), '0');
    } else {
      ip = digits.substr(0, size_t(point));
      fp = digits.substr(size_t(point));
    }
  }
  if ((int)fp.size() > decimals) {
    const bool up = fp[size_t(decimals)] >= '5';
    fp.resize(size_t(decimals));
    // The carry runs over ip and fp together: 9.995 to 2 places gives "999", which becomes "1000",
    // so ip grows to "10" and fp is "00".
    if (up) {
      std::string all = ip + fp;
      int i = int(all.size()) - 1;
      while (i >= 0 && all[size_t(i)] == '9') all[size_t(i--)] = '0';
      if (i < 0) all.insert(all.begin(), '1');
      else ++all[size_t(i)];
      ip = all.substr(0, all.size() - size_t(decimals));
      fp = all.substr(all.size() - size_t(decimals));
    }
  }
  fp.resize(size_t(decimals), '0');
  const size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "0" : ip.substr(nz);
}

// Walks the section once. Literal text before the first placeholder goes to prefix and text after
// it goes to suffix. Once a literal follows the placeholders (ended), any later 0, # or . is kept
// as literal text. Rounding, padding, grouping and the sign are applied afterwards.
std::string formatNumberSection(double a, bool negative, std::string_view sec) {
  std::string prefix, suffix;
  bool started = false, ended = false, point = false, group = false, percent = false;
  int intZeros = 0, fracZeros = 0, fracHashes = 0;
  for (size_t i = 0; i < sec.size(); ++i) {
    const char c = sec[i];
    std::string& lit = started ? suffix : prefix;
    if (c == '"') {
      const size_t close = sec.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? sec.size() : close;
      lit.append(sec.substr(i + 1, end - i - 1));
      if (started) ended = true;
      i = end;
      continue;
    }
    if (c == '\\' && i + 1 < sec.size()) {
      lit += sec[++i];
      if (started) ended = true;
      continue;
    }
    // A comma counts only after a placeholder and turns on grouping only before the point. A 0 is
    // a required integer or fraction digit, a # after the point an optional fraction digit, and a
    // # before the point counts for nothing.
    if (!ended && (c == '0' || c == '#' || c == '.' || (c == ',' && started))) {
      started = true;
      if (c == '.') point = true;
      else if (c == ',') group = group || !point;
      else if (c == '0') ++(point ? fracZeros : intZeros);
      else if (point) ++fracHashes;
      continue;
    }
    if (started) ended = true;
    if (c == '%') percent = true;
    (started ? suffix : prefix) += c;
  }
  // Without placeholders only the literal text is printed, whatever the value: "\"none\"" gives
  // "none".
  if (!started) return prefix;
  if (percent) a *= 100;
  std::string ip, fp;
  // Rounds to every fraction placeholder, then the next line drops trailing zeros down to the 0
  // count. With "0.0#", 1.5 gives fp "50" and then "1.5", and 1.25 keeps "1.25".
  roundDecimal(a, fracZeros + fracHashes, ip, fp);
  while ((int)fp.size() > fracZeros && fp.back() == '0') fp.pop_back();
  // Tested after rounding, so -0.001 with "0.00" prints "0.00" without a minus.
  const bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
  // With no 0 before the point a zero integer part vanishes: "#.00" gives ".50" for 0.5.
  if (ip == "0" && intZeros == 0) ip.clear();
  if ((int)ip.size() < intZeros) ip.insert(0, size_t(intZeros) - ip.size(), '0');
  if (group)
    for (int i = int(ip.size()) - 3; i > 0; i -= 3) ip.insert(size_t(i), ",");
  std::string out = negative && !zero ? "-" : "";
  out += prefix + ip;
  if (point) out += "." + fp;
  return out + suffix;
}

// A nonempty second section formats negatives as positive numbers without a minus, since the
// section carries its own marks. A nonempty third section is used only for an exact zero, and
// otherwise the first section adds the minus itself. For example, "0;(0)" turns -5 into "(5)".
std::string formatNumber(double v, std::string_view fmt) {
  const auto secs = sections(fmt);
  if (v < 0 && secs.size() >= 2 && !secs[1].empty()) return formatNumberSection(-v, false, secs[1]);
  if (v == 0 && secs.size() >= 3 && !secs[2].empty()) return formatNumberSection(0, false, secs[2]);
  return formatNumberSection(std::fabs(v), v < 0, secs[0]);
}

struct Token {
  char kind;  // letter of a date part, or 0 for literal text
  int count;
  std::string text;
};

// Letters match in any case, and a run of one letter becomes one token. Quoted and
// backslash-escaped text becomes literal tokens, and an unterminated quote takes the rest of the
// format.
std::vector<Token> dateTokens(std::string_view fmt) {
  std::vector<Token> out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    const char c = fmt[i];
    const char l = char(std::tolower(static_cast<unsigned char>(c)));
    if (c == '"') {
      const size_t close = fmt.find('"', i + 1);
      const size_t end = close == std::string_view::npos ? fmt.size() : close;
      out.push_back({0, 0, std::string(fmt.substr(i + 1, end - i - 1))});
      i = end;
    } else if (c == '\\' && i + 1 < fmt.size()) {
      out.push_back({0, 0, std::string(1, fmt[++i])});
    } else if (std::string_view("ymdhnsqw").find(l) != std::string_view::npos && l != 0) {
      size_t j = i;
      while (j < fmt.size() && std::tolower(static_cast<unsigned char>(fmt[j])) == l) ++j;
      out.push_back({l, int(j - i), {}});
      i = j - 1;
    } else {
      out.push_back({0, 0, std::string(1, c)});
    }
  }
  // "m" right after an hour or right before a second means minutes, as VBA reads "hh:mm:ss".
  for (size_t i = 0; i < out.size(); ++i) {
    // Only runs of one or two are considered, so "mmm" is never minutes. In "hh:mm" the m follows
    // h and becomes n, while "mm/dd" stays the month.
    if (out[i].kind != 'm' || out[i].count > 2) continue;
    char before = 0, after = 0;
    for (size_t j = i; j-- > 0;)
      if (out[j].kind) { before = out[j].kind; break; }
    for (size_t j = i + 1; j < out.size(); ++j)
      if (out[j].kind) { after = out[j].kind; break; }
    if (before == 'h' || after == 's') out[i].kind = 'n';
  }
  return out;
}

std::string two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string formatDate(const DateTime& t, std::string_view fmt) {
  const long long days = dayNumber(t);
  const int dayOfYear = int(days - daysFromCivil(t.year, 1, 1)) + 1;
  std::string out;
  for (const Token& k : dateTokens(fmt)) {
    const bool wide = k.count >= 2;
    switch (k.kind) {
      case 0: out += k.text; break;
      case 'y':
        // Four or more y print a four-digit year, two or three the last two digits, and a single y
        // the day of the year.
        if (k.count >= 4) {
          char buf[16];
          std::snprintf(buf, sizeof buf, "%04d", t.year);
          out += buf;
        } else if (k.count >= 2) {
          out += two(t.year % 100);
        } else {
          out += std::to_string(dayOfYear);
        }
        break;
      case 'm': out += wide ? two(t.month) : std::to_string(t.month); break;
      case 'd': out += wide ? two(t.day) : std::to_string(t.day); break;
      case 'h': out += wide ? two(t.hour) : std::to_string(t.hour); break;
      case 'n': out += wide ? two(t.minute) : std::to_string(t.minute); break;
      case 's': out += wide ? two(t.second) : std::to_string(t.second); break;
      case 'q': out += std::to_string((t.month - 1) / 3 + 1); break;
      case 'w':
        if (wide) {  // week of the year, weeks starting on Sunday
          // jan1 is 0 for Sunday. When January 1 is a Thursday (4), January 4 gives (3 + 4) / 7 +
          // 1 = 2, as that Sunday starts week 2.
          const int jan1 = dayOfWeek(daysFromCivil(t.year, 1, 1));
          out += std::to_string((dayOfYear - 1 + jan1) / 7 + 1);
        } else {
          out += std::to_string(dayOfWeek(days) + 1);
        }
        break;
    }
  }
  return out;
}

// An empty result makes formatDate use the caller's format unchanged. For general date the
// midnight test comes first, so 1899-12-30 00:00:00 prints as a date.
std::string namedDateFormat(const std::string& name, const DateTime& t) {
  if (name == "general date") {
    const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0;
    const bool noDate = t.year == 1899 && t.month == 12 && t.day == 30;
    if (midnight) return "yyyy-mm-dd";
    return noDate ? "hh:nn:ss" : "yyyy-mm-dd hh:nn:ss";
  }
  if (name == "short date") return "yyyy-mm-dd";
  if (name == "long date") return "yyyy\"\xE5\xB9\xB4\"m\"\xE6\x9C\x88\"d\"\xE6\x97\xA5\"";
  if (name == "long time") return "hh:nn:ss";
  if (name == "short time") return "hh:nn";
  return {};
}

std::string namedNumberFormat(const std::string& name) {
  if (name == "fixed") return "0.00";
  if (name == "standard") return "#,##0.00";
  if (name == "percent") return "0.00%";
  return {};
}

}  // namespace

// Named formats match in any case, but a custom format keeps its original text. Number formats win
// over dates: a named number format or any unquoted 0 or # makes the value be read as a number. A
// value the chosen kind cannot read comes back as plain text.
std::string formatValue(sqlite3_value* value, std::string_view fmt) {
  const std::string name = lower(fmt);
  if (fmt.empty() || name == "general number") return textOf(value);

  std::string numberFmt = namedNumberFormat(name);
  if (numberFmt.empty() && isNumberFormat(fmt)) numberFmt = std::string(fmt);
  if (!numberFmt.empty()) {
    const auto n = numberArg(value);
    return n ? formatNumber(*n, numberFmt) : textOf(value);
  }

  const auto t = dateArg(value);
  if (!t) return textOf(value);
  const std::string named = namedDateFormat(name, *t);
  return formatDate(*t, named.empty() ? fmt : std::string_view(named));
}

}  // namespace sk::db::jet
