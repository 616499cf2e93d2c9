// The rules of typed values: what passes, and the message of what does not.
#include "platform/text/TypedValues.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using sk::values::NumberRule;

// Quantity may be negative or fractional: only zero and magnitudes above 9999 fail. So "-9999" and
// "0.5" pass, while "0" and "10000" fail. The unit ends up at the end of the expected message,
// right after the limit.
NumberRule quantityRule() {
  NumberRule r;
  r.nonZero = true;
  r.maxMagnitude = 9999;
  r.unit = QStringLiteral("件");
  return r;
}

// Both bounds are inclusive: "0" and "1" pass, while "1.5" and "-1" fail.
NumberRule discountRule() {
  NumberRule r;
  r.min = 0;
  r.max = 1;
  return r;
}

// Only a lower bound is set, so "1e308" fails because it is not parsed at all. A parse failure
// yields the same message as a value below 0.
NumberRule priceRule() {
  NumberRule r;
  r.min = 0;
  return r;
}

// The two places are counted after trailing zeros are dropped, so "12.340" has two and passes,
// while "12.345" has three and fails. "999999.99" fails on the upper bound of 999999, not on its
// places.
NumberRule moneyRule() {
  NumberRule r;
  r.min = 0;
  r.max = 999999;
  r.decimals = 2;
  return r;
}

// The whole flag rejects "3.5" even though it lies inside the range.
NumberRule countRule() {
  NumberRule r;
  r.whole = true;
  r.min = 0;
  return r;
}

// Only an optional sign, digits and at most one point are accepted; blanks around the number are
// trimmed. Full-width digits, point and minus read as their ASCII forms. Exponents, hex, digit
// grouping, inner blanks, NaN and inf give no value. A 20-digit run still parses, as 1e20. "-0"
// matches 0 because -0.0 compares equal to 0.0.
TEST(TypedValues, ParsesOnlyPlainDecimals) {
  struct Case {
    QString text;
    std::optional<double> want;
  } cases[] = {
      {"12", 12},          {" 12.50 ", 12.5},    {"-3", -3},      {"+4", 4},           {".5", 0.5},
      {"5.", 5},           {"-0", 0},            {"１２．５", 12.5}, {"－２", -2},         {"", {}},
      {"  ", {}},          {"abc", {}},          {"1e9", {}},     {"1e308", {}},       {"NaN", {}},
      {"inf", {}},         {"-inf", {}},         {"1.2.3", {}},   {"12a", {}},         {"-", {}},
      {".", {}},           {"1 000", {}},        {"0x10", {}},    {"1,000", {}},
      {"99999999999999999999", 1e20},
  };
  // The input is printed with each failure so a mismatch names its case.
  for (const Case& c : cases) EXPECT_EQ(sk::values::ParseTypedNumber(c.text), c.want) << qPrintable(c.text);
}

