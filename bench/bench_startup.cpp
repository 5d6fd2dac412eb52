// Start-up cost: opening the database and creating every window up to the
// login window. Target: the login window within 0.5 s of start.
//
// Then the start after a crash, on the 4096-byte pages of a database the
// program makes and on the 1024-byte pages a shop upgraded from the earlier
// release keeps: the database is grown to `megabytes`, a save on it is
// killed three writes into its commit, and the start with that save's
// journal beside the file (the journal checked through a view of the file,
// then played) is timed against the start of the same file without a
// journal; the open alone is the check's time, of which the program's own
// reading of the journal is shown apart, beside the integrity check of the
// whole file that SQLite and SQLCipher make alone.
//
//   QT_QPA_PLATFORM=offscreen ./bench_startup [runs] [megabytes]
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "app/denglufrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "platform/db/connection.h"
#include "platform/db/hotjournal.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"
#include "sqlitewatch.h"

namespace {

// Milliseconds of one start-up to the login window.
double timedStart(const QString& folder) {
    QElapsedTimer timer;
    timer.start();
    if (!CreateForms(folder)) qFatal("start-up failed");
    forms().Form1->show();
    QCoreApplication::processEvents();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    DestroyForms();
    return elapsed;
}

// Sale lines added in saves of 50 000 until the file holds `megabytes`.
void grow(const QString& path, qint64 megabytes) {
    db::Connection connection;
    if (!connection.open(path, kBenchPassword)) qFatal("open failed");
    for (int first = 1; QFileInfo(path).size() < megabytes << 20; first += 50000) {
        db::SaveInTransaction save(&connection);
        db::exec(&connection,
                 QStringLiteral("with recursive n(i) as (select %1 union all select i + 1 from n "
                                "where i < %2) insert into 出库明细 (串码, 出库单号, 出库日期, "
                                "机型, 进价, 售价, 备注) select printf('86%013d', i), "
                                "printf('%010d', i / 20), '2026-12-17', '机型', 800, 1000, "
                                "hex(randomblob(250)) from n")
                     .arg(first)
                     .arg(first + 49999));
        save.commit();
    }
}

// The file and journal a save of `path` leaves when killed three writes into
// its commit, at `cut`; the save on `path` itself commits.
void cutInsideACommit(const QString& path, const QString& cut) {
    const CommitCut commitCut(cut, 4);
    db::Connection connection;
    if (!connection.open(path, kBenchPassword)) qFatal("open failed");
    // The save's pages stay in the cache until it commits.
    connection.execScript(QStringLiteral("PRAGMA cache_size = -400000"));
    db::exec(&connection, QStringLiteral("update 出库明细 set 提成 = 1 where rowid % 100 = 0"));
    if (!commitCut.taken()) qFatal("the commit was not cut");
}

void replaceFile(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) qFatal("cannot copy %s", qPrintable(from));
}

