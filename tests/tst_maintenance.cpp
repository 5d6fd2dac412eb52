// Data maintenance: the backup at exit and its reminder, the manual backup,
// the restore, the deletion of history and the data initialisation.
#include <sqlcipher/sqlite3.h>
#include <sys/resource.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <thread>

#include "admin/beifentishifrm.h"
#include "admin/maintenance.h"
#include "admin/zhenglifrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/passwords.h"
#include "common/settings.h"
#include "platform/db/backupmark.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"

namespace {

// This is the operator name loginAs uses for the administrator. The restore, history deletion and
// initialisation tests log in under it before running those commands, and
// commandsAreForTheAdministratorOnly shows that anyone else is refused.
const QString kAdmin = QStringLiteral("系统管理员");

// Every row of every table of the database at `path`, as counts per table.
QMap<QString, int> tableCounts(const QString& path) {
    // Opens with the fixture's password and key cost. A file that does not open yields an empty
    // map, so exitTwiceOneDayKeepsOneBackupOfTheLastState checks the size against the table list
    // before comparing whole maps.
    db::Connection connection;
    QMap<QString, int> counts;
    if (!connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost))
        return counts;
    for (const QString& table : schema::ShopTables())
        counts[table] =
            db::scalar(&connection, QStringLiteral("select count(*) from [%1]").arg(table)).toInt();
    return counts;
}

// Files of this process that are open although their name was removed or
// replaced ("/path/shouji.mdb (deleted)").
QStringList openReplacedFiles() {
    // /proc/self/fd holds one symbolic link per open descriptor of this process, and Linux appends
    // " (deleted)" to the target of a file whose name is gone. That is how a database file that is
    // still held after its name was replaced shows up.
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    // QDir::System is needed because links to pipes, sockets and deleted files do not resolve, and
    // QDir lists such broken links only under System.
    for (const QFileInfo& link : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = link.symLinkTarget();
        if (target.endsWith(QStringLiteral(" (deleted)"))) files << target;
    }
    return files;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, which never equals the bytes of a real
    // database.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addStock(ShopFixture& shop, const QString& serial) {
    // Only serial, model, purchase price and entry date are filled; the other columns keep their
    // defaults.
    shop.exec("insert into 库存资料 (串码, 机型, 进价, 入库日期) values (:串码, 'X1', 1000, :d)",
              {{"串码", serial}, {"d", QDate(2024, 3, 1)}});
}

bool carriesBackupMark(const QString& path) {
    // False both when the file does not open with the fixture's key and when it opens without the
    // mark.
    db::Connection connection;
    return connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost) &&
           db::carriesBackupMark(connection);
}

QStringList stockIn(const QString& path) {
    // Serials come back sorted, so lists compare regardless of insert order. A file that does not
    // open gives an empty list, which differs from every expectation used here.
    db::Connection connection;
    QStringList serials;
    if (!connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost))
        return serials;
    db::Query query(&connection, QStringLiteral("stock"));
    query.setSql(QStringLiteral("select 串码 from 库存资料 order by 串码"));
    query.open();
    for (int row = 0; row < query.recordCount(); ++row) serials << query.value(row, 0).toString();
    return serials;
}

// This is the message the exit and manual backups are expected to give when the open database
// fails its check. The tests pair it with an unchanged last backup.
const QString kBackupDamaged =
    QStringLiteral("数据库文件已损坏，没有进行备份，原有的备份文件保留不变！");

QString backupNotWritten(const ShopFixture& shop) {
    // The exit backup's write-failure message names the day's file under backup/, the same path
    // DailyBackupPath returns under the fixture.
    return QStringLiteral(
               "自动备份失败：“%1”无法写入（文件夹只读或磁盘已满），原有的备份文件保留不变！")
        .arg(shop.folder() + "backup/2024-3-7.bak");
}

// Another shop's database, with the same key, holding the phone "OTHER".
QString otherShopDatabase(const ShopFixture& shop) {
    // The file is made in the fixture folder with the same password and key cost, so it opens as a
    // valid shop database. Only its single stock row "OTHER" tells it apart.
    const QString path = shop.folder() + "other.mdb";
    QString error;
    if (!schema::CreateShopDatabase(path, ShopFixture::kDatabasePassword, "1", &error,
                                    ShopFixture::kKeyCost))
        qFatal("%s", qPrintable(error));
    db::Connection other;
    if (!other.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost))
        qFatal("the other shop's database does not open");
    db::exec(&other, QStringLiteral("insert into 库存资料 (串码) values ('OTHER')"));
    return path;
}

// Zeroes the last page of the file (a data page, far from the schema's).
void zeroLastPage(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Assumes a fixed 4096-byte page. Requiring more than eight pages keeps the zeroed last page
    // well away from page 1, where the schema starts.
    const qint64 page = 4096;
    QVERIFY(file.size() > 8 * page);
    QVERIFY(file.seek(file.size() - page));
    QCOMPARE(file.write(QByteArray(page, '\0')), page);
}

// Clicks a button of the exit reminder.
ScriptedSeam::ModalScript answer(const QString& button) {
    // The script runs while the modal dialog is up. It clicks the button with the given object
    // name and returns the dialog's result as the modal's return value.
    return [button](QDialog* dialog) {
        dialog->findChild<QPushButton*>(button)->click();
        return dialog->result();
    };
}

}  // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
  private slots:
    void exitTwiceOneDayKeepsOneBackupOfTheLastState();
    void exitReminderAnswers_data();
    void exitReminderAnswers();
    void exitWithoutReminderStillBacksUp();
    void failedExitBackupIsReported_data();
    void failedExitBackupIsReported();
    void exitBackupIsOfTheOpenDatabase_data();
    void exitBackupIsOfTheOpenDatabase();
    void damagedDatabaseKeepsTheLastGoodBackup();
    void exitBackupIsTheDatabaseUnderItsKey();
    void backupUnderAWriterIsOneState();
    void exitBackupOfAWalDatabaseHasItsLog();
    void copyCutShortKeepsTheLastGoodBackup();
    void copyOfEitherPageSizeOpensWithTheKey_data();
    void copyOfEitherPageSizeOpensWithTheKey();
    void unwritableSettingsAtExitAreReported();
    void nothingRunsAtExitAfterTheProgramWasEnded();
    void manualBackupAppendsBak_data();
    void manualBackupAppendsBak();
    void manualBackupNameIsPresetWhenTheMainWindowIsShown();
    void manualBackupCancelledOrFailing_data();
    void manualBackupCancelledOrFailing();
    void restoreBringsBackupRowsBackAndEnds();
    void restoreKeepsTheDatabasePermissions();
    void restoreRefusesWhatIsNotAShopDatabase_data();
    void restoreRefusesWhatIsNotAShopDatabase();
    void restoreTakesTheExitBackup();
    void restoreWhileAPagedListIsOpen();
    void databaseOpenedAgainUnderAPagedListTakesSaves();
    void restoreKeepsTheChosenBackup_data();
    void restoreKeepsTheChosenBackup();
    void staleRestoreCopiesAreRemovedAtStart();
    void leftTrialCopiesAreRemovedAtStart();
    void commandsAreForTheAdministratorOnly_data();
    void commandsAreForTheAdministratorOnly();
    void cancelledQuestionChangesNothing();
    void historyDeletionKeepsThePickedDay_data();
    void historyDeletionKeepsThePickedDay();
    void initialisationLeavesSeedsAndAdministrator();
    void failedInitialisationKeepsEverything();
};

