// Databases and backups made by the earlier release (number checks as row
// triggers, fewer indexes; its creation script is kept in
// fixtures/earlier-release-shouji.sql) open through the start-up and restore
// through the restore: brought to the current schema with every row kept, or
// refused with the file left as it was.
#include <sys/resource.h>

#include <QRegularExpression>
#include <QtTest>

#include "admin/maintenance.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "schema/shopdatabase.h"
#include "schema/upgrade.h"
#include "shopfixture.h"

namespace {

const QString kAdmin = QStringLiteral("系统管理员");
const char* const kRestoreFailed = "恢复数据失败，请重试！";

QString earlierScript() {
    QFile file(QStringLiteral(TEST_FIXTURES_DIR "/earlier-release-shouji.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void run(db::Connection& connection, const QString& sql) { connection.execScript(sql); }

// The copies of the file as it was that the upgrades left in `folder`.
QStringList datedCopiesIn(const QString& folder) {
    return QDir(folder).entryList({"shouji-升级前-*"}, QDir::AllEntries | QDir::System);
}

// Rows in several tables: keyless rows addressed by their row ids (one
// deleted in between), AUTOINCREMENT counters past the last row, numbers,
// dates and yes/no flags, operators and their rights.
void fillEarlierRows(db::Connection& database) {
    run(database,
        "insert into 操作员 (操作员, 密码) values ('张三', 'x');"
        "insert into 权限清单 (bianhao, quanxianming) values ('张三', '数据备份');"
        "insert into 库存资料 (串码, 机型, 进价, 售价, 提成标准, 入库日期) values "
        "('S1', 'X1', 1000.5, 1200, 10, '2024-03-01'), ('S2', 'X2', 800, 950, 0, '2024-03-02');"
        "insert into 出库明细 (串码, 机型, 进价, 售价, 提成, 出库日期, 出库单号) values "
        "('S3', 'X1', 900, 1100.25, 5, '2024-03-03', 'D1'), "
        "('S4', 'X2', 700, 800, 0, '2024-03-04', 'D1'), ('S5', 'X3', NULL, 300, 1, NULL, 'D2');"
        "insert into 退换记录 (类别, 日期, 串码, 进价) values ('退货', '2024-03-05', 'S3', 900), "
        "('换货', '2024-03-06', 'S4', 700), ('退货', '2024-03-06', 'S5', 1);"
        "delete from 退换记录 where 串码 = 'S5';"
        "insert into 商品入库记录 (商品编号, 数量, 进价, 日期) values ('G1', 1, 5, '2024-03-01'), "
        "('G2', 2, 6, '2024-03-01'), ('G3', 3, 7, '2024-03-02');"
        "delete from 商品入库记录 where 商品编号 = 'G2';"
        "insert into 会员卡信息 (会员卡号, 会员姓名, 积分, 生日, 起用日期) values "
        "('K1', '李四', 12.5, '1990-05-06', '2024-01-01');"
        "update 短信设置 set 消费发 = -1, 签名 = '老王';"
        "update 积分比例 set 积分比例 = 2.5;");
}

// The checks of the release before the range checks: every type check a
// CHECK constraint already, but infinities let through.
QString scriptWithoutRangeChecks() {
    QString script = schema::CreationScript();
    script.remove(QRegularExpression(" CONSTRAINT \"范围_[^\"]+\" CHECK \\([^()]*\\)"));
    return script;
}

// A database as the earlier release made it, with its administrator.
void makeEarlierDatabase(const QString& path, const QString& script = earlierScript()) {
    QFile::remove(path);
    QString error;
    QVERIFY2(db::Connection::createDatabase(path, ShopFixture::kDatabasePassword,
                                            script + "\n" + schema::SeedScript(), &error,
                                            ShopFixture::kKeyCost),
             qPrintable(error));
    db::Connection database;
    QVERIFY(database.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    db::exec(&database, "insert into 操作员 (操作员, 密码) values (:n, :p)",
             {{"n", kAdministrator},
              {"p", HashPassword(ShopFixture::kAdminPassword, ShopFixture::kKeyCost)}});
    fillEarlierRows(database);
}

// What the earlier release's checks would never have let in: written with
// its triggers out of the way and the date checks ignored, then the
// triggers put back.
void writeBypassingChecks(const QString& path, const QString& sql) {
    db::Connection database;
    QVERIFY(database.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    db::Query triggers(&database, "triggers");
    triggers.setSql("select name, sql from sqlite_master where type = 'trigger'");
    triggers.open();
    for (int row = 0; row < triggers.recordCount(); ++row)
        run(database, "drop trigger \"" + triggers.value(row, 0).toString() + "\"");
    run(database, "PRAGMA ignore_check_constraints = ON; " + sql);
    run(database, "PRAGMA ignore_check_constraints = OFF");
    for (int row = 0; row < triggers.recordCount(); ++row)
        run(database, triggers.value(row, 1).toString());
}

// Every row of every shop table with its row id, each value with its type.
QList<QStringList> everyRow(db::Connection& database) {
    QList<QStringList> rows;
    for (const QString& table : schema::ShopTables()) {
        db::Query query(&database, "rows");
        query.setSql(QString("select rowid, * from [%1] order by rowid").arg(table));
        query.open();
        for (int row = 0; row < query.recordCount(); ++row) {
            QStringList values{table};
            for (int column = 0; column < query.fieldNames().size(); ++column) {
                const QVariant value = query.value(row, column);
                values << QString("%1:%2").arg(value.typeName(), value.toString());
            }
            rows << values;
        }
    }
    return rows;
}

QList<QStringList> everyRow(const QString& path) {
    db::Connection database;
    if (!database.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost))
        return {};
    return everyRow(database);
}

QStringList objectNames(db::Connection& database, const QString& type) {
    QStringList names;
    for (const QStringList& object : database.schema())
        if (object[0] == type) names << object[1];
    return names;
}

// The objects of a database made new by this release.
QList<QStringList> newDatabaseSchema() {
    static QTemporaryDir dir;
    static const QList<QStringList> objects = [] {
        const QString path = dir.filePath("new.mdb");
        QString error;
        db::Connection database;
        if (!schema::CreateShopDatabase(path, "k", "1", &error, ShopFixture::kKeyCost) ||
            !database.open(path, "k", nullptr, ShopFixture::kKeyCost))
            qFatal("cannot make a new database: %s", qPrintable(error));
        return database.schema();
    }();
    return objects;
}

enum class Route { StartUp, Restore };

// Opens the database at `earlier` the way `route` says: as the shop's own
// database at start-up, or restored as the administrator from a backup.
// Returns whether the program took it.
bool openThrough(Route route, ShopFixture& shop, const QString& earlier) {
    if (route == Route::StartUp) {
        if (!QFile::remove(shop.databasePath()) || !QFile::copy(earlier, shop.databasePath()))
            return false;
        return shop.start();
    }
    if (!shop.start()) return false;
    shop.loginAs(kAdmin);
    shop.seam.clear();
    shop.seam.openFiles << earlier;
    N68Restore(nullptr);
    return shop.seam.shown("恢复数据成功！请重新运行软件！");
}

}  // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
  private slots:
    void earlierDatabaseIsBroughtUpToDate_data();
    void earlierDatabaseIsBroughtUpToDate();
    void databaseWithoutRangeChecksGetsThem();
    void infinitiesOfTheEarlierReleaseBecomeZero_data();
    void infinitiesOfTheEarlierReleaseBecomeZero();
    void copyKeptBeforeTheUpgradeIsWholeOrAbsent();
    void currentDatabaseIsLeftAsItIs();
    void failedUpgradeLeavesTheFileAsItWas_data();
    void failedUpgradeLeavesTheFileAsItWas();
    void restoreRefusesAChangedEarlierBackup_data();
    void restoreRefusesAChangedEarlierBackup();
};

void TestUpgrade::earlierDatabaseIsBroughtUpToDate_data() {
    QTest::addColumn<Route>("route");
    QTest::newRow("start-up") << Route::StartUp;
    QTest::newRow("restore") << Route::Restore;
}

void TestUpgrade::earlierDatabaseIsBroughtUpToDate() {
    QFETCH(Route, route);
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    makeEarlierDatabase(earlier);
    const QList<QStringList> rows = everyRow(earlier);
    QVERIFY(!rows.isEmpty());
    const QByteArray backupBytes = fileBytes(earlier);
    {
        db::Connection database;
        QVERIFY(
            database.open(earlier, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        QCOMPARE(objectNames(database, "trigger").size(), 40);
        QVERIFY(!objectNames(database, "index").contains("索引_出库明细_机型"));
    }

    QVERIFY(openThrough(route, shop, earlier));

    db::Connection& database = *shop.connection();
    QVERIFY(database.connected());
    QCOMPARE(everyRow(database), rows);
    QCOMPARE(objectNames(database, "trigger"), QStringList{});
    for (const char* index : {"索引_出库明细_机型", "索引_出库明细_当前库", "索引_出库明细_业务员",
                              "索引_库存资料_备注", "索引_入库明细_机型_入库日期",
                              "索引_返修记录_取机日期", "键_库存资料_串码"})
        QVERIFY2(objectNames(database, "index").contains(index), index);
    QCOMPARE(database.schema(), newDatabaseSchema());
    // The start-up keeps the file as it was beside it under the date, also
    // where no value had to be corrected; a restore leaves the backup as it was.
    const QStringList datedCopies = datedCopiesIn(shop.folder());
    if (route == Route::StartUp) {
        QCOMPARE(datedCopies, QStringList{"shouji-升级前-2024-3-7.mdb"});
        QCOMPARE(fileBytes(shop.folder() + datedCopies.first()), backupBytes);
        QVERIFY(shop.seam.messages.isEmpty());
    } else {
        QCOMPARE(datedCopies, QStringList());
        QCOMPARE(fileBytes(earlier), backupBytes);
    }
    // The checks are the table's own now.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::exec(&database,
                                                   "insert into 出库明细 (串码, 进价) values "
                                                   "('S9', '12abc')"));
    // No number that the earlier file gave is given again.
    db::exec(&database, "insert into 退换记录 (类别) values ('退货')");
    QCOMPARE(db::scalar(&database, "select max(编号) from 退换记录").toInt(), 4);
    // Opened again, there is nothing left to do.
    QVERIFY(!schema::UpgradeShopDatabase(database));
}

void TestUpgrade::databaseWithoutRangeChecksGetsThem() {
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    const QString script = scriptWithoutRangeChecks();
    QVERIFY(!script.contains("CONSTRAINT \"范围_"));
    QVERIFY(script.contains("CONSTRAINT \"数字_"));
    makeEarlierDatabase(earlier, script);
    const QList<QStringList> rows = everyRow(earlier);
    QVERIFY(!rows.isEmpty());

    QVERIFY(openThrough(Route::StartUp, shop, earlier));

    db::Connection& database = *shop.connection();
    QCOMPARE(everyRow(database), rows);
    QCOMPARE(database.schema(), newDatabaseSchema());
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             db::exec(&database, "update 会员卡信息 set 积分 = 积分 * 1e308"));
    QVERIFY_THROWS_EXCEPTION(
        db::DbError, db::exec(&database, "insert into 商品入库记录 (总进价) values (-9e999)"));
    QVERIFY(!schema::UpgradeShopDatabase(database));
}

void TestUpgrade::infinitiesOfTheEarlierReleaseBecomeZero_data() {
    QTest::addColumn<Route>("route");
    QTest::newRow("start-up") << Route::StartUp;
    QTest::newRow("restore") << Route::Restore;
}

// The earlier release's arithmetic let infinities into points: the upgrade
// sets each to 0 and keeps every other row and value, and the owner is told
// once which rows changed, in a message and in a list beside the database.
// The start-up keeps the file as it was beside it under the date; a restore
// leaves the backup as it was.
void TestUpgrade::infinitiesOfTheEarlierReleaseBecomeZero() {
    QFETCH(Route, route);
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    makeEarlierDatabase(earlier);
    {
        db::Connection database;
        QVERIFY(
            database.open(earlier, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        run(database,
            "insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('K2', '王五', 30), "
            "('K3', '赵六', 40);"
            "insert into 流水记录 (会员卡号, 增减积分, 增减原因, 出库单号, 日期) values "
            "('K1', 5, '消费', 'D1', '2024-03-01'), ('K2', 1e308, '消费', 'D2', '2024-03-02'), "
            "('K3', -1e308, '兑换', NULL, '2024-03-03');"
            "update 会员卡信息 set 积分 = 积分 * 1e308 where 会员卡号 in ('K2', 'K3');"
            "update 流水记录 set 增减积分 = 增减积分 * 10 where 会员卡号 <> 'K1';");
    }
    QList<QStringList> expected = everyRow(earlier);
    int infinities = 0;
    for (QStringList& row : expected)
        for (QString& value : row)
            if (value == "double:inf" || value == "double:-inf") {
                value = "double:0";
                ++infinities;
            }
    QCOMPARE(infinities, 4);
    const QByteArray bytes = fileBytes(earlier);

    QVERIFY(openThrough(route, shop, earlier));

    db::Connection& database = *shop.connection();
    QCOMPARE(everyRow(database), expected);
    QCOMPARE(database.schema(), newDatabaseSchema());
    const QString copy = shop.folder() + "shouji-升级前-2024-3-7.mdb";
    QString kept = "原来的文件保存为“" + copy + "”。";
    if (route == Route::StartUp) {
        QCOMPARE(fileBytes(copy), bytes);
    } else {
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(fileBytes(earlier), bytes);
        kept = "原来的数值仍在备份文件“" + earlier + "”中。";
    }
    const QStringList changed = {"表“会员卡信息”，会员卡号“K2”，“积分”",
                                 "表“会员卡信息”，会员卡号“K3”，“积分”",
                                 "表“流水记录”，出库单号“D2”，会员卡号“K2”，“增减积分”",
                                 "表“流水记录”，会员卡号“K3”，“增减积分”"};
    const QString head = "以下数值不是有限的数（无穷大），本版本不能使用，升级时已改为 0：\n";
    const QString list = shop.folder() + "shouji-升级更正-2024-3-7.txt";
    const QString told =
        head + changed.join("\n") + "\n" + kept + "改动的清单保存在“" + list + "”。";
    const int at = shop.seam.texts().indexOf(told);
    QVERIFY2(at >= 0, qPrintable(shop.seam.texts().join("\n----\n")));
    QCOMPARE(shop.seam.messages[at].kind, ui::MessageKind::Information);
    QCOMPARE(shop.seam.texts().count(told), 1);
    if (route == Route::StartUp) QCOMPARE(shop.seam.texts().size(), 1);
    QCOMPARE(QString::fromUtf8(fileBytes(list)), head + changed.join("\n") + "\n");

    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    QVERIFY(shop.seam.messages.isEmpty());
    QCOMPARE(everyRow(*shop.connection()), expected);
    QCOMPARE(datedCopiesIn(shop.folder()).size(), route == Route::StartUp ? 1 : 0);
}

// The program ended while it copies the file as it was (here by the size
// limit of its files, halfway through the copy) leaves no file under the
// copy's dated name: a file of that name is always the whole file. The next
// start removes the part it wrote and keeps a whole copy under that name.
void TestUpgrade::copyKeptBeforeTheUpgradeIsWholeOrAbsent() {
    const QString build = qEnvironmentVariable("SHOUJI_BUILD_DIR");
    if (build.isEmpty()) QSKIP("run through CTest: the program is in the build folder");
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    makeEarlierDatabase(earlier);
    {
        // Members enough for a file of some MB, one with infinite points.
        db::Connection database;
        QVERIFY(
            database.open(earlier, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        run(database,
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) "
            "insert into 会员卡信息 (会员卡号, 会员姓名, 地址, 积分) "
            "select 'M' || i, '会员' || i, hex(zeroblob(150)), i from n;"
            "update 会员卡信息 set 积分 = 积分 * 1e308 * 10 where 会员卡号 = 'M7'");
    }
    QVERIFY(QFile::remove(shop.databasePath()));
    QVERIFY(QFile::copy(earlier, shop.databasePath()));
    const QByteArray bytes = fileBytes(shop.databasePath());
    QVERIFY(bytes.size() > 4 << 20);
    const QString program = shop.folder() + "shouji";
    QVERIFY(QFile::copy(build + "/shouji", program));

    QProcess started;
    const rlim_t half = rlim_t(bytes.size() / 2);
    started.setChildProcessModifier([half] {
        const rlimit fileSize{half, half};
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
        ::setrlimit(RLIMIT_CORE, &noCore);
    });
    started.start(program, {});
    QVERIFY(started.waitForFinished(120000));
    QCOMPARE(started.exitStatus(), QProcess::CrashExit);

    QCOMPARE(datedCopiesIn(shop.folder()), QStringList());
    QCOMPARE(fileBytes(shop.databasePath()), bytes);

    QVERIFY(shop.start());
    QCOMPARE(datedCopiesIn(shop.folder()), QStringList{"shouji-升级前-2024-3-7.mdb"});
    QCOMPARE(fileBytes(shop.folder() + "shouji-升级前-2024-3-7.mdb"), bytes);
    QCOMPARE(QDir(shop.folder()).entryList({"shouji.mdb*"}, QDir::AllEntries),
             QStringList{"shouji.mdb"});
}

void TestUpgrade::currentDatabaseIsLeftAsItIs() {
    ShopFixture shop;
    const QByteArray before = fileBytes(shop.databasePath());
    QVERIFY(shop.start());
    QCOMPARE(fileBytes(shop.databasePath()), before);
    QVERIFY(shop.seam.messages.isEmpty());
    QVERIFY(!schema::UpgradeShopDatabase(*shop.connection()));
}

void TestUpgrade::failedUpgradeLeavesTheFileAsItWas_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QString>("change");  // written past the earlier release's checks
    QTest::addColumn<QString>("reason");  // the start-up's message ends with it
    const QList<std::tuple<const char*, const char*, const char*>> cases = {
        {"letters after a number", "insert into 出库明细 (串码, 进价) values ('S9', '12abc')",
         "表“出库明细”的“进价”中有不是数字的数据，不能转入新的格式。"},
        {"text for points", "update 会员卡信息 set 积分 = 'abc'",
         "表“会员卡信息”的“积分”中有不是数字的数据，不能转入新的格式。"},
        {"infinite purchase price", "update 库存资料 set 进价 = 9e999",
         "表“库存资料”的“进价”中有超出可以计算的范围的数据，不能转入新的格式。"},
        {"yes/no flag of 2", "update 短信设置 set 生日发 = 2",
         "表“短信设置”的“生日发”中有不是数字的数据，不能转入新的格式。"},
        {"no such day", "update 退换记录 set 日期 = '2024-02-30'",
         "表“退换记录”的“日期”中有不是日期的数据，不能转入新的格式。"},
        {"extra table", "create table 其他 (a TEXT)",
         "数据库中有本程序不使用的表、视图或其他对象，无法升级。"},
        {"view", "create view 出库视图 as select 串码 from 出库明细",
         "数据库中有本程序不使用的表、视图或其他对象，无法升级。"},
    };
    for (const auto& [name, change, reason] : cases) {
        QTest::addRow("start-up, %s", name) << Route::StartUp << change << reason;
        QTest::addRow("restore, %s", name) << Route::Restore << change << reason;
    }
}

void TestUpgrade::failedUpgradeLeavesTheFileAsItWas() {
    QFETCH(Route, route);
    QFETCH(QString, change);
    QFETCH(QString, reason);
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    makeEarlierDatabase(earlier);
    writeBypassingChecks(earlier, change);
    const QByteArray bytes = fileBytes(earlier);
    const QByteArray current = fileBytes(shop.databasePath());

    QVERIFY(!openThrough(route, shop, earlier));

    if (route == Route::StartUp) {
        QVERIFY(TerminateRequested());
        QVERIFY(!DM1()->ADOConnection1->connected());
        QCOMPARE(
            shop.seam.texts(),
            QStringList{"数据库文件“" + shop.databasePath() +
                        "”无法升级为本版本的格式，文件保持原样，程序不能继续运行。\n" + reason});
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
        QCOMPARE(fileBytes(shop.databasePath()), bytes);
    } else {
        QCOMPARE(shop.seam.last().text, QString(kRestoreFailed));
        QVERIFY(!ProgramEnded());
        QCOMPARE(fileBytes(shop.databasePath()), current);
        QCOMPARE(fileBytes(earlier), bytes);
        QCOMPARE(QDir(shop.folder()).entryList({"shouji.mdb*"}, QDir::Files),
                 QStringList{"shouji.mdb"});
    }
}

void TestUpgrade::restoreRefusesAChangedEarlierBackup_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("trigger of another name")
        << "create trigger 入库清空 after insert on 入库明细 begin delete from 库存资料; end";
    QTest::newRow("earlier trigger's name on another table")
        << "drop trigger 数字检查_库存资料_insert; create trigger 数字检查_库存资料_insert "
           "after insert on 出库明细 begin delete from 库存资料; end";
    QTest::newRow("earlier trigger's name for another table")
        << "create trigger 数字检查_其他_insert after insert on 出库明细 begin "
           "delete from 库存资料; end";
    QTest::newRow("extra index") << "create index 多余 on 库存资料 (备注)";
    QTest::newRow("current index name on another table")
        << "create index 索引_出库明细_机型 on 库存资料 (机型)";
    QTest::newRow("extra column") << "alter table 库存资料 add column 多余 TEXT";
    QTest::newRow("missing columns") << "drop table 入库单; create table 入库单 (编号 TEXT)";
    QTest::newRow("view in place of 库存资料")
        << "drop table 库存资料; create view 库存资料 as select 1 as 串码";
    QTest::newRow("no administrator")
        << "update 操作员 set 操作员 = '王五' where 操作员 = '" + kAdmin + "'";
}

void TestUpgrade::restoreRefusesAChangedEarlierBackup() {
    QFETCH(QString, change);
    ShopFixture shop;
    const QString earlier = shop.folder() + "earlier.bak";
    makeEarlierDatabase(earlier);
    {
        db::Connection backup;
        QVERIFY(
            backup.open(earlier, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
        backup.execScript(change);
    }
    const QByteArray bytes = fileBytes(earlier);
    const QByteArray current = fileBytes(shop.databasePath());

    QVERIFY(!openThrough(Route::Restore, shop, earlier));

    QCOMPARE(shop.seam.last().text, QString(kRestoreFailed));
    QVERIFY(!ProgramEnded());
    QVERIFY(DM1()->ADOConnection1->connected());
    QCOMPARE(fileBytes(shop.databasePath()), current);
    QCOMPARE(fileBytes(earlier), bytes);
}

QTEST_MAIN(TestUpgrade)
#include "tst_upgrade.moc"
