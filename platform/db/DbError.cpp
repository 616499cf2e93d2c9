/*
 * Turns an engine failure into a DbError that the staff can be told about. ClassifyError sorts by
 * the primary result code, the low byte of the extended code. A constraint failure is then refined
 * by its extended code and the engine's message text, a plain SQLITE_ERROR by prefixes in that
 * text, and a file error by the system error number through FileFaultOf. The helpers pick the
 * table, column, CHECK expression or declared type out of the message. StatementTable and
 * CheckLengthLimit read SQL and CHECK text with regular expressions, so a caller can supply a
 * table the engine left out or give a CHECK's length limit.
 */
#include "platform/db/DbError.h"

#include "platform/files/FileFault.h"

#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

namespace sk::db {

namespace {

// "GYSSJ.XM" as table and column; a name without a point is a column.
void splitQualified(const QString& name, DbError& e) {
  const QString n = name.trimmed();
  // The split is at the last point, so "a.b.c" gives table "a.b" and column "c". A leading point
  // (dot 0) is not a split: ".x" stays whole as the column.
  const qsizetype dot = n.lastIndexOf(QLatin1Char('.'));
  e.table = dot > 0 ? n.left(dot) : QString();
  e.column = dot > 0 ? n.mid(dot + 1) : n;
}

bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The first column an expression names: identifiers that are neither keywords nor functions,
// outside quoted texts.
QString firstColumnOf(const QString& expression) {
  // Words are compared upper-cased. Any other word not followed by "(" counts as a column: in
  // "length(MC) <= 50", "length" is skipped as a function and "MC" is returned.
  static const QSet<QString> kKeywords = {
      QStringLiteral("AND"),   QStringLiteral("OR"),      QStringLiteral("NOT"),    QStringLiteral("IS"),
      QStringLiteral("NULL"),  QStringLiteral("IN"),      QStringLiteral("GLOB"),   QStringLiteral("LIKE"),
      QStringLiteral("BETWEEN"), QStringLiteral("CASE"),  QStringLiteral("WHEN"),   QStringLiteral("THEN"),
      QStringLiteral("ELSE"),  QStringLiteral("END"),     QStringLiteral("CAST"),   QStringLiteral("AS"),
      QStringLiteral("COLLATE"), QStringLiteral("NOCASE"), QStringLiteral("ESCAPE"), QStringLiteral("INTEGER"),
      QStringLiteral("REAL"),  QStringLiteral("TEXT"),    QStringLiteral("REGEXP"), QStringLiteral("MATCH")};
  const QString& s = expression;
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    // Inside a text a doubled quote is an escaped quote. An unclosed text runs i past the end, so
    // the loop stops and the result is empty.
    if (c == QLatin1Char('\'')) {  // a text: skipped, '' inside it included
      ++i;
      while (i < s.size()) {
        if (s[i] == QLatin1Char('\'')) {
          if (i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
            i += 2;
            continue;
          }
          break;
        }
        ++i;
      }
      ++i;
      continue;
    }
    // A quoted identifier is returned as it stands, with no keyword test. When its closing
    // character is missing the result is empty rather than a guess.
    if (c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      const qsizetype end = s.indexOf(close, i + 1);
      if (end < 0) return {};
      return s.mid(i + 1, end - i - 1);
    }
    // Word characters and points are consumed with the digits, so "1e18" or "3.5" never yields
    // "e18" as a column.
    if (c.isDigit()) {  // a number, 1e18 included
      while (i < s.size() && (isWordChar(s[i]) || s[i] == QLatin1Char('.'))) ++i;
      continue;
    }
    if (isWordChar(c)) {
      const qsizetype start = i;
      while (i < s.size() && isWordChar(s[i])) ++i;
      const QString word = s.mid(start, i - start);
      qsizetype j = i;
      while (j < s.size() && s[j].isSpace()) ++j;
      const bool function = j < s.size() && s[j] == QLatin1Char('(');
      if (!function && !kKeywords.contains(word.toUpper())) return word;
      continue;
    }
    // Operators, parentheses and spaces are stepped over one character at a time.
    ++i;
  }
  return {};
}

QString after(const QString& message, const QString& prefix) {
  // The prefix is found anywhere in the message, in any case. The result is empty both when it is
  // absent and when nothing follows it.
  const qsizetype at = message.indexOf(prefix, 0, Qt::CaseInsensitive);
  return at < 0 ? QString() : message.mid(at + prefix.size()).trimmed();
}

// A file error by the system's reason where it is a known one.
ErrorKind fileErrorKind(int systemError, ErrorKind otherwise) {
  // A system error number the mapping does not know gives the caller's fallback kind.
  switch (files::FileFaultOf(systemError)) {
    case files::FileFault::DiskFull: return ErrorKind::DiskFull;
    case files::FileFault::NoPermission: return ErrorKind::NoPermission;
    case files::FileFault::ReadOnly: return ErrorKind::ReadOnly;
    default: return otherwise;
  }
}

void classifyConstraint(int code, const QString& message, DbError& e) {
  // ValueRefused is set first. The non-value cases below override it, and the default keeps it
  // with no rule.
  e.kind = ErrorKind::ValueRefused;
  switch (code) {
    case SQLITE_CONSTRAINT_CHECK:
      e.rule = ValueRule::Check;
      // "CHECK constraint failed: length(MC) <= 50" gives check "length(MC) <= 50" and column
      // "MC".
      e.check = after(message, QStringLiteral("CHECK constraint failed:"));
      e.column = firstColumnOf(e.check);
      return;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      e.rule = ValueRule::Unique;
      // Several columns are joined by ", ": the first names the field.
      splitQualified(after(message, QStringLiteral("constraint failed:")).section(QLatin1Char(','), 0, 0), e);
      return;
    case SQLITE_CONSTRAINT_NOTNULL:
      e.rule = ValueRule::NotNull;
      splitQualified(after(message, QStringLiteral("constraint failed:")), e);
      return;
    case SQLITE_CONSTRAINT_DATATYPE: {
      e.rule = ValueRule::Type;
      // "cannot store TEXT value in REAL column CKSJ.SL"
      static const QRegularExpression re(QStringLiteral("in (\\w+) column (\\S+)"));
      const QRegularExpressionMatch m = re.match(message);
      // When the message has another form, the table, column and type stay empty while the rule is
      // still Type.
      if (m.hasMatch()) {
        e.columnType = m.captured(1).toUpper();
        splitQualified(m.captured(2), e);
      }
      return;
    }
    case SQLITE_CONSTRAINT_TRIGGER:  // a trigger's own refusal, in its own words
    case SQLITE_CONSTRAINT_FOREIGNKEY:
    case SQLITE_CONSTRAINT_FUNCTION:
    case SQLITE_CONSTRAINT_COMMITHOOK:
    case SQLITE_CONSTRAINT_VTAB:
      // These refusals belong to no value rule of a column, so they are reported as Other with the
      // engine's text.
      e.kind = ErrorKind::Other;
      return;
    default:
      e.rule = ValueRule::None;
      return;
  }
}

void classifyPlainError(const QString& message, DbError& e) {
  static const struct {
    const char* prefix;
    const char* what;
  } kUnknown[] = {{"no such column:", "column"}, {"no such table:", "table"}, {"no such function:", "function"}};
  // The first prefix found wins. A prefix with nothing after it does not count, since after()
  // gives empty.
  for (const auto& u : kUnknown) {
    const QString name = after(message, QString::fromLatin1(u.prefix));
    if (!name.isEmpty()) {
      e.kind = ErrorKind::UnknownName;
      e.unknownName = name;
      e.unknownWhat = QString::fromLatin1(u.what);
      return;
    }
  }
  // Syntax is checked only when no unknown name matched.
  for (const char* s : {"syntax error", "incomplete input", "unrecognized token"}) {
    if (message.contains(QLatin1String(s), Qt::CaseInsensitive)) {
      e.kind = ErrorKind::SyntaxError;
      return;
    }
  }
  e.kind = ErrorKind::Other;
}

}  // namespace

