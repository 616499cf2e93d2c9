#pragma once
// The statements of the stock document: its lines (CKSJ rows of one PH), the goods they carry
// (SPSJ) and the suppliers they name (GYSSJ). The writes run inside the caller's transaction.
#include "stock/StockDocument.h"

#include <QString>
#include <optional>

namespace sk::db {
class Connection;
}

namespace sk::stock {

// A goods row as the stock document writes it into SPSJ.
struct StockGoods {
  QString barcode, articleNumber, name, category, season, variety, colour, size, remark;
  double salePrice = 0, costPrice = 0, points = 0;
};

struct StoredStockDocument {
  std::optional<StockDocumentHeader> header;  // of the first line; none without lines
  QList<StockDocumentLine> lines;
};

// The lines of a document whose goods SPSJ has, in the order written.
StoredStockDocument ReadStockDocument(db::Connection& db, qint64 number);
// Every line of the document, shown or not.
bool DeleteStockDocument(db::Connection& db, qint64 number);
// The number a new document takes now: one above the largest of CKSJ.
std::optional<qint64> NextStockDocumentNumber(db::Connection& db);

std::optional<StockGoods> ReadStockGoods(db::Connection& db, const QString& barcode);
bool StockGoodsExist(db::Connection& db, const QString& barcode);
// GYSSJ.ID of the supplier of that name; empty when there is none.
QString SupplierIdOf(db::Connection& db, const QString& name);

// insert: a new goods item, written only when no row has its barcode yet (LeftAlone when one
// has: another window made it meanwhile); otherwise the row of the barcode is updated, or
// written anew when it has gone meanwhile.
enum class GoodsWrite { Written, LeftAlone, Failed };
GoodsWrite WriteStockGoods(db::Connection& db, const StockGoods& goods, bool insert);
// Added meanwhile through the supplier list: there once is enough.
bool AddSupplierIfMissing(db::Connection& db, const QString& name);
// The new line's CKSJ.ID.
std::optional<qint64> InsertStockLine(db::Connection& db, qint64 number, const StockDocumentHeader& header,
                                      const StockDocumentLine& line);
bool UpdateStockLine(db::Connection& db, const StockDocumentLine& line);
bool DeleteStockLine(db::Connection& db, qint64 id);
// The header into every line of the document.
bool UpdateStockDocumentHeader(db::Connection& db, qint64 number, const StockDocumentHeader& header);

}  // namespace sk::stock
