#pragma once
// A stock-take sheet as 盘库单 holds it: its number and time, whether it is being counted or
// browsed, the way of counting (by hand or by scanning), and its lines as numbers: per barcode
// the book stock, the whole count and their difference. It also holds the line chosen and what
// is typed into the entry boxes (ui/ChosenLine), which only draw it (ui/LineBoxes). The window
// changes it only through these operations and draws itself from it after each change; saving
// writes these lines.
#include "platform/text/NumberText.h"
#include "stock/StocktakeStore.h"
#include "ui/ChosenLine.h"
#include "ui/LineBoxes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace sk::stock {

struct StocktakeSheetLine {
  qint64 id = 0;  // PDSJ.ID of a saved line; 0 on a sheet being counted
  QString barcode;
  double book = 0;     // 库存数, to the stock's decimals
  qint64 counted = 0;  // 盘点数, whole pieces
  // 盈亏: what the adjustment of the line writes.
  double difference() const { return StocktakeDifference(double(counted), book); }
};

// The entry boxes: 条码框 takes barcodes typed or scanned (it shows the chosen line's otherwise),
// 库存框 shows the chosen line's book, 盘点框 edits its count.
enum StocktakeBox { StocktakeBarcodeBox, StocktakeBookBox, StocktakeCountBox };

// A barcode the sheet lacks, asked of the shop as it joins: why it cannot join (empty when it
// can), else its book stock now, the one the save writes it with.
struct StocktakeJoin {
  QString refusal;
  double book = 0;
};
using StocktakeJoinLookup = std::function<StocktakeJoin(const QString& barcode)>;

class StocktakeSheet : public ui::LineBoxesModel {
 public:
  explicit StocktakeSheet(StocktakeJoinLookup join = {}) : join_(std::move(join)) {}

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
  void startCounting();
  // A barcode of the book. By hand its count starts at the book as a whole count
  // (PrefilledCount), scanned at 0.
  void addBookLine(const QString& barcode, double book);
  // A book line as addBookLine makes it for that way of counting; any thread.
  static StocktakeSheetLine bookLine(const QString& barcode, double book, bool scanning);
  // The whole book at once, its lines made by bookLine (a large shop's book is read and made
  // beside the window thread).
  void addBookLines(QList<StocktakeSheetLine> lines);
  // The chosen line leaves the sheet; the line that takes its place is chosen, else the one before.
  void removeChosenLine();
  // Something was counted since the book was loaded (a count typed, a scan, a line that joined
  // or left): loading it again would lose it.
  bool anythingCounted() const { return counted_; }
  // Book stocks that moved while counting: those lines show the book now, their counts stay.
  void takeBookChanges(const QList<StocktakeBookChange>& changes);
  // Browsed as it stands (nothing was written).
  void stopEditing() { editing_ = false; }

  // The line chosen (the list's current row), -1 for none. Choosing drops what was typed for the
  // line before.
  int chosenRow() const { return chosen_.row(); }
  void choose(int row);
  // The last barcode finished in 条码框 named a line, which is now chosen (and counted once
  // when scanning).
  bool justScanned() const { return justScanned_; }

  // Why a count still standing in 盘点框 is refused, else the first line whose count breaks
  // StocktakeCountRule (a line scanned past it), chosen; empty when every count passes.
  QString countsRefusal();
  // The lines as the save writes them.
  QList<StocktakeLine> linesToSave() const;

  // The entry boxes.
  QString boxText(int box) const override;
  bool boxOpen(int box) const override;
  void typeIntoBox(int box, const QString& text) override;
  QString finishBox(int box, bool leaving) override;

 private:
  // 盘点框 typed in: the chosen line takes the count when the rule lets it, else it keeps the
  // count it had when the typing began (nothing that passed on the way stays behind).
  void ApplyCountedQuantity(const QString& text);
  // 条码框 finished on a barcode typed or scanned: its line, joining the sheet when it lacks it
  // (its count starting as addBookLine's), is chosen and, scanning, counted once. Why it cannot
  // be taken, else empty.
  QString ScanStocktakeBarcode(const QString& barcode);

  qint64 number_ = 0;
  bool editing_ = false;
  bool scanning_ = false;
  QDateTime time_;
  QList<StocktakeSheetLine> lines_;
  StocktakeJoinLookup join_;
  ui::ChosenLine chosen_;
  // The chosen line's count when typing into 盘点框 began.
  qint64 countBefore_ = 0;
  bool justScanned_ = false;
  bool counted_ = false;
};

}  // namespace sk::stock
