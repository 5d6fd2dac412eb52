#pragma once

// A program folder for a benchmark: the installation settings and a
// database made from the schema.
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "schema/shopdatabase.h"

inline const char* const kBenchPassword = "bench-database-key";

// Returns the folder with a trailing "/".
inline QString MakeProgramFolder(QTemporaryDir& dir) {
    QFile conf(dir.filePath("shouji.conf"));
    if (!conf.open(QIODevice::WriteOnly)) qFatal("cannot write shouji.conf");
    QTextStream(&conf) << "DatabasePassword=" << kBenchPassword << "\nInitialAdminPassword=1\n";
    conf.close();
    QString error;
    if (!schema::CreateShopDatabase(dir.filePath("shouji.mdb"), kBenchPassword, "1", &error))
        qFatal("%s", qPrintable(error));
    return dir.path() + QLatin1Char('/');
}
