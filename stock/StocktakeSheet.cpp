#include "stock/StocktakeSheet.h"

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
}

void StocktakeSheet::startNew(qint64 number, const QDateTime& now) {
  number_ = number;
  editing_ = true;
  time_ = now;
  lines_.clear();
}

void StocktakeSheet::addBookLine(const QString& barcode, double book) {
  lines_.append({0, barcode, book, scanning_ ? 0 : PrefilledCount(book)});
}

int StocktakeSheet::takeBarcode(const QString& barcode) {
  const int row = rowOf(barcode);
  if (row >= 0) return row;
  lines_.append({0, barcode, 0, 0});
  return int(lines_.size()) - 1;
}

void StocktakeSheet::setCount(int row, qint64 counted) {
  if (row >= 0 && row < lines_.size()) lines_[row].counted = counted;
}

void StocktakeSheet::removeLine(int row) {
  if (row >= 0 && row < lines_.size()) lines_.removeAt(row);
}

int StocktakeSheet::firstRefusedCount() const {
  for (int row = 0; row < lines_.size(); ++row)
    if (!values::CheckNumberValue(StocktakeCountField, double(lines_[row].counted), StocktakeCountRule()).isEmpty())
      return row;
  return -1;
}

QList<StocktakeLine> StocktakeSheet::linesToSave() const {
  QList<StocktakeLine> out;
  out.reserve(lines_.size());
  for (const StocktakeSheetLine& l : lines_) out.append({l.barcode, l.counted});
  return out;
}

}  // namespace sk::stock
