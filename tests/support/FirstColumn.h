#pragma once
// What a query found, read the short way tests compare it.
#include "platform/db/Connection.h"

#include <QStringList>

namespace sk::test {

// The first field of every row, as text.
inline QStringList firstColumn(db::Connection& db, const QString& sql, const QVariantList& args = {}) {
  QStringList out;
  for (const auto& row : db.query(sql, args).rows()) out << row[0].toString();
  return out;
}

}  // namespace sk::test
