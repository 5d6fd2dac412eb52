// The list of sold phones that come back, opened in its two modes from the
// main window, its filter lists, filters and quick search, and the sales
// return: the exact rows with and without a member card, the gifts of the
// slip, and the refusals that keep everything as it was.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "aftersales/xiaoshoutuihuanfrm.h"
#include "aftersales/xiaoshoutuihuofrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "keypace.h"
#include "listreading.h"
#include "modalrun.h"
#include "phones/chukufrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;
using Inside = std::function<void(Txiaoshoutuihuan*)>;

// The operator that init logs in. The list shows this name in a hidden box, and every row a sales
// return writes carries it as 经手人.
const QString kOperator = QStringLiteral("张三");

// Four sale lines on three slips: CK001 to a member (1999, rate 10), CK002
// two phones to a walk-in customer with two gifts (one of an item no longer
// kept) and a sold accessory, CK003 a wholesale. The goods kept: G1 in two
// store rooms, G2.
void fillSales(ShopFixture& shop) {
    // Rate 10 sets the points: returning the 1999 sale takes 1999 / 10 = 199.9 points from VIP01,
    // leaving 500 − 199.9 = 300.1.
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values ('VIP01', '李雷', "
        "'139001', "
        "500), ('VIP02', '韩梅', '139002', 100)");
    // CK001 is padded with spaces to show the dialog trims the slip number. P004 has no 进价. The 售价
    // values sum to 1999 + 2600 + 1800 + 2500 = 8899 for the footer.
    shop.exec(
        "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, "
        "供应商, "
        "出库原因, 当前库, 会员卡号, 顾客名称, 联系电话, 业务员, 收款账户, 提成, 经手人, 备注) "
        "values "
        "(' CK001 ', '2024-03-01', 'P001', '华为P60', 3000, 1999, 1800, '全套', '黑色', '天音', "
        "'零售', '门店', 'VIP01', '李雷', '139001', '小王', '微信', 20, '店长', '老客户'), "
        "('CK002', '2024-03-03', 'P002', '小米14', 2000, 2600, 2200, '裸机', '白色', '爱施德', "
        "'零售', '仓库', '', '路人甲', '138002', '小李', '现金', 10, '店长', ''), "
        "('CK002', '2024-03-03', 'P003', '小米13', 1500, 1800, 1600, '裸机', '蓝色', '爱施德', "
        "'零售', '仓库', '', '路人甲', '138002', '小李', '现金', 10, '店长', ''), "
        "('CK003', '2024-03-06', 'P004', 'OPPO Reno', null, 2500, 2300, '全套', '绿色', '联强', "
        "'批发', '门店', '', '王五', '137003', '小王', '刷卡', 0, '店长', '')");
    // Only CK002 has a slip header, and a return on that slip must leave it.
    shop.exec("insert into 出库单 (编号, 日期, 合计售价) values ('CK002', '2024-03-03', 4400)");
    // G1 is kept in two rooms, so a gift must go back to the room named on its gift row.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 数量) values ('G1', '门店', '手机壳', "
        "10), ('G1', '仓库', '手机壳', 3), ('G2', '仓库', '耳机', 5)");
    // CK002's gifts are 2 of ' G1 ' (padded) to 门店, 1 of G2 to 仓库 and 4 of G9, which is not kept.
    // CK002 also has a 正常销售 row for G2, which is not a gift. The CK009 row belongs to another slip
    // and must survive.
    shop.exec(
        "insert into 商品销售记录 (编号, 单号, 类别, 商品编号, 当前库, 数量, 日期) values "
        "('X1', 'CK002', '赠送', ' G1 ', '门店', 2, '2024-03-03'), "
        "('X1', 'CK002', '赠送', 'G2', '仓库', 1, '2024-03-03'), "
        "('X1', 'CK002', '赠送', 'G9', '门店', 4, '2024-03-03'), "
        "('X1', 'CK002', '正常销售', 'G2', '仓库', 1, '2024-03-03'), "
        "('X2', 'CK009', '赠送', 'G2', '仓库', 1, '2024-03-04')");
    // The gift list by name for each slip. The CK009 row must survive a return on CK002.
    shop.exec(
        "insert into 赠送配件 (单号, 商品名称, 数量) values ('CK002', '手机壳', 2), ('CK002', "
        "'耳机', 1), ('CK009', '耳机', 1)");
}

