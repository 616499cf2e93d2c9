/*
 * Checks values typed into forms and words the refusals in Chinese. Typed text is folded to
 * half-width by HalfWidthTyped, parsed by ParseTypedNumber, then tested by fitsRule against a
 * NumberRule. A failure of any kind yields the one sentence NumberRuleText builds from the whole
 * rule. Text is measured in code points, and EAN-13 codes are checked for form and check digit.
 */
#include "platform/text/TypedValues.h"

#include "platform/text/NumberText.h"

#include <QList>
#include <cmath>
#include <unicode/uchar.h>

namespace sk::values {

namespace {

// Fifteen significant digits without trailing zeros: 0.5 gives "0.5", 100 gives "100".
QString numberText(double v) { return QString::number(v, 'g', 15); }

// "两位" for 2, as a refusal says it.
QString placesText(int places) {
  static const char16_t* const digits[] = {u"零", u"一", u"两", u"三", u"四", u"五", u"六", u"七", u"八", u"九"};
  // Only 0 to 9 become Chinese numerals; any other count stays in digits, so 12 gives "12位".
  return (places >= 0 && places < 10 ? QString::fromUtf16(digits[places]) : QString::number(places)) + QStringLiteral("位");
}

}  // namespace

QString HalfWidthTyped(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    // Each character maps to exactly one, so length and positions match the typed text. Full-width
    // digits, points, ideographic full stops, minus and plus signs and the ideographic space
    // become ASCII.
    if (u >= 0xFF10 && u <= 0xFF19) s += QChar(u - 0xFF10 + '0');
    else if (u == 0xFF0E || u == 0x3002) s += QLatin1Char('.');
    else if (u == 0xFF0D || u == 0x2212) s += QLatin1Char('-');
    else if (u == 0xFF0B) s += QLatin1Char('+');
    else if (u == 0x3000) s += QLatin1Char(' ');
    else s += c;
  }
  return s;
}

NumberRule WholeNumberRule(double min, double max) {
  NumberRule r;
  r.whole = true;
  r.min = min;
  r.max = max;
  return r;
}

QString NumberRuleText(const QString& field, const NumberRule& rule) {
  QString qualifier;
  if (rule.min && rule.max) {
    qualifier = numberText(*rule.min) + QStringLiteral("到") + numberText(*rule.max) + QStringLiteral("之间的");
  } else if (rule.min) {
    if (rule.nonZero && *rule.min == 0) qualifier = QStringLiteral("大于0的");
    else qualifier = QStringLiteral("不小于") + numberText(*rule.min) + QStringLiteral("的");
  } else if (rule.max) {
    qualifier = QStringLiteral("不大于") + numberText(*rule.max) + QStringLiteral("的");
  } else if (rule.nonZero) {
    qualifier = QStringLiteral("不为0的");
  }
  // With both bounds and nonZero the prefix gives, for example, "不为0的-5到5之间的整数"; with only a zero
  // minimum, nonZero reads as "大于0的".
  if (rule.nonZero && rule.min && rule.max) qualifier = QStringLiteral("不为0的") + qualifier;
  QString text = field + QStringLiteral("必须是") + qualifier + (rule.whole ? QStringLiteral("整数") : QStringLiteral("数字"));
  if (rule.maxMagnitude) text += QStringLiteral("，最多") + numberText(*rule.maxMagnitude) + rule.unit;
  // Decimals are mentioned only for rules that are not whole; decimals 2 appends "，最多两位小数".
  if (rule.decimals >= 0 && !rule.whole) text += QStringLiteral("，最多") + placesText(rule.decimals) + QStringLiteral("小数");
  return text;
}

