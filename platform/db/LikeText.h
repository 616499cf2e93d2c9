#pragma once
// A typed text searched for as it stands inside a LIKE pattern: "%" and "_" match only
// themselves (a goods name "50%棉" is found as written, "%" alone finds what holds a "%").
#include <QString>

namespace sk::db {

// The escape character of such patterns.
inline constexpr QChar kLikeEscapeChar = QLatin1Char('\\');

// text with "%", "_" and the escape character each preceded by the escape character.
QString LikeLiteral(const QString& text);

// What follows "column like ?" when the pattern holds LikeLiteral text: " escape '\'".
QString LikeEscapeClause();

}  // namespace sk::db
