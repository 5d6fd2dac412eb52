#pragma once

#include <QString>

// The shop's SMS settings: the single row of 短信设置, trimmed.
struct SmsSettings {
    QString account;            // 用户帐户
    QString password;           // 用户密码, in clear: only for the send point
    QString signature;          // 签名
    QString serviceTelephone;   // 服务电话, may be empty
    QString wechatId;           // 服务微信, may be empty
    bool purchaseSend = false;  // 消费发
    bool birthdaySend = false;  // 生日发
};

// Reads the settings row (on DM1.ADOall). The one routine that turns the
// stored password back into clear text. Throws db::DbError.
SmsSettings LoadSmsSettings();

// The form in which the SMS password is stored: encrypted with a key of this
// installation and marked, so that a password stored in clear by an older
// database is still told apart and read.
QString ProtectSmsPassword(const QString& password);
bool IsProtectedSmsPassword(const QString& stored);
