#include "common/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void initSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium");
}

}  // namespace

QString HashPassword(const QString& password) {
    initSodium();
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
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
