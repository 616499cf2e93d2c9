#pragma once
// How the rest of the program reaches the stock document and the label window.
#include <QtGlobal>

class QWidget;

namespace sk::stock {

class BarcodePrintWindow;
class StockDocumentWindow;

// 进货单 (the main menu; the warehouse window's F3 and toolbar): the stock document as a modal
// dialog; returns when it is closed.
void OpenStockDocumentWindow();
// A stock movement chosen in the warehouse window: the document of that number in a window
// owned by owner, not modal.
StockDocumentWindow* OpenStockDocumentFor(QWidget* owner, qint64 number);
// Before owner closes: closes the stock documents it opened, each asking first as 退出 does.
// False when one stays open (the operator chose to save and the save failed), so that the
// owner can stay open with it.
bool CloseStockDocumentsOf(QWidget* owner);
// 条码打印: the label window as an MDI child (only brought to the front when it is open).
BarcodePrintWindow* OpenBarcodePrintWindow();

// Registers 进货单 and 条码打印 in the main window's command table, and label printing for
// the goods list (its F8 writes the selected barcodes into the label window).
void RegisterStockDocumentCommands();

}  // namespace sk::stock
