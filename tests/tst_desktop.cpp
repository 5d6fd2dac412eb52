// How the program sits on a new user's desktop: the frames of its windows,
// the files of its program folder wherever it is started from, Qt's own
// dialogs in Chinese, and the wait cursor while passwords are checked.
#include <grp.h>
#include <sqlcipher/sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>

#include "admin/xiugaimimafrm.h"
#include "app/denglufrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "openfiles.h"
#include "phones/rukudanfrm.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/seam.h"
#include "shopfixture.h"

namespace {

QWidget* topLevelWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return window;
    return nullptr;
}

// The working folder is the test's for a while, whatever happens in between.
struct WorkingFolder {
    explicit WorkingFolder(const QString& folder) : previous(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(previous); }
    QString previous;
};

QString folderOf(const QString& path) { return QDir::cleanPath(path); }

// Counts the language changes that reach the program.
class LanguageChanges : public QObject {
  public:
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) ++count;
        return false;
    }
};

// The cursor shapes seen while the statements on passwords run, the password
// being checked or hashed around them (-1: no override cursor).
class PasswordStatements {
  public:
    explicit PasswordStatements(sqlite3* db) : m_db(db) {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &PasswordStatements::traced, this);
    }
    ~PasswordStatements() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    QList<int> cursors;

  private:
    static int traced(unsigned, void* self, void* statement, void*) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (!QString::fromUtf8(sql).contains(QStringLiteral("密码"))) return 0;
        const QCursor* cursor = QApplication::overrideCursor();
        static_cast<PasswordStatements*>(self)->cursors << (cursor ? int(cursor->shape()) : -1);
        return 0;
    }
    sqlite3* m_db;
};

// The test process acting as another user, with none of its groups, as long
// as this lives (only root can).
class ActingAsUser {
  public:
    explicit ActingAsUser(uid_t user) : m_groups(::getgroups(0, nullptr)) {
        m_groups.resize(::getgroups(int(m_groups.size()), m_groups.data()));
        acting =
            ::setgroups(0, nullptr) == 0 && ::setegid(gid_t(user)) == 0 && ::seteuid(user) == 0;
    }
    ~ActingAsUser() {
        if (::seteuid(m_user) != 0 || ::setegid(m_group) != 0 ||
            ::setgroups(m_groups.size(), m_groups.data()) != 0)
            qFatal("the test process cannot be itself again");
    }
    ActingAsUser(const ActingAsUser&) = delete;
    ActingAsUser& operator=(const ActingAsUser&) = delete;
    bool acting = false;

  private:
    const uid_t m_user = ::geteuid();
    const gid_t m_group = ::getegid();
    std::vector<gid_t> m_groups;
};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList locksMovedAside(const QString& folder) {
    return QDir(folder).entryList({"shouji.lock-*"}, QDir::AllEntries | QDir::System);
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

  private slots:
    void windowFrames_data();
    void windowFrames();
    void startedElsewhereKeepsToItsProgramFolder();
    void secondCopyOnOneFolderIsRefused();
    void lockThatNamesNoRunningCopyKeepsNoOneOut_data();
    void lockThatNamesNoRunningCopyKeepsNoOneOut();
    void copyRunningAsAnotherProcessKeepsOthersOut();
    void lockOfAnotherUserKeepsThisUserOutWhileHeld_data();
    void lockOfAnotherUserKeepsThisUserOutWhileHeld();
    void fileDialogsStartInTheProgramFolder_data();
    void fileDialogsStartInTheProgramFolder();
    void qtDialogsSpeakChinese();
    void fileDialogListsInChinese_data();
    void fileDialogListsInChinese();
    void waitCursorWhilePasswordsAreChecked_data();
    void waitCursorWhilePasswordsAreChecked();
};

// ---- window frames ---------------------------------------------------------

