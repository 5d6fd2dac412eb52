// The shared helpers of the work windows: document numbers, rounding and
// points, the payment account, the purchase-price switch, repeated keys of
// an entry grid, the member search and look-up, the sheet-name help window.
#include <sqlcipher/sqlite3.h>

#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/documentnumbers.h"
#include "common/gongzuobiaofrm.h"
#include "common/gridchecks.h"
#include "common/members.h"
#include "common/purchaseprice.h"
#include "common/settings.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "shopfixture.h"

namespace {
// The sentence CheckGridDuplicates is given to append. The expected messages end with it.
QString closingText() { return QStringLiteral("请修改后再保存。"); }
}  // namespace

// Each slot that needs the database starts its own local ShopFixture, so nothing carries over
// between rows.
class TestHelpers : public QObject {
    Q_OBJECT

  private slots:
    void roundTo2Decimals_data();
    void roundTo2Decimals();
    void nextDocumentNumber_data();
    void nextDocumentNumber();
    void nextDocumentNumberRefusesWhatIsNoNumber_data();
    void nextDocumentNumberRefusesWhatIsNoNumber();
    void pointsForAmount_data();
    void pointsForAmount();
    void pointsKeepTheirValueWhenTheyCannotBeComputed_data();
    void pointsKeepTheirValueWhenTheyCannotBeComputed();
    void paymentAccountName_data();
    void paymentAccountName();
    void purchasePriceSwitch();
    void gridDuplicates_data();
    void gridDuplicates();
    void gridDuplicatesWriteNothingToTheFile();
    void gridDuplicatesInsideASave();
    void helpersLeaveSharedQueriesAlone_data();
    void helpersLeaveSharedQueriesAlone();
    void searchMembers_data();
    void searchMembers();
    void loadMemberByCard();
    void sheetNameHelpWindow();
};

// Halves round up: 0.125 gives 0.13 and 12.345 gives 12.35. 9.999 and 2.995 carry into the units.
// 2.005 stays 2.0, with the fraction as recorded in the row name. 7.000009 and 5.000001 lose their
// tail.
void TestHelpers::roundTo2Decimals_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("result");
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("2.994") << 2.994 << 2.99;
    QTest::newRow("9.999 carries") << 9.999 << 10.0;
    QTest::newRow("12.345") << 12.345 << 12.35;
    QTest::newRow("0.125") << 0.125 << 0.13;
    QTest::newRow("5.000001") << 5.000001 << 5.0;
    QTest::newRow("2.005 reads 0.00499999999999989") << 2.005 << 2.0;
    QTest::newRow("2.995 carries") << 2.995 << 3.0;
    QTest::newRow("2.195") << 2.195 << 2.2;
    QTest::newRow("0.055") << 0.055 << 0.06;
    QTest::newRow("3.0049") << 3.0049 << 3.0;
    QTest::newRow("1.5") << 1.5 << 1.5;
    QTest::newRow("below 0.00001") << 7.000009 << 7.0;
    QTest::newRow("123.4") << 1234.0 / 10 << 123.4;
    QTest::newRow("large") << 98765432.105 << 98765432.11;
}

void TestHelpers::roundTo2Decimals() {
    QFETCH(double, x);
    QFETCH(double, result);
    // QCOMPARE compares doubles with Qt's fuzzy comparison, not bit for bit.
    QCOMPARE(RoundTo2Decimals(x), result);
}

// The next number is the greatest stored one plus one, padded with zeros to ten digits. An empty
// table gives 0000000001. Only the first ten characters of a stored number count, so
// 00000000991234 reads as 99. A blank number is treated like an empty table.
void TestHelpers::nextDocumentNumber_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty table") << "入库单" << QStringList{} << "0000000001";
    QTest::newRow("after 99") << "出库单" << QStringList{"0000000012", "0000000099"}
                              << "0000000100";
    QTest::newRow("first ten characters count")
        << "商品销售记录" << QStringList{"0000000041", "00000000991234"} << "0000000100";
    QTest::newRow("greatest in text order")
        << "号卡销售记录" << QStringList{"0000000100", "0000000099"} << "0000000101";
    QTest::newRow("blank") << "返修记录" << QStringList{" "} << "0000000001";
}

// Each number is bound through :n. Only the table name is pasted into the SQL.
void TestHelpers::nextDocumentNumber() {
    QFETCH(QString, table);
    QFETCH(QStringList, stored);
    QFETCH(QString, next);
    ShopFixture shop;
    QVERIFY(shop.start());
    for (const QString& number : stored)
        shop.exec(QStringLiteral("insert into %1 (编号) values (:n)").arg(table), {{"n", number}});
    QCOMPARE(NextDocumentNumber(table), next);
}

