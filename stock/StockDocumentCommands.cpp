/*
 * Opens the stock document and barcode label windows, and registers them under their command names
 * along with the link that sends barcodes to label printing.
 */
#include "stock/StockDocumentCommands.h"

#include "frame/CommandTable.h"
#include "frame/OpenMdiChild.h"
#include "stock/BarcodePrintWindow.h"
#include "stock/StockDocumentWindow.h"
#include "stock/StockLinks.h"

#include <QStringList>

namespace sk::stock {

void OpenStockDocumentWindow() {
  StockDocumentWindow window;
  window.setWindowModality(Qt::ApplicationModal);
  // exec blocks until the window closes; the window lives on the stack and is destroyed when this
  // returns.
  window.exec();
}

StockDocumentWindow* OpenStockDocumentFor(QWidget* owner, qint64 number) {
  // Parented to owner but flagged as its own top-level window, and deleted when it closes.
  auto* w = new StockDocumentWindow(owner);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowFlag(Qt::Window);
  w->showDocumentNumber(number);
  w->show();
  w->activateWindow();
  return w;
}

bool CloseStockDocumentsOf(QWidget* owner) {
  if (!owner) return true;
  // Only the direct children of owner's top-level window are asked to close; one that is still
  // visible after reject stops the loop, and false is returned.
  for (StockDocumentWindow* w : owner->window()->findChildren<StockDocumentWindow*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisible()) continue;
    w->reject();
    if (w->isVisible()) return false;
  }
  return true;
}

BarcodePrintWindow* OpenBarcodePrintWindow() { return OpenMdiChild<BarcodePrintWindow>(); }

void RegisterStockDocumentCommands() {
  commands().add(QStringLiteral("进货单"), [] { OpenStockDocumentWindow(); });
  commands().add(QStringLiteral("条码打印"), [] { OpenBarcodePrintWindow(); });
  stockLinks().setPrintLabels([](const QStringList& barcodes) {
    BarcodePrintWindow* w = OpenBarcodePrintWindow();
    // If no window comes back, the barcodes are dropped; otherwise each barcode is typed into the
    // window in order.
    if (!w) return;
    for (const QString& barcode : barcodes) w->typeBarcode(barcode);
  });
}

}  // namespace sk::stock
