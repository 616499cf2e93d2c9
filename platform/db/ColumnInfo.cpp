#include "platform/db/ColumnInfo.h"

#include "platform/db/Connection.h"

#include <sqlite3.h>

namespace sk::db {

ColumnInfo columnInfo(Connection& db, const QString& table, const QString& column) {
  ColumnInfo info;
  if (!db.isOpen()) return info;
  const QByteArray t = table.toUtf8(), c = column.toUtf8();
  const char *type = nullptr, *collation = nullptr;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  if (sqlite3_table_column_metadata(db.handle(), "main", t.constData(), c.constData(), &type, &collation, &notNull,
                                    &primaryKey, &autoIncrement) != SQLITE_OK)
    return info;
  info.found = true;
  info.declaredType = QString::fromUtf8(type ? type : "").toUpper();
  info.collation = QString::fromUtf8(collation ? collation : "BINARY").toUpper();
  info.primaryKey = primaryKey != 0;
  const Recordset rs =
      db.query(QStringLiteral("select strict from pragma_table_list where schema = 'main' and name = ? collate nocase"), {table});
  info.strictTable = rs.isValid() && rs.scalar(0).toInt() == 1;
  const Recordset lead = db.query(
      QStringLiteral("select count(*) from pragma_index_list(?) l, pragma_index_info(l.name) i "
                     "where i.seqno = 0 and i.name = ? collate nocase"),
      {table, column});
  info.leadsIndex = info.primaryKey || (lead.isValid() && lead.scalar(0).toInt() > 0);
  return info;
}

TableColumns tableColumns(Connection& db) {
  TableColumns result;
  const Recordset rs = db.query(QStringLiteral(
      "SELECT m.name, c.name FROM sqlite_schema m, pragma_table_info(m.name) c"
      " WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
  if (!rs.isValid()) return result;
  for (const auto& row : rs.rows()) result[row.value(0).toString().toLower()].insert(row.value(1).toString().toLower());
  return result;
}

}  // namespace sk::db
