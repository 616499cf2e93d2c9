#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace sk::values {

namespace {

constexpr int kSignificant = 15;
// Beyond 2^52 a double holds no fraction.
constexpr double kNoFraction = 4503599627370496.0;

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15; }

}  // namespace

double RoundHalfAway(double v, int decimals) {
  if (!std::isfinite(v)) return v;
  const double scale = std::pow(10.0, decimals);
  const double scaled = v * scale;
  if (std::fabs(scaled) >= kNoFraction) return v;
  // Snap to a millionth of the last place first, so representation noise cannot tip a half.
  const double snapped = std::round(scaled * 1e6) / 1e6;
  const double r = std::round(snapped) / scale;
  return r == 0 ? 0.0 : r;  // never -0
}

double ShownValue(double v) { return RoundHalfAway(v, ShownDecimals); }

QString NumberText(double v) {
  const double shown = ShownValue(v);
  if (isWhole(shown)) return QString::number(qint64(shown));
  if (!std::isfinite(shown) || std::fabs(shown) >= 1e15) return QString::number(shown, 'g', kSignificant);
  QString text = QString::number(shown, 'f', ShownDecimals);
  qsizetype end = text.size();
  while (text.at(end - 1) == QLatin1Char('0')) --end;
  text.truncate(end);
  return text;
}

int NumberDecimals(double v) {
  if (!std::isfinite(v) || isWhole(v)) return 0;
  // The places 15 significant digits reach, less the zeros they end in.
  const int places = std::clamp(kSignificant - 1 - int(std::floor(std::log10(std::fabs(v)))), 0, 2 * kSignificant);
  const QString fixed = QString::number(v, 'f', places);
  qsizetype end = fixed.size();
  while (end > 0 && fixed.at(end - 1) == QLatin1Char('0')) --end;
  const qsizetype point = fixed.indexOf(QLatin1Char('.'));
  return point < 0 || end <= point + 1 ? 0 : int(end - point - 1);
}

NumberSum& NumberSum::add(double v) {
  sum_ += v;
  decimals_ = std::max(decimals_, NumberDecimals(v));
  return *this;
}

NumberSum NumberSum::minus(const NumberSum& other) const {
  NumberSum d;
  d.sum_ = sum_ - other.sum_;
  d.decimals_ = std::max(decimals_, other.decimals_);
  return d;
}

double NumberSum::value() const {
  if (!std::isfinite(sum_)) return sum_;
  // Through the decimal text, which rounds correctly.
  const double rounded = QString::number(sum_, 'f', decimals_).toDouble();
  return rounded == 0 ? 0.0 : rounded;
}

}  // namespace sk::values