// Any failure of a rule produces the one message built from the field name and the rule: no text,
// an unparsable text, a value out of range, a fraction where a whole number is required, or too
// many places. A value that passes carries an empty message.
TEST(TypedValues, NumberRulesAndTheirMessages) {
  const QString quantity = QStringLiteral("数量必须是不为0的数字，最多9999件");
  const QString discount = QStringLiteral("折扣必须是0到1之间的数字");
  const QString price = QStringLiteral("售价必须是不小于0的数字");
  const QString count = QStringLiteral("实盘数量必须是不小于0的整数");
  const QString money = QStringLiteral("进价必须是0到999999之间的数字，最多两位小数");
  struct Case {
    const char* field;
    NumberRule rule;
    QString text;
    bool ok;
    QString message;
  } cases[] = {
      {"数量", quantityRule(), "1", true, {}},
      {"数量", quantityRule(), "-1", true, {}},
      {"数量", quantityRule(), "9999", true, {}},
      {"数量", quantityRule(), "-9999", true, {}},
      {"数量", quantityRule(), "0.5", true, {}},
      {"数量", quantityRule(), "0", false, quantity},
      {"数量", quantityRule(), "10000", false, quantity},
      {"数量", quantityRule(), "1e9", false, quantity},
      {"数量", quantityRule(), "1000000000", false, quantity},
      {"数量", quantityRule(), "NaN", false, quantity},
      {"数量", quantityRule(), "abc", false, quantity},
      {"数量", quantityRule(), "", false, quantity},
      {"折扣", discountRule(), "0", true, {}},
      {"折扣", discountRule(), "0.85", true, {}},
      {"折扣", discountRule(), "1", true, {}},
      {"折扣", discountRule(), "1.5", false, discount},
      {"折扣", discountRule(), "-1", false, discount},
      {"售价", priceRule(), "0", true, {}},
      {"售价", priceRule(), "-5", false, price},
      {"售价", priceRule(), "1e308", false, price},
      {"实盘数量", countRule(), "3", true, {}},
      {"实盘数量", countRule(), "3.5", false, count},
      {"实盘数量", countRule(), "-1", false, count},
      // Money to the fen: trailing zeros are no places of their own.
      {"进价", moneyRule(), "12.34", true, {}},
      {"进价", moneyRule(), "12.340", true, {}},
      {"进价", moneyRule(), "0.01", true, {}},
      {"进价", moneyRule(), "999999.99", false, money},
      {"进价", moneyRule(), "12.345", false, money},
      {"进价", moneyRule(), "0.001", false, money},
      {"进价", moneyRule(), "12.3400000000001", false, money},
      {"进价", moneyRule(), "abc", false, money},
  };
  for (const Case& c : cases) {
    // The field names are UTF-8 literals, so they are converted before the call.
    const auto r = sk::values::CheckNumber(QString::fromUtf8(c.field), c.text, c.rule);
    EXPECT_EQ(r.ok, c.ok) << c.field << " " << qPrintable(c.text);
    EXPECT_EQ(r.message, c.message) << c.field << " " << qPrintable(c.text);
  }
  // A value already held is judged by the same places.
  EXPECT_EQ(sk::values::CheckNumberValue(QStringLiteral("进价"), 14021.34, moneyRule()), QString());
  // 0.1 + 0.2 is not exactly 0.3 in binary, yet it must pass as two places. That means the place
  // count looks past binary rounding noise. Meanwhile 14021.345 and 1e-5 (five places) still fail.
  EXPECT_EQ(sk::values::CheckNumberValue(QStringLiteral("进价"), 0.1 + 0.2, moneyRule()), QString());
  EXPECT_EQ(sk::values::CheckNumberValue(QStringLiteral("进价"), 14021.345, moneyRule()), money);
  EXPECT_EQ(sk::values::CheckNumberValue(QStringLiteral("进价"), 1e-5, moneyRule()), money);
  NumberRule points = priceRule();
  // With emptyIsZero set, blank text is accepted as the value 0 instead of failing to parse.
  points.emptyIsZero = true;
  const auto empty = sk::values::CheckNumber(QStringLiteral("积分"), QStringLiteral(" "), points);
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.value, 0);
}

