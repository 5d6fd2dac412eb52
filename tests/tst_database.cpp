// The shop database: its tables and columns, its protection, the start-up
// that opens it, and the integrity rules every save relies on.
#include <sqlcipher/sqlite3.h>

#include <QtTest>

#include "admin/maintenance.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"

namespace {

// The whole contents of a file, or an empty array when it cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct ColumnSpec {
    const char* name;
    // One of the five words that declaredType turns into a declared SQL type.
    const char* kind;  // text, number, date, yesno, counter
};

struct TableSpec {
    QString name;
    QList<ColumnSpec> columns;
};

// Every table and column of the shop, as the windows name them.
const QList<TableSpec>& expectedTables() {
    // Built once, on the first call: 32 tables. Column order matters, as the columns are compared
    // position by position with the database's table_info, so a column added in the middle of a
    // table must be added here in the same place.
    static const QList<TableSpec> tables = {
        {QStringLiteral("操作员"), {{"操作员", "text"}, {"密码", "text"}}},
        {QStringLiteral("权限清单"),
         {{"xuhao", "counter"}, {"bianhao", "text"}, {"quanxianming", "text"}}},
        {QStringLiteral("短信设置"),
         {{"用户帐户", "text"}, {"用户密码", "text"}, {"签名", "text"},     {"服务电话", "text"},
          {"服务微信", "text"}, {"消费发", "yesno"},  {"生日发", "yesno"},  {"充值发", "yesno"},
          {"欠费发", "yesno"},  {"备发1", "yesno"},   {"备发2", "yesno"},   {"备发3", "yesno"},
          {"备发4", "yesno"},   {"备发5", "yesno"},   {"消费短信", "text"}, {"充值短信", "text"},
          {"生日短信", "text"}, {"欠费短信", "text"}, {"短信1", "text"},    {"短信2", "text"},
          {"短信3", "text"},    {"短信4", "text"},    {"短信5", "text"}}},
        {QStringLiteral("积分比例"), {{"积分比例", "number"}}},
        {QStringLiteral("生日短信记录"), {{"日期", "date"}}},
        {QStringLiteral("库房名称"), {{"id", "counter"}, {"库房名称", "text"}}},
        {QStringLiteral("入库原因"), {{"id", "counter"}, {"入库原因", "text"}}},
        {QStringLiteral("出库原因"), {{"id", "counter"}, {"出库原因", "text"}}},
        {QStringLiteral("颜色"), {{"颜色", "text"}}},
        {QStringLiteral("商家"), {{"供应商家", "text"}}},
        {QStringLiteral("配件类型"), {{"配件类型", "text"}}},
        {QStringLiteral("机型"), {{"机型", "text"}, {"型号", "text"}}},
        {QStringLiteral("业务员"), {{"业务员", "text"}}},
        {QStringLiteral("库存资料"),
         {{"备注", "text"},
          {"提成标准", "number"},
          {"售价", "number"},
          {"当前库", "text"},
          {"串码", "text"},
          {"机型", "text"},
          {"进价", "number"},
          {"底价", "number"},
          {"配件", "text"},
          {"颜色", "text"},
          {"供应商", "text"},
          {"入库日期", "date"},
          {"入库原因", "text"}}},
        {QStringLiteral("入库单"),
         {{"编号", "text"},
          {"合计进价", "number"},
          {"合计底价", "number"},
          {"进货日期", "date"},
          {"经手人", "text"}}},
        {QStringLiteral("入库明细"),
         {{"编号", "counter"},
          {"备注", "text"},
          {"售价", "number"},
          {"当前库", "text"},
          {"入库单号", "text"},
          {"入库日期", "date"},
          {"串码", "text"},
          {"机型", "text"},
          {"进价", "number"},
          {"底价", "number"},
          {"配件", "text"},
          {"颜色", "text"},
          {"供应商", "text"},
          {"入库原因", "text"},
          {"经手人", "text"}}},
        {QStringLiteral("出库单"),
         {{"编号", "text"},
          {"合计进价", "number"},
          {"合计售价", "number"},
          {"合计底价", "number"},
          {"日期", "date"},
          {"经手人", "text"}}},
        {QStringLiteral("出库明细"),
         {{"编号", "counter"},  {"经手人", "text"},   {"收款账户", "text"}, {"会员卡号", "text"},
          {"当前库", "text"},   {"顾客名称", "text"}, {"联系电话", "text"}, {"备注", "text"},
          {"出库单号", "text"}, {"出库日期", "date"}, {"串码", "text"},     {"机型", "text"},
          {"进价", "number"},   {"售价", "number"},   {"底价", "number"},   {"配件", "text"},
          {"颜色", "text"},     {"供应商", "text"},   {"出库原因", "text"}, {"业务员", "text"},
          {"提成", "number"}}},
        {QStringLiteral("赠送配件"),
         {{"单号", "text"},
          {"顾客名称", "text"},
          {"联系电话", "text"},
          {"商品名称", "text"},
          {"单位", "text"},
          {"数量", "number"},
          {"日期", "date"}}},
        {QStringLiteral("商品管理"),
         {{"商品编号", "text"},
          {"当前库", "text"},
          {"商品名称", "text"},
          {"商品类别", "text"},
          {"单位", "text"},
          {"进价", "number"},
          {"售价", "number"},
          {"提成标准", "number"},
          {"数量", "number"},
          {"备注", "text"}}},
        {QStringLiteral("商品入库记录"),
         {{"商品编号", "text"},
          {"当前库", "text"},
          {"商品名称", "text"},
          {"商品类别", "text"},
          {"单位", "text"},
          {"进价", "number"},
          {"售价", "number"},
          {"数量", "number"},
          {"总进价", "number"},
          {"总售价", "number"},
          {"日期", "date"},
          {"经手人", "text"},
          {"备注", "text"}}},
        {QStringLiteral("商品销售记录"),
         {{"编号", "text"},     {"单号", "text"},     {"类别", "text"},     {"商品编号", "text"},
          {"商品名称", "text"}, {"商品类别", "text"}, {"单位", "text"},     {"进价", "number"},
          {"售价", "number"},   {"数量", "number"},   {"总进价", "number"}, {"总售价", "number"},
          {"当前库", "text"},   {"收款账户", "text"}, {"会员卡号", "text"}, {"会员姓名", "text"},
          {"联系电话", "text"}, {"日期", "date"},     {"时间", "text"},     {"经手人", "text"},
          {"业务员", "text"},   {"提成", "number"},   {"备注", "text"}}},
        {QStringLiteral("号卡管理"),
         {{"号码", "text"},
          {"卡号", "text"},
          {"运营商", "text"},
          {"进价", "number"},
          {"售价", "number"},
          {"佣金", "number"},
          {"提成标准", "number"},
          {"当前库", "text"},
          {"备注", "text"}}},
        {QStringLiteral("号卡入库记录"),
         {{"号码", "text"},
          {"卡号", "text"},
          {"运营商", "text"},
          {"进价", "number"},
          {"售价", "number"},
          {"佣金", "number"},
          {"当前库", "text"},
          {"日期", "date"},
          {"经手人", "text"},
          {"备注", "text"}}},
        {QStringLiteral("号卡销售记录"),
         {{"编号", "text"},
          {"号码", "text"},
          {"卡号", "text"},
          {"运营商", "text"},
          {"进价", "number"},
          {"售价", "number"},
          {"佣金", "number"},
          {"姓名", "text"},
          {"住址", "text"},
          {"当前库", "text"},
          {"会员卡号", "text"},
          {"会员姓名", "text"},
          {"联系电话", "text"},
          {"收款账户", "text"},
          {"日期", "date"},
          {"业务员", "text"},
          {"提成", "number"},
          {"经手人", "text"},
          {"备注", "text"}}},
        {QStringLiteral("退换记录"),
         {{"编号", "counter"},  {"类别", "text"},     {"日期", "date"},     {"时间", "text"},
          {"经手人", "text"},   {"串码", "text"},     {"机型", "text"},     {"配件", "text"},
          {"颜色", "text"},     {"供应商", "text"},   {"进价", "number"},   {"底价", "number"},
          {"售价", "number"},   {"当前库", "text"},   {"新串码", "text"},   {"新机型", "text"},
          {"新配件", "text"},   {"新颜色", "text"},   {"新供应商", "text"}, {"新进价", "number"},
          {"新底价", "number"}, {"新售价", "number"}, {"会员卡号", "text"}, {"顾客名称", "text"},
          {"联系电话", "text"}, {"备注", "text"}}},
        {QStringLiteral("返修记录"),
         {{"编号", "text"},
          {"标志", "text"},
          {"串码", "text"},
          {"机型", "text"},
          {"颜色", "text"},
          {"配件", "text"},
          {"供应商", "text"},
          {"故障现象", "text"},
          {"故障原因", "text"},
          {"顾客姓名", "text"},
          {"联系电话", "text"},
          {"送修日期", "date"},
          {"送修经手人", "text"},
          {"取机日期", "date"},
          {"取机经手人", "text"},
          {"维修费", "number"},
          {"收款账户", "text"},
          {"备注", "text"}}},
        {QStringLiteral("会员卡信息"),
         {{"会员卡号", "text"},
          {"卡类别", "text"},
          {"会员姓名", "text"},
          {"性别", "text"},
          {"身份证号", "text"},
          {"生日类型", "text"},
          {"生日", "date"},
          {"会员生日", "text"},
          {"地址", "text"},
          {"固定电话", "text"},
          {"手机", "text"},
          {"积分", "number"},
          {"起用日期", "date"},
          {"备注", "text"}}},
        {QStringLiteral("流水记录"),
         {{"会员卡号", "text"},
          {"会员姓名", "text"},
          {"电话", "text"},
          {"增减积分", "number"},
          {"增减原因", "text"},
          {"备注", "text"},
          {"日期", "date"},
          {"时间", "text"},
          {"经手人", "text"},
          {"出库单号", "text"}}},
        {QStringLiteral("收支记录"),
         {{"日期", "date"},
          {"时间", "text"},
          {"类别", "text"},
          {"金额", "number"},
          {"收款账户", "text"},
          {"顾客姓名", "text"},
          {"经手人", "text"}}},
        {QStringLiteral("日常支出记录"),
         {{"支出金额", "number"},
          {"提款人", "text"},
          {"支出说明", "text"},
          {"日期", "date"},
          {"时间", "text"},
          {"经手人", "text"}}},
        {QStringLiteral("重复"), {{"重复", "text"}}},
    };
    return tables;
}

