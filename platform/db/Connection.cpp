#include "platform/db/Connection.h"

#include "platform/db/BesideWork.h"
#include "platform/db/QueryGuard.h"
#include "platform/db/SqlFunctions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <thread>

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

namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr int kCacheKib = 65536;

// Writes of the program's own connections (not workers') that wait for the file or run now.
std::atomic<int> g_writers{0};

// Counts a statement as running while alive.
class Stepping {
 public:
  explicit Stepping(std::atomic<int>& n) : n_(n) { ++n_; }
  ~Stepping() { --n_; }
  Stepping(const Stepping&) = delete;
  Stepping& operator=(const Stepping&) = delete;

 private:
  std::atomic<int>& n_;
};
}

void Connection::takeError(sqlite3* db, const QString& sql) {
  if (!db) {
    fail(ClassifyError(SQLITE_MISUSE, 0, errorOf(nullptr)));
    return;
  }
  // The engine does not always keep the system's reason of a failed write (a file that may
  // not grow says only "disk I/O error"); errno, cleared before each statement, still has it.
  int systemError = sqlite3_system_errno(db);
  if (systemError == 0) systemError = errno;
  DbError e = ClassifyError(sqlite3_extended_errcode(db), systemError, errorOf(db));
  if (e.kind == ErrorKind::ValueRefused && e.table.isEmpty()) e.table = StatementTable(sql);
  fail(e);
}

void Connection::fail(const DbError& e) {
  error_ = e;
  if (depth_ > 0 && e.isError() && !transactionError_) transactionError_ = e;
}

bool Connection::transactionLost() {
  if (depth_ <= 0 || !db_ || !sqlite3_get_autocommit(db_)) return false;
  error_ = transactionError_ ? *transactionError_
                             : ClassifyError(SQLITE_ERROR, 0, QStringLiteral("事务已被数据库撤销"));
  return true;
}

void Connection::setLastError(const QString& e, int code) {
  if (e == error_.message && error_.isError()) return;
  DbError d;
  if (!e.isEmpty()) {
    d = ClassifyError(code, 0, e);
    d.fromEngine = false;
    if (d.kind == ErrorKind::None) d.kind = ErrorKind::Other;
  }
  fail(d);
}

void Connection::setExplainedError(const QString& e) {
  DbError d;
  d.kind = ErrorKind::Explained;
  d.code = SQLITE_ERROR;
  d.message = e;
  fail(d);
}

bool Connection::open(const QString& path) {
  close();
  error_ = {};
  sqlite3* db = nullptr;
  const QByteArray p = path.toUtf8();
  // The file must already be there: a missing file is the caller's to create.
  const int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    takeError(db);
    sqlite3_close(db);
    return false;
  }
  // A file the system lets us only read opens read-only without a word, and every later write
  // would fail: that is no usable database.
  if (sqlite3_db_readonly(db, "main") == 1) {
    fail(ClassifyError(SQLITE_READONLY, 0, QString::fromUtf8(sqlite3_errstr(SQLITE_READONLY))));
    sqlite3_close(db);
    return false;
  }
  return finishOpen(db, path);
}

bool Connection::openImage(const QByteArray& image) {
  close();
  error_ = {};
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    takeError(db);
    sqlite3_close(db);
    return false;
  }
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.size())));
  if (!copy) {
    sqlite3_close(db);
    fail(ClassifyError(SQLITE_NOMEM, 0, QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM))));
    return false;
  }
  std::memcpy(copy, image.constData(), size_t(image.size()));
  // Memory holds no journal file: an image of a file in WAL mode is read as a plain one.
  if (image.size() > 19 && copy[18] == 2 && copy[19] == 2) copy[18] = copy[19] = 1;
  const int rc = sqlite3_deserialize(db, "main", copy, image.size(), image.size(),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  if (rc != SQLITE_OK) {
    takeError(db);
    sqlite3_close(db);
    return false;
  }
  return finishOpen(db, QStringLiteral(":memory:"));
}