// The 串码 of the sold-phone query, in its order.
QStringList listed() { return Listed(DM1()->ADOQuery40, "串码"); }

}  // namespace

// Each test starts from a fresh shop with the four sale lines, two members, goods and gifts, and a
// login holding the sales return and exchange rights.
class TestTuihuoXiaoshou : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void modesOfTheMainWindow_data();
    void modesOfTheMainWindow();
    void showingFillsTheLists();
    void filters_data();
    void filters();
    void quickSearch_data();
    void quickSearch();
    void readOpensTheDialogOnItsPhone_data();
    void readOpensTheDialogOnItsPhone();
    void returnWithCard();
    void returnWithoutCardGivesGiftsBack();
    void returnedPhoneSellsAgain();
    void refusedReturnsWriteNothing_data();
    void refusedReturnsWriteNothing();
    void emptyListSaveWritesNothing();
    void readsConfirmNoReturn();

  private:
    void openList(QAction* command, const Inside& inside);
    // Clicks the sale line of serial and checks that the query's current record moved to it, since
    // the dialog opens on that record.
    static void choose(Txiaoshoutuihuan* list, const QString& serial);
    void inReturnDialog(Txiaoshoutuihuan* list, const QString& serial,
                        const std::function<void(Txiaoshoutuihuo*)>& inside);
    // A snapshot of every table a sales return could touch, used to show that a refused or
    // interrupted return keeps nothing.
    Rows everything() const;

    ShopFixture* m_shop = nullptr;
};

void TestTuihuoXiaoshou::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSales(*m_shop);
    m_shop->loginAs(kOperator, {"手机销售退货", "手机销售换货"});
    m_shop->seam.clear();
}

void TestTuihuoXiaoshou::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestTuihuoXiaoshou::openList(QAction* command, const Inside& inside) {
    QVERIFY2(RunInModal<Txiaoshoutuihuan>(
                 m_shop->seam, [command] { command->trigger(); }, inside),
             "the list was not shown");
}

void TestTuihuoXiaoshou::choose(Txiaoshoutuihuan* list, const QString& serial) {
    ClickListedRow(list->DBGridEh1, "串码", serial);
    QCOMPARE(DM1()->ADOQuery40->text("串码"), serial);
}

void TestTuihuoXiaoshou::inReturnDialog(Txiaoshoutuihuan* list, const QString& serial,
                                        const std::function<void(Txiaoshoutuihuo*)>& inside) {
    // An empty serial skips choosing, for the empty list, which has no row to click.
    if (!serial.isEmpty()) choose(list, serial);
    RunInModal<Txiaoshoutuihuo>(
        m_shop->seam, [list] { list->BitBtn5->click(); }, inside);
}

Rows TestTuihuoXiaoshou::everything() const {
    return m_shop->rowsOfEach(
        {"select * from 库存资料 order by 串码", "select * from 会员卡信息 order by 会员卡号",
         "select * from 流水记录", "select * from 退换记录", "select * from 收支记录",
         "select * from 赠送配件 order by rowid", "select * from 商品管理 order by rowid",
         "select * from 商品销售记录 order by rowid", "select * from 出库明细 order by 编号",
         "select * from 出库单"});
}

void TestTuihuoXiaoshou::modesOfTheMainWindow_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dialog");
    // Each row gives the action's object name, the caption of the list, button and popup item, and
    // the object name of the dialog that opens.
    QTest::newRow("N62") << "N62"
                         << "销售退货"
                         << "xiaoshoutuihuo";
    QTest::newRow("N63") << "N63"
                         << "销售换货"
                         << "xiaoshouhuanhuo";
}

void TestTuihuoXiaoshou::modesOfTheMainWindow() {
    QFETCH(QString, command);
    QFETCH(QString, mode);
    QFETCH(QString, dialog);
    auto* action = forms().main->findChild<QAction*>(command);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    openList(action, [&](Txiaoshoutuihuan* list) {
        QCOMPARE(list->windowTitle(), mode);
        QCOMPARE(list->BitBtn5->text(), mode);
        QCOMPARE(list->N1->text(), mode);
        QCOMPARE(list->Edit2->text(), kOperator);
        QVERIFY(list->Edit2->isHidden());
        // P003 is the second phone on slip CK002.
        choose(list, "P003");
        list->N1->trigger();
        QCOMPARE(m_shop->seam.modalShown.last(), dialog);
    });
}

