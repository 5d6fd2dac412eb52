#pragma once

#include <QString>

// The shop's settings: section "程序参数" of "myini.ini" in the program
// folder. Each call opens the file, reads or writes its key and closes it.
QString SettingsPath();
QString ReadSetting(const QString& key, const QString& fallback);
bool ReadSettingBool(const QString& key, bool fallback);
bool SettingExists(const QString& key);
// False when the file cannot be written.
bool WriteSetting(const QString& key, const QString& value);
bool WriteSettingBool(const QString& key, bool value);