bool Connection::finishOpen(sqlite3* db, const QString& path) {
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db, 1);
  if (!registerSqlFunctions(db)) {
    setLastError(QStringLiteral("无法注册数据库函数"), SQLITE_ERROR);
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  owner_ = std::this_thread::get_id();
  // sqlite3_open succeeds on any file; reading the schema is the real check.
  Recordset probe = query("SELECT count(*) FROM sqlite_master");
  // The page cache is 64 MB instead of SQLite's 2 MB: a large shop's goods and sales run to
  // hundreds of MB, and a list's last page or a total otherwise reads every page again
  // through the file system each time.
  if (!probe.isValid() || !execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=FULL") ||
      !execute("PRAGMA foreign_keys=OFF") || !execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kCacheKib))) {
    const DbError err = error_;
    sqlite3_close(db_);
    db_ = nullptr;
    error_ = err;
    return false;
  }
  path_ = path;
  depth_ = 0;
  cacheKib_ = kCacheKib;
  cacheChanged_ = false;
  return true;
}

bool Connection::close() {
  if (!db_) return false;
  while (depth_ > 0) rollback();
  dropPrepared();
  if (!worker_ && path_ != QLatin1String(":memory:")) BesideWorkers::instance().closeConnections(path_);
  // Fold the journal back in so the file stands alone; the last close removes the -wal file.
  // The file stays in WAL mode, so opening and closing without a write leaves it byte for byte
  // as it was. A reader of another program may hold the journal: then it stays, and SQLite
  // reads it at the next open (backups go through SQLite, so they hold it too).
  checkpoint(false);
  const int rc = sqlite3_close(db_);
  if (rc != SQLITE_OK) {
    takeError(db_);
    sqlite3_close_v2(db_);
  }
  db_ = nullptr;
  path_.clear();
  return rc == SQLITE_OK;
}

namespace {
constexpr size_t kPreparedStatements = 32;
}  // namespace

sqlite3_stmt* Connection::prepare(const QString& sql, const QVariantList& args, bool guarded, QByteArray& key) {
  if (!db_) {
    takeError(nullptr);
    return nullptr;
  }
  if (transactionLost()) return nullptr;
  // A connection is the thread's that opened it: work on another thread has its own.
  if (std::this_thread::get_id() != owner_) {
    qCritical("A database connection was used on a thread other than its own: %s", qPrintable(sql));
    setLastError(QStringLiteral("程序内部错误：数据库连接不能在另一个线程中使用"), SQLITE_MISUSE);
    return nullptr;
  }
  if (stop_ && stop_->load()) {
    fail(ClassifyError(SQLITE_INTERRUPT, 0, QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT))));
    return nullptr;
  }
  errno = 0;
  const QByteArray text = sql.toUtf8();
  key = (guarded ? QByteArrayLiteral("g:") : QByteArrayLiteral("p:")) + text;
  sqlite3_stmt* st = nullptr;
  for (auto it = prepared_.rbegin(); it != prepared_.rend(); ++it) {
    if (it->key == key) {
      st = it->statement;
      prepared_.erase(std::next(it).base());
      break;
    }
  }
  if (!st) {
    const char* tail = nullptr;
    int rc;
    {
      std::optional<QueryGuard> guard;
      if (guarded) guard.emplace(db_);
      rc = sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail);
    }
    if (rc != SQLITE_OK || !st) {
      if (rc != SQLITE_OK) takeError(db_);
      else setLastError(QStringLiteral("空语句"), SQLITE_MISUSE);
      sqlite3_finalize(st);
      return nullptr;
    }
    if (guarded) {
      // Exactly one read-only statement.
      const bool moreText = tail && QString::fromUtf8(tail).trimmed().remove(';').trimmed().size() > 0;
      if (moreText || !sqlite3_stmt_readonly(st)) {
        setLastError(QStringLiteral("只允许一条查询语句"), SQLITE_ERROR);
        sqlite3_finalize(st);
        return nullptr;
      }
    }
  }
  const int paramCount = sqlite3_bind_parameter_count(st);
  if (paramCount != args.size()) {
    setLastError(QStringLiteral("参数个数不符：需要 %1 个，给了 %2 个").arg(paramCount).arg(args.size()), SQLITE_RANGE);
    sqlite3_finalize(st);
    return nullptr;
  }
  for (int i = 0; i < args.size(); ++i) {
    if (!bindValue(st, i + 1, args[i])) {
      takeError(db_);
      sqlite3_finalize(st);
      return nullptr;
    }
  }
  return st;
}

