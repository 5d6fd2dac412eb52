// A save cut off by a crash or a power cut leaves its rollback journal beside
// the database. The next start plays it back at the file's own page size
// (also on the 1024-byte pages of a shop upgraded from the earlier release)
// and goes on with the database as it was before that save.
#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QTest>

#include "base/dm1frm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "shopfixture.h"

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

}  // namespace

class TestInterruptedSave : public QObject {
    Q_OBJECT
  private slots:
    void startRollsBackSaveCutOffOnEarlierPages();
    void journalOfEitherPageSizeIsPlayedBack_data();
    void journalOfEitherPageSizeIsPlayedBack();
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

QTEST_MAIN(TestInterruptedSave)
#include "tst_interruptedsave.moc"
