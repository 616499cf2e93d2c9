#pragma once
// A statistics list from a grouping query: one row per group (key, four numbers), then an
// empty row and the "合计：" row with the four sums.
#include "lists/StatisticsCharts.h"

#include <QString>
#include <QVariantList>

namespace sk::ui {
class ReportList;
}

namespace sk::lists {

// Column 0 stays empty, column 1 takes the key, columns 2 to 5 the numbers (NULL reads as 0).
// The data rows are the list's rows less 2. numbers, when given, receives what the data rows
// show: their keys and, for each of the list's number columns, their numbers.
void FillTotalsList(ui::ReportList* list, const QString& sql, const QVariantList& args = {},
                    StatisticsTable* numbers = nullptr);

}  // namespace sk::lists
