/*
 * Ticket numbers come from the larger of the sales lines' largest PH and the ZDPH counter, and
 * from that the next number and the number a save uses.
 */
#include "sales/TicketSequence.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace sk::sales {

std::optional<qint64> ReadLargestTicketNumberUsed(db::Connection& db) {
  const db::Recordset lines = db.query(QStringLiteral("select max(PH) from XSSJ"));
  if (!lines.isValid()) return std::nullopt;
  // The lines count too: a file whose upgrade could not be made yet has no ZDPH.
  const qint64 used = db.query(QStringLiteral("select PH from ZDPH where ID = 1")).scalar(0).toLongLong();
  return std::max(lines.scalar(0).toLongLong(), used);
}

qint64 LargestTicketNumberUsed(db::Connection& db) {
  // When XSSJ cannot be read, the ZDPH counter alone decides.
  if (const std::optional<qint64> n = ReadLargestTicketNumberUsed(db)) return *n;
  return db.query(QStringLiteral("select PH from ZDPH where ID = 1")).scalar(0).toLongLong();
}

qint64 NextTicketNumber(db::Connection& db) { return LargestTicketNumberUsed(db) + 1; }

// Shown 120 with 119 used is saved as 120; shown 120 with 125 used is saved as 126.
qint64 TicketNumberToSave(qint64 shown, qint64 largestUsed) { return shown > largestUsed ? shown : largestUsed + 1; }

}  // namespace sk::sales