bool IsMachineFault(const DbError& e) {
  switch (e.kind) {
    case ErrorKind::DiskFull:
    case ErrorKind::ReadOnly:
    case ErrorKind::NoPermission:
    case ErrorKind::IoError:
      return true;
    default:
      return false;
  }
}

DbError ClassifyError(int extendedCode, int systemError, const QString& message) {
  DbError e;
  e.code = extendedCode;
  e.systemError = systemError;
  e.message = message;
  e.fromEngine = true;
  // The primary code is the low byte, the same mask lastErrorCode applies.
  switch (extendedCode & 0xff) {
    // Success codes give kind None, so isError() is false.
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      e.kind = ErrorKind::None;
      break;
    case SQLITE_CONSTRAINT:
      classifyConstraint(extendedCode, message, e);
      break;
    case SQLITE_MISMATCH:  // a key that is no whole number
      e.kind = ErrorKind::ValueRefused;
      e.rule = ValueRule::Type;
      e.columnType = QStringLiteral("INTEGER");
      break;
    case SQLITE_TOOBIG:
      e.kind = ErrorKind::ValueRefused;
      e.rule = ValueRule::TooBig;
      break;
    case SQLITE_FULL:
      e.kind = ErrorKind::DiskFull;
      break;
    case SQLITE_READONLY:
      e.kind = ErrorKind::ReadOnly;
      break;
    case SQLITE_PERM:
      e.kind = ErrorKind::NoPermission;
      break;
    // With no known system reason, a file that cannot be opened counts as an I/O error.
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS:
      e.kind = fileErrorKind(systemError, ErrorKind::IoError);
      break;
    case SQLITE_IOERR:
      // SQLITE_IOERR_NOMEM is a shortage of memory, not of the disk, so it is Other.
      e.kind = extendedCode == SQLITE_IOERR_NOMEM ? ErrorKind::Other : fileErrorKind(systemError, ErrorKind::IoError);
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      e.kind = ErrorKind::Damaged;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      e.kind = ErrorKind::Busy;
      break;
    case SQLITE_ERROR:
      classifyPlainError(message, e);
      break;
    default:
      e.kind = ErrorKind::Other;
      break;
  }
  return e;
}

QString StatementTable(const QString& sql) {
  // An optional "or <word>" conflict clause and one optional opening quote character are allowed.
  // The capture is the first run of word characters: "INSERT OR REPLACE INTO [T] …" gives "T".
  // Select and delete statements give empty.
  static const QRegularExpression re(
      QStringLiteral("^\\s*(?:(?:insert|replace)(?:\\s+or\\s+\\w+)?\\s+into|update(?:\\s+or\\s+\\w+)?)\\s+[\"\\[`]?(\\w+)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch m = re.match(sql);
  return m.hasMatch() ? m.captured(1) : QString();
}

int CheckLengthLimit(const QString& check, const QString& column) {
  if (column.isEmpty()) return 0;
  // The column is escaped so its characters match literally. The pattern depends on it, so it is
  // built on each call. "length( \"MC\" ) <= 50" gives 50; only the "<=" form is recognised.
  const QRegularExpression re(QStringLiteral("length\\(\\s*[\"\\[`]?") + QRegularExpression::escape(column) +
                                  QStringLiteral("[\"\\]`]?\\s*\\)\\s*<=\\s*(\\d+)"),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(check);
  // A digit run too long for int makes toInt give 0, the same as having no limit.
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace sk::db
