// The return and exchange history: per kind the caption, the kind, the
// columns and footers shown, the search columns and the reset; the search
// by text and dates; the export read back.
#include <QtTest>

#include "aftersales/tuihuanjilufrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;
using Footers = QMap<QString, QString>;

// Six rows of the four kinds over a week.
void fillHistory(ShopFixture& shop) {
    // Two 采购退货 rows (P1, P2), one 采购换货 (P3), one 销售退货 (P4) and two 销售换货 (P5, P7). The latest date,
    // 2024-03-07, is the one eachKind expects both date pickers to show. Of the purchase returns
    // only P1 has a 备注, and only P7 has a note among the sales exchanges.
    shop.exec(
        "insert into 退换记录 (类别, 日期, 时间, 经手人, 串码, 机型, 配件, 颜色, 供应商, 进价, "
        "底价, "
        "售价, 当前库, 新串码, 新机型, 新配件, 新颜色, 新供应商, 新进价, 新底价, 新售价, 会员卡号, "
        "顾客名称, 联系电话, 备注) values "
        "('采购退货', '2024-03-01', '09:00:00', '系统管理员', 'P1', '华为P60', '全套', '黑', "
        "'天音', "
        "1000, 1100, null, '门店', null, null, null, null, null, null, null, null, null, null, "
        "null, '屏坏'), "
        "('采购退货', '2024-03-05', '10:00:00', '张三', 'P2', '小米14', '裸机', '白', '爱施德', "
        "2000, 2100, null, '仓库', null, null, null, null, null, null, null, null, null, null, "
        "null, null), "
        "('采购换货', '2024-03-06', '11:00:00', '张三', 'P3', '华为P60', '全套', '蓝', '天音', "
        "1000, "
        "1100, 1500, '门店', 'P3N', '华为P60', '全套', '黑', '天音', 1000, 1100, 1600, null, null, "
        "null, null), "
        "('销售退货', '2024-03-07', '12:00:00', '系统管理员', 'P4', '苹果15', '全套', '黑', "
        "'爱施德', 5000, 5100, 6000, '门店', null, null, null, null, null, null, null, null, "
        "'VIP01', '李雷', '139', null), "
        "('销售换货', '2024-03-02', '13:00:00', '张三', 'P5', '小米14', '全套', '白', '爱施德', "
        "2000, 2100, 2600, '仓库', 'P6', '小米14', '全套', '黑', '爱施德', 2000, 2100, 2600, null, "
        "'王芳', '138', null), "
        "('销售换货', '2024-03-07', '14:00:00', '张三', 'P7', '华为P60', '全套', '黑', '天音', "
        "1000, 1100, 1500, '门店', 'P8', '华为Mate60', '全套', '金', '天音', 3000, 3200, 4000, "
        "null, '张伟', '137', '加价换机')");
}

// Sorts the 串码 texts read from the query, so results compare without depending on the grid's row
// order.
QStringList serials(db::Query* query) {
    QStringList texts = Listed(query, "串码");
    texts.sort();
    return texts;
}

// Every grid field; eachKind checks each one as shown or hidden for every kind.
const QStringList kFields = {"编号",     "当前库", "串码",   "机型",     "进价",
                             "配件",     "售价",   "颜色",   "底价",     "供应商",
                             "新串码",   "新机型", "新配件", "新颜色",   "新供应商",
                             "新进价",   "新底价", "新售价", "会员卡号", "顾客名称",
                             "联系电话", "经手人", "备注",   "日期",     "时间"};
// New-phone columns, hidden for both return kinds, which have no new phone.
const QStringList kNewPhone = {"新串码",   "新机型", "新配件", "新颜色",
                               "新供应商", "新进价", "新底价", "新售价"};
// Customer columns, hidden for the purchase kinds.
const QStringList kCustomer = {"会员卡号", "顾客名称", "联系电话"};

}  // namespace

class TestTuihuanjilu : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void eachKind_data();
    void eachKind();
    void search_data();
    void search();
    void exportReadsBack();

  private:
    void show(const QString& command, const std::function<void()>& inside);
    // Taken from forms() in init and never deleted here; the same form is reused across showings.
    Ttuihuanjilu* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

void TestTuihuanjilu::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // Every case starts with the same six history rows.
    fillHistory(*m_shop);
    w = forms().tuihuanjilu;
}

void TestTuihuanjilu::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// An operator with the four rights opens it from the main menu.
void TestTuihuanjilu::show(const QString& command, const std::function<void()>& inside) {
    // Grants all four history rights, so any of N64 to N67 may be opened.
    m_shop->loginAs("张三", {"手机采购退货历史记录", "手机采购换货历史记录", "手机销售退货历史记录",
                             "手机销售换货历史记录"});
    // The first lambda opens the form by triggering the main form's action whose object name is
    // the command; inside runs while the form is shown.
    m_shop->whileShown([command] { forms().main->findChild<QAction*>(command)->trigger(); },
                       inside);
}

