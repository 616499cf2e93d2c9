/*
 * Shows the held colour as a grey-framed swatch icon on a fixed-size button; a click opens the
 * colour dialog, and a valid pick replaces both the stored value and the swatch.
 */
#include "lists/ColourButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace sk::lists {

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
  setFixedSize(48, 20);
  setIconSize(QSize(36, 12));
  connect(this, &QPushButton::clicked, this, &ColourButton::choose);
  setColour(0xFFFFFF);
}

// Example: 0x0000FF gives red 255, green 0, blue 0, and fromQColor packs that back into the same
// value.
QColor ColourButton::toQColor(int c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

int ColourButton::fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

void ColourButton::setColour(int colour) {
  colour_ = colour;
  QPixmap swatch(iconSize());
  swatch.fill(toQColor(colour));
  QPainter p(&swatch);
  p.setPen(Qt::gray);
  p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  p.end();
  setIcon(QIcon(swatch));
}

void ColourButton::choose() {
  const QColor c = QColorDialog::getColor(toQColor(colour_), this);
  if (c.isValid()) setColour(fromQColor(c));
}

}  // namespace sk::lists
