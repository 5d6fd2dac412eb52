// The program itself, started in a program folder of its own: it switches
// core dumps off before anything else, so that a crash never writes the
// database key or the shop's data to disk.
#include <signal.h>
#include <sys/resource.h>

#include <QtTest>

#include "openfiles.h"
#include "shopfixture.h"

namespace {

// The line "Max core file size" of the process's limits, its blanks simplified.
QString coreLimit(qint64 pid) {
    QFile limits(QStringLiteral("/proc/%1/limits").arg(pid));
    if (!limits.open(QIODevice::ReadOnly)) return {};
    for (const QByteArray& line : limits.readAll().split('\n'))
        if (line.startsWith("Max core file size")) return QString::fromLatin1(line.simplified());
    return {};
}

// Core files go to the crashed process's working folder, named "core...".
bool coreFilesGoToTheWorkingFolder() {
    QFile pattern(QStringLiteral("/proc/sys/kernel/core_pattern"));
    if (!pattern.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = pattern.readAll().trimmed();
    return text.startsWith("core") && !text.contains('/');
}

}  // namespace

class TestCoreDumps : public QObject {
    Q_OBJECT
  private slots:
    void crashWritesNoCoreFile();
};

void TestCoreDumps::crashWritesNoCoreFile() {
    const QString build = qEnvironmentVariable("SHOUJI_BUILD_DIR");
    if (build.isEmpty()) QSKIP("run through CTest: the program is in the build folder");
    rlimit allowed{};
    getrlimit(RLIMIT_CORE, &allowed);
    if (allowed.rlim_max == 0) QSKIP("core files cannot be allowed here");
    ShopFixture shop;
    const QString program = shop.folder() + "shouji";
    QVERIFY(QFile::copy(build + "/shouji", program));
    QProcess run;
    run.setWorkingDirectory(shop.folder());
    // The program starts with core files allowed, as a shell may start it.
    run.setChildProcessModifier([] {
        rlimit limit{};
        getrlimit(RLIMIT_CORE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_CORE, &limit);
    });
    run.start(program, {});
    QVERIFY(run.waitForStarted());
    const auto stop = qScopeGuard([&] {
        run.kill();
        run.waitForFinished();
    });
    // Up and running: the database is open behind the login window.
    const QString database = QFileInfo(shop.databasePath()).canonicalFilePath();
    QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(run.processId(), database), 60000);
    QCOMPARE(coreLimit(run.processId()), QString("Max core file size 0 0 bytes"));

    ::kill(pid_t(run.processId()), SIGSEGV);
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    if (coreFilesGoToTheWorkingFolder())
        QCOMPARE(QDir(shop.folder()).entryList({"core*"}, QDir::Files), QStringList{});
}

QTEST_GUILESS_MAIN(TestCoreDumps)
#include "tst_coredumps.moc"
