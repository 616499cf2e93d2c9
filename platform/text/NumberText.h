#pragma once
// Numbers as the lists, totals and labels show them, and sums shown as the numbers they are.
#include <QString>

namespace sk::values {

// A whole number without a decimal point, any other to 15 significant digits; never "-0".
QString NumberText(double v);

// The decimals NumberText shows for v (0 for a whole number).
int NumberDecimals(double v);

// A running sum or difference that shows no digits beyond those of its terms: the binary
// rounding of the adding leaves a tail (0.1 + 0.2 is 0.30000000000000004, 317 − 316.73456 is
// 0.265440000000012), so the sum is rounded to the most decimals a term shows.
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
