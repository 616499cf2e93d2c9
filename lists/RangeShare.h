#pragma once
// Whether the rows of a date range are best read through the date's index or by reading the
// whole table: a range that holds a large share of the rows costs less read straight through
// the table than found in the index and then fetched row by row from all over the file.
#include "lists/DateGrouping.h"

#include <QString>

namespace sk::lists {

// True when at least a quarter of table's rows have column in range. Counted in column's
// index and stopped at that quarter, so judging costs little beside the read it chooses.
// table and column must be plain names (anything else gives false).
bool RangeHoldsLargeShare(const QString& table, const QString& column, const DateRange& range);

}  // namespace sk::lists
