#pragma once
// Sales ticket numbers. A ticket has no header row: its lines share the number PH. A new ticket
// takes one above the largest number ever used, which ZDPH keeps (the sales lines' triggers
// raise it, and deleting lines never lowers it), so a number that a receipt or a cash-drawer
// entry names never comes back for another sale.
#include <QtGlobal>
#include <optional>

namespace sk::db {
class Connection;
}

namespace sk::sales {

// The largest ticket number used so far (0 before the first sale).
qint64 LargestTicketNumberUsed(db::Connection& db);
// The same, or nothing when the sales lines could not be read (the connection's error says why).
std::optional<qint64> ReadLargestTicketNumberUsed(db::Connection& db);
// The number of the next new ticket.
qint64 NextTicketNumber(db::Connection& db);
// The number a ticket shown as `shown` is saved under: that one while it is still free, else
// the next free one.
qint64 TicketNumberToSave(qint64 shown, qint64 largestUsed);

}  // namespace sk::sales