void TestDesktop::windowFrames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("login: dialog border, no border icons")
        << "Form1" << false << false << false << true;
    QTest::newRow("about: fixed dialog") << "guanyu" << false << false << true << true;
    QTest::newRow("reprint: system menu only") << "rubuda" << false << false << true << false;
    QTest::newRow("sheet name help: system menu only")
        << "gongzuobiao" << false << false << true << false;
    QTest::newRow("password change") << "xiugaimima" << false << false << true << false;
    QTest::newRow("phone import") << "daorushj" << false << false << true << false;
}

void TestDesktop::windowFrames() {
    QFETCH(QString, window);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    QFETCH(bool, close);
    QFETCH(bool, fixed);
    ShopFixture shop;
    QVERIFY(shop.start());
    auto* form = qobject_cast<ui::Form*>(topLevelWindow(window));
    QVERIFY(form);

    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(form->windowType(), Qt::Dialog);
    // Only the buttons named here: the desktop adds none of its own.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximise);
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), close);

    bool fixedWhenShown = false;
    shop.seam.modalScripts << [&](QDialog* dialog) {
        fixedWhenShown = dialog->minimumSize() == dialog->maximumSize();
        return int(QDialog::Rejected);
    };
    form->ShowModal();
    QCOMPARE(fixedWhenShown, fixed);
}

// ---- the program folder ----------------------------------------------------

