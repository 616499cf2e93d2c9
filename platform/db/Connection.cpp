#include "platform/db/Connection.h"

#include "platform/db/QueryGuard.h"
#include "platform/db/SqlFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <optional>
#include <sqlite3.h>

namespace sk::db {

namespace {

QString errorOf(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("数据库未打开"); }

bool bindValue(sqlite3_stmt* st, int index, const QVariant& v) {
  if (v.isNull() || !v.isValid()) return sqlite3_bind_null(st, index) == SQLITE_OK;
  switch (v.typeId()) {
    case QMetaType::Bool:
      return sqlite3_bind_int64(st, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
      return sqlite3_bind_int64(st, index, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case QMetaType::QDate: {
      const QByteArray t = toDbDate(v.toDate()).toUtf8();
      return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QDateTime: {
      const QByteArray t = toDbDateTime(v.toDateTime()).toUtf8();
      return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
      const QByteArray t = v.toString().toUtf8();
      return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
  }
}

QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i)));
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
    default:
      return QVariant();
  }
}

}  // namespace

Connection::~Connection() { close(); }

bool Connection::open(const QString& path) {
  close();
  lastError_.clear();
  sqlite3* db = nullptr;
  const QByteArray p = path.toUtf8();
  // The file must already be there: a missing file is the caller's to create.
  int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    lastError_ = errorOf(db);
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 5000);
  sqlite3_extended_result_codes(db, 1);
  if (!registerSqlFunctions(db)) {
    lastError_ = QStringLiteral("无法注册数据库函数");
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  // sqlite3_open succeeds on any file; reading the schema is the real check.
  Recordset probe = query("SELECT count(*) FROM sqlite_master");
  if (!probe.isValid() || !execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=FULL") ||
      !execute("PRAGMA foreign_keys=OFF")) {
    const QString err = lastError_;
    sqlite3_close(db_);
    db_ = nullptr;
    lastError_ = err;
    return false;
  }
  path_ = path;
  depth_ = 0;
  return true;
}

bool Connection::close() {
  if (!db_) return false;
  while (depth_ > 0) rollback();
  // Fold the journal back in so the file stands alone (backups pack only that file); the last
  // close removes the -wal file. The file stays in WAL mode, so opening and closing without a
  // write leaves it byte for byte as it was.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    lastError_ = errorOf(db_);
    sqlite3_close_v2(db_);
  }
  db_ = nullptr;
  path_.clear();
  return rc == SQLITE_OK;
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QVariantList& args, bool guarded) {
  if (!db_) {
    lastError_ = errorOf(nullptr);
    return nullptr;
  }
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* st = nullptr;
  const char* tail = nullptr;
  int rc;
  {
    std::optional<QueryGuard> guard;
    if (guarded) guard.emplace(db_);
    rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st, &tail);
  }
  if (rc != SQLITE_OK || !st) {
    lastError_ = rc != SQLITE_OK ? errorOf(db_) : QStringLiteral("空语句");
    sqlite3_finalize(st);
    return nullptr;
  }
  if (guarded) {
    // Exactly one read-only statement.
    const bool moreText = tail && QString::fromUtf8(tail).trimmed().remove(';').trimmed().size() > 0;
    if (moreText || !sqlite3_stmt_readonly(st)) {
      lastError_ = QStringLiteral("只允许一条查询语句");
      sqlite3_finalize(st);
      return nullptr;
    }
  }
  const int paramCount = sqlite3_bind_parameter_count(st);
  if (paramCount != args.size()) {
    lastError_ = QStringLiteral("参数个数不符：需要 %1 个，给了 %2 个").arg(paramCount).arg(args.size());
    sqlite3_finalize(st);
    return nullptr;
  }
  for (int i = 0; i < args.size(); ++i) {
    if (!bindValue(st, i + 1, args[i])) {
      lastError_ = errorOf(db_);
      sqlite3_finalize(st);
      return nullptr;
    }
  }
  return st;
}

