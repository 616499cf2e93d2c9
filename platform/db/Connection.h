#pragma once
// The one connection to the shop database. Every value reaches SQL as a bound parameter.
#include "platform/db/Recordset.h"
#include "platform/db/TextRows.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sk::db {

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens path (which must exist) and checks it with a probe query; registers the SQL
  // functions and the zh collation. False with lastError() set when it is no database.
  bool open(const QString& path);
  // Checkpoints the journal back into the file so it stands alone; false when nothing was open.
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
  // The same, each field read as the text Recordset::text gives: for filling list pages.
  TextRows guardedQueryTexts(const QString& sql, const QVariantList& args = {});
  // Runs several statements with no values (schema scripts).
  bool executeScript(const QString& sql);

  // Folds the write-ahead journal into the file, so the file alone holds every commit.
  bool checkpoint();

  long long lastInsertId() const;
  int changes() const;
  const QString& lastError() const { return lastError_; }
  void setLastError(const QString& e) { lastError_ = e; }

  // Nested transactions: the outer level is BEGIN IMMEDIATE, inner ones savepoints.
  bool begin();
  bool commit();
  bool rollback();
  int transactionDepth() const { return depth_; }

  sqlite3* handle() const { return db_; }

 private:
  Recordset run(const QString& sql, const QVariantList& args, bool guarded);
  // Prepares (or takes the kept statement), binds, steps, hands each row to onRow.
  bool runRows(const QString& sql, const QVariantList& args, bool guarded, QStringList& names,
               const std::function<void(sqlite3_stmt*, int)>& onRow);
  // Read-only statements stay prepared for the next run of the same text (a list page, a
  // barcode look-up): parsing and planning cost as much as running them. Kept apart for
  // guarded and plain runs, since only the former were checked by the guard.
  sqlite3_stmt* takePrepared(const QByteArray& key);
  void keepPrepared(QByteArray key, sqlite3_stmt* st);
  void dropPrepared();

  struct Prepared {
    QByteArray key;
    sqlite3_stmt* statement;
  };
  std::vector<Prepared> prepared_;  // most recently used last
  sqlite3* db_ = nullptr;
  QString path_;
  QString lastError_;
  int depth_ = 0;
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

// True when name can stand as a table or column name in SQL built by the program.
bool isSafeIdentifier(const QString& name);

}  // namespace sk::db
