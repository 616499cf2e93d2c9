#include "sales/TicketSequence.h"

#include "platform/db/Connection.h"

#include <algorithm>

namespace sk::sales {

qint64 LargestTicketNumberUsed(db::Connection& db) {
  // The lines count too: a file whose upgrade could not be made yet has no ZDPH.
  const qint64 lines = db.query(QStringLiteral("select max(PH) from XSSJ")).scalar(0).toLongLong();
  const qint64 used = db.query(QStringLiteral("select PH from ZDPH where ID = 1")).scalar(0).toLongLong();
  return std::max(lines, used);
}

qint64 NextTicketNumber(db::Connection& db) { return LargestTicketNumberUsed(db) + 1; }

qint64 TicketNumberToSave(qint64 shown, qint64 largestUsed) { return shown > largestUsed ? shown : largestUsed + 1; }

}  // namespace sk::sales
