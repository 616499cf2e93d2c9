#pragma once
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

}  // namespace sk::db
