#pragma once
// Stock-take sheets in the database: a sheet is the PDSJ lines that share one number (PH), each
// with its barcode, the book stock and the counted quantity. Saving a sheet also writes, for
// every line whose count differs from the book, a "盘存盈余" movement into CKSJ, all of one
// sheet under one CKSJ number, so that the computed stock then equals the count.
#include "platform/text/TypedValues.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace sk::db {
class Connection;
}

namespace sk::stock {

inline const QString StocktakeAdjustmentType = QStringLiteral("盘存盈余");

// The book stock of every barcode whose stock is not 0, in one query (V_KCSJ): row(barcode,
// stock) for each, the stock to the stock's decimals; returning false stops early. False when
// the query failed.
bool ReadBookStock(db::Connection& db, const std::function<bool(const QString& barcode, double stock)>& row);
// The stock of one barcode now (0 when it has no movement or sale); nothing when the query failed.
std::optional<double> ReadStockOf(db::Connection& db, const QString& barcode);
// The stock of every barcode that has any movement or sale, zeros included. False when the
// query failed.
bool ReadAllStock(db::Connection& db, QHash<QString, double>& stock);

// 盘点数: a whole number of pieces, 0 to 99999.
const values::NumberRule& StocktakeCountRule();
inline const QString StocktakeCountField = QStringLiteral("盘点数");

// The count 手动 starts a line at: its book stock as the nearest count 保存 takes (a fraction
// rounded, a negative stock 0), so a sheet saved unchanged is taken as it stands.
qint64 PrefilledCount(double stock);

// 盈亏: the count less the book stock, to the stock's decimals (317 − 316.735 is 0.265), as the
// sheet shows it and its adjustment writes it: added to the book it gives the count exactly.
double StocktakeDifference(double counted, double book);

// A line of the sheet as it is saved: the barcode, the book stock the sheet shows and the whole
// count.
struct StocktakeLine {
  QString barcode;
  qint64 counted = 0;
  double book = 0;
};

// A line whose book stock moved while the sheet was counted (a sale at the till, a stock
// document): the book the sheet shows and the book now.
struct StocktakeBookChange {
  QString barcode;
  double shown = 0;
  double now = 0;
};

struct StocktakeSaveResult {
  bool saved = false;
  qint64 adjustmentNumber = 0;  // the CKSJ number of the adjustments (0 when none was written)
  int adjustments = 0;
  // Not saved because these lines' book is no longer the one shown.
  QList<StocktakeBookChange> bookChanges;
};

// Saves the sheet in one transaction. The book stock is read again inside it: when any line's
// book is no longer the one the sheet shows, nothing is written and those lines come back in
// bookChanges, so what is written is always what was shown, and each adjustment (count − book)
// brings the stock to the count. The book is kept as it stands, a fraction too, so the sheet
// reads back with the 盈亏 its adjustments wrote. A count that breaks StocktakeCountRule fails
// the save (the connection's lastError() names the line); on any failure nothing is written.
StocktakeSaveResult SaveStocktakeSheet(db::Connection& db, qint64 sheet, const QList<StocktakeLine>& lines,
                                       const QDateTime& now);

}  // namespace sk::stock