void TestMaintenance::exitTwiceOneDayKeepsOneBackupOfTheLastState() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The backup folder does not exist before the first exit; ExitBackup creates it.
    QVERIFY(!QFile::exists(shop.folder() + "backup"));
    addStock(shop, "S1");
    ExitBackup(nullptr);
    // Changes made after the first exit must reach the same day's file: the second exit replaces
    // it rather than adding another.
    addStock(shop, "S2");
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名) values ('K1', '张三')");
    ExitBackup(nullptr);

    QCOMPARE(QDir(shop.folder() + "backup").entryList(QDir::Files), QStringList{"2024-3-7.bak"});
    QCOMPARE(DailyBackupPath(), shop.folder() + "backup/2024-3-7.bak");
    const auto counts = tableCounts(DailyBackupPath());
    // The size check first proves the backup opened, since a file that fails to open yields an
    // empty map. Only then must the whole map match the live database.
    QCOMPARE(counts.size(), schema::ShopTables().size());
    QCOMPARE(counts, tableCounts(shop.databasePath()));
    QCOMPARE(counts["库存资料"], 2);
    QCOMPARE(counts["会员卡信息"], 1);
    // The reminder came each time; the backup itself says nothing.
    QCOMPARE(shop.seam.modalShown, (QStringList{"beifentishi", "beifentishi"}));
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMaintenance::exitReminderAnswers_data() {
    QTest::addColumn<QString>("button");  // empty: the window is closed otherwise
    QTest::addColumn<bool>("backupEnabled");
    QTest::addColumn<bool>("manualBackup");
    QTest::addColumn<QString>("reminderSetting");
    // In these rows, BitBtn1 also asks for the manual backup, which is written only where the
    // action is enabled. BitBtn2 declines it. BitBtn3 declines and turns the reminder setting to
    // 否. With no button scripted, only the daily backup is made.
    QTest::newRow("again, with the right") << "BitBtn1" << true << true << "是";
    QTest::newRow("again, without the right") << "BitBtn1" << false << false << "是";
    QTest::newRow("no manual backup") << "BitBtn2" << true << false << "是";
    QTest::newRow("do not remind") << "BitBtn3" << true << false << "否";
    QTest::newRow("closed") << "" << true << false << "是";
}

void TestMaintenance::exitReminderAnswers() {
    QFETCH(QString, button);
    QFETCH(bool, backupEnabled);
    QFETCH(bool, manualBackup);
    QFETCH(QString, reminderSetting);
    ShopFixture shop;
    QVERIFY(shop.start());
    // A local action handed to ExitBackup. backupEnabled sets whether it is enabled, and
    // triggering it runs N9Backup, which writes the copy from the save path queued below.
    QAction N9;
    N9.setEnabled(backupEnabled);
    QObject::connect(&N9, &QAction::triggered, [] { N9Backup(nullptr); });
    if (!button.isEmpty()) shop.seam.modalScripts << answer(button);
    QCOMPARE(forms().beifentishi->Label1->text(),
             QString("\n退出系统前软件已经自动进行数据备份！备份文件名称为当前日期，\n"
                     "备份文件存放地址为软件安装目录下的“backup”文件夹下。您还需要再\n"
                     "次手动备份，以便保留备份文件副本吗？"));
    // The queued path answers the manual backup's save dialog; .bak is appended, hence the check
    // for copy.bak.
    shop.seam.saveFiles << shop.folder() + "copy";

    ExitBackup(&N9);

    QVERIFY(QFile::exists(DailyBackupPath()));
    QCOMPARE(QFile::exists(shop.folder() + "copy.bak"), manualBackup);
    QCOMPARE(shop.seam.texts(), manualBackup ? QStringList{"备份数据成功！"} : QStringList{});
    // ReadSetting falls back to 是, so the rows that leave the reminder on all expect 是.
    QCOMPARE(ReadSetting("备份提示", "是"), reminderSetting);
    // The next exit asks again unless told not to.
    ExitBackup(&N9);
    // The second exit shows the reminder again unless the first one turned it off, giving two
    // reminders in all or one.
    QCOMPARE(shop.seam.modalShown.size(), reminderSetting == "是" ? 2 : 1);
}

void TestMaintenance::exitWithoutReminderStillBacksUp() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // With the reminder turned off, the day's backup is still expected and no modal dialog may
    // open.
    QVERIFY(WriteSetting("备份提示", "否"));
    ExitBackup(nullptr);
    QVERIFY(QFile::exists(DailyBackupPath()));
    QVERIFY(shop.seam.modalShown.isEmpty());
}

// Root writes into any folder whatever its permissions, so a read-only
// program folder is played by a path that no one can write a file to: a
// file where the folder "backup" belongs, or a folder where the day's
// backup belongs.
void TestMaintenance::failedExitBackupIsReported_data() {
    // Each row puts one blocker in place before the exit. An empty folder column means no folder
    // is made, and an empty file column means no file is made.
    QTest::addColumn<QString>("folder");  // made a folder, under the program folder
    QTest::addColumn<QString>("file");    // made a file
    QTest::newRow("no folder for backups") << ""
                                           << "backup";
    QTest::newRow("the day's name taken by a folder") << "backup/2024-3-7.bak"
                                                      << "";
}

