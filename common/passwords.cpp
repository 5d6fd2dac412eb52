/*
 * Hashes and checks operator passwords with libsodium's Argon2 string functions, whose output
 * stores salt and cost in the hash itself; stored values without the "$argon2" prefix are compared
 * as clear text.
 */
#include "common/passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "base/installation.h"

namespace {

void initSodium() {
    // sodium_init runs only once; if it failed, every later call throws.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium");
}

}  // namespace

QString HashPassword(const QString& password) {
    return HashPassword(password, installation::KeyDerivationCost());
}

QString HashPassword(const QString& password, db::KeyCost cost) {
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const int failed =
        crypto_pwhash_str(hash, bytes.constData(), bytes.size(), cost.passes, cost.memoryBytes);
    if (failed != 0) throw std::runtime_error("out of memory while hashing a password");
    // crypto_pwhash_str writes a NUL-terminated ASCII string, which is read up to that terminator.
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QStringLiteral("$argon2")); }

bool PasswordMatches(const QString& typed, const QString& stored) {
    if (!IsPasswordHash(stored)) return typed == stored;
    initSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), bytes.size()) == 0;
}
