#include "common/settings.h"

#include "app/installation.h"
#include "platform/ini/inifile.h"

namespace {
const QString kSection = QStringLiteral("程序参数");
}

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
    return file.save();
}

bool WriteSettingBool(const QString& key, bool value) {
    ini::IniFile file(SettingsPath());
    file.writeBool(kSection, key, value);
    return file.save();
}

bool WriteSettings(const QList<std::pair<QString, QString>>& values) {
    ini::IniFile file(SettingsPath());
    for (const auto& [key, value] : values) file.writeString(kSection, key, value);
    return file.save();
}
