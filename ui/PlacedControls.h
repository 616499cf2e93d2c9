#pragma once
// Controls at their form positions, for the windows laid out in pixels (the ticket, the stock
// document, the stock-take sheet, label printing), whose anchors keep them in place on resize.
#include <QLabel>
#include <QPushButton>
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

// The "…" button beside a box that opens a list to pick from: it takes neither the focus nor
// Enter.
inline QPushButton* PlacedPickerButton(QWidget* parent, const QString& name, const QString& toolTip, int x, int y,
                                       int width = 26, int height = 24) {
  auto* b = Placed(new QPushButton(QStringLiteral("…"), parent), name, x, y, width, height);
  b->setToolTip(toolTip);
  b->setAutoDefault(false);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace sk::ui
