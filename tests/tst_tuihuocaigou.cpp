// The list of phones in stock that go back to their supplier, opened in its
// two modes from the main window, its filters and quick search, and the
// purchase return: the exact rows of a return, the refusals and an empty
// list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "aftersales/caigoutuihuofrm.h"
#include "aftersales/caituihuanfrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "keypace.h"
#include "listreading.h"
#include "modalrun.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;
using Inside = std::function<void(Tcaituihuan*)>;

// The operator that init logs in. Each list must show this name in its hidden operator box, and
// the 退换记录 row written by a return carries it as 经手人.
const QString kOperator = QStringLiteral("张三");

// Five phones over three store rooms; S004 was stocked without 进价 and
// S005 without 底价.
void fillStock(ShopFixture& shop) {
    // The 入库日期 values put the default list in the order S004, S005, S001, S002, S003. The padded
    // 配件 of S002 lets the return log show that it trims. The 售价 values sum to 3500 + 2600.5 + 5999
    // × 3 = 24097.5 for the footer.
    shop.exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准, "
        "入库日期, 入库原因, 备注) values "
        "('S001', '华为P60', '全套', '黑色', '天音', 3000, 3200, 3500, '门店', 50, '2024-03-01', "
        "'采购入库', '新到'), "
        "('S002', '小米14', ' 裸机 ', '白色', '爱施德', 2000, 2200, 2600.5, '仓库', 30, "
        "'2024-03-05', '调拨', null), "
        "('S003', '华为Mate60', '全套', '蓝色', '天音', 5000, 5200, 5999, '门店', 80, "
        "'2024-03-07', '采购入库', null), "
        "('S004', '苹果15', '全套', '黑色', '联强', null, 5500, 5999, '分店', 0, '2024-02-20', "
        "'采购入库', null), "
        "('S005', '苹果15', '全套', '白色', '联强', 5300, null, 5999, '分店', 0, '2024-02-21', "
        "'采购入库', null)");
}

// Gives the 串码 of each row the list's query now holds, and the tests compare them in order.
QStringList listed() { return Listed(DM1()->ADOQuery39, "串码"); }

}  // namespace

// Each test gets a fresh shop from init, with the five stock phones and a login holding both
// purchase rights. Every list is driven inside RunInModal, so the checks run while the list is
// shown.
class TestTuihuoCaigou : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void modesOfTheMainWindow_data();
    void modesOfTheMainWindow();
    void showingResetsTheList();
    void filters_data();
    void filters();
    void quickSearch_data();
    void quickSearch();
    void readOpensTheDialogOnItsPhone();
    void fieldChoiceRefillsValues();
    void refreshRunsTheLastStatement();
    void returnWritesStockAndLog();
    void returnWithoutPriceWritesNothing_data();
    void returnWithoutPriceWritesNothing();
    void emptyListOpensNoDialog();
    void enterInNoteFocusesReturn();
    void readsConfirmNoReturn();

  private:
    // Triggers command and runs inside on the Tcaituihuan it shows. The test fails with the given
    // text if no list was shown.
    void openList(QAction* command, const Inside& inside);
    // Clicks the row of serial in the grid and checks that the query's current record moved to it.
    // The dialog opens on that record, as its Edit1 shows.
    static void choose(Tcaituihuan* list, const QString& serial);
    // Opens the return dialog on `serial` and runs `inside` in it.
    void inReturnDialog(Tcaituihuan* list, const QString& serial,
                        const std::function<void(Tcaigoutuihuo*)>& inside);
    // A snapshot of every table a purchase return could touch. Comparing it before and after shows
    // that a refused or cancelled return wrote nothing.
    Rows everything() const;

    // Created in init and deleted in cleanup, so no data passes from one test to the next.
    ShopFixture* m_shop = nullptr;
};

void TestTuihuoCaigou::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillStock(*m_shop);
    m_shop->loginAs(kOperator, {"手机采购退货", "手机采购换货"});
    // Clears whatever the login put on the seam, so each test's message checks see only its own
    // texts.
    m_shop->seam.clear();
}