// The four lists hold the distinct values of the sale lines after their
// "all" entry; every date asked for; the list by date; the footer.
void TestTuihuoXiaoshou::showingFillsTheLists() {
    // The first showing unticks the date box and types a search. The second showing must undo
    // both.
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        list->CheckBox3->setChecked(false);
        list->Edit4->setText("小米");
        list->close();
    });
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        // Each list holds its all entry and then the distinct values of the sale lines. 小王 sold
        // two lines but appears once.
        QCOMPARE(ItemTexts(list->ComboBox1), (QStringList{"全部出库原因", "批发", "零售"}));
        QCOMPARE(ItemTexts(list->ComboBox2), (QStringList{"全部业务员", "小李", "小王"}));
        QCOMPARE(ItemTexts(list->ComboBox3), (QStringList{"全部供应商", "天音", "爱施德", "联强"}));
        QCOMPARE(ItemTexts(list->ComboBox4), (QStringList{"全部顾客", "李雷", "王五", "路人甲"}));
        for (QComboBox* box : {list->ComboBox1, list->ComboBox2, list->ComboBox3, list->ComboBox4})
            QCOMPARE(box->currentIndex(), 0);
        QVERIFY(list->CheckBox3->isChecked());
        QCOMPARE(list->DateTimePicker1->date(), QDate(2024, 3, 7));
        QCOMPARE(list->DateTimePicker2->date(), QDate(2024, 3, 7));
        QCOMPARE(list->Edit4->text(), QString());
        // Ordered by 出库日期: P001 on 03-01, P002 and P003 on 03-03, and P004 on 03-06.
        QCOMPARE(listed(), (QStringList{"P001", "P002", "P003", "P004"}));
        // ADOQuery2 stays closed when the list is shown.
        QVERIFY(!list->ADOQuery2->active());
        ui::DataGrid* grid = list->DBGridEh1;
        QVERIFY(!grid->isFieldShown("进价"));
        QVERIFY(!grid->isFieldShown("底价"));
        // Unlike the stock list, this grid shows the 编号 column.
        QVERIFY(grid->isFieldShown("编号"));
        QCOMPARE(grid->columnTitle("当前库"), QString("当前库房"));
        QCOMPARE(grid->columnTitle("机型"), QString("型号"));
        QCOMPARE(grid->footerText("出库日期"), QString("合计数量"));
        // The grid shows four lines, and 售价 sums to 8899. 进价 and 底价 have labels in the footer, but
        // their sums are not checked.
        QCOMPARE(grid->footerText("串码"), QString("4"));
        QCOMPARE(grid->footerText("机型"), QString("合计进价"));
        QCOMPARE(grid->footerText("配件"), QString("合计售价"));
        QCOMPARE(grid->footerText("售价"), QString("8899"));
        QCOMPARE(grid->footerText("颜色"), QString("合计底价"));
    });
}

void TestTuihuoXiaoshou::filters_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("salesperson");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("serials");
    // An invalid date keeps CheckBox3 ticked, so no date range applies.
    const QDate all;
    QTest::newRow("nothing") << ""
                             << ""
                             << ""
                             << "" << all << all << QStringList{"P001", "P002", "P003", "P004"};
    QTest::newRow("reason") << "批发"
                            << ""
                            << ""
                            << "" << all << all << QStringList{"P004"};
    QTest::newRow("salesperson") << ""
                                 << "小王"
                                 << ""
                                 << "" << all << all << QStringList{"P001", "P004"};
    QTest::newRow("supplier") << ""
                              << ""
                              << "爱施德"
                              << "" << all << all << QStringList{"P002", "P003"};
    // " 李雷 " is not an item because of its spaces, so it is typed, and the filter trims it.
    QTest::newRow("typed customer, trimmed") << ""
                                             << ""
                                             << ""
                                             << " 李雷 " << all << all << QStringList{"P001"};
    // Both filters apply together. 小王 sold P001 and P004, but only P001 is 零售.
    QTest::newRow("salesperson and reason") << "零售"
                                            << "小王"
                                            << ""
                                            << "" << all << all << QStringList{"P001"};
    // Both ends count: the 03-03 and 03-06 lines are in, and the 03-01 line is out.
    QTest::newRow("dates, both ends included")
        << ""
        << ""
        << ""
        << "" << QDate(2024, 3, 3) << QDate(2024, 3, 6) << QStringList{"P002", "P003", "P004"};
    // 天音 supplied only P001, sold on 03-01, which is before the range, so the list is empty.
    QTest::newRow("dates and supplier")
        << ""
        << ""
        << "天音"
        << "" << QDate(2024, 3, 2) << QDate(2024, 3, 7) << QStringList{};
}

