/*
 * Tracks the chosen line and its field texts; a text the program puts replaces the operator's
 * typing there.
 */
#include "stock/StockLineForm.h"

namespace sk::stock {

StockFieldTexts StockLineForm::texts() const {
  StockFieldTexts out;
  for (int f = 0; f < StockFieldCount; ++f) out[f] = text(f);
  return out;
}

void StockLineForm::choose(int row, const StockFieldTexts& texts) {
  line_.choose(row);
  held_ = texts;
  // The remembered pre-cost composition belonged to the previous line.
  beforeCost_.reset();
}

void StockLineForm::put(int field, const QString& text) {
  line_.drop(field);
  held_[field] = text;
}

}  // namespace sk::stock