// Turns a kind into the type the schema declares; any word not listed, counter included, gives
// INTEGER.
QString declaredType(const char* kind) {
    const QString k = QString::fromLatin1(kind);
    if (k == "text") return "TEXT";
    if (k == "number") return "REAL";
    if (k == "date") return "DATE";
    if (k == "yesno") return "BOOLEAN";
    return "INTEGER";
}

}  // namespace

// Each test function starts its own ShopFixture, so no state passes from one test to the next
// through the shop's folder.
class TestDatabase : public QObject {
    Q_OBJECT

  private slots:
    void everyTableAndColumnExists();
    void deliveredRowsAreInPlace();
    void startupEndsWithoutDatabase_data();
    void startupEndsWithoutDatabase();
    void damagedDatabaseNamesTheNewestBackup();
    void databaseInUseIsNotCalledDamaged();
    void startupUsesProgramFolderNotWorkingFolder();
    void fileIsUnreadableWithoutPassword();
    void filesOfEitherPageSizeOpen_data();
    void filesOfEitherPageSizeOpen();
    void dataModuleHasItsQueries();
    void datesCompareAsDaysAndRangesIncludeBothEnds();
    void everyTypedColumnChecksItsValues();
    void typeChecksComeFromTheColumnList();
    void numberColumnsRefuseInfinities_data();
    void numberColumnsRefuseInfinities();
    void tableAddedLaterGetsItsChecks_data();
    void tableAddedLaterGetsItsChecks();
    void valuesOfWrongTypeAreRefused_data();
    void valuesOfWrongTypeAreRefused();
    void keptKeysAreUnique_data();
    void keptKeysAreUnique();
    void failedLastStatementKeepsNothing();
    void dataSourceSharesCurrentRow();
    void rowWithoutKeyIsDeletedAlone();
    void unboundParameterIsRefusedAndStatementReused();
    void backupIsConsistentCopy();
    void numbersShowPlainDecimals_data();
    void numbersShowPlainDecimals();
    void typedNumbersMustBeFinite_data();
    void typedNumbersMustBeFinite();
};

