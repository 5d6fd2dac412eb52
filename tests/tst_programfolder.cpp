// The program folder as a shop moves it: its files copied to another place,
// with the build folder and the checkout out of reach. The program itself
// reaches its login window there, and its workbook reader reads there.
#include <unistd.h>

#include <QtTest>

#include "common/importtemplates.h"

namespace {

// The files of the program folder: the program, its workbook reader, the
// database, the installation settings and the import templates.
QStringList programFolderFiles() {
    QStringList files{"shouji", "shouji-xlsread", "shouji.mdb", "shouji.conf",
                      kConversionGuideName};
    for (const ImportTemplate& importTemplate : ImportTemplates()) files << importTemplate.fileName;
    return files;
}

// Mounts an empty, read-only folder over each folder named (the deepest
// first, so that one inside another is hidden too), then runs the program.
//   sh -c SCRIPT sh COUNT FOLDER... PROGRAM ARGUMENT...
const char* const kHideThenRun =
    "n=$1; shift; while [ \"$n\" -gt 0 ]; do "
    "mount -t tmpfs -o mode=0555,size=4k hidden \"$1\" || exit 126; shift; n=$((n - 1)); "
    "done; exec \"$@\"";

QStringList namespaceOptions() {
    return ::getuid() == 0 ? QStringList{"--mount"} : QStringList{"--mount", "--map-root-user"};
}

// Whether a mount namespace of our own can be made here (root in CI, or a
// user namespace for another user).
bool canHideFolders(const QString& scratch) {
    QProcess probe;
    probe.start("unshare", namespaceOptions() << "sh"
                                              << "-c" << kHideThenRun << "sh"
                                              << "1" << scratch << "true");
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// A copy of the program folder in a temporary folder, and the folders that
// must be out of reach from it: the build folder and the checkout. Where the
// system lets us, the programs run with those folders hidden; everywhere the
// loader's log tells whether a program reached into them.
class MovedProgramFolder {
  public:
    MovedProgramFolder() {
        const QString build = QDir::cleanPath(qEnvironmentVariable("SHOUJI_BUILD_DIR"));
        m_unreachable = {build, QDir::cleanPath(TEST_SOURCE_DIR "/..")};
        std::sort(m_unreachable.begin(), m_unreachable.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& name : programFolderFiles())
            if (!QFile::copy(build + "/" + name, folder() + name)) m_missing << name;
        const QString plugin =
            QCoreApplication::applicationDirPath() + "/plugins/generic/libwindowreport.so";
        QDir(m_scratch.path()).mkpath("plugins/generic");
        if (!QFile::copy(plugin, pluginFolder() + "/generic/libwindowreport.so"))
            m_missing << plugin;
        QDir(m_scratch.path()).mkpath("loader");
        QDir(m_scratch.path()).mkpath("empty");
        m_hide = canHideFolders(m_scratch.filePath("empty"));
        if (!m_hide) qWarning("no mount namespace here: the loader's log alone is checked");
    }

    QString folder() const { return m_copy.path() + "/"; }
    // Files that could not be copied (an empty list when all was copied).
    QStringList missing() const { return m_missing; }
    // A temporary folder inside a folder that is hidden would be hidden too.
    bool outsideUnreachable() const {
        for (const QString& path : {m_copy.path(), m_scratch.path()})
            for (const QString& unreachable : m_unreachable)
                if ((path + "/").startsWith(unreachable + "/")) return false;
        return true;
    }

    // Starts `program` of the copy, offscreen, with the window report.
    void start(QProcess& process, const QString& program, const QStringList& arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("LD_LIBRARY_PATH");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_PLUGIN_PATH", pluginFolder());
        environment.insert("QT_QPA_GENERIC_PLUGINS", "windowreport");
        environment.insert("LD_DEBUG", "libs");
        environment.insert("LD_DEBUG_OUTPUT", m_scratch.filePath("loader/log"));
        process.setProcessEnvironment(environment);
        // A working folder inside a hidden folder would still reach it.
        process.setWorkingDirectory(folder());
        const QString path = folder() + program;
        if (m_hide)
            process.start("unshare", namespaceOptions() << "sh"
                                                        << "-c" << kHideThenRun << "sh"
                                                        << QString::number(m_unreachable.size())
                                                        << m_unreachable << path << arguments);
        else
            process.start(path, arguments);
    }

    // The lines of the loader's logs that name the build folder or the
    // checkout: a library looked for or found there.
    QStringList loaderReachingOut() const {
        QStringList lines;
        const QDir logs(m_scratch.filePath("loader"));
        for (const QString& name : logs.entryList(QDir::Files)) {
            QFile log(logs.filePath(name));
            if (!log.open(QIODevice::ReadOnly)) continue;
            for (const QByteArray& line : log.readAll().split('\n'))
                for (const QString& unreachable : m_unreachable)
                    if (QString::fromUtf8(line).contains(unreachable + "/"))
                        lines << QString::fromUtf8(line.simplified());
        }
        return lines;
    }

  private:
    QString pluginFolder() const { return m_scratch.filePath("plugins"); }

    QTemporaryDir m_copy;
    QTemporaryDir m_scratch;
    QStringList m_unreachable;
    QStringList m_missing;
    bool m_hide = false;
};

}  // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void programReachesItsLoginWindow();
    void workbookReaderReadsATemplate();

