#pragma once
// The sales receipt: what the template BB/XSD.grf receives from the ticket window, and the two
// ways of printing it. The fill reads the window as it stands, so the receipt shows whatever
// ticket the window shows (after a save: the saved ticket, before the next one is started).
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

namespace sk::sales {

class SalesTicketWindow;

inline const QString ReceiptTemplate = QStringLiteral("BB/XSD.grf");

struct ReceiptReport {
  using Fields = QList<QPair<QString, QString>>;  // name, text; in the order they are set
  Fields boxes;                                   // MemoBox2, 4, 5, 10, 11
  QList<Fields> lines;                            // TM, MC, DJ, ZK, SL, JE per ticket line
};

ReceiptReport FillReceiptReport(const SalesTicketWindow& window);

enum class ReceiptPrint { AskFirst, Direct };
// Prints the receipt of what the window shows. A print that cannot be made (no printer, no
// template) is told to the user; nothing else depends on it (a sale is saved before).
void PrintReceipt(SalesTicketWindow& window, ReceiptPrint how);

// Replaces the report engine for tests: receives each receipt instead of a printer. An empty
// function goes back to the engine.
void setReceiptPrinter(std::function<void(const ReceiptReport&, ReceiptPrint)> printer);

}  // namespace sk::sales
