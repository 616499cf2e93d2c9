#pragma once
// The sales receipt: what the template BB/XSD.grf receives from the ticket, and the two ways of
// printing it. The fill reads the ticket the window holds when it prints (after a save: the
// saved ticket, before the next one is started).
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace sk::sales {

class SalesTicketWindow;
class Ticket;

inline const QString ReceiptTemplate = QStringLiteral("BB/XSD.grf");

struct ReceiptReport {
  using Fields = QList<QPair<QString, QString>>;  // name, text; in the order they are set
  Fields boxes;                                   // MemoBox2, 4, 5, 10, 11
  QList<Fields> lines;                            // TM, MC, DJ, ZK, SL, JE per ticket line
};

// The receipt of ticket, printed by the operator named.
ReceiptReport FillReceiptReport(const Ticket& ticket, const QString& operatorName);

enum class ReceiptPrint { AskFirst, Direct };
// Prints the receipt of what the window shows through the shared report engine and BB/XSD.grf
// (the program directory's, else the built-in one). A print that cannot be made (no printer,
// a broken template) is told to the user; afterSave adds that the sale itself is saved.
void PrintReceipt(SalesTicketWindow& window, ReceiptPrint how, bool afterSave = false);

}  // namespace sk::sales
