// Start-up cost: opening the database and creating every window up to the
// login window. Target: the login window within 0.5 s of start.
//
//   QT_QPA_PLATFORM=offscreen ./bench_startup [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "app/denglufrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "platform/db/connection.h"
#include "schema/shopdatabase.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    QTemporaryDir dir;
    const QString folder = MakeProgramFolder(dir);

    double openTotal = 0, startTotal = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        db::Connection connection;
        if (!connection.open(dir.filePath("shouji.mdb"), kBenchPassword)) qFatal("open failed");
        openTotal += timer.nsecsElapsed() / 1e6;
        connection.close();

        timer.restart();
        if (!CreateForms(folder)) qFatal("start-up failed");
        forms().Form1->show();
        QCoreApplication::processEvents();
        startTotal += timer.nsecsElapsed() / 1e6;
        DestroyForms();
    }
    std::printf("open database:             %8.1f ms (mean of %d)\n", openTotal / runs, runs);
    std::printf("start-up to login window:  %8.1f ms (mean of %d, target 500 ms)\n",
                startTotal / runs, runs);
    return 0;
}
