#include "sales/TicketSave.h"

#include "platform/db/Connection.h"
#include "sales/TicketNumbers.h"

#include <QVariant>

namespace sk::sales {

namespace {
// A number cell goes in as its number; anything else as the text it is, which the number
// columns refuse, so a mistyped cell fails the save instead of turning into 0.
QVariant numberValue(const QString& cell) {
  if (const auto v = ParseNumber(cell)) return *v;
  return cell;
}
}  // namespace

bool SaveTicketLines(db::Connection& db, const TicketRecord& ticket, const std::function<QDateTime()>& now) {
  db::Transaction transaction(db);
  if (!transaction.isActive()) return false;
  static const QString kInsert = QStringLiteral(
      "insert into XSSJ (KHXM,SPTM,TSXM,XSRQ,DJ,CBJ,ZK,SL,JE,JF,PH,SKFS) values (?,?,?,?,?,?,?,?,?,?,?,?)");
  for (const SavedLine& line : ticket.lines) {
    const QVariantList values = {ticket.customer,       line.barcode,
                                 ticket.salesperson,    db::toDbDateTime(now()),
                                 numberValue(line.price),    numberValue(line.cost),
                                 numberValue(line.discount), numberValue(line.quantity),
                                 numberValue(line.amount),   numberValue(line.points),
                                 ticket.number,         ticket.payment};
    if (!db.execute(kInsert, values)) return false;  // the transaction rolls back
  }
  return transaction.commit();
}

}  // namespace sk::sales
