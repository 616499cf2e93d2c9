/*
 * Reads printed cell text as numbers and formats numbers for printed columns, with rounding and
 * optional thousands separators.
 */
#include "lists/PrintNumbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cfloat>
#include <cmath>

namespace sk::lists {

std::optional<double> cellNumber(const QString& text) {
  static const QRegularExpression number(
      QStringLiteral("^[+-]?(\\d{1,3}(,\\d{3})+|\\d+)?(\\.\\d+)?([eE][+-]?\\d+)?$"));
  QString t = text.trimmed();
  if (t.isEmpty() || t == QLatin1String(".") || !number.match(t).hasMatch()) return std::nullopt;
  t.remove(QLatin1Char(','));
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString formatPrintNumber(double value, int decimals, bool thousands) {
  decimals = std::clamp(decimals, -3, 3);
  // decimals of -2 gives a unit of 100: 1234 becomes 12.34, rounds to 12, and comes out as 1200
  // with no decimals shown.
  const double unit = std::pow(10.0, -decimals);
  // A hair over the half, so that 2.675 (stored as 2.67499…) still rounds up.
  double scaled = value / unit;
  scaled = std::round(scaled * (1 + 8 * DBL_EPSILON));
  double rounded = scaled * unit;
  // -0.001 with 2 decimals rounds to -0. It compares equal to 0, and the assignment drops the
  // sign.
  if (rounded == 0) rounded = 0;  // no "-0.00"
  const int shown = std::max(decimals, 0);
  // The English locale groups with commas, giving, for example, "1,234.50".
  if (thousands) return QLocale(QLocale::English).toString(rounded, 'f', shown);
  return QString::number(rounded, 'f', shown);
}

}  // namespace sk::lists