Recordset Connection::run(const QString& sql, const QVariantList& args, bool guarded) {
  sqlite3_stmt* st = prepare(sql, args, guarded);
  if (!st) return {};
  const int cols = sqlite3_column_count(st);
  QStringList names;
  for (int i = 0; i < cols; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
  std::vector<QVariantList> rows;
  int rc;
  std::optional<QueryTimeLimit> limit;
  if (guarded) limit.emplace(db_, guardTimeLimitMs_);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QVariantList row;
    row.reserve(cols);
    for (int i = 0; i < cols; ++i) row << columnValue(st, i);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    lastError_ = limit && limit->expired()
                     ? QStringLiteral("查询用时超过 %1 秒，已停止。").arg(guardTimeLimitMs_ / 1000.0)
                     : errorOf(db_);
    sqlite3_finalize(st);
    return {};
  }
  sqlite3_finalize(st);
  return Recordset(std::move(names), std::move(rows));
}

bool Connection::guardedForEach(const QString& sql, const QVariantList& args,
                                const std::function<void(const QStringList&)>& names,
                                const std::function<bool(const RowView&)>& row) {
  sqlite3_stmt* st = prepare(sql, args, true);
  if (!st) return false;
  const int cols = sqlite3_column_count(st);
  if (names) {
    QStringList n;
    for (int i = 0; i < cols; ++i) n << QString::fromUtf8(sqlite3_column_name(st, i));
    names(n);
  }
  const RowView view(st, cols);
  int rc;
  bool expired = false;
  for (;;) {
    {
      // The limit bounds each row's reading, not the time the receiver takes over the rows.
      QueryTimeLimit limit(db_, guardTimeLimitMs_);
      rc = sqlite3_step(st);
      expired = limit.expired();
    }
    if (rc != SQLITE_ROW) break;
    if (row && !row(view)) {
      rc = SQLITE_DONE;
      break;
    }
  }
  if (rc != SQLITE_DONE)
    lastError_ = expired ? QStringLiteral("查询用时超过 %1 秒，已停止。").arg(guardTimeLimitMs_ / 1000.0) : errorOf(db_);
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

RowView::Kind RowView::kind(int field) const {
  switch (sqlite3_column_type(st_, field)) {
    case SQLITE_INTEGER: return Kind::Integer;
    case SQLITE_FLOAT: return Kind::Real;
    case SQLITE_TEXT: return Kind::Text;
    case SQLITE_BLOB: return Kind::Blob;
    default: return Kind::Null;
  }
}

long long RowView::integer(int field) const { return sqlite3_column_int64(st_, field); }

double RowView::real(int field) const { return sqlite3_column_double(st_, field); }

std::string_view RowView::utf8(int field) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, field));
  return p ? std::string_view(p, size_t(sqlite3_column_bytes(st_, field))) : std::string_view();
}

bool Connection::execute(const QString& sql, const QVariantList& args) { return run(sql, args, false).isValid(); }

Recordset Connection::query(const QString& sql, const QVariantList& args) { return run(sql, args, false); }

Recordset Connection::guardedQuery(const QString& sql, const QVariantList& args) { return run(sql, args, true); }

bool Connection::executeScript(const QString& sql) {
  if (!db_) {
    lastError_ = errorOf(nullptr);
    return false;
  }
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    lastError_ = err ? QString::fromUtf8(err) : errorOf(db_);
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool Connection::checkpoint() {
  if (!db_) return false;
  return sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK;
}

long long Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Connection::begin() {
  const bool ok = depth_ == 0 ? execute("BEGIN IMMEDIATE") : execute(QStringLiteral("SAVEPOINT sk_%1").arg(depth_));
  if (ok) ++depth_;
  return ok;
}

bool Connection::commit() {
  if (depth_ <= 0) {
    lastError_ = QStringLiteral("没有进行中的事务");
    return false;
  }
  const bool ok = depth_ == 1 ? execute("COMMIT") : execute(QStringLiteral("RELEASE sk_%1").arg(depth_ - 1));
  if (ok) --depth_;
  return ok;
}

bool Connection::rollback() {
  if (depth_ <= 0) return false;
  bool ok;
  if (depth_ == 1) {
    ok = execute("ROLLBACK");
    if (!ok && sqlite3_get_autocommit(db_)) ok = true;  // the engine already rolled back
  } else {
    const QString name = QStringLiteral("sk_%1").arg(depth_ - 1);
    ok = execute("ROLLBACK TO " + name) && execute("RELEASE " + name);
  }
  --depth_;
  return ok;
}

QString toDbDateTime(const QDateTime& dt) {
  return dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

QString toDbDate(const QDate& d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
}

QDateTime fromDbDateTime(const QString& text) {
  QDateTime dt = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!dt.isValid()) dt = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
  return dt;
}

bool isSafeIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

}  // namespace sk::db