std::optional<double> ParseTypedNumber(const QString& typed) {
  const QString s = HalfWidthTyped(typed).trimmed();
  if (s.isEmpty()) return std::nullopt;
  qsizetype i = 0;
  // Accepts one optional sign, then digits and at most one point, with at least one digit. "1."
  // and ".5" pass; "1e5", "1,000" and "1.2.3" fail.
  if (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-')) ++i;
  int digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    const QChar c = s[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
    else if (c == QLatin1Char('.') && ++points == 1) continue;
    else return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v == 0 ? 0.0 : v;  // never "-0"
}

namespace {
bool fitsRule(double v, const NumberRule& rule) {
  return std::isfinite(v) && (!rule.whole || v == std::floor(v)) && (!rule.nonZero || v != 0) &&
         (!rule.min || v >= *rule.min) && (!rule.max || v <= *rule.max) &&
         (!rule.maxMagnitude || std::fabs(v) <= *rule.maxMagnitude) &&
         (rule.decimals < 0 || NumberDecimals(v) <= rule.decimals);
}
}  // namespace

QString CheckNumberValue(const QString& field, double value, const NumberRule& rule) {
  return fitsRule(value, rule) ? QString() : NumberRuleText(field, rule);
}

NumberCheck CheckNumber(const QString& field, const QString& text, const NumberRule& rule) {
  NumberCheck r;
  std::optional<double> v = ParseTypedNumber(text);
  // Blank text becomes 0 only under emptyIsZero and must still satisfy the rule, so a nonZero rule
  // refuses it.
  if (!v && rule.emptyIsZero && HalfWidthTyped(text).trimmed().isEmpty()) v = 0.0;
  const bool fits = v && fitsRule(*v, rule);
  if (!fits) {
    r.message = NumberRuleText(field, rule);
    return r;
  }
  r.ok = true;
  r.value = *v;
  return r;
}

QString CheckText(const QString& field, const QString& text, int maxChars, bool required) {
  // Blankness is tested before length; a maxChars of 0 or less sets no limit.
  if (required && IsBlank(text)) return field + QStringLiteral("不能为空");
  if (maxChars > 0 && CharacterCount(text) > maxChars) return TooLongText(field, maxChars);
  return {};
}

QString TooLongText(const QString& field, int maxChars) {
  return field + QStringLiteral("最多") + QString::number(maxChars) + QStringLiteral("个字");
}

int CharacterCount(const QString& text) {
  // A surrogate pair is one character; a lone surrogate counts as one, as SQLite's length() does.
  int n = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++n)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return n;
}

QString FirstCharacters(const QString& text, int maxChars) {
  qsizetype i = 0;
  // Stops after maxChars code points without splitting a pair; maxChars 0 gives an empty string.
  for (int n = 0; i < text.size() && n < maxChars; ++i, ++n)
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
  return text.left(i);
}

bool IsBlank(const QString& text) {
  // True for empty text, and for text made only of white space, control characters and
  // default-ignorable ones such as zero-width spaces.
  for (const char32_t c : text.toUcs4())
    if (!u_isUWhiteSpace(UChar32(c)) && u_charType(UChar32(c)) != U_CONTROL_CHAR &&
        !u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
      return false;
  return true;
}

QString OneLineText(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // Keeps what precedes the first line break of any kind: "ab\r\ncd" gives "ab".
    if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) return text.left(i);
  }
  return text;
}

int Ean13CheckDigit(const QString& digits12) {
  if (digits12.size() != 12) return -1;
  int sum = 0;
  for (int i = 0; i < 12; ++i) {
    const QChar c = digits12[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    // Weights alternate 1 and 3 from the left. For 400638133393 the sum is 89, so the check digit
    // is (10 − 9) % 10 = 1.
    sum += (c.unicode() - '0') * (i % 2 ? 3 : 1);
  }
  return (10 - sum % 10) % 10;
}

BarcodeCheck CheckBarcode13(const QString& field, const QString& text) {
  BarcodeCheck r;
  const QString s = text.trimmed();
  bool digits = s.size() == 13;
  for (QChar c : s) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  if (!digits) {
    r.problem = BarcodeCheck::NotThirteenDigits;
    r.message = field + QStringLiteral("必须是13位数字");
    return r;
  }
  const int expected = Ean13CheckDigit(s.left(12));
  // A wrong check digit is a question rather than a refusal: the message asks whether to use the
  // code anyway, and expected holds the right digit.
  if (expected != s[12].unicode() - '0') {
    r.problem = BarcodeCheck::CheckDigit;
    r.expected = expected;
    r.message = field + QStringLiteral("“") + s + QStringLiteral("”的最后一位（校验位）应为") + QString::number(expected) +
                QStringLiteral("，可能输错了。是否仍然使用这个") + field + QStringLiteral("？");
  }
  return r;
}

QString CheckExistingName(const QString& field, const QString& text, const QString& kind,
                          const std::function<bool(const QString&)>& exists) {
  const QString name = text.trimmed();
  if (name.isEmpty()) return field + QStringLiteral("不能为空，请输入已有的") + kind;
  // With no lookup given, every non-empty name is refused.
  if (exists && exists(name)) return {};
  return field + QStringLiteral("必须是已有的") + kind + QStringLiteral("，没有“") + name + QStringLiteral("”这个") + kind;
}

QString TypedNumberAsTyped(const QString& text) {
  // Keeps the typed form, trailing zeros included: "１２．５０" gives "12.50"; text that does not parse
  // gives an empty string.
  return ParseTypedNumber(text) ? HalfWidthTyped(text).trimmed() : QString();
}

int TypedSignificantDigits(const QString& text) {
  int digits = 0;
  // Counts digits from the first non-zero one on, zeros included, across the point: "0.0120" gives
  // 3.
  for (const QChar c : HalfWidthTyped(text))
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) ++digits;
    else if (c == QLatin1Char('0') && digits > 0) ++digits;
  return digits;
}

}  // namespace sk::values