void TestTuihuoCaigou::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestTuihuoCaigou::openList(QAction* command, const Inside& inside) {
    QVERIFY2(RunInModal<Tcaituihuan>(
                 m_shop->seam, [command] { command->trigger(); }, inside),
             "the list was not shown");
}

void TestTuihuoCaigou::choose(Tcaituihuan* list, const QString& serial) {
    ClickListedRow(list->DBGridEh1, "串码", serial);
    QCOMPARE(DM1()->ADOQuery39->text("串码"), serial);
}

void TestTuihuoCaigou::inReturnDialog(Tcaituihuan* list, const QString& serial,
                                      const std::function<void(Tcaigoutuihuo*)>& inside) {
    // The row must be chosen before BitBtn5 is clicked, because the dialog opens on the list's
    // current phone.
    choose(list, serial);
    RunInModal<Tcaigoutuihuo>(
        m_shop->seam, [list] { list->BitBtn5->click(); }, inside);
}

Rows TestTuihuoCaigou::everything() const {
    // Stock is sorted by 串码 so that the same rows always compare equal. The other tables are
    // compared in the order the query returns them.
    return m_shop->rowsOfEach({"select * from 库存资料 order by 串码", "select * from 退换记录",
                               "select * from 收支记录", "select * from 流水记录",
                               "select * from 会员卡信息", "select * from 入库明细"});
}

void TestTuihuoCaigou::modesOfTheMainWindow_data() {
    // Each row gives the main-window action's object name, the caption that the caption, the
    // button and the popup item all take, and the object name of the dialog that opens.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("N60") << "N60"
                         << "采购退货"
                         << "caigoutuihuo";
    QTest::newRow("N61") << "N61"
                         << "采购换货"
                         << "caigouhuanhuo";
}

// The command sets the caption, the action button and the popup item; the
// action opens the mode's dialog on the current phone.
void TestTuihuoCaigou::modesOfTheMainWindow() {
    QFETCH(QString, command);
    QFETCH(QString, mode);
    QFETCH(QString, dialog);
    // Looked up by name so each data row can pick its command. It must exist and be enabled after
    // the login granted both rights.
    auto* action = forms().main->findChild<QAction*>(command);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    openList(action, [&](Tcaituihuan* list) {
        QCOMPARE(list->windowTitle(), mode);
        QCOMPARE(list->BitBtn5->text(), mode);
        QCOMPARE(list->N1->text(), mode);
        QCOMPARE(list->Edit3->text(), kOperator);
        QVERIFY(list->Edit3->isHidden());
        // S002 is chosen so the action has a phone to open on. The last modal shown must be the
        // mode's dialog, named as in the data row.
        choose(list, "S002");
        list->N1->trigger();
        QCOMPARE(m_shop->seam.modalShown.last(), dialog);
    });
}

