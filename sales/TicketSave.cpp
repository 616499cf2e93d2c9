#include "sales/TicketSave.h"

#include "platform/db/Connection.h"
#include "sales/TicketSequence.h"

#include <QVariant>
#include <algorithm>

namespace sk::sales {

bool SaveTicketLines(db::Connection& db, const TicketRecord& ticket, const std::function<QDateTime()>& now,
                     SavedTicket* saved) {
  db::Transaction transaction(db);
  if (!transaction.isActive()) return false;
  // Read under the transaction's write lock, so no other save can take the same number.
  const qint64 number = TicketNumberToSave(ticket.number, LargestTicketNumberUsed(db));
  const QString time = db::toDbDateTime(now());
  // Lines go in a few statements of many rows each (one statement for a usual ticket): a
  // statement either writes all its rows or fails, and the first failure ends the save.
  constexpr int kLinesPerStatement = 50;
  static const QString kInsert =
      QStringLiteral("insert into XSSJ (KHXM,SPTM,TSXM,XSRQ,DJ,CBJ,ZK,SL,JE,JF,PH,SKFS) values ");
  static const QString kRow = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?)");
  for (qsizetype first = 0; first < ticket.lines.size(); first += kLinesPerStatement) {
    const qsizetype count = std::min<qsizetype>(kLinesPerStatement, ticket.lines.size() - first);
    QString sql = kInsert;
    QVariantList values;
    values.reserve(count * 12);
    for (qsizetype i = 0; i < count; ++i) {
      const SavedLine& line = ticket.lines[first + i];
      sql += (i ? QStringLiteral(",") : QString()) + kRow;
      values << ticket.customer << line.barcode << ticket.salesperson << time
             << line.price << line.cost << line.discount << line.quantity << line.amount << line.points << number
             << ticket.payment;
    }
    if (!db.execute(sql, values)) return false;  // the transaction rolls back
  }
  if (!transaction.commit()) return false;
  if (saved) *saved = {number, time};
  return true;
}

}  // namespace sk::sales
