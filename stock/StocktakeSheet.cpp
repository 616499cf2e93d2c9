#include "stock/StocktakeSheet.h"

#include "stock/GoodsRules.h"

#include <algorithm>

namespace sk::stock {

int StocktakeSheet::rowOf(const QString& barcode) const {
  for (int row = 0; row < lines_.size(); ++row)
    if (lines_[row].barcode == barcode) return row;
  return -1;
}

values::NumberSum StocktakeSheet::bookTotal() const {
  values::NumberSum total;
  for (const StocktakeSheetLine& l : lines_) total.add(l.book);
  return total;
}

values::NumberSum StocktakeSheet::countedTotal() const {
  values::NumberSum total;
  for (const StocktakeSheetLine& l : lines_) total.add(double(l.counted));
  return total;
}

values::NumberSum StocktakeSheet::differenceTotal() const { return countedTotal().minus(bookTotal()); }

void StocktakeSheet::show(qint64 number, QList<StocktakeSheetLine> lines, const QDateTime& time) {
  number_ = number;
  editing_ = false;
  time_ = time;
  lines_ = std::move(lines);
  counted_ = false;
  choose(-1);
}

void StocktakeSheet::startNew(qint64 number, const QDateTime& now) {
  number_ = number;
  editing_ = true;
  time_ = now;
  startCounting();
}

void StocktakeSheet::startCounting() {
  lines_.clear();
  counted_ = false;
  choose(-1);
}

void StocktakeSheet::addBookLine(const QString& barcode, double book) { lines_.append(bookLine(barcode, book, scanning_)); }

StocktakeSheetLine StocktakeSheet::bookLine(const QString& barcode, double book, bool scanning) {
  return {0, barcode, book, scanning ? 0 : PrefilledCount(book)};
}

void StocktakeSheet::addBookLines(QList<StocktakeSheetLine> lines) {
  if (lines_.isEmpty()) lines_ = std::move(lines);
  else lines_.append(lines);
}

void StocktakeSheet::removeChosenLine() {
  const int row = chosen_.row();
  if (row < 0 || row >= lines_.size()) return;
  lines_.removeAt(row);
  counted_ = true;
  choose(std::min(row, lineCount() - 1));
}

void StocktakeSheet::takeBookChanges(const QList<StocktakeBookChange>& changes) {
  for (const StocktakeBookChange& c : changes) {
    const int row = rowOf(c.barcode);
    if (row >= 0) lines_[row].book = c.now;
  }
}

void StocktakeSheet::choose(int row) {
  chosen_.choose(row < lineCount() ? row : -1);
}

QString StocktakeSheet::countsRefusal() {
  const QString standing = chosen_.refusal(StocktakeCountBox);
  if (!standing.isEmpty()) return standing;
  for (int row = 0; row < lines_.size(); ++row) {
    const QString why =
        values::CheckNumberValue(StocktakeCountField, double(lines_[row].counted), StocktakeCountRule());
    if (why.isEmpty()) continue;
    choose(row);
    return why;
  }
  return {};
}

QList<StocktakeLine> StocktakeSheet::linesToSave() const {
  QList<StocktakeLine> out;
  out.reserve(lines_.size());
  for (const StocktakeSheetLine& l : lines_) out.append({l.barcode, l.counted, l.book});
  return out;
}

QString StocktakeSheet::boxText(int box) const {
  if (chosen_.isTyped(box)) return chosen_.text(box);
  if (!chosen_.hasLine()) return {};
  const StocktakeSheetLine& l = lines_.at(chosen_.row());
  switch (box) {
    case StocktakeBarcodeBox: return l.barcode;
    case StocktakeBookBox: return values::NumberText(l.book);
    case StocktakeCountBox: return QString::number(l.counted);
    default: return {};
  }
}

bool StocktakeSheet::boxOpen(int box) const {
  return editing_ && (box != StocktakeCountBox || chosen_.hasLine());
}

void StocktakeSheet::typeIntoBox(int box, const QString& text) {
  if (!editing_) return;
  if (box == StocktakeBarcodeBox) chosen_.type(box, text);
  else if (box == StocktakeCountBox) ApplyCountedQuantity(text);
}

QString StocktakeSheet::finishBox(int box, bool leaving) {
  if (box == StocktakeCountBox) {
    // A count refused is said; leaving the box drops it (the line kept its count), Enter keeps
    // it to be put right. A count taken is shown as the line holds it.
    return chosen_.finish(box, leaving);
  }
  if (box != StocktakeBarcodeBox) return {};
  justScanned_ = false;
  // Only a barcode typed or scanned is taken; the chosen line's own, which choosing it put
  // there, is no scan. A text that names no goods (a part of a barcode included) is refused, and
  // leaving the box shows the chosen line's barcode again: it never stands beside another line's
  // book and count. An empty box (ready for the next scan) is nothing.
  if (!editing_ || !chosen_.isTyped(box)) return {};
  const QString typed = chosen_.text(box);
  if (typed.isEmpty()) return {};
  const QString why = ScanStocktakeBarcode(typed);
  if (why.isEmpty()) return {};
  chosen_.type(box, typed, why);
  if (leaving) chosen_.leave(box);
  return why;
}

void StocktakeSheet::ApplyCountedQuantity(const QString& text) {
  const int row = chosen_.row();
  if (row < 0) return;
  if (!chosen_.isTyped(StocktakeCountBox)) countBefore_ = lines_[row].counted;
  const values::NumberCheck c = values::CheckNumber(StocktakeCountField, text, StocktakeCountRule());
  chosen_.type(StocktakeCountBox, text, c.ok ? QString() : c.message);
  lines_[row].counted = c.ok ? qint64(c.value) : countBefore_;
  if (c.ok) counted_ = true;
}

QString StocktakeSheet::ScanStocktakeBarcode(const QString& barcode) {
  int row = rowOf(barcode);
  if (row < 0) {
    // It joins with the book the save will write it with (a line deleted and scanned back
    // included), and only as goods of the shop: a mis-scan would become stock of nothing. Its
    // count starts as every line's does: at its book by hand, at 0 scanning.
    const StocktakeJoin join = join_ ? join_(barcode) : StocktakeJoin{};
    if (!join.refusal.isEmpty()) return join.refusal;
    addBookLine(barcode, join.book);
    row = lineCount() - 1;
    counted_ = true;
  }
  choose(row);
  justScanned_ = true;
  if (scanning_) {
    lines_[row].counted += 1;
    counted_ = true;
    // Counted once: the box is empty for the next scan, so leaving it again counts nothing.
    chosen_.type(StocktakeBarcodeBox, QString());
  }
  return {};
}

}  // namespace sk::stock
