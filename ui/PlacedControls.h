#pragma once
// Controls at their form positions, for the windows laid out in pixels (the ticket, the stock
// document, the stock-take sheet, label printing), whose anchors keep them in place on resize.
#include <QLabel>
#include <QString>

namespace sk::ui {

// A caption standing right in its 24-pixel-high cell before the box it names.
inline QLabel* PlacedCaption(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->setGeometry(x, y, w, 24);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// w named for its role and placed.
template <class W>
W* Placed(W* w, const QString& name, int x, int y, int width, int height = 24) {
  w->setObjectName(name);
  w->setGeometry(x, y, width, height);
  return w;
}

}  // namespace sk::ui
