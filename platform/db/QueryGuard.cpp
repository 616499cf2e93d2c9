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

}  // namespace sk::db
