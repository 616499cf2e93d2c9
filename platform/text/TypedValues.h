#pragma once
// The rules of a typed value, as plain functions: a number (whole or not, a range, not 0, at
// most so many either way, at most so many decimals), a text (required, at most so many
// characters, one line), a 13-digit barcode, the name of an existing record. Each check gives
// the Chinese message that names the field and what it must be when the value is refused, and
// an empty message when it passes; showing it at the field is the windows' business.
#include <QString>
#include <functional>
#include <optional>

namespace sk::values {

struct NumberRule {
  bool whole = false;                   // a whole number (整数), else any number (数字)
  bool nonZero = false;                 // 0 is refused
  std::optional<double> min;            // inclusive bounds
  std::optional<double> max;
  std::optional<double> maxMagnitude;   // at most this much either way (a quantity of ±9999)
  QString unit;                         // shown after maxMagnitude: "最多9999件"
  bool emptyIsZero = false;             // an empty box counts as 0 instead of being refused
  int decimals = -1;                    // at most this many places after the point (money: 2); -1 any
};

struct NumberCheck {
  bool ok = false;
  double value = 0;
  QString message;  // empty when ok
};

// A whole number from min to max: "数量必须是0到99999之间的整数".
NumberRule WholeNumberRule(double min, double max);

// What the rule asks for, as the refusal says it: "数量必须是不为0的数字，最多9999件",
// "进价必须是0到999999之间的数字，最多两位小数".
QString NumberRuleText(const QString& field, const NumberRule& rule);

// A typed text with the full-width digits, point, signs and blanks of a Chinese input method
// as their half-width characters ("１１０１" gives "1101"); other characters stay.
QString HalfWidthTyped(const QString& text);

// The number a typed text holds: plain decimal notation with an optional sign, blanks around
// it and full-width digits allowed; no exponent, no "inf" or "nan". Nothing for anything else.
std::optional<double> ParseTypedNumber(const QString& text);

// A number already held (a line of the till) checked against rule: the refusal, else empty.
QString CheckNumberValue(const QString& field, double value, const NumberRule& rule);

// text checked against rule; the value is the parsed number when ok.
NumberCheck CheckNumber(const QString& field, const QString& text, const NumberRule& rule);

// A text of at most maxChars characters (0: no limit), not blank (IsBlank) when required. The
// message is "名称不能为空" or "名称最多50个字"; empty when the text passes.
QString CheckText(const QString& field, const QString& text, int maxChars, bool required);
// The refusal of a text longer than maxChars characters: "名称最多50个字".
QString TooLongText(const QString& field, int maxChars);

// Characters as staff count them (code points): a character outside the basic plane, such as
// 𠀀 of a rare name, is one, though a QString holds it as two units.
int CharacterCount(const QString& text);
// The first maxChars characters of text; a character is never cut in half.
QString FirstCharacters(const QString& text, int maxChars);
// A text that shows nothing: empty, or only blanks (half or full width), control characters
// and invisible characters (the zero-width space U+200B, the joiners U+200C/U+200D, U+2060,
// U+FEFF and the rest of Unicode's default-ignorable characters). Such a text names nothing.
bool IsBlank(const QString& text);

// What a one-line box keeps of a text: the text up to its first line break (CR, LF, or the
// Unicode line and paragraph separators), so a pasted second line is no part of a name.
QString OneLineText(const QString& text);

// A barcode of 13 digits. problem is NotThirteenDigits (message "条码必须是13位数字") or
// CheckDigit: 13 digits whose last is not the EAN-13 check digit of the first 12 (message is
// the question whether to keep it, expected the digit it should be).
struct BarcodeCheck {
  enum Problem { None, NotThirteenDigits, CheckDigit };
  Problem problem = None;
  QString message;
  int expected = -1;
};
BarcodeCheck CheckBarcode13(const QString& field, const QString& text);
// The EAN-13 check digit of 12 digits; -1 when digits12 is not 12 digits.
int Ean13CheckDigit(const QString& digits12);

// A name that must name an existing record of kind ("客户", "同事", "供应商"); exists answers
// for a trimmed, non-empty name. Empty and unknown names are refused:
// "转入会员必须是已有的客户，没有“nobody”这个客户".
QString CheckExistingName(const QString& field, const QString& text, const QString& kind,
                          const std::function<bool(const QString&)>& exists);

// A typed number as it was typed, in half-width characters and without the blanks around it
// ("１２．５０" gives "12.50", "007" stays "007"); empty for a text that is no number.
QString TypedNumberAsTyped(const QString& text);
// The significant digits of a typed number: its digits from the first that is not 0 on
// ("0.050" has 2, "1200" has 4, "0" none).
int TypedSignificantDigits(const QString& text);

}  // namespace sk::values
