#pragma once
// Numbers as the lists, totals and labels show them, and sums shown as the numbers they are.
#include <QString>

namespace sk::values {

// The decimals the shop's numbers have: money to the fen, stock quantities to three places.
inline constexpr int MoneyDecimals = 2;
inline constexpr int QuantityDecimals = 3;
// The most decimals a number is shown with: those of the stock quantities, which hold money's.
// A binary tail (317 − 316.73456 gives 0.265440000000012, a sum of money 14132.380000000001)
// lies far beyond them.
inline constexpr int ShownDecimals = QuantityDecimals;

// v rounded to `decimals` places, half away from zero. Values a hair off a half through
// binary representation (150 × 0.85 = 127.49999999999999) count as the half they stand for.
double RoundHalfAway(double v, int decimals);

// The number v is shown as: rounded to ShownDecimals; never -0.
double ShownValue(double v);

// ShownValue(v) as text: a whole number without a decimal point, any other with the decimals
// it has ("0.265", "14132.38"); never "-0".
QString NumberText(double v);

// The decimals v has to 15 significant digits (0 for a whole number): what a typed value is
// checked by.
int NumberDecimals(double v);

// A running sum or difference that shows no digits beyond those of its terms: the binary
// rounding of the adding leaves a tail (0.1 + 0.2 is 0.30000000000000004, 317 − 316.73456 is
// 0.265440000000012), so the sum is rounded to the most decimals a term has.
class NumberSum {
 public:
  NumberSum() = default;
  explicit NumberSum(double first) { add(first); }
  NumberSum& add(double v);
  NumberSum& subtract(double v) { return add(-v); }
  // This sum less another, to the decimals of both.
  NumberSum minus(const NumberSum& other) const;
  // The sum as its terms give it.
  double value() const;
  QString text() const { return NumberText(value()); }

 private:
  double sum_ = 0;
  int decimals_ = 0;
};

}  // namespace sk::values
