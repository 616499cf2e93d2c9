/*
 * Holds a stock document while it is browsed or edited, together with the rules about document
 * types and signs. The free functions sort a type into in, out or either by its suffix, refuse a
 * quantity whose sign disagrees with that, and work out a line's amount to the cent. StockDocument
 * moves between its states through show, startNew, startEdit, stopEditing and saved. Lines added
 * during an edit get negative keys counting down from -1, and saved swaps these for database IDs;
 * keys of saved lines that are removed are gathered for the save. Each operation that replaces or
 * removes lines also resets the chosen line.
 */
#include "stock/StockDocument.h"

#include "stock/StocktakeStore.h"

#include <cmath>

namespace sk::stock {

// The first entry is the type that the constructor gives a document and that startNew falls back
// to.
const QStringList& StockDocumentTypes() {
  static const QStringList types = {QStringLiteral("采购入库"), QStringLiteral("调拨入库"), QStringLiteral("调货入库"),
                                    QStringLiteral("其他入库"), QStringLiteral("盘点调整"), QStringLiteral("退货出库"),
                                    QStringLiteral("调拨出库"), QStringLiteral("调货出库"), QStringLiteral("其他出库")};
  return types;
}

bool IsOtherWindowsStockType(const QString& type) {
  return type == StocktakeAdjustmentType || type == QStringLiteral("积分兑换");
}

StockDirection DirectionOf(const QString& type) {
  // The type is trimmed, so "采购入库 " still counts as In; a type such as "盘点调整" matches neither
  // suffix and is Either.
  const QString t = type.trimmed();
  if (t.endsWith(QStringLiteral("入库"))) return StockDirection::In;
  if (t.endsWith(QStringLiteral("出库"))) return StockDirection::Out;
  return StockDirection::Either;
}

QString CheckQuantityDirection(const QString& field, const QString& type, double quantity) {
  const StockDirection way = DirectionOf(type);
  const QString pieces = values::NumberText(std::fabs(quantity));
  const QString name = type.trimmed();
  // Zero agrees with both directions, and an Either type is never refused. Example: 退货出库 with a
  // quantity of 2 gives "…出库2件请输入-2".
  if (way == StockDirection::Out && quantity > 0)
    return field + QStringLiteral("必须是负数：") + name + QStringLiteral("是出库，出库") + pieces +
           QStringLiteral("件请输入-") + pieces;
  if (way == StockDirection::In && quantity < 0)
    return field + QStringLiteral("必须是正数：") + name + QStringLiteral("是入库，入库") + pieces +
           QStringLiteral("件请输入") + pieces;
  return {};
}

double StockLineAmount(const StockDocumentLine& line) {
  // Example: -1.5 × 8.25 = -12.375, which is -1237.5 cents; std::round rounds halves away from
  // zero, giving -1238, so the amount is -12.38.
  const double cents = std::round(line.quantity * line.costPrice * 100);
  return cents == 0 ? 0.0 : cents / 100;  // never "-0.00"
}

StockDocument::StockDocument() { header_.type = StockDocumentTypes().first(); }

int StockDocument::indexOf(qint64 key) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (lines_[i].key == key) return i;
  return -1;
}

int StockDocument::firstLineAgainstType() const {
  for (int i = 0; i < lines_.size(); ++i)
    if (!CheckQuantityDirection({}, header_.type, lines_[i].quantity).isEmpty()) return i;
  return -1;
}

bool StockDocument::carries(const QString& barcode) const {
  for (const StockDocumentLine& l : lines_)
    if (l.barcode == barcode) return true;
  return false;
}

int StockDocument::lastLineOf(const QString& barcode) const {
  // Searches from the end, so the latest line of the barcode is the one found.
  for (int i = int(lines_.size()) - 1; i >= 0; --i)
    if (lines_[i].barcode == barcode) return i;
  return -1;
}

values::NumberSum StockDocument::quantityTotal() const {
  values::NumberSum total;
  for (const StockDocumentLine& l : lines_) total.add(l.quantity);
  return total;
}

values::NumberSum StockDocument::amountTotal() const {
  values::NumberSum total;
  for (const StockDocumentLine& l : lines_) total.add(StockLineAmount(l));
  return total;
}

void StockDocument::show(qint64 number, const std::optional<StockDocumentHeader>& header,
                         QList<StockDocumentLine> lines) {
  number_ = number;
  isNew_ = false;
  editing_ = false;
  // With no header, the whole header shown before stays as it was.
  if (header) {
    const QDateTime before = header_.date;
    header_ = *header;
    if (!header_.date.isValid()) header_.date = before;  // lines written without a date
  }
  lines_ = std::move(lines);
  removed_.clear();
  form_.choose(-1, {});
}

void StockDocument::startNew(qint64 number, const QDateTime& now) {
  number_ = number;
  isNew_ = true;
  editing_ = true;
  header_.date = now;
  // Except for the date, a new document keeps the header of the one before; only an other-window
  // type is reset.
  if (IsOtherWindowsStockType(header_.type)) {
    // A stock-take has no supplier, a redemption names a member there.
    header_.type = StockDocumentTypes().first();
    header_.supplier.clear();
    header_.supplierId.clear();
  }
  lines_.clear();
  removed_.clear();
  // Keys of the lines added from here on start again at -1.
  nextKey_ = -1;
  form_.choose(-1, {});
}

void StockDocument::startEdit() {
  editing_ = true;
  removed_.clear();
  nextKey_ = -1;
}

void StockDocument::stopEditing() { editing_ = false; }

void StockDocument::saved(qint64 number, const QHash<qint64, qint64>& lineIds) {
  number_ = number;
  isNew_ = false;
  editing_ = false;
  for (StockDocumentLine& l : lines_)
    if (l.key < 0) l.key = lineIds.value(l.key);
  removed_.clear();
  form_.choose(-1, {});
}

void StockDocument::typeSupplier(const QString& name) {
  // Retyping the same name returns here, so the ID that was looked up is kept.
  if (name == header_.supplier) return;
  header_.supplier = name;
  header_.supplierId.clear();
}

void StockDocument::takeSupplier(const QString& name, const QString& id) {
  header_.supplier = name;
  header_.supplierId = id;
}

void StockDocument::setSupplierId(const QString& id) { header_.supplierId = id; }
void StockDocument::setType(const QString& type) { header_.type = type; }
void StockDocument::setDate(const QDateTime& date) { header_.date = date; }

qint64 StockDocument::addLine(StockDocumentLine line) {
  // Post-decrement: the first line added gets -1, the next -2, and so on.
  line.key = nextKey_--;
  lines_.append(std::move(line));
  return lines_.last().key;
}

void StockDocument::setLineValues(qint64 key, double quantity, double costPrice, double salePrice, double points) {
  const int i = indexOf(key);
  if (i < 0) return;
  lines_[i].quantity = quantity;
  lines_[i].costPrice = costPrice;
  lines_[i].salePrice = salePrice;
  lines_[i].points = points;
}

void StockDocument::removeLine(qint64 key) {
  const int i = indexOf(key);
  if (i < 0) return;
  // Only saved lines, which have positive keys, are recorded for deletion; a line added during
  // this edit simply leaves the list.
  if (key > 0) removed_.append(key);
  lines_.removeAt(i);
  form_.choose(-1, {});
}

void StockDocument::describeGoods(const QString& barcode, const QString& name, const QString& colour,
                                  const QString& size) {
  for (StockDocumentLine& l : lines_)
    if (l.barcode == barcode) {
      l.name = name;
      l.colour = colour;
      l.size = size;
    }
}

}  // namespace sk::stock