void TestMaintenance::failedExitBackupIsReported() {
    QFETCH(QString, folder);
    QFETCH(QString, file);
    ShopFixture shop;
    QVERIFY(shop.start());
    // mkpath makes the day's file name into a folder, so the backup cannot write a file there.
    if (!folder.isEmpty()) QVERIFY(QDir().mkpath(shop.folder() + folder));
    if (!file.isEmpty()) {
        // The QFile closes when it leaves scope, leaving an empty regular file named backup where
        // the folder has to go.
        QFile blocker(shop.folder() + file);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    ExitBackup(nullptr);
    // No reminder of a backup that was not made: the user is told instead.
    QVERIFY(shop.seam.modalShown.isEmpty());
    // Exactly one message is expected: the write failure naming the day's path, shown as an error.
    QCOMPARE(shop.seam.texts(), QStringList{backupNotWritten(shop)});
    QCOMPARE(shop.seam.last().title, QString("错误"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    // No file matching *.part may be left in the backup folder after the failure.
    QVERIFY(QDir(shop.folder() + "backup").entryList({"*.part"}).isEmpty());
}

// The database file on disk is changed under the running program. The
// backup is the database the program works on; where that no longer reads,
// the last good backup stays and the user is told.
void TestMaintenance::exitBackupIsOfTheOpenDatabase_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("backedUp");
    QTest::addColumn<QStringList>("texts");
    // open is what the running connection holds (S1 and S2); lastGood is what the first exit saved
    // (S1). Truncating or overwriting keeps the same file under the connection, so the backup
    // finds damage and keeps lastGood. Removing the name or renaming over it leaves the connection
    // on its original file, so the backup still gets S1 and S2.
    const QStringList open = {"S1", "S2"}, lastGood = {"S1"};
    QTest::newRow("emptied in place") << "truncate" << lastGood << QStringList{kBackupDamaged};
    QTest::newRow("another shop's file copied over it")
        << "overwrite" << lastGood << QStringList{kBackupDamaged};
    QTest::newRow("replaced by an empty file") << "empty" << open << QStringList{};
    QTest::newRow("replaced by another shop's file") << "rename" << open << QStringList{};
}

void TestMaintenance::exitBackupIsOfTheOpenDatabase() {
    QFETCH(QString, change);
    QFETCH(QStringList, backedUp);
    QFETCH(QStringList, texts);
    ShopFixture shop;
    QVERIFY(shop.start());
    addStock(shop, "S1");
    // The first exit writes the last good backup, which holds S1 only.
    ExitBackup(nullptr);
    addStock(shop, "S2");
    // The other database is made before the change, so its bytes can be copied in or its file
    // renamed over the database.
    const QString other = otherShopDatabase(shop);
    QFile database(shop.databasePath());
    if (change == "truncate") {
        QVERIFY(database.resize(0));
    } else if (change == "overwrite") {
        QVERIFY(database.open(QIODevice::WriteOnly));  // truncates, keeps the file
        // The other shop's bytes fill the very file the connection has open.
        database.write(fileBytes(other));
        database.close();
    } else if (change == "empty") {
        // Removing the name and then opening WriteOnly creates a new, empty file at the path,
        // while the connection keeps the old one.
        QVERIFY(database.remove());
        QVERIFY(database.open(QIODevice::WriteOnly));
        database.close();
    } else {
        // The other shop's file takes the name; the removed database stays reachable only through
        // the open connection.
        QVERIFY(QFile::remove(shop.databasePath()));
        QVERIFY(QFile::rename(other, shop.databasePath()));
    }
    // Clears the messages from the first exit, so texts holds only what the second exit says.
    shop.seam.clear();

    ExitBackup(nullptr);

    QCOMPARE(shop.seam.texts(), texts);
    QCOMPARE(stockIn(DailyBackupPath()), backedUp);
    // In every row, the backup folder still holds only the day's file.
    QCOMPARE(QDir(shop.folder() + "backup").entryList(QDir::Files), QStringList{"2024-3-7.bak"});
}

// A page of the file zeroed outside the schema: the database opens and
// works, and the exit backup, which reads the whole file, finds it.
void TestMaintenance::damagedDatabaseKeepsTheLastGoodBackup() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addStock(shop, "S1");
    ExitBackup(nullptr);
    const QStringList lastGood = stockIn(DailyBackupPath());
    QCOMPARE(lastGood, QStringList{"S1"});
    // Members fill the last pages; the stock's pages stay whole.
    for (int i = 0; i < 400; ++i)
        shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名) values (:卡, '会员')",
                  {{"卡", QString("K%1").arg(i, 4, 10, QChar('0'))}});
    // The forms are destroyed before the file is changed on disk, and the fixture is then started
    // again on the damaged file.
    DestroyForms();
    zeroLastPage(shop.databasePath());
    QVERIFY(shop.start());
    addStock(shop, "S2");  // the damage does not show in daily work
    shop.seam.clear();

    ExitBackup(nullptr);

    // The exit backup reports the damage as an error and shows no reminder, and the day's file
    // still holds only S1.
    QCOMPARE(shop.seam.texts(), QStringList{kBackupDamaged});
    QCOMPARE(shop.seam.last().title, QString("错误"));
    QVERIFY(shop.seam.modalShown.isEmpty());
    QCOMPARE(stockIn(DailyBackupPath()), lastGood);

    // The manual backup says the same, and writes nothing.
    shop.seam.clear();
    shop.seam.saveFiles << shop.folder() + "copy";
    // With a save path queued, the manual backup is refused in the same way, and copy.bak is never
    // created.
    N9Backup(nullptr);
    QCOMPARE(shop.seam.texts(), QStringList{kBackupDamaged});
    QVERIFY(!QFile::exists(shop.folder() + "copy.bak"));
}

// The backup is the database file's own pages, checked with the key the
// program opened it with: the same bytes, opening with the same password,
// whatever the settings file says by the time of the exit.
void TestMaintenance::exitBackupIsTheDatabaseUnderItsKey() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addStock(shop, "S1");
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名) values ('K1', '张三')");
    // The settings file is rewritten with another password and key cost after the start. The
    // backup is expected to ignore them and follow the key of the open connection.
    QFile conf(shop.folder() + "shouji.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Text));
    conf.write("DatabasePassword=changed-since-the-start\nKeyDerivationCost=minimum\n");
    conf.close();

    ExitBackup(nullptr);

    QCOMPARE(shop.seam.modalShown, QStringList{"beifentishi"});
    // The file's own pages under its salt; page 1 differs by the mark of a
    // backup alone.
    const QByteArray backup = fileBytes(DailyBackupPath());
    // In SQLCipher the first 16 bytes of a file are its salt. Equal salts and equal bytes from
    // page two onward mean the backup holds the same encrypted pages as the database.
    const QByteArray database = fileBytes(shop.databasePath());
    QCOMPARE(backup.size(), database.size());
    QVERIFY(backup.left(16) == database.left(16));
    QVERIFY(backup.mid(db::kPageBytes) == database.mid(db::kPageBytes));
    QVERIFY(carriesBackupMark(DailyBackupPath()));
    QCOMPARE(stockIn(DailyBackupPath()), QStringList{"S1"});
    QCOMPARE(tableCounts(DailyBackupPath()), tableCounts(shop.databasePath()));
}

// Another connection saves again and again while backups are made: each
// backup is one state of the database (every row of the one update, every
// page whole).
void TestMaintenance::backupUnderAWriterIsOneState() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The 3000 inserts are saved in one transaction, so the writer starts from a committed table.
    // The 150-character notes spread the rows over many pages, so a backup copies many pages while
    // the writer runs.
    db::SaveInTransaction fill(shop.connection());
    for (int i = 0; i < 3000; ++i)
        shop.exec(
            "insert into 库存资料 (串码, 备注) values (:串码, :备注)",
            {{"串码", QString("P%1").arg(i, 5, 10, QChar('0'))}, {"备注", QString(150, 'n')}});
    fill.commit();
    std::atomic<bool> stop = false;
    std::atomic<int> saves = 0;
    // The writer has its own connection. Each round sets every note, in one statement, to the
    // round number repeated 50 times, so any consistent state has exactly one distinct note.
    std::thread writer([&] {
        db::Connection other;
        if (!other.open(shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                        ShopFixture::kKeyCost))
            return;
        // stop is atomic because the main thread sets it while this loop reads it.
        for (int round = 0; !stop; ++round) {
            try {
                db::exec(&other, "update 库存资料 set 备注 = :备注",
                         {{"备注", QString::number(round).repeated(50)}});
                // Counts only updates that completed; a DbError from an update blocked by a backup
                // skips the count, and the next round tries again.
                ++saves;
            } catch (const db::DbError&) {  // held by a backup past the wait
            }
        }
    });
    // The guard stops and joins the writer on every way out, including a failed check that returns
    // early. Destroying a joinable std::thread without joining it calls std::terminate.
    const auto stopWriter = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    const QString target = shop.folder() + "copy.bak";
    for (int backup = 0; backup < 8; ++backup) {
        // Before each backup, waits up to QTRY_VERIFY's default timeout for at least one more
        // completed save, so every copy is taken with fresh writes around it.
        const int saved = saves;
        QTRY_VERIFY(saves > saved);
        QCOMPARE(BackupDatabase(*shop.connection(), target), Backup::Made);
        db::Connection copy;
        QVERIFY(copy.open(target, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        // quickCheck proves every page is whole. 3000 rows with a single distinct note prove the
        // copy holds one update entirely, not a mix of two.
        QVERIFY(copy.quickCheck());
        QCOMPARE(db::scalar(&copy, "select count(*) from 库存资料").toInt(), 3000);
        QCOMPARE(db::scalar(&copy, "select count(distinct 备注) from 库存资料").toInt(), 1);
    }
}

// In WAL mode the last saves are still in the log beside the file.
void TestMaintenance::exitBackupOfAWalDatabaseHasItsLog() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QCOMPARE(shop.scalar("PRAGMA journal_mode = WAL").toString(), QString("wal"));
    addStock(shop, "S1");
    // A non-empty -wal file shows the insert sits in the log beside the database; S1 appears in
    // the backup only if that log is carried into it.
    QVERIFY(QFileInfo(shop.databasePath() + "-wal").size() > 0);

    ExitBackup(nullptr);

    QCOMPARE(shop.seam.modalShown, QStringList{"beifentishi"});
    QCOMPARE(stockIn(DailyBackupPath()), QStringList{"S1"});
    QCOMPARE(QDir(shop.folder() + "backup").entryList(QDir::Files), QStringList{"2024-3-7.bak"});
}

