// Writes the import template workbooks and the conversion guide into a
// program folder. Nothing that exists is overwritten.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "common/importtemplates.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shouji-maketemplates PROGRAM_FOLDER\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QString error;
    if (!WriteImportTemplates(folder, &error)) {
        std::fprintf(stderr, "cannot write the import templates: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
