#include "platform/db/Connection.h"

#include "platform/db/QueryGuard.h"
#include "platform/db/Recordset.h"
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

// The field as Recordset::text reads it, without the value in between.
QString columnText(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QString::number(qlonglong(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return realText(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    default:
      return {};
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
  // The page cache is 64 MB instead of SQLite's 2 MB: a large shop's goods and sales run to
  // hundreds of MB, and a list's last page or a total otherwise reads every page again
  // through the file system each time.
  if (!probe.isValid() || !execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=FULL") ||
      !execute("PRAGMA foreign_keys=OFF") || !execute("PRAGMA cache_size=-65536")) {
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
  dropPrepared();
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

namespace {
constexpr size_t kPreparedStatements = 32;
}  // namespace

sqlite3_stmt* Connection::takePrepared(const QByteArray& key) {
  for (auto it = prepared_.rbegin(); it != prepared_.rend(); ++it) {
    if (it->key == key) {
      sqlite3_stmt* st = it->statement;
      prepared_.erase(std::next(it).base());
      return st;
    }
  }
  return nullptr;
}

void Connection::keepPrepared(QByteArray key, sqlite3_stmt* st) {
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (prepared_.size() >= kPreparedStatements) {
    sqlite3_finalize(prepared_.front().statement);
    prepared_.erase(prepared_.begin());
  }
  prepared_.push_back({std::move(key), st});
}

void Connection::dropPrepared() {
  for (const Prepared& p : prepared_) sqlite3_finalize(p.statement);
  prepared_.clear();
}

bool Connection::runRows(const QString& sql, const QVariantList& args, bool guarded, QStringList& names,
                         const std::function<void(sqlite3_stmt*, int)>& onRow) {
  if (!db_) {
    lastError_ = errorOf(nullptr);
    return false;
  }
  const QByteArray text = sql.toUtf8();
  QByteArray key = (guarded ? QByteArrayLiteral("g:") : QByteArrayLiteral("p:")) + text;
  sqlite3_stmt* st = takePrepared(key);
  int rc;
  if (!st) {
    const char* tail = nullptr;
    {
      std::optional<QueryGuard> guard;
      if (guarded) guard.emplace(db_);
      rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    }
    if (rc != SQLITE_OK || !st) {
      lastError_ = rc != SQLITE_OK ? errorOf(db_) : QStringLiteral("空语句");
      sqlite3_finalize(st);
      return false;
    }
    if (guarded) {
      // Exactly one read-only statement.
      const bool moreText = tail && QString::fromUtf8(tail).trimmed().remove(';').trimmed().size() > 0;
      if (moreText || !sqlite3_stmt_readonly(st)) {
        lastError_ = QStringLiteral("只允许一条查询语句");
        sqlite3_finalize(st);
        return false;
      }
    }
  }
  const int paramCount = sqlite3_bind_parameter_count(st);
  if (paramCount != args.size()) {
    lastError_ = QStringLiteral("参数个数不符：需要 %1 个，给了 %2 个").arg(paramCount).arg(args.size());
    sqlite3_finalize(st);
    return false;
  }
  for (int i = 0; i < args.size(); ++i) {
    if (!bindValue(st, i + 1, args[i])) {
      lastError_ = errorOf(db_);
      sqlite3_finalize(st);
      return false;
    }
  }
  const int cols = sqlite3_column_count(st);
  names.clear();
  for (int i = 0; i < cols; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st, cols);
  if (rc != SQLITE_DONE) {
    lastError_ = errorOf(db_);
    sqlite3_finalize(st);
    return false;
  }
  // Statements that write are made afresh each time; reads are kept for the next run.
  if (sqlite3_stmt_readonly(st)) keepPrepared(std::move(key), st);
  else sqlite3_finalize(st);
  return true;
}

Recordset Connection::run(const QString& sql, const QVariantList& args, bool guarded) {
  QStringList names;
  std::vector<QVariantList> rows;
  const bool ok = runRows(sql, args, guarded, names, [&rows](sqlite3_stmt* st, int cols) {
    QVariantList row;
    row.reserve(cols);
    for (int i = 0; i < cols; ++i) row << columnValue(st, i);
    rows.push_back(std::move(row));
  });
  return ok ? Recordset(std::move(names), std::move(rows)) : Recordset();
}

TextRows Connection::guardedQueryTexts(const QString& sql, const QVariantList& args) {
  TextRows t;
  t.valid = runRows(sql, args, true, t.fields, [&t](sqlite3_stmt* st, int cols) {
    for (int i = 0; i < cols; ++i) t.cells.push_back(columnText(st, i));
  });
  if (!t.valid) t.fields.clear();
  return t;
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