// CheckText returns an empty string when the text passes. A required blank text gets the "cannot
// be empty" message, and an over-long one gets the "at most 50 characters" message.
TEST(TypedValues, TextsBarcodesAndNames) {
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), QStringLiteral("衬衫"), 50, true), QString());
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), QStringLiteral("  "), 50, true), QStringLiteral("名称不能为空"));
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("备注"), QString(), 255, false), QString());
  // Fifty copies of one character from the basic plane are exactly at the limit and pass.
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), QString(50, QChar(0x8863)), 50, true), QString());
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), QString(10000, QLatin1Char('x')), 50, true),
            QStringLiteral("名称最多50个字"));

  // Characters as staff count them: 𠀀 of a rare name is one, though it takes two UTF-16 units;
  // a cut never goes through one.
  const QString rare = QStringLiteral("\U00020000");
  // A surrogate pair counts as one character. "a" plus 30 pairs is 61 UTF-16 units but counts as
  // 31.
  EXPECT_EQ(sk::values::CharacterCount("a" + rare.repeated(30)), 31);
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), "a" + rare.repeated(30), 50, true), QString());
  // Fifty pairs, 100 UTF-16 units, are still within a limit of 50 characters; fifty-one are over
  // it.
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), rare.repeated(50), 50, true), QString());
  EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), rare.repeated(51), 50, true), QStringLiteral("名称最多50个字"));
  // Keeping 25 characters yields "a" plus 24 whole pairs (49 units). No pair is ever split.
  EXPECT_EQ(sk::values::FirstCharacters("a" + rare.repeated(30), 25), "a" + rare.repeated(24));
  EXPECT_EQ(sk::values::FirstCharacters(rare + "b", 1), rare);
  // A limit past the end returns the whole text, and a limit of 0 returns an empty one.
  EXPECT_EQ(sk::values::FirstCharacters("ab", 5), "ab");
  EXPECT_EQ(sk::values::FirstCharacters("ab", 0), "");
  // A lone half counts as the one character SQLite's length() makes of it.
  EXPECT_EQ(sk::values::CharacterCount(QString(QChar(0xD840)) + "b"), 2);

  // A text that shows nothing is blank: blanks of any width, controls, and the invisible
  // characters a paste from a web page or a chat brings along.
  const struct {
    QString text;
    bool blank;
  } blanks[] = {{"", true},
                {" \t", true},
                {QStringLiteral("\u3000"), true},
                {QStringLiteral("\u200B"), true},
                {QStringLiteral("\u200C\u200D"), true},
                {QStringLiteral("\uFEFF"), true},
                {QStringLiteral("\u2060 \u00A0"), true},
                {QStringLiteral("\u00AD"), true},
                {QStringLiteral("\x01"), true},
                {QStringLiteral("\u200B衬衫"), false},
                {"x", false},
                {rare, false},
                {QStringLiteral("\u3164"), true}};
  // IsBlank and a required CheckText must agree: the check reports a problem exactly when the text
  // is blank. The hex dump names the failing case, since its characters may print as nothing.
  for (const auto& b : blanks) {
    EXPECT_EQ(sk::values::IsBlank(b.text), b.blank) << qPrintable(b.text.toUtf8().toHex());
    EXPECT_EQ(sk::values::CheckText(QStringLiteral("名称"), b.text, 50, true).isEmpty(), !b.blank);
  }

  // A one-line box keeps the text up to its first line break of any kind.
  const struct {
    QString text;
    QString kept;
  } lines[] = {{"衬衫", "衬衫"},   {"衬衫\n红色", "衬衫"}, {"衬衫\r\n", "衬衫"}, {"\r衬衫", ""},
               {QStringLiteral("衬衫\u2028红色"), "衬衫"}, {QStringLiteral("衬衫\u2029"), "衬衫"}, {"a\tb", "a\tb"}, {"", ""}};
  // The cut happens at the first \n, \r, U+2028 or U+2029. A text starting with \r keeps nothing,
  // and a tab stays because it is no line break.
  for (const auto& l : lines) EXPECT_EQ(sk::values::OneLineText(l.text), l.kept) << qPrintable(l.text);

  using sk::values::BarcodeCheck;
  // As EAN-13 computes it, the first twelve digits give 26 + 3·34 = 128, so the check digit is 10
  // − 8 = 2. This code therefore passes.
  EXPECT_EQ(sk::values::CheckBarcode13(QStringLiteral("条码"), QStringLiteral("6901234567892")).problem, BarcodeCheck::None);
  // Wrong length, letters, an empty text and a trailing non-digit all give the same problem and
  // the same message.
  for (const char* bad : {"123456789012", "ABCDEFGHIJKLM", "", "69012345678920", "690123456789x"}) {
    const auto r = sk::values::CheckBarcode13(QStringLiteral("条码"), QString::fromLatin1(bad));
    EXPECT_EQ(r.problem, BarcodeCheck::NotThirteenDigits) << bad;
    EXPECT_EQ(r.message, QStringLiteral("条码必须是13位数字"));
  }
  // The same twelve digits ending in 3 fail only on the check digit. The result carries the digit
  // 2 that was expected and names it in the message.
  const auto wrong = sk::values::CheckBarcode13(QStringLiteral("条码"), QStringLiteral("6901234567893"));
  EXPECT_EQ(wrong.problem, BarcodeCheck::CheckDigit);
  EXPECT_EQ(wrong.expected, 2);
  EXPECT_TRUE(wrong.message.contains(QStringLiteral("应为2"))) << qPrintable(wrong.message);

  const QSet<QString> customers{QStringLiteral("张伟")};
  // The existence test is passed in as a callable, here a lookup in a set of one name.
  auto exists = [&](const QString& n) { return customers.contains(n); };
  // The name is trimmed before the lookup, so blanks around a known name still pass.
  EXPECT_EQ(sk::values::CheckExistingName(QStringLiteral("转入会员"), QStringLiteral(" 张伟 "), QStringLiteral("客户"), exists),
            QString());
  // An unknown name is quoted back in the message together with the kind of record.
  EXPECT_EQ(sk::values::CheckExistingName(QStringLiteral("转入会员"), QStringLiteral("nobody"), QStringLiteral("客户"), exists),
            QStringLiteral("转入会员必须是已有的客户，没有“nobody”这个客户"));
  // An empty name gets a message of its own that asks for an existing record rather than quoting
  // one.
  EXPECT_EQ(sk::values::CheckExistingName(QStringLiteral("转入会员"), QString(), QStringLiteral("客户"), exists),
            QStringLiteral("转入会员不能为空，请输入已有的客户"));
}

}  // namespace