void TestDatabase::everyTableAndColumnExists() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // 32 tables both in the schema's list and in the file; names starting with sqlite_ belong to
    // the engine itself and are left out.
    QCOMPARE(schema::ShopTables().size(), 32);
    QCOMPARE(shop.count("sqlite_master", "type = 'table' and name not like 'sqlite_%'"), 32);
    for (const TableSpec& table : expectedTables()) {
        QVERIFY2(schema::ShopTables().contains(table.name), qPrintable(table.name));
        // table_info yields one row per column in declaration order; entry 1 is the name and entry
        // 2 the declared type.
        const auto info = shop.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table.name));
        QCOMPARE(info.size(), table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i) {
            QCOMPARE(info[i][1], QString::fromUtf8(table.columns[i].name));
            QCOMPARE(info[i][2], declaredType(table.columns[i].kind));
            // Text compares without regard to case; counters are numbered by the database.
            const char* collation = nullptr;
            int primaryKey = 0, autoIncrement = 0;
            // Asks the engine for the column's collation and whether it is an autoincrementing
            // primary key; a null database name searches every attached database.
            QCOMPARE(sqlite3_table_column_metadata(shop.connection()->handle(), nullptr,
                                                   table.name.toUtf8().constData(),
                                                   table.columns[i].name, nullptr, &collation,
                                                   nullptr, &primaryKey, &autoIncrement),
                     SQLITE_OK);
            const QString kind = QString::fromLatin1(table.columns[i].kind);
            if (kind == "text") QCOMPARE(QString::fromLatin1(collation), QString("NOCASE"));
            // A column is an autoincrementing primary key exactly when the list calls it a
            // counter.
            QCOMPARE(primaryKey != 0 && autoIncrement != 0, kind == "counter");
        }
    }
}

void TestDatabase::deliveredRowsAreInPlace() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QCOMPARE(shop.count("积分比例"), 1);
    // The points ratio table holds a single row with ratio 1.
    QCOMPARE(shop.scalar("select 积分比例 from 积分比例").toDouble(), 1.0);
    QCOMPARE(shop.count("短信设置"), 1);
    // Lists delivered with the database, in stored order: by id where the table has one, otherwise
    // by rowid.
    const QList<QPair<QString, QStringList>> lists = {
        {"select 库房名称 from 库房名称 order by id", {"门店", "仓库"}},
        {"select 出库原因 from 出库原因 order by id", {"销售", "调拨"}},
        {"select 入库原因 from 入库原因 order by id", {"进货", "调拨"}},
        {"select 配件类型 from 配件类型 order by rowid", {"双电双充", "单电单充"}},
        {"select 供应商家 from 商家 order by rowid", {"供应商"}},
        {"select 颜色 from 颜色 order by rowid", {"黑", "红", "白", "透明"}},
        {"select 操作员 from 操作员", {"系统管理员"}},
    };
    for (const auto& [sql, values] : lists) {
        QStringList stored;
        for (const QStringList& row : shop.rows(sql)) stored << row.first();
        QCOMPARE(stored, values);
    }
    for (const QString& table : schema::ShopTables()) {
        // The tables filled on delivery; every other table of the schema must start empty.
        static const QStringList filled = {"积分比例", "短信设置", "库房名称",
                                           "出库原因", "入库原因", "配件类型",
                                           "商家",     "颜色",     "操作员"};
        if (!filled.contains(table)) QVERIFY2(shop.count(table) == 0, qPrintable(table));
    }
    const QString stored =
        shop.scalar("select 密码 from 操作员 where 操作员 = '系统管理员'").toString();
    // The admin password is stored as a hash, which matches the known password and not a wrong
    // one.
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches(ShopFixture::kAdminPassword, stored));
    QVERIFY(!PasswordMatches("2", stored));
}

// A file that does not open under its key is damaged as far as the start
// can tell: it says so and what to do, with no backup to name here.
void TestDatabase::startupEndsWithoutDatabase_data() {
    // removeFile deletes the database before the start; password is written to shouji.conf as the
    // key the start uses.
    QTest::addColumn<bool>("removeFile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");  // "%1": the program folder
    // With no file at all the start only says it cannot connect, with no damage or backup advice.
    QTest::newRow("missing file") << true << ShopFixture::kDatabasePassword
                                  << QString("无法连接到数据库！");
    // A wrong key makes an existing file look damaged; there is no backup folder, so the text says
    // no backup was found and explains the manual .bak route.
    QTest::newRow("wrong password")
        << false << "not-the-key"
        << QString(
               "无法连接到数据库！\n数据库文件“shouji.mdb”已经损坏，无法打开。\n备份文件夹“%1"
               "backup”中没有备份文件。有手动备份的文件（.bak）时，可以从它重新开始：关闭程序，"
               "把“shouji.mdb”（和旁边的“shouji.mdb-journal”，如果有）移到别的文件夹保留，把备份"
               "文件复制到程序文件夹并改名为“shouji.mdb”，再启动程序；这份备份之后录入的数据需要"
               "重新录入。");
}

void TestDatabase::startupEndsWithoutDatabase() {
    QFETCH(bool, removeFile);
    QFETCH(QString, password);
    QFETCH(QString, message);
    ShopFixture shop;
    if (removeFile) QVERIFY(QFile::remove(shop.databasePath()));
    QFile conf(shop.folder() + "shouji.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // The configuration file beside the database supplies the key the start opens it with.
    conf.write("DatabasePassword=" + password.toUtf8() + "\n");
    conf.close();

    QVERIFY(!shop.start());
    // A failed start asks the program to end.
    QVERIFY(TerminateRequested());
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, message.arg(shop.folder()));
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(!DM1()->ADOConnection1->connected());
    // Opening must not have created a file.
    QCOMPARE(QFile::exists(shop.databasePath()), !removeFile);
}

// A database file that is there but damaged: the start names the newest
// of the backups in the folder "backup" (by when it was made: the names of
// the days do not sort by date) and how to start from it, which works.
void TestDatabase::damagedDatabaseNamesTheNewestBackup() {
    ShopFixture shop;
    const QString database = shop.databasePath();
    QVERIFY(shop.start());
    // A row missing from the delivered data, so it can later show that the restored file is the
    // backup.
    shop.exec("insert into 颜色 (颜色) values ('金')");
    QVERIFY(QDir(shop.folder()).mkdir("backup"));
    const QString older = shop.folder() + "backup/2024-3-9.bak";
    const QString newer = shop.folder() + "backup/2024-3-10.bak";
    // The newer backup is made from the open connection; the older is a byte copy of it, so only
    // their file times tell them apart.
    QCOMPARE(BackupDatabase(*shop.connection(), newer), Backup::Made);
    QVERIFY(QFile::copy(newer, older));
    // Tears the forms down so the next start builds them anew.
    DestroyForms();
    // As text, "2024-3-10.bak" sorts before "2024-3-9.bak"; the times make 10 March the newest,
    // and that is the one the message must name.
    for (const auto& [file, day] : {std::pair{older, 9}, std::pair{newer, 10}}) {
        QFile backup(file);
        QVERIFY(backup.open(QIODevice::ReadWrite));
        QVERIFY(backup.setFileTime(QDateTime(QDate(2024, 3, day), QTime(8, 30)),
                                   QFileDevice::FileModificationTime));
    }
    QFile file(database);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Overwrites 200 bytes from offset 100 with 'x', so the keyed file no longer opens.
    QVERIFY(file.seek(100));
    QVERIFY(file.write(QByteArray(200, 'x')) == 200);
    file.close();
    const QByteArray damaged = fileBytes(database);

    QVERIFY(!shop.start());
    QCOMPARE(
        shop.seam.texts(),
        QStringList{"无法连接到数据库！\n数据库文件“shouji.mdb”已经损坏，无法打开。\n备份文件夹“" +
                    shop.folder() +
                    "backup”中最新的备份是“2024-3-10.bak”（2024-3-10 8:30保存）。可以从这份备份"
                    "重新开始：关闭程序，把“shouji.mdb”（和旁边的“shouji.mdb-journal”，如果有）"
                    "移到别的文件夹保留，把这份备份复制到程序文件夹并改名为“shouji.mdb”，再启动"
                    "程序；这份备份之后录入的数据需要重新录入。"});
    // The failed start leaves the damaged file byte for byte as it was.
    QVERIFY(fileBytes(database) == damaged);

    // Follows the message's advice: move the damaged file aside, copy the backup in under the
    // database's name and start again.
    QVERIFY(QFile::rename(database, shop.folder() + "damaged.mdb"));
    QVERIFY(QFile::copy(newer, database));
    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    // The restored file holds the row added before the backup was made.
    QCOMPARE(shop.count("颜色", "颜色 = '金'"), 1);
}

