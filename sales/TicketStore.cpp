/*
 * Reads tickets and what surrounds them through the application's one connection. Each function
 * runs its own queries and returns plain values, and nothing is kept between calls. Stepping back
 * or forward considers only positive numbers that have lines, so gaps between tickets are stepped
 * over.
 */
#include "sales/TicketStore.h"

#include "frame/App.h"

namespace sk::sales {

TicketBounds ReadTicketBounds() {
  db::Connection& db = app().DbConnection;
  // An empty XSSJ gives null for both aggregates, which toLongLong reads as 0.
  return {db.query(QStringLiteral("select min(PH) from XSSJ")).scalar(0).toLongLong(),
          db.query(QStringLiteral("select max(PH) from XSSJ")).scalar(0).toLongLong()};
}

StoredTicket ReadStoredTicket(qint64 number) {
  // The inner join with SPSJ leaves out lines whose barcode has no goods row, and ordering by ID
  // keeps the written order.
  const db::Recordset r = app().DbConnection.query(
      QStringLiteral("select XSSJ.ID,XSSJ.SPTM,SPSJ.MC,XSSJ.KHXM,XSSJ.TSXM,XSSJ.XSRQ,XSSJ.DJ,XSSJ.SL,XSSJ.JE,"
                     "SPSJ.YS,SPSJ.CM,XSSJ.ZK from XSSJ,SPSJ where XSSJ.SPTM=SPSJ.TM and PH=? order by XSSJ.ID"),
      {number});
  StoredTicket t;
  const auto& rows = r.rows();
  // Customer, salesperson and time come from the first row; a ticket without rows keeps them empty
  // and has no lines.
  if (!rows.empty()) {
    t.customer = rows.front().value(3).toString();
    t.salesperson = rows.front().value(4).toString();
    t.time = rows.front().value(5).toString();
  }
  for (const QVariantList& row : rows) {
    TicketLine l;
    l.id = row.value(0).toLongLong();
    l.barcode = row.value(1).toString();
    l.name = row.value(2).toString();
    l.price = row.value(6).toDouble();
    l.quantity = row.value(7).toDouble();
    l.amount = row.value(8).toDouble();
    l.colour = row.value(9).toString();
    l.size = row.value(10).toString();
    l.discount = row.value(11).toDouble();
    t.lines.append(l);
  }
  return t;
}

bool TicketExists(qint64 number) {
  // Numbers of 0 or below give false without a query.
  return number > 0 &&
         !app().DbConnection.query(QStringLiteral("select 1 from XSSJ where PH=? limit 1"), {number}).rows().empty();
}

qint64 PreviousTicketNumber(qint64 current, qint64 first) {
  // With lines at 3, 5 and 8, current 10 and first 3 give 8; with current 5 nothing lies between,
  // so first, 3, is returned.
  const QVariant n = app().DbConnection
                         .query(QStringLiteral("select max(PH) from XSSJ where PH<? and PH>? and PH>0"), {current, first})
                         .scalar();
  return n.isNull() ? first : n.toLongLong();
}

qint64 NextTicketNumber(qint64 current, qint64 last) {
  const QVariant n = app().DbConnection
                         .query(QStringLiteral("select min(PH) from XSSJ where PH>? and PH<? and PH>0"), {current, last})
                         .scalar();
  return n.isNull() ? last : n.toLongLong();
}

std::optional<GoodsForLine> ReadGoodsForLine(const QString& barcode) {
  const db::Recordset r =
      app().DbConnection.query(QStringLiteral("select MC,YS,CM,BJ,ZK,CBJ,JF from SPSJ where TM=?"), {barcode});
  // Only the first matching row is used, its fields taken in the select order MC, YS, CM, BJ, ZK,
  // CBJ, JF.
  if (r.RecordCount() < 1) return std::nullopt;
  const QVariantList row = r.rows().front();
  return GoodsForLine{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                      row.value(3).toDouble(), row.value(4).toDouble(), row.value(5).toDouble(),
                      row.value(6).toDouble()};
}

QList<QPair<qint64, QString>> ReadSalespersons() {
  QList<QPair<qint64, QString>> out;
  // There is no order by, so the rows come in whatever order the database returns.
  for (const QVariantList& row : app().DbConnection.query(QStringLiteral("select ID,XM from TSSJ")).rows())
    out.append({row.value(0).toLongLong(), row.value(1).toString()});
  return out;
}

}  // namespace sk::sales