// Both "all" boxes ticked, today in both pickers, the store rooms of the
// stock, the four fields with the models, every phone by stock-in date;
// the hidden prices have no sums in the footer.
void TestTuihuoCaigou::showingResetsTheList() {
    // The first showing spoils the state by unticking the date box and typing a search, then
    // closes. The second showing must undo both, so the reset happens on every show.
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        list->CheckBox1->setChecked(false);
        list->Edit4->setText("S00");
        list->close();
    });
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        QVERIFY(list->CheckBox1->isChecked());
        QVERIFY(list->CheckBox2->isChecked());
        // Both pickers show today, 2024-03-07. No phone is dropped by them while CheckBox1 is
        // ticked, even though the stock dates span February and March.
        QCOMPARE(list->DateTimePicker1->date(), QDate(2024, 3, 7));
        QCOMPARE(list->DateTimePicker2->date(), QDate(2024, 3, 7));
        // The store rooms are the distinct 当前库 values after the all entry, with one entry each
        // although two phones sit in 门店 and two in 分店.
        QCOMPARE(ItemTexts(list->ComboBox1), (QStringList{"全部库房", "仓库", "分店", "门店"}));
        QCOMPARE(list->ComboBox1->currentText(), QString("全部库房"));
        QCOMPARE(ItemTexts(list->ComboBox3), (QStringList{"机型", "串码", "供应商", "入库原因"}));
        // Models are deduplicated: the two 苹果15 phones give one entry. The first entry is
        // selected.
        QCOMPARE(ItemTexts(list->ComboBox4),
                 (QStringList{"华为Mate60", "华为P60", "小米14", "苹果15"}));
        QCOMPARE(list->ComboBox4->currentIndex(), 0);
        QCOMPARE(list->Edit4->text(), QString());
        // Ordered by 入库日期: S004 on 02-20, S005 on 02-21, S001 on 03-01, S002 on 03-05 and S003 on
        // 03-07.
        QCOMPARE(listed(), (QStringList{"S004", "S005", "S001", "S002", "S003"}));
        QCOMPARE(DM1()->ADOQuery39->sql(), QString("select * from 库存资料 order by 入库日期"));
        ui::DataGrid* grid = list->DBGridEh1;
        // 进价 and 底价 stay hidden and their footer stays empty, so cost prices never show in the
        // list though the query holds them.
        QVERIFY(!grid->isFieldShown("进价"));
        QVERIFY(!grid->isFieldShown("底价"));
        QCOMPARE(grid->columnTitle("机型"), QString("型号"));
        QCOMPARE(grid->columnTitle("当前库"), QString("当前库房"));
        QCOMPARE(grid->footerText("串码"), QString("合计数量"));
        // The count cell shows 5. The 售价 sum, 3500 + 2600.5 + 5999 + 5999 + 5999 = 24097.5, keeps
        // the half.
        QCOMPARE(grid->footerText("机型"), QString("5"));
        QCOMPARE(grid->footerText("供应商"), QString("合计进/底价"));
        QCOMPARE(grid->footerText("售价"), QString("24097.5"));
        QCOMPARE(grid->footerText("进价"), QString());
    });
}

void TestTuihuoCaigou::filters_data() {
    // The room typed into ComboBox1, and the field index in ComboBox3 (0 机型, 1 串码, 2 供应商, 3 入库原因).
    // Then the typed value, CheckBox2 (field off), the date range and CheckBox1 (dates off).
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QStringList>("serials");
    // An invalid date leaves the picker on today. The rows that use it also tick the dates off.
    const QDate none;
    QTest::newRow("nothing") << "全部库房" << 0 << "" << true << none << none << true
                             << QStringList{"S004", "S005", "S001", "S002", "S003"};
    // Spaces around the room are trimmed before matching, and the box then shows the trimmed text.
    QTest::newRow("room, trimmed")
        << " 门店 " << 0 << "" << true << none << none << true << QStringList{"S001", "S003"};
    QTest::newRow("model") << "全部库房" << 0 << "苹果15" << false << none << none << true
                           << QStringList{"S004", "S005"};
    // Field 1 filters by 串码. The leading space is trimmed, so only S003 matches.
    QTest::newRow("serial") << "全部库房" << 1 << " S003" << false << none << none << true
                            << QStringList{"S003"};
    QTest::newRow("supplier and room")
        << "门店" << 2 << "天音" << false << none << none << true << QStringList{"S001", "S003"};
    // With CheckBox2 ticked, the field and its value are ignored, so 调拨 still lists all five
    // phones.
    QTest::newRow("reason, field ticked off")
        << "全部库房" << 3 << "调拨" << true << none << none << true
        << QStringList{"S004", "S005", "S001", "S002", "S003"};
    QTest::newRow("reason") << "全部库房" << 3 << "调拨" << false << none << none << true
                            << QStringList{"S002"};
    // Both ends count. S005 (02-21) and S002 (03-05) are in, while S004 (02-20) and S003 (03-07)
    // are out.
    QTest::newRow("dates, both ends included")
        << "全部库房" << 0 << "" << true << QDate(2024, 2, 21) << QDate(2024, 3, 5) << false
        << QStringList{"S005", "S001", "S002"};
    // S001 is in 门店 and from 天音, but it came on 03-01, before the range, which leaves only S003.
    QTest::newRow("all three") << "门店" << 2 << "天音" << false << QDate(2024, 3, 2)
                               << QDate(2024, 3, 31) << false << QStringList{"S003"};
    // A typed room that no phone is in gives an empty list and no message.
    QTest::newRow("a typed room no phone is in")
        << "后仓" << 0 << "" << true << none << none << true << QStringList{};
}

