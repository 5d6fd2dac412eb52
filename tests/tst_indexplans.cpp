// The plans the engine takes for the statements of the query windows and
// their upkeep: every statement seeks by its most selective condition, on a
// new database and on one upgraded from the earlier release, whatever the
// file holds, because the program writes the planner's statistics itself.
#include <QtTest>

#include "admin/maintenance.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/passwords.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/xiaoshoumingxifrm.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"

namespace {

// Login name for the cases that sign in and run the administrator's menus.
const QString kAdmin = QStringLiteral("系统管理员");

// An empty script is returned when the fixture file cannot be read.
QString earlierScript() {
    QFile file(QStringLiteral(TEST_FIXTURES_DIR "/earlier-release-shouji.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A database as the earlier release made it, with its administrator.
bool makeEarlierDatabase(const QString& path) {
    // Removed first, so createDatabase makes the file afresh from the earlier release's script and
    // the seed.
    QFile::remove(path);
    if (!db::Connection::createDatabase(path, ShopFixture::kDatabasePassword,
                                        earlierScript() + "\n" + schema::SeedScript(), nullptr,
                                        ShopFixture::kKeyCost))
        return false;
    db::Connection database;
    // A second open adds the administrator, with a password hashed at the fixture's key cost.
    if (!database.open(path, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost))
        return false;
    db::exec(&database, "insert into 操作员 (操作员, 密码) values (:n, :p)",
             {{"n", kAdministrator},
              {"p", HashPassword(ShopFixture::kAdminPassword, ShopFixture::kKeyCost)}});
    return true;
}

// How the shop's database came to be what the program opens.
enum class Made { New, UpgradedAtStart, RestoredFromEarlierBackup, AnalyzedByATool, Initialised };

// Builds the shop's database the given way and returns false at the first step that fails, so the
// test's QVERIFY stops there.
bool startWith(Made made, ShopFixture& shop) {
    const QString earlier = shop.folder() + "earlier.bak";
    switch (made) {
        case Made::New:
            return shop.start();
        case Made::UpgradedAtStart:
            // The earlier database is copied over the fixture's file before start, so the upgrade
            // happens when the program opens it.
            return makeEarlierDatabase(earlier) && QFile::remove(shop.databasePath()) &&
                   QFile::copy(earlier, shop.databasePath()) && shop.start();
        case Made::RestoredFromEarlierBackup:
            // A new shop is started and the earlier backup restored over it through the restore
            // menu, with the seam handing the backup's path to the open dialog. Success is judged
            // by the message asking to run the program again.
            if (!makeEarlierDatabase(earlier) || !shop.start()) return false;
            shop.loginAs(kAdmin);
            shop.seam.clear();
            shop.seam.openFiles << earlier;
            N68Restore(nullptr);
            return shop.seam.shown("恢复数据成功！请重新运行软件！");
        case Made::AnalyzedByATool: {
            db::Connection tool;
            if (!tool.open(shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                           ShopFixture::kKeyCost))
                return false;
            // A separate connection changes the data and runs ANALYZE, which rewrites sqlite_stat1
            // with measured figures. The test still expects a new database's statistics
            // afterwards, so the start must put the shop's own back.
            tool.execScript("insert into 库房名称 (库房名称) values ('二楼'); ANALYZE");
            tool.close();
            return shop.start();
        }
        case Made::Initialised:
            if (!shop.start()) return false;
            shop.loginAs(kAdmin);
            N31InitialiseData(nullptr);
            return shop.seam.shown("数据初始化成功！请重新运行软件！");
    }
    // Reached only for a value outside the enumerators.
    return false;
}

// The plan of `sql` as the connection's engine would run it, one line a step.
// Its parameters are bound to a value: the plan does not depend on it.
QString planOf(db::Connection* connection, const QString& sql) {
    // EXPLAIN QUERY PLAN gives one row per step, and the last column of each row holds the step's
    // text.
    db::Query plan(connection, "plan");
    plan.setSql("EXPLAIN QUERY PLAN " + sql);
    // Each :name, up to a space, comma or closing parenthesis, is bound to x; for :出库单号 the name
    // bound is 出库单号.
    static const QRegularExpression parameter(":([^\\s,)]+)");
    for (auto it = parameter.globalMatch(sql); it.hasNext();) plan.bind(it.next().captured(1), "x");
    // An error is returned as the plan text, so the comparison shows its message and detail
    // instead of aborting.
    try {
        plan.open();
    } catch (const db::DbError& error) {
        return error.message() + "\n" + error.detail();
    }
    QStringList steps;
    for (int row = 0; row < plan.recordCount(); ++row)
        steps << plan.value(row, plan.fieldNames().size() - 1).toString();
    return steps.join("\n");
}

QString listOf(const QString& table, const QList<QPair<QString, QString>>& equals,
               const QString& date) {
    // Every list is limited to 1 to 7 March 2024 on its date column and ordered by that column.
    ListStatement list(table);
    for (const auto& [column, value] : equals) list.equals(column, value);
    list.between(date, QDate(2024, 3, 1), QDate(2024, 3, 7));
    list.orderBy(date);
    return list.sql();
}

// The footers of a list count and sum over the list's own statement.
QString footersOf(const QString& list) {
    // Everything from the first " order by " on is cut off, and the rest becomes a subquery. The
    // tests expect this plan to seek the same date index as the list itself.
    return "select count(*), sum(进价) from (\n" + list.section(" order by ", 0, 0) + "\n)";
}

// The line the engine gives for a seek. For example, seekBy("流水记录", "索引_流水记录_出库单号", "出库单号=?")
// yields SEARCH TABLE 流水记录 USING INDEX 索引_流水记录_出库单号 (出库单号=?).
QString seekBy(const QString& table, const QString& index, const QString& condition) {
    return QString("SEARCH TABLE %1 USING INDEX %2 (%3)").arg(table, index, condition);
}

// The date index is named after its table and column; byDate("商品入库记录") expects 索引_商品入库记录_日期, with
// the range shown as 日期>? AND 日期<?.
QString byDate(const QString& table, const QString& column = "日期") {
    return seekBy(table, QString("索引_%1_%2").arg(table, column),
                  QString("%1>? AND %1<?").arg(column));
}

// The statement that finds the stored row of a list's current record again
// (db::CurrentRowId): each of its columns "is" the record's value.
QString storedRowOf(const QString& table, const QStringList& columns) {
    QStringList conditions;
    // is rather than = lets a null column match a null value.
    for (const QString& column : columns) conditions << QString("[%1] is :%1").arg(column);
    return QString("select rowid from [%1] where %2 limit 1").arg(table, conditions.join(" and "));
}

QStringList namesOfIndexes(ShopFixture& shop) {
    QStringList names;
    // Indexes with no sql are the engine's automatic ones and are left out of the comparison.
    for (const QStringList& row :
         shop.rows("select name from sqlite_master where type = 'index' and sql is not null "
                   "order by name"))
        names << row[0];
    return names;
}

// None where the file has no statistics table.
QList<QStringList> statisticsOf(ShopFixture& shop) {
    // Without a sqlite_stat1 table, the empty list means no statistics at all.
    if (shop.count("sqlite_master", "name = 'sqlite_stat1'") == 0) return {};
    return shop.rows("select tbl, idx, stat from sqlite_stat1 order by tbl, idx");
}

// The statistics of a database the program makes anew.
QList<QStringList> newDatabaseStatistics() {
    // The database is made in a temporary folder removed on return; failing to make or open it
    // ends the test run through qFatal.
    QTemporaryDir folder;
    const QString path = folder.filePath("new.mdb");
    db::Connection database;
    if (!schema::CreateShopDatabase(path, "k", "1", nullptr, ShopFixture::kKeyCost) ||
        !database.open(path, "k", nullptr, ShopFixture::kKeyCost))
        qFatal("cannot make a new database");
    if (db::scalar(&database, "select count(*) from sqlite_master where name = 'sqlite_stat1'")
            .toInt() == 0)
        return {};
    db::Query rows(&database, "statistics");
    rows.setSql("select tbl, idx, stat from sqlite_stat1 order by tbl, idx");
    rows.open();
    QList<QStringList> result;
    for (int row = 0; row < rows.recordCount(); ++row)
        result << QStringList{rows.value(row, 0).toString(), rows.value(row, 1).toString(),
                              rows.value(row, 2).toString()};
    return result;
}

// Every value of the summary's rows, numbers to the last bit.
QList<QStringList> exactRows(const db::Query& query) {
    QList<QStringList> rows;
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < query.fieldNames().size(); ++column) {
            const QVariant value = query.value(row, column);
            // Doubles are printed with 17 significant digits, so sums that differ only in the last
            // bit compare unequal.
            values << (value.typeId() == QMetaType::Double
                           ? QString::number(value.toDouble(), 'g', 17)
                           : value.toString());
        }
        rows << values;
    }
    return rows;
}

}  // namespace

class TestIndexPlans : public QObject {
    Q_OBJECT
  private slots:
    void everyIndexHasTheStatisticsOfAShop_data();
    void everyIndexHasTheStatisticsOfAShop();
    void statementSeeksByItsSelectiveCondition_data();
    void statementSeeksByItsSelectiveCondition();
    void windowListsByRoomReadTheMonth_data();
    void windowListsByRoomReadTheMonth();
    void stockSummaryByModelReadsTheTableOnceWithTheSameRows();
};

void TestIndexPlans::everyIndexHasTheStatisticsOfAShop_data() {
    QTest::addColumn<Made>("made");
    QTest::newRow("new") << Made::New;
    QTest::newRow("upgraded at the start") << Made::UpgradedAtStart;
    QTest::newRow("restored from an earlier backup") << Made::RestoredFromEarlierBackup;
    QTest::newRow("measured by a tool since") << Made::AnalyzedByATool;
    QTest::newRow("initialised") << Made::Initialised;
}

// An index without its row would count ten rows a value and win against
// the others; measured rows would follow what the file holds.
void TestIndexPlans::everyIndexHasTheStatisticsOfAShop() {
    QFETCH(Made, made);
    ShopFixture shop;
    QVERIFY(startWith(made, shop));
    QStringList described;
    // row[1] is the index name, so described lists every index that has a statistics row.
    for (const QStringList& row : statisticsOf(shop)) described << row[1];
    described.sort();
    // Every index the schema declares has its row, whichever way the database was made.
    QCOMPARE(described, namesOfIndexes(shop));
    QCOMPARE(statisticsOf(shop), newDatabaseStatistics());
    // For 索引_出库明细_当前库 the row is fixed at 1000000 rows with 333333 per value, not counted from the
    // table.
    QCOMPARE(
        shop.scalar("select stat from sqlite_stat1 where idx = '索引_出库明细_当前库'").toString(),
        QString("1000000 333333"));
}

void TestIndexPlans::statementSeeksByItsSelectiveCondition_data() {
    QTest::addColumn<Made>("made");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("plan");

    // Each list filters on several columns by equality as well as the date range, yet the expected
    // plan seeks the date index.
    const QString phoneLines = listOf(
        "出库明细", {{"当前库", "门店"}, {"业务员", "小王"}, {"出库原因", "销售"}}, "出库日期");
    const QString goodsStockIns =
        listOf("商品入库记录", {{"商品类别", "手机壳"}, {"当前库", "门店"}}, "日期");
    const QString goodsSales = listOf("商品销售记录", {{"业务员", "小王"}}, "日期");
    const QString simSales = listOf("号卡销售记录", {{"运营商", "移动"}}, "日期");
    const QString simStockIns =
        listOf("号卡入库记录", {{"当前库", "门店"}, {"运营商", "移动"}}, "日期");
    // Undoes the stock-ins of each goods row. Both correlated subqueries must seek the 商品编号 index
    // instead of scanning the stock-ins.
    const QString everyGoodsStockIn =
        "update 商品管理 set 数量 = 数量 - (select total(r.数量) from 商品入库记录 r where "
        "r.商品编号 = 商品管理.商品编号 and r.当前库 = 商品管理.当前库) where exists (select 1 "
        "from "
        "商品入库记录 r where r.商品编号 = 商品管理.商品编号 and r.当前库 = 商品管理.当前库)";
    const QString byItemCode =
        seekBy("商品入库记录 AS r", "索引_商品入库记录_商品编号", "商品编号=?");

    // Each case pairs a statement with the plan the engine must give for it.
    const QList<QPair<const char*, QPair<QString, QString>>> cases = {
        {"phone sale lines by room, salesperson and reason",
         {phoneLines, byDate("出库明细", "出库日期")}},
        {"their footers", {footersOf(phoneLines), byDate("出库明细", "出库日期")}},
        {"goods stock-ins by category and room", {goodsStockIns, byDate("商品入库记录")}},
        {"their footers", {footersOf(goodsStockIns), byDate("商品入库记录")}},
        {"goods sales by salesperson", {goodsSales, byDate("商品销售记录")}},
        {"SIM sales by carrier", {simSales, byDate("号卡销售记录")}},
        {"SIM stock-ins by room and carrier", {simStockIns, byDate("号卡入库记录")}},
        {"goods sales' list of names",
         {DistinctValuesSql("商品销售记录", "商品名称"),
          "SCAN TABLE 商品销售记录 USING COVERING INDEX 索引_商品销售记录_商品名称"}},
        {"goods sales' list of categories",
         {DistinctValuesSql("商品销售记录", "商品类别"),
          "SCAN TABLE 商品销售记录 USING COVERING INDEX 索引_商品销售记录_商品类别"}},
        {"goods sales' next store room",
         {"select min(当前库) from 商品销售记录 where 当前库 > :x",
          "SEARCH TABLE 商品销售记录 USING COVERING INDEX 索引_商品销售记录_当前库 (当前库>?)"}},
        {"goods sales' next salesperson",
         {"select min(业务员) from 商品销售记录 where 业务员 > :x",
          "SEARCH TABLE 商品销售记录 USING COVERING INDEX 索引_商品销售记录_业务员 (业务员>?)"}},
        {"stored row of a goods stock-in",
         {storedRowOf("商品入库记录",
                      {"商品编号", "当前库", "商品名称", "商品类别", "单位", "进价", "售价", "数量",
                       "总进价", "总售价", "日期", "经手人", "备注"}),
          seekBy("商品入库记录", "索引_商品入库记录_商品编号", "商品编号=?")}},
        {"stored row of a SIM stock-in",
         {storedRowOf("号卡入库记录", {"号码", "卡号", "运营商", "进价", "售价", "佣金", "当前库",
                                       "日期", "经手人", "备注"}),
          seekBy("号卡入库记录", "索引_号卡入库记录_号码", "号码=?")}},
        {"points of a sale slip",
         {"select * from 流水记录 where 出库单号 = :出库单号",
          seekBy("流水记录", "索引_流水记录_出库单号", "出库单号=?")}},
        {"SIM record edit",
         {"update 号卡入库记录 set 运营商 = :运营商 where 号码 = :号码",
          "SEARCH TABLE 号卡入库记录 USING COVERING INDEX 索引_号卡入库记录_号码 (号码=?)"}},
        {"repair history of a serial",
         {"select * from 返修记录 where 标志 = :标志 and 串码 = :串码",
          seekBy("返修记录", "索引_返修记录_串码", "串码=?")}},
        {"customer telephones",
         {"select distinct 联系电话 from 出库明细",
          "SCAN TABLE 出库明细 USING COVERING INDEX 索引_出库明细_联系电话"}},
        {"undo of every goods stock-in",
         {everyGoodsStockIn, "SCAN TABLE 商品管理\nEXECUTE CORRELATED SCALAR SUBQUERY 0\n" +
                                 byItemCode + "\nEXECUTE CORRELATED SCALAR SUBQUERY 1\n" +
                                 byItemCode}},
    };
    // Every case is checked on a new and on an upgraded database, and named for both.
    for (const Made made : {Made::New, Made::UpgradedAtStart})
        for (const auto& [name, statement] : cases)
            QTest::addRow("%s, %s", name, made == Made::New ? "new" : "upgraded")
                << made << statement.first << statement.second;
}

void TestIndexPlans::statementSeeksByItsSelectiveCondition() {
    QFETCH(Made, made);
    QFETCH(QString, sql);
    QFETCH(QString, plan);
    ShopFixture shop;
    QVERIFY(startWith(made, shop));
    QCOMPARE(planOf(shop.connection(), sql), plan);
}

void TestIndexPlans::windowListsByRoomReadTheMonth_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("phone lines of the flexible sales query") << "出库明细";
    QTest::newRow("goods stock-in query") << "商品入库记录";
}

