/*
 * Reads stock document numbers from CKSJ.PH through one helper. The helper returns a fallback when
 * the query gives null, which is how min and max over no rows come back.
 */
#include "stock/StockDocumentNumbers.h"

#include "frame/App.h"

namespace sk::stock {

namespace {
qint64 scalar(const QString& sql, const QVariantList& args, qint64 fallback) {
  const QVariant v = app().DbConnection.query(sql, args).scalar();
  return v.isNull() ? fallback : v.toLongLong();
}
}  // namespace

bool StockDocumentExists(qint64 number) {
  if (number < 1) return false;
  return scalar(QStringLiteral("select 1 from CKSJ where PH = ? limit 1"), {number}, 0) == 1;
}

qint64 ReadFirstStockDocument() { return scalar(QStringLiteral("select min(PH) from CKSJ"), {}, 0); }
qint64 ReadLastStockDocument() { return scalar(QStringLiteral("select max(PH) from CKSJ"), {}, 0); }

qint64 NextStockDocument(qint64 current, qint64 last) {
  if (current >= last) return last;
  // Example: with current 5 and last 9, a line with PH 7 gives 7. With no number between them, the
  // null result gives 9.
  return scalar(QStringLiteral("select min(PH) from CKSJ where PH > ? and PH < ? and PH > 0"), {current, last}, last);
}

qint64 PreviousStockDocument(qint64 current, qint64 first) {
  if (current <= first) return first;
  return scalar(QStringLiteral("select max(PH) from CKSJ where PH < ? and PH > ? and PH > 0"), {current, first}, first);
}

}  // namespace sk::stock