// Empty texts leave a list on its first item.
void TestTuihuoXiaoshou::filters() {
    QFETCH(QString, reason);
    QFETCH(QString, salesperson);
    QFETCH(QString, supplier);
    QFETCH(QString, customer);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, serials);
    openList(forms().main->N63, [&](Txiaoshoutuihuan* list) {
        const std::pair<QComboBox*, QString> choices[] = {{list->ComboBox1, reason},
                                                          {list->ComboBox2, salesperson},
                                                          {list->ComboBox3, supplier},
                                                          {list->ComboBox4, customer}};
        for (const auto& [box, text] : choices) {
            if (text.isEmpty()) continue;
            // Index 0 is the all entry, and -1 means the text is not in the list. Only a real
            // value is picked; any other text is typed into the editable box.
            const int index = box->findText(text);
            if (index > 0)
                box->setCurrentIndex(index);
            else
                box->setEditText(text);
        }
        // Giving dates unticks CheckBox3 so the range applies. The data always gives `to` together
        // with `from`.
        if (from.isValid()) {
            list->DateTimePicker1->setDate(from);
            list->DateTimePicker2->setDate(to);
            list->CheckBox3->setChecked(false);
        }
        // BitBtn1 runs the filter, and the statement ends with the date order.
        list->BitBtn1->click();
        QCOMPARE(listed(), serials);
        QVERIFY(DM1()->ADOQuery40->sql().endsWith("order by 出库日期"));
    });
}

void TestTuihuoXiaoshou::quickSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    // 003 matches inside P003, so the serial is searched by substring.
    QTest::newRow("part of a serial") << "003" << QStringList{"P003"};
    QTest::newRow("model, trimmed") << " 小米 " << QStringList{"P002", "P003"};
    QTest::newRow("salesperson") << "小王" << QStringList{"P001", "P004"};
    QTest::newRow("customer") << "路人" << QStringList{"P002", "P003"};
    // 联强 supplied P004, yet it finds nothing, so 供应商 is not searched.
    QTest::newRow("supplier is not searched") << "联强" << QStringList{};
    QTest::newRow("empty text") << "" << QStringList{"P001", "P002", "P003", "P004"};
}

void TestTuihuoXiaoshou::quickSearch() {
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        // Setting x first makes the next setText a change even for an empty text. QLineEdit emits
        // textChanged only when the text differs.
        list->Edit4->setText("x");
        list->Edit4->setText(text);
        QCOMPARE(listed(), serials);
    });
}

// The member's case: the phone back in stock, 199.9 points taken back with
// their ledger row, 1999 paid back from the line's account, the log, the
// line gone; the other lines stay.
void TestTuihuoXiaoshou::readOpensTheDialogOnItsPhone_data() {
    QTest::addColumn<bool>("exchange");  // the list's mode: exchange, else return
    // The object name of the widget that gets the focus before typing and reading.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    // The serial passed to ScanInto, if any, after any typing.
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("opened");  // the dialog shown on the phone (its 串码), if any
    // The texts the seam must hold afterwards.
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("search");  // the quick search afterwards
    QTest::addColumn<QStringList>("listed");

    const QStringList all = {"P001", "P002", "P003", "P004"};
    // A read into the customer box opens the return dialog on P002 and sets the quick search to
    // it.
    QTest::newRow("serial into the customer filter")
        << false << "ComboBox4"
        << ""
        << "P002"
        << "xiaoshoutuihuo:P002" << QStringList{} << "P002" << QStringList{"P002"};
    // The lower-case p004 finds P004 and opens the exchange dialog. The quick search keeps the
    // text as read.
    QTest::newRow("serial in small letters into the list, for an exchange")
        << true << "DBGridEh1"
        << ""
        << "p004"
        << "xiaoshouhuanhuo:P004" << QStringList{} << "p004" << QStringList{"P004"};
    // 10086 matches no sale line, so only a message appears and the list stays whole.
    QTest::newRow("short code that no sale holds")
        << false << "Edit4"
        << ""
        << "10086"
        << "" << QStringList{"已出库的手机中没有串码“10086”，请仔细核对！"} << "" << all;
    // A prefix of three serials is still refused, so a read must match a whole serial.
    QTest::newRow("part of a serial")
        << false << "Edit4"
        << ""
        << "P00"
        << "" << QStringList{"已出库的手机中没有串码“P00”，请仔细核对！"} << "" << all;
    // Typed at a person's pace and ended with Enter, the same kind of serial only filters the list
    // and opens no dialog.
    QTest::newRow("a person's serial in the quick search")
        << false << "Edit4"
        << "P003\r"
        << ""
        << "" << QStringList{} << "P003" << QStringList{"P003"};
}