// The lists as the windows ask for them, by a store room, a salesperson or
// a category and the days of the two pickers.
void TestIndexPlans::windowListsByRoomReadTheMonth() {
    QFETCH(QString, window);
    ShopFixture shop;
    QVERIFY(shop.start());
    // One row in each table gives the windows a room, a salesperson and a category to pick.
    shop.exec(
        "insert into 出库明细 (串码, 当前库, 业务员, 出库日期) values ('S1', '门店', '小王', "
        "'2024-03-07')");
    shop.exec(
        "insert into 商品入库记录 (商品编号, 当前库, 商品类别, 日期) values ('G1', '门店', "
        "'配件', '2024-03-07')");
    QString sql;
    QString plan;
    if (window == "出库明细") {
        shop.loginHolding(kAdmin, "出库(销售)灵活查询");
        // whileShown triggers the menu action and runs the lambda while the window is up; the
        // statement the window built is taken from DM1's query after the click.
        shop.whileShown([] { forms().main->N22->trigger(); },
                        [&] {
                            Tchukulinghuochaxun* w = forms().chukulinghuochaxun;
                            PickOrType(w->ComboBox9, "门店");
                            PickOrType(w->ComboBox2, "小王");
                            w->CheckBox6->setChecked(false);
                            w->BitBtn1->click();
                            sql = DM1()->ADOQuery45->sql();
                        });
        plan = byDate(window, "出库日期");
    } else {
        shop.loginHolding(kAdmin, "商品入库明细查询");
        shop.whileShown([] { forms().main->N47->trigger(); },
                        [&] {
                            Tpeijianrukuchaxun* w = forms().peijianrukuchaxun;
                            PickOrType(w->ComboBox2, "门店");
                            PickOrType(w->ComboBox3, "配件");
                            w->CheckBox1->setChecked(false);
                            w->BitBtn4->click();
                            sql = DM1()->ADOQuery13->sql();
                        });
        plan = byDate(window);
    }
    // Without the room condition and a between range, the plan check below would not test this
    // case; the statement is printed when either is missing.
    QVERIFY2(sql.contains("当前库 = ") && sql.contains(" between "), qPrintable(sql));
    QCOMPARE(planOf(shop.connection(), sql), plan);
    // The footers over the same statement must seek the same date index.
    QCOMPARE(planOf(shop.connection(), footersOf(sql)), plan);
}

