/*
 * Opens at its form size; its minimum is that size capped at 160 by 100, then raised to what the
 * anchored controls need.
 */
#include "ui/FormWidget.h"

#include "ui/AnchorLayout.h"

namespace sk::ui {

FormWidget::FormWidget(const QSize& formSize, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), formSize_(formSize) {
  resize(formSize);
}

QSize FormWidget::minimumSizeHint() const {
  return formSize_.boundedTo(QSize(160, 100)).expandedTo(AnchorMinimumSize(this));
}

}  // namespace sk::ui
