#include "sales/TicketNumbers.h"

#include <cmath>

namespace sk::sales {

double RoundHalfAway(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  const double scale = std::pow(10.0, decimals);
  const double scaled = v * scale;
  // Beyond 2^52 there is no fraction left to round.
  if (std::fabs(scaled) >= 4503599627370496.0) return v;
  // Snap to a millionth of the last place first, so representation noise cannot tip a half.
  const double snapped = std::round(scaled * 1e6) / 1e6;
  const double r = std::round(snapped) / scale;
  return r == 0 ? 0.0 : r;  // never "-0"
}

QString FixedText(double v, int decimals) { return QString::number(RoundHalfAway(v, decimals), 'f', decimals); }

QString PlainNumberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'g', 15);
}

QString TicketRatioText(double due, double total) {
  if (total == 0 || !std::isfinite(total)) return QStringLiteral("1.00");
  return FixedText(due / total, 2);
}

}  // namespace sk::sales
