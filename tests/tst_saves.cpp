// Saves as transactions: scopes that nest when a window's save books its
// rows through helpers, a COMMIT that fails, and the errors of the database,
// report and SOAP layers as the user reads them.
#include <QtTest>
#include <array>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/prepared.h"
#include "platform/soap/soapclient.h"
#include "platform/ui/messages.h"
#include "readingconnection.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"

namespace {

// The title every message box in these tests must carry; the failing-commit and every-layer tests
// compare it against the last message the seam recorded.
const QString kApplicationTitle = "手机店进销存管理系统";

// Books one serial in the stock table through a named parameter; a serial that is already there
// makes db::exec throw db::DbError, which the rows with "STORED" rely on.
void stock(db::Connection* connection, const QString& serial) {
    db::exec(connection, "insert into 库存资料 (串码) values (:串码)", {{"串码", serial}});
}

// A shared helper that books its row in a scope of its own, as the helpers
// of the sale slips, returns and cash book do.
void stockThroughHelper(db::Connection* connection, const QString& serial) {
    // Opened while the window's save is still open, this scope joins that save, so its commit does
    // not end the outer transaction: in the first row, A, B and C are all kept only after the
    // window's own commit.
    db::SaveInTransaction own(connection);
    stock(connection, serial);
    own.commit();
}

// Lists the serials in the order they were booked (rowid) and leaves out the "STORED" row put in
// before the save, so each case compares only what its save kept.
QStringList stockedSerials(const ShopFixture& shop) {
    QStringList serials;
    for (const QStringList& row :
         shop.rows("select 串码 from 库存资料 where 串码 <> 'STORED' order by rowid"))
        serials << row.first();
    return serials;
}

}  // namespace

class TestSaves : public QObject {
    Q_OBJECT

  private slots:
    void helperScopesJoinTheSave_data();
    void helperScopesJoinTheSave();
    void helperRefusesASaveTheEngineRolledBack();
    void failedCommitKeepsNothingAndLeavesTheConnectionClean();
    void errorsOfEveryLayerReachTheBox_data();
    void errorsOfEveryLayerReachTheBox();
    void engineWordsGoToTheDetail_data();
    void engineWordsGoToTheDetail();
};

// Three rows: the helper succeeds; the helper hits the duplicate "STORED" and the window rethrows,
// so the user reads the database error; or the window swallows that error and goes on, and the
// outer commit refuses with a message of its own. In both failure rows A and C roll back with the
// helper's row.
void TestSaves::helperScopesJoinTheSave_data() {
    QTest::addColumn<QString>("helperSerial");  // "STORED" is in stock already: the helper fails
    QTest::addColumn<bool>("windowGoesOn");     // the window catches the helper's error
    QTest::addColumn<QStringList>("stocked");
    QTest::addColumn<QString>("message");
    QTest::newRow("helper joins the save")
        << "B" << false << QStringList{"A", "B", "C"} << QString();
    QTest::newRow("helper fails: the whole save rolls back")
        << "STORED" << false << QStringList{}
        << "保存失败：表“库存资料”中已经有“串码”为“STORED”的记录，不能重复。";
    QTest::newRow("window goes on after the helper failed: the commit refuses")
        << "STORED" << true << QStringList{} << "保存没有完成：其中一步出错。本次数据没有保存。";
}

