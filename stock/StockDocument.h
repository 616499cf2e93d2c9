#pragma once
// A stock document as 库存操作 holds it: its number, whether it is new, whether it is browsed or
// edited, the header every one of its lines carries (supplier, document type, date), the lines
// as typed values, and the line chosen with what the goods fields show and the operator types
// into them (StockLineForm). The window changes it only through these operations and draws itself
// from it after each change; saving writes exactly this (StockDocumentDraft), so the lines
// always carry the header the window shows.
#include "platform/text/NumberText.h"
#include "stock/StockLineForm.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace sk::stock {

// The document types of 单据类型框, in order; a document may carry any other text.
const QStringList& StockDocumentTypes();
// Types other windows write (a stock-take's adjustment, a points redemption): a document shown
// of one of them is that window's, so a new document does not take its type or its name.
bool IsOtherWindowsStockType(const QString& type);

// Which way a document of a type moves stock: a type ending in 入库 takes goods in, one ending
// in 出库 gives them out, any other (盘点调整, 盘存盈余) either way.
enum class StockDirection { Either, In, Out };
StockDirection DirectionOf(const QString& type);
// The refusal of a quantity whose sign does not agree with the type ("数量必须是负数：退货出库是
// 出库，出库2件请输入-2"); empty when it agrees.
QString CheckQuantityDirection(const QString& field, const QString& type, double quantity);

struct StockDocumentHeader {
  QString supplier;
  QString supplierId;  // GYSSJ.ID of the supplier last looked up or picked; empty: none found
  QString type;
  QDateTime date;
};

struct StockDocumentLine {
  qint64 key = 0;  // CKSJ.ID; a line added during the edit has a negative key until saved
  QString barcode, name, colour, size;
  double quantity = 0, costPrice = 0, salePrice = 0;
  // The points per piece the line gives its goods (a saved line: those its goods had when read).
  double points = 0;
};

// 金额 of a line as the list shows it: quantity × purchase price, to the cent.
double StockLineAmount(const StockDocumentLine& line);

class StockDocument {
 public:
  StockDocument();

  qint64 number() const { return number_; }
  bool isNew() const { return isNew_; }
  bool isEditing() const { return editing_; }
  const StockDocumentHeader& header() const { return header_; }
  const QList<StockDocumentLine>& lines() const { return lines_; }
  // The position of the line of key, -1 when there is none.
  int indexOf(qint64 key) const;
  // The first line whose quantity does not agree with the document type, -1 when all do.
  int firstLineAgainstType() const;
  bool carries(const QString& barcode) const;
  // The position of the last line of barcode, -1 when none has it: the line whose prices the
  // goods carry.
  int lastLineOf(const QString& barcode) const;
  // Saved lines deleted during the edit.
  const QList<qint64>& removedLines() const { return removed_; }
  // 数量合计, the quantities summed as they are (1.23456 stays 1.23456), and 金额合计, the sum
  // of the lines' amounts.
  values::NumberSum quantityTotal() const;
  values::NumberSum amountTotal() const;

  // The chosen line and the goods fields. Lines replaced (shown, new, saved) or one removed
  // leave no line chosen.
  const StockLineForm& form() const { return form_; }
  StockLineForm& form() { return form_; }

  // A saved document, browsed: its lines as stored, the header of its first line (a number
  // without lines keeps the header shown before, lines without a date the date).
  void show(qint64 number, const std::optional<StockDocumentHeader>& header, QList<StockDocumentLine> lines);
  // A new document, edited: no lines, dated now; the supplier and type of the one before,
  // unless another window wrote that one (then 采购入库 and no supplier).
  void startNew(qint64 number, const QDateTime& now);
  // The document shown, edited.
  void startEdit();
  // Browsing again. What the edit changed stays shown until another document is.
  void stopEditing();
  // Saved under number; the lines added got the IDs of lineIds (key → CKSJ.ID).
  void saved(qint64 number, const QHash<qint64, qint64>& lineIds);

  // The header. A supplier typed is no longer the one looked up: its ID goes until it is.
  void typeSupplier(const QString& name);
  void takeSupplier(const QString& name, const QString& id);
  void setSupplierId(const QString& id);
  void setType(const QString& type);
  void setDate(const QDateTime& date);

  // Lines. addLine returns the key it gave the line.
  qint64 addLine(StockDocumentLine line);
  void setLineValues(qint64 key, double quantity, double costPrice, double salePrice, double points);
  void removeLine(qint64 key);
  // Goods described anew: every line of the barcode shows their name, colour and size.
  void describeGoods(const QString& barcode, const QString& name, const QString& colour, const QString& size);

 private:
  qint64 number_ = 0;
  bool isNew_ = false;
  bool editing_ = false;
  StockDocumentHeader header_;
  QList<StockDocumentLine> lines_;
  QList<qint64> removed_;
  qint64 nextKey_ = -1;
  StockLineForm form_;
};

}  // namespace sk::stock
