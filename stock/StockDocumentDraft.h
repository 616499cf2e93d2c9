#pragma once
// What a stock document being edited still has to write besides its lines: the goods rows its
// lines describe and the suppliers it adds. Nothing reaches the database until 保存 writes it
// all, with the document's lines and header, in one transaction. What other windows save
// meanwhile (a sale at the till, a supplier added through the picker) is theirs and stays
// whatever becomes of the document; 取消 forgets only the document's own changes. Reads made
// during the edit (the goods of a barcode, whether a supplier exists, the next article number)
// see the document's changes over the database.
//
// The window checks the typed values at their fields first. Each change is then tried on the
// database as the save would write it, with the document as it stands after the change, in a
// transaction rolled back at once: a change the database would still refuse is refused then,
// and nothing is kept. A goods item the document makes new is written only while a line of the
// document carries it; goods it changes are changed only while a line carries them, and carry
// the prices of their last line in the document.
#include "stock/GoodsBarcode.h"
#include "stock/StockDocument.h"
#include "stock/StockDocumentStore.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::stock {

class StockDocumentDraft {
 public:
  struct Saved {
    qint64 number = 0;
    QHash<qint64, qint64> lineIds;  // key of each added line → its CKSJ.ID
  };

  void start();
  void discard();

  // The goods of a barcode: this document's version, else SPSJ's.
  std::optional<StockGoods> goods(const QString& barcode) const;
  bool goodsExists(const QString& barcode) const;
  // Goods this document writes, for the next article number.
  QList<UnsavedGoods> unsavedGoods() const;
  // A supplier this document adds (not in GYSSJ yet).
  bool addsSupplier(const QString& name) const;

  // The goods of the line of key, priced as after (before without that line) leaves them: when
  // the line was the last of its barcode and the goods carry its prices, they take the prices
  // (and the points, when they carry its points) of the line of the barcode now last. Nothing when their prices stay: the line was an older one,
  // the goods carry other prices (a later document's), or no line of the barcode is left (take
  // then leaves the goods as they were before this document).
  std::optional<StockGoods> goodsWithout(const StockDocument& before, qint64 key, const StockDocument& after) const;

  // Tries document (as it stands after a change) with goods written and supplier added (when
  // given), as the save would write them; on success the goods and the supplier are kept for
  // the save. False, with nothing kept and the error set, when the database refuses.
  bool take(const StockDocument& document, const std::optional<StockGoods>& goods, const QString& supplier,
            QString* error);

  // Writes the document and everything kept in one transaction; nothing is written when it
  // fails (error says why) and the changes stay for another try. A new document takes the
  // number after the largest one in CKSJ at that moment.
  std::optional<Saved> save(const StockDocument& document, QString* error);

 private:
  struct GoodsChange {
    StockGoods goods;
    bool insert = false;  // made new by this document
  };

  // Writes document under number with goods and suppliers (inside the caller's transaction);
  // ids gets the CKSJ.ID of each line added.
  static bool write(db::Connection& db, const QList<GoodsChange>& goods, const QStringList& suppliers,
                    const StockDocument& document, qint64 number, QHash<qint64, qint64>& ids);

  QList<GoodsChange> goods_;
  QStringList suppliers_;
};

}  // namespace sk::stock
