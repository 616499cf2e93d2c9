#include "platform/db/ColumnInfo.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QRegularExpression>

#include <sqlite3.h>

namespace sk::db {

ColumnInfo columnInfo(Connection& db, const QString& table, const QString& column) {
  ColumnInfo info;
  if (!db.isOpen()) return info;
  const QByteArray t = table.toUtf8(), c = column.toUtf8();
  const char *type = nullptr, *collation = nullptr;
  int notNull = 0, primaryKey = 0, autoIncrement = 0;
  // A missing table or column, or any other failure, returns info with found still false.
  if (sqlite3_table_column_metadata(db.handle(), "main", t.constData(), c.constData(), &type, &collation, &notNull,
                                    &primaryKey, &autoIncrement) != SQLITE_OK)
    return info;
  info.found = true;
  info.declaredType = QString::fromUtf8(type ? type : "").toUpper();
  // A null collation is taken as BINARY.
  info.collation = QString::fromUtf8(collation ? collation : "BINARY").toUpper();
  info.primaryKey = primaryKey != 0;
  const Recordset rs =
      db.query(QStringLiteral("select strict from pragma_table_list where schema = 'main' and name = ? collate nocase"), {table});
  info.strictTable = rs.isValid() && rs.scalar(0).toInt() == 1;
  // seqno 0 is an index's first column, so a count above zero means some index begins with column;
  // a primary key counts as leading on its own.
  const Recordset lead = db.query(
      QStringLiteral("select count(*) from pragma_index_list(?) l, pragma_index_info(l.name) i "
                     "where i.seqno = 0 and i.name = ? collate nocase"),
      {table, column});
  info.leadsIndex = info.primaryKey || (lead.isValid() && lead.scalar(0).toInt() > 0);
  return info;
}

int textLengthLimit(Connection& db, const QString& table, const QString& column) {
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // Both names are quoted into SQL text below, so only plain names pass: "a b" returns 0.
  if (!db.isOpen() || !plainName.match(table).hasMatch() || !plainName.match(column).hasMatch()) return 0;
  // The statement is never run: preparing it names where the column comes from, through views.
  const QByteArray sql = QStringLiteral("select \"%1\" from \"%2\"").arg(column, table).toUtf8();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return 0;
  }
  // Both are null for an expression column; they are copied before finalize because they belong to
  // the statement.
  const char* originTable = sqlite3_column_table_name(st, 0);
  const char* originColumn = sqlite3_column_origin_name(st, 0);
  const QString baseTable = QString::fromUtf8(originTable ? originTable : "");
  const QString baseColumn = QString::fromUtf8(originColumn ? originColumn : "");
  sqlite3_finalize(st);
  if (baseTable.isEmpty() || baseColumn.isEmpty()) return 0;
  const Recordset rs = db.query(
      QStringLiteral("select sql from sqlite_schema where type = 'table' and name = ? collate nocase"), {baseTable});
  return rs.isValid() ? CheckLengthLimit(rs.scalar().toString(), baseColumn) : 0;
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