void TestSaves::helperScopesJoinTheSave() {
    QFETCH(QString, helperSerial);
    QFETCH(bool, windowGoesOn);
    QFETCH(QStringList, stocked);
    QFETCH(QString, message);
    // Each row gets a fresh fixture, and "STORED" is booked before the save, so the helper's
    // insert of that serial collides.
    ShopFixture shop;
    QVERIFY(shop.start());
    db::Connection* connection = shop.connection();
    stock(connection, "STORED");

    // RunSave runs the lambda and returns false once it has shown a message through shop.seam, so
    // an empty expected message means the save must succeed and leave the seam empty.
    const bool saved = ui::RunSave(nullptr, [&] {
        db::SaveInTransaction save(connection);
        stock(connection, "A");
        try {
            stockThroughHelper(connection, helperSerial);
        } catch (const db::DbError&) {
            if (!windowGoesOn) throw;
        }
        stock(connection, "C");
        save.commit();
    });

    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(shop.seam.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(stockedSerials(shop), stocked);
    // No transaction may outlive the save, whether it committed or rolled back; otherwise the save
    // below would nest into it.
    QVERIFY(!connection->inTransaction());
    // The next save begins afresh.
    QVERIFY(ui::RunSave(nullptr, [&] { stockThroughHelper(connection, "NEXT"); }));
    QCOMPARE(stockedSerials(shop), stocked + QStringList{"NEXT"});
}

// After a failure that ends the engine's transaction (a full disk does; here
// a trigger that rolls back), a helper the window still calls refuses
// instead of writing outside any transaction.
void TestSaves::helperRefusesASaveTheEngineRolledBack() {
    ShopFixture shop;
    QVERIFY(shop.start());
    db::Connection* connection = shop.connection();
    // The trigger fires only for serial 'X', and its raise(rollback) ends the engine's transaction
    // while the window's scope still believes it is open.
    shop.exec(
        "create trigger 回滚 before insert on 库存资料 when new.串码 = 'X' "
        "begin select raise(rollback, '回滚'); end");

    const bool saved = ui::RunSave(nullptr, [&] {
        db::SaveInTransaction save(connection);
        stock(connection, "A");
        try {
            // The error is swallowed here, so the window goes on; the helper on the next line must
            // then refuse rather than book B outside any transaction, and A, lost to the engine's
            // rollback, stays out of stock.
            stock(connection, "X");
        } catch (const db::DbError&) {
        }
        stockThroughHelper(connection, "B");
        save.commit();
    });

    QVERIFY(!saved);
    QCOMPARE(shop.seam.texts(), QStringList{"保存没有完成：其中一步出错。本次数据没有保存。"});
    QCOMPARE(stockedSerials(shop), QStringList{});
    QVERIFY(!connection->inTransaction());
}

void TestSaves::failedCommitKeepsNothingAndLeavesTheConnectionClean() {
    ShopFixture shop;
    QVERIFY(shop.start());
    db::Connection* connection = shop.connection();
    // The reader keeps a read open on the same file, so the save cannot complete its commit; the
    // test expects the engine's "database is locked" in the detail and the busy message in the
    // text.
    ReadingConnection reader(shop.databasePath(), ShopFixture::kDatabasePassword, connection);
    QVERIFY(reader.reading());

    const bool saved = ui::RunSave(nullptr, [&] {
        db::SaveInTransaction save(connection);
        stock(connection, "A");
        stockThroughHelper(connection, "B");
        save.commit();
    });

    QVERIFY(!saved);
    QCOMPARE(shop.seam.texts(), QStringList{"数据库正忙，请稍后再试。本次数据没有保存。"});
    QCOMPARE(shop.seam.last().detail, QString("database is locked"));
    QCOMPARE(shop.seam.last().title, kApplicationTitle);
    QVERIFY(!connection->inTransaction());
    // The stock table is read back only once the reader lets the file go, so this check is made
    // with the lock released.
    reader.release();
    QCOMPARE(stockedSerials(shop), QStringList{});
    // Others open the file, the backup runs and the next save keeps its rows.
    QVERIFY(db::Connection::isShopDatabase(shop.databasePath(), ShopFixture::kDatabasePassword,
                                           connection->schema(), {}, ShopFixture::kKeyCost));
    QVERIFY(connection->backupTo(shop.folder() + "after.bak"));
    QVERIFY(ui::RunSave(nullptr, [&] { stockThroughHelper(connection, "NEXT"); }));
    QCOMPARE(stockedSerials(shop), QStringList{"NEXT"});
}

void TestSaves::errorsOfEveryLayerReachTheBox_data() {
    QTest::addColumn<QString>("layer");
    QTest::addColumn<bool>("inSave");  // RunSave, else RunStatements
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    // Each layer's expected user text and engine detail; the report and SOAP errors carry no
    // detail, and the report text is completed with the file's path below.
    const QList<std::array<QString, 3>> layers = {
        {"database", "保存失败：“进价”必须是数字，“abc”不是数字。",
         "CHECK constraint failed: 数字_进价"},
        {"report", "不是报表文件：", ""},
        {"soap", "网络服务的应答无法识别。", ""},
    };
    // Every layer runs once under RunSave and once under RunStatements, which gives six rows.
    for (const auto& [layer, message, detail] : layers)
        for (bool inSave : {true, false})
            QTest::addRow("%s, %s", qPrintable(layer), inSave ? "save" : "statements")
                << layer << inSave << message << detail;
}

void TestSaves::errorsOfEveryLayerReachTheBox() {
    QFETCH(QString, layer);
    QFETCH(bool, inSave);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    ShopFixture shop;
    QVERIFY(shop.start());
    // A file of plain text that the report loader must reject as not a report.
    const QString notAReport = shop.folder() + "not-a-report.txt";
    QFile file(notAReport);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    if (layer == "report") message += notAReport;
    // Each branch throws its own layer's error: the database branch puts "abc" into the price
    // column, which its CHECK constraint refuses.
    const auto body = [&] {
        if (layer == "database")
            db::exec(shop.connection(), "insert into 库存资料 (串码, 进价) values ('S', :进价)",
                     {{"进价", "abc"}});
        else if (layer == "report")
            report::LoadPrepared(notAReport);
        else
            soap::ResultOf("<html>no envelope</html>");
    };

    // Both runners return false and show exactly one message; RunSave shows it as
    // MessageKind::Plain and RunStatements as MessageKind::Error.
    const bool ran = inSave ? ui::RunSave(nullptr, body) : ui::RunStatements(nullptr, body);

    QVERIFY(!ran);
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, message);
    QCOMPARE(shop.seam.last().detail, detail);
    QCOMPARE(shop.seam.last().title, kApplicationTitle);
    QCOMPARE(shop.seam.last().kind, inSave ? ui::MessageKind::Plain : ui::MessageKind::Error);
}

