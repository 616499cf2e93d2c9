#include "bench/BareStatement.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QList>

namespace sk::bench {

qint64 RunBareStatement(sqlite3* db, const QString& sql, const QVariantList& args) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr);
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
  sqlite3_finalize(st);
  return first;
}

}  // namespace sk::bench