// Models in several spellings and prices with fractions: the groups, their
// spelling, the sums to the last bit and their order are those of the
// grouping along the model index.
void TestIndexPlans::stockSummaryByModelReadsTheTableOnceWithTheSameRows() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdmin);
    {
        db::SaveInTransaction save(shop.connection());
        // Inserts 600 rows in one transaction: five model spellings chosen by i % 5, fractional
        // prices, and no sale price on every seventh row.
        shop.exec(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
            "insert into 库存资料 (串码, 机型, 进价, 底价, 售价, 当前库, 入库日期) "
            "select printf('S%04d', i), case i % 5 when 0 then 'iPhone 15' when 1 then "
            "'IPHONE 15' when 2 then 'Mate60' when 3 then 'mate60' else '小米14' end, "
            "(i * 37 % 1000) / 10.0 + 0.1, (i * 53 % 997) / 3.0, "
            "case when i % 7 = 0 then null else (i * 91 % 1009) / 7.0 end, '门店', "
            "'2024-03-01' from n");
        save.commit();
    }
    // indexed by forces the grouping along the model index, and its rows are the reference.
    const QString alongTheIndex =
        "select COUNT(*) as 总数量,机型,sum(进价) as 总进价,sum(底价) as 总底价,sum(售价) as "
        "总售价 from 库存资料 indexed by 索引_库存资料_机型 group by 机型";
    db::Query expected(shop.connection(), "expected");
    expected.setSql(alongTheIndex);
    expected.open();
    // Five spellings fall into three groups along the index, so spellings that differ only in
    // letter case share a group.
    QCOMPARE(expected.recordCount(), 3);

    Tkucunchaxun* stock = forms().kucunchaxun;
    QList<QStringList> shown;
    // The summary is shown in a modal dialog; the script reads the summary query's rows while it
    // is up and returns 0 as the dialog's result.
    shop.seam.modalScripts << [&](QDialog*) {
        shown = exactRows(*DM1()->ADOQuery37);
        return 0;
    };
    stock->BitBtn18->click();
    QCOMPARE(shown, exactRows(expected));
    // The window's own statement scans the table once and groups in a temporary tree, yet it must
    // give the same rows, sums and order as the grouping along the index.
    QCOMPARE(planOf(shop.connection(), DM1()->ADOQuery37->sql()),
             QString("SCAN TABLE 库存资料\nUSE TEMP B-TREE FOR GROUP BY"));
}

QTEST_MAIN(TestIndexPlans)
#include "tst_indexplans.moc"