// Started from another working folder, the program finds its database and
// its settings in its program folder, offers the backup there and writes
// nothing where it was started from.
void TestDesktop::startedElsewhereKeepsToItsProgramFolder() {
    QTemporaryDir elsewhere;
    WorkingFolder workingFolder(elsewhere.path());
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    QCOMPARE(shop.count("操作员", "操作员 = :n", {{"n", kAdministrator}}), 1);

    forms().main->N9->trigger();
    QCOMPARE(shop.seam.dialogFolders, QStringList{folderOf(shop.folder())});
    QCOMPARE(shop.seam.saveDialogNames, QStringList{"2024-3-7"});

    shop.seam.answers = {true};
    forms().main->close();
    QVERIFY(QFile::exists(shop.folder() + "backup/2024-3-7.bak"));
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

// A second copy started on the same program folder (a double click too
// many) is told so and ends before it touches anything; once the first has
// ended, the program starts again.
void TestDesktop::secondCopyOnOneFolderIsRefused() {
    ShopFixture shop;
    QVERIFY(shop.start());
    Tmain* first = forms().main;

    QVERIFY(!CreateForms(shop.folder()));

    QCOMPARE(shop.seam.texts(), QStringList{"程序已经在运行，请不要重复打开！"});
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(forms().main, first);
    QVERIFY(DM1()->ADOConnection1->connected());

    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestDesktop::lockThatNamesNoRunningCopyKeepsNoOneOut_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("left by a copy that died") << "dead copy";
    QTest::newRow("empty, as a power cut after a start leaves it") << "empty";
    QTest::newRow("64 random bytes") << "random";
    QTest::newRow("a folder of that name") << "folder";
    QTest::newRow("a file no one may read") << "unreadable";
    QTest::newRow("a link to nowhere") << "dangling link";
    QTest::newRow("a second name of the database") << "database linked";
    QTest::newRow("a second name of a file elsewhere") << "file linked";
    QTest::newRow("a pipe of that name") << "pipe";
    QTest::newRow("naming another program's running process") << "other program";
    QTest::newRow("naming this program running on another folder") << "other folder";
}

// Whatever a copy that is not running left in "shouji.lock" (a crash, a
// power cut, a damaged disk, a lock copied from another program folder whose
// copy runs), the program starts; the lock it then holds keeps a second copy
// out, and it is gone when the program ends. A folder of that name is moved
// aside with what it holds, as is a second name of a file (a hard link),
// which is never written through.
void TestDesktop::lockThatNamesNoRunningCopyKeepsNoOneOut() {
    QFETCH(QString, state);
    ShopFixture shop;
    const QString path = shop.folder() + "shouji.lock";
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    // The lines of a lock: process id, program name, host.
    const auto lockNaming = [&](qint64 pid, const QByteArray& program) {
        return QByteArray::number(pid) + "\n" + program + "\n" + host + "\n";
    };
    const auto write = [&](const QByteArray& bytes) {
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(bytes);
    };
    QProcess other;
    const auto stopOther = qScopeGuard([&] {
        other.kill();
        other.waitForFinished();
    });
    if (state == "dead copy") {
        other.start("sleep", {"30"});
        QVERIFY(other.waitForStarted());
        const qint64 pid = other.processId();
        other.kill();
        QVERIFY(other.waitForFinished());
        write(lockNaming(pid, "shouji"));
    } else if (state == "empty") {
        write({});
    } else if (state == "random") {
        QByteArray bytes(64, Qt::Uninitialized);
        for (char& byte : bytes) byte = char(QRandomGenerator::global()->bounded(256));
        write(bytes);
    } else if (state == "folder") {
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + "/note.txt");
        QVERIFY(inside.open(QIODevice::WriteOnly));
    } else if (state == "unreadable") {
        write(lockNaming(QCoreApplication::applicationPid(),
                         QCoreApplication::applicationName().toUtf8()));
        QVERIFY(QFile::setPermissions(path, {}));
    } else if (state == "dangling link") {
        QVERIFY(QFile::link(shop.folder() + "nowhere/shouji.lock", path));
    } else if (state == "database linked") {
        QCOMPARE(::link(QFile::encodeName(shop.databasePath()), QFile::encodeName(path)), 0);
    } else if (state == "file linked") {
        QVERIFY(QDir().mkpath(shop.folder() + "notes"));
        QFile elsewhere(shop.folder() + "notes/prices.txt");
        QVERIFY(elsewhere.open(QIODevice::WriteOnly));
        elsewhere.write("iPhone 15: 5999\n");
        elsewhere.close();
        QCOMPARE(::link(QFile::encodeName(elsewhere.fileName()), QFile::encodeName(path)), 0);
    } else if (state == "pipe") {
        QCOMPARE(::mkfifo(QFile::encodeName(path), 0666), 0);
    } else if (state == "other program") {
        other.start("sleep", {"30"});
        QVERIFY(other.waitForStarted());
        write(lockNaming(other.processId(), "shouji"));
    } else {
        write(lockNaming(QCoreApplication::applicationPid(),
                         QCoreApplication::applicationName().toUtf8()));
    }

    const QByteArray database = fileBytes(shop.databasePath());

    QVERIFY(shop.start());
    QCOMPARE(shop.seam.texts(), QStringList());
    QVERIFY(forms().main);
    QVERIFY(DM1()->ADOConnection1->connected());
    const QStringList aside = locksMovedAside(shop.folder());
    if (state == "folder") {
        QCOMPARE(aside.size(), 1);
        QVERIFY(QFile::exists(shop.folder() + aside.first() + "/note.txt"));
    } else if (state == "database linked") {
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(shop.databasePath()), database);
        QCOMPARE(fileBytes(shop.folder() + aside.first()), database);
    } else if (state == "file linked") {
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(shop.folder() + "notes/prices.txt"), QByteArray("iPhone 15: 5999\n"));
    } else if (state == "pipe") {
        QCOMPARE(aside.size(), 1);
        struct stat pipe {};
        QCOMPARE(::lstat(QFile::encodeName(shop.folder() + aside.first()), &pipe), 0);
        QVERIFY(S_ISFIFO(pipe.st_mode));
    }

    Tmain* first = forms().main;
    QVERIFY(!CreateForms(shop.folder()));
    QCOMPARE(shop.seam.texts(), QStringList{"程序已经在运行，请不要重复打开！"});
    QCOMPARE(forms().main, first);
    DestroyForms();
    QVERIFY(!QFileInfo::exists(path));
}

