#include "platform/db/QueryGuard.h"

#include <sqlite3.h>

namespace sk::db {

namespace {

int readOnlyAuthorizer(void*, int action, const char*, const char* arg2, const char*,
                       const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    case SQLITE_FUNCTION:
      // Loading code is never a read, whatever the connection's settings.
      return arg2 && sqlite3_stricmp(arg2, "load_extension") == 0 ? SQLITE_DENY : SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

}  // namespace

QueryGuard::QueryGuard(sqlite3* db) : db_(db) {
  if (db_) sqlite3_set_authorizer(db_, readOnlyAuthorizer, nullptr);
}

QueryGuard::~QueryGuard() {
  if (db_) sqlite3_set_authorizer(db_, nullptr, nullptr);
}

QueryTimeLimit::QueryTimeLimit(sqlite3* db, int limitMs) : db_(db), limitMs_(limitMs) {
  clock_.start();
  // Every few thousand virtual-machine steps: cheap next to the query itself.
  if (limitMs_ <= 0) db_ = nullptr;  // no limit
  if (db_) sqlite3_progress_handler(db_, 4000, &QueryTimeLimit::check, this);
}

QueryTimeLimit::~QueryTimeLimit() {
  if (db_) sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int QueryTimeLimit::check(void* self) {
  auto* t = static_cast<QueryTimeLimit*>(self);
  if (t->clock_.elapsed() > t->limitMs_) t->expired_ = true;
  return t->expired_ ? 1 : 0;
}

}  // namespace sk::db