// A database that another program holds locked while the start reads it is
// in use, not damaged: the start says so, and offers no backup in its place.
void TestDatabase::databaseInUseIsNotCalledDamaged() {
    ShopFixture shop;
    // A second keyed connection on the same file, as another program would hold it.
    sqlite3* other = db::openKeyed(shop.databasePath(), ShopFixture::kDatabasePassword, false,
                                   nullptr, ShopFixture::kKeyCost);
    QVERIFY(other);
    // Closing the handle at the end of the test releases the lock.
    const auto close = qScopeGuard([&] { sqlite3_close(other); });
    // An exclusive transaction keeps the file locked while the shop tries to start.
    QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);

    QVERIFY(!shop.start());
    QCOMPARE(shop.seam.texts(),
             QStringList{"无法连接到数据库！\n数据库文件正被另一个程序使用（已被锁定），请关闭那个"
                         "程序后重新启动本程序。"});
}

void TestDatabase::startupUsesProgramFolderNotWorkingFolder() {
    ShopFixture shop;
    QTemporaryDir elsewhere;
    const QString old = QDir::currentPath();
    // The start runs with the working folder elsewhere; the old folder is restored before the
    // checks, so a failing check does not leave the process in the temporary folder.
    QDir::setCurrent(elsewhere.path());
    const bool started = shop.start();
    QDir::setCurrent(old);
    QVERIFY(started);
    QCOMPARE(DM1()->ADOConnection1->path(), shop.databasePath());
    // Nothing was created in the working folder.
    QVERIFY(!QFile::exists(elsewhere.path() + "/shouji.mdb"));
}

