#pragma once
// Where the stock document and the supplier list meet. The supplier list is opened without a
// mark: whenever a stock document window is loaded, activating a supplier row hands that
// supplier to the document's supplier box, also when the list came from the main menu; only
// while no document is being edited does the activation edit the supplier instead.
//
// The stock document window registers its box once it is built:
//
//   RegisterSupplierBox({this, supplierBox, dropDown, [this] { return isEditing(); }});
//
// and its button beside the box (按钮7) calls OpenSupplierList(this). The registration ends
// by itself when the window is destroyed.
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace sk::stock {

class SupplierListWindow;

struct SupplierBox {
  QPointer<QWidget> window;       // the stock document window; the box counts while it lives
  QPointer<QLineEdit> box;        // 供应商框: its "tag" property gets GYSSJ.ID, its text XM
  QPointer<QWidget> dropDown;     // 超级列表框2, hidden by a pick (may be null)
  std::function<bool()> editing;  // true while a document is being edited; unset: never
};

// A later registration replaces an earlier one.
void RegisterSupplierBox(const SupplierBox& box);
// Ends window's registration (another window's stays).
void UnregisterSupplierBox(const QWidget* window);

// Fills the registered box when its window lives and is editing: tag = id, text = name, the
// drop-down hidden. False, with nothing changed, otherwise.
bool DeliverSupplier(qint64 id, const QString& name);

// The picker of the supplier box: closes an open supplier list, opens one owned by requester
// (a window of its own, not modal, centred over requester) and keeps the list's function keys
// working while the main window is not in front. No rights check is made to open it; its
// write commands are refused to anyone but an administrator.
SupplierListWindow* OpenSupplierList(QWidget* requester);

}  // namespace sk::stock
