#pragma once
// A query's rows as texts, read straight from the engine with the rules of Recordset::text
// (NULL reads as "", a whole REAL without its ".0"): what a list page shows, without a value
// object per cell on the way.
#include <QString>
#include <QStringList>
#include <vector>

namespace sk::db {

struct TextRows {
  bool valid = false;  // false when the query failed (the connection's lastError() says why)
  QStringList fields;
  std::vector<QString> cells;  // row after row, fields.size() per row

  int columns() const { return int(fields.size()); }
  int rowCount() const { return fields.isEmpty() ? 0 : int(cells.size()) / columns(); }
  QString& text(int row, int column) { return cells[size_t(row) * size_t(columns()) + size_t(column)]; }
  int fieldIndex(const QString& name) const {  // -1 when missing; case-insensitive
    for (int i = 0; i < fields.size(); ++i)
      if (fields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
};

}  // namespace sk::db
