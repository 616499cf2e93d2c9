#pragma once
// What the schema says of one column, for code that shapes a query to its index.
#include <QMap>
#include <QSet>
#include <QString>

namespace sk::db {

class Connection;

struct ColumnInfo {
  bool found = false;
  QString declaredType;  // as written, upper-cased ("INTEGER", "TEXT")
  QString collation;     // upper-cased ("BINARY", "NOCASE")
  bool primaryKey = false;
  bool strictTable = false;  // values always have the declared type
  bool leadsIndex = false;   // the first column of an index of the table: a seek finds a value
};

// Column of a table in the main schema; found is false when either is missing.
ColumnInfo columnInfo(Connection& db, const QString& table, const QString& column);

// The most characters a CHECK (length(column) <= n) lets column of table (or of the table a
// view's column comes from) hold; 0 when it has no such limit, or either name is no plain name
// or is missing.
int textLengthLimit(Connection& db, const QString& table, const QString& column);

// The tables of the main schema with their columns, names in lower case (the engine compares
// them without regard to case). Empty when the schema cannot be read.
using TableColumns = QMap<QString, QSet<QString>>;
TableColumns tableColumns(Connection& db);

}  // namespace sk::db