void TestSaves::engineWordsGoToTheDetail_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("asScript");  // Connection::execScript, else a statement
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    // The general text used when the engine error has no more specific wording; the engine's own
    // words still arrive in the detail.
    const QString fault = "数据库操作出错，操作没有完成。";
    QTest::newRow("no such table")
        << "select * from 没有的表" << false << "数据库中找不到表“没有的表”，操作没有完成。"
        << "no such table: 没有的表";
    QTest::newRow("no such column")
        << "update 颜色 set 没有的列 = 1" << false << "数据库中找不到列“没有的列”，操作没有完成。"
        << "no such column: 没有的列";
    QTest::newRow("script with a syntax error")
        << "selec 1" << true << fault << "near \"selec\": syntax error";
    // The second BEGIN fails inside the script, and the first one leaves a transaction open, which
    // the rollback at the end of the test clears.
    QTest::newRow("transaction inside a transaction")
        << "BEGIN; BEGIN" << true << fault << "cannot start a transaction within a transaction";
    QTest::newRow("date check names its column")
        << "insert into 收支记录 (日期) values ('2024-3-7')" << false
        << "保存失败：“日期”必须是日期。"
        << "CHECK constraint failed: 日期_日期";
    QTest::newRow("empty yes/no") << "update 短信设置 set 消费发 = null" << false
                                  << "保存失败：必填的数据为空。"
                                  << "NOT NULL constraint failed: 短信设置.消费发";
}

void TestSaves::engineWordsGoToTheDetail() {
    QFETCH(QString, sql);
    QFETCH(bool, asScript);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    ShopFixture shop;
    QVERIFY(shop.start());
    db::Connection* connection = shop.connection();
    try {
        if (asScript)
            connection->execScript(sql);
        else
            db::exec(connection, sql);
        // Reached only if nothing threw: every row expects a DbError.
        QFAIL("the statement ran");
    } catch (const db::DbError& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.detail(), detail);
    }
    // Clears any transaction a row leaves open, as the BEGIN row does, before the fixture goes
    // away.
    connection->rollbackTrans();
}

QTEST_MAIN(TestSaves)
#include "tst_saves.moc"
