#include "stock/SupplierPick.h"

#include "lists/Picker.h"

namespace sk::stock {

namespace {
SupplierBox& registered() {
  static SupplierBox box;
  return box;
}
}  // namespace

void RegisterSupplierBox(const SupplierBox& box) { registered() = box; }

void UnregisterSupplierBox(const QWidget* window) {
  if (window && registered().window == window) registered() = SupplierBox{};
}

bool DeliverSupplier(qint64 id, const QString& name) {
  const SupplierBox& r = registered();
  if (!r.window || !r.box || !r.editing || !r.editing()) return false;
  lists::setBoxTag(r.box, QString::number(id));
  r.box->setText(name);
  if (r.dropDown) r.dropDown->hide();
  return true;
}

}  // namespace sk::stock
