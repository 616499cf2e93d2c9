#include "bench/BareStatement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <map>
#include <utility>

namespace sk::bench {

namespace {

// Kept for the whole run. A connection closed meanwhile stays allocated while its statements
// live (SQLite keeps it as a zombie), so its handle is never taken by another.
sqlite3_stmt* prepared(sqlite3* db, const QString& sql) {
  static std::map<std::pair<sqlite3*, QByteArray>, sqlite3_stmt*> statements;
  const QByteArray text = sql.toUtf8();
  auto& st = statements[{db, text}];
  if (!st) sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr);
  return st;
}

}  // namespace

qint64 RunBareStatement(sqlite3* db, const QString& sql, const QVariantList& args) {
  sqlite3_stmt* st = prepared(db, sql);
  if (!st) return -1;
  QList<QByteArray> keep;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i].typeId() == QMetaType::QString) {
      keep << args[i].toString().toUtf8();
      sqlite3_bind_text(st, i + 1, keep.last().constData(), int(keep.last().size()), SQLITE_STATIC);
    } else if (args[i].typeId() == QMetaType::Double) {
      sqlite3_bind_double(st, i + 1, args[i].toDouble());
    } else {
      sqlite3_bind_int64(st, i + 1, args[i].toLongLong());
    }
  }
  const int cols = sqlite3_column_count(st);
  qint64 first = -1;
  while (sqlite3_step(st) == SQLITE_ROW) {
    if (first < 0) first = sqlite3_column_int64(st, 0);
    for (int c = 0; c < cols; ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
  }
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return first;
}

}  // namespace sk::bench
