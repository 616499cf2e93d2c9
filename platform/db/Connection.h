#pragma once
// The one connection to the shop database. Every value reaches SQL as a bound parameter.
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextRows.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sk::db {

// One row of a streamed query; valid only inside the callback that receives it.
class RowView {
 public:
  enum class Kind { Null, Integer, Real, Text, Blob };
  int fieldCount() const { return fields_; }
  Kind kind(int field) const;
  long long integer(int field) const;
  double real(int field) const;
  std::string_view utf8(int field) const;  // the value as UTF-8 text
  // The value as a list shows it: empty for NULL, a whole number without decimals.
  QString text(int field) const;

 private:
  friend class Connection;
  RowView(sqlite3_stmt* st, int fields) : st_(st), fields_(fields) {}
  sqlite3_stmt* st_;
  int fields_;
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens path (which must exist) and checks it with a probe query; registers the SQL
  // functions and the zh collation. False with lastError() set when it is no database.
  bool open(const QString& path);
  // Opens a private in-memory copy of a database image (the bytes of a database file).
  bool openImage(const QByteArray& image);
  // Checkpoints the journal back into the file so it stands alone (unless another reader holds
  // it: close never waits for one); false when nothing was open.
  bool close();
  bool isOpen() const { return db_ != nullptr; }
  const QString& path() const { return path_; }

  // Runs one statement with bound values (QVariant null → NULL; QDate/QDateTime → date text).
  bool execute(const QString& sql, const QVariantList& args = {});
  // Runs a query and reads every row; an invalid Recordset on failure.
  Recordset query(const QString& sql, const QVariantList& args = {});
  // Runs SQL that is data by design (saved field expressions, search conditions) through the
  // guard: one statement, read-only, only reads and functions allowed.
  Recordset guardedQuery(const QString& sql, const QVariantList& args = {});
  // The same guard, for results too large to hold: names gets the column names, then row
  // gets each row as it is read and kept by nobody (returning false stops early). False on
  // failure, with lastError() set.
  bool guardedForEach(const QString& sql, const QVariantList& args,
                      const std::function<void(const QStringList&)>& names,
                      const std::function<bool(const RowView&)>& row);
  // A guarded query's rows, each field as the text Recordset::text gives: for list pages.
  TextRows guardedQueryTexts(const QString& sql, const QVariantList& args = {});
  // The longest a guarded query may run before it is stopped with an error (milliseconds).
  void setGuardTimeLimit(int ms) { guardTimeLimitMs_ = ms; }
  int guardTimeLimit() const { return guardTimeLimitMs_; }
  // Runs several statements with no values (schema scripts).
  bool executeScript(const QString& sql);

  // Folds the write-ahead journal into the file, so the file alone holds every commit. Without
  // wait it gives up at once when another connection stands in the way.
  bool checkpoint(bool wait = true);
  // Copies the database as this connection sees it, every commit included (also those still in
  // the journal), into a new file at target through SQLite's backup.
  bool copyTo(const QString& target);

  // The page cache: at most kib KiB of the file kept in memory (64 MB once opened). Lowered,
  // the pages above it are given up.
  bool setCacheLimit(int kib);
  int cacheLimit();

  long long lastInsertId() const;
  int changes() const;
  // The last failure's text as the engine (or the program) gave it. Inside a transaction the
  // first failure is kept: the rollback, and every statement refused after the engine rolled
  // back by itself (a full disk, an I/O error), leave it as the reason.
  const QString& lastError() const { return error_.message; }
  // The engine's primary result code of the last failure (SQLite's: 8 read-only, 11 damaged, 26 no database).
  int lastErrorCode() const { return error_.code & 0xff; }
  // What kind of failure that was, with the column and rule of a refused value.
  const DbError& lastDbError() const { return error_; }
  // A failure of the program's own, of the kind code gives (1: a fault of the program); empty
  // text clears it. Setting the reason already kept changes nothing.
  void setLastError(const QString& e, int code = 1);
  // Puts back a failure read earlier with lastDbError(), kind and all.
  void restoreError(const DbError& e) { fail(e); }
  // A reason the program states in the staff's words (a record deleted meanwhile).
  void setExplainedError(const QString& e);

  // Nested transactions: the outer level is BEGIN IMMEDIATE, inner ones savepoints.
  bool begin();
  bool commit();
  // Undoes the innermost level; the reason of the first failure in it stays lastError().
  bool rollback();
  int transactionDepth() const { return depth_; }

  sqlite3* handle() const { return db_; }

  // While *stop is true every statement this connection starts fails as interrupted (work
  // stopped from another thread, whose running statement sqlite3_interrupt ends). nullptr: none.
  void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
  // A worker's own connection (BesideWorkers); closing any other connection to a file closes
  // the workers' connections to it as well, so that the last one closed folds the journal in.
  void setWorkerConnection() { worker_ = true; }
  // Whether a statement is running on it now (any thread may ask).
  bool statementRunning() const { return stepping_.load() > 0; }
  // Puts back what a piece of work may have changed of it (a transaction left open, the page
  // cache's limit).
  void restoreSettings();

 private:
  // The statement ready to step, or nullptr with the error set. key names it for release().
  sqlite3_stmt* prepare(const QString& sql, const QVariantList& args, bool guarded, QByteArray& key);
  // Done with a statement: a read is kept prepared for the next run of the same text (a list
  // page, a barcode look-up), since parsing and planning cost as much as running it; a
  // statement that writes is finalized. Guarded and plain runs keep theirs apart, since only
  // the former passed the guard.
  void release(QByteArray key, sqlite3_stmt* st);
  void dropPrepared();
  Recordset run(const QString& sql, const QVariantList& args, bool guarded);
  // The engine's last failure; sql, the statement that met it, names the table of a refused
  // value where the engine does not (a CHECK).
  void takeError(sqlite3* db, const QString& sql = {});
  // Records a failure; the first one inside a transaction is kept for its rollback.
  void fail(const DbError& e);
  // True (with the kept reason as the error) when the engine has rolled back a transaction
  // that is still open here: no statement may run as if it were inside it.
  bool transactionLost();
  bool rollbackLevel();
  bool finishOpen(sqlite3* db, const QString& path);

  struct Prepared {
    QByteArray key;
    sqlite3_stmt* statement;
  };
  std::vector<Prepared> prepared_;  // most recently used last
  sqlite3* db_ = nullptr;
  QString path_;
  DbError error_;
  std::optional<DbError> transactionError_;  // the first failure of the open transaction
  int depth_ = 0;
  int guardTimeLimitMs_ = 10000;
  bool expired_ = false;  // the last guarded statement met its time limit
  const std::atomic<bool>* stop_ = nullptr;
  std::atomic<int> stepping_{0};
  int cacheKib_ = 0;  // the page cache's limit once opened
  bool cacheChanged_ = false;
  bool worker_ = false;
  std::thread::id owner_;  // the thread that opened it
};

// Rolls back unless committed; a commit that fails leaves it to roll back too.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c), active_(c.begin()) {}
  ~Transaction() { if (active_) c_.rollback(); }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool isActive() const { return active_; }
  bool commit() {
    if (!active_ || !c_.commit()) return false;
    active_ = false;
    return true;
  }
  void rollback() { if (active_) { active_ = false; c_.rollback(); } }

 private:
  Connection& c_;
  bool active_;
};

// Date texts as stored: "YYYY-MM-DD HH:MM:SS" (a date alone gets 00:00:00).
QString toDbDateTime(const QDateTime& dt);
QString toDbDate(const QDate& d);
QDateTime fromDbDateTime(const QString& text);

// Writes of the program's own connections (not the workers') that wait for the file or run now:
// work that writes in parts beside the window thread lets them in between its parts.
int WritersWaiting();

// True when name can stand as a table or column name in SQL built by the program.
bool isSafeIdentifier(const QString& name);

}  // namespace sk::db