// The program itself running on the folder keeps a start out; killed, it
// keeps no one out any more.
void TestDesktop::copyRunningAsAnotherProcessKeepsOthersOut() {
    const QString build = qEnvironmentVariable("SHOUJI_BUILD_DIR");
    if (build.isEmpty()) QSKIP("run through CTest: the program is in the build folder");
    ShopFixture shop;
    const QString program = shop.folder() + "shouji";
    QVERIFY(QFile::copy(build + "/shouji", program));
    QProcess running;
    running.start(program, {});
    QVERIFY(running.waitForStarted());
    const auto stop = qScopeGuard([&] {
        running.kill();
        running.waitForFinished();
    });
    const QString database = QFileInfo(shop.databasePath()).canonicalFilePath();
    QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(running.processId(), database), 60000);

    QVERIFY(!shop.start());
    QCOMPARE(shop.seam.texts(), QStringList{"程序已经在运行，请不要重复打开！"});

    running.kill();
    QVERIFY(running.waitForFinished());
    shop.seam.clear();
    QVERIFY(shop.start());
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestDesktop::lockOfAnotherUserKeepsThisUserOutWhileHeld_data() {
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("readable");
    QTest::newRow("no one else may open it, held by that user's running copy") << true << false;
    QTest::newRow("no one else may open it, left by that user's copy that died") << false << false;
    QTest::newRow("readable, held by that user's running copy") << true << true;
    QTest::newRow("readable, left by that user's copy that died") << false << true;
}

// Another user's copy (started with the umask 077, or 022) holds a lock in a
// folder that both users may write. While a process holds it, a copy started
// by a third user is told so and ends, and the lock stays as it is. Left by
// a copy that died, it keeps no one out: one that the third user may not open
// is moved aside as it is, and the new copy holds a lock of its own.
void TestDesktop::lockOfAnotherUserKeepsThisUserOutWhileHeld() {
    QFETCH(bool, held);
    QFETCH(bool, readable);
    if (::geteuid() != 0) QSKIP("only root can make another user's lock and start as a third one");
    constexpr uid_t kOtherUser = 65534;
    constexpr uid_t kThisUser = 65533;
    ShopFixture shop;
    const QString path = shop.folder() + "shouji.lock";
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray owner = "4321\n";
    {
        QFile lock(path);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(owner);
        lock.flush();
        QCOMPARE(::fchmod(lock.handle(), readable ? 0644 : 0600), 0);
        QCOMPARE(::fchown(lock.handle(), kOtherUser, kOtherUser), 0);
    }
    // The folder and the shop's files are this user's, and both may write the folder.
    QCOMPARE(::chmod(QFile::encodeName(shop.folder()), 0777), 0);
    for (const QString& name : {QString(), QString("shouji.mdb"), QString("shouji.conf")})
        QCOMPARE(::chown(QFile::encodeName(shop.folder() + name), kThisUser, kThisUser), 0);
    // The other user's copy: a process of that user holding the lock.
    QProcess copy;
    const auto stopCopy = qScopeGuard([&] {
        copy.kill();
        copy.waitForFinished();
    });
    if (held) {
        copy.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 ||
                ::setuid(kOtherUser) != 0)
                ::_exit(1);
        });
        copy.start("/usr/bin/python3", {"-c",
                                        "import fcntl, sys, time\n"
                                        "lock = open(sys.argv[1])\n"
                                        "fcntl.flock(lock, fcntl.LOCK_EX)\n"
                                        "print('held', flush=True)\n"
                                        "time.sleep(120)\n",
                                        path});
        while (!copy.canReadLine() && copy.waitForReadyRead(30000)) {
        }
        QCOMPARE(copy.readLine(), QByteArray("held\n"));
    }
    struct stat before {};
    QCOMPARE(::lstat(nativePath, &before), 0);

    bool started = false;
    QStringList secondStart;
    {
        ActingAsUser thisUser(kThisUser);
        QVERIFY(thisUser.acting);
        started = shop.start();
        if (started) {
            QVERIFY(!CreateForms(shop.folder()));
            secondStart = shop.seam.texts();
        }
    }

    struct stat after {};
    QCOMPARE(::lstat(nativePath, &after), 0);
    if (held) {
        QVERIFY(!started);
        QCOMPARE(shop.seam.texts(),
                 QStringList{readable ? "程序已经在运行，请不要重复打开！"
                                      : "程序文件夹中的锁文件“shouji.lock”属于另一个用户，可能有另"
                                        "一个用户正在使用本程序。请等对方退出后再启动，或者请管理员"
                                        "检查这个文件。"});
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
        QVERIFY(!forms().main);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_uid, kOtherUser);
        QCOMPARE(fileBytes(path), owner);
        QCOMPARE(locksMovedAside(shop.folder()), QStringList());
        return;
    }
    QVERIFY(started);
    QVERIFY(forms().main);
    QVERIFY(DM1()->ADOConnection1->connected());
    QCOMPARE(secondStart, QStringList{"程序已经在运行，请不要重复打开！"});
    const QStringList aside = locksMovedAside(shop.folder());
    if (readable) {
        // Readable, it is a lock like any other: this copy holds it now.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(fileBytes(path), owner);
        QCOMPARE(aside, QStringList());
    } else {
        QCOMPARE(aside.size(), 1);
        struct stat moved {};
        QCOMPARE(::lstat(QFile::encodeName(shop.folder() + aside.first()), &moved), 0);
        QCOMPARE(moved.st_ino, before.st_ino);
        QCOMPARE(moved.st_uid, kOtherUser);
        QCOMPARE(fileBytes(shop.folder() + aside.first()), owner);
        QCOMPARE(after.st_uid, kThisUser);
        QCOMPARE(fileBytes(path), QByteArray::number(QCoreApplication::applicationPid()) + "\n");
    }
    DestroyForms();
    QVERIFY(!QFileInfo::exists(path));
}