void Connection::release(QByteArray key, sqlite3_stmt* st) {
  if (!sqlite3_stmt_readonly(st)) {
    sqlite3_finalize(st);
    return;
  }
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

Recordset Connection::run(const QString& sql, const QVariantList& args, bool guarded) {
  QByteArray key;
  sqlite3_stmt* st = prepare(sql, args, guarded, key);
  if (!st) return {};
  const int cols = sqlite3_column_count(st);
  QStringList names;
  for (int i = 0; i < cols; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
  std::vector<QVariantList> rows;
  int rc;
  std::optional<QueryTimeLimit> limit;
  if (guarded) limit.emplace(db_, guardTimeLimitMs_);
  const Stepping stepping(stepping_);
  std::optional<Stepping> writer;
  if (!worker_ && depth_ == 0 && !sqlite3_stmt_readonly(st)) writer.emplace(g_writers);
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QVariantList row;
    row.reserve(cols);
    for (int i = 0; i < cols; ++i) row << columnValue(st, i);
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    expired_ = limit && limit->expired();
    if (expired_) setExplainedError(QStringLiteral("查询用时超过 %1 秒，已停止。").arg(guardTimeLimitMs_ / 1000.0));
    else takeError(db_, sql);
    sqlite3_finalize(st);
    return {};
  }
  release(std::move(key), st);
  return Recordset(std::move(names), std::move(rows));
}

bool Connection::guardedForEach(const QString& sql, const QVariantList& args,
                                const std::function<void(const QStringList&)>& names,
                                const std::function<bool(const RowView&)>& row) {
  QByteArray key;
  sqlite3_stmt* st = prepare(sql, args, true, key);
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
      const Stepping stepping(stepping_);
      rc = sqlite3_step(st);
      expired = limit.expired();
    }
    if (rc != SQLITE_ROW) break;
    if (row && !row(view)) {
      rc = SQLITE_DONE;
      break;
    }
  }
  if (rc != SQLITE_DONE) {
    if (expired) setExplainedError(QStringLiteral("查询用时超过 %1 秒，已停止。").arg(guardTimeLimitMs_ / 1000.0));
    else takeError(db_);
    sqlite3_finalize(st);
    return false;
  }
  release(std::move(key), st);
  return true;
}

TextRows Connection::guardedQueryTexts(const QString& sql, const QVariantList& args) {
  TextRows t;
  t.valid = guardedForEach(
      sql, args, [&t](const QStringList& names) { t.fields = names; },
      [&t](const RowView& r) {
        for (int i = 0; i < r.fieldCount(); ++i) t.cells.push_back(r.text(i));
        return true;
      });
  if (!t.valid) {
    t.fields.clear();
    t.cells.clear();
  }
  return t;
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

// A cell is read through its value: each sqlite3_column_* call takes the connection's lock,
// the sqlite3_value_* calls on the value do not. The connection is only used from the thread
// that reads the rows, so nothing changes the value meanwhile; a page of cells then costs one
// lock each instead of two or three.
std::string_view RowView::utf8(int field) const {
  sqlite3_value* v = sqlite3_column_value(st_, field);
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? std::string_view(p, size_t(sqlite3_value_bytes(v))) : std::string_view();
}

QString RowView::text(int field) const {
  sqlite3_value* v = sqlite3_column_value(st_, field);
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return realText(sqlite3_value_double(v));
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
    }
  }
}

bool Connection::execute(const QString& sql, const QVariantList& args) { return run(sql, args, false).isValid(); }

Recordset Connection::query(const QString& sql, const QVariantList& args) { return run(sql, args, false); }

Recordset Connection::guardedQuery(const QString& sql, const QVariantList& args) { return run(sql, args, true); }

bool Connection::executeScript(const QString& sql) {
  if (!db_) {
    takeError(nullptr);
    return false;
  }
  if (transactionLost()) return false;
  errno = 0;
  const Stepping stepping(stepping_);
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    takeError(db_);
    return false;
  }
  return true;
}

