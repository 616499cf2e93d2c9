/*
 * Keeps the goods rows and supplier names that a stock document under edit will write besides its
 * lines, and writes them together with the lines. take copies the kept lists, merges one change
 * into the copy, and runs write inside a transaction that is always rolled back. It keeps the copy
 * only when write succeeded. save runs the same write with the kept lists and commits. The lookups
 * goods and goodsExists search the kept changes before SPSJ, so an item the document made new is
 * already known.
 */
#include "stock/StockDocumentDraft.h"

#include "frame/App.h"

namespace sk::stock {

// Both lists are emptied: a new edit starts with no kept goods and no kept suppliers.
void StockDocumentDraft::start() {
  goods_.clear();
  suppliers_.clear();
}

void StockDocumentDraft::discard() { start(); }

// The first kept change of the barcode wins, and take keeps at most one per barcode because it
// replaces a match in place rather than appending.
std::optional<StockGoods> StockDocumentDraft::goods(const QString& barcode) const {
  for (const GoodsChange& c : goods_)
    if (c.goods.barcode == barcode) return c.goods;
  return ReadStockGoods(app().DbConnection, barcode);
}

bool StockDocumentDraft::goodsExists(const QString& barcode) const {
  for (const GoodsChange& c : goods_)
    if (c.goods.barcode == barcode) return true;
  return StockGoodsExist(app().DbConnection, barcode);
}

QList<UnsavedGoods> StockDocumentDraft::unsavedGoods() const {
  QList<UnsavedGoods> out;
  // Every kept change is listed, items made new and items changed alike.
  for (const GoodsChange& c : goods_) out.append({c.goods.barcode, c.goods.articleNumber});
  return out;
}

bool StockDocumentDraft::addsSupplier(const QString& name) const {
  // The comparison ignores case, so "Abc" and "ABC" count as one name, and take appends no second
  // spelling.
  for (const QString& s : suppliers_)
    if (s.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::optional<StockGoods> StockDocumentDraft::goodsWithout(const StockDocument& before, qint64 key,
                                                           const StockDocument& after) const {
  // Example: A is on row 0 priced 10 and on row 2 priced 12, and the goods carry 12. Removing row
  // 2's key returns the goods priced 10, from row 0, now A's last line in after. Removing row 0
  // instead returns nothing.
  const int row = before.indexOf(key);
  if (row < 0) return std::nullopt;
  const StockDocumentLine& gone = before.lines()[row];
  if (before.lastLineOf(gone.barcode) != row) return std::nullopt;
  std::optional<StockGoods> g = goods(gone.barcode);
  // The stored prices are compared exactly. Goods priced otherwise were not last set by this line
  // and keep their prices.
  if (!g || g->costPrice != gone.costPrice || g->salePrice != gone.salePrice) return std::nullopt;
  const int last = after.lastLineOf(gone.barcode);
  // No line of the barcode is left: nothing is returned, and take then drops a change to existing
  // goods through its removeIf.
  if (last < 0) return std::nullopt;
  g->costPrice = after.lines()[last].costPrice;
  g->salePrice = after.lines()[last].salePrice;
  // The points too, where the goods carry those the line gave them.
  if (g->points == gone.points) g->points = after.lines()[last].points;
  return g;
}

bool StockDocumentDraft::write(db::Connection& db, const QList<GoodsChange>& goods, const QStringList& suppliers,
                               const StockDocument& document, qint64 number, QHash<qint64, qint64>& ids) {
  // The order is suppliers, goods, removed lines, then lines. The first failure returns at once,
  // and whatever was already written is left for the caller's rollback.
  for (const QString& s : suppliers)
    if (!AddSupplierIfMissing(db, s)) return false;
  for (const GoodsChange& c : goods) {
    // A goods item made new for lines since deleted is not written at all.
    if (c.insert && !document.carries(c.goods.barcode)) continue;
    // LeftAlone counts as success: goods made meanwhile by another window are not overwritten.
    if (WriteStockGoods(db, c.goods, c.insert) == GoodsWrite::Failed) return false;
  }
  for (qint64 id : document.removedLines())
    if (!DeleteStockLine(db, id)) return false;
  const StockDocumentHeader& header = document.header();
  for (const StockDocumentLine& line : document.lines()) {
    // A positive key is the line's CKSJ.ID, so the row is updated in place. Any other key is
    // inserted, and ids maps that key to the new ID.
    if (line.key > 0) {
      if (!UpdateStockLine(db, line)) return false;
      continue;
    }
    const std::optional<qint64> id = InsertStockLine(db, number, header, line);
    if (!id) return false;
    ids.insert(line.key, *id);
  }
  // The header shown is the header of every line, also of those written before this edit.
  return document.isNew() || UpdateStockDocumentHeader(db, number, header);
}

bool StockDocumentDraft::take(const StockDocument& document, const std::optional<StockGoods>& goods,
                              const QString& supplier, QString* error) {
  // The change is merged into a copy, so a refused change leaves goods_ untouched.
  QList<GoodsChange> changes = goods_;
  if (goods) {
    auto it = std::find_if(changes.begin(), changes.end(),
                           [&](const GoodsChange& c) { return c.goods.barcode == goods->barcode; });
    if (it != changes.end()) it->goods = *goods;  // a new item stays new
    else changes.append({*goods, !StockGoodsExist(app().DbConnection, goods->barcode)});
  }
  // Goods the shop had and no line carries any more are left as they were before this document.
  changes.removeIf([&](const GoodsChange& c) { return !c.insert && !document.carries(c.goods.barcode); });
  QStringList suppliers = suppliers_;
  // An empty supplier adds nothing.
  if (!supplier.isEmpty() && !addsSupplier(supplier)) suppliers << supplier;

  auto& db = app().DbConnection;
  if (!db.begin()) {
    if (error) *error = db.lastError();
    return false;
  }
  QHash<qint64, qint64> ids;
  // The trial writes under document.number(), and the ids it fills are thrown away. For a new
  // document, save takes its number only later.
  const bool ok = write(db, changes, suppliers, document, document.number(), ids);
  // The error is read before the rollback, so it is the message write left.
  const QString reason = db.lastError();
  // The trial never commits: this rollback runs whether write succeeded or failed.
  db.rollback();
  if (!ok) {
    if (error) *error = reason;
    return false;
  }
  goods_ = std::move(changes);
  suppliers_ = std::move(suppliers);
  return true;
}

std::optional<StockDocumentDraft::Saved> StockDocumentDraft::save(const StockDocument& document, QString* error) {
  auto& db = app().DbConnection;
  db::Transaction t(db);
  Saved saved;
  saved.number = document.number();
  // An inactive transaction means no transaction began, and nothing below is written.
  bool ok = t.isActive();
  // A new document takes its number now: one taken meanwhile (a stock-take, a redemption) is
  // not handed out twice.
  if (ok && document.isNew()) {
    const std::optional<qint64> next = NextStockDocumentNumber(db);
    ok = next.has_value();
    saved.number = next.value_or(0);
  }
  // Short-circuit order: write is skipped without a transaction or a number, and commit runs only
  // after write succeeded.
  ok = ok && write(db, goods_, suppliers_, document, saved.number, saved.lineIds) && t.commit();
  // goods_ and suppliers_ are left as they were, so another save writes the same changes again.
  if (!ok) {
    const QString reason = db.lastError();
    t.rollback();
    if (error) *error = reason;
    return std::nullopt;
  }
  return saved;
}

}  // namespace sk::stock
