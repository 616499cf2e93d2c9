#pragma once
// Stock document numbers: a document is the CKSJ lines sharing one PH (no header table), so
// its bounds and its neighbours are read from the lines, each with one query.
#include <QtGlobal>

namespace sk::stock {

// True when some line carries the number (numbers below 1 never count as documents).
bool StockDocumentExists(qint64 number);
// The smallest and the largest number (0 when there is no line at all).
qint64 ReadFirstStockDocument();
qint64 ReadLastStockDocument();
// The nearest document above current, else last; current at or above last gives last.
qint64 NextStockDocument(qint64 current, qint64 last);
// The nearest document below current, else first; current at or below first gives first.
qint64 PreviousStockDocument(qint64 current, qint64 first);

}  // namespace sk::stock
