// The errors of the database, report and SOAP layers as the user reads them.
#include <QtTest>
#include <array>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/report/prepared.h"
#include "platform/soap/soapclient.h"
#include "platform/ui/messages.h"
#include "shopfixture.h"

namespace {

const QString kApplicationTitle = "手机店进销存管理系统";

}  // namespace

class TestSaves : public QObject {
    Q_OBJECT

  private slots:
    void errorsOfEveryLayerReachTheBox_data();
    void errorsOfEveryLayerReachTheBox();
    void engineWordsGoToTheDetail_data();
    void engineWordsGoToTheDetail();
};

void TestSaves::errorsOfEveryLayerReachTheBox_data() {
    QTest::addColumn<QString>("layer");
    QTest::addColumn<bool>("inSave");  // RunSave, else RunStatements
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    const QList<std::array<QString, 3>> layers = {
        {"database", "保存失败：“进价”必须是数字，“abc”不是数字。", "数字_进价"},
        {"report", "不是报表文件：", ""},
        {"soap", "网络服务的应答无法识别。", ""},
    };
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
    const QString notAReport = shop.folder() + "not-a-report.txt";
    QFile file(notAReport);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    if (layer == "report") message += notAReport;
    const auto body = [&] {
        if (layer == "database")
            db::exec(shop.connection(), "insert into 库存资料 (串码, 进价) values ('S', :进价)",
                     {{"进价", "abc"}});
        else if (layer == "report")
            report::LoadPrepared(notAReport);
        else
            soap::ResultOf("<html>no envelope</html>");
    };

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
    const QString fault = "数据库操作出错，操作没有完成。";
    QTest::newRow("no such table")
        << "select * from 没有的表" << false << "数据库中找不到表“没有的表”，操作没有完成。"
        << "no such table: 没有的表";
    QTest::newRow("no such column")
        << "update 颜色 set 没有的列 = 1" << false << "数据库中找不到列“没有的列”，操作没有完成。"
        << "no such column: 没有的列";
    QTest::newRow("script with a syntax error")
        << "selec 1" << true << fault << "near \"selec\": syntax error";
    QTest::newRow("transaction inside a transaction")
        << "BEGIN; BEGIN" << true << fault << "cannot start a transaction within a transaction";
    QTest::newRow("date check names its column")
        << "insert into 收支记录 (日期) values ('2024-3-7')" << false
        << "保存失败：“日期”必须是日期。"
        << "CHECK constraint failed: 日期_日期";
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
        QFAIL("the statement ran");
    } catch (const db::DbError& error) {
        QCOMPARE(error.message(), message);
        QCOMPARE(error.detail(), detail);
    }
    connection->rollbackTrans();
}

QTEST_MAIN(TestSaves)
#include "tst_saves.moc"