// A serial read anywhere in the list of sold phones finds its sale line and
// opens the dialog of the list's mode on it at once; a serial that no sale
// line holds is named and the list stays. Typed by a person, the quick
// search only lists.
void TestTuihuoXiaoshou::readOpensTheDialogOnItsPhone() {
    QFETCH(bool, exchange);
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QString, opened);
    QFETCH(QStringList, messages);
    QFETCH(QString, search);
    QFETCH(QStringList, listed);
    // N63 opens the exchange mode and N62 the return mode.
    QAction* command = exchange ? forms().main->N63 : forms().main->N62;
    openList(command, [&](Txiaoshoutuihuan* list) {
        QString shown;
        // Records the dialog's object name and serial, then rejects the dialog so no return is
        // booked.
        m_shop->seam.modalScripts << [&shown](QDialog* dialog) {
            shown = dialog->objectName() + ":" + dialog->findChild<QLineEdit*>("Edit1")->text();
            return int(QDialog::Rejected);
        };
        list->findChild<QWidget*>(where)->setFocus();
        TypeAsPerson(list, typed);
        if (!scanned.isEmpty()) ScanInto(list, scanned);
        m_shop->seam.modalScripts.clear();
        QCOMPARE(shown, opened);
        QCOMPARE(m_shop->seam.texts(), messages);
        QCOMPARE(list->Edit4->text(), search);
        // The leading :: reaches the file's listed() function, which the fetched column of the
        // same name hides.
        QCOMPARE(::listed(), listed);
        // No read or typing left text in the customer box, even when it had the focus.
        QCOMPARE(list->ComboBox4->currentText(), QString("全部顾客"));
    });
}

