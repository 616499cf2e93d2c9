#include "stock/StocktakeStore.h"

#include "platform/db/Connection.h"
#include "stock/GoodsRules.h"

#include <algorithm>
#include <cmath>

namespace sk::stock {

namespace {

QString barcodeOf(const db::RowView& r) {
  const std::string_view tm = r.utf8(0);
  return QString::fromUtf8(tm.data(), qsizetype(tm.size()));
}

// The view rounds the stock already; a file the upgrade could not bring up to date sums without
// rounding, and the sheet must not take over the tail.
double stockOf(const db::RowView& r) {
  return r.kind(1) == db::RowView::Kind::Integer ? double(r.integer(1)) : RoundStockQuantity(r.real(1));
}

}  // namespace

const values::NumberRule& StocktakeCountRule() {
  static const values::NumberRule rule = values::WholeNumberRule(0, 99999);
  return rule;
}

qint64 PrefilledCount(double stock) {
  const values::NumberRule& rule = StocktakeCountRule();
  if (!std::isfinite(stock)) return 0;
  return qint64(std::clamp(std::round(stock), *rule.min, *rule.max));
}

double StocktakeDifference(double counted, double book) { return RoundStockQuantity(counted - book); }

bool ReadBookStock(db::Connection& db, const std::function<bool(const QString&, double)>& row) {
  return db.guardedForEach(QStringLiteral("select TM, KCS from V_KCSJ where KCS <> 0"), {}, {},
                           [&row](const db::RowView& r) {
                             const double stock = stockOf(r);
                             return stock == 0 || row(barcodeOf(r), stock);
                           });
}

std::optional<double> ReadStockOf(db::Connection& db, const QString& barcode) {
  const db::Recordset rs = db.query(QStringLiteral("select KCS from V_KCSJ where TM = ?"), {barcode});
  if (!rs.isValid()) return std::nullopt;
  return rs.RecordCount() > 0 ? RoundStockQuantity(rs.at(0, 0).toDouble()) : 0.0;
}

bool ReadAllStock(db::Connection& db, QHash<QString, double>& stock) {
  stock.clear();
  return db.guardedForEach(QStringLiteral("select TM, KCS from V_KCSJ"), {}, {}, [&stock](const db::RowView& r) {
    stock.insert(barcodeOf(r), stockOf(r));
    return true;
  });
}

StocktakeSaveResult SaveStocktakeSheet(db::Connection& db, qint64 sheet, const QList<StocktakeLine>& lines,
                                       const QDateTime& now) {
  StocktakeSaveResult result;
  db::Transaction t(db);
  if (!t.isActive()) return result;
  const QString when = db::toDbDateTime(now);
  // One number for every adjustment of the sheet, taken inside the transaction.
  const qint64 number = db.query(QStringLiteral("select max(PH) from CKSJ")).scalar(0).toLongLong() + 1;
  // The book as it is now, read where nothing can change it before the lines are written: a
  // line whose book moved since the sheet showed it is not written against another book.
  QHash<QString, double> book;
  if (!ReadAllStock(db, book)) return result;
  for (const StocktakeLine& line : lines) {
    const double now = book.value(line.barcode, 0.0);
    if (StocktakeDifference(now, line.book) != 0) result.bookChanges.append({line.barcode, line.book, now});
  }
  if (!result.bookChanges.isEmpty()) return result;

  for (const StocktakeLine& line : lines) {
    const QString refusal = values::CheckNumberValue(StocktakeCountField, double(line.counted), StocktakeCountRule());
    if (!refusal.isEmpty()) {
      db.setExplainedError(QStringLiteral("条码 %1 的%2，盘库单没有保存。").arg(line.barcode, refusal));
      return result;
    }
    const double stock = line.book;
    if (!db.execute(QStringLiteral("insert into PDSJ (PH, RQ, SPTM, KCS, PDS) values (?, ?, ?, ?, ?)"),
                    {sheet, when, line.barcode, stock, line.counted}))
      return result;
    const double difference = StocktakeDifference(double(line.counted), stock);
    if (difference == 0) continue;
    if (!db.execute(QStringLiteral("insert into CKSJ (PH, RQ, DJLX, TM, SL) values (?, ?, ?, ?, ?)"),
                    {number, when, StocktakeAdjustmentType, line.barcode, difference}))
      return result;
    ++result.adjustments;
  }
  if (!t.commit()) return result;
  result.saved = true;
  result.adjustmentNumber = result.adjustments > 0 ? number : 0;
  return result;
}

}  // namespace sk::stock
