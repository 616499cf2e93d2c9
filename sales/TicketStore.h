#pragma once
// What the till reads from the shop's data: the bounds of the ticket numbers, a saved ticket,
// the neighbours of a number, the goods of a barcode and the salespersons. Writing a ticket is
// TicketSave; the numbers a new ticket takes are TicketSequence.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "sales/Ticket.h"

namespace sk::sales {

struct TicketBounds {
  qint64 first = 0, last = 0;  // 0 for both when no ticket is saved
};
TicketBounds ReadTicketBounds();

// The lines of ticket number whose goods are known, in the order they were written; the
// header from its first line.
StoredTicket ReadStoredTicket(qint64 number);

// Whether sales lines carry number (a number of 0 or below names no ticket).
bool TicketExists(qint64 number);

// The nearest ticket below current that has lines, first when none lies between.
qint64 PreviousTicketNumber(qint64 current, qint64 first);
// The nearest ticket above current that has lines, last when none lies between.
qint64 NextTicketNumber(qint64 current, qint64 last);

// The goods of a barcode as a new line takes them.
std::optional<GoodsForLine> ReadGoodsForLine(const QString& barcode);

// The staff as the salesperson box lists them: ID and name, in the table's order.
QList<QPair<qint64, QString>> ReadSalespersons();

}  // namespace sk::sales