void TestTuihuoXiaoshou::returnWithCard() {
    // P001 is VIP01's 1999 sale on slip ' CK001 '. Every row written takes the time 14:02:09.
    m_shop->clock.time = QTime(14, 2, 9);
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        inReturnDialog(list, "P001", [&](Txiaoshoutuihuo* w) {
            QCOMPARE(w->windowTitle(), QString("销售退货操作"));
            const std::pair<QLineEdit*, QString> shown[] = {
                {w->Edit1, "P001"},    {w->Edit2, "华为P60"}, {w->Edit3, "全套"},
                {w->Edit4, "黑色"},    {w->Edit5, "天音"},    {w->Edit9, "门店"},
                {w->Edit7, "1999"},    {w->Edit20, "VIP01"},  {w->Edit21, "李雷"},
                {w->Edit22, "139001"}, {w->Edit6, "3000"},    {w->Edit8, "1800"},
                {w->Edit10, "CK001"}};
            // Edit10 shows the slip number trimmed to CK001.
            for (const auto& [field, text] : shown) QCOMPARE(field->text(), text);
            // 进价, 底价 and the slip number are loaded but hidden.
            for (QLineEdit* hidden : {w->Edit6, w->Edit8, w->Edit10}) QVERIFY(hidden->isHidden());
            QVERIFY(HasWindowFocus(w->Edit18));
            // Enter in 备注 only moves the focus to BitBtn1.
            QTest::keyClick(w->Edit18, Qt::Key_Return);
            QVERIFY(HasWindowFocus(w->BitBtn1));
            w->Edit18->setText("质量问题");
            w->BitBtn1->click();
            QVERIFY(!w->isVisible());
        });
        QCOMPARE(m_shop->seam.last().text, QString("销售退货成功！"));
        QCOMPARE(listed(), (QStringList{"P002", "P003", "P004"}));
    });
    // The phone is back in stock at today's date with 入库原因 销售退货, 售价 1999 and costs 3000 and 1800.
    // Its 备注 and 提成标准 are empty.
    QCOMPARE(
        m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 入库日期, "
                     "入库原因, 备注, 提成标准 from 库存资料"),
        (Rows{{"P001", "华为P60", "全套", "黑色", "天音", "3000", "1800", "1999", "门店",
               "2024-3-7", "销售退货", "", ""}}));
    // VIP01 has 500 − 1999 / 10 = 300.1 points. VIP02 is untouched.
    QCOMPARE(m_shop->rows("select 会员卡号, 积分 from 会员卡信息 order by 会员卡号"),
             (Rows{{"VIP01", "300.1"}, {"VIP02", "100"}}));
    // The ledger row records the points as −199.9 and has no slip number.
    QCOMPARE(
        m_shop->rows("select 出库单号, 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 日期, "
                     "时间, 经手人 from 流水记录"),
        (Rows{{"", "销售退货减少积分", "VIP01", "李雷", "139001", "-199.9", "销售退货", "2024-3-7",
               "14:02:09", kOperator}}));
    // The 1999 is booked as −1999 to 微信, the sale line's account.
    QCOMPARE(
        m_shop->rows("select 类别, 金额, 收款账户, 顾客姓名, 日期, 时间, 经手人 from 收支记录"),
        (Rows{{"销售退货", "-1999", "微信", "李雷", "2024-3-7", "14:02:09", kOperator}}));
    QCOMPARE(m_shop->rows("select 类别, 日期, 时间, 经手人, 串码, 机型, 配件, 颜色, 供应商, 进价, "
                          "底价, 售价, 当前库, 新串码, 新售价, 会员卡号, 顾客名称, 联系电话, 备注 "
                          "from 退换记录"),
             (Rows{{"销售退货", "2024-3-7", "14:02:09", kOperator, "P001", "华为P60", "全套",
                    "黑色", "天音", "3000", "1800", "1999", "门店", "", "", "VIP01", "李雷",
                    "139001", "质量问题"}}));
    // Only P001's sale line is removed. CK001 had no gifts, so the gift tables keep their 3 and 5
    // rows.
    QCOMPARE(m_shop->rows("select 串码 from 出库明细 order by 编号"),
             (Rows{{"P002"}, {"P003"}, {"P004"}}));
    QCOMPARE(m_shop->count("赠送配件"), 3);
    QCOMPARE(m_shop->count("商品销售记录"), 5);
}

