#pragma once
// The whole database as text, to show that a refused value wrote nothing: every table (the
// autonumber counters included), every row in storage order, every value with its type. And
// whether a message shown to staff carries the database's own English.
#include "platform/db/Connection.h"

#include <QRegularExpression>
#include <QStringList>

namespace sk::test {

inline QString DumpDatabase(db::Connection& db) {
  QStringList out;
  for (const auto& t : db.query("select name from sqlite_master where type = 'table' order by name").rows()) {
    const QString table = t[0].toString();
    out << "[" + table + "]";
    for (const auto& row : db.query("select * from \"" + table + "\" order by rowid").rows()) {
      QStringList cells;
      for (const QVariant& v : row) cells << QString::fromLatin1(v.typeName()) + ":" + v.toString();
      out << cells.join('|');
    }
  }
  return out.join('\n');
}

// Words of the database engine's messages ("CHECK constraint failed", "cannot store TEXT value
// in REAL column", "no such column", …).
inline bool ShowsDatabaseText(const QString& message) {
  static const QRegularExpression english(
      QStringLiteral("constraint|cannot store|column|no such|syntax error|datatype|SQL|database|failed"),
      QRegularExpression::CaseInsensitiveOption);
  return english.match(message).hasMatch();
}

}  // namespace sk::test
