#include "stock/LabelSheet.h"

#include <algorithm>

namespace sk::stock {

int LabelSheet::addRow(LabelRow row) {
  row.number = rowCount() + 1;
  rows_.append(std::move(row));
  return rowCount() - 1;
}

void LabelSheet::removeChosenRow() {
  const int r = chosen_.row();
  if (r < 0 || r >= rowCount()) return;
  rows_.removeAt(r);
  // The rows after it move up, and so do their numbers: always 1 to n.
  for (int i = r; i < rowCount(); ++i) rows_[i].number = i + 1;
  choose(std::min(r, rowCount() - 1));
}

void LabelSheet::choose(int row) {
  chosen_.choose(row < rowCount() ? row : -1);
}

LabelRun LabelSheet::run(double blanks) const {
  LabelRun run;
  run.blanks = blanks;
  for (const LabelRow& r : rows_) run.goods.append({r.barcode, r.name, r.salePrice, double(r.copies)});
  return run;
}

QString LabelSheet::boxText(int box) const {
  if (chosen_.isTyped(box)) return chosen_.text(box);
  // Without a row the box shows the count a row starts at.
  return QString::number(chosen_.hasLine() ? rows_.at(chosen_.row()).copies : 1);
}

bool LabelSheet::boxOpen(int) const { return chosen_.hasLine(); }

void LabelSheet::typeIntoBox(int box, const QString& text) {
  if (box == LabelCopiesBox) SetLabelCopies(text);
}

QString LabelSheet::finishBox(int box, bool leaving) {
  // A count refused is said; leaving drops it (the row kept its count), Enter keeps it to be
  // put right. A count taken is shown as the row holds it.
  return chosen_.finish(box, leaving);
}

void LabelSheet::SetLabelCopies(const QString& text) {
  const int r = chosen_.row();
  if (r < 0) return;
  if (!chosen_.isTyped(LabelCopiesBox)) copiesBefore_ = rows_[r].copies;
  const values::NumberCheck c = values::CheckNumber(LabelCopiesField, text, LabelCopiesRule());
  chosen_.type(LabelCopiesBox, text, c.ok ? QString() : c.message);
  rows_[r].copies = c.ok ? qint64(c.value) : copiesBefore_;
}

}  // namespace sk::stock