void TestDatabase::fileIsUnreadableWithoutPassword() {
    ShopFixture shop;
    QFile file(shop.databasePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A plain SQLite file begins with this header and shows table names and schema text; the
    // encrypted file shows none of them.
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains(QByteArray("库存资料")));
    QVERIFY(!bytes.contains(QByteArray("CREATE TABLE")));

    // Neither without a key nor with another one.
    for (const QString& key : {QString(), QString("wrong")}) {
        sqlite3* handle = nullptr;
        QVERIFY(sqlite3_open_v2(QFile::encodeName(shop.databasePath()).constData(), &handle,
                                SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
        if (!key.isEmpty()) sqlite3_key(handle, key.toUtf8().constData(), key.toUtf8().size());
        // Opening succeeds without reading; the first read of the schema is where a missing or
        // wrong key fails.
        QVERIFY(sqlite3_exec(handle, "select count(*) from sqlite_master", nullptr, nullptr,
                             nullptr) != SQLITE_OK);
        sqlite3_close(handle);
    }
    db::Connection right;
    // With the right key the same file opens through the program's own connection.
    QVERIFY(right.open(shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                       ShopFixture::kKeyCost));
}

// New files have 4096-byte pages; a file made with the former 1024-byte
// pages still opens with its password and keeps its rows, and neither
// opens with another password.
void TestDatabase::filesOfEitherPageSizeOpen_data() {
    QTest::addColumn<int>("pageBytes");
    // db::kPageBytes is the page size of new files, db::kEarlierPageBytes that of files of the
    // earlier release.
    QTest::newRow("new file") << db::kPageBytes;
    QTest::newRow("file of an earlier release") << db::kEarlierPageBytes;
}

void TestDatabase::filesOfEitherPageSizeOpen() {
    QFETCH(int, pageBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    QString error;
    // Makes a keyed file with the given page size and puts one row in it.
    sqlite3* made = db::openKeyed(path, "密码", true, &error, ShopFixture::kKeyCost, pageBytes);
    QVERIFY2(made, qPrintable(error));
    QCOMPARE(sqlite3_exec(made, "create table 备忘 (内容 text); insert into 备忘 values ('第一行')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(made);

    db::Connection connection;
    // Another password is refused whatever the page size.
    QVERIFY(!connection.open(path, "另一个", &error, ShopFixture::kKeyCost));
    QVERIFY2(connection.open(path, "密码", &error, ShopFixture::kKeyCost), qPrintable(error));
    QCOMPARE(db::scalar(&connection, "select 内容 from 备忘").toString(), QString("第一行"));
    // Opening keeps the file's page size instead of converting it.
    QCOMPARE(db::scalar(&connection, "PRAGMA page_size").toInt(), pageBytes);
    // A write followed by closing and reopening shows the file stays usable at that page size.
    db::exec(&connection, "insert into 备忘 values ('第二行')");
    connection.close();
    QVERIFY(connection.open(path, "密码", &error, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&connection, "select count(*) from 备忘").toInt(), 2);
}

void TestDatabase::dataModuleHasItsQueries() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TDM1* dm = DM1();
    // Three queries named by word rather than by number.
    for (const char* name : {"ADOall", "ADO123", "ADO456"})
        QVERIFY2(dm->findChild<db::Query*>(name), name);
    for (int n = 1; n <= 60; ++n) {
        // Queries 1 to 60 exist by name, and ADOQuery(n) returns the same object.
        QVERIFY(dm->findChild<db::Query*>(QString("ADOQuery%1").arg(n)) == dm->ADOQuery(n));
        // Queries 27 to 31 have no data source; every other number from 1 to 60 has one.
        const bool hasSource = n < 27 || n > 31;
        QCOMPARE(dm->findChild<db::DataSource*>(QString("DataSource%1").arg(n)) != nullptr,
                 hasSource);
    }
    QCOMPARE(dm->ADOQuery26->sql(), QString("select *  from 库存资料"));
    QCOMPARE(dm->ADOQuery9->sql(),
             QString("SELECT   经手人,sum(金额) as 总金额  FROM   收支记录 group by 经手人 "));
    // ADOQuery2 carries no fixed statement and gets one where it is used.
    QVERIFY(dm->ADOQuery2->sql().isEmpty());
    // Every fixed statement runs on the delivered database.
    for (int n : {8, 9, 10, 11, 26, 27, 28, 29, 30, 31, 45}) {
        dm->ADOQuery(n)->open();
        QVERIFY(dm->ADOQuery(n)->active());
    }
}

void TestDatabase::datesCompareAsDaysAndRangesIncludeBothEnds() {
    ShopFixture shop;
    QVERIFY(shop.start());
    for (const char* day : {"2024-3-6", "2024-3-7", "2024-3-8", "2024-3-10", "2024-3-11"})
        shop.exec("insert into 收支记录 (日期, 金额) values (:d, 1)", {{"d", db::toDate(day)}});
    // Equality finds the day whether bound from toDate or from a QDate.
    QCOMPARE(shop.count("收支记录", "日期 = :d", {{"d", db::toDate("2024-3-7")}}), 1);
    QCOMPARE(shop.count("收支记录", "日期 = :d", {{"d", QDate(2024, 3, 7)}}), 1);
    // between includes both ends: 7, 8 and 10 March, so 3; the padded and unpadded texts name the
    // same day.
    QCOMPARE(shop.count("收支记录", "日期 between :a and :b",
                        {{"a", db::toDate("2024-3-7")}, {"b", db::toDate("2024-03-10")}}),
             3);
    // Before 10 March: the 6th, 7th and 8th.
    QCOMPARE(shop.count("收支记录", "日期 < :d", {{"d", QDate(2024, 3, 10)}}), 3);
    // Ordered as days, so 11 March comes first when descending, although as text "2024-3-11" sorts
    // below "2024-3-8"; it reads back unpadded.
    QCOMPARE(shop.rows("select 日期 from 收支记录 order by 日期 desc").first(),
             QStringList{"2024-3-11"});
    db::Query query(shop.connection(), "q");
    // A padded literal in the SQL finds the stored day, and the field reads back as a QDate.
    query.setSql("select 日期 from 收支记录 where 日期 = '2024-03-08'");
    query.open();
    QCOMPARE(query.field("日期").toDate(), QDate(2024, 3, 8));
}

// Every number, yes/no and date column of every table, on insert and on update.
void TestDatabase::everyTypedColumnChecksItsValues() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // Runs a statement with one named parameter and returns the error's message, or an empty
    // string when the value was stored.
    auto refused = [&](const QString& sql, const QString& column, const QVariant& value) {
        try {
            db::exec(shop.connection(), sql, {{column, value}});
        } catch (const db::DbError& e) {
            return e.message();
        }
        return QString();
    };
    int checked = 0;
    for (const TableSpec& table : expectedTables()) {
        for (const ColumnSpec& spec : table.columns) {
            const QString kind = QString::fromLatin1(spec.kind),
                          column = QString::fromUtf8(spec.name);
            // Only number, yes/no and date columns carry checks.
            if (kind == "text" || kind == "counter") continue;
            // The parameter is named after the column, matching the single-entry map that refused
            // binds.
            const QString insert =
                QStringLiteral("insert into [%1] ([%2]) values (:%2)").arg(table.name, column);
            const QString update =
                QStringLiteral(
                    "update [%1] set [%2] = :%2 where rowid = (select max(rowid) from [%1])")
                    .arg(table.name, column);
            const QString what = kind == "date" ? "日期" : "数字";
            // Unpadded text bound into a date column is refused; "abc" in a number or yes/no
            // column.
            const QVariant wrong = kind == "date" ? QVariant("2024-3-7") : QVariant("abc");
            // The message says 日期 for dates and 数字 for numbers and yes/no, quoting the column and
            // the value.
            const QString message = QStringLiteral("保存失败：“%1”必须是%2，“%3”不是%2。")
                                        .arg(column, what, wrong.toString());
            QCOMPARE(refused(insert, column, wrong), message);
            // Accepted values: a QDate, -1 for yes, and 12.5 given as text.
            const QVariant right = kind == "date"    ? QVariant(QDate(2024, 3, 7))
                                   : kind == "yesno" ? QVariant("-1")
                                                     : QVariant("12.5");
            QCOMPARE(refused(insert, column, right), QString());
            // The update targets the row just inserted, the one with the highest rowid.
            QCOMPARE(refused(update, column, wrong), message);
            const QString stored =
                shop.scalar(QStringLiteral("select typeof([%2]) from [%1] where rowid = "
                                           "(select max(rowid) from [%1])")
                                .arg(table.name, column))
                    .toString();
            // The stored class shows the conversion: dates as text, yes/no as integer, numbers as
            // real.
            QCOMPARE(stored, kind == "date"    ? QString("text")
                             : kind == "yesno" ? QString("integer")
                                               : QString("real"));
            ++checked;
        }
    }
    // 83 typed columns across all tables, the same count the check-name test finds.
    QCOMPARE(checked, 83);
}

// Each REAL, BOOLEAN and DATE column of every table carries its named check,
// made from the column list; no trigger makes a write keep a statement journal.
void TestDatabase::typeChecksComeFromTheColumnList() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // No triggers: the checks live in the table definitions themselves.
    QCOMPARE(shop.count("sqlite_master", "type = 'trigger'"), 0);
    int checks = 0;
    for (const QString& table : schema::ShopTables()) {
        const QString sql =
            shop.scalar("select sql from sqlite_master where type = 'table' and name = :n",
                        {{"n", table}})
                .toString();
        for (const QStringList& column :
             shop.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            const QString type = column[2];
            const bool typed = type == "REAL" || type == "BOOLEAN" || type == "DATE";
            // The constraint is named 日期_ or 数字_ followed by the column name; yes/no columns share
            // the number prefix.
            const QString check = QStringLiteral("CONSTRAINT \"%1_%2\" CHECK")
                                      .arg(type == "DATE" ? "日期" : "数字", column[1]);
            // A column carries the check exactly when its declared type is REAL, BOOLEAN or DATE.
            QVERIFY2(sql.contains(check) == typed, qPrintable(table + "." + column[1]));
            checks += typed ? 1 : 0;
        }
    }
    QCOMPARE(checks, 83);
}

// Every REAL column of every table, as the file declares them.
void TestDatabase::numberColumnsRefuseInfinities_data() {
    // value is pasted into the SQL text; bound is given only for the row whose value is the
    // parameter :v.
    QTest::addColumn<QString>("value");  // an SQL expression
    QTest::addColumn<QVariant>("bound");
    // The literal 9e999 is read by the engine as positive infinity.
    QTest::newRow("positive infinity") << "9e999" << QVariant();
    QTest::newRow("negative infinity") << "-9e999" << QVariant();
    // Each factor is finite; only the product leaves the range.
    QTest::newRow("product beyond the largest number") << "1e308 * 10" << QVariant();
    // Text bound into a REAL column converts to a number beyond the range.
    QTest::newRow("numeric text beyond the largest number") << ":v" << QVariant("-1e999");
}

void TestDatabase::numberColumnsRefuseInfinities() {
    QFETCH(QString, value);
    QFETCH(QVariant, bound);
    ShopFixture shop;
    QVERIFY(shop.start());
    // An empty map when nothing is bound, so the literal rows run without parameters.
    const QVariantMap params = bound.isValid() ? QVariantMap{{"v", bound}} : QVariantMap{};
    int checked = 0;
    for (const QString& table : schema::ShopTables()) {
        for (const QStringList& column :
             shop.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            // Only columns declared REAL; yes/no and date columns are skipped.
            if (column[2] != "REAL") continue;
            const QString name = column[1];
            const QString where = table + "." + name;
            try {
                db::exec(
                    shop.connection(),
                    QStringLiteral("insert into [%1] ([%2]) values (%3)").arg(table, name, value),
                    params);
                // Reaching this line means an infinite value was stored.
                QFAIL(qPrintable(where + " took " + value));
            } catch (const db::DbError& e) {
                QCOMPARE(e.message(),
                         QStringLiteral("保存失败：“%1”超出了可以计算的范围。").arg(name));
            }
            // A large finite number is kept; arithmetic on it that leaves the
            // range is refused.
            const int before = shop.count(table);
            // -1e308 is finite and is stored; doubling it leaves the range, and that update is
            // refused.
            db::exec(shop.connection(),
                     QStringLiteral("insert into [%1] ([%2]) values (-1e308)").arg(table, name));
            QCOMPARE(shop.count(table), before + 1);
            QVERIFY_THROWS_EXCEPTION(
                db::DbError,
                db::exec(shop.connection(),
                         QStringLiteral("update [%1] set [%2] = [%2] * 2 where [%2] = -1e308")
                             .arg(table, name)));
            ++checked;
        }
    }
    // 55 REAL columns across all tables.
    QCOMPARE(checked, 55);
}

void TestDatabase::tableAddedLaterGetsItsChecks_data() {
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QVariant>("wrong");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<QString>("message");
    // Blanks around a number are accepted; trailing letters are not.
    QTest::newRow("number") << "\"金额\" REAL" << QVariant("12abc") << QVariant(" 12.5 ")
                            << "保存失败：“金额”必须是数字，“12abc”不是数字。";
    // A yes/no column refuses 2 and accepts -1; its message calls it a number.
    QTest::newRow("yes/no") << "\"开关\" BOOLEAN NOT NULL DEFAULT 0" << QVariant(2)
                            << QVariant("-1") << "保存失败：“开关”必须是数字，“2”不是数字。";
    // 30 February is refused, 29 February 2024, a leap day, accepted.
    QTest::newRow("date") << "\"到期\" DATE" << QVariant("2024-02-30")
                          << QVariant(QDate(2024, 2, 29))
                          << "保存失败：“到期”必须是日期，“2024-02-30”不是日期。";
}

void TestDatabase::tableAddedLaterGetsItsChecks() {
    QFETCH(QString, definition);
    QFETCH(QVariant, wrong);
    QFETCH(QVariant, right);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The column name is the text between the first pair of double quotes in the definition, e.g.
    // 金额.
    const QString column = definition.section('"', 1, 1);
    // WithTypeChecks adds the same checks to a CREATE TABLE script for a table outside the shop's
    // list.
    shop.connection()->execScript(schema::WithTypeChecks(
        "CREATE TABLE \"新表\" (\n    \"备注\" TEXT,\n    " + definition + "\n);"));
    const QString insert =
        QStringLiteral("insert into 新表 (备注, [%1]) values ('', :%1)").arg(column);
    try {
        db::exec(shop.connection(), insert, {{column, wrong}});
        QFAIL("the wrong value was stored");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), message);
    }
    // The right value stores, leaving exactly one row.
    db::exec(shop.connection(), insert, {{column, right}});
    QCOMPARE(shop.count("新表"), 1);
}

