// Numbers as they are shown: to the decimals they have, at most the stock quantities' three,
// without the binary tail of a computation; sums to the decimals of their terms.
#include "platform/text/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sk::values {
namespace {

TEST(NumberText, ShowsTheNumberWithoutABinaryTail) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {-12.5, "-12.5"},
      {0.1 + 0.2, "0.3"},
      {317 - 316.73456, "0.265"},          // 0.26544000000001233
      {14132.45 - 0.07, "14132.38"},       // 14132.380000000001
      {14132.45 - 0.07 - 14132.38, "0"},   // 1.8189894035458565e-12
      {-1e-12, "0"},
      {316.73456, "316.735"},              // beyond three decimals: rounded, half away from zero
      {0.0005, "0.001"},
      {-0.0005, "-0.001"},
      {2.675, "2.675"},
      {1e15, "1e+15"},
      {123456789012.5, "123456789012.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  EXPECT_EQ(ShownValue(317 - 316.73456), 0.265);
  EXPECT_EQ(ShownValue(14132.45 - 0.07), 14132.38);
  EXPECT_TRUE(std::isnan(ShownValue(std::numeric_limits<double>::quiet_NaN())));
}

TEST(NumberText, RoundsHalfAwayFromZero) {
  EXPECT_EQ(RoundHalfAway(150 * 0.85, 0), 128);  // 127.49999999999999 stands for 127.5
  EXPECT_EQ(RoundHalfAway(-179.5, 0), -180);
  EXPECT_EQ(RoundHalfAway(1.005, 2), 1.01);
  EXPECT_EQ(RoundHalfAway(14132.45 - 0.07, MoneyDecimals), 14132.38);
  EXPECT_FALSE(std::signbit(RoundHalfAway(-0.001, 2)));
}

TEST(NumberText, DecimalsOfATypedValueAreItsOwn) {
  EXPECT_EQ(NumberDecimals(12.345), 3);
  EXPECT_EQ(NumberDecimals(316.73456), 5);  // a typed value is checked by what it has
  EXPECT_EQ(NumberDecimals(0.1 + 0.2), 1);
  EXPECT_EQ(NumberDecimals(7), 0);
}

TEST(NumberSum, AddsToTheDecimalsOfItsTerms) {
  NumberSum tenths;
  for (int i = 0; i < 1000; ++i) tenths.add(0.1);
  EXPECT_EQ(tenths.value(), 100);
  EXPECT_EQ(tenths.text(), "100");
  NumberSum difference(317);
  difference.subtract(316.73456);
  EXPECT_EQ(difference.value(), 0.26544);  // exact, to the decimals of its terms
  EXPECT_EQ(difference.text(), "0.265");   // and shown to three
  EXPECT_EQ(NumberSum(14132.45).subtract(0.07).subtract(14132.38).value(), 0);
}

}  // namespace
}  // namespace sk::values