// A number with letters cannot be parsed. 2147483647 is the largest 32-bit int, so no next number
// exists after it.
void TestHelpers::nextDocumentNumberRefusesWhatIsNoNumber_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("letters") << "AB00000001"
                             << "单号“AB00000001”不是整数，无法生成新的单号。";
    QTest::newRow("counter exhausted") << "2147483647"
                                       << "单号已经用到2147483647，无法生成新的单号。";
}

void TestHelpers::nextDocumentNumberRefusesWhatIsNoNumber() {
    QFETCH(QString, stored);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 入库单 (编号) values (:n)", {{"n", stored}});
    // NextDocumentNumber must throw db::DbError. Returning normally fails the row.
    try {
        NextDocumentNumber("入库单");
        QFAIL("no error");
    } catch (const db::DbError& error) {
        QCOMPARE(error.message(), message);
    }
}

// Points are the total divided by the ratio, rounded half-up to two decimals. 1234 / 10 gives
// 123.4, 100 / 3 gives 33.33, and 12.345 / 1 gives 12.35. A blank total is rewritten to 0 and
// yields 0 points.
void TestHelpers::pointsForAmount_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("shownTotal");
    QTest::addColumn<QString>("points");
    QTest::newRow("ratio 10") << 10.0 << "1234"
                              << "1234"
                              << "123.4";
    QTest::newRow("emptied total") << 10.0 << " "
                                   << "0"
                                   << "0";
    QTest::newRow("rounded half-up") << 3.0 << "100"
                                     << "100"
                                     << "33.33";
    QTest::newRow("ratio 1") << 1.0 << "12.345"
                             << "12.345"
                             << "12.35";
}

void TestHelpers::pointsForAmount() {
    QFETCH(double, ratio);
    QFETCH(QString, total);
    QFETCH(QString, shownTotal);
    QFETCH(QString, points);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("update 积分比例 set 积分比例 = :r", {{"r", ratio}});
    QLineEdit totalField, pointsField;
    // The helper is wired to textChanged, as a window would wire it. When it rewrites a blank
    // total to 0, that setText fires the slot once more.
    QObject::connect(&totalField, &QLineEdit::textChanged,
                     [&] { PointsForAmount(&totalField, &pointsField); });
    totalField.setText(total);
    QCOMPARE(totalField.text(), shownTotal);
    QCOMPARE(pointsField.text(), points);
    QVERIFY(shop.seam.messages.isEmpty());
}

// In every failure the points field keeps its earlier value, 7, and exactly one Error message is
// raised. A blank total with a zero ratio still yields only one message.
void TestHelpers::pointsKeepTheirValueWhenTheyCannotBeComputed_data() {
    QTest::addColumn<QString>("ratioSql");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero ratio") << "update 积分比例 set 积分比例 = 0"
                                << "100"
                                << "积分比例为0，无法计算积分。";
    QTest::newRow("no ratio row") << "delete from 积分比例"
                                  << "100"
                                  << "没有设置积分比例，无法计算积分。";
    QTest::newRow("total no number") << "update 积分比例 set 积分比例 = 1"
                                     << "1-2"
                                     << "“1-2”不是有效的数字。";
    QTest::newRow("emptied total, zero ratio: one error") << "update 积分比例 set 积分比例 = 0"
                                                          << " "
                                                          << "积分比例为0，无法计算积分。";
}

void TestHelpers::pointsKeepTheirValueWhenTheyCannotBeComputed() {
    QFETCH(QString, ratioSql);
    QFETCH(QString, total);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec(ratioSql);
    QLineEdit totalField, pointsField;
    pointsField.setText("7");
    QObject::connect(&totalField, &QLineEdit::textChanged,
                     [&] { PointsForAmount(&totalField, &pointsField); });
    totalField.setText(total);
    QCOMPARE(pointsField.text(), QString("7"));
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, message);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
}

// Indexes 1 to 3 name 刷卡, 微信 and 支付宝. Index -1 (nothing chosen), index 0 and any index past 3 all
// give 现金.
void TestHelpers::paymentAccountName_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("none chosen") << -1 << "现金";
    QTest::newRow("0") << 0 << "现金";
    QTest::newRow("1") << 1 << "刷卡";
    QTest::newRow("2") << 2 << "微信";
    QTest::newRow("3") << 3 << "支付宝";
    QTest::newRow("4") << 4 << "现金";
}

