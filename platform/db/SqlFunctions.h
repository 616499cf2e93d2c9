#pragma once
// Jet's functions as SQLite functions, and the zh (pinyin order) collation from ICU.
struct sqlite3;

namespace sk::db {

// Registers Year Month Day Hour Minute Second Weekday DateAdd DateDiff DateValue Format Str Val
// Mid Len Now Date JetLeft JetRight IIf and the zh collation on db.
bool registerSqlFunctions(sqlite3* db);

}  // namespace sk::db