// Without a card: no ledger row, no member changed, the cash row still;
// every gift of the slip back into its store room (an item no longer kept
// is not), the slip's gift and goods rows gone, the other phone's line and
// the slip header kept.
void TestTuihuoXiaoshou::returnWithoutCardGivesGiftsBack() {
    // Members and the slip header before the return; a return without a card must leave both.
    const Rows members = m_shop->rows("select * from 会员卡信息 order by 会员卡号");
    const Rows header = m_shop->rows("select * from 出库单");
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        inReturnDialog(list, "P002", [&](Txiaoshoutuihuo* w) { w->BitBtn1->click(); });
    });
    QVERIFY(m_shop->seam.shown("销售退货成功！"));
    QCOMPARE(m_shop->count("流水记录"), 0);
    QCOMPARE(m_shop->rows("select * from 会员卡信息 order by 会员卡号"), members);
    // The cash row is written even without a card: −2600 to 现金.
    QCOMPARE(m_shop->rows("select 类别, 金额, 收款账户, 顾客姓名 from 收支记录"),
             (Rows{{"销售退货", "-2600", "现金", "路人甲"}}));
    // G1 in 门店 becomes 10 + 2 = 12, since the padded ' G1 ' matches G1. G1 in 仓库 stays 3. G2
    // becomes 5 + 1 = 6, without the 正常销售 row. G9 adds no row.
    QCOMPARE(m_shop->rows("select 商品编号, 当前库, 数量 from 商品管理 order by rowid"),
             (Rows{{"G1", "门店", "12"}, {"G1", "仓库", "3"}, {"G2", "仓库", "6"}}));
    // Every CK002 row is gone from both gift tables, the 正常销售 row included. CK009's rows stay.
    QCOMPARE(m_shop->rows("select 单号 from 赠送配件"), (Rows{{"CK009"}}));
    QCOMPARE(m_shop->rows("select 单号 from 商品销售记录"), (Rows{{"CK009"}}));
    QCOMPARE(m_shop->rows("select 串码 from 出库明细 order by 编号"),
             (Rows{{"P001"}, {"P003"}, {"P004"}}));
    QCOMPARE(m_shop->rows("select * from 出库单"), header);
    // The log row has no card number and takes the customer name from the sale line.
    QCOMPARE(m_shop->rows("select 会员卡号, 顾客名称 from 退换记录"), (Rows{{"", "路人甲"}}));

    // The slip's other phone finds no gifts any more.
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        // P003 is also on CK002, but that slip's gift rows are already gone, so the goods counts
        // stay as they were.
        inReturnDialog(list, "P003", [&](Txiaoshoutuihuo* w) { w->BitBtn1->click(); });
    });
    QCOMPARE(m_shop->rows("select 商品编号, 当前库, 数量 from 商品管理 order by rowid"),
             (Rows{{"G1", "门店", "12"}, {"G1", "仓库", "3"}, {"G2", "仓库", "6"}}));
    // Both phones are back in stock, marked 销售退货.
    QCOMPARE(m_shop->rows("select 串码, 入库原因 from 库存资料 order by 串码"),
             (Rows{{"P002", "销售退货"}, {"P003", "销售退货"}}));
}

// A phone back in stock has no commission standard; the sale slip sells it
// as any other phone, with commission 0.
void TestTuihuoXiaoshou::returnedPhoneSellsAgain() {
    m_shop->exec("delete from 出库单");  // the slips of this shop are numbered
    // The login adds the sale-slip right. N15 opens the slip, which must be visible before the
    // return.
    m_shop->loginAs(kOperator, {"手机出库(销售)"});
    Tchuku* slip = forms().chuku;
    QVERIFY(forms().main->N15->isEnabled());
    forms().main->N15->trigger();
    QTRY_VERIFY(slip->isVisible());
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        inReturnDialog(list, "P002", [&](Txiaoshoutuihuo* w) { w->BitBtn1->click(); });
    });
    // The returned row has no 提成标准.
    QCOMPARE(m_shop->rows("select 提成标准 from 库存资料 where 串码 = 'P002'"), (Rows{{""}}));
    slip->Edit6->setFocus();
    slip->Edit6->setText("P002");
    // Enter in the serial box puts P002 on the slip. Its commission cell is empty, following the
    // missing standard.
    QTest::keyClick(slip->Edit6, Qt::Key_Return);
    const int row = slip->AdvStringGrid1->firstEntryRow();
    QCOMPARE(slip->AdvStringGrid1->cell(row, Tchuku::kSerial), QString("P002"));
    QCOMPARE(slip->AdvStringGrid1->cell(row, Tchuku::kCommission), QString());
    m_shop->seam.clear();
    // The single question, whether to print, is answered with false.
    m_shop->seam.answers = {false};

    // SpeedButton4 saves the slip.
    slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机出库(销售)保存成功！打印销售单吗？点“确定”打印，点“取消”不打印。"});
    // The line is saved at 2600 with commission 0, and the phone leaves stock again.
    QCOMPARE(m_shop->rows("select 串码, 售价, 提成 from 出库明细 where 串码 = 'P002'"),
             (Rows{{"P002", "2600", "0"}}));
    QCOMPARE(m_shop->count("库存资料", "串码 = 'P002'"), 0);
    forms().main->Undock(2);
}

