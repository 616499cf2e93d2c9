/*
 * Escapes typed text for LIKE patterns; LikeEscapeClause names the same escape character that
 * LikeLiteral inserts.
 */
#include "platform/db/LikeText.h"

namespace sk::db {

QString LikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size() + 4);
  for (const QChar c : text) {
    // Example: "50%" becomes "50\%".
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == kLikeEscapeChar) out += kLikeEscapeChar;
    out += c;
  }
  return out;
}

QString LikeEscapeClause() { return QStringLiteral(" escape '") + kLikeEscapeChar + QLatin1Char('\''); }

}  // namespace sk::db
