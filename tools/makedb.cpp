// Prepares a program folder: the installation settings and the delivered
// database. Nothing that exists is overwritten.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "base/installation.h"
#include "schema/shopdatabase.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shouji-makedb PROGRAM_FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    installation::setProgramFolder(folder);
    QString error;
    // New settings would carry a new database password, which cannot open a
    // database made with the old one.
    if (QFile::exists(installation::DatabasePath()) &&
        !QFile::exists(installation::SettingsFilePath())) {
        std::fprintf(stderr, "%s exists without %s: restore the installation settings\n",
                     qPrintable(installation::DatabasePath()),
                     qPrintable(installation::SettingsFilePath()));
        return 1;
    }
    if (!installation::WriteNewSettings(folder, &error)) {
        std::fprintf(stderr, "cannot write the installation settings: %s\n", qPrintable(error));
        return 1;
    }
    if (QFile::exists(installation::DatabasePath())) return 0;
    if (!schema::CreateShopDatabase(installation::DatabasePath(), installation::DatabasePassword(),
                                    installation::InitialAdminPassword(), &error,
                                    installation::KeyDerivationCost())) {
        std::fprintf(stderr, "cannot write the database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(installation::DatabasePath())));
    return 0;
}
