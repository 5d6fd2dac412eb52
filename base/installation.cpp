/*
 * Finds the program folder and reads key=value settings from "shouji.conf" there; each Setting
 * call reopens and reparses the file, so a missing or unreadable file gives the fallback.
 * setProgramFolder must come first, since every path and setting is built on the stored folder.
 * WriteNewSettings creates the file once with a random database password.
 */
#include "base/installation.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTextStream>

namespace installation {

namespace {

QString g_folder;

QString withSlash(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

QHash<QString, QString> readSettings() {
    QHash<QString, QString> values;
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=' or an empty key are skipped, the split is at the first '=' ("a=b=c"
        // gives key "a", value "b=c"), and a repeated key keeps its last value.
        if (eq > 0) values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return values;
}

QString randomKey() {
    unsigned char bytes[24];
    randombytes_buf(bytes, sizeof bytes);
    // 24 random bytes become 48 lowercase hex characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<char*>(bytes), sizeof bytes).toHex());
}

}  // namespace

QString ProgramFolder() { return g_folder; }

void setProgramFolder(const QString& folder) { g_folder = withSlash(folder); }

QString DatabasePath() { return ProgramFolder() + QStringLiteral("shouji.mdb"); }

QString SettingsFilePath() { return ProgramFolder() + QStringLiteral("shouji.conf"); }

QString Setting(const QString& key, const QString& fallback) {
    return readSettings().value(key, fallback);
}

QString DatabasePassword() { return Setting(QStringLiteral("DatabasePassword")); }

QString InitialAdminPassword() { return Setting(QStringLiteral("InitialAdminPassword")); }

db::KeyCost KeyDerivationCost() {
    // A missing key or any other value gives the standard cost.
    if (Setting(QStringLiteral("KeyDerivationCost")) == QLatin1String("minimum"))
        return db::kMinimumKeyCost;
    return db::kStandardKeyCost;
}

bool WriteNewSettings(const QString& folder, QString* error) {
    const QString path = withSlash(folder) + QStringLiteral("shouji.conf");
    // An existing file counts as success, whatever it holds.
    if (QFile::exists(path)) return true;
    // Needed before randomKey draws bytes from libsodium; nothing else in this file initialises
    // it.
    if (sodium_init() < 0) {
        if (error) *error = QStringLiteral("cannot initialise libsodium");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error) *error = file.errorString();
        return false;
    }
    // The owner-only permissions are set before any secret is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << "# Settings of this installation. Keep this file private.\n"
        << "DatabasePassword=" << randomKey() << "\n"
        << "InitialAdminPassword=1\n";
    return true;
}

}  // namespace installation