// A program folder like MakeProgramFolder's, its database on `pageBytes` pages.
QString MakeProgramFolderOfPages(QTemporaryDir& dir, int pageBytes) {
    if (pageBytes == db::kPageBytes) return MakeProgramFolder(dir);
    QFile conf(dir.filePath("shouji.conf"));
    if (!conf.open(QIODevice::WriteOnly)) qFatal("cannot write shouji.conf");
    QTextStream(&conf) << "DatabasePassword=" << kBenchPassword << "\nInitialAdminPassword=1\n";
    conf.close();
    QString error;
    sqlite3* made = db::openKeyed(dir.filePath("shouji.mdb"), kBenchPassword, true, &error,
                                  db::kStandardKeyCost, pageBytes);
    const QByteArray script =
        (schema::CreationScript() + QLatin1Char('\n') + schema::SeedScript()).toUtf8();
    if (!made || sqlite3_exec(made, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("cannot make a database of %d-byte pages: %s", pageBytes, qPrintable(error));
    sqlite3_close(made);
    return dir.path() + QLatin1Char('/');
}

// Milliseconds of SQLite's integrity check of the whole file at `path`,
// without a journal: the cost of SQLite and SQLCipher alone. `keySpec`
// receives the file's key.
double plainIntegrityCheck(const QString& path, QByteArray* keySpec) {
    sqlite3* whole =
        db::openKeyed(path, kBenchPassword, false, nullptr, db::kStandardKeyCost, 0, keySpec);
    QElapsedTimer timer;
    timer.start();
    if (!whole ||
        sqlite3_exec(whole, "PRAGMA integrity_check(1)", nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("the integrity check failed");
    const double elapsed = timer.nsecsElapsed() / 1e6;
    sqlite3_close(whole);
    return elapsed;
}

// Milliseconds of the program's own reading of the journal beside `path`
// (each record's page verified under the key), which comes before the
// integrity check of what its playback leaves.
double journalReading(const QString& path, const QByteArray& keySpec) {
    QElapsedTimer timer;
    timer.start();
    if (db::inspectLeftJournal(path, keySpec).kind != db::LeftJournal::Kind::Own)
        qFatal("the journal was not taken for the file's own");
    return timer.nsecsElapsed() / 1e6;
}

void startWithJournal(qint64 megabytes, int runs, int pageBytes) {
    QTemporaryDir dir;
    const QString folder = MakeProgramFolderOfPages(dir, pageBytes);
    const QString database = folder + QStringLiteral("shouji.mdb");
    grow(database, megabytes);
    QTemporaryDir cuts;
    const QString cut = cuts.filePath(QStringLiteral("cut.mdb"));
    cutInsideACommit(database, cut);
    const QString journal = database + QStringLiteral("-journal");
    double without = 0, with = 0, open = 0;
    for (int i = 0; i < runs; ++i) without += timedStart(folder);
    for (int i = 0; i < runs; ++i) {
        replaceFile(cut, database);
        replaceFile(cut + QStringLiteral("-journal"), journal);
        QElapsedTimer timer;
        timer.start();
        db::Connection connection;
        if (!connection.open(database, kBenchPassword)) qFatal("the journal was refused");
        open += timer.nsecsElapsed() / 1e6;
        connection.close();
        replaceFile(cut, database);
        replaceFile(cut + QStringLiteral("-journal"), journal);
        with += timedStart(folder);
        if (QFile::exists(journal)) qFatal("the journal was not played");
    }
    QByteArray keySpec;
    const double plain = plainIntegrityCheck(database, &keySpec);
    double inspect = 0;
    for (int i = 0; i < runs; ++i) {
        replaceFile(cut, database);
        replaceFile(cut + QStringLiteral("-journal"), journal);
        inspect += journalReading(database, keySpec);
    }
    QFile::remove(journal);
    const double size = QFileInfo(database).size() / 1048576.0;
    std::printf(
        "a %.0f MB database on %d-byte pages, start-up to login window without a journal: "
        "%8.1f ms\n",
        size, pageBytes, without / runs);
    std::printf(
        "  open with the journal of a save killed inside its commit (the check): %8.1f ms "
        "(%.1f ms per 100 MB)\n",
        open / runs, open / runs / size * 100);
    std::printf("    of which reading the journal and verifying its pages:       %8.1f ms\n",
                inspect / runs);
    std::printf(
        "  SQLite's integrity check of the file alone, without a journal: %8.1f ms "
        "(%.1f ms per 100 MB)\n",
        plain, plain / size * 100);
    std::printf(
        "  start-up to login window with that journal:               %8.1f ms (mean of "
        "%d)\n",
        with / runs, runs);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    const qint64 megabytes = argc > 2 ? std::atoll(argv[2]) : 416;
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
        startTotal += timedStart(folder);
    }
    std::printf("open database:             %8.1f ms (mean of %d)\n", openTotal / runs, runs);
    std::printf("start-up to login window:  %8.1f ms (mean of %d, target 500 ms)\n",
                startTotal / runs, runs);
    if (megabytes > 0)
        for (int pageBytes : {db::kPageBytes, db::kEarlierPageBytes})
            startWithJournal(megabytes, runs, pageBytes);
    return 0;
}
