#pragma once
// Documents that have no header table: the stock documents (CKSJ) and the stock-take sheets
// (PDSJ) are the lines that share one number (PH), so the bounds and the neighbours of a number
// are read from the lines, each with one query on the index of PH.
#include <QString>
#include <QtGlobal>

namespace sk::stock {

inline const QString StockDocumentLines = QStringLiteral("CKSJ");
inline const QString StocktakeLines = QStringLiteral("PDSJ");

// The smallest and the largest number (0 when there is no line at all).
qint64 FirstDocumentNumber(const QString& table);
qint64 LastDocumentNumber(const QString& table);
// The nearest document above current, else last; current at or above last gives last.
qint64 NextDocumentNumber(const QString& table, qint64 current, qint64 last);
// The nearest document below current, else first; current at or below first gives first.
qint64 PreviousDocumentNumber(const QString& table, qint64 current, qint64 first);

// Which way a document window can step from current: 首张 and 前进 go back, 后退 and 尾张 on. At
// or below the first number only on; else at or above the last only back (so with one document,
// or none, the way on stays open).
struct DocumentNavigation {
  bool back = false;
  bool on = false;
};
DocumentNavigation NavigationAt(qint64 current, qint64 first, qint64 last);

}  // namespace sk::stock
