#pragma once
// What kind of failure a statement met, read from the engine's result code, the system's error
// number and the engine's text, so that the staff can be told in their words: a value the
// table refused (and which column, by which rule), a full disk, a file that may only be read, a
// missing right, a failing disk, a damaged file, a file held by another program, a condition
// naming something unknown or written wrongly.
#include <QString>

namespace sk::db {

enum class ErrorKind {
  None,
  ValueRefused,  // a CHECK, UNIQUE, NOT NULL or type rule of the table refused a value
  DiskFull,      // the disk is full, or the file may not grow any more
  ReadOnly,      // the file or the disk may only be read
  NoPermission,  // the system denies access to the file or its folder
  IoError,       // reading or writing the disk failed
  Damaged,       // the file is no sound database
  Busy,          // another program holds the file
  UnknownName,   // SQL names a column, table or function that is not there
  SyntaxError,   // SQL that is written wrongly
  Explained,     // the program's own reason, already in the staff's words
  Other,
};

// The rule behind a refused value.
enum class ValueRule { None, Check, Unique, NotNull, Type, TooBig };

struct DbError {
  ErrorKind kind = ErrorKind::None;
  int code = 0;         // the engine's extended result code
  int systemError = 0;  // errno of a failed file operation, when known
  QString message;      // as the engine (or the program) gave it
  bool fromEngine = false;

  // ValueRefused: the rule, and where the engine names them the table and the column
  // ("GYSSJ", "XM"); for a CHECK the column is the first one its expression names.
  ValueRule rule = ValueRule::None;
  QString table;
  QString column;
  QString check;       // the CHECK's expression: "length(MC) <= 50"
  QString columnType;  // Type: the column's declared type ("REAL", "INTEGER")
  // UnknownName: the name ("不存在的列"); its kind is "column", "table" or "function".
  QString unknownName;
  QString unknownWhat;

  bool isError() const { return kind != ErrorKind::None; }
};

// A failure of the disk or the folder (full, read-only, no right, failing), which says nothing
// about the database file itself.
bool IsMachineFault(const DbError& e);

// The failure the engine reported: extendedCode as sqlite3_extended_errcode gives it,
// systemError the errno behind a file error (0 when unknown), message the engine's text.
DbError ClassifyError(int extendedCode, int systemError, const QString& message);

// The table a statement writes ("insert into GYSSJ …", "update KHSJ set …"); empty for others.
QString StatementTable(const QString& sql);

// A CHECK's length limit on column ("length(MC) <= 50" gives 50); 0 when it has none.
int CheckLengthLimit(const QString& check, const QString& column);

}  // namespace sk::db
