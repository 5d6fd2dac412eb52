#pragma once

#include <QString>

#include "platform/db/keycost.h"

// The installation: the program folder and the settings that come with an
// installation rather than with the shop ("shouji.conf" in the program
// folder, written once by the build): the database password and the
// administrator's initial password among them. The file is never shown to
// the user and its secrets never reach a message or a log.
namespace installation {

// The program folder, with a trailing "/".
QString ProgramFolder();
void setProgramFolder(const QString& folder);

QString DatabasePath();      // ProgramFolder() + "shouji.mdb"
QString SettingsFilePath();  // ProgramFolder() + "shouji.conf"

// A key of "shouji.conf", or `fallback` when it is missing.
QString Setting(const QString& key, const QString& fallback = {});

QString DatabasePassword();
QString InitialAdminPassword();

// The cost of deriving the database key and of new operator password hashes:
// the minimum where "KeyDerivationCost=minimum" (test installations, never
// written by the build), the standard cost otherwise.
db::KeyCost KeyDerivationCost();

// Writes "shouji.conf" for a new installation in `folder` (a fresh random
// database password, the initial administrator password) unless one exists.
bool WriteNewSettings(const QString& folder, QString* error);

}  // namespace installation
