#pragma once
// Numbers as the till writes them in its boxes and line cells: computed in double precision,
// rounded half away from zero and written without thousands separators. (Typed numbers are
// read by values::ParseTypedNumber.)
#include <QString>

namespace sk::sales {

// v rounded to `decimals` places, half away from zero. Values a hair off a half through
// binary representation (150 × 0.85 = 127.49999999999999) count as the half they stand for.
double RoundHalfAway(double v, int decimals);
// v rounded and written with exactly `decimals` places: 0.8 with 2 is "0.80", 179.6 with 0 is "180".
QString FixedText(double v, int decimals);
// v as plain number text: whole numbers without a point, others with up to 15 digits (0.9, 12.5).
QString PlainNumberText(double v);

// Whole-ticket discount shown in payment: due ÷ total with two places; "1.00" for a total of 0.
QString TicketRatioText(double due, double total);

}  // namespace sk::sales
