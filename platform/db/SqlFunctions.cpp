#include "platform/db/SqlFunctions.h"

#include "platform/db/JetValues.h"
#include "platform/text/ZhCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>

namespace sk::db {

namespace {

int zhCompare(void* collator, int na, const void* a, int nb, const void* b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(static_cast<UCollator*>(collator),
                                              static_cast<const char*>(a), na,
                                              static_cast<const char*>(b), nb, &status);
  if (U_SUCCESS(status)) return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
  // Text that is not valid UTF-8: fall back to byte order so sorting stays consistent.
  const int c = std::memcmp(a, b, size_t(std::min(na, nb)));
  return c != 0 ? c : (na < nb ? -1 : (na > nb ? 1 : 0));
}

void closeCollator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

// The Chinese (pinyin) order Jet's PRC sort order gave; each connection owns its collator,
// which SQLite closes with the connection.
bool registerZhCollation(sqlite3* db) {
  UCollator* collator = text::openZhCollator();
  if (!collator) return false;
  if (sqlite3_create_collation_v2(db, "zh", SQLITE_UTF8, collator, zhCompare, closeCollator) !=
      SQLITE_OK) {
    ucol_close(collator);  // SQLite does not call the destructor when registration fails
    return false;
  }
  return true;
}

}  // namespace

bool registerSqlFunctions(sqlite3* db) {
  if (!db) return false;
  return jet::registerDateFunctions(db) && jet::registerTextFunctions(db) &&
         registerZhCollation(db);
}

}  // namespace sk::db
