#pragma once
// How a printed text is drawn in its box without being cut. A text that is too wide is drawn
// whole at a smaller size, down to a readable minimum; beyond that a number breaks into lines
// that may need more height than the box has (the caller lets the box grow). Only a text that
// holds no digit may be shortened, with "…", at its own size: a cut number could be misread
// (1250.00 read as 250.0).
#include <QFont>
#include <QSizeF>
#include <QString>

class QPaintDevice;

namespace sk::report {

// The smallest printed text height a number shrinks to, in millimetres (about 5.7 points).
inline constexpr double MinimumReadableMm = 2.0;

// True when the text holds a digit: shortening it could change what it says.
bool holdsNumber(const QString& text);

struct FittedText {
  QFont font;
  int flags = 0;  // for QPainter::drawText
  QString text;   // shortened only when it holds no digit
  QSizeF size;    // what it takes; its height may be more than the box's
};

// Fits text into a box of `box` size. alignment: Qt alignment flags; wrap: the box breaks its
// text into lines anyway (else it is one line). minimumSize is in the font's own unit (pixels
// for a font sized in pixels, points otherwise); a font already smaller keeps its size. The
// metrics are those of device (nullptr: the screen's).
FittedText fitText(const QString& text, const QFont& font, const QSizeF& box, int alignment, bool wrap,
                   double minimumSize, const QPaintDevice* device = nullptr);

}  // namespace sk::report