void TestDatabase::valuesOfWrongTypeAreRefused_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("text in a price")
        << "insert into 库存资料 (串码, 进价) values ('S1', :进价)" << QVariant("abc")
        << "保存失败：“进价”必须是数字，“abc”不是数字。";
    QTest::newRow("text in a date")
        << "insert into 库存资料 (串码, 入库日期) values ('S1', :入库日期)" << QVariant("2024-3-7")
        << "保存失败：“入库日期”必须是日期，“2024-3-7”不是日期。";
    QTest::newRow("impossible day")
        << "insert into 收支记录 (日期) values (:日期)" << QVariant("2024-02-30")
        << "保存失败：“日期”必须是日期，“2024-02-30”不是日期。";
    // A number that is not finite is refused as it is bound: no check sees
    // a NaN, which the engine would store as NULL.
    QTest::newRow("infinite price") << "insert into 库存资料 (串码, 进价) values ('S1', :进价)"
                                    << QVariant(qInf()) << "保存失败：“进价”超出了可以计算的范围。";
    // NaN meets the same refusal as infinity, before any check could see it.
    QTest::newRow("price not a number")
        << "insert into 库存资料 (串码, 进价) values ('S1', :进价)" << QVariant(qQNaN())
        << "保存失败：“进价”超出了可以计算的范围。";
}

void TestDatabase::valuesOfWrongTypeAreRefused() {
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The parameter name is cut from the SQL, from after the colon up to the closing parenthesis:
    // 进价, 入库日期 or 日期.
    const QString column = sql.section(':', 1).section(')', 0, 0);
    // RunSave runs the save, shows the failing statement's message and returns false.
    const bool saved = ui::RunSave(nullptr, [&] {
        db::SaveInTransaction save(shop.connection());
        // A first statement in the same transaction; it must be undone together with the failing
        // one.
        db::exec(shop.connection(), "insert into 操作员 (操作员) values ('甲')");
        db::exec(shop.connection(), sql, {{column, value}});
        save.commit();
    });
    QVERIFY(!saved);
    QCOMPARE(shop.seam.last().text, message);
    // Shown as a plain message under the program's title, unlike the start's hints.
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Plain);
    QCOMPARE(shop.seam.last().title, QString("手机店进销存管理系统"));
    QCOMPARE(shop.count("操作员", "操作员 = '甲'"), 0);
    // A number given as text converts, as the original engine did.
    shop.exec("insert into 库存资料 (串码, 进价) values ('S2', :p)", {{"p", "12.5"}});
    QCOMPARE(shop.scalar("select typeof(进价) from 库存资料 where 串码 = 'S2'").toString(),
             QString("real"));
}

