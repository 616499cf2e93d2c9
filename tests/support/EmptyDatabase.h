#pragma once
// A fresh, empty database file opened on c, for tests of the database layer itself.
#include "platform/db/Connection.h"
#include "platform/files/SafeFile.h"

namespace sk::test {

inline bool openEmptyDatabase(db::Connection& c, const QString& path) {
  return files::replaceFile(path, {}) && c.open(path);
}

}  // namespace sk::test
