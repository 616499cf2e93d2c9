#include "platform/report/TextFit.h"

#include <QFontMetricsF>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace sk::report {

namespace {

// Measuring and drawing may round differently by a hair.
constexpr double kSlack = 0.01;

double sizeOf(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF(); }

QFont resized(QFont f, double size) {
  if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(std::floor(size))));
  else f.setPointSizeF(size);
  return f;
}

QFontMetricsF metrics(const QFont& font, const QPaintDevice* device) {
  return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QSizeF measure(const QString& text, const QFont& font, double width, int flags, const QPaintDevice* device) {
  return metrics(font, device).boundingRect(QRectF(0, 0, width, 1e6), flags, text).size();
}

}  // namespace

bool holdsNumber(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

FittedText fitText(const QString& text, const QFont& font, const QSizeF& box, int alignment, bool wrap,
                   double minimumSize, const QPaintDevice* device) {
  const int align = alignment & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
  FittedText fit{font, align | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine), text, {}};
  fit.size = measure(text, font, box.width(), fit.flags, device);
  if (text.isEmpty()) return fit;
  const auto wideEnough = [&](const QSizeF& s) { return s.width() <= box.width() + kSlack; };
  // One line has to fit across; lines that break have to fit down as well.
  const auto fits = [&](const QSizeF& s) { return wideEnough(s) && (!wrap || s.height() <= box.height() + kSlack); };
  if (fits(fit.size)) return fit;

  // Smaller, down to the minimum. A text's width follows its size: aim at the width at once,
  // then step down where the glyphs do not quite scale.
  const double floor = std::min(sizeOf(font), minimumSize);
  double size = sizeOf(font);
  while (size > floor) {
    double next = size * 0.95;
    if (!wrap && fit.size.width() > 0) next = std::min(next, size * box.width() / fit.size.width());
    fit.font = resized(font, std::max(floor, next));
    size = sizeOf(fit.font);
    fit.size = measure(text, fit.font, box.width(), fit.flags, device);
    if (fits(fit.size)) return fit;
  }

  // Too wide even so: a one-line text without digits keeps its size and ends in "…"; the rest
  // breaks into lines, between words where it can.
  if (!wrap && !holdsNumber(text)) {
    fit.font = font;
    fit.text = metrics(font, device).elidedText(text, Qt::ElideRight, box.width());
    fit.size = measure(fit.text, font, box.width(), fit.flags, device);
    return fit;
  }
  for (const int breaking : {int(Qt::TextWordWrap), int(Qt::TextWrapAnywhere)}) {
    fit.flags = align | breaking;
    fit.size = measure(text, fit.font, box.width(), fit.flags, device);
    if (wideEnough(fit.size)) break;
  }
  return fit;
}

}  // namespace sk::report