void TestHelpers::paymentAccountName() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(PaymentAccountName(index), name);
}

// By this test, ShowPurchasePriceSwitch takes three groups. The first holds grid columns, each
// with its shown width, and a column goes to width 0 when hidden. The second holds widgets to
// hide, and the third a callback that receives the shown state.
void TestHelpers::purchasePriceSwitch() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs("店员甲");
    QWidget window;
    auto* box = new QCheckBox("表格中显示进价", &window);
    auto* grid = new QTableWidget(2, 3, &window);
    auto* total = new QLineEdit(&window);
    auto* unit = new QLabel("元", &window);
    // alsoApplied starts as true, so finding it false proves the callback ran with the default.
    bool alsoApplied = true;
    ShowPurchasePriceSwitch(
        box, "显示进价", false,
        {{{grid, 1, 80}}, {total, unit}, [&](bool shown) { alsoApplied = shown; }});
    // The visibility checks need the window shown. A child of a hidden window never reports itself
    // as visible.
    window.show();
    // The default applies at once; only the administrator may change it.
    QVERIFY(!box->isChecked());
    QCOMPARE(grid->columnWidth(1), 0);
    QVERIFY(!total->isVisible() && !unit->isVisible() && !alsoApplied);
    QVERIFY(!box->isEnabled());

    window.hide();
    // The box becomes enabled only once the window is shown again under the administrator login.
    shop.loginAs("系统管理员");
    window.show();
    QVERIFY(box->isEnabled());
    box->click();
    QCOMPARE(grid->columnWidth(1), 80);
    QVERIFY(total->isVisible() && unit->isVisible() && alsoApplied);
    // A click stores the new state under the setting's key.
    QVERIFY(ReadSettingBool("显示进价", false));

    // A window made later reads the stored state.
    QWidget other;
    auto* otherBox = new QCheckBox(&other);
    auto* otherGrid = new QTableWidget(1, 2, &other);
    // The column starts hidden, so the later width of 64 shows that the stored true was read
    // rather than the default false. Empty widget and callback groups are accepted.
    otherGrid->setColumnWidth(1, 0);
    ShowPurchasePriceSwitch(otherBox, "显示进价", false, {{{otherGrid, 1, 64}}, {}, {}});
    QVERIFY(otherBox->isChecked());
    QCOMPARE(otherGrid->columnWidth(1), 64);
    box->click();
    // Reading with a default of true proves that false was actually written.
    QVERIFY(!ReadSettingBool("显示进价", true));
}

// Keys are trimmed and blanks are skipped. Case is ignored, and rows above firstRow are not
// checked. Each repeated key in the message is followed by 。. A is listed before B even though B
// repeats first.
void TestHelpers::gridDuplicates_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<QString>("message");
    const QString closing = closingText();
    QTest::newRow("no repeats, blanks ignored")
        << QStringList{"A", "", "  ", "B"} << 0 << QString();
    QTest::newRow("trimmed keys repeat")
        << QStringList{"A", " A ", "B"} << 0 << "请您认真核对，表格中串码重复的是：A。" + closing;
    QTest::newRow("case does not count") << QStringList{"imei1", "IMEI1"} << 0
                                         << "请您认真核对，表格中串码重复的是：IMEI1。" + closing;
    QTest::newRow("rows before the first row are not entries")
        << QStringList{"A", "A", "B"} << 1 << QString();
    QTest::newRow("two repeated keys") << QStringList{"B", "A", "B", "A", "C"} << 0
                                       << "请您认真核对，表格中串码重复的是：A。B。" + closing;
}

void TestHelpers::gridDuplicates() {
    QFETCH(QStringList, keys);
    QFETCH(int, firstRow);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The leftover row is gone after the check, so a check empties 重复 before it fills it.
    shop.exec("insert into 重复 (重复) values ('left over')");
    QStandardItemModel grid(keys.size(), 2);
    for (int r = 0; r < keys.size(); ++r) grid.setItem(r, 1, new QStandardItem(keys[r]));
    // Keys sit in column 1 of the model. A null parent widget is accepted.
    const bool passed = CheckGridDuplicates(nullptr, &grid, 1, firstRow, "串码", closingText());
    QCOMPARE(passed, message.isEmpty());
    if (!passed) {
        QCOMPARE(shop.seam.last().text, message);
        QCOMPARE(shop.seam.last().title, QString("提示"));
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Warning);
    } else {
        QVERIFY(shop.seam.messages.isEmpty());
    }
    QCOMPARE(shop.count("重复", "重复 = 'left over'"), 0);
}