void TestDesktop::fileDialogsStartInTheProgramFolder_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("manual backup") << "backup";
    QTest::newRow("restore") << "restore";
    QTest::newRow("phones from a workbook") << "phone import";
    QTest::newRow("serials from a workbook") << "serial import";
}

void TestDesktop::fileDialogsStartInTheProgramFolder() {
    QFETCH(QString, command);
    QTemporaryDir elsewhere;
    WorkingFolder workingFolder(elsewhere.path());
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    Tmain* main = forms().main;
    Trukudan* slip = forms().rukudan;
    const auto chooseWorkbook = [](QDialog* dialog) {
        dialog->findChild<QAbstractButton*>("SpeedButton1")->click();
        return int(QDialog::Rejected);
    };
    if (command == "backup") {
        main->N9->trigger();
    } else if (command == "restore") {
        main->N68->trigger();
    } else if (command == "phone import") {
        shop.seam.modalScripts << chooseWorkbook;
        slip->SpeedButton1->click();
    } else {
        shop.seam.modalScripts << chooseWorkbook;
        slip->EXCEL1->trigger();
    }
    QCOMPARE(shop.seam.dialogFolders, QStringList{folderOf(shop.folder())});
}

// ---- language --------------------------------------------------------------

// Qt's own texts are Chinese once the program has started: standard buttons,
// the file dialogs and the names of months; a second start loads nothing again.
void TestDesktop::qtDialogsSpeakChinese() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    QCOMPARE(QLocale().standaloneMonthName(3), QStringLiteral("三月"));

    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("查找范围："));

    LanguageChanges changes;
    qApp->installEventFilter(&changes);
    DestroyForms();
    QVERIFY(shop.start());
    qApp->removeEventFilter(&changes);
    QCOMPARE(changes.count, 0);
}