  private:
    std::unique_ptr<MovedProgramFolder> m_moved;
};

void TestProgramFolder::init() {
    if (qEnvironmentVariableIsEmpty("SHOUJI_BUILD_DIR"))
        QSKIP("run through CTest: the program folder is the build folder");
    m_moved = std::make_unique<MovedProgramFolder>();
    QVERIFY2(m_moved->missing().isEmpty(), qPrintable(m_moved->missing().join(", ")));
    QVERIFY(m_moved->outsideUnreachable());
}

void TestProgramFolder::programReachesItsLoginWindow() {
    QProcess program;
    m_moved->start(program, "shouji", {});
    const auto stop = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    QByteArray shown;
    const QByteArray loginWindow = QStringLiteral("shown\tForm1\t系统登陆\n").toUtf8();
    // Shown, or ended before it: a loader or start-up error is on its error output.
    const auto loginShownOrEnded = [&] {
        shown += program.readAllStandardOutput();
        return shown.contains(loginWindow) || program.state() == QProcess::NotRunning;
    };
    QVERIFY2(QTest::qWaitFor(loginShownOrEnded, 60000) && shown.contains(loginWindow),
             qPrintable(QString::fromUtf8(shown + program.readAllStandardError())));
    // The running copy holds the lock of the folder it was started in.
    QVERIFY(QFile::exists(m_moved->folder() + "shouji.lock"));
    const QStringList reachingOut = m_moved->loaderReachingOut();
    QVERIFY2(reachingOut.isEmpty(), qPrintable(reachingOut.join('\n')));
}

// The reader the imports start beside the program lists a template's sheet
// and reads its column titles.
void TestProgramFolder::workbookReaderReadsATemplate() {
    const ImportTemplate& phones = PhoneImportTemplate();
    QProcess reader;
    m_moved->start(reader, "shouji-xlsread",
                   {m_moved->folder() + phones.fileName, "268435456", "1000000"});
    QVERIFY(reader.waitForStarted());
    reader.write("0\n");
    reader.closeWriteChannel();
    QVERIFY(reader.waitForFinished(60000));
    const QByteArray answers = reader.readAllStandardOutput();
    const QString errors = QString::fromUtf8(reader.readAllStandardError());
    QVERIFY2(reader.exitStatus() == QProcess::NormalExit && reader.exitCode() == 0,
             qPrintable(errors));
    QVERIFY2(answers.startsWith("names ") && answers.contains("\nsheet "), answers.constData());
    for (const QString& title : phones.columns) {
        const QByteArray text = title.toUtf8();
        QVERIFY2(answers.contains("\nT" + QByteArray::number(text.size()) + ":" + text + "\n"),
                 qPrintable(title));
    }
    const QStringList reachingOut = m_moved->loaderReachingOut();
    QVERIFY2(reachingOut.isEmpty(), qPrintable(reachingOut.join('\n')));
}

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
