#include "platform/report/Ean13Symbol.h"

#include <zint.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace sk::report {

namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

bool thirteenDigits(const QString& text) {
  return text.size() == 13 && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Encodes with the check digit included, so zint checks it instead of adding one.
Symbol encode(const QString& digits, float barHeight, bool showDigits, int* result) {
  Symbol s(ZBarcode_Create());
  if (!s) {
    *result = ZINT_ERROR_MEMORY;
    return s;
  }
  s->symbology = BARCODE_EANX_CHK;
  s->height = barHeight;
  s->show_hrt = showDigits ? 1 : 0;
  const QByteArray data = digits.toLatin1();
  *result = ZBarcode_Encode_and_Buffer_Vector(s.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                                              int(data.size()), 0);
  return s;
}

// Vector units per module: zint's vector output does not state it, the bars do.
double unitsPerModule(const zint_symbol& s) {
  double left = 1e9, right = 0;
  for (const zint_vector_rect* r = s.vector->rectangles; r; r = r->next) {
    left = std::min<double>(left, r->x);
    right = std::max<double>(right, r->x + r->width);
  }
  return s.width > 0 && right > left ? (right - left) / s.width : 1;
}

}  // namespace

QString ean13Problem(const QString& digits) {
  if (!thirteenDigits(digits)) return QStringLiteral("条码“%1”不是13位数字。").arg(digits);
  int result = 0;
  const Symbol s = encode(digits, 50, false, &result);
  if (result < ZINT_ERROR) return {};
  if (result == ZINT_ERROR_INVALID_CHECK) return QStringLiteral("条码“%1”的校验位不对。").arg(digits);
  return QStringLiteral("条码“%1”无法生成（%2）。").arg(digits, s ? QString::fromLatin1(s->errtxt) : QString());
}

bool paintEan13(QPainter& painter, const QRectF& rect, const QString& digits, const QFont& font, bool showDigits,
                double pixelsPerMm) {
  if (!thirteenDigits(digits) || rect.width() <= 0 || rect.height() <= 0) return false;
  // A first encoding measures the symbol; the second has the bar height that fills the rectangle.
  const float probeHeight = 50;
  int result = 0;
  Symbol s = encode(digits, probeHeight, showDigits, &result);
  if (result >= ZINT_ERROR) return false;
  const double unit = unitsPerModule(*s);
  const double besideBars = s->vector->height - probeHeight * unit;  // guard descent and digits
  double scale = rect.width() / s->vector->width;
  double barModules = (rect.height() / scale - besideBars) / unit;
  const double shortest = 15;  // flatter symbols scan badly: rather make the symbol narrower
  if (barModules < shortest) barModules = shortest;
  s = encode(digits, float(barModules), showDigits, &result);
  if (result >= ZINT_ERROR) return false;
  scale = std::min(rect.width() / s->vector->width, rect.height() / s->vector->height);
  const QPointF origin(rect.center().x() - s->vector->width * scale / 2, rect.center().y() - s->vector->height * scale / 2);

  painter.save();
  painter.setPen(Qt::NoPen);
  for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
    const QColor colour = r->colour == 8 ? Qt::white : Qt::black;  // 8 is zint's white, the rest ink
    painter.fillRect(QRectF(origin.x() + r->x * scale, origin.y() + r->y * scale, r->width * scale, r->height * scale),
                     colour);
  }
  if (showDigits) {
    painter.setPen(Qt::black);
    for (const zint_vector_string* t = s->vector->strings; t; t = t->next) {
      QFont f = font;
      f.setBold(false);
      const double points = t->fsize * scale / pixelsPerMm * 72 / 25.4;
      f.setPointSizeF(points);
      const QString text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
      double width = QFontMetricsF(f, painter.device()).horizontalAdvance(text);
      // zint's width suits its own narrow digits; wider ones would run into the guard bars.
      const double room = t->width * scale * 0.92;
      if (room > 0 && width > room) {
        f.setPointSizeF(points * room / width);
        width = QFontMetricsF(f, painter.device()).horizontalAdvance(text);
      }
      painter.setFont(f);
      double x = origin.x() + t->x * scale;  // the x of the text's centre, start or end
      if (t->halign == 0) x -= width / 2;
      else if (t->halign == 2) x -= width;
      painter.drawText(QPointF(x, origin.y() + t->y * scale), text);  // zint's y is the baseline
    }
  }
  painter.restore();
  return true;
}

}  // namespace sk::report
