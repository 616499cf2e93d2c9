/*
 * Checks the pieces that computed print columns are built from. formatPrintNumber rounds to a
 * number of decimals; a negative count rounds to tens, hundreds or thousands, and separators are
 * optional. cellNumber reads a cell's text as a number. MakeFormulaTestText, EvaluateArithmetic
 * and SubstituteColumnValues form the formula path: references are replaced, then only plain
 * arithmetic is evaluated. Each of these returns a result that tests false on refusal, and the
 * tests dereference it when it holds a value.
 */
#include "lists/PrintFormula.h"
#include "lists/PrintNumbers.h"

#include <gtest/gtest.h>

namespace sk::lists {
namespace {

TEST(PrintNumbers, FormatWithDecimalsAndSeparators) {
  struct Case {
    double value;
    int decimals;
    bool thousands;
    const char* text;
  } cases[] = {
      {15.5, 2, false, "15.50"},      {60, 0, false, "60"},           {2.675, 2, false, "2.68"},
      {-2.5, 0, false, "-3"},         {1234567.891, 2, true, "1,234,567.89"}, {1234.5, -1, false, "1230"},
      {1250, -2, false, "1300"},      {1499, -3, true, "1,000"},      {-0.001, 2, false, "0.00"},
      {0.125, 3, false, "0.125"},     {7, 9, false, "7.000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatPrintNumber(c.value, c.decimals, c.thousands), c.text) << c.value << " " << c.decimals;
}

TEST(PrintNumbers, CellTextsAsNumbers) {
  EXPECT_EQ(cellNumber("12"), 12);
  EXPECT_EQ(cellNumber(" 3.5 "), 3.5);
  EXPECT_EQ(cellNumber("-0.25"), -0.25);
  EXPECT_EQ(cellNumber("1,234.5"), 1234.5);
  // A comma must mark a group of three digits: "1,234.5" reads as 1234.5, but "1,23" is refused,
  // as are "inf", "nan" and a currency sign.
  for (const char* no : {"", " ", "abc", "12abc", "1,23", "2+3", ".", "1.2.3", "¥5", "inf", "nan"})
    EXPECT_FALSE(cellNumber(QString::fromUtf8(no))) << no;
}

TEST(PrintFormula, TestTextReplacesEveryReference) {
  // Each reference becomes " 5", a space and a 5, so only the formula's shape is evaluated and no
  // column values are needed.
  EXPECT_EQ(MakeFormulaTestText("[单价]*([数量]+2)"), " 5*( 5+2)");
  // The same reference twice goes in one pass.
  EXPECT_EQ(MakeFormulaTestText("[a]+[a]*[b]"), " 5+ 5* 5");
  EXPECT_EQ(MakeFormulaTestText("12/(14-3)"), "12/(14-3)");
  // Brackets that do not pair up are refused instead of looping.
  for (const char* bad : {"[a", "a]+[b", "]a[", "[a]+[b"}) EXPECT_FALSE(MakeFormulaTestText(bad)) << bad;
}

TEST(PrintFormula, OnlyArithmeticIsEvaluated) {
  EXPECT_EQ(EvaluateArithmetic(" 5*( 5+2)"), 35);
  EXPECT_EQ(EvaluateArithmetic("(20)*(3)"), 60);
  EXPECT_EQ(EvaluateArithmetic("-(2.5)/0.5"), -5);
  EXPECT_EQ(EvaluateArithmetic("1e3/4"), 250);
  // Division by zero, whether written "1/0" or coming from equal terms as in "10/( 5- 5)", is
  // refused, as is an overflow like "1e400" and anything beyond + - * / and brackets.
  for (const char* bad : {"", "  ", "5 5", "(5+2", "10/( 5- 5)", "1/0", "0/0", "sin(1)", "_pi", "2^3", "1<2",
                          "a", "5; 6", "[a]*2", "1e400"})
    EXPECT_FALSE(EvaluateArithmetic(bad)) << bad;
}

TEST(PrintFormula, ColumnValuesGoInAsNumbers) {
  const QStringList titles{"单价", "数量", "备注"};
  EXPECT_EQ(EvaluateArithmetic(*SubstituteColumnValues("[单价]*[数量]", titles, {"20", "3", ""})), 60);
  // "1,000" is read with its separator, and "-3" goes in as a negative, so 1000 - (-3) gives 1003.
  EXPECT_EQ(EvaluateArithmetic(*SubstituteColumnValues("[单价]-[数量]", titles, {"1,000", "-3", ""})), 1003);
  // A reference to a column not printed stays and fails the evaluation.
  const auto missing = SubstituteColumnValues("[单价]*[折扣]", titles, {"20", "3", ""});
  ASSERT_TRUE(missing);
  EXPECT_FALSE(EvaluateArithmetic(*missing));
  // A cell holding text is never evaluated, not even text that looks like a formula.
  EXPECT_FALSE(SubstituteColumnValues("[备注]*2", titles, {"20", "3", "1+1"}));
  EXPECT_FALSE(SubstituteColumnValues("[备注]", titles, {"20", "3", "[单价]"}));
}

}  // namespace
}  // namespace sk::lists
