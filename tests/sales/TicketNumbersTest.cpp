// Numbers of the till: parsed from texts, rounded half away from zero, written plainly.
#include "sales/TicketNumbers.h"

#include <gtest/gtest.h>

namespace sk::sales {
namespace {

TEST(TicketNumbers, RoundingAndFormatting) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {179.5, 0, "180"},      {-179.5, 0, "-180"},  {2 * 100 * 0.9, 0, "180"},
      {150 * 0.85, 0, "128"},  // 127.49999999999999 in binary, 127.5 on the ticket
      {1.005, 2, "1.01"},     {120.0 / 150, 2, "0.80"}, {300.0 / 350, 2, "0.86"},
      {-0.4, 0, "0"},         {1e17, 0, "100000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
}

TEST(TicketNumbers, PlainTextAndParsing) {
  EXPECT_EQ(PlainNumberText(100), "100");
  EXPECT_EQ(PlainNumberText(0.9), "0.9");
  EXPECT_EQ(PlainNumberText(-12.5), "-12.5");
}

TEST(TicketNumbers, TicketComputations) {
  EXPECT_EQ(TicketRatioText(180, 200), "0.90");
  EXPECT_EQ(TicketRatioText(0, 0), "1.00");
}

}  // namespace
}  // namespace sk::sales
