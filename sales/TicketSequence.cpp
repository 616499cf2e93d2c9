#include "sales/TicketSequence.h"

#include "platform/db/Connection.h"

namespace sk::sales {

qint64 LargestTicketNumberUsed(db::Connection& db) {
  // The lines count too, should the row of ZDPH be missing.
  return db
      .query(QStringLiteral("select max(coalesce((select max(PH) from XSSJ), 0), "
                            "coalesce((select PH from ZDPH where ID = 1), 0))"))
      .scalar(0)
      .toLongLong();
}

qint64 NextTicketNumber(db::Connection& db) { return LargestTicketNumberUsed(db) + 1; }

}  // namespace sk::sales
