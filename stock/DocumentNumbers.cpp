/*
 * Finds the bounds and the neighbours of a document number with one aggregate query each over the
 * lines table. When the query returns null, the given bound or 0 comes back instead. Only table
 * names that known() accepts are concatenated into SQL; any other name returns 0 or the bound
 * without querying.
 */
#include "stock/DocumentNumbers.h"

#include "frame/App.h"

namespace sk::stock {

namespace {

// Only the two tables of numbered lines reach the SQL.
bool known(const QString& table) { return table == StockDocumentLines || table == StocktakeLines; }

qint64 scalar(const QString& sql, const QVariantList& args, qint64 fallback) {
  const QVariant v = app().DbConnection.query(sql, args).scalar();
  return v.isNull() ? fallback : v.toLongLong();
}

}  // namespace

qint64 FirstDocumentNumber(const QString& table) {
  return known(table) ? scalar("select min(PH) from " + table, {}, 0) : 0;
}

qint64 LastDocumentNumber(const QString& table) {
  return known(table) ? scalar("select max(PH) from " + table, {}, 0) : 0;
}

qint64 NextDocumentNumber(const QString& table, qint64 current, qint64 last) {
  if (current >= last || !known(table)) return last;
  // Example: current 5, last 9 and a line numbered 7 give 7; with no line in between, the null
  // result falls back to 9. Numbers of 0 or below are never returned.
  return scalar("select min(PH) from " + table + " where PH > ? and PH < ? and PH > 0", {current, last}, last);
}

qint64 PreviousDocumentNumber(const QString& table, qint64 current, qint64 first) {
  if (current <= first || !known(table)) return first;
  return scalar("select max(PH) from " + table + " where PH < ? and PH > ? and PH > 0", {current, first}, first);
}

DocumentNavigation NavigationAt(qint64 current, qint64 first, qint64 last) {
  const bool atFirst = current <= first;
  const bool atLast = !atFirst && current >= last;
  return {!atFirst, !atLast};
}

}  // namespace sk::stock
