/*
 * Writes the till's numbers as fixed-place text and the whole-ticket discount ratio, rounding
 * before writing.
 */
#include "sales/TicketNumbers.h"

#include <cmath>

namespace sk::sales {

QString FixedText(double v, int decimals) { return QString::number(RoundHalfAway(v, decimals), 'f', decimals); }

QString TicketRatioText(double due, double total) {
  // A zero or non-finite total shows no discount rather than dividing.
  if (total == 0 || !std::isfinite(total)) return QStringLiteral("1.00");
  return FixedText(due / total, 2);
}

}  // namespace sk::sales
