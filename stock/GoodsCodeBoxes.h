#pragma once
// The season, variety, colour and size boxes of the goods editor and of the stock document:
// the code tables' texts as items, their codes as item data.
#include <QString>

class QComboBox;

namespace sk::stock {

void FillSeasonBox(QComboBox* box);
void FillVarietyBox(QComboBox* box);
void FillColourBox(QComboBox* box);
void FillSizeBox(QComboBox* box);

// The code of the selected item as decimal text (empty when none is selected).
QString SelectedCode(const QComboBox* box);
// Selects the item of that text; a text no item has leaves the selection as it was.
bool SelectItemText(QComboBox* box, const QString& text);

}  // namespace sk::stock
