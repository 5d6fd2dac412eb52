// A save cut off by a crash or a power cut leaves its rollback journal beside
// the database. The next start plays it back at the file's own page size
// (also on the 1024-byte pages of a shop upgraded from the earlier release)
// and goes on with the database as it was before that save. A journal that
// is not the file's own, or is damaged, or lies beside a backup copied over
// the database by hand, is never played back: the start stops, names it and
// leaves both files as they are.
#include <linux/capability.h>
#include <sqlcipher/sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QtEndian>
#include <csignal>

#include "admin/maintenance.h"
#include "app/denglufrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/backupmark.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"
#include "sqlitewatch.h"

namespace {

const QString kCutOffSaveFolder = QStringLiteral(SHARED_FIXTURES_DIR "/hot-journal-1024/");

// The pages the file had before the cut-off save, as its journal's header says.
int pagesBeforeSave(const QString& journalPath) {
    QFile journal(journalPath);
    if (!journal.open(QIODevice::ReadOnly)) return -1;
    const QByteArray header = journal.read(20);
    if (header.size() < 20) return -1;
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData()) + 16;
    return bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// Puts the database, its journal and the installation settings of the
// cut-off save in place of the fixture's own.
void copyCutOffSave(const ShopFixture& shop) {
    for (const char* name : {"shouji.mdb", "shouji.mdb-journal", "shouji.conf"}) {
        const QString target = shop.folder() + QLatin1String(name);
        QFile::remove(target);
        QVERIFY2(QFile::copy(kCutOffSaveFolder + QLatin1String(name), target), name);
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Sale lines spread over a few hundred pages of the file, in one save.
void addSaleLines(const QString& path, int firstNumber = 1) {
    sqlite3* db =
        db::openKeyed(path, ShopFixture::kDatabasePassword, false, nullptr, ShopFixture::kKeyCost);
    QVERIFY(db);
    const QByteArray save =
        "with recursive n(i) as (select " + QByteArray::number(firstNumber) +
        " union all select i + 1 from n where i < " + QByteArray::number(firstNumber + 1499) +
        ") insert into 出库明细 (串码, 出库单号, 出库日期, 机型, 进价, 售价, 备注) "
        "select printf('86%013d', i), '0000000001', '2026-12-17', '机型', 800, 1000, "
        "hex(randomblob(300)) from n";
    QVERIFY(exec(db, save.constData()));
    sqlite3_close(db);
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QString notOwnRefusal() {
    return QStringLiteral(
        "数据库旁边的文件“shouji.mdb-journal”不属于这个数据库，程序没有使用它，"
        "数据库和这个文件都保持原样。请把“shouji.mdb-journal”移到别的文件夹后重新启动程序，或者恢复"
        "最近一次的备份。");
}

QString damagedRefusal() {
    return QStringLiteral(
        "数据库旁边的文件“shouji.mdb-journal”已经损坏（不完整），不能用它把数据库恢复完整，"
        "程序没有使用它，数据库和这个文件都保持原样。数据库中可能留有只保存了一部分的数据，"
        "请恢复最近一次的备份：把“shouji.mdb-journal”移到别的文件夹后启动程序，用“系统设置”→"
        "“数据恢复”恢复最近一次的备份。");
}

QString uncheckedRefusal() {
    return QStringLiteral(
        "数据库旁边的文件“shouji.mdb-journal”是这个数据库在保存中断时留下的日志文件。程序要先检查"
        "用它恢复的数据库是否完整，但是这次检查无法进行（文件读取出错或内存不足），程序没有使用它，"
        "数据库和这个文件都保持原样。请不要移动或删除这两个文件，关闭其他程序后重新启动本程序。");
}

QString backupPutInPlaceRefusal() {
    return QStringLiteral(
        "数据库文件“shouji.mdb”是程序做的备份，是在程序之外复制过来的；旁边的文件"
        "“shouji.mdb-journal”是被它替换的数据库留下的，不属于这份备份，程序没有使用它，两个文件都"
        "保持原样。备份要在程序里恢复：请把原来的数据库文件放回“shouji.mdb”后重新启动程序，再用"
        "“系统设置”→“数据恢复”恢复这份备份；原来的数据库文件已经没有了的话，请把"
        "“shouji.mdb-journal”移到别的文件夹后重新启动程序。");
}

const QByteArray kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

quint32 bigEndianAt(const QByteArray& bytes, int at) {
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The places of the journal's stamped segment headers, as SQLite reaches them.
QList<int> stampedHeaders(const QByteArray& journal) {
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    QList<int> headers;
    for (int at = 0; at + sectorBytes <= journal.size() && journal.mid(at, 8) == kJournalMagic;) {
        headers << at;
        const int end = at + sectorBytes + int(bigEndianAt(journal, at + 8)) * recordBytes;
        at = (end + sectorBytes - 1) / sectorBytes * sectorBytes;
    }
    return headers;
}

QStringList notes(db::Connection* connection) {
    QStringList texts;
    db::Query query(connection, QStringLiteral("notes"));
    query.setSql(QStringLiteral("select 内容 from 备忘 order by rowid"));
    query.open();
    for (int row = 0; row < query.recordCount(); ++row) texts << query.value(row, 0).toString();
    return texts;
}

// A file of `pageBytes` with a table of notes, and a save on it cut off
// after it had written pages to the file over several journal segments:
// `cut` becomes the file and its journal as the disk holds them at that
// moment. The save on `path` itself is rolled back; `notesBefore` are the
// notes before it.
void makeCutSave(const QString& path, const QString& cut, int pageBytes, QStringList* notesBefore) {
    QString error;
    sqlite3* made = db::openKeyed(path, "密码", true, &error, ShopFixture::kKeyCost, pageBytes);
    QVERIFY2(made, qPrintable(error));
    QVERIFY(exec(made,
                 "create table 备忘 (内容 text);"
                 "insert into 备忘 select 'before ' || hex(randomblob(400)) from "
                 "(with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                 "select i from n);"));
    // Rows added first change page 1; the pages rewritten after them sync
    // the journal, whose segments then hold page 1 too.
    QVERIFY(exec(made,
                 "PRAGMA cache_size = 1; begin;"
                 "insert into 备忘 select hex(randomblob(900)) from "
                 "(with recursive n(i) as (select 1 union all select i + 1 from n "
                 "where i < 20) select i from n);"
                 "update 备忘 set 内容 = 'changed';"
                 "insert into 备忘 select hex(randomblob(900)) from "
                 "(with recursive n(i) as (select 1 union all select i + 1 from n "
                 "where i < 200) select i from n);"));
    QFile::remove(cut);
    QVERIFY(QFile::copy(path, cut));
    QVERIFY(QFile::copy(path + "-journal", cut + "-journal"));
    exec(made, "rollback");
    sqlite3_close(made);
    db::Connection before;
    QVERIFY(before.open(path, "密码", nullptr, ShopFixture::kKeyCost));
    *notesBefore = notes(&before);
}

// A file of notes on 4096-byte pages, and a save on it (every note changed,
// notes added) cut off inside its commit as CommitCut(cut, write) takes it;
// the save on `path` itself commits. `notesBefore` are the notes before it.
void makeCommitCut(const QString& path, const QString& cut, int write, QStringList* notesBefore) {
    QString error;
    sqlite3* made = db::openKeyed(path, "密码", true, &error, ShopFixture::kKeyCost);
    QVERIFY2(made, qPrintable(error));
    QVERIFY(exec(made,
                 "create table 备忘 (内容 text);"
                 "insert into 备忘 select 'before ' || hex(randomblob(400)) from "
                 "(with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                 "select i from n);"));
    sqlite3_close(made);
    {
        db::Connection before;
        QVERIFY(before.open(path, "密码", nullptr, ShopFixture::kKeyCost));
        *notesBefore = notes(&before);
    }
    const CommitCut commitCut(cut, write);
    sqlite3* saving = db::openKeyed(path, "密码", false, &error, ShopFixture::kKeyCost);
    QVERIFY2(saving, qPrintable(error));
    const bool saved = exec(saving,
                            "begin; update 备忘 set 内容 = 'changed ' || rowid;"
                            "insert into 备忘 select hex(randomblob(900)) from "
                            "(with recursive n(i) as (select 1 union all select i + 1 from n "
                            "where i < 200) select i from n); commit;");
    sqlite3_close(saving);
    QVERIFY(saved);
    QVERIFY(commitCut.taken());
}

// The journal of a save on `path` cut off after it had written pages: taken
// while the save is open, which is then rolled back, so the file stays whole.
QByteArray journalOfCutSave(const QString& path) {
    sqlite3* db =
        db::openKeyed(path, ShopFixture::kDatabasePassword, false, nullptr, ShopFixture::kKeyCost);
    if (!db) return {};
    QByteArray journal;
    if (exec(db,
             "PRAGMA cache_size = 1; begin; update 出库明细 set 提成 = 1;"
             "insert into 出库明细 (串码, 出库单号, 出库日期, 机型, 进价, 售价, 备注) "
             "select 串码 || 'x', 出库单号, 出库日期, 机型, 进价, 售价, 备注 from 出库明细"))
        journal = contents(path + "-journal");
    exec(db, "rollback");
    sqlite3_close(db);
    return journal;
}

QByteArray withBigEndianAt(QByteArray bytes, int at, quint32 value) {
    qToBigEndian(value, bytes.data() + at);
    return bytes;
}

// While it lives, the calling thread opens files as their permissions say,
// even as root, who could otherwise read a file that allows nobody.
class FilePermissionsHold {
  public:
    FilePermissionsHold() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        m_lowered = syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FilePermissionsHold() {
        if (m_lowered) syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsHold(const FilePermissionsHold&) = delete;
    FilePermissionsHold& operator=(const FilePermissionsHold&) = delete;

  private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// The text that a start which cannot clear the mark of a backup shows.
QString markNotClearedRefusal(const QString& path, const QString& cause) {
    return "数据库文件“" + path +
           "”是程序做的备份，无法去掉它的备份标记、作为数据库使用，文件保持原样，程序不能继续运行。"
           "\n" +
           cause;
}

QString notWritableRefusal(const QString& folder) {
    return QStringLiteral(
               "数据库旁边的文件“shouji.mdb-journal”是这个数据库在保存中断时留下的日志文件。要用它"
               "把数据库恢复完整，程序要改写数据库文件并删除这个日志文件，所以程序文件夹“%1”和其中"
               "的这两个文件必须可以写入，但是现在不能写入。程序没有使用它，数据库和这个文件都保持"
               "原样。请让程序文件夹可以写入（或者请电脑的管理员修改权限）后重新启动程序，不要移动"
               "或删除这两个文件。")
        .arg(folder);
}

// The page numbers of the records that the journal's stamped segments hold.
QList<quint32> journaledPages(const QByteArray& journal) {
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    QList<quint32> pages;
    for (int header : stampedHeaders(journal))
        for (quint32 record = 0; record < bigEndianAt(journal, header + 8); ++record)
            pages << bigEndianAt(journal, header + sectorBytes + int(record) * recordBytes);
    return pages;
}

// The file and journal of a save on `path` killed after it had spilled pages
// of its cache to the file, before it journaled page 1, put in place of
// `path`; the rows it changed are not those of the file before it.
void cutSaveBeforePageOne(const QString& path) {
    sqlite3* db =
        db::openKeyed(path, ShopFixture::kDatabasePassword, false, nullptr, ShopFixture::kKeyCost);
    QVERIFY(db);
    const QString cut = path + ".cut";
    QVERIFY(
        exec(db, "PRAGMA cache_size = 1; begin; update 出库明细 set 提成 = 1, 备注 = 'changed'"));
    QVERIFY(QFile::copy(path, cut));
    QVERIFY(QFile::copy(path + "-journal", cut + "-journal"));
    exec(db, "rollback");
    sqlite3_close(db);
    writeFile(path, contents(cut));
    writeFile(path + "-journal", contents(cut + "-journal"));
    QFile::remove(cut);
    QFile::remove(cut + "-journal");
}

void markAsBackup(const QString& path) {
    db::Connection connection;
    QVERIFY(connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    QVERIFY(db::markAsBackup(connection));
}

// The start of the program folder of `shop`, the database file kept from
// being written: its disk full, or the file read-locked by another program
// for longer than the start waits.
bool startUnableToWrite(ShopFixture& shop, const QString& obstacle) {
    if (obstacle == "disk full") {
        SqliteFileWatch watch;
        watch.writeFails = [](const QByteArray&, bool) { return SQLITE_FULL; };
        return shop.start();
    }
    sqlite3* reader = db::openKeyed(shop.databasePath(), ShopFixture::kDatabasePassword, false,
                                    nullptr, ShopFixture::kKeyCost);
    const auto close = qScopeGuard([&] { sqlite3_close(reader); });
    if (!reader || !exec(reader, "begin; select count(*) from 出库明细")) return true;
    return shop.start();
}

QList<QStringList> saleLines(db::Connection* connection) {
    db::Query query(connection, QStringLiteral("saleLines"));
    query.setSql(QStringLiteral("select 串码, 提成, 备注 from 出库明细 order by rowid"));
    query.open();
    QList<QStringList> lines;
    for (int row = 0; row < query.recordCount(); ++row)
        lines << QStringList{query.value(row, 0).toString(), query.value(row, 1).toString(),
                             query.value(row, 2).toString()};
    return lines;
}

}  // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT
  private slots:
    void startRollsBackSaveCutOffOnEarlierPages();
    void journalOfEitherPageSizeIsPlayedBack_data();
    void journalOfEitherPageSizeIsPlayedBack();
    void journalNotOfTheFileIsLeftAlone_data();
    void journalNotOfTheFileIsLeftAlone();
    void journalOfAnotherStateOfTheFileIsLeftAlone_data();
    void journalOfAnotherStateOfTheFileIsLeftAlone();
    void journalWhosePlaybackStopsPartWayIsLeftAlone_data();
    void journalWhosePlaybackStopsPartWayIsLeftAlone();
    void tornFirstPageIsRestoredFromItsJournal_data();
    void tornFirstPageIsRestoredFromItsJournal();
    void journalOfACommitIsPlayedWithoutRoomForACopy_data();
    void journalOfACommitIsPlayedWithoutRoomForACopy();
    void startKilledDuringTheCheckLeavesNoCopy();
    void journalThatCannotBeCheckedChangesNothing();
    void journalCutInsideItsStampedSegmentsIsDamaged_data();
    void journalCutInsideItsStampedSegmentsIsDamaged();
    void backupCopiedOverTheDatabaseByHandIsNotPlayedInto_data();
    void backupCopiedOverTheDatabaseByHandIsNotPlayedInto();
    void startKilledClearingTheMarkOfABackupIsPlayedBack_data();
    void startKilledClearingTheMarkOfABackupIsPlayedBack();
    void startThatCannotClearTheMarkOfABackupStops_data();
    void startThatCannotClearTheMarkOfABackupStops();
    void saveCutBeforePageOneOnAClearedBackupIsPlayedBack();
    void journalInAFolderThatCannotBeWrittenIsLeftAlone();
    void damagedJournalMessageNamesTheNewestBackup();
    void checkWindowShowsOnlyWhileAJournalIsChecked();
    void journalRecordPastThePageCountIsDamaged();
};

// The crash came only on some starts: every one of ten must hold.
void TestInterruptedSave::startRollsBackSaveCutOffOnEarlierPages() {
    if (!QFile::exists(kCutOffSaveFolder + "shouji.mdb-journal"))
        QSKIP("the folder of a cut-off save is not on this machine");
    const int pagesBefore = pagesBeforeSave(kCutOffSaveFolder + "shouji.mdb-journal");
    QVERIFY(pagesBefore > 0);
    {
        // The open alone gives the file back as it was before the save.
        ShopFixture shop;
        copyCutOffSave(shop);
        db::Connection connection;
        QString error;
        QVERIFY2(connection.open(shop.databasePath(), "probe-database-key", &error,
                                 ShopFixture::kKeyCost),
                 qPrintable(error));
        QCOMPARE(db::scalar(&connection, "PRAGMA page_count").toInt(), pagesBefore);
        QVERIFY(!QFile::exists(shop.databasePath() + "-journal"));
    }
    QList<QStringList> firstStart;
    for (int start = 0; start < 10; ++start) {
        ShopFixture shop;
        copyCutOffSave(shop);
        QVERIFY2(shop.start(), qPrintable(QString::number(start)));
        QVERIFY(!QFile::exists(shop.databasePath() + "-journal"));
        QCOMPARE(shop.scalar("PRAGMA page_size").toInt(), db::kEarlierPageBytes);
        QCOMPARE(shop.scalar("PRAGMA quick_check").toString(), QString("ok"));
        const QList<QStringList> counts = shop.rows(
            "select (select count(*) from 库存资料), (select count(*) from 出库明细), "
            "(select count(*) from 入库明细), (select count(*) from 会员卡信息), "
            "(select count(*) from 操作员)");
        if (start == 0) firstStart = counts;
        QCOMPARE(counts, firstStart);
    }
}

// A save cut off after it had written pages: the rows it added are gone at the
// next open, those before it are kept, whatever the file's page size.
void TestInterruptedSave::journalOfEitherPageSizeIsPlayedBack_data() {
    QTest::addColumn<int>("pageBytes");
    QTest::newRow("new file") << db::kPageBytes;
    QTest::newRow("file of an earlier release") << db::kEarlierPageBytes;
}

void TestInterruptedSave::journalOfEitherPageSizeIsPlayedBack() {
    QFETCH(int, pageBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    const QString copy = dir.filePath("copy.mdb");
    QString error;
    sqlite3* made = db::openKeyed(path, "密码", true, &error, ShopFixture::kKeyCost, pageBytes);
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(sqlite3_exec(made,
                          "create table 备忘 (内容 text);"
                          "insert into 备忘 values ('保存前');",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    // A save that has written its pages but not committed: what the disk
    // holds at that moment is the file with its journal.
    QCOMPARE(sqlite3_exec(made,
                          "PRAGMA cache_size = 1; begin;"
                          "insert into 备忘 select hex(randomblob(900)) from "
                          "(with recursive n(i) as (select 1 union all select i + 1 from n "
                          "where i < 200) select i from n);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    QVERIFY(QFile::copy(path, copy));
    QVERIFY(QFile::copy(path + "-journal", copy + "-journal"));
    sqlite3_exec(made, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(made);

    db::Connection connection;
    QVERIFY2(connection.open(copy, "密码", &error, ShopFixture::kKeyCost), qPrintable(error));
    QCOMPARE(db::scalar(&connection, "select group_concat(内容) from 备忘").toString(),
             QString("保存前"));
    QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
    QVERIFY(!QFile::exists(copy + "-journal"));
}

// A journal beside a whole 4096-byte-page shop database: its own, taken from
// a cut save, is played back (giving the same rows); any other is refused
// before the file is read, and the file opens whole once it is moved away.
void TestInterruptedSave::journalNotOfTheFileIsLeftAlone_data() {
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("message");
    const QString notOwn = QStringLiteral(
        "无法连接到数据库！\n数据库旁边的文件“shouji.mdb-journal”不属于这个数据库，程序没有使用它，"
        "数据库和这个文件都保持原样。请把“shouji.mdb-journal”移到别的文件夹后重新启动程序，或者恢复"
        "最近一次的备份。");
    QTest::newRow("its own") << "own" << QString();
    QTest::newRow("header says 512-byte pages") << "page size 512" << notOwn;
    QTest::newRow("header says 1024-byte pages") << "page size 1024" << notOwn;
    QTest::newRow("header says 8192-byte pages") << "page size 8192" << notOwn;
    QTest::newRow("header says 65536-byte pages") << "page size 65536" << notOwn;
    QTest::newRow("header says 10 pages before the save") << "10 pages" << notOwn;
    QTest::newRow("another shop's journal") << "other shop" << notOwn;
    QTest::newRow("a folder")
        << "folder"
        << QStringLiteral(
               "无法连接到数据库！\n数据库旁边的“shouji.mdb-journal”是一个文件夹"
               "，不是这个数据库的日志文件，程序没有使用它，数据库保持原样。请把“"
               "shouji.mdb-journal”移到别的地方后重新启动程序，或者恢复最近一次的"
               "备份。");
    QTest::newRow("cannot be read")
        << "unreadable"
        << QStringLiteral(
               "无法连接到数据库！\n数据库旁边的文件“shouji.mdb-"
               "journal”无法读取，不能确认它是否属于"
               "这个数据库，程序没有使用它，数据库和这个文件都保持原样。请检查这个文件能否读取，或"
               "者"
               "把它移到别的文件夹后重新启动程序，或者恢复最近一次的备份。");
}

void TestInterruptedSave::journalNotOfTheFileIsLeftAlone() {
    QFETCH(QString, journal);
    QFETCH(QString, message);
    ShopFixture shop;
    const QString path = shop.databasePath();
    const QString journalPath = path + "-journal";
    addSaleLines(path);
    QList<QStringList> rowsBefore;
    {
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QCOMPARE(db::scalar(&connection, "PRAGMA page_size").toInt(), db::kPageBytes);
        rowsBefore = saleLines(&connection);
    }
    QVERIFY(rowsBefore.size() > 1000);

    QByteArray left = journal == "other shop" ? QByteArray() : journalOfCutSave(path);
    if (journal == "other shop") {
        QTemporaryDir otherShop;
        const QString other = otherShop.filePath("shouji.mdb");
        QVERIFY(schema::CreateShopDatabase(other, ShopFixture::kDatabasePassword,
                                           ShopFixture::kAdminPassword, nullptr,
                                           ShopFixture::kKeyCost));
        addSaleLines(other);
        left = journalOfCutSave(other);
    } else if (journal.startsWith("page size ")) {
        left = withBigEndianAt(left, 24, journal.mid(10).toUInt());
    } else if (journal == "10 pages") {
        left = withBigEndianAt(left, 16, 10);
    }
    QVERIFY(left.size() > 4 * db::kPageBytes);
    if (journal == "folder") {
        QVERIFY(QDir().mkdir(journalPath));
    } else {
        QFile file(journalPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(left);
        file.close();
        if (journal == "unreadable") QVERIFY(file.setPermissions({}));
    }
    const QByteArray fileBefore = contents(path);

    bool started = false;
    {
        FilePermissionsHold hold;
        if (journal == "unreadable" && QFile(journalPath).open(QIODevice::ReadOnly))
            QSKIP("files that allow nobody can still be read here");
        started = shop.start();
    }
    if (message.isEmpty()) {
        QVERIFY(started);
        QVERIFY(!QFileInfo::exists(journalPath));
    } else {
        QVERIFY(!started);
        QVERIFY(contents(path) == fileBefore);
        QCOMPARE(shop.seam.last().text, message);
        QCOMPARE(shop.seam.messages.size(), 1);
        QVERIFY(!DM1()->ADOConnection1->connected());
        if (journal == "folder") {
            QVERIFY(QFileInfo(journalPath).isDir());
            QVERIFY(QDir().rmdir(journalPath));
        } else {
            QFile::setPermissions(journalPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QVERIFY(contents(journalPath) == left);
            QVERIFY(QFile::rename(journalPath, path + "-moved-away"));
        }
    }
    db::Connection connection;
    QVERIFY(connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(saleLines(&connection), rowsBefore);
}

// A journal of the same shop file (same key, same salt) but of another state
// of it: an earlier backup copied by hand over the file a crash left its
// journal beside, or a journal put back beside the file after saves made
// since. Played back, it would write its pages where they never were.
void TestInterruptedSave::journalOfAnotherStateOfTheFileIsLeftAlone_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("an earlier backup copied over the file after a crash") << "backup";
    QTest::newRow("one save made since the journal's save") << "one save since";
    QTest::newRow("an import of many rows made since") << "import since";
}

void TestInterruptedSave::journalOfAnotherStateOfTheFileIsLeftAlone() {
    QFETCH(QString, state);
    ShopFixture shop;
    const QString path = shop.databasePath();
    const QString journalPath = path + "-journal";
    addSaleLines(path);
    QByteArray journal;
    if (state == "backup") {
        const QByteArray backup = contents(path);
        addSaleLines(path, 2001);
        addSaleLines(path, 4001);
        journal = journalOfCutSave(path);
        writeFile(path, backup);
    } else {
        journal = journalOfCutSave(path);
        addSaleLines(path, 2001);
        if (state == "import since") addSaleLines(path, 4001);
    }
    QVERIFY(journal.size() > 4 * db::kPageBytes);
    writeFile(journalPath, journal);
    QList<QStringList> rowsBefore;
    {
        // The file as it stands, read with the journal moved away.
        QVERIFY(QFile::rename(journalPath, path + "-aside"));
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        rowsBefore = saleLines(&connection);
        connection.close();
        QVERIFY(QFile::rename(path + "-aside", journalPath));
    }
    const QByteArray fileBefore = contents(path);

    QVERIFY(!shop.start());
    QCOMPARE(shop.seam.last().text, QStringLiteral("无法连接到数据库！\n") + notOwnRefusal());
    QVERIFY(contents(path) == fileBefore);
    QVERIFY(contents(journalPath) == journal);
    QVERIFY(QFile::rename(journalPath, path + "-moved-away"));
    db::Connection connection;
    QVERIFY(connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(saleLines(&connection), rowsBefore);
}

// One genuine journal of a save cut off over several segments, on 1024-byte
// pages, with one field changed so that SQLite's own playback would stop
// part-way (or play a page over with another's content) and leave the file
// half restored. Its own journal is played; each changed one is refused,
// both files left as they are.
void TestInterruptedSave::journalWhosePlaybackStopsPartWayIsLeftAlone_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("its own") << QString();
    QTest::newRow("a page number repeated in a later record") << "repeated page";
    QTest::newRow("record count 0xffffffff in a segment not the last") << "count to the end";
    QTest::newRow("a record numbered as the lock-byte page") << "lock-byte page";
    QTest::newRow("a record count larger than its segment") << "count too large";
    QTest::newRow("sector size 65536 with segments after it") << "sector size";
}

void TestInterruptedSave::journalWhosePlaybackStopsPartWayIsLeftAlone() {
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString cut = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCutSave(dir.filePath("made.mdb"), cut, db::kEarlierPageBytes, &notesBefore);
    QByteArray journal = contents(cut + "-journal");
    const QList<int> headers = stampedHeaders(journal);
    QVERIFY2(headers.size() >= 3, qPrintable(QString::number(headers.size())));
    const int firstRecord = int(bigEndianAt(journal, 20));
    const int laterRecord = headers.last() + firstRecord;
    if (change == "repeated page")
        journal = withBigEndianAt(journal, laterRecord, bigEndianAt(journal, firstRecord));
    else if (change == "count to the end")
        journal = withBigEndianAt(journal, 8, 0xffffffff);
    else if (change == "lock-byte page")
        journal = withBigEndianAt(journal, firstRecord, 0x40000000 / db::kEarlierPageBytes + 1);
    else if (change == "count too large")
        journal = withBigEndianAt(journal, 8, bigEndianAt(journal, 8) + 1);
    else if (change == "sector size")
        journal = withBigEndianAt(journal, 20, 0x10000);
    writeFile(cut + "-journal", journal);
    const QByteArray fileBefore = contents(cut);

    db::Connection connection;
    QString error;
    const bool opened = connection.open(cut, "密码", &error, ShopFixture::kKeyCost);
    if (change.isEmpty()) {
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
        QCOMPARE(notes(&connection), notesBefore);
        QVERIFY(!QFile::exists(cut + "-journal"));
    } else {
        QVERIFY(!opened);
        QCOMPARE(error, notOwnRefusal());
        QVERIFY(contents(cut) == fileBefore);
        QVERIFY(contents(cut + "-journal") == journal);
    }
}

// A power cut tears the file's first page while the save's journal is beside
// it: the journal's record of page 1 gives the page size and the salt, and
// the journal restores the file as it was before the save.
void TestInterruptedSave::tornFirstPageIsRestoredFromItsJournal_data() {
    QTest::addColumn<int>("pageBytes");
    QTest::addColumn<int>("tornFrom");
    QTest::newRow("end of the first page torn") << db::kPageBytes << 512;
    QTest::newRow("end of the first page torn, 1024-byte pages") << db::kEarlierPageBytes << 512;
    QTest::newRow("whole first page lost, salt and all") << db::kPageBytes << 0;
}

void TestInterruptedSave::tornFirstPageIsRestoredFromItsJournal() {
    QFETCH(int, pageBytes);
    QFETCH(int, tornFrom);
    QTemporaryDir dir;
    const QString cut = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCutSave(dir.filePath("made.mdb"), cut, pageBytes, &notesBefore);
    QByteArray torn = contents(cut);
    torn.replace(tornFrom, pageBytes - tornFrom, QByteArray(pageBytes - tornFrom, '\0'));
    writeFile(cut, torn);

    db::Connection connection;
    QString error;
    QVERIFY2(connection.open(cut, "密码", &error, ShopFixture::kKeyCost), qPrintable(error));
    QCOMPARE(db::scalar(&connection, "PRAGMA page_size").toInt(), pageBytes);
    QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(notes(&connection), notesBefore);
    QVERIFY(!QFile::exists(cut + "-journal"));
}

// A save killed inside its commit (the file may hold any of its pages, page 1
// among them) leaves a journal that is checked before it is played. The check
// reads the file with the journal laid over it and writes nothing anywhere,
// so a temporary folder that cannot hold a copy of the database changes
// nothing: the journal is played.
void TestInterruptedSave::journalOfACommitIsPlayedWithoutRoomForACopy_data() {
    QTest::addColumn<int>("write");
    QTest::addColumn<QString>("temporaryFolder");
    QTest::newRow("killed three writes into its commit, folder read-only") << 4 << "read-only";
    QTest::newRow("killed before its journal was gone, folder read-only") << 0 << "read-only";
    QTest::newRow("killed three writes into its commit, a file for a folder") << 4 << "file";
    QTest::newRow("killed before its commit wrote, a file for a folder") << 1 << "file";
}

void TestInterruptedSave::journalOfACommitIsPlayedWithoutRoomForACopy() {
    QFETCH(int, write);
    QFETCH(QString, temporaryFolder);
    QTemporaryDir dir;
    const QString cut = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCommitCut(dir.filePath("made.mdb"), cut, write, &notesBefore);
    const QString temporary = dir.filePath("tmp");
    if (temporaryFolder == "file") {
        writeFile(temporary, "not a folder");
    } else {
        QVERIFY(QDir().mkdir(temporary));
        QVERIFY(QFile::setPermissions(temporary, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    const QByteArray temporaryBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto restore = qScopeGuard([&] {
        if (temporaryBefore.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", temporaryBefore);
        QFile::setPermissions(temporary, QFile::permissions(dir.path()));
    });
    db::Connection connection;
    QString error;
    bool opened = false;
    {
        FilePermissionsHold hold;
        if (temporaryFolder == "read-only" &&
            QFile(temporary + "/probe").open(QIODevice::WriteOnly))
            QSKIP("a read-only folder can still be written here");
        opened = connection.open(cut, "密码", &error, ShopFixture::kKeyCost);
    }
    QVERIFY2(opened, qPrintable(error));
    QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(notes(&connection), notesBefore);
    QVERIFY(!QFile::exists(cut + "-journal"));
}

// A start killed while it checks a commit's journal leaves no copy of the
// database behind, and the next start plays the journal.
void TestInterruptedSave::startKilledDuringTheCheckLeavesNoCopy() {
    QTemporaryDir dir;
    const QString cut = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCommitCut(dir.filePath("made.mdb"), cut, 4, &notesBefore);
    const QByteArray fileBefore = contents(cut), journalBefore = contents(cut + "-journal");
    QTemporaryDir temporary;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporary.path());
    const auto start = [&](const QStringList& arguments) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(60000);
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    };

    QCOMPARE(start({"--open", cut, "--killed-reading-the-journal"}), -1);
    QVERIFY(contents(cut) == fileBefore);
    QVERIFY(contents(cut + "-journal") == journalBefore);
    QCOMPARE(start({"--open", cut}), 0);

    QCOMPARE(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    QVERIFY(!QFile::exists(cut + "-journal"));
    db::Connection connection;
    QVERIFY(connection.open(cut, "密码", nullptr, ShopFixture::kKeyCost));
    QCOMPARE(notes(&connection), notesBefore);
}

// The check of a commit's journal cannot read the journal: the start says
// so (never that the journal is another file's) and changes nothing.
void TestInterruptedSave::journalThatCannotBeCheckedChangesNothing() {
    QTemporaryDir dir;
    const QString cut = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCommitCut(dir.filePath("made.mdb"), cut, 4, &notesBefore);
    const QByteArray fileBefore = contents(cut), journalBefore = contents(cut + "-journal");
    db::Connection connection;
    QString error;
    {
        SqliteFileWatch watch;
        watch.beforeRead = [](const QByteArray& name, bool) { return !name.endsWith("-journal"); };
        QVERIFY(!connection.open(cut, "密码", &error, ShopFixture::kKeyCost));
    }
    QCOMPARE(error, uncheckedRefusal());
    QVERIFY(contents(cut) == fileBefore);
    QVERIFY(contents(cut + "-journal") == journalBefore);
    QVERIFY(connection.open(cut, "密码", &error, ShopFixture::kKeyCost));
    QCOMPARE(notes(&connection), notesBefore);
}

// A journal of a save killed before its commit, cut off inside the records
// that its stamped segments promise: the file may hold pages whose records
// are gone, so it is refused as damaged and both files stay as they were. A
// cut in the segment still being filled (none of its pages reached the file)
// is played.
void TestInterruptedSave::journalCutInsideItsStampedSegmentsIsDamaged_data() {
    QTest::addColumn<QString>("cut");
    QTest::newRow("inside a record of the first segment") << "first record";
    QTest::newRow("after a record's page number") << "page number";
    QTest::newRow("between two records of a later stamped segment") << "later segment";
    QTest::newRow("inside the header of a later stamped segment") << "header";
    QTest::newRow("inside the header of the segment being filled") << "being filled";
}

void TestInterruptedSave::journalCutInsideItsStampedSegmentsIsDamaged() {
    QFETCH(QString, cut);
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCutSave(dir.filePath("made.mdb"), path, db::kEarlierPageBytes, &notesBefore);
    QByteArray journal = contents(path + "-journal");
    const QList<int> headers = stampedHeaders(journal);
    QVERIFY2(headers.size() >= 3, qPrintable(QString::number(headers.size())));
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    const auto recordsOf = [&](int header) { return int(bigEndianAt(journal, header + 8)); };
    const int last = headers.last();
    const int filling = (last + sectorBytes + recordsOf(last) * recordBytes + sectorBytes - 1) /
                        sectorBytes * sectorBytes;
    int kept = 0;
    if (cut == "first record") {
        kept = sectorBytes + recordBytes / 2;
    } else if (cut == "page number") {
        kept = sectorBytes + recordBytes + 4;
    } else if (cut == "later segment") {
        const auto later = std::find_if(headers.begin() + 1, headers.end(),
                                        [&](int header) { return recordsOf(header) >= 2; });
        QVERIFY(later != headers.end());
        kept = *later + sectorBytes + recordBytes;
    } else if (cut == "header") {
        kept = headers[1] + 100;
    } else {
        QVERIFY(journal.size() >= filling + 100);
        kept = filling + 100;
    }
    journal.truncate(kept);
    writeFile(path + "-journal", journal);
    const QByteArray fileBefore = contents(path);

    db::Connection connection;
    QString error;
    const bool opened = connection.open(path, "密码", &error, ShopFixture::kKeyCost);
    if (cut == "being filled") {
        QVERIFY2(opened, qPrintable(error));
        QCOMPARE(db::scalar(&connection, "PRAGMA quick_check").toString(), QString("ok"));
        QCOMPARE(notes(&connection), notesBefore);
    } else {
        QVERIFY(!opened);
        QCOMPARE(error, damagedRefusal());
        QVERIFY(contents(path) == fileBefore);
        QVERIFY(contents(path + "-journal") == journal);
    }
}

// After a crash, one of the program's backups is copied over the database by
// hand, and the crash's journal is left beside it. The backup carries the
// mark the program gives its backups, so the journal is never played into
// it: the start says what happened and how to restore a backup, and leaves
// both files as they are. With the journal moved away, the backup starts as
// the database and loses its mark.
void TestInterruptedSave::backupCopiedOverTheDatabaseByHandIsNotPlayedInto_data() {
    QTest::addColumn<int>("write");  // -1: a save cut off before its commit
    QTest::newRow("a save cut off before its commit") << -1;
    QTest::newRow("a save killed three writes into its commit") << 4;
    QTest::newRow("a save killed before its journal was gone") << 0;
}

void TestInterruptedSave::backupCopiedOverTheDatabaseByHandIsNotPlayedInto() {
    QFETCH(int, write);
    ShopFixture shop;
    const QString path = shop.databasePath();
    const QString journalPath = path + "-journal";
    const QString backup = shop.folder() + "2024-3-7.bak";
    addSaleLines(path);
    {
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QCOMPARE(BackupDatabase(connection, backup), Backup::Made);
    }
    addSaleLines(path, 2001);
    QByteArray journal;
    if (write < 0) {
        journal = journalOfCutSave(path);
    } else {
        const QString cut = shop.folder() + "cut.mdb";
        {
            const CommitCut commitCut(cut, write);
            db::Connection connection;
            QVERIFY(connection.open(path, ShopFixture::kDatabasePassword, nullptr,
                                    ShopFixture::kKeyCost));
            db::exec(&connection, "update 出库明细 set 提成 = 1 where rowid % 3 = 0");
            QVERIFY(commitCut.taken());
        }
        journal = contents(cut + "-journal");
    }
    QVERIFY(journal.size() > 4 * db::kPageBytes);
    writeFile(path, contents(backup));
    writeFile(journalPath, journal);
    const QByteArray fileBefore = contents(path);

    QVERIFY(!shop.start());
    QCOMPARE(shop.seam.last().text, "无法连接到数据库！\n" + backupPutInPlaceRefusal());
    QVERIFY(contents(path) == fileBefore);
    QVERIFY(contents(journalPath) == journal);

    QVERIFY(QFile::rename(journalPath, path + "-moved-away"));
    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    QCOMPARE(shop.scalar("select count(*) from 出库明细").toInt(), 1500);
    QVERIFY(!db::carriesBackupMark(*shop.connection()));
}

// A start that finds a backup in the database's place clears its mark; one
// killed while it did leaves a journal whose page 1 carries the mark, which
// the next start plays before it clears the mark again.
void TestInterruptedSave::startKilledClearingTheMarkOfABackupIsPlayedBack_data() {
    QTest::addColumn<int>("write");
    QTest::newRow("killed before its commit wrote") << 1;
    QTest::newRow("killed before its journal was gone") << 0;
}

void TestInterruptedSave::startKilledClearingTheMarkOfABackupIsPlayedBack() {
    QFETCH(int, write);
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    const QString cut = shop.folder() + "cut.mdb";
    {
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QVERIFY(db::markAsBackup(connection));
    }
    {
        const CommitCut commitCut(cut, write);
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QVERIFY(db::clearBackupMark(connection));
        QVERIFY(commitCut.taken());
    }
    writeFile(path, contents(cut));
    writeFile(path + "-journal", contents(cut + "-journal"));

    QVERIFY2(shop.start(), qPrintable(shop.seam.texts().join('\n')));
    QVERIFY(!QFile::exists(path + "-journal"));
    QCOMPARE(shop.scalar("PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(shop.scalar("select count(*) from 出库明细").toInt(), 1500);
    QVERIFY(!db::carriesBackupMark(*shop.connection()));
}

// A backup copied over the database by hand is marked; a start that cannot
// clear the mark (a full disk, the file read-locked by another program)
// would make every save of its session on a marked file, whose journals the
// next start takes for another file's. It stops instead, names the cause and
// leaves the file as it was; once the file can be written, the next start
// clears the mark and runs.
void TestInterruptedSave::startThatCannotClearTheMarkOfABackupStops_data() {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full") << "disk full"
                               << "磁盘已满。请删除不需要的文件、腾出磁盘空间后重新启动程序。";
    QTest::newRow("read-locked by another program")
        << "read lock"
        << "文件正被另一个程序使用（已被锁定）。请关闭正在使用这个文件的程序（例如备份、复制或杀毒"
           "软件）"
           "后重新启动本程序。";
}

void TestInterruptedSave::startThatCannotClearTheMarkOfABackupStops() {
    QFETCH(QString, obstacle);
    QFETCH(QString, cause);
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    markAsBackup(path);
    const QByteArray fileBefore = contents(path);

    QVERIFY(!startUnableToWrite(shop, obstacle));
    QVERIFY(TerminateRequested());
    QCOMPARE(shop.seam.texts(), QStringList{markNotClearedRefusal(path, cause)});
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(!DM1()->ADOConnection1->connected());
    QVERIFY(contents(path) == fileBefore);
    QCOMPARE(QDir(shop.folder()).entryList({"shouji.mdb*"}, QDir::AllEntries),
             QStringList{"shouji.mdb"});

    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    QVERIFY(shop.seam.messages.isEmpty());
    QVERIFY(!db::carriesBackupMark(*shop.connection()));
    QCOMPARE(shop.scalar("select count(*) from 出库明细").toInt(), 1500);
}

// After a start that cleared the mark, a save killed after it spilled pages
// to the file and before it journaled page 1 leaves a journal without page
// 1: the file's own page 1 is of the state before the save, and the journal
// is played.
void TestInterruptedSave::saveCutBeforePageOneOnAClearedBackupIsPlayedBack() {
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    markAsBackup(path);
    QVERIFY(!startUnableToWrite(shop, "disk full"));
    DestroyForms();
    QVERIFY(shop.start());
    const QList<QStringList> linesBefore = saleLines(shop.connection());
    DestroyForms();

    cutSaveBeforePageOne(path);
    const QList<quint32> journaled = journaledPages(contents(path + "-journal"));
    QVERIFY(journaled.size() > 4);
    QVERIFY(!journaled.contains(1));
    shop.seam.clear();
    QVERIFY2(shop.start(), qPrintable(shop.seam.texts().join('\n')));
    QVERIFY(!QFile::exists(path + "-journal"));
    QCOMPARE(shop.scalar("PRAGMA quick_check").toString(), QString("ok"));
    QCOMPARE(saleLines(shop.connection()), linesBefore);
}

// Playing a journal writes the file and deletes the journal: in a program
// folder that cannot be written the start says so, before anything is
// played, and both files stay as they are; once the folder can be written,
// the journal is played.
void TestInterruptedSave::journalInAFolderThatCannotBeWrittenIsLeftAlone() {
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    const QList<QStringList> linesBefore = [&] {
        db::Connection connection;
        connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost);
        return saleLines(&connection);
    }();
    cutSaveBeforePageOne(path);
    const QByteArray fileBefore = contents(path), journalBefore = contents(path + "-journal");
    const QString folder = QDir::cleanPath(shop.folder());
    const QFile::Permissions writable = QFile::permissions(folder);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, writable); });
    bool started = true;
    {
        FilePermissionsHold hold;
        if (QFile(shop.folder() + "probe").open(QIODevice::WriteOnly))
            QSKIP("a read-only folder can still be written here");
        started = shop.start();
    }
    QVERIFY(!started);
    QCOMPARE(shop.seam.texts(), QStringList{"无法连接到数据库！\n" + notWritableRefusal(folder)});
    QVERIFY(contents(path) == fileBefore);
    QVERIFY(contents(path + "-journal") == journalBefore);

    QVERIFY(QFile::setPermissions(folder, writable));
    DestroyForms();
    shop.seam.clear();
    QVERIFY2(shop.start(), qPrintable(shop.seam.texts().join('\n')));
    QVERIFY(!QFile::exists(path + "-journal"));
    QCOMPARE(saleLines(shop.connection()), linesBefore);
}

// The damaged journal's message ends with what to do when the database then
// does not open either: the newest backup in the folder "backup" (by the
// time it was made, not by its name) copied over the database.
void TestInterruptedSave::damagedJournalMessageNamesTheNewestBackup() {
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    QVERIFY(QDir(shop.folder()).mkdir("backup"));
    const QString older = shop.folder() + "backup/2024-3-9.bak";
    const QString newer = shop.folder() + "backup/2024-3-10.bak";
    {
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QCOMPARE(BackupDatabase(connection, newer), Backup::Made);
    }
    QVERIFY(QFile::copy(newer, older));
    for (const auto& [file, day] : {std::pair{older, 9}, std::pair{newer, 10}}) {
        QFile backup(file);
        QVERIFY(backup.open(QIODevice::ReadWrite));
        QVERIFY(backup.setFileTime(QDateTime(QDate(2024, 3, day), QTime(18, 5)),
                                   QFileDevice::FileModificationTime));
    }
    QByteArray journal = journalOfCutSave(path);
    const int sectorBytes = int(bigEndianAt(journal, 20));
    journal.truncate(sectorBytes + (db::kPageBytes + 8) / 2);
    writeFile(path + "-journal", journal);

    QVERIFY(!shop.start());
    QCOMPARE(
        shop.seam.texts(),
        QStringList{
            "无法连接到数据库！\n" + damagedRefusal() + "\n备份文件夹“" + shop.folder() +
            "backup”中最新的备份是“2024-3-10.bak”（2024-3-10 18:05保存）。可以从这份备份重新"
            "开始：关闭程序，把“shouji.mdb”（和旁边的“shouji.mdb-journal”，如果有）移到别的文件"
            "夹保留，把这份备份复制到程序文件夹并改名为“shouji.mdb”，再启动程序；这份备份之后录"
            "入的数据需要重新录入。"});

    // Done as it says, the backup starts as the database.
    QVERIFY(QFile::rename(path, shop.folder() + "kept.mdb"));
    QVERIFY(QFile::rename(path + "-journal", shop.folder() + "kept.mdb-journal"));
    QVERIFY(QFile::copy(newer, path));
    DestroyForms();
    shop.seam.clear();
    QVERIFY2(shop.start(), qPrintable(shop.seam.texts().join('\n')));
    QVERIFY(!db::carriesBackupMark(*shop.connection()));
    QCOMPARE(shop.scalar("select count(*) from 出库明细").toInt(), 1500);
}

// An owner who sees nothing for a while after a crash starts the program
// again: while the start checks a journal, a small window says what it does
// and how far it has come; it is gone before the login window shows. A
// start without a journal shows none.
void TestInterruptedSave::checkWindowShowsOnlyWhileAJournalIsChecked() {
    ShopFixture shop;
    const QString path = shop.databasePath();
    addSaleLines(path);
    addSaleLines(path, 2001);
    const auto checkWindow = []() -> QWidget* {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "journalCheck" && window->isVisible()) return window;
        return nullptr;
    };
    QStringList textsSeen;
    int progressSeen = -1;
    const auto watchStart = [&] {
        SqliteFileWatch watch;
        watch.beforeRead = [&](const QByteArray&, bool) {
            if (QWidget* window = checkWindow()) {
                const QString text = window->findChild<QLabel*>("Label1")->text();
                if (!textsSeen.contains(text)) textsSeen << text;
                progressSeen = std::max(progressSeen,
                                        window->findChild<QProgressBar*>("ProgressBar1")->value());
            }
            return true;
        };
        return shop.start();
    };
    QVERIFY(watchStart());
    QCOMPARE(textsSeen, QStringList());
    DestroyForms();

    const QString cut = shop.folder() + "cut.mdb";
    {
        const CommitCut commitCut(cut, 4);
        db::Connection connection;
        QVERIFY(
            connection.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        db::exec(&connection, "PRAGMA cache_size = -20000");
        db::exec(&connection, "update 出库明细 set 提成 = 1 where rowid % 3 = 0");
        QVERIFY(commitCut.taken());
    }
    writeFile(path, contents(cut));
    writeFile(path + "-journal", contents(cut + "-journal"));
    QVERIFY2(watchStart(), qPrintable(shop.seam.texts().join('\n')));
    QCOMPARE(textsSeen, QStringList{"上次保存数据时程序被意外中断，正在检查数据库并恢复到保存前的"
                                    "状态，请稍候……"});
    QVERIFY2(progressSeen > 0, qPrintable(QString::number(progressSeen)));
    QVERIFY(!QFile::exists(path + "-journal"));
    forms().Form1->show();
    QVERIFY(forms().Form1->isVisible());
    QVERIFY(!checkWindow());
}

// SQLite journals only the pages the file had when the save began: a record
// of a page past that count is of no save, and the journal is refused as
// damaged rather than played without its page being checked.
void TestInterruptedSave::journalRecordPastThePageCountIsDamaged() {
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    QStringList notesBefore;
    makeCutSave(dir.filePath("made.mdb"), path, db::kEarlierPageBytes, &notesBefore);
    QByteArray journal = contents(path + "-journal");
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const quint32 pagesBefore = bigEndianAt(journal, 16);
    // The first record's page number, past the count; its page and checksum
    // are left as they were.
    journal = withBigEndianAt(journal, sectorBytes, pagesBefore + 1);
    writeFile(path + "-journal", journal);
    const QByteArray fileBefore = contents(path);

    db::Connection connection;
    QString error;
    QVERIFY(!connection.open(path, "密码", &error, ShopFixture::kKeyCost));
    QCOMPARE(error, damagedRefusal());
    QVERIFY(contents(path) == fileBefore);
    QVERIFY(contents(path + "-journal") == journal);
}

namespace {

// A child that a test starts: opens a database as the start does; told so,
// it kills itself at its first read of a journal.
int openInChild(const QStringList& arguments) {
    std::unique_ptr<SqliteFileWatch> watch;
    if (arguments.contains("--killed-reading-the-journal")) {
        watch = std::make_unique<SqliteFileWatch>();
        watch->beforeRead = [](const QByteArray& name, bool) {
            if (name.endsWith("-journal")) ::raise(SIGKILL);
            return true;
        };
    }
    db::Connection connection;
    return connection.open(arguments.value(2), "密码", nullptr, ShopFixture::kKeyCost) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--open") == 0) {
        QCoreApplication child(argc, argv);
        return openInChild(child.arguments());
    }
    QApplication app(argc, argv);
    TestInterruptedSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_interruptedsave.moc"