// The disk fills in the middle of the copy (played by a limit on the size of
// the files this process writes): the last good backup stays, nothing of
// the copy is left, and the user is told.
void TestMaintenance::copyCutShortKeepsTheLastGoodBackup() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addStock(shop, "S1");
    ExitBackup(nullptr);
    addStock(shop, "S2");
    shop.seam.clear();
    const qint64 databaseBytes = QFileInfo(shop.databasePath()).size();
    // More than eight 4096-byte pages, so a limit of half the database size cuts the copy part-way
    // through.
    QVERIFY(databaseBytes > 8 * 4096);
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit unlimited = limit;
    // Only the soft limit is lowered, to half the database size, and the hard limit stays as it
    // was, so the original soft limit can be put back.
    limit.rlim_cur = databaseBytes / 2;
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Ignoring
    // the signal makes the write fail with EFBIG instead. The signal is ignored before the limit
    // is set, so no write can fall in between.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);

    ExitBackup(nullptr);

    // The limit and the handler are restored before any QCOMPARE, because a failing compare
    // returns from the function and would leave them in force for the rest of the run.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    // The user gets the not-written message, the day's file still holds S1, and the folder holds
    // no leftover of the cut copy.
    QCOMPARE(shop.seam.texts(), QStringList{backupNotWritten(shop)});
    QCOMPARE(stockIn(DailyBackupPath()), QStringList{"S1"});
    QCOMPARE(QDir(shop.folder() + "backup").entryList(QDir::Files), QStringList{"2024-3-7.bak"});
}

void TestMaintenance::copyOfEitherPageSizeOpensWithTheKey_data() {
    QTest::addColumn<int>("pageBytes");
    // The rows cover the current page size and the page size files of an earlier release carry.
    QTest::newRow("new file") << db::kPageBytes;
    QTest::newRow("file of an earlier release") << db::kEarlierPageBytes;
}

void TestMaintenance::copyOfEitherPageSizeOpensWithTheKey() {
    QFETCH(int, pageBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb"), target = dir.filePath("copy.bak");
    QString error;
    // The file is made through a raw handle so that its page size can be chosen. It is closed
    // before db::Connection opens it by password alone.
    sqlite3* made = db::openKeyed(path, "密码", true, &error, ShopFixture::kKeyCost, pageBytes);
    QVERIFY2(made, qPrintable(error));
    // The recursive CTE yields 1 to 200, so 200 rows of 1800 hex characters each (hex doubles
    // randomblob(900)) fill many pages at either size.
    QCOMPARE(sqlite3_exec(made,
                          "create table 备忘 (内容 text);"
                          "insert into 备忘 select hex(randomblob(900)) from "
                          "(with recursive n(i) as (select 1 union all select i + 1 from n "
                          "where i < 200) select i from n);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(made);
    db::Connection database;
    QVERIFY(database.open(path, "密码", nullptr, ShopFixture::kKeyCost));

    QVERIFY(database.backupTo(target));

    db::Connection copy;
    // The copy opens first through openCopyOf with the source connection, then again by password
    // alone. A wrong password must not open it.
    QVERIFY(copy.openCopyOf(database, target));
    QVERIFY(copy.quickCheck());
    QCOMPARE(db::scalar(&copy, "select count(*) from 备忘").toInt(), 200);
    copy.close();
    QVERIFY(copy.open(target, "密码", nullptr, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&copy, "select count(*) from 备忘").toInt(), 200);
    QVERIFY(!copy.open(target, "另一个密码", nullptr, ShopFixture::kKeyCost));
}

// "下次不提醒备份" where the settings file cannot be written (a folder in its
// place: root writes into a read-only folder).
void TestMaintenance::unwritableSettingsAtExitAreReported() {
    ShopFixture shop;
    // A folder is made at the settings file's path before the start; start() still succeeds with
    // it there, but writing a setting has nowhere to go.
    QVERIFY(QDir().mkdir(shop.folder() + "myini.ini"));
    QVERIFY(shop.start());
    // BitBtn3 is the answer that writes the reminder setting, so it is the one that reaches the
    // unwritable path.
    shop.seam.modalScripts << answer("BitBtn3");
    ExitBackup(nullptr);
    QCOMPARE(shop.seam.texts(),
             QStringList{QString("设置没有保存：“%1”无法写入（文件夹只读或磁盘已满）。")
                             .arg(shop.folder() + "myini.ini")});
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
}

void TestMaintenance::nothingRunsAtExitAfterTheProgramWasEnded() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // After EndProgram, ExitBackup must create no backup folder and show no reminder.
    EndProgram();
    QVERIFY(ProgramEnded());
    ExitBackup(nullptr);
    QVERIFY(!QFile::exists(shop.folder() + "backup"));
    QVERIFY(shop.seam.modalShown.isEmpty());
}

void TestMaintenance::manualBackupAppendsBak_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // .bak is appended whatever the chosen name ends in, so old.bak becomes old.bak.bak. An
    // existing file with the resulting name, here junk.bak, is replaced.
    QTest::newRow("plain name") << "mine"
                                << "mine.bak";
    QTest::newRow("name ending in .bak") << "old.bak"
                                         << "old.bak.bak";
    QTest::newRow("existing file replaced") << "junk"
                                            << "junk.bak";
}

void TestMaintenance::manualBackupAppendsBak() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    ShopFixture shop;
    QVERIFY(shop.start());
    // junk.bak holds plain text. For the "junk" row the backup must replace it with a full
    // database, which the tableCounts comparison confirms.
    QFile junk(shop.folder() + "junk.bak");
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a database");
    junk.close();
    addStock(shop, "S1");
    shop.seam.saveFiles << shop.folder() + chosen;

    N9Backup(nullptr);

    // The save dialog is offered the day's name without .bak, and its filter includes *.bak.
    QCOMPARE(shop.seam.saveDialogNames, QStringList{"2024-3-7"});
    QVERIFY(shop.seam.fileDialogFilters.first().contains("*.bak"));
    QCOMPARE(shop.seam.texts(), QStringList{"备份数据成功！"});
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Information);
    // The written file matches the live database table for table, including the one stock row.
    QCOMPARE(tableCounts(shop.folder() + written), tableCounts(shop.databasePath()));
    QCOMPARE(tableCounts(shop.folder() + written)["库存资料"], 1);
}

void TestMaintenance::manualBackupNameIsPresetWhenTheMainWindowIsShown() {
    ShopFixture shop;
    QVERIFY(shop.start());
    forms().main->show();
    // Showing the main window sets the save dialog's file name to the fixture's day.
    QCOMPARE(forms().main->SaveDialog1.fileName, QString("2024-3-7"));
    // Past midnight the dialog still offers the day the window was shown.
    shop.clock.date = QDate(2024, 3, 8);
    // No save path is queued, so the dialog cancels and nothing is written or reported.
    N9Backup(nullptr);
    QCOMPARE(shop.seam.saveDialogNames, QStringList{"2024-3-7"});
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMaintenance::manualBackupCancelledOrFailing_data() {
    QTest::addColumn<QString>("chosen");  // empty: the dialog is cancelled
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("cancelled") << "" << QStringList{};
    // A path inside a folder that does not exist cannot be written, which brings the error
    // message.
    QTest::newRow("missing folder") << "nowhere/mine" << QStringList{"备份数据失败，请重试！!"};
}

void TestMaintenance::manualBackupCancelledOrFailing() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, texts);
    ShopFixture shop;
    QVERIFY(shop.start());
    if (!chosen.isEmpty()) shop.seam.saveFiles << shop.folder() + chosen;
    // The folder's file list must be the same before and after: neither a cancelled nor a failed
    // backup leaves a file behind.
    const QStringList before = QDir(shop.folder()).entryList(QDir::Files);

    N9Backup(nullptr);

    QCOMPARE(shop.seam.texts(), texts);
    if (!texts.isEmpty()) {
        QCOMPARE(shop.seam.last().title, QString("错误"));
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    }
    QCOMPARE(QDir(shop.folder()).entryList(QDir::Files), before);
}

