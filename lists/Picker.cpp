#include "lists/Picker.h"

#include "frame/Rights.h"

#include <QVariant>

namespace sk::lists {

void setBoxTag(QWidget* box, const QString& tag) {
  if (box) box->setProperty(kTagProperty, tag);
}

QString boxTag(const QWidget* box) { return box ? box->property(kTagProperty).toString() : QString(); }

bool PickerContract::deliver(qint64 id, const QString& text) const {
  if (!picks()) return false;
  setBoxTag(request_.box, QString::number(id));
  request_.box->setText(text);
  if (request_.dropDown) request_.dropDown->hide();
  return true;
}

bool PickerContract::allowWrite(QWidget* parent) const { return !isPicker() || RequireAdministrator(parent); }

}  // namespace sk::lists