void TestDatabase::keptKeysAreUnique_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QString>("message");
    QTest::newRow("serial in stock")
        << "insert into 库存资料 (串码) values (:串码)" << QVariantMap{{"串码", "S100"}}
        << "保存失败：表“库存资料”中已经有“串码”为“S100”的记录，不能重复。";
    // Text keys compare without case, so s100 collides with S100.
    QTest::newRow("serial differing in case")
        << "insert into 库存资料 (串码) values (:串码)" << QVariantMap{{"串码", "s100"}}
        << "保存失败：表“库存资料”中已经有“串码”为“s100”的记录，不能重复。";
    QTest::newRow("sim number")
        << "insert into 号卡管理 (号码) values (:号码)" << QVariantMap{{"号码", "13800000000"}}
        << "保存失败：表“号卡管理”中已经有“号码”为“13800000000”的记录，不能重复。";
    QTest::newRow("member card")
        << "insert into 会员卡信息 (会员卡号) values (:会员卡号)" << QVariantMap{{"会员卡号", "A1"}}
        << "保存失败：表“会员卡信息”中已经有“会员卡号”为“A1”的记录，不能重复。";
    QTest::newRow("operator")
        << "insert into 操作员 (操作员) values (:操作员)" << QVariantMap{{"操作员", "系统管理员"}}
        << "保存失败：表“操作员”中已经有“操作员”为“系统管理员”的记录，不能重复。";
    QTest::newRow("store room")
        << "insert into 库房名称 (库房名称) values (:库房名称)" << QVariantMap{{"库房名称", "门店"}}
        << "保存失败：表“库房名称”中已经有“库房名称”为“门店”的记录，不能重复。";
    QTest::newRow("colour") << "insert into 颜色 (颜色) values (:颜色)"
                            << QVariantMap{{"颜色", "黑"}}
                            << "保存失败：表“颜色”中已经有“颜色”为“黑”的记录，不能重复。";
    QTest::newRow("salesperson")
        << "insert into 业务员 (业务员) values (:业务员)" << QVariantMap{{"业务员", "小王"}}
        << "保存失败：表“业务员”中已经有“业务员”为“小王”的记录，不能重复。";
    // Brand and model form one key; the message lists both columns joined by 、.
    QTest::newRow("brand and model")
        << "insert into 机型 (机型, 型号) values (:机型, :型号)"
        << QVariantMap{{"机型", "华为"}, {"型号", "P60"}}
        << "保存失败：表“机型”中已经有“机型”为“华为”、“型号”为“P60”的记录，不能重复。";
    QTest::newRow("goods in a store room")
        << "insert into 商品管理 (商品编号, 当前库, 数量) values (:商品编号, :当前库, 1)"
        << QVariantMap{{"商品编号", "G1"}, {"当前库", "门店"}}
        << "保存失败：表“商品管理”中已经有“商品编号”为“G1”、“当前库”为“门店”的记录，不能重复。";
    // The slip number gets a shorter message naming only the column; the parameter here is called
    // p, not after the column.
    QTest::newRow("slip number") << "insert into 入库单 (编号) values (:p)"
                                 << QVariantMap{{"p", "0000000001"}}
                                 << "保存失败：表“入库单”中“编号”的值重复，该记录已经存在。";
}

void TestDatabase::keptKeysAreUnique() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The rows the duplicates below collide with.
    shop.exec("insert into 库存资料 (串码) values ('S100')");
    shop.exec("insert into 号卡管理 (号码) values ('13800000000')");
    shop.exec("insert into 会员卡信息 (会员卡号) values ('A1')");
    shop.exec("insert into 业务员 (业务员) values ('小王')");
    shop.exec("insert into 机型 (机型, 型号) values ('华为', 'P60')");
    shop.exec("insert into 商品管理 (商品编号, 当前库, 数量) values ('G1', '门店', 3)");
    shop.exec("insert into 入库单 (编号) values ('0000000001')");
    // Another model of the brand and the item in another room are no duplicates.
    shop.exec("insert into 机型 (机型, 型号) values ('华为', 'P70')");
    shop.exec("insert into 商品管理 (商品编号, 当前库, 数量) values ('G1', '仓库', 3)");
    const int before = shop.count("入库明细");
    const bool saved = ui::RunSave(nullptr, [&] {
        db::SaveInTransaction save(shop.connection());
        // A row written first in the same transaction, which the failure must undo.
        db::exec(shop.connection(), "insert into 入库明细 (串码) values ('X')");
        db::exec(shop.connection(), sql, params);
        save.commit();
    });
    QVERIFY(!saved);
    QCOMPARE(shop.seam.last().text, message);
    QCOMPARE(shop.count("入库明细"), before);
}

void TestDatabase::failedLastStatementKeepsNothing() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 库存资料 (串码) values ('DUP')");
    try {
        // The transaction is not committed when the exception leaves this block, and the first two
        // inserts are rolled back.
        db::SaveInTransaction save(shop.connection());
        db::exec(shop.connection(), "insert into 入库单 (编号) values ('0000000001')");
        db::exec(shop.connection(), "insert into 入库明细 (串码) values ('DUP')");
        // Repeats the serial already in stock, so this third statement fails.
        db::exec(shop.connection(), "insert into 库存资料 (串码) values ('DUP')");
        save.commit();
        QFAIL("the duplicate was stored");
    } catch (const db::DbError&) {
    }
    QCOMPARE(shop.count("入库单"), 0);
    QCOMPARE(shop.count("入库明细"), 0);
    // No transaction is left open after the rollback.
    QVERIFY(!shop.connection()->inTransaction());
    // The connection goes on working after the rollback.
    db::SaveInTransaction save(shop.connection());
    db::exec(shop.connection(), "insert into 入库单 (编号) values ('0000000001')");
    save.commit();
    QCOMPARE(shop.count("入库单"), 1);
}

