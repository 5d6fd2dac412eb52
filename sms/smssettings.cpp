/*
 * Stores the SMS password sealed with libsodium's secretbox, and reads the single settings row
 * back into SmsSettings. The key is a hash of the installation's database password.
 * ProtectSmsPassword writes the mark followed by base64 of the nonce, then the MAC and ciphertext.
 * LoadSmsSettings passes the stored value through revealPassword, which opens that form or hands
 * an unmarked value back unchanged. Both sides derive the key the same way, so a sealed value
 * opens only where the database password is the same.
 */
#include "sms/smssettings.h"

#include <sodium.h>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "platform/db/query.h"

namespace {

const QString kProtectedMark = QStringLiteral("sbx1:");
const QByteArray kKeyContext = QByteArrayLiteral("shouji sms password v1");

// The key: a hash of the installation's database password, which never leaves
// the installation settings.
QByteArray passwordKey() {
    // libsodium must be initialised before any other call; an empty key tells both callers that no
    // key could be made.
    if (sodium_init() < 0) return {};
    const QByteArray secret = kKeyContext + installation::DatabasePassword().toUtf8();
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), key.size(),
                       reinterpret_cast<const unsigned char*>(secret.constData()), secret.size(),
                       nullptr, 0);
    return key;
}

const unsigned char* bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// The clear password, or an empty text when the stored value does not open
// with this installation's key.
QString revealPassword(const QString& stored) {
    if (!IsProtectedSmsPassword(stored)) return stored;
    // After the mark comes base64 of the nonce (crypto_secretbox_NONCEBYTES) followed by the MAC
    // and ciphertext, in the order ProtectSmsPassword writes them.
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(kProtectedMark.size()).toLatin1());
    const QByteArray key = passwordKey();
    // A value shorter than a nonce plus a MAC cannot hold even an empty password, so it is
    // rejected before the sizes below are worked out from it.
    if (key.isEmpty() ||
        sealed.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return {};
    const qsizetype cipherSize = sealed.size() - crypto_secretbox_NONCEBYTES;
    QByteArray clear(cipherSize - crypto_secretbox_MACBYTES, '\0');
    const int failed = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                                  bytes(sealed) + crypto_secretbox_NONCEBYTES,
                                                  cipherSize, bytes(sealed), bytes(key));
    const QString password = failed ? QString() : QString::fromUtf8(clear);
    // The clear bytes are wiped once they have been copied into the returned QString.
    sodium_memzero(clear.data(), clear.size());
    return password;
}

// Flag columns are read as numbers, so any non-zero value means on, and a null or non-numeric
// value means off.
bool yes(const QVariant& value) { return value.toDouble() != 0; }

}  // namespace

bool IsProtectedSmsPassword(const QString& stored) { return stored.startsWith(kProtectedMark); }

QString ProtectSmsPassword(const QString& password) {
    const QByteArray key = passwordKey();
    if (key.isEmpty()) return {};
    QByteArray clear = password.toUtf8();
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A fresh random nonce on each call means that sealing the same password twice gives two
    // different stored texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytes(clear), clear.size(), nonce,
                          bytes(key));
    sodium_memzero(clear.data(), clear.size());
    return kProtectedMark + QString::fromLatin1(sealed.toBase64());
}

SmsSettings LoadSmsSettings() {
    db::Query* q = DM1()->ADOall;
    q->close();
    q->setSql(QStringLiteral(
        "select 用户帐户, 用户密码, 签名, 服务电话, 服务微信, 消费发, 生日发 from 短信设置"));
    q->open();
    SmsSettings s;
    s.account = q->text(QStringLiteral("用户帐户")).trimmed();
    // The password is trimmed twice: once as stored, so the mark is found, and once after opening.
    s.password = revealPassword(q->text(QStringLiteral("用户密码")).trimmed()).trimmed();
    s.signature = q->text(QStringLiteral("签名")).trimmed();
    s.serviceTelephone = q->text(QStringLiteral("服务电话")).trimmed();
    s.wechatId = q->text(QStringLiteral("服务微信")).trimmed();
    s.purchaseSend = yes(q->field(QStringLiteral("消费发")));
    s.birthdaySend = yes(q->field(QStringLiteral("生日发")));
    q->close();
    return s;
}