namespace {

// Pages the connection has written to its file so far.
int pagesWritten(db::Connection* connection) {
    int current = 0, highest = 0;
    sqlite3_db_status(connection->handle(), SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 0);
    return current;
}

QStandardItemModel* keyGrid(const QStringList& keys, QObject* parent) {
    // The grid belongs to parent and is deleted with it.
    auto* grid = new QStandardItemModel(keys.size(), 2, parent);
    for (int r = 0; r < keys.size(); ++r) grid->setItem(r, 1, new QStandardItem(keys[r]));
    return grid;
}

}  // namespace

// The scratch rows stay in memory: the check costs a save no disk flush.
void TestHelpers::gridDuplicatesWriteNothingToTheFile() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QObject owner;
    // The count must be equal after two checks, one passing and one failing.
    const int before = pagesWritten(shop.connection());
    QVERIFY(CheckGridDuplicates(nullptr, keyGrid({"A", "B", "C"}, &owner), 1, 0, "串码",
                                closingText()));
    QVERIFY(
        !CheckGridDuplicates(nullptr, keyGrid({"A", "A"}, &owner), 1, 0, "串码", closingText()));
    QCOMPARE(pagesWritten(shop.connection()), before);
    QVERIFY(!shop.connection()->inTransaction());
    // The window reads the keys of the last check from 重复 afterwards.
    QCOMPARE(shop.rows("select 重复 from 重复 order by rowid"), (QList<QStringList>{{"A"}, {"A"}}));
}

// A save may check its grid inside its own transaction.
void TestHelpers::gridDuplicatesInsideASave() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QObject owner;
    const bool saved = ui::RunSave(nullptr, [&] {
        // The check runs inside the save's own transaction. The scratch rows it leaves are visible
        // to the copy below.
        db::SaveInTransaction save(shop.connection());
        if (!CheckGridDuplicates(nullptr, keyGrid({"S1", "S2"}, &owner), 1, 0, "串码",
                                 closingText()))
            return;
        db::exec(shop.connection(), "insert into 库存资料 (串码) select 重复 from 重复");
        save.commit();
    });
    QVERIFY(saved);
    QVERIFY(shop.seam.messages.isEmpty());
    QCOMPARE(shop.rows("select 串码 from 库存资料 order by rowid"),
             (QList<QStringList>{{"S1"}, {"S2"}}));
    QVERIFY(!shop.connection()->inTransaction());
}

// The first word picks the helper; the remaining words are its card number or grid keys.
void TestHelpers::helpersLeaveSharedQueriesAlone_data() {
    QTest::addColumn<QString>("helper");
    QTest::newRow("member found") << "LoadMemberByCard V001";
    QTest::newRow("member not found") << "LoadMemberByCard V404";
    QTest::newRow("points of a total") << "PointsForAmount";
    QTest::newRow("grid without repeats") << "CheckGridDuplicates A B";
    QTest::newRow("grid with repeats") << "CheckGridDuplicates A A";
}

// A window may be reading ADOall, ADO123 or ADO456 when it calls a helper:
// their rows and current rows stay as they were.
void TestHelpers::helpersLeaveSharedQueriesAlone() {
    QFETCH(QString, helper);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名) values ('V001', '张三')");
    TDM1* dm = DM1();
    // Each shared query is opened on 颜色 and left on row 2. After the helper, the query must still
    // be active, with the same SQL, 4 rows, row 2 current and 白 as its value.
    const QList<db::Query*> shared = {dm->ADOall, dm->ADO123, dm->ADO456};
    for (db::Query* query : shared) {
        query->close();
        query->setSql("select 颜色 from 颜色 order by rowid");
        query->open();
        query->setCurrentRow(2);
    }

    const QStringList words = helper.split(' ');
    QWidget window;
    auto* total = new QLineEdit(&window);
    auto* points = new QLineEdit(&window);
    auto* name = new QLineEdit(&window);
    QObject owner;
    if (words[0] == "LoadMemberByCard")
        LoadMemberByCard(&window, words[1], MemberFields{nullptr, nullptr, name, nullptr, nullptr});
    else if (words[0] == "PointsForAmount") {
        total->setText("50");
        PointsForAmount(total, points);
        // With the fixture's stored ratio, a total of 50 gives 50 points.
        QCOMPARE(points->text(), QString("50"));
    } else
        CheckGridDuplicates(&window, keyGrid(words.mid(1), &owner), 1, 0, "串码", closingText());

    for (db::Query* query : shared) {
        QVERIFY2(query->active(), qPrintable(query->objectName()));
        QCOMPARE(query->sql(), QString("select 颜色 from 颜色 order by rowid"));
        QCOMPARE(query->recordCount(), 4);
        QCOMPARE(query->currentRow(), 2);
        QCOMPARE(query->text("颜色"), QString("白"));
    }
}

