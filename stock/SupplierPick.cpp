#include "stock/SupplierPick.h"

#include "stock/SupplierListWindow.h"
#include "ui/ShortcutRegistry.h"
#include "ui/WindowShortcuts.h"

#include <QApplication>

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
  if (!r.window || !r.editing || !r.take || !r.editing()) return false;
  r.take(id, name);
  return true;
}

SupplierListWindow* OpenSupplierList(QWidget* requester) {
  // One supplier list at a time: the open one (from the menu or an earlier pick) goes.
  for (QWidget* w : QApplication::allWidgets())
    if (auto* open = qobject_cast<SupplierListWindow*>(w)) ui::CloseWindow(open);
  auto* w = new SupplierListWindow(requester, true);
  w->setWindowFlag(Qt::Window);
  if (requester) {
    const QRect over = requester->window()->frameGeometry();
    w->move(over.center() - QPoint(w->width() / 2, w->height() / 2));
  }
  w->selectCategory(0);
  w->show();
  w->activateWindow();
  // The main window is not in front while the stock document is: the list's keys are polled
  // all the same.
  ui::StartShortcutTimer(0);
  return w;
}

}  // namespace sk::stock
