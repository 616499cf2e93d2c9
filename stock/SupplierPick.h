#pragma once
// Where the stock document and the supplier list meet. The supplier list is opened without a
// mark: whenever a stock document window is loaded, activating a supplier row hands that
// supplier to the document's supplier box, also when the list came from the main menu; only
// while no document is being edited does the activation edit the supplier instead.
//
// The stock document window registers its document once it is built:
//
//   RegisterSupplierBox({this, [this] { return isEditing(); }, [this](qint64 id, const QString& name) { … }});
//
// and its button beside the box (按钮7) calls OpenSupplierList(this). The registration ends
// by itself when the window is destroyed.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace sk::stock {

class SupplierListWindow;

struct SupplierBox {
  QPointer<QWidget> window;       // the stock document window; it counts while it lives
  std::function<bool()> editing;  // true while a document is being edited; unset: never
  // The document takes the supplier picked (GYSSJ.ID and XM) and shows it.
  std::function<void(qint64 id, const QString& name)> take;
};

// A later registration replaces an earlier one.
void RegisterSupplierBox(const SupplierBox& box);
// Ends window's registration (another window's stays).
void UnregisterSupplierBox(const QWidget* window);

// Hands the supplier to the registered document when its window lives and is editing. False,
// with nothing changed, otherwise.
bool DeliverSupplier(qint64 id, const QString& name);

// The picker of the supplier box: closes an open supplier list, opens one owned by requester
// (a window of its own, not modal, centred over requester) and keeps the list's function keys
// working while the main window is not in front. No rights check is made to open it; its
// write commands are refused to anyone but an administrator.
SupplierListWindow* OpenSupplierList(QWidget* requester);

}  // namespace sk::stock
