#pragma once
// What the refusal tests of typed values look at: the database file with its journal, byte for
// byte, and whether a text shown to staff carries the database's own words.
#include "platform/files/SafeFile.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace sk::test {

// data.mdb and its write-ahead journal as they lie on the disk.
inline QByteArray DatabaseFileBytes(const QString& path) {
  return files::readFile(path).value_or(QByteArray()) + "\n-wal\n" +
         files::readFile(path + QStringLiteral("-wal")).value_or(QByteArray());
}

// True when text holds a phrase of the database engine's messages.
inline bool HasEngineText(const QString& text) {
  static const QRegularExpression re(
      QStringLiteral("constraint|cannot store|syntax error|no such|incomplete input|unrecognized token|"
                     "datatype mismatch|disk I/O|database or disk|readonly|not authorized|\\bnear \""),
      QRegularExpression::CaseInsensitiveOption);
  return re.match(text).hasMatch();
}

inline bool AnyHasEngineText(const QStringList& texts) {
  for (const QString& t : texts)
    if (HasEngineText(t)) return true;
  return false;
}

}  // namespace sk::test
