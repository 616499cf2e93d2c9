#pragma once
// Numbers as the till writes them in its boxes and line cells: computed in double precision,
// rounded half away from zero and written without thousands separators. (Typed numbers are
// read by values::ParseTypedNumber.)
#include "platform/text/NumberText.h"

#include <QString>

namespace sk::sales {

using values::RoundHalfAway;
// v rounded and written with exactly `decimals` places: 0.8 with 2 is "0.80", 179.6 with 0 is "180".
QString FixedText(double v, int decimals);
// v as plain number text, as every number is shown: whole numbers without a point (0.9, 12.5).
inline QString PlainNumberText(double v) { return values::NumberText(v); }

// Whole-ticket discount shown in payment: due ÷ total with two places; "1.00" for a total of 0.
QString TicketRatioText(double due, double total);

}  // namespace sk::sales