void TestTuihuoCaigou::filters() {
    QFETCH(QString, room);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, allOther);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, allDates);
    QFETCH(QStringList, serials);
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        // The room and the value are typed rather than picked, so the filter must read the edit
        // text of both boxes.
        list->ComboBox1->setEditText(room);
        list->ComboBox3->setCurrentIndex(field);
        list->ComboBox4->setEditText(value);
        list->CheckBox2->setChecked(allOther);
        if (from.isValid()) list->DateTimePicker1->setDate(from);
        if (to.isValid()) list->DateTimePicker2->setDate(to);
        list->CheckBox1->setChecked(allDates);
        // BitBtn1 runs the filter. Afterwards both boxes hold the trimmed text, and the statement
        // keeps the stock-in order.
        list->BitBtn1->click();
        QCOMPARE(listed(), serials);
        QCOMPARE(list->ComboBox1->currentText(), room.trimmed());
        QCOMPARE(list->ComboBox4->currentText(), value.trimmed());
        QVERIFY(DM1()->ADOQuery39->sql().endsWith("order by 入库日期"));
    });
}

void TestTuihuoCaigou::quickSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("serials");
    // 003 matches inside S003, so the serial is searched by substring.
    QTest::newRow("part of a serial") << "003" << QStringList{"S003"};
    QTest::newRow("brand, trimmed") << " 华为 " << QStringList{"S001", "S003"};
    QTest::newRow("store room") << "分店" << QStringList{"S004", "S005"};
    QTest::newRow("supplier is not searched") << "天音" << QStringList{};
    // % finds nothing, so the typed text is not treated as a LIKE wildcard; as one, it would match
    // all five phones.
    QTest::newRow("wildcard taken literally") << "%" << QStringList{};
}

// The rows whose serial, model or store room hold the text, in no order.
void TestTuihuoCaigou::quickSearch() {
    QFETCH(QString, text);
    QFETCH(QStringList, serials);
    // Opened through N61 to show that the exchange mode searches the same way. Setting Edit4 alone
    // runs the search, with no button click.
    openList(forms().main->N61, [&](Tcaituihuan* list) {
        list->Edit4->setText(text);
        QStringList found = listed();
        // Sorted before the comparison, because the quick-search statement has no order by.
        found.sort();
        QCOMPARE(found, serials);
        QVERIFY(!DM1()->ADOQuery39->sql().contains("order by"));
    });
}

// A serial read anywhere in the list of phones in stock opens the dialog of
// the list's mode on that phone at once; one that stock does not hold is
// named and opens nothing.
void TestTuihuoCaigou::readOpensTheDialogOnItsPhone() {
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        QStringList shown;
        // The script answers the dialog that a read opens. It records the dialog's object name and
        // the 串码 in its Edit1, then rejects it so that nothing is written.
        m_shop->seam.modalScripts << [&shown](QDialog* dialog) {
            shown << dialog->objectName() + ":" + dialog->findChild<QLineEdit*>("Edit1")->text();
            return int(QDialog::Rejected);
        };
        // Kept to show that a read does not land in the value box, even though that box has the
        // focus.
        const QString value = list->ComboBox4->currentText();
        list->ComboBox4->setFocus();
        // 10086 is not held in stock, so a message names it and no dialog opens.
        ScanInto(list, "10086");
        QCOMPARE(m_shop->seam.texts(), QStringList{"库存中无串码“10086”，请仔细核对！"});
        QCOMPARE(shown, QStringList{});
        // S003 is held. The N60 mode's dialog opens on it, the quick search takes the serial, and
        // the list narrows to that phone.
        ScanInto(list, "S003");
        QCOMPARE(shown, QStringList{"caigoutuihuo:S003"});
        QCOMPARE(list->Edit4->text(), QString("S003"));
        QCOMPARE(listed(), QStringList{"S003"});
        QCOMPARE(list->ComboBox4->currentText(), value);
    });
}