void TestTuihuoXiaoshou::refusedReturnsWriteNothing_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("text");
    // A phone with P001's serial entered stock after the sale, so putting the returned phone back
    // would repeat the 串码.
    QTest::newRow("the serial in stock again")
        << "P001"
        << "insert into 库存资料 (串码, 机型, 当前库) values ('P001', '华为P60', '仓库')"
        << "保存失败：表“库存资料”中已经有“串码”为“P001”的记录，不能重复。";
    // With rate 0, the points for P001's member cannot be worked out.
    QTest::newRow("rate 0") << "P001"
                            << "update 积分比例 set 积分比例 = 0"
                            << "积分比例为0，无法计算积分。";
    // With no rate row, even P002, a sale without a card, is refused.
    QTest::newRow("no rate") << "P002"
                             << "delete from 积分比例"
                             << "没有设置积分比例，无法计算积分。";
    QTest::newRow("no 底价") << "P003"
                             << "update 出库明细 set 底价 = null where 串码 = 'P003'"
                             << "底价“”不是有效的数值。";
    QTest::newRow("no 售价") << "P003"
                             << "update 出库明细 set 售价 = null where 串码 = 'P003'"
                             << "售价“”不是有效的数值。";
    // A trigger aborts the deletion of the sale line. The dialog's text is not checked; the test
    // checks only that one message appears and that nothing of the earlier steps is kept.
    QTest::newRow("the last statement fails")
        << "P002"
        << "create trigger 不许删除 before delete on 出库明细 begin select raise(abort, "
           "'不许删除'); end"
        << "";
}

// Nothing of the return is kept, the dialog stays open with the error.
void TestTuihuoXiaoshou::refusedReturnsWriteNothing() {
    QFETCH(QString, serial);
    QFETCH(QString, setUp);
    QFETCH(QString, text);
    // setUp runs before the snapshot, so the snapshot includes its change.
    m_shop->exec(setUp);
    const Rows before = everything();
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        inReturnDialog(list, serial, [&](Txiaoshoutuihuo* w) {
            w->BitBtn1->click();
            QVERIFY(w->isVisible());
            // There is exactly one message, the refusal, and no success text.
            QCOMPARE(m_shop->seam.messages.size(), 1);
            if (!text.isEmpty()) QCOMPARE(m_shop->seam.last().text, text);
        });
    });
    QVERIFY(!m_shop->seam.shown("销售退货成功！"));
    // Equal snapshots mean no part of the return was kept.
    QCOMPARE(everything(), before);
}

// An empty list opens the dialog with empty fields; its save fails.
void TestTuihuoXiaoshou::emptyListSaveWritesNothing() {
    const Rows before = everything();
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        // A search text that no sale line holds leaves the query empty.
        list->Edit4->setText("没有这部手机");
        QVERIFY(DM1()->ADOQuery40->isEmpty());
        inReturnDialog(list, {}, [&](Txiaoshoutuihuo* w) {
            QCOMPARE(w->Edit1->text(), QString());
            // Cleared so the count below holds only the message from the save.
            m_shop->seam.clear();
            w->BitBtn1->click();
            QVERIFY(w->isVisible());
            // One message of any text, and the dialog stays open.
            QCOMPARE(m_shop->seam.messages.size(), 1);
        });
    });
    QCOMPARE(everything(), before);
}

// Phones scanned while the dialog is open (the first into 备注) book no
// return and leave the cash book as it was; the person's click then books
// the return once.
void TestTuihuoXiaoshou::readsConfirmNoReturn() {
    const Rows before = everything();
    openList(forms().main->N62, [&](Txiaoshoutuihuan* list) {
        inReturnDialog(list, "P001", [&](Txiaoshoutuihuo* w) {
            // The focus starts in 备注, so P002 lands there. None of the reads books the return.
            for (const char* serial : {"P002", "P003", "P004"}) ScanInto(w, serial);
            QCOMPARE(w->Edit18->text(), QString("P002"));
            QVERIFY(w->isVisible());
            QCOMPARE(everything(), before);
            w->BitBtn1->click();
        });
    });
    QCOMPARE(m_shop->rows("select 类别, 串码, 备注 from 退换记录"),
             (Rows{{"销售退货", "P001", "P002"}}));
    // The click books the 1999 refund once.
    QCOMPARE(m_shop->rows("select 类别, 金额 from 收支记录"), (Rows{{"销售退货", "-1999"}}));
    // Only P001 is in stock, because stock held no phones before the return.
    QCOMPARE(m_shop->count("库存资料"), 1);
}

QTEST_MAIN(TestTuihuoXiaoshou)
#include "tst_tuihuoxiaoshou.moc"