bool Connection::setCacheLimit(int kib) {
  if (kib <= 0 || !execute(QStringLiteral("PRAGMA cache_size=-%1").arg(kib))) return false;
  cacheChanged_ = kib != cacheKib_;
  return true;
}

void Connection::restoreSettings() {
  while (depth_ > 0) rollback();
  if (!db_ || !cacheChanged_) return;
  const std::atomic<bool>* stop = stop_;
  stop_ = nullptr;  // putting back is no work to stop
  if (execute(QStringLiteral("PRAGMA cache_size=-%1").arg(cacheKib_))) cacheChanged_ = false;
  stop_ = stop;
}

int Connection::cacheLimit() {
  // Negative: KiB; positive: pages.
  const long long v = query(QStringLiteral("PRAGMA cache_size")).scalar(0).toLongLong();
  return int(v < 0 ? -v : v * query(QStringLiteral("PRAGMA page_size")).scalar(0).toLongLong() / 1024);
}

bool Connection::checkpoint(bool wait) {
  if (!db_) return false;
  if (!wait) sqlite3_busy_timeout(db_, 0);
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (!wait) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (rc != SQLITE_OK) takeError(db_);
  return rc == SQLITE_OK;
}

bool Connection::copyTo(const QString& target) {
  if (!db_) {
    takeError(nullptr);
    return false;
  }
  sqlite3* dest = nullptr;
  if (sqlite3_open_v2(target.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    takeError(dest);
    sqlite3_close(dest);
    return false;
  }
  // A scratch copy: it needs no journal of its own.
  sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
  bool ok = false;
  const Stepping stepping(stepping_);
  if (backup) {
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    ok = step == SQLITE_DONE && finish == SQLITE_OK;
  }
  if (!ok) takeError(dest);
  if (sqlite3_close(dest) != SQLITE_OK) {
    if (ok) takeError(dest);
    sqlite3_close_v2(dest);
    ok = false;
  }
  return ok;
}

long long Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }
int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Connection::begin() {
  if (depth_ == 0) transactionError_.reset();
  // Taking the file for a transaction is a write that waits: work writing in parts beside lets
  // it in.
  std::optional<Stepping> writer;
  if (depth_ == 0 && !worker_) writer.emplace(g_writers);
  const bool ok = depth_ == 0 ? execute("BEGIN IMMEDIATE") : execute(QStringLiteral("SAVEPOINT sk_%1").arg(depth_));
  if (ok) ++depth_;
  return ok;
}

bool Connection::commit() {
  if (depth_ <= 0) {
    setLastError(QStringLiteral("没有进行中的事务"), SQLITE_ERROR);
    return false;
  }
  const bool ok = depth_ == 1 ? execute("COMMIT") : execute(QStringLiteral("RELEASE sk_%1").arg(depth_ - 1));
  if (ok && --depth_ == 0) transactionError_.reset();
  return ok;
}

bool Connection::rollback() {
  if (depth_ <= 0) return false;
  // Undoing is no work to stop: a stopped piece leaves no transaction open.
  const std::atomic<bool>* stop = stop_;
  stop_ = nullptr;
  const bool ok = rollbackLevel();
  stop_ = stop;
  return ok;
}

bool Connection::rollbackLevel() {
  const std::optional<DbError> first = transactionError_;
  bool ok = true;
  // On a full disk or an I/O error the engine has rolled the whole transaction back already:
  // each level is then closed without a statement, which would only fail.
  if (db_ && !sqlite3_get_autocommit(db_)) {
    if (depth_ == 1) {
      ok = execute("ROLLBACK");
    } else {
      const QString name = QStringLiteral("sk_%1").arg(depth_ - 1);
      ok = execute("ROLLBACK TO " + name) && execute("RELEASE " + name);
    }
  }
  --depth_;
  // The first failure is the reason to show, not what the rollback met. When the engine gave
  // the whole transaction up, the outer levels still open keep it for their own statements.
  if (first) error_ = *first;
  if (depth_ == 0 || (db_ && !sqlite3_get_autocommit(db_))) transactionError_.reset();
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

int WritersWaiting() { return g_writers.load(); }

bool isSafeIdentifier(const QString& name) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(name).hasMatch();
}

}  // namespace sk::db