// The search text is trimmed and matched anywhere inside the card number, the name, the telephone
// or the mobile. 002 matches V002, and 1390 matches two mobiles. A percent sign matches only a
// literal %. A blank text lists every member.
void TestHelpers::searchMembers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("empty lists all") << "  " << QStringList{"V001", "V002", "V003"};
    QTest::newRow("card") << "002" << QStringList{"V002"};
    QTest::newRow("name") << " 张 " << QStringList{"V001"};
    QTest::newRow("telephone") << "010-" << QStringList{"V002"};
    QTest::newRow("mobile") << "1390" << QStringList{"V001", "V003"};
    QTest::newRow("percent sign is no wildcard") << "%" << QStringList{"V003"};
    QTest::newRow("nothing") << "王" << QStringList{};
}

void TestHelpers::searchMembers() {
    QFETCH(QString, text);
    QFETCH(QStringList, cards);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 固定电话, 手机) values "
        "('V001', '张三', '', '13900000001'), ('V002', '李四', '010-1234', '13800000002'), "
        "('V003', '赵%', '', '13900000003')");
    // SearchMembers reopens ADOQuery35. DataSource35's row count has to follow it.
    SearchMembers(DM1()->ADOQuery35, text);
    QStringList found;
    db::Query* q = DM1()->ADOQuery35;
    for (q->first(); !q->eof(); q->next()) found << q->text("会员卡号");
    // Sorting makes the comparison independent of the query's order.
    found.sort();
    QCOMPARE(found, cards);
    QCOMPARE(DM1()->DataSource35->rowCount(), cards.size());
}

void TestHelpers::loadMemberByCard() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 卡类别, 会员姓名, 手机, 积分) values "
        "('V001', '金卡', '张三', '13900000001', 12.5)");
    QWidget window;
    auto* card = new QLineEdit(&window);
    auto* category = new QComboBox(&window);
    category->setEditable(true);
    auto* name = new QLineEdit("旧名", &window);
    auto* phone = new QLineEdit(&window);
    auto* points = new QLineEdit("3", &window);
    const MemberFields fields{card, category, name, phone, points};

    // An unknown card returns false with an Error message and leaves every field as it was.
    QVERIFY(!LoadMemberByCard(&window, "V404", fields));
    QCOMPARE(shop.seam.last().text, QString("此卡号不存在！"));
    QCOMPARE(shop.seam.last().title, QString("提示"));
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(name->text(), QString("旧名"));
    QCOMPARE(points->text(), QString("3"));

    // The card is found regardless of case, and the card field receives the stored V001. The
    // category box is editable, so it can show 金卡 even though it has no items.
    QVERIFY(LoadMemberByCard(&window, "v001", fields));
    QCOMPARE(card->text(), QString("V001"));
    QCOMPARE(category->currentText(), QString("金卡"));
    QCOMPARE(name->text(), QString("张三"));
    QCOMPARE(phone->text(), QString("13900000001"));
    QCOMPARE(points->text(), QString("12.5"));
}

void TestHelpers::sheetNameHelpWindow() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The help window shows a label, a picture and no buttons, with no minimize or maximize
    // buttons.
    Tgongzuobiao* help = forms().gongzuobiao;
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QString("什么是工作表名？"));
    QCOMPARE(help->findChild<QLabel*>("Label1")->text(),
             QString("打开EXCEL表格文件，表格左下角显示的就是工作表名，如下图："));
    QVERIFY(!help->findChild<QLabel*>("Image1")->pixmap().isNull());
    QVERIFY(help->findChildren<QPushButton*>().isEmpty());
    QVERIFY(!(help->windowFlags() & Qt::WindowMinMaxButtonsHint));
    // The script receives the dialog and returns its result. 1 means the dialog was already
    // visible when the script ran. modalShown then records the window's name.
    shop.seam.modalScripts << [](QDialog* d) { return d->isVisible() ? 1 : 0; };
    QCOMPARE(help->ShowModal(), 1);
    QCOMPARE(shop.seam.modalShown, QStringList{"gongzuobiao"});
}

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
