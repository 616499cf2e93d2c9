#pragma once
// Numbers as the till reads and writes them in its boxes and line cells: parsed from texts
// (a text that is no number counts as 0), computed in double precision, rounded half away
// from zero and written without thousands separators.
#include <QString>
#include <optional>

namespace sk::sales {

// The number a text holds (blanks around it allowed); nothing when it holds no number.
std::optional<double> ParseNumber(const QString& text);
// The same, with 0 for a text that is no number.
double NumberOf(const QString& text);

// v rounded to `decimals` places, half away from zero. Values a hair off a half through
// binary representation (150 × 0.85 = 127.49999999999999) count as the half they stand for.
double RoundHalfAway(double v, int decimals);
// v rounded and written with exactly `decimals` places: 0.8 with 2 is "0.80", 179.6 with 0 is "180".
QString FixedText(double v, int decimals);
// v as plain number text: whole numbers without a point, others with up to 15 digits (0.9, 12.5).
QString PlainNumberText(double v);

// Line amount: quantity × unit price × discount, whole.
QString LineAmountText(double quantity, double price, double discount);
// Discount of an amount: amount ÷ (quantity × price) with two places; nothing when
// quantity × price is 0.
std::optional<QString> LineDiscountText(double amount, double quantity, double price);
// Whole-ticket discount shown in payment: due ÷ total with two places; "1.00" for a total of 0.
QString TicketRatioText(double due, double total);

}  // namespace sk::sales