void TestMaintenance::restoreBringsBackupRowsBackAndEnds() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    addStock(shop, "S2");
    shop.seam.saveFiles << shop.folder() + "saved";
    // The manual backup carries the backup mark. After the restore the live database must not
    // carry it, while the chosen file keeps it.
    N9Backup(nullptr);
    QVERIFY(carriesBackupMark(shop.folder() + "saved.bak"));
    // The live stock becomes S3 alone, so finding S1 and S2 afterwards proves they came from the
    // backup.
    shop.exec("delete from 库存资料");
    addStock(shop, "S3");
    shop.seam.clear();
    // The open dialog is answered with the saved backup. With no answers queued, the three
    // questions go through before the success notice.
    shop.seam.openFiles << shop.folder() + "saved.bak";

    N68Restore(nullptr);

    QCOMPARE(shop.seam.texts(),
             (QStringList{"数据库恢复将要覆盖原来数据库中所有的数据，继续吗？",
                          "再次询问：数据库恢复将要覆盖原来数据库中所有的数据，继续吗？",
                          "第三次询问：数据库恢复将要覆盖原来数据库中所有的数据，继续吗？",
                          "恢复数据成功！请重新运行软件！"}));
    QCOMPARE(shop.seam.messages[0].title, QString("数据恢复"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Information);
    // ProgramEnded holds after the restore, matching the notice that tells the user to run the
    // program again.
    QVERIFY(ProgramEnded());
    QCOMPARE(shop.rows("select 串码 from 库存资料 order by 串码"),
             (QList<QStringList>{{"S1"}, {"S2"}}));
    QCOMPARE(tableCounts(shop.databasePath())["库存资料"], 2);
    QVERIFY(!carriesBackupMark(shop.databasePath()));
    QVERIFY(carriesBackupMark(shop.folder() + "saved.bak"));
    // Nothing is left beside the database.
    QCOMPARE(QDir(shop.folder()).entryList({"shouji.mdb*"}, QDir::Files),
             QStringList{"shouji.mdb"});
}

void TestMaintenance::restoreKeepsTheDatabasePermissions() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    const QString backup = shop.folder() + "saved.bak";
    // The backup is written directly with backupTo and then made read-only; the restore only has
    // to read it.
    QVERIFY(DM1()->ADOConnection1->backupTo(backup));
    QVERIFY(QFile::setPermissions(backup, QFile::ReadOwner | QFile::ReadUser));
    // Group write and other read are set so the check below shows whether the restored file keeps
    // exactly these permissions.
    QVERIFY(QFile::setPermissions(shop.databasePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadGroup | QFile::WriteGroup |
                                                           QFile::ReadOther));
    const QFile::Permissions before = QFile::permissions(shop.databasePath());
    shop.seam.openFiles << backup;

    N68Restore(nullptr);

    QCOMPARE(shop.seam.last().text, QString("恢复数据成功！请重新运行软件！"));
    QCOMPARE(QFile::permissions(shop.databasePath()), before);
    // The next run writes to it.
    QVERIFY(DM1()->ADOConnection1->open(shop.databasePath(), ShopFixture::kDatabasePassword,
                                        nullptr, ShopFixture::kKeyCost));
    addStock(shop, "S2");
    QCOMPARE(shop.count("库存资料"), 2);
}

void TestMaintenance::restoreRefusesWhatIsNotAShopDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");  // run on a backup of the shop for kind "changed"
    // Each row must be refused: a text file, databases under another password or key cost, a
    // truncated copy, a database without the shop tables, a missing file, and, for "changed", a
    // backup of the shop altered by the row's script.
    QTest::newRow("text file") << "text"
                               << "";
    QTest::newRow("other password") << "password"
                                    << "";
    QTest::newRow("other key derivation cost") << "cost"
                                               << "";
    QTest::newRow("truncated copy") << "truncated"
                                    << "";
    QTest::newRow("database without the shop tables") << "empty"
                                                      << "";
    QTest::newRow("missing file") << "missing"
                                  << "";
    QTest::newRow("extra trigger")
        << "changed"
        << "create trigger 入库清空 after insert on 入库明细 begin delete from 库存资料; "
           "update 操作员 set 密码 = '1'; end";
    QTest::newRow("extra column") << "changed"
                                  << "alter table 库存资料 add column 多余 TEXT";
    QTest::newRow("missing columns")
        << "changed"
        << "drop table 入库单; create table 入库单 (编号 TEXT COLLATE NOCASE)";
    QTest::newRow("view in place of 库存资料")
        << "changed"
        << "drop table 库存资料; create view 库存资料 as select 1 as 串码";
    QTest::newRow("extra table") << "changed"
                                 << "create table 其他 (a TEXT)";
    QTest::newRow("extra index") << "changed"
                                 << "create index 多余 on 库存资料 (备注)";
    // These last two rows leave the schema alone and change only the operator table: emptied, or
    // left without the administrator.
    QTest::newRow("no operators") << "changed"
                                  << "delete from 操作员";
    QTest::newRow("no administrator") << "changed"
                                      << "update 操作员 set 操作员 = '张三'";
}

