#include "ui/FormWidget.h"

namespace sk::ui {

FormWidget::FormWidget(const QSize& formSize, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), formSize_(formSize) {
  resize(formSize);
}

QSize FormWidget::minimumSizeHint() const { return formSize_.boundedTo(QSize(160, 100)); }

}  // namespace sk::ui
