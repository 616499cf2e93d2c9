#include "ui/FormFields.h"

#include <QLabel>
#include <QLineEdit>

namespace sk::ui {

QLabel* FieldLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

QLineEdit* FieldBox(const char* name, QWidget* parent, int maxLength) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromUtf8(name));
  if (maxLength > 0) e->setMaxLength(maxLength);
  return e;
}

}  // namespace sk::ui
