/*
 * Hashes passwords into libsodium password-hash strings and checks typed passwords against them.
 * The library is initialised once, on first use.
 */
#include "frame/Passwords.h"

#include <sodium.h>

namespace sk {

namespace {
bool ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}
}  // namespace

QString HashPassword(const QString& password) {
  // An empty password, a failed initialisation or a failed hash all give an empty string.
  if (password.isEmpty()) return {};
  if (!ready()) return {};
  const QByteArray bytes = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  // The hash string is ASCII, so Latin-1 keeps it unchanged.
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& stored, const QString& typed) {
  // An empty stored value matches only an empty typed password.
  if (stored.isEmpty()) return typed.isEmpty();
  if (!ready()) return false;
  const QByteArray hash = stored.toLatin1();
  const QByteArray bytes = typed.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace sk