void TestTuihuoCaigou::fieldChoiceRefillsValues() {
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        // In Qt, setCurrentIndex does not emit activated, so the signal is emitted by hand as a
        // user's choice would emit it. Index 2 is 供应商.
        list->ComboBox3->setCurrentIndex(2);
        emit list->ComboBox3->activated(2);
        // The value list is rebuilt from the suppliers in stock, one entry each although 天音 and 联强
        // hold two phones each. The first entry is chosen.
        QCOMPARE(ItemTexts(list->ComboBox4), (QStringList{"天音", "爱施德", "联强"}));
        QCOMPARE(list->ComboBox4->currentIndex(), 0);
    });
}

void TestTuihuoCaigou::refreshRunsTheLastStatement() {
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        // The quick search for 苹果 becomes the last statement. Two phones are then inserted
        // directly, without the list knowing.
        list->Edit4->setText("苹果");
        m_shop->exec(
            "insert into 库存资料 (串码, 机型, 当前库, 入库日期) values ('S006', '苹果14', '门店', "
            "'2024-03-07'), ('S007', '小米13', '门店', '2024-03-07')");
        // BitBtn8 reruns that statement, so S006 (苹果14) appears while S007 (小米13) stays out.
        list->BitBtn8->click();
        QStringList found = listed();
        found.sort();
        QCOMPARE(found, (QStringList{"S004", "S005", "S006"}));
    });
}

// The stock row goes; the log holds the phone trimmed, without 售价; no
// cash, points or stock-in row; the list no longer shows the phone.
void TestTuihuoCaigou::returnWritesStockAndLog() {
    // The cash, ledger and stock-in tables before the return. A purchase return must leave all
    // three as they were.
    const Rows untouched = m_shop->rows("select * from 收支记录") +
                           m_shop->rows("select * from 流水记录") +
                           m_shop->rows("select * from 入库明细");
    // The clock is fixed so the log's 时间 reads 9:05:07.
    m_shop->clock.time = QTime(9, 5, 7);
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        inReturnDialog(list, "S002", [&](Tcaigoutuihuo* w) {
            QCOMPARE(w->windowTitle(), QString("采购退货操作"));
            QCOMPARE(w->Edit1->text(), QString("S002"));
            QCOMPARE(w->Edit2->text(), QString("小米14"));
            // The dialog shows 配件 as stored, spaces included; only the written log trims it.
            QCOMPARE(w->Edit3->text(), QString(" 裸机 "));
            QCOMPARE(w->Edit4->text(), QString("白色"));
            QCOMPARE(w->Edit5->text(), QString("爱施德"));
            QCOMPARE(w->Edit9->text(), QString("仓库"));
            // The two cost prices, 2000 and 2200, are loaded into hidden boxes and are written to
            // the log.
            QCOMPARE(w->Edit6->text(), QString("2000"));
            QCOMPARE(w->Edit8->text(), QString("2200"));
            QVERIFY(w->Edit6->isHidden() && w->Edit8->isHidden());
            QVERIFY(w->Edit1->isReadOnly());
            QCOMPARE(w->Edit18->text(), QString());
            // Edit18 (备注) takes the focus when the dialog opens and starts empty.
            QVERIFY(HasWindowFocus(w->Edit18));
            w->Edit18->setText("  屏幕坏点 ");
            // BitBtn1 performs the return, and the dialog closes on success.
            w->BitBtn1->click();
            QVERIFY(!w->isVisible());
        });
        // The success text is shown as a message that closes by itself.
        QCOMPARE(m_shop->seam.last().text, QString("采购退货成功！"));
        QVERIFY(m_shop->seam.last().autoClose);
        // The list is reloaded after the return and holds the four remaining phones.
        QVERIFY(!listed().contains("S002"));
        QCOMPARE(listed().size(), 4);
    });
    QCOMPARE(m_shop->count("库存资料", "串码 = 'S002'"), 0);
    QCOMPARE(m_shop->count("库存资料"), 4);
    // In the log row, 配件 and 备注 are trimmed, 售价 is left null instead of taken from stock, and 日期
    // is stored as text.
    QCOMPARE(
        m_shop->rows("select 类别, 日期, 时间, 经手人, 串码, 机型, 配件, 颜色, 供应商, 进价, "
                     "底价, 售价, 当前库, 新串码, 新售价, 会员卡号, 备注, typeof(售价), "
                     "typeof(日期) from 退换记录"),
        (Rows{{"采购退货", "2024-3-7", "9:05:07", kOperator, "S002", "小米14", "裸机", "白色",
               "爱施德", "2000", "2200", "", "仓库", "", "", "", "屏幕坏点", "null", "text"}}));
    // rows() renders the date as 2024-3-7, while the stored text, read through scalar, is
    // 2024-03-07.
    QCOMPARE(m_shop->scalar("select 日期 from 退换记录").toString(), QString("2024-03-07"));
    QCOMPARE(m_shop->rows("select * from 收支记录") + m_shop->rows("select * from 流水记录") +
                 m_shop->rows("select * from 入库明细"),
             untouched);
}

