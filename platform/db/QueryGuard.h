#pragma once
#include <QElapsedTimer>

struct sqlite3;
struct sqlite3_stmt;

namespace sk::db {

// While alive, the authorizer on db allows only reads and function calls.
class QueryGuard {
 public:
  explicit QueryGuard(sqlite3* db);
  ~QueryGuard();
  QueryGuard(const QueryGuard&) = delete;
  QueryGuard& operator=(const QueryGuard&) = delete;

 private:
  sqlite3* db_;
};

// While alive, a query on db that runs longer than limitMs is interrupted (SQLITE_INTERRUPT),
// so that a condition that runs away ends with a message instead of a frozen window. A limit
// of 0 or less is none.
class QueryTimeLimit {
 public:
  QueryTimeLimit(sqlite3* db, int limitMs);
  ~QueryTimeLimit();
  QueryTimeLimit(const QueryTimeLimit&) = delete;
  QueryTimeLimit& operator=(const QueryTimeLimit&) = delete;
  bool expired() const { return expired_; }

 private:
  static int check(void* self);
  sqlite3* db_;
  int limitMs_;
  QElapsedTimer clock_;
  bool expired_ = false;
};

}  // namespace sk::db
