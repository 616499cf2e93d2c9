#pragma once
// The changes of a stock document being edited, kept apart from the database until 保存
// writes them all in one transaction. What other windows save meanwhile (a sale at the till, a
// supplier added through the picker) is theirs and stays whatever becomes of the document;
// 取消 forgets only the document's own changes. Reads made during the edit (the goods of a
// barcode, whether a supplier exists, the next article number) see the document's changes
// over the database.
//
// The window checks the typed values at their fields first. Each change is then tried on the
// database as it is made, after the document's earlier changes, in a transaction rolled back at
// once: a change the database would still refuse is refused then, and nothing is kept. A goods
// item made new by a line is written only when the document is saved with such a line.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "stock/GoodsBarcode.h"

namespace sk::stock {

// A goods row as the stock document writes it into SPSJ; every value as the fields show it.
struct StockGoods {
  QString barcode, articleNumber, name, category, season, variety, colour, size, remark;
  QString salePrice, costPrice, points;
};

// What every line of a document carries: supplier, document type and date.
struct StockLineHeader {
  QString supplier;
  QString type;
  QDateTime date;
};

// A line's own values besides its barcode, as typed.
struct StockLineValues {
  QString costPrice, salePrice, quantity;
};

class StockDocumentDraft {
 public:
  // Lines are named by a key: an existing line by its CKSJ.ID, a line added here by a negative
  // number until the save gives it an ID.
  struct Saved {
    qint64 number = 0;
    QHash<qint64, qint64> lineIds;  // key of each added line → its CKSJ.ID
  };

  // number: the document's; a new document's is only shown meanwhile: the save takes the
  // number after the largest one in CKSJ at that moment.
  void start(qint64 number, bool isNew);
  void discard();
  bool isOpen() const { return open_; }
  bool isNew() const { return isNew_; }
  qint64 number() const { return number_; }
  bool hasChanges() const { return !ops_.isEmpty(); }

  // The goods of a barcode: this document's version, else SPSJ's.
  std::optional<StockGoods> goods(const QString& barcode) const;
  bool goodsExists(const QString& barcode) const;
  // Goods this document writes, for the next article number.
  QList<UnsavedGoods> unsavedGoods() const;
  // A supplier this document adds (not in GYSSJ yet).
  bool addsSupplier(const QString& name) const;

  // A line with its goods row: inserted when neither SPSJ nor this document has the barcode,
  // else updated. key receives the new line's key.
  bool addLine(const StockGoods& goods, const StockLineHeader& header, const StockLineValues& values, qint64* key,
               QString* error);
  // goods (when given) updates the goods row of its barcode; the header goes into every line
  // of the document; the line takes the values.
  bool modifyLine(qint64 key, const std::optional<StockGoods>& goods, const StockLineHeader& header,
                  const StockLineValues& values, QString* error);
  bool deleteLine(qint64 key, QString* error);
  bool addSupplier(const QString& name, QString* error);

  // Writes every change in one transaction; nothing is written when it fails (error says why)
  // and the changes stay for another try.
  std::optional<Saved> save(QString* error);

  // One change, in the order made.
  struct Op {
    enum class Kind { Goods, AddLine, Header, UpdateLine, DeleteLine, Supplier } kind;
    StockGoods goods;         // Goods; AddLine and UpdateLine: the barcode
    bool insertGoods = false; // Goods: made as a new goods item
    StockLineHeader header;   // AddLine, Header
    StockLineValues values;   // AddLine, UpdateLine
    qint64 key = 0;           // AddLine, UpdateLine, DeleteLine
    QString supplier;         // Supplier
  };

 private:
  bool tryWith(const QList<Op>& more, QString* error) const;

  bool open_ = false;
  bool isNew_ = false;
  qint64 number_ = 0;
  qint64 nextKey_ = -1;
  QList<Op> ops_;
};

}  // namespace sk::stock