void TestMaintenance::restoreRefusesWhatIsNotAShopDatabase() {
    QFETCH(QString, kind);
    QFETCH(QString, change);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    // 3000 rows in one transaction make a backup larger than 100000 bytes, which the "truncated"
    // row requires before halving it.
    shop.exec("begin");
    for (int i = 0; i < 3000; ++i) addStock(shop, QString("S%1").arg(i));
    shop.exec("commit");
    const QString chosen = shop.folder() + "chosen.bak";
    if (kind == "text") {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[程序参数]\n店铺名称=x\n");
    } else if (kind == "password") {
        QString error;
        QVERIFY(
            schema::CreateShopDatabase(chosen, "another-key", "1", &error, ShopFixture::kKeyCost));
    } else if (kind == "cost") {
        QString error;
        // Right password, but db::kStandardKeyCost instead of the fixture's cost, so the derived
        // key differs.
        QVERIFY(schema::CreateShopDatabase(chosen, ShopFixture::kDatabasePassword, "1", &error,
                                           db::kStandardKeyCost));
    } else if (kind == "truncated") {
        QVERIFY(DM1()->ADOConnection1->backupTo(chosen));
        QFile file(chosen);
        QVERIFY(file.size() > 100000);
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == "empty") {
        // A valid database under the shop's password whose only table is unrelated to the shop.
        QVERIFY(db::Connection::createDatabase(chosen, ShopFixture::kDatabasePassword,
                                               "create table 其他 (a text);", nullptr,
                                               ShopFixture::kKeyCost));
    } else if (kind == "changed") {
        QVERIFY(DM1()->ADOConnection1->backupTo(chosen));
        // The copy is opened with the shop's key, so the row's script runs on a database that
        // would otherwise be accepted.
        db::Connection backup;
        QVERIFY(
            backup.open(chosen, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        backup.execScript(change);
    }
    // The live file's bytes are kept so the check below can prove the refusal left the database
    // unchanged byte for byte.
    const QByteArray before = fileBytes(shop.databasePath());
    shop.seam.openFiles << chosen;

    N68Restore(nullptr);

    QCOMPARE(shop.seam.last().text, QString("恢复数据失败，请重试！"));
    QCOMPARE(shop.seam.last().title, QString("错误"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    // A refused restore keeps the program running, the connection open and all 3000 rows.
    QVERIFY(!ProgramEnded());
    QVERIFY(DM1()->ADOConnection1->connected());
    QCOMPARE(shop.count("库存资料"), 3000);
    QCOMPARE(fileBytes(shop.databasePath()), before);
    // No copy is left beside the database.
    QCOMPARE(QDir(shop.folder()).entryList({"shouji.mdb*"}, QDir::Files),
             QStringList{"shouji.mdb"});
}

// A backup made by the program restores, the exit backup included.
void TestMaintenance::restoreTakesTheExitBackup() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    // The exit backup carries the mark, and the restore must clear it in the database it puts in
    // place.
    ExitBackup(nullptr);
    QVERIFY(QFile::exists(DailyBackupPath()));
    shop.exec("delete from 库存资料");
    shop.seam.clear();
    shop.seam.openFiles << DailyBackupPath();

    N68Restore(nullptr);

    QCOMPARE(shop.seam.last().text, QString("恢复数据成功！请重新运行软件！"));
    QVERIFY(ProgramEnded());
    QCOMPARE(shop.rows("select 串码 from 库存资料"), QList<QStringList>{{"S1"}});
    QVERIFY(!db::carriesBackupMark(*shop.connection()));
}

// A list in paged mode keeps its statement running on the database. The
// backup still takes the database's place; the list reads no further rows
// of the file that was replaced, and once it is closed nothing holds that
// file open.
void TestMaintenance::restoreWhileAPagedListIsOpen() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    shop.seam.saveFiles << shop.folder() + "saved";
    N9Backup(nullptr);
    shop.exec("begin");
    for (int i = 0; i < 3000; ++i) addStock(shop, QString("T%1").arg(i, 4, 10, QChar('0')));
    shop.exec("commit");
    db::Query* list = DM1()->ADOQuery45;
    // Paged mode fetches rows in blocks, so after open only the first block has been read and the
    // statement is still running on the database.
    list->setPaged(true);
    list->setSql("select 串码 from 库存资料 order by 串码");
    list->open();
    ui::DataGrid grid;
    grid.setDataSource(DM1()->DataSource45);
    grid.setColumns({{"串码", {}}});
    grid.show();
    // canFetchMore and a count below 3001 show that rows are still unread when the restore runs.
    QVERIFY(list->canFetchMore());
    const int block = list->recordCount();
    QVERIFY(block < 3001);
    shop.seam.clear();
    shop.seam.openFiles << shop.folder() + "saved.bak";

    N68Restore(nullptr);

    QCOMPARE(shop.seam.last().text, QString("恢复数据成功！请重新运行软件！"));
    QCOMPARE(tableCounts(shop.databasePath())["库存资料"], 1);
    QCOMPARE(shop.rows("select 串码 from 库存资料"), QList<QStringList>{{"S1"}});
    // A fetch after the restore brings no rows, so the list ends with only what it already had.
    DM1()->DataSource45->fetchMore({});
    QVERIFY(!list->canFetchMore());
    QCOMPARE(list->recordCount(), block);
    list->close();
    // After the list is closed, no descriptor of this process points at a deleted file, so the
    // replaced database is no longer held.
    QCOMPARE(openReplacedFiles(), QStringList{});
    // Run again, the list reads the restored rows.
    list->open();
    QCOMPARE(list->recordCount(), 1);
}

// A restore that cannot put its copy in place opens the same database
// again, under a list still part-way through its rows: the list's statement
// must not keep that file locked against the saves that follow.
void TestMaintenance::databaseOpenedAgainUnderAPagedListTakesSaves() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("begin");
    for (int i = 0; i < 3000; ++i) addStock(shop, QString("T%1").arg(i, 4, 10, QChar('0')));
    shop.exec("commit");
    db::Query* list = DM1()->ADOQuery45;
    list->setPaged(true);
    list->setSql("select 串码 from 库存资料 order by 串码");
    list->open();
    QVERIFY(list->canFetchMore());
    db::Connection* connection = shop.connection();
    // Closing and reopening the connection while the paged statement is unfinished plays the
    // restore that falls back to the same file.
    connection->close();
    QVERIFY(connection->open(shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                             ShopFixture::kKeyCost));

    // The insert must not fail on a lock left by the list's statement; the catch turns a DbError
    // into a failure carrying the database's message.
    try {
        addStock(shop, "S1");
    } catch (const db::DbError& e) {
        QFAIL(qPrintable(e.message()));
    }

    // 3000 rows plus S1, so the save went through.
    QCOMPARE(shop.count("库存资料"), 3001);
    DM1()->DataSource45->fetchMore({});
    QVERIFY(!list->canFetchMore());
}

void TestMaintenance::restoreKeepsTheChosenBackup_data() {
    QTest::addColumn<QString>("name");
    // Both names look like the restore's temporary copies, and the second fits the pattern removed
    // at start. The chosen file must still come out byte for byte the same.
    QTest::newRow("the name of the old temporary copy") << "shouji.mdb.restore";
    QTest::newRow("the name of a temporary copy") << "shouji.mdb.restore-Ab3dE9";
}

// The chosen backup is read, never moved or removed, whatever its name.
void TestMaintenance::restoreKeepsTheChosenBackup() {
    QFETCH(QString, name);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    const QString backup = shop.folder() + name;
    QVERIFY(DM1()->ADOConnection1->backupTo(backup));
    const QByteArray bytes = fileBytes(backup);
    shop.exec("delete from 库存资料");
    shop.seam.openFiles << backup;

    N68Restore(nullptr);

    QCOMPARE(shop.seam.last().text, QString("恢复数据成功！请重新运行软件！"));
    QCOMPARE(shop.rows("select 串码 from 库存资料"), QList<QStringList>{{"S1"}});
    QCOMPARE(fileBytes(backup), bytes);
}

// A restore ended by force leaves its temporary copy, as large as the
// database, and, when it was ended inside the save that brings the copy up
// to date, the copy's own journal; the next start removes them and nothing
// else.
void TestMaintenance::staleRestoreCopiesAreRemovedAtStart() {
    ShopFixture shop;
    // Removed names are shouji.mdb.restore- followed by exactly six letters or digits, optionally
    // with -journal. Each kept name breaks that rule once: no suffix, an extension after it, four
    // or seven characters, an underscore, another database's name, a longer journal suffix, or a
    // four-character journal.
    const QStringList stale = {"shouji.mdb.restore-Ab3dE9", "shouji.mdb.restore-000000",
                               "shouji.mdb.restore-Ab3dE9-journal",
                               "shouji.mdb.restore-x1y2z3-journal"};
    const QStringList kept = {"shouji.mdb.restore",
                              "shouji.mdb.restore-Ab3dE9.bak",
                              "shouji.mdb.restore-Ab3d",
                              "shouji.mdb.restore-Ab3dE9x",
                              "shouji.mdb.restore-Ab3d_9",
                              "other.mdb.restore-Ab3dE9",
                              "shouji.mdb.restore-Ab3dE9-journalx",
                              "shouji.mdb.restore-Ab3d-journal",
                              "other.mdb.restore-Ab3dE9-journal"};
    for (const QString& name : stale + kept) {
        QFile file(shop.folder() + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("copy");
    }
    // Dir123 fits the six-character pattern but is a folder, and only files are removed.
    QVERIFY(QDir(shop.folder()).mkdir("shouji.mdb.restore-Dir123"));

    // The cleaning runs as part of start().
    QVERIFY(shop.start());

    QStringList expected = kept;
    expected << "shouji.mdb";
    expected.sort();
    // Only files matching *.mdb* are compared; the expected list is the kept names plus the
    // database itself.
    QStringList left = QDir(shop.folder()).entryList({"*.mdb*"}, QDir::Files);
    left.sort();
    QCOMPARE(left, expected);
    QVERIFY(QFileInfo(shop.folder() + "shouji.mdb.restore-Dir123").isDir());
}

// The earlier release checked a journal on a whole copy of the database in
// the temporary folder, and a start ended by force left it there; the next
// start removes such copies, and nothing else.
void TestMaintenance::leftTrialCopiesAreRemovedAtStart() {
    QTemporaryDir temporary;
    QVERIFY(temporary.isValid());
    // On Unix, TMPDIR sets QDir::tempPath(), so pointing it at this folder confines the start's
    // search to the folders made here.
    const QByteArray oldTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const QString program = QStringLiteral("手机店进销存管理系统");
    // A folder is removed when it is named after the program with a six-character suffix and holds
    // trial.mdb alone or with its journal. Kept folders hold another file instead, hold an extra
    // file, have a seven-character suffix, have another prefix, or are empty.
    const QMap<QString, QStringList> left = {
        {program + "-Ab3dE9", {"trial.mdb"}},
        {program + "-Xy12Z3", {"trial.mdb", "trial.mdb-journal"}},
    };
    const QMap<QString, QStringList> kept = {
        {program + "-Qw12Er", {"reference.mdb"}},
        {program + "-Qw12Ez", {"trial.mdb", "notes.txt"}},
        {program + "-Ab3dE9x", {"trial.mdb"}},
        {"other-Ab3dE9", {"trial.mdb"}},
        {program + "-Em12ty", {}},
    };
    // Both maps are laid out on disk in the same way; only the start decides which folders go.
    for (const auto& folders : {left, kept})
        for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
            QVERIFY(QDir(temporary.path()).mkdir(it.key()));
            for (const QString& name : it.value()) {
                QFile file(temporary.filePath(it.key() + "/" + name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("copy");
            }
        }

    ShopFixture shop;
    const bool started = shop.start();
    // TMPDIR is restored before QVERIFY, because a failed check returns and would leave it changed
    // for later tests.
    qputenv("TMPDIR", oldTemporary);
    QVERIFY(started);

    // The test's own program folder lies there too: only the folders made
    // above count.
    QStringList remaining = QDir(temporary.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    remaining.removeIf(
        [&](const QString& name) { return !left.contains(name) && !kept.contains(name); });
    remaining.sort();
    QStringList expected = kept.keys();
    expected.sort();
    QCOMPARE(remaining, expected);
}

void TestMaintenance::commandsAreForTheAdministratorOnly_data() {
    // The command column indexes the array below: 0 is restore, 1 history deletion, 2
    // initialisation.
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    QTest::newRow("restore")
        << 0 << "对不起！只有\"系统管理员\"有数据恢复的权限,请用\"系统管理员\"登陆后进行数据恢复!";
    QTest::newRow("history")
        << 1 << "对不起！只有\"系统管理员\"有删除历史记录的权限,请用\"系统管理员\"登陆后进行删除!";
    QTest::newRow("initialise")
        << 2
        << "对不起！只有\"系统管理员\"有数据初始化的权限,请用\"系统管理员\"登陆后进行数据初始化!";
}

void TestMaintenance::commandsAreForTheAdministratorOnly() {
    QFETCH(int, command);
    QFETCH(QString, text);
    ShopFixture shop;
    QVERIFY(shop.start());
    // This logs in as a second operator who holds only the 数据备份 right, not as the administrator.
    shop.loginAs("张三", {"数据备份"});
    addStock(shop, "S1");
    // A file is queued for the open dialog, yet the restore must still stop at the rights check:
    // no dialog, no end of the program, and the stock row stays.
    shop.seam.openFiles << shop.databasePath();
    // std::function lets the three free functions share one array.
    const std::function<void(QWidget*)> commands[] = {N68Restore, N10DeleteHistory,
                                                      N31InitialiseData};
    commands[command](nullptr);
    QCOMPARE(shop.seam.texts(), QStringList{text});
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(shop.seam.modalShown.isEmpty());
    QVERIFY(!ProgramEnded());
    QCOMPARE(shop.count("库存资料"), 1);
}

void TestMaintenance::cancelledQuestionChangesNothing() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    // Yes, yes, then no: the third question is declined, so initialisation stops with the stock
    // row in place.
    shop.seam.answers << true << true << false;
    N31InitialiseData(nullptr);
    QCOMPARE(
        shop.seam.texts(),
        (QStringList{"确实进行数据初始化？该操作将要清空全部数据！该操作不可恢复！",
                     "再次询问：确实进行数据初始化？该操作将要清空全部数据！该操作不可恢复！",
                     "第三次询问：确实进行数据初始化？该操作将要清空全部数据！该操作不可恢复！"}));
    QCOMPARE(shop.seam.last().title, QString("数据初始化"));
    QCOMPARE(shop.count("库存资料"), 1);
    QVERIFY(!ProgramEnded());

    shop.seam.clear();
    // Declining the single history question opens no window.
    shop.seam.answers << false;
    N10DeleteHistory(nullptr);
    QCOMPARE(shop.seam.texts(), QStringList{"确实进行历史数据删除？该操作不可恢复！"});
    QCOMPARE(shop.seam.last().title, QString("询问"));
    QVERIFY(shop.seam.modalShown.isEmpty());

    // The restore's file dialog cancelled after the three questions.
    shop.seam.clear();
    // With nothing queued, the three restore questions go through, and the open dialog is shown
    // once with no file and cancels.
    N68Restore(nullptr);
    QCOMPARE(shop.seam.texts().size(), 3);
    QCOMPARE(shop.seam.fileDialogFilters.size(), 1);
    QVERIFY(!ProgramEnded());
    QVERIFY(DM1()->ADOConnection1->connected());
    QCOMPARE(shop.count("库存资料"), 1);
}

void TestMaintenance::historyDeletionKeepsThePickedDay_data() {
    QTest::addColumn<QDate>("picked");  // null: the picker as created
    QTest::addColumn<bool>("confirm");
    // A null date leaves the picker as it comes, preset to the fixture's day.
    QTest::newRow("start day") << QDate() << true;
    QTest::newRow("a later day") << QDate(2024, 3, 8) << true;
    QTest::newRow("exit button") << QDate() << false;
}

void TestMaintenance::historyDeletionKeepsThePickedDay() {
    QFETCH(QDate, picked);
    QFETCH(bool, confirm);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    // Thirteen history tables with their date columns; each gets one row for every entry of days.
    const QList<std::pair<QString, QString>> history = {
        {"入库明细", "入库日期"}, {"入库单", "进货日期"},   {"出库明细", "出库日期"},
        {"出库单", "日期"},       {"商品销售记录", "日期"}, {"返修记录", "送修日期"},
        {"号卡入库记录", "日期"}, {"号卡销售记录", "日期"}, {"流水记录", "日期"},
        {"商品入库记录", "日期"}, {"日常支出记录", "日期"}, {"收支记录", "日期"},
        {"退换记录", "日期"}};
    // Four days: one well before, the day before the fixture's day, the fixture's day and the day
    // after. Rows on or after the kept day stay: 2 with the preset day, 1 with the day after, and
    // all 4 when the exit button is pressed.
    const QList<QDate> days = {QDate(2023, 12, 31), QDate(2024, 3, 6), QDate(2024, 3, 7),
                               QDate(2024, 3, 8)};
    for (const auto& [table, column] : history)
        for (const QDate& day : days)
            shop.exec(QString("insert into %1 (%2) values (:d)").arg(table, column), {{"d", day}});
    // Kept whatever their dates: gifts, stock, members, lists.
    shop.exec("insert into 赠送配件 (单号, 日期) values ('C1', '2020-01-01')");
    shop.exec("insert into 会员卡信息 (会员卡号, 起用日期) values ('K1', '2020-01-01')");
    shop.exec("insert into 生日短信记录 (日期) values ('2020-01-01')");
    addStock(shop, "S1");
    shop.exec("insert into 商品管理 (商品编号) values ('G1')");
    shop.exec("insert into 号卡管理 (号码) values ('13800000000')");
    const auto before = tableCounts(shop.databasePath());

    shop.seam.modalScripts << [&](QDialog* dialog) {
        // The cast treats the modal as the history window; modalShown confirms afterwards that
        // zhengli was the one shown.
        auto* window = static_cast<Tzhengli*>(dialog);
        // On failure QCOMPARE returns from the function it sits in. Wrapping it in a void lambda
        // lets it fail without returning from the script, which has to return an int.
        [&] { QCOMPARE(window->DateTimePicker1->date(), QDate(2024, 3, 7)); }();
        if (picked.isValid()) window->DateTimePicker1->setDate(picked);
        // BitBtn1 confirms the deletion, and BitBtn2 leaves without deleting.
        dialog->findChild<QPushButton*>(confirm ? "BitBtn1" : "BitBtn2")->click();
        return dialog->result();
    };
    N10DeleteHistory(nullptr);

    const QDate day = picked.isValid() ? picked : QDate(2024, 3, 7);
    QCOMPARE(shop.seam.modalShown, QStringList{"zhengli"});
    for (const auto& [table, column] : history) {
        // When confirmed, the kept count is the number of days on or after the kept day; otherwise
        // every row stays.
        const int kept = confirm ? int(std::count_if(days.begin(), days.end(),
                                                     [&](const QDate& d) { return d >= day; }))
                                 : days.size();
        QCOMPARE(shop.count(table), kept);
        // The second count checks that the surviving rows are exactly those dated on or after the
        // day, not just the right number of rows.
        QCOMPARE(
            shop.count(table, column + " >= :d", {{"d", day}}),
            int(std::count_if(days.begin(), days.end(), [&](const QDate& d) { return d >= day; })));
    }
    const auto after = tableCounts(shop.databasePath());
    // Every table outside the history list must keep its count.
    for (const QString& table : schema::ShopTables()) {
        const bool isHistory = std::any_of(history.begin(), history.end(),
                                           [&](const auto& h) { return h.first == table; });
        if (!isHistory) QCOMPARE(after[table], before[table]);
    }
    // After the first three messages, only the success notice follows when the deletion is
    // confirmed, and it is marked to close by itself.
    QCOMPARE(shop.seam.texts().mid(3), confirm ? QStringList{"历史记录删除成功!"} : QStringList{});
    if (confirm) QVERIFY(shop.seam.last().autoClose);
}

void TestMaintenance::initialisationLeavesSeedsAndAdministrator() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    // Logging in as a second operator adds that operator, which initialisation must remove; the
    // administrator logs in again to run the command.
    shop.loginAs("张三", {"数据备份"});
    shop.loginAs(kAdmin);
    // The settings rows are changed first, so the reset values checked later can only come from
    // initialisation.
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec(
        "update 短信设置 set 签名 = '老王', 用户帐户 = 'wang', 用户密码 = 'secret', 充值发 = 1, "
        "备发5 = -1, 消费短信 = '谢谢', 短信5 = '五', 服务电话 = '110'");
    // A row in every table, the lists beyond their seeds.
    for (const QString& table : schema::ShopTables()) {
        // Tables with checks of their own are skipped; every other table gets a row.
        if (table == "积分比例" || table == "短信设置" || table == "操作员" || table == "权限清单")
            continue;
        const auto columns = shop.rows(QString("PRAGMA table_info(\"%1\")").arg(table));
        const auto text = std::find_if(columns.begin(), columns.end(),
                                       [](const QStringList& c) { return c[2] == "TEXT"; });
        // The first TEXT column gets 'x'; a table without one gets a date in its first column.
        if (text != columns.end())
            shop.exec(QString("insert into [%1] ([%2]) values ('x')").arg(table, (*text)[1]));
        else
            shop.exec(QString("insert into [%1] ([%2]) values (:d)").arg(table, columns.first()[1]),
                      {{"d", QDate(2024, 1, 1)}});
    }
    // 重复 holds its one row before initialisation and, per the list below, still holds 'x'
    // afterwards.
    QCOMPARE(shop.count("重复"), 1);

    N31InitialiseData(nullptr);

    QCOMPARE(shop.seam.last().text, QString("数据初始化成功！请重新运行软件！"));
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Information);
    QVERIFY(ProgramEnded());
    // Each query is paired with the exact rows expected after initialisation: the seeded lists,
    // the settings reset and the sole administrator.
    const QList<std::pair<QString, QList<QStringList>>> lists = {
        {"select 库房名称 from 库房名称 order by id", {{"门店"}, {"仓库"}}},
        {"select 出库原因 from 出库原因 order by id", {{"销售"}, {"调拨"}}},
        {"select 入库原因 from 入库原因 order by id", {{"进货"}, {"调拨"}}},
        {"select 配件类型 from 配件类型 order by rowid", {{"双电双充"}, {"单电单充"}}},
        {"select 供应商家 from 商家", {{"供应商"}}},
        {"select 颜色 from 颜色 order by rowid", {{"黑"}, {"红"}, {"白"}, {"透明"}}},
        {"select 积分比例 from 积分比例", {{"1"}}},
        {"select 操作员 from 操作员", {{"系统管理员"}}},
        {"select 重复 from 重复", {{"x"}}},
        {"select 签名, 用户帐户, length(用户密码), 充值发, 消费发, 生日发, 欠费发, 备发1, 备发5, "
         "充值短信, 消费短信, 生日短信, 欠费短信, 短信1, 短信5 from 短信设置",
         {{"您的签名", "账户", "1", "0", "0", "0", "0", "0", "0", "无", "无", "无", "无", "无",
           "无"}}},
    };
    for (const auto& [sql, rows] : lists) QCOMPARE(shop.rows(sql), rows);
    for (const QString& table : schema::ShopTables()) {
        // A table counts as covered when some query above selects " from " it. Every other table
        // must be empty, and its name is shown if it is not.
        const bool seeded = std::any_of(lists.begin(), lists.end(), [&](const auto& l) {
            return l.first.contains(" from " + table);
        });
        if (!seeded && table != "短信设置") QVERIFY2(shop.count(table) == 0, qPrintable(table));
    }
    // The administrator's password is stored as a hash matching the installation's initial
    // password, which equals the fixture's admin password.
    const QString stored = shop.scalar("select 密码 from 操作员").toString();
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches(installation::InitialAdminPassword(), stored));
    QCOMPARE(installation::InitialAdminPassword(), QString(ShopFixture::kAdminPassword));
}

void TestMaintenance::failedInitialisationKeepsEverything() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    shop.loginAs("张三", {"数据备份"});
    shop.loginAs(kAdmin);
    addStock(shop, "S1");
    // The administrator's insert near the end fails.
    shop.exec("create trigger 拒绝 before insert on 操作员 begin select raise(abort, '拒绝'); end");
    // Counts of every table before the attempt; the failure must leave every one of them as it
    // was.
    const auto before = tableCounts(shop.databasePath());

    N31InitialiseData(nullptr);

    // The failure is an error titled with the program's name, no success notice is shown, and the
    // program keeps running.
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(shop.seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(!shop.seam.shown("数据初始化成功！请重新运行软件！"));
    QVERIFY(!ProgramEnded());
    QCOMPARE(tableCounts(shop.databasePath()), before);
    // Both operators remain, so nothing of the failed initialisation was kept.
    QCOMPARE(shop.count("操作员"), 2);
    QCOMPARE(shop.count("库存资料"), 1);
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