void TestTuihuoCaigou::returnWithoutPriceWritesNothing_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("text");
    // S004 has no 进价 and S005 has no 底价. The refusal quotes the empty value.
    QTest::newRow("no 进价") << "S004"
                             << "进价“”不是有效的数值。";
    QTest::newRow("no 底价") << "S005"
                             << "底价“”不是有效的数值。";
}

// The error text, nothing written, the dialog stays open.
void TestTuihuoCaigou::returnWithoutPriceWritesNothing() {
    QFETCH(QString, serial);
    QFETCH(QString, text);
    // Taken before the list opens, so the snapshot covers everything the dialog could change.
    const Rows before = everything();
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        inReturnDialog(list, serial, [&](Tcaigoutuihuo* w) {
            // The click shows the refusal, and the dialog stays visible.
            w->BitBtn1->click();
            QVERIFY(w->isVisible());
            QCOMPARE(m_shop->seam.last().text, text);
            QVERIFY(!m_shop->seam.shown("采购退货成功！"));
        });
    });
    // Equal snapshots mean no partial write: the stock row stays and no log row appears.
    QCOMPARE(everything(), before);
}

void TestTuihuoCaigou::emptyListOpensNoDialog() {
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        // A search text that no phone holds leaves the query empty.
        list->Edit4->setText("没有这部手机");
        QVERIFY(DM1()->ADOQuery39->isEmpty());
        // With no current phone, neither BitBtn5 nor N1 opens a dialog. The only modal recorded is
        // the list itself, caituihuan.
        list->BitBtn5->click();
        list->N1->trigger();
        QCOMPARE(m_shop->seam.modalShown, QStringList{"caituihuan"});
    });
}

void TestTuihuoCaigou::enterInNoteFocusesReturn() {
    const Rows before = everything();
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        inReturnDialog(list, "S001", [&](Tcaigoutuihuo* w) {
            // Enter in the note box moves the focus to BitBtn1 and does not perform the return.
            QTest::keyClick(w->Edit18, Qt::Key_Return);
            QVERIFY(HasWindowFocus(w->BitBtn1));
            // BitBtn4 closes the dialog without a return, so the tables must match the snapshot.
            w->BitBtn4->click();
        });
    });
    QCOMPARE(everything(), before);
}

// Phones scanned while the dialog is open (the first into 备注) send nothing
// back to the supplier; the person's click then does, once.
void TestTuihuoCaigou::readsConfirmNoReturn() {
    const Rows before = everything();
    openList(forms().main->N60, [&](Tcaituihuan* list) {
        inReturnDialog(list, "S001", [&](Tcaigoutuihuo* w) {
            // The dialog opens with the focus in 备注, so the first read lands there. None of the
            // three reads performs the return.
            for (const char* serial : {"S002", "S003", "S004"}) ScanInto(w, serial);
            QCOMPARE(w->Edit18->text(), QString("S002"));
            QVERIFY(w->isVisible());
            QCOMPARE(everything(), before);
            // Only this click performs the return. The log row keeps S002 as its note.
            w->BitBtn1->click();
        });
    });
    QCOMPARE(m_shop->rows("select 类别, 串码, 备注 from 退换记录"),
             (Rows{{"采购退货", "S001", "S002"}}));
    // S001 alone has left stock.
    QCOMPARE(m_shop->count("库存资料", "串码 = 'S001'"), 0);
    QCOMPARE(m_shop->count("库存资料"), 4);
}

QTEST_MAIN(TestTuihuoCaigou)
#include "tst_tuihuocaigou.moc"