void TestTuihuanjilu::eachKind_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("searchColumns");
    QTest::addColumn<Footers>("footers");

    // The old-phone columns are searchable in every kind.
    const QStringList oldPhone = {"串码", "机型", "配件", "颜色", "供应商"};
    // Label footers shared by all four kinds; each kind adds its counts and sums.
    const Footers texts = {{"当前库", "合计数量"}, {"配件", "合计售价"}, {"颜色", "合计底价"}};
    Footers purchaseReturn = texts;
    // Two rows: count 2 and 底价 1100+2100=3200. 进价 and 售价 footers stay empty.
    purchaseReturn.insert(Footers{{"串码", "2"},
                                  {"底价", "3200"},
                                  {"进价", ""},
                                  {"售价", ""},
                                  {"新供应商", ""},
                                  {"新售价", ""}});
    // Purchase returns hide 编号, 进价, 售价, the new phone and the customer; search offers the old
    // phone and 备注.
    QTest::newRow("N64") << "N64"
                         << "采购退货历史记录"
                         << "采购退货" << QStringList{"P1", "P2"}
                         << QStringList{"编号", "进价", "售价"} + kNewPhone + kCustomer
                         << oldPhone + QStringList{"备注"} << purchaseReturn;
    Footers purchaseExchange = texts;
    // Only P3, so each sum equals its own value, and 新供应商 carries the 合计 label.
    purchaseExchange.insert(Footers{{"串码", "1"},
                                    {"底价", "1100"},
                                    {"售价", ""},
                                    {"新供应商", "合计"},
                                    {"新进价", "1000"},
                                    {"新底价", "1100"},
                                    {"新售价", "1600"}});
    QTest::newRow("N65") << "N65"
                         << "采购换货历史记录"
                         << "采购换货" << QStringList{"P3"}
                         << QStringList{"编号", "进价", "售价"} + kCustomer
                         << oldPhone + QStringList{"新串码", "新机型",   "新配件",
                                                   "新颜色", "新供应商", "备注"}
                         << purchaseExchange;
    Footers salesReturn = texts;
    // Only P4: 售价 6000 and 底价 5100.
    salesReturn.insert(Footers{
        {"串码", "1"}, {"售价", "6000"}, {"底价", "5100"}, {"新供应商", ""}, {"新进价", ""}});
    // Sales returns show 售价 and make the customer columns searchable.
    QTest::newRow("N66") << "N66"
                         << "销售退货历史记录"
                         << "销售退货" << QStringList{"P4"}
                         << QStringList{"编号", "进价"} + kNewPhone
                         << oldPhone + kCustomer + QStringList{"备注"} << salesReturn;
    Footers salesExchange = texts;
    // P5 and P7: 售价 2600+1500=4100, 底价 2100+1100=3200, 新进价 2000+3000=5000, 新底价 2100+3200=5300, 新售价
    // 2600+4000=6600.
    salesExchange.insert(Footers{{"串码", "2"},
                                 {"售价", "4100"},
                                 {"底价", "3200"},
                                 {"新供应商", "合计"},
                                 {"新进价", "5000"},
                                 {"新底价", "5300"},
                                 {"新售价", "6600"},
                                 {"进价", ""}});
    QTest::newRow("N67") << "N67"
                         << "销售换货历史记录"
                         << "销售换货" << QStringList{"P5", "P7"} << QStringList{"编号", "进价"}
                         << oldPhone + QStringList{"新串码",   "新机型",   "新配件",
                                                   "新颜色",   "会员卡号", "顾客名称",
                                                   "联系电话", "新供应商", "备注"}
                         << salesExchange;
}

