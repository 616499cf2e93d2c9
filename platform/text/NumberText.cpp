#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>

namespace sk::values {

namespace {

constexpr int kSignificant = 15;

bool isWhole(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15; }

}  // namespace

QString NumberText(double v) {
  if (isWhole(v)) return QString::number(qint64(v));  // -0 too gives "0"
  return QString::number(v, 'g', kSignificant);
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
