/*
 * Builds the SQL that reads and writes stock documents. A document is the set of CKSJ rows sharing
 * a PH, and its lines join SPSJ through TM. The supplier, type and date are repeated in every row.
 * The write functions report failure as false, nullopt or Failed and leave rollback to the caller.
 */
#include "stock/StockDocumentStore.h"

#include "frame/SharedRoutines.h"
#include "platform/db/Connection.h"

namespace sk::stock {

StoredStockDocument ReadStockDocument(db::Connection& db, qint64 number) {
  // This is an inner join on SPSJ, so a line whose barcode has no goods row is not returned. Lines
  // come in CKSJ.ID order.
  const db::Recordset rs = db.query(
      QStringLiteral("select CKSJ.ID, CKSJ.TM, SPSJ.MC, SPSJ.YS, SPSJ.CM, CKSJ.SL, CKSJ.CBJ, CKSJ.BJ, CKSJ.GYSXM, "
                     "CKSJ.DJLX, CKSJ.RQ, SPSJ.JF from CKSJ, SPSJ where CKSJ.TM = SPSJ.TM and PH = ? order by CKSJ.ID"),
      {number});
  StoredStockDocument d;
  // The header is taken from the first row (columns 8 to 10). The supplier ID is left empty.
  if (rs.RecordCount() > 0) d.header = StockDocumentHeader{rs.text(8), {}, rs.text(9), db::fromDbDateTime(rs.text(10))};
  d.lines.reserve(rs.RecordCount());
  for (const QVariantList& r : rs.rows())
    d.lines.append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                    r.value(4).toString(), r.value(5).toDouble(), r.value(6).toDouble(), r.value(7).toDouble(),
                    r.value(11).toDouble()});
  return d;
}

bool DeleteStockDocument(db::Connection& db, qint64 number) {
  return db.execute(QStringLiteral("delete from CKSJ where PH = ?"), {number});
}

std::optional<qint64> NextStockDocumentNumber(db::Connection& db) {
  // coalesce makes an empty CKSJ give 1. With 41 as the largest PH, the result is 42.
  const db::Recordset rs = db.query(QStringLiteral("select coalesce(max(PH), 0) + 1 from CKSJ"));
  if (!rs.isValid()) return std::nullopt;
  return rs.scalar(1).toLongLong();
}

std::optional<StockGoods> ReadStockGoods(db::Connection& db, const QString& barcode) {
  const db::Recordset rs = db.query(
      QStringLiteral("select MC, LB, BJ, CBJ, JF, BZ, JJ, PZ, YS, CM, HH from SPSJ where TM = ?"), {barcode});
  // No SPSJ row for the barcode gives nothing.
  if (rs.RecordCount() < 1) return std::nullopt;
  StockGoods g;
  g.barcode = barcode;
  g.name = rs.text(0);
  g.category = rs.text(1);
  g.salePrice = rs.number(2);
  g.costPrice = rs.number(3);
  g.points = rs.number(4);
  g.remark = rs.text(5);
  g.season = rs.text(6);
  g.variety = rs.text(7);
  g.colour = rs.text(8);
  g.size = rs.text(9);
  g.articleNumber = rs.text(10);
  return g;
}

bool StockGoodsExist(db::Connection& db, const QString& barcode) {
  return db.query(QStringLiteral("select 1 from SPSJ where TM = ? limit 1"), {barcode}).RecordCount() > 0;
}

QString SupplierIdOf(db::Connection& db, const QString& name) {
  const QVariant id = db.query(QStringLiteral("select ID from GYSSJ where XM = ?"), {name}).scalar();
  return id.isNull() ? QString() : id.toString();
}

GoodsWrite WriteStockGoods(db::Connection& db, const StockGoods& g, bool insert) {
  // ZJ is recomputed from the name on every write, update and insert alike.
  const QString mnemonic = MakeMnemonicCode(g.name);
  if (!insert) {
    if (!db.execute(QStringLiteral("update SPSJ set MC = ?, ZJ = ?, LB = ?, BJ = ?, CBJ = ?, JF = ?, BZ = ?, HH = ?, "
                                   "JJ = ?, PZ = ?, YS = ?, CM = ? where TM = ?"),
                    {g.name, mnemonic, g.category, g.salePrice, g.costPrice, g.points, g.remark, g.articleNumber,
                     g.season, g.variety, g.colour, g.size, g.barcode}))
      return GoodsWrite::Failed;
    // When the update touches no row, control falls through to the insert, which writes the row
    // anew.
    if (db.changes() > 0) return GoodsWrite::Written;
  }
  // The not-exists guard never gives a barcode a second row. When insert is set and a row already
  // exists, changes() stays 0 and the result is LeftAlone.
  if (!db.execute(QStringLiteral("insert into SPSJ (MC, ZJ, LB, BJ, CBJ, JF, BZ, TM, HH, JJ, PZ, YS, CM) "
                                 "select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                                 "where not exists (select 1 from SPSJ where TM = ?)"),
                  {g.name, mnemonic, g.category, g.salePrice, g.costPrice, g.points, g.remark, g.barcode,
                   g.articleNumber, g.season, g.variety, g.colour, g.size, g.barcode}))
    return GoodsWrite::Failed;
  return db.changes() > 0 ? GoodsWrite::Written : GoodsWrite::LeftAlone;
}

bool AddSupplierIfMissing(db::Connection& db, const QString& name) {
  // The same not-exists guard matches XM exactly, so repeated calls with one name add one row.
  return db.execute(QStringLiteral("insert into GYSSJ (XM, ZJ) select ?, ? where not exists "
                                   "(select 1 from GYSSJ where XM = ?)"),
                    {name, MakeMnemonicCode(name), name});
}

std::optional<qint64> InsertStockLine(db::Connection& db, qint64 number, const StockDocumentHeader& header,
                                      const StockDocumentLine& line) {
  // The header is copied into the row, as every line of a document carries it.
  if (!db.execute(QStringLiteral("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) "
                                 "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {number, header.supplier, header.type, header.date, line.barcode, line.costPrice, line.salePrice,
                   line.quantity}))
    return std::nullopt;
  return db.lastInsertId();
}

bool UpdateStockLine(db::Connection& db, const StockDocumentLine& line) {
  // Only the cost price, quantity and sale price change. The barcode, PH and header columns stay
  // as written.
  return db.execute(QStringLiteral("update CKSJ set CBJ = ?, SL = ?, BJ = ? where ID = ?"),
                    {line.costPrice, line.quantity, line.salePrice, line.key});
}

bool DeleteStockLine(db::Connection& db, qint64 id) {
  return db.execute(QStringLiteral("delete from CKSJ where ID = ?"), {id});
}

bool UpdateStockDocumentHeader(db::Connection& db, qint64 number, const StockDocumentHeader& header) {
  // Matching on PH rewrites every line of the document, including those this edit did not touch.
  return db.execute(QStringLiteral("update CKSJ set GYSXM = ?, DJLX = ?, RQ = ? where PH = ?"),
                    {header.supplier, header.type, header.date, number});
}

}  // namespace sk::stock