// Whatever the last showing left, each showing lists every row of its kind.
void TestTuihuanjilu::eachKind() {
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, searchColumns);
    QFETCH(Footers, footers);
    // The first showing is always N67. It moves every search control off its default and searches
    // "nothing" from an early date, so the second showing must reset all of it. The N67 row thus
    // shows the same kind twice.
    show("N67", [this] {
        w->CheckBox1->setChecked(false);
        w->CheckBox2->setChecked(false);
        w->Edit1->setText("nothing");
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        w->BitBtn2->click();
        // The empty list confirms the changed search took effect before the form closed.
        QCOMPARE(serials(DM1()->ADOQuery41), QStringList());
    });
    show(command, [&] {
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->Edit2->text(), kind);
        // The kind sits in a hidden edit rather than being shown to the user.
        QVERIFY(w->Edit2->isHidden());
        QCOMPARE(serials(DM1()->ADOQuery41), expected);
        // Each field must be shown exactly when it is not in hidden; QVERIFY2 names the failing
        // field.
        for (const QString& field : kFields)
            QVERIFY2(w->DBGridEh1->isFieldShown(field) != hidden.contains(field),
                     qPrintable(field));
        QCOMPARE(ItemTexts(w->ComboBox1), searchColumns);
        QCOMPARE(w->ComboBox1->currentText(), QString("机型"));
        QCOMPARE(w->Edit1->text(), QString());
        QVERIFY(w->CheckBox1->isChecked());
        QVERIFY(w->CheckBox2->isChecked());
        // Both pickers return to 2024-03-07 even though the first showing moved the start date to
        // 2020.
        QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
        QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
        // Only the footers listed for the kind are checked, each by its field name.
        for (auto it = footers.begin(); it != footers.end(); ++it)
            QVERIFY2(w->DBGridEh1->footerText(it.key()) == it.value(), qPrintable(it.key()));
    });
    // Expects a single modal record under the form's name and no message box from either showing.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"tuihuanjilu"});
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestTuihuanjilu::search_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allOther");
    // A null date makes search() tick CheckBox1, so no date limit applies.
    QTest::addColumn<QDate>("from");  // null: every date
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");

    const QDate all;
    QTest::newRow("purchase return, 机型") << "N64"
                                           << "机型"
                                           << "华为" << false << all << all << QStringList{"P1"};
    // An empty text matches P1's note but not P2's NULL 备注.
    QTest::newRow("purchase return, empty 备注 lists the rows with one")
        << "N64"
        << "备注"
        << "" << false << all << all << QStringList{"P1"};
    // With CheckBox2 ticked and an empty text, only the dates filter: 03-05 to 03-05 gives P2.
    QTest::newRow("purchase return, a day")
        << "N64"
        << "机型"
        << "" << true << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QStringList{"P2"};
    // "3n" finds P3N, so the match ignores case and takes part of the value.
    QTest::newRow("purchase exchange, 新串码") << "N65"
                                               << "新串码"
                                               << "3n" << false << all << all << QStringList{"P3"};
    QTest::newRow("sales return, 顾客名称") << "N66"
                                            << "顾客名称"
                                            << "李" << false << all << all << QStringList{"P4"};
    QTest::newRow("sales exchange, 新机型") << "N67"
                                            << "新机型"
                                            << "Mate" << false << all << all << QStringList{"P7"};
    // P5's new supplier is 爱施德, so only P7 matches.
    QTest::newRow("sales exchange, 新供应商") << "N67"
                                              << "新供应商"
                                              << "天音" << false << all << all << QStringList{"P7"};
    // 苹果 matches no sales exchange, yet both rows come back because the ticked box ignores the
    // text.
    QTest::newRow("sales exchange, text ignored when ticked")
        << "N67"
        << "机型"
        << "苹果" << true << all << all << QStringList{"P5", "P7"};
    // P5 is dated 03-02, the end of the range, so the last day counts.
    QTest::newRow("sales exchange, text and dates, both ends included")
        << "N67"
        << "配件"
        << "全套" << false << QDate(2024, 3, 1) << QDate(2024, 3, 2) << QStringList{"P5"};
    // P7 has a note, yet "%" finds nothing because it must appear literally.
    QTest::newRow("percent taken literally") << "N67"
                                             << "备注"
                                             << "%" << false << all << all << QStringList{};
}

void TestTuihuanjilu::search() {
    QFETCH(QString, command);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, allOther);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    show(command, [&] {
        // findText picks the search column by its shown text.
        w->ComboBox1->setCurrentIndex(w->ComboBox1->findText(column));
        w->Edit1->setText(text);
        w->CheckBox2->setChecked(allOther);
        w->CheckBox1->setChecked(from.isNull());
        if (!from.isNull()) {
            w->DateTimePicker1->setDate(from);
            w->DateTimePicker2->setDate(to);
        }
        // The search runs only on the click; it must raise no message for any row.
        w->BitBtn2->click();
        QCOMPARE(serials(DM1()->ADOQuery41), expected);
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestTuihuanjilu::exportReadsBack() {
    // The file goes in the fixture's folder, so nothing outside it is written.
    const QString path = m_shop->folder() + "销售退货历史记录.xls";
    show("N66", [&] {
        // Queues the path the save dialog returns, before the export button opens it.
        m_shop->seam.saveFiles << path;
        w->BitBtn6->click();
    });
    // The name offered in the dialog is the form's caption.
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"销售退货历史记录"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    // A header row plus P4, the only sales return.
    const Rows read = ReadExcelRows(path);
    QCOMPARE(read.size(), 2);
    // The header lists exactly the fields N66 shows, in kFields order; 当前库 and 机型 appear as 当前库房
    // and 型号.
    QCOMPARE(read.value(0),
             QStringList({"当前库房", "串码", "型号", "配件", "售价", "颜色", "底价", "供应商",
                          "会员卡号", "顾客名称", "联系电话", "经手人", "备注", "日期", "时间"}));
    // The NULL 备注 reads back empty, and the stored 2024-03-07 comes back as 2024-3-7.
    QCOMPARE(read.value(1),
             QStringList({"门店", "P4", "苹果15", "全套", "6000", "黑", "5100", "爱施德", "VIP01",
                          "李雷", "139", "系统管理员", "", "2024-3-7", "12:00:00"}));
}

QTEST_MAIN(TestTuihuanjilu)
#include "tst_tuihuanjilu.moc"