void TestDesktop::fileDialogListsInChinese_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

// The program's own file dialogs are Qt's, not the desktop's, and their list
// reads Chinese too: a folder's kind, and its date in the Chinese short form.
void TestDesktop::fileDialogListsInChinese() {
    QFETCH(bool, save);
    ShopFixture shop;
    QVERIFY(shop.start());
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("备份")));
    const QDateTime modified = QFileInfo(folder.filePath(QStringLiteral("备份"))).lastModified();
    ui::setFileDialogFolder(folder.path());
    ui::setSeam(nullptr);

    bool ownDialog = false;
    QString kind, date;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        const auto row = [list] {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < list->model()->rowCount(root); ++r)
                if (list->model()->index(r, 0, root).data() == QStringLiteral("备份")) return r;
            return -1;
        };
        if (list && QTest::qWaitFor([&] { return row() >= 0; }, 5000)) {
            const QModelIndex root = list->rootIndex();
            kind = list->model()->index(row(), 2, root).data().toString();
            date = list->model()->index(row(), 3, root).data().toString();
        }
        dialog->reject();
    });
    const QString chosen =
        save ? ui::seam().saveFileName(nullptr, QStringLiteral("导出"), QStringLiteral("a.xls"),
                                       QStringLiteral("Excel (*.xls)"), nullptr)
             : ui::seam().openFileName(nullptr, QStringLiteral("打开"),
                                       QStringLiteral("Excel (*.xls)"));
    ui::setSeam(&shop.seam);

    QCOMPARE(chosen, QString());
    QVERIFY(ownDialog);
    QCOMPARE(kind, QStringLiteral("文件夹"));
    QCOMPARE(date,
             QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
}

// ---- wait cursor -----------------------------------------------------------

void TestDesktop::waitCursorWhilePasswordsAreChecked_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("statements");  // the statements that read or write a password
    QTest::newRow("login") << "login" << ShopFixture::kAdminPassword << QStringList{} << 1;
    QTest::newRow("login refused") << "login"
                                   << "9" << QStringList{"用户名或密码错误"} << 1;
    QTest::newRow("password changed")
        << "password" << ShopFixture::kAdminPassword
        << QStringList{"操作员登陆密码修改成功！下次请用新密码登陆！"} << 2;
    QTest::newRow("old password wrong") << "password"
                                        << "9" << QStringList{"旧密码不正确！"} << 1;
}

// The wait cursor shows while a password is checked or hashed and is gone on
// every way out, before any message box.
void TestDesktop::waitCursorWhilePasswordsAreChecked() {
    QFETCH(QString, window);
    QFETCH(QString, password);
    QFETCH(QStringList, messages);
    QFETCH(int, statements);
    ShopFixture shop;
    QVERIFY(shop.start());
    std::optional<PasswordStatements> traced;
    if (window == "login") {
        TForm1* login = forms().Form1;
        login->show();
        traced.emplace(DM1()->ADOConnection1->handle());
        login->Edit1->setText(password);
        login->BitBtn1->click();
    } else {
        shop.loginAs(kAdministrator);
        traced.emplace(DM1()->ADOConnection1->handle());
        shop.seam.modalScripts << [&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>("Edit2")->setText(password);
            dialog->findChild<QLineEdit*>("Edit3")->setText("new");
            dialog->findChild<QLineEdit*>("Edit4")->setText("new");
            dialog->findChild<QPushButton*>("BitBtn1")->click();
            return int(QDialog::Rejected);
        };
        forms().xiugaimima->ShowModal();
    }
    QCOMPARE(traced->cursors, QList<int>(statements, int(Qt::WaitCursor)));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(shop.seam.messages.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        QVERIFY2(shop.seam.messages[i].text.startsWith(messages[i]), qPrintable(messages[i]));
        QVERIFY(!shop.seam.messages[i].waitCursor);
    }
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
