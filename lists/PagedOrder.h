#pragma once
// The order a paged list reads its rows in, made total, and the same order turned round. A
// page past the middle of a long list is read from its end: the order turned round, a few
// rows in, and the page's rows turned back, instead of skipping every row before it. That
// gives the same rows only when the order tells every two rows apart, so an order with ties
// gets the row key after its own terms, in both directions.
#include <QString>
#include <QStringList>

namespace sk::lists {

// The terms of an ORDER BY text, trimmed, split at the commas outside brackets and quotes.
QStringList OrderTerms(const QString& orderBy);

// True when the term's expression is a row key: a column named ID (of any table) or rowid.
bool IsRowKeyTerm(const QString& term);

// orderBy with key appended when none of its terms is a row key; rows that tie on every term
// then come in key order, as a sort of rows read in their stored order gives them. Empty
// stays empty.
QString TotalOrder(const QString& orderBy, const QString& key = QStringLiteral("ID"));

// Each term turned round: asc and desc swapped, NULLS FIRST and NULLS LAST swapped (a NULL
// is the smallest value, so it moves to the other end with the direction), a collation kept.
QString ReversedOrder(const QString& orderBy);

// The one table that sql reads when it is a plain "select <fields> from <table> [where …]"
// (no join, compound, grouping, order or limit); empty otherwise. Such a list with no order of
// its own shows its rows as a scan of that table reads them: in stored (rowid) order.
QString PlainSelectTable(const QString& sql);

// A plain select of one table (as PlainSelectTable) cut in two: "select <fields>" and
// "from <table> [where …]". Empty when sql is no such select; fields and source empty (the
// table kept) when its fields hold a value to bind, which would then come out of turn.
struct PlainSelectParts {
  QString fields;  // select <fields>
  QString table;
  QString source;  // from <table> [where …]
};
PlainSelectParts SplitPlainSelect(const QString& sql);

}  // namespace sk::lists
