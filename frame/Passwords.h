#pragma once
// Operator passwords: stored as Argon2id hashes; an empty or NULL stored value is the empty password.
#include <QString>

namespace sk {

// The stored form of password (empty for the empty password).
QString HashPassword(const QString& password);
// True when typed is the password stored as stored. A value that is no hash matches nothing.
bool VerifyPassword(const QString& stored, const QString& typed);

}  // namespace sk
