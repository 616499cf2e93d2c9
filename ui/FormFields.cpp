/*
 * Builders for the editors' windows: captions, one-line boxes, a heading and buttons, then a
 * four-column grid and the frame that stacks heading, grid and button row and fixes the window's
 * size. The parts are made first and handed to LayOutEditor, which must come after the grid is
 * filled, because it fixes the size it reads from them.
 */
#include "ui/FormFields.h"

#include "ui/OneLineBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk::ui {

QLabel* FieldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// No limit and no field name: maxLength 0.
QLineEdit* FieldBox(const char* name, QWidget* parent) { return FieldBox(name, parent, 0, QString()); }

QLineEdit* FieldBox(const char* name, QWidget* parent, int maxLength, const QString& field) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  KeepOneLine(e, maxLength, field);
  return e;
}

QLabel* EditorHeading(QWidget* parent, const QString& text) {
  auto* heading = new QLabel(text, parent);
  heading->setObjectName(QStringLiteral("标签2"));
  QFont big = heading->font();
  // 1.4 times the inherited size: 9 points becomes 12.6.
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  heading->setFont(big);
  return heading;
}

QPushButton* EditorButton(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromUtf8(name));
  // Auto-default off: in a dialog the button does not become the default when it takes the focus.
  b->setAutoDefault(false);
  return b;
}

QGridLayout* FieldGrid(int firstWidth) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(6);
  grid->setColumnMinimumWidth(1, firstWidth);
  grid->setColumnMinimumWidth(3, 150);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return grid;
}

void LayOutEditor(QWidget* window, QWidget* heading, QGridLayout* grid, QWidget* check, QWidget* confirm,
                  QWidget* cancel, int spacing) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check);
  buttons->addStretch(1);
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(12, heading ? 10 : 12, 12, 10);
  outer->setSpacing(spacing);
  if (heading) outer->addWidget(heading);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  window->setFixedSize(window->sizeHint());
}

void SetTabOrder(std::initializer_list<QWidget*> order) {
  QWidget* const* w = order.begin();
  // Pairs each widget with the next; an empty or single-widget list sets nothing, and testing i +
  // 1 avoids the unsigned wrap of size() - 1.
  for (size_t i = 0; i + 1 < order.size(); ++i) QWidget::setTabOrder(w[i], w[i + 1]);
}

}  // namespace sk::ui