void TestDatabase::dataSourceSharesCurrentRow() {
    ShopFixture shop;
    QVERIFY(shop.start());
    for (const char* serial : {"A", "B", "C"})
        shop.exec("insert into 库存资料 (串码, 入库日期, 进价) values (:s, '2024-03-07', 1500)",
                  {{"s", serial}});
    db::Query* query = DM1()->ADOQuery26;
    query->setSql("select 串码, 入库日期, 进价 from 库存资料 order by 串码");
    query->open();
    db::DataSource* source = DM1()->DataSource26;
    // Two views on one model and one selection model, so they share the current row.
    QTableView first, second;
    first.setModel(source);
    first.setSelectionModel(source->selection());
    second.setModel(source);
    second.setSelectionModel(source->selection());
    QCOMPARE(source->rowCount(), 3);
    // Dates show unpadded and whole numbers without decimals.
    QCOMPARE(source->data(source->index(0, 1), Qt::DisplayRole).toString(), QString("2024-3-7"));
    QCOMPARE(source->data(source->index(0, 2), Qt::DisplayRole).toString(), QString("1500"));
    // Moving the current index in one view moves it in the other view and in the query.
    first.setCurrentIndex(source->index(2, 0));
    QCOMPARE(second.currentIndex().row(), 2);
    QCOMPARE(query->text("串码"), QString("C"));
    // Setting the row on the query moves the views.
    query->setCurrentRow(1);
    QCOMPARE(first.currentIndex().row(), 1);
    // Requery keeps the current row: row 1 is still B.
    query->requery();
    QCOMPARE(query->text("串码"), QString("B"));
    query->close();
    // A closed query leaves the model empty.
    QCOMPARE(source->rowCount(), 0);
}

// A table without a key may hold two equal rows: deleting the current one
// deletes one stored row, whatever its empty values, dates and numbers.
void TestDatabase::rowWithoutKeyIsDeletedAlone() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // Two equal rows with the inexact sum 0.1 + 0.2, a QDate and a null time, so matching by value
    // meets inexact numbers and nulls.
    for (int i = 0; i < 2; ++i)
        shop.exec(
            "insert into 日常支出记录 (支出金额, 提款人, 日期, 时间) values (:a, :p, :d, null)",
            {{"a", 0.1 + 0.2}, {"p", "张三"}, {"d", QDate(2024, 3, 7)}});
    // A third row with a negative amount and a padded date given as text.
    shop.exec(
        "insert into 日常支出记录 (支出金额, 提款人, 日期) values (-5, '李四', '2024-03-08')");
    db::Query* query = DM1()->ADOQuery8;
    query->open();
    QCOMPARE(query->recordCount(), 3);
    query->setCurrentRow(1);
    // Row 1 is one of the two equal rows; only one of them is removed.
    db::DeleteCurrentRow(query, "日常支出记录");
    QCOMPARE(shop.rows("select 提款人, 日期 from 日常支出记录 order by rowid"),
             (QList<QStringList>{{"张三", "2024-3-7"}, {"李四", "2024-3-8"}}));
    // The open query reflects the delete.
    QCOMPARE(query->recordCount(), 2);
    query->close();
    // With the query closed there is no current row; the delete throws and removes nothing.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::DeleteCurrentRow(query, "日常支出记录"));
    QCOMPARE(shop.count("日常支出记录"), 2);
}

// A parameter left without a value is a Chinese error, and the statement is
// handed back for the next use rather than lost.
void TestDatabase::unboundParameterIsRefusedAndStatementReused() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // Counts the statements prepared on the connection by walking sqlite3_next_stmt.
    auto statements = [&] {
        int n = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(shop.connection()->handle(), nullptr); s;
             s = sqlite3_next_stmt(shop.connection()->handle(), s))
            ++n;
        return n;
    };
    const int before = statements();
    for (int i = 0; i < 3; ++i) {
        try {
            // :颜色 is never bound, so each run fails.
            db::exec(shop.connection(), "delete from 颜色 where 颜色 = :颜色");
            QFAIL("ran without a value");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QString("数据库操作出错：参数“颜色”没有赋值。"));
        }
    }
    // Three failed runs add one statement: it is kept and used again rather than prepared anew.
    QCOMPARE(statements(), before + 1);
    // No colour was deleted; the four delivered ones remain.
    QCOMPARE(shop.count("颜色"), 4);
}

void TestDatabase::backupIsConsistentCopy() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 库存资料 (串码) values ('KEEP')");
    const QString target = shop.folder() + "copy.bak";
    // The copy is taken after KEEP and before LATER, so it holds one row.
    QVERIFY(shop.connection()->backupTo(target));
    shop.exec("insert into 库存资料 (串码) values ('LATER')");
    db::Connection copy;
    QVERIFY(copy.open(target, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&copy, "select count(*) from 库存资料").toInt(), 1);
    // Each object is a list whose first two entries are its type and name.
    const QList<QStringList> objects = shop.connection()->schema();
    // isShopDatabase accepts the copy with the right key and these objects, and refuses it with
    // another key.
    QVERIFY(db::Connection::isShopDatabase(target, ShopFixture::kDatabasePassword, objects, {},
                                           ShopFixture::kKeyCost));
    QVERIFY(!db::Connection::isShopDatabase(target, "wrong", objects, {}, ShopFixture::kKeyCost));
    // The copy holds every table, with its indexes and triggers.
    QCOMPARE(copy.schema(), objects);
    for (const QString& table : schema::ShopTables())
        QVERIFY2(std::any_of(objects.begin(), objects.end(),
                             [&](const QStringList& object) {
                                 return object.value(0) == "table" && object.value(1) == table;
                             }),
                 qPrintable(table));
}

void TestDatabase::numbersShowPlainDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Plain decimals: no exponent, binary noise trimmed (0.1 + 0.2 gives 0.3), large and small
    // values in full, and negative zero shown as 0.
    QTest::newRow("integer") << 1500.0 << "1500";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("large") << 123456789012345.0 << "123456789012345";
    QTest::newRow("small") << 0.00001 << "0.00001";
    QTest::newRow("negative") << -35.75 << "-35.75";
    QTest::newRow("negative zero") << -0.0 << "0";
}

void TestDatabase::numbersShowPlainDecimals() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(db::numberText(value), text);
}

void TestDatabase::typedNumbersMustBeFinite_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    // Blanks around the digits are allowed, and the largest double is accepted.
    QTest::newRow("number") << " 12.5 " << true << 12.5;
    QTest::newRow("largest") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
    // Values beyond the double range, infinities, NaN, words and blank text all fail and give 0.
    QTest::newRow("beyond the largest") << "1e309" << false << 0.0;
    QTest::newRow("below the lowest") << "-1e309" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("-inf") << "-inf" << false << 0.0;
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("text") << "三千" << false << 0.0;
    QTest::newRow("empty") << " " << false << 0.0;
}

void TestDatabase::typedNumbersMustBeFinite() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starts at the opposite of the expected flag, so the check proves toNumber sets it.
    bool converted = !ok;
    QCOMPARE(db::toNumber(text, &converted), value);
    QCOMPARE(converted, ok);
}

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
