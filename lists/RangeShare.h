#pragma once
// Whether the rows of a condition are best read through the condition's index or otherwise:
// rows that are a large share of the table cost less read straight through it (or along the
// index of a list's order) than found in the index and then fetched row by row from all over
// the file. Counted through the condition's index and stopped at the number that decides, so
// judging costs little beside the read it chooses.
#include "lists/DateGrouping.h"

#include <QString>
#include <QVariantList>

namespace sk::db {
class Connection;
}

namespace sk::lists {

// The rows of source (a table or view) where condition holds (args bound to its ?s), counted
// up to limit at most. source and condition are the program's own text.
qint64 CountUpTo(db::Connection& db, const QString& source, const QString& condition, const QVariantList& args,
                 qint64 limit);

// True when at least a quarter of table's rows have column in range. table and column must be
// plain names (anything else gives false).
bool RangeHoldsLargeShare(db::Connection& db, const QString& table, const QString& column, const DateRange& range);
// The same on the program's connection.
bool RangeHoldsLargeShare(const QString& table, const QString& column, const DateRange& range);

}  // namespace sk::lists
