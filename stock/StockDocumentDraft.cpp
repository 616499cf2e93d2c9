#include "stock/StockDocumentDraft.h"

#include "frame/App.h"
#include "frame/SharedRoutines.h"

#include <QSet>

namespace sk::stock {

namespace {

using Op = StockDocumentDraft::Op;

bool goodsInDatabase(db::Connection& db, const QString& barcode) {
  return db.query(QStringLiteral("select 1 from SPSJ where TM = ? limit 1"), {barcode}).RecordCount() > 0;
}

// insert: a new goods item, written only when no row has its barcode; otherwise the row of the
// barcode is updated, or written anew when it has gone meanwhile. False when nothing was
// written because the barcode is another item's now (or on failure, with the error set).
bool writeGoods(db::Connection& db, const StockGoods& g, bool insert, bool* failed) {
  const QString mnemonic = MakeMnemonicCode(g.name);
  const QVariantList values = {g.name,    mnemonic,        g.category, g.salePrice, g.costPrice,
                               g.points,  g.remark,        g.barcode,  g.articleNumber, g.season,
                               g.variety, g.colour,        g.size};
  *failed = false;
  if (!insert) {
    if (!db.execute(QStringLiteral("update SPSJ set MC = ?, ZJ = ?, LB = ?, BJ = ?, CBJ = ?, JF = ?, BZ = ?, HH = ?, "
                                   "JJ = ?, PZ = ?, YS = ?, CM = ? where TM = ?"),
                    {g.name, mnemonic, g.category, g.salePrice, g.costPrice, g.points, g.remark, g.articleNumber,
                     g.season, g.variety, g.colour, g.size, g.barcode})) {
      *failed = true;
      return false;
    }
    if (db.changes() > 0) return true;
  }
  QVariantList args = values;
  args << g.barcode;
  if (!db.execute(QStringLiteral("insert into SPSJ (MC, ZJ, LB, BJ, CBJ, JF, BZ, TM, HH, JJ, PZ, YS, CM) "
                                 "select ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? "
                                 "where not exists (select 1 from SPSJ where TM = ?)"),
                  args)) {
    *failed = true;
    return false;
  }
  return db.changes() > 0;
}

// Runs the changes in order on db (inside a transaction of the caller's). A goods item that
// another window created meanwhile under a barcode this document makes new is left as it is:
// the document's lines refer to it, its data are not overwritten. A new goods item whose lines
// are all deleted again is not written at all.
// The barcodes of goods items this document makes new for lines it has since deleted again: a
// goods row made from a line is written only with that line.
QSet<QString> orphanedNewGoods(const QList<Op>& ops) {
  QSet<QString> made;
  QHash<qint64, QString> added;  // key of each added line → its barcode
  for (const Op& op : ops) {
    if (op.kind == Op::Kind::Goods && op.insertGoods) made.insert(op.goods.barcode);
    else if (op.kind == Op::Kind::AddLine) added.insert(op.key, op.goods.barcode);
    else if (op.kind == Op::Kind::DeleteLine) added.remove(op.key);
  }
  for (const QString& barcode : added) made.remove(barcode);
  return made;
}

bool apply(db::Connection& db, const QList<Op>& ops, qint64 number, QHash<qint64, qint64>& ids) {
  QSet<QString> leftAlone = orphanedNewGoods(ops);
  auto lineId = [&ids](qint64 key) { return key > 0 ? key : ids.value(key, 0); };
  for (const Op& op : ops) {
    switch (op.kind) {
      case Op::Kind::Goods: {
        if (leftAlone.contains(op.goods.barcode)) break;
        bool failed = false;
        if (!writeGoods(db, op.goods, op.insertGoods, &failed)) {
          if (failed) return false;
          leftAlone.insert(op.goods.barcode);
        }
        break;
      }
      case Op::Kind::AddLine:
        if (!db.execute(QStringLiteral("insert into CKSJ (PH, GYSXM, DJLX, RQ, TM, CBJ, BJ, SL) "
                                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {number, op.header.supplier, op.header.type, op.header.date, op.goods.barcode,
                         op.values.costPrice, op.values.salePrice, op.values.quantity}))
          return false;
        ids.insert(op.key, db.lastInsertId());
        break;
      case Op::Kind::Header:
        if (!db.execute(QStringLiteral("update CKSJ set GYSXM = ?, DJLX = ?, RQ = ? where PH = ?"),
                        {op.header.supplier, op.header.type, op.header.date, number}))
          return false;
        break;
      case Op::Kind::UpdateLine:
        if (!db.execute(QStringLiteral("update CKSJ set CBJ = ?, SL = ?, BJ = ? where ID = ?"),
                        {op.values.costPrice, op.values.quantity, op.values.salePrice, lineId(op.key)}))
          return false;
        break;
      case Op::Kind::DeleteLine:
        if (!db.execute(QStringLiteral("delete from CKSJ where ID = ?"), {lineId(op.key)})) return false;
        break;
      case Op::Kind::Supplier:
        // Added meanwhile through the picker or the supplier list: there once is enough.
        if (!db.execute(QStringLiteral("insert into GYSSJ (XM, ZJ) select ?, ? "
                                       "where not exists (select 1 from GYSSJ where XM = ?)"),
                        {op.supplier, MakeMnemonicCode(op.supplier), op.supplier}))
          return false;
        break;
    }
  }
  return true;
}

}  // namespace

void StockDocumentDraft::start(qint64 number, bool isNew) {
  open_ = true;
  isNew_ = isNew;
  number_ = number;
  nextKey_ = -1;
  ops_.clear();
}

void StockDocumentDraft::discard() {
  open_ = false;
  isNew_ = false;
  ops_.clear();
}

std::optional<StockGoods> StockDocumentDraft::goods(const QString& barcode) const {
  for (auto it = ops_.crbegin(); it != ops_.crend(); ++it)
    if (it->kind == Op::Kind::Goods && it->goods.barcode == barcode) return it->goods;
  const db::Recordset rs = app().DbConnection.query(
      QStringLiteral("select MC, LB, BJ, CBJ, JF, BZ, JJ, PZ, YS, CM, HH from SPSJ where TM = ?"), {barcode});
  if (rs.RecordCount() < 1) return std::nullopt;
  StockGoods g;
  g.barcode = barcode;
  g.name = rs.text(0);
  g.category = rs.text(1);
  g.salePrice = rs.text(2);
  g.costPrice = rs.text(3);
  g.points = rs.text(4);
  g.remark = rs.text(5);
  g.season = rs.text(6);
  g.variety = rs.text(7);
  g.colour = rs.text(8);
  g.size = rs.text(9);
  g.articleNumber = rs.text(10);
  return g;
}

bool StockDocumentDraft::goodsExists(const QString& barcode) const {
  for (const Op& op : ops_)
    if (op.kind == Op::Kind::Goods && op.goods.barcode == barcode) return true;
  return goodsInDatabase(app().DbConnection, barcode);
}

QList<UnsavedGoods> StockDocumentDraft::unsavedGoods() const {
  QList<UnsavedGoods> out;
  for (const Op& op : ops_)
    if (op.kind == Op::Kind::Goods) out.append({op.goods.barcode, op.goods.articleNumber});
  return out;
}

bool StockDocumentDraft::addsSupplier(const QString& name) const {
  for (const Op& op : ops_)
    if (op.kind == Op::Kind::Supplier && op.supplier.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool StockDocumentDraft::tryWith(const QList<Op>& more, QString* error) const {
  auto& db = app().DbConnection;
  if (!db.begin()) {
    if (error) *error = db.lastError();
    return false;
  }
  QHash<qint64, qint64> ids;
  const bool ok = apply(db, ops_ + more, number_, ids);
  const QString reason = db.lastError();
  db.rollback();
  if (!ok && error) *error = reason;
  return ok;
}

bool StockDocumentDraft::addLine(const StockGoods& goods, const StockLineHeader& header, const StockLineValues& values,
                                 qint64* key, QString* error) {
  Op g{Op::Kind::Goods};
  g.goods = goods;
  g.insertGoods = !goodsExists(goods.barcode);
  Op line{Op::Kind::AddLine};
  line.goods.barcode = goods.barcode;
  line.header = header;
  line.values = values;
  line.key = nextKey_;
  if (!tryWith({g, line}, error)) return false;
  ops_ << g << line;
  if (key) *key = nextKey_;
  --nextKey_;
  return true;
}

bool StockDocumentDraft::modifyLine(qint64 key, const std::optional<StockGoods>& goods, const StockLineHeader& header,
                                    const StockLineValues& values, QString* error) {
  QList<Op> more;
  if (goods && goodsExists(goods->barcode)) {
    Op g{Op::Kind::Goods};
    g.goods = *goods;
    more << g;
  }
  Op h{Op::Kind::Header};
  h.header = header;
  Op line{Op::Kind::UpdateLine};
  line.key = key;
  line.values = values;
  more << h << line;
  if (!tryWith(more, error)) return false;
  ops_ << more;
  return true;
}

bool StockDocumentDraft::deleteLine(qint64 key, QString* error) {
  Op d{Op::Kind::DeleteLine};
  d.key = key;
  if (!tryWith({d}, error)) return false;
  ops_ << d;
  return true;
}

bool StockDocumentDraft::addSupplier(const QString& name, QString* error) {
  Op s{Op::Kind::Supplier};
  s.supplier = name;
  if (!tryWith({s}, error)) return false;
  ops_ << s;
  return true;
}

std::optional<StockDocumentDraft::Saved> StockDocumentDraft::save(QString* error) {
  auto& db = app().DbConnection;
  db::Transaction t(db);
  Saved saved;
  saved.number = number_;
  bool ok = t.isActive();
  // A new document takes its number now: one taken meanwhile (a stock-take, a redemption)
  // is not handed out twice.
  if (ok && isNew_) {
    const db::Recordset rs = db.query(QStringLiteral("select coalesce(max(PH), 0) + 1 from CKSJ"));
    ok = rs.isValid();
    saved.number = rs.scalar(1).toLongLong();
  }
  ok = ok && apply(db, ops_, saved.number, saved.lineIds) && t.commit();
  if (!ok) {
    const QString reason = db.lastError();
    t.rollback();
    if (error) *error = reason;
    return std::nullopt;
  }
  return saved;
}

}  // namespace sk::stock
