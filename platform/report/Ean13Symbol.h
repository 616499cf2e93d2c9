#pragma once
// EAN-13 symbols drawn from libzint's vector output as filled rectangles and text, so they
// stay sharp (and scannable) in a PDF and on any printer resolution.
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace sk::report {

// Empty when `digits` is a valid EAN-13 (13 digits whose last is the right check digit);
// otherwise why not, as a sentence for the user.
QString ean13Problem(const QString& digits);

// Draws the symbol as large as fits into `rect` (device pixels, quiet zones included),
// centred, with the digits under the bars when `showDigits`. `pixelsPerMm` is the device's.
// False (nothing drawn) when the digits are not a valid EAN-13.
bool paintEan13(QPainter& painter, const QRectF& rect, const QString& digits, const QFont& font,
                bool showDigits, double pixelsPerMm);

}  // namespace sk::report
