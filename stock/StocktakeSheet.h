#pragma once
// A stock-take sheet as 盘库单 holds it: its number and time, whether it is being counted or
// browsed, the way of counting (by hand or by scanning), and its lines as numbers: per barcode
// the book stock, the whole count and their difference. The window changes it only through
// these operations and draws itself from it after each change; saving writes these lines.
#include "platform/text/NumberText.h"
#include "stock/StocktakeStore.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace sk::stock {

struct StocktakeSheetLine {
  qint64 id = 0;  // PDSJ.ID of a saved line; 0 on a sheet being counted
  QString barcode;
  double book = 0;     // 库存数, to the stock's decimals
  qint64 counted = 0;  // 盘点数, whole pieces
  // 盈亏: what the adjustment of the line writes.
  double difference() const { return StocktakeDifference(double(counted), book); }
};

class StocktakeSheet {
 public:
  qint64 number() const { return number_; }
  bool isEditing() const { return editing_; }
  bool isScanning() const { return scanning_; }
  // When the sheet was counted: a saved sheet's first line's time; invalid for a number without lines.
  const QDateTime& time() const { return time_; }
  int lineCount() const { return int(lines_.size()); }
  const StocktakeSheetLine& line(int row) const { return lines_.at(row); }
  const QList<StocktakeSheetLine>& lines() const { return lines_; }
  // The row of the barcode, -1 when it is not on the sheet.
  int rowOf(const QString& barcode) const;

  // The totals strip: the books, the counts and counts less books, each summed to the
  // decimals its terms have.
  values::NumberSum bookTotal() const;
  values::NumberSum countedTotal() const;
  values::NumberSum differenceTotal() const;

  // A saved sheet, browsed.
  void show(qint64 number, QList<StocktakeSheetLine> lines, const QDateTime& time);
  // A new sheet, counted from now; its lines come with startCounting.
  void startNew(qint64 number, const QDateTime& now);
  // Counted by scanning (自动) or by hand (手动) from the next startCounting on.
  void setScanning(bool scanning) { scanning_ = scanning; }
  // Every line goes: the book is loaded afresh (addBookLine) and nothing counted so far stays.
  void startCounting() { lines_.clear(); }
  // A barcode of the book. By hand its count starts at the book as a whole count
  // (PrefilledCount), scanned at 0.
  void addBookLine(const QString& barcode, double book);
  // The row of a barcode scanned; one the sheet lacks joins it with book and count 0.
  int takeBarcode(const QString& barcode);
  void setCount(int row, qint64 counted);
  // One more piece scanned.
  void countOne(int row) { setCount(row, line(row).counted + 1); }
  void removeLine(int row);
  // Browsed as it stands (nothing was written).
  void stopEditing() { editing_ = false; }

  // The first line whose count StocktakeCountRule refuses (scanned past it), -1 when none.
  int firstRefusedCount() const;
  // The lines as the save writes them.
  QList<StocktakeLine> linesToSave() const;

 private:
  qint64 number_ = 0;
  bool editing_ = false;
  bool scanning_ = false;
  QDateTime time_;
  QList<StocktakeSheetLine> lines_;
};

}  // namespace sk::stock
