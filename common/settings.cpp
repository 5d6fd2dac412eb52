/*
 * Reads and writes the shop's settings in one ini section. A fresh IniFile is opened on
 * SettingsPath for every call, so nothing is kept between calls. Every write goes through
 * saveOrSay, which reports a failed save and passes the result back.
 */
#include "common/settings.h"

#include <QDir>

#include "base/installation.h"
#include "platform/ini/inifile.h"
#include "platform/ui/messages.h"

namespace {

const QString kSection = QStringLiteral("程序参数");

// A setting that cannot be written is never lost without a word.
bool saveOrSay(const ini::IniFile& file) {
    if (file.save()) return true;
    // No parent window, so the message does not depend on which window made the write.
    ui::ShowError(nullptr, QStringLiteral("设置没有保存：“%1”无法写入（文件夹只读或磁盘已满）。")
                               .arg(QDir::toNativeSeparators(SettingsPath())));
    return false;
}

}  // namespace

// The folder is joined without adding a separator, so ProgramFolder must return one at its end.
QString SettingsPath() { return installation::ProgramFolder() + QStringLiteral("myini.ini"); }

QString ReadSetting(const QString& key, const QString& fallback) {
    return ini::IniFile(SettingsPath()).readString(kSection, key, fallback);
}

bool ReadSettingBool(const QString& key, bool fallback) {
    return ini::IniFile(SettingsPath()).readBool(kSection, key, fallback);
}

bool SettingExists(const QString& key) {
    return ini::IniFile(SettingsPath()).exists(kSection, key);
}

bool WriteSetting(const QString& key, const QString& value) {
    ini::IniFile file(SettingsPath());
    file.writeString(kSection, key, value);
    return saveOrSay(file);
}

bool WriteSettingBool(const QString& key, bool value) {
    ini::IniFile file(SettingsPath());
    file.writeBool(kSection, key, value);
    return saveOrSay(file);
}

bool WriteSettings(const QList<std::pair<QString, QString>>& values) {
    ini::IniFile file(SettingsPath());
    // Every key goes into the one in-memory file before the single save, so a failed write loses
    // them all together and is reported once.
    for (const auto& [key, value] : values) file.writeString(kSection, key, value);
    return saveOrSay(file);
}
