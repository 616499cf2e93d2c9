#pragma once
// What the schema says of one column, for code that shapes a query to its index.
#include <QString>

namespace sk::db {

class Connection;

struct ColumnInfo {
  bool found = false;
  QString declaredType;  // as written, upper-cased ("INTEGER", "TEXT")
  QString collation;     // upper-cased ("BINARY", "NOCASE")
  bool primaryKey = false;
  bool strictTable = false;  // values always have the declared type
};

// Column of a table in the main schema; found is false when either is missing.
ColumnInfo columnInfo(Connection& db, const QString& table, const QString& column);

}  // namespace sk::db
