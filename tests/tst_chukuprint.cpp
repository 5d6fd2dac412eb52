// The printed phone sale slip: its template by paper and gifts, its texts,
// the print after a save and the reprint window.
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/mainfrm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "phones/chubudafrm.h"
#include "phones/chukufrm.h"
#include "phones/printsaleslip.h"
#include "platform/report/prepared.h"
#include "shopfixture.h"

namespace {

// Qt Test cases drive the phone sale form and its reprint dialog against a ShopFixture that
// records printed and previewed reports, modal dialogs and message boxes. init logs in, opens the
// sale form through the main menu action, writes the shop settings with preview off, and seeds one
// member card, two sale slips and a points record. cleanup deletes the fixture, so every test
// function starts fresh. Each test picks a paper setting and prints a slip number through the
// reprint dialog's button, its Enter key or a scripted modal. It then reads the page texts of the
// last report, using after() to fetch the value printed just after a label.
const QString kShopName = "华强手机店";
const QString kAddressPhone = "深圳市华强北路1号 0755-88886666";

// The text that follows `text` on the page: the next item of its band.
QString after(const QStringList& texts, const QString& text) {
    // Only the first match counts. A missing label, or a label that is the last text, gives an
    // empty string, so an empty expectation passes whether the label is absent or has no value.
    const qsizetype at = texts.indexOf(text);
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
}

}  // namespace

class TestChukuPrint : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void templateByPaperAndGifts_data();
    void templateByPaperAndGifts();
    void a4SlipTexts_data();
    void a4SlipTexts();
    void rollOf241ShowsCapitals();
    void negativeTotalPrintsNothing();
    void printAfterSave_data();
    void printAfterSave();
    void reprintClearsItsNumberWhenShown();
    void reprintByEnter_data();
    void reprintByEnter();
    void reprintOpenedFromSlip();

  private:
    // Reads only the most recent report, so the tests check the report count before calling it.
    QStringList texts() const { return m_shop->printer.last().texts(); }
    void printSlip(const QString& number);

    // Created in init and deleted in cleanup.
    ShopFixture* m_shop = nullptr;
};

void TestChukuPrint::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // Login with the sale-out permission comes before triggering N15, after which the sale form
    // must become visible.
    m_shop->loginAs("张三", {"手机出库(销售)"});
    forms().main->N15->trigger();
    QTRY_VERIFY(forms().chuku->isVisible());
    WriteSetting("店铺名称", kShopName);
    WriteSetting("地址电话", kAddressPhone);
    // With preview off, reports land in printer.printed. rollOf241ShowsCapitals turns preview on
    // and checks previewed instead.
    WriteSetting("预览", "否");
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 地址) values "
        "('VIP001', '王五', '13900000009', 690, '华强北路1号')");
    // Slip 5 has two VIP001 lines totalling 3500 + 2400.5 = 5900.5, and its first line stores the
    // card number with a trailing space. Slip 6 is a single walk-in line of 1999 with no card.
    m_shop->exec(
        "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 配件, 颜色, 售价, 备注, 会员卡号, "
        "顾客名称, 联系电话, 业务员, 收款账户, 经手人) values "
        "('0000000005', '2024-03-07', 'AAA111', '华为P60', '全套', '黑色', 3500, '九成新', "
        "'VIP001 ', '王五', '13900000009', '小李', '微信', '张三'), "
        "('0000000005', '2024-03-07', 'BBB222', '小米14', '裸机', '白色', 2400.5, '', 'VIP001', "
        "'王五', '13900000009', '小李', '微信', '张三'), "
        "('0000000006', '2024-03-07', 'CCC333', '小米14', '裸机', '白色', 1999, '', '', '路人', "
        "'', '小王', '现金', '张三')");
    // Slip 5 added 590 points. With the card's 690, the member slip shows 590 added and 690 now.
    m_shop->exec(
        "insert into 流水记录 (出库单号, 会员卡号, 增减积分) values ('0000000005', 'VIP001', 590)");
    // Cleared so that records made during setup are not counted by the tests.
    m_shop->seam.clear();
}

void TestChukuPrint::cleanup() {
    if (forms().main) forms().main->Undock(2);
    delete m_shop;
    m_shop = nullptr;
}

// Fills the reprint dialog's number and clicks its print button without showing the dialog.
void TestChukuPrint::printSlip(const QString& number) {
    Tchubuda* reprint = forms().chubuda;
    reprint->Edit1->setText(number);
    reprint->BitBtn1->click();
}

void TestChukuPrint::templateByPaperAndGifts_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("gifts");
    // Compared with the first page's width. A5 has no template: it prints nothing and shows no
    // message.
    QTest::addColumn<double>("width");  // 0: nothing printed
    QTest::newRow("A4") << "A4" << false << 210.0;
    QTest::newRow("A4 with gifts") << "A4" << true << 210.0;
    QTest::newRow("120") << "120" << false << 120.0;
    QTest::newRow("120 with gifts") << "120" << true << 120.0;
    QTest::newRow("241") << "241" << false << 241.0;
    QTest::newRow("241 with gifts") << "241" << true << 241.0;
    QTest::newRow("A5") << "A5" << true << 0.0;
}

void TestChukuPrint::templateByPaperAndGifts() {
    QFETCH(QString, paper);
    QFETCH(bool, gifts);
    QFETCH(double, width);
    WriteSetting("规格", paper);
    // The gift row belongs to slip 5, so only the rows with gifts expect the gift heading and 充电器
    // on the page.
    if (gifts)
        m_shop->exec(
            "insert into 赠送配件 (单号, 商品名称, 单位, 数量) values ('0000000005', '充电器', "
            "'个', 2)");

    printSlip("0000000005");

    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.count(), width > 0 ? 1 : 0);
    if (width == 0) return;
    const report::PreparedPage page = m_shop->printer.last().pages.first();
    QCOMPARE(page.size.width(), width);
    QCOMPARE(texts().contains("赠品明细："), gifts);
    QCOMPARE(texts().contains("充电器"), gifts);
    QVERIFY(texts().contains("AAA111"));
}

void TestChukuPrint::a4SlipTexts_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("pointsAdded");
    QTest::addColumn<QString>("pointsNow");
    // The total is the sum of both lines. The points come from the points record and the card.
    QTest::newRow("member") << "0000000005" << QStringList{"AAA111", "BBB222"} << "5900.5"
                            << "590"
                            << "690";
    QTest::newRow("no member") << "0000000006" << QStringList{"CCC333"} << "1999"
                               << ""
                               << "";
}

void TestChukuPrint::a4SlipTexts() {
    QFETCH(QString, number);
    QFETCH(QStringList, serials);
    QFETCH(QString, total);
    QFETCH(QString, pointsAdded);
    QFETCH(QString, pointsNow);
    WriteSetting("规格", "A4");

    printSlip(number);

    QCOMPARE(m_shop->printer.printed.size(), 1);
    const QStringList t = texts();
    QCOMPARE(t.first(), kShopName + "销售单");
    QCOMPARE(after(t, "单据编号："), number);
    // The stored date 2024-03-07 is printed without leading zeros.
    QCOMPARE(after(t, "录单日期："), QString("2024-3-7"));
    for (const QString& serial : serials) QVERIFY(t.contains(serial));
    QCOMPARE(after(t, "合计金额："), total);
    QCOMPARE(after(t, "增加积分："), pointsAdded);
    QCOMPARE(after(t, "现有积分："), pointsNow);
    QVERIFY(t.contains(kAddressPhone));
}

void TestChukuPrint::rollOf241ShowsCapitals() {
    WriteSetting("规格", "241");
    // Preview on sends the report to previewed instead of printed.
    WriteSetting("预览", "是");

    printSlip("0000000005");

    QCOMPARE(m_shop->printer.previewed.size(), 1);
    const QStringList t = texts();
    QCOMPARE(after(t, "合计金额"), QString("5900.5"));
    QCOMPARE(after(t, "合计金额大写"), QString("伍仟玖佰元伍角"));
    QCOMPARE(after(t, "已付金额"), QString("5900.5"));
    QCOMPARE(after(t, "联系地址"), QString("华强北路1号"));
    QCOMPARE(after(t, "开单人："), QString("张三"));
    QCOMPARE(after(t, "开单日期："), QString("2024-3-7 10:30"));
    // The capitals of the total are also written into the sale form's Edit21.
    QCOMPARE(forms().chuku->Edit21->text(), QString("伍仟玖佰元伍角"));
}

// A total below zero has no capitals: the print is abandoned without a word.
void TestChukuPrint::negativeTotalPrintsNothing() {
    WriteSetting("规格", "120");
    // Slip 5 now totals -10000 + 2400.5 = -7599.5.
    m_shop->exec("update 出库明细 set 售价 = -10000 where 串码 = 'AAA111'");

    printSlip("0000000005");

    QCOMPARE(m_shop->printer.count(), 0);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestChukuPrint::printAfterSave_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("printed");
    // Confirming prints one slip. Cancelling prints none, but the save still resets the form.
    QTest::newRow("确定") << true << 1;
    QTest::newRow("取消") << false << 0;
}

void TestChukuPrint::printAfterSave() {
    QFETCH(bool, answer);
    QFETCH(int, printed);
    WriteSetting("规格", "A4");
    m_shop->exec("insert into 出库原因 (出库原因) values ('零售')");
    // At a ratio of 10, the 4800 sale adds 480 points, and 690 + 480 gives the 1170 shown.
    m_shop->exec("update 积分比例 set 积分比例 = 10");
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 进价, 底价, 售价, 提成标准) values ('NEW1', '华为P70', "
        "4000, 4200, 4800, 60)");
    Tchuku* slip = forms().chuku;
    slip->ComboBox3->setEditText("零售");
    slip->Edit6->setText("NEW1");
    // Enter in the serial field loads the NEW1 stock line onto the slip.
    QTest::keyClick(slip->Edit6, Qt::Key_Return);
    slip->Edit11->setText("VIP001");
    // Queued as the answer to the question asked after the save.
    m_shop->seam.answers = {answer};

    slip->SpeedButton4->click();

    QCOMPARE(m_shop->printer.printed.size(), printed);
    // After the save the card field is cleared and the next number is shown. The saved slip was
    // 0000000001.
    QCOMPARE(slip->Edit11->text(), QString());
    QCOMPARE(slip->Label8->text(), QString("0000000002"));
    if (!printed) return;
    const QStringList t = texts();
    QCOMPARE(t.first(), kShopName + "销售单");
    QCOMPARE(after(t, "单据编号："), QString("0000000001"));
    QVERIFY(t.contains("NEW1"));
    QCOMPARE(after(t, "增加积分："), QString("480"));
    QCOMPARE(after(t, "现有积分："), QString("1170"));
}

void TestChukuPrint::reprintClearsItsNumberWhenShown() {
    Tchubuda* reprint = forms().chubuda;
    reprint->Edit1->setText("0000000005");
    QString shownWith;
    // The script captures Edit1 at the moment the dialog is shown, then rejects it. The test
    // expects the earlier typed number to be gone by then.
    m_shop->seam.modalScripts = {[&shownWith](QDialog* dialog) {
        shownWith = static_cast<Tchubuda*>(dialog)->Edit1->text();
        return int(QDialog::Rejected);
    }};
    forms().chuku->SpeedButton6->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"chubuda"});
    QCOMPARE(shownWith, QString());
}

void TestChukuPrint::reprintByEnter_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("pointsNow");
    // Surrounding spaces are trimmed. The card comes from the first line, whose stored 'VIP001 '
    // still resolves to 690 points.
    QTest::newRow("card from the first line") << " 0000000005 " << 2 << "690";
    QTest::newRow("first line without card") << "0000000006" << 1 << "";
}

void TestChukuPrint::reprintByEnter() {
    QFETCH(QString, number);
    QFETCH(int, lines);
    QFETCH(QString, pointsNow);
    WriteSetting("规格", "A4");
    Tchubuda* reprint = forms().chubuda;
    reprint->show();
    QVERIFY(QTest::qWaitForWindowExposed(reprint));
    QCOMPARE(reprint->Edit1->text(), QString());
    reprint->Edit1->setText(number);

    QTest::keyClick(reprint->Edit1, Qt::Key_Return);

    // Enter prints without closing the dialog. BitBtn2 is the button that closes it.
    QVERIFY(reprint->isVisible());  // stays open for another number
    QCOMPARE(reprint->Edit1->text(), number.trimmed());
    QCOMPARE(m_shop->printer.printed.size(), 1);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    const QStringList t = texts();
    int printedLines = 0;
    // Counts the seeded serials on the page: 2 for slip 5 and 1 for slip 6.
    for (const QString serial : {"AAA111", "BBB222", "CCC333"})
        if (t.contains(serial)) ++printedLines;
    QCOMPARE(printedLines, lines);
    QCOMPARE(after(t, "现有积分："), pointsNow);
    reprint->BitBtn2->click();
    QVERIFY(!reprint->isVisible());
}

void TestChukuPrint::reprintOpenedFromSlip() {
    // The script prints slip 6 from inside the modal dialog and then rejects it. The print still
    // counts after the dialog closes.
    m_shop->seam.modalScripts = {[](QDialog* dialog) {
        auto* reprint = static_cast<Tchubuda*>(dialog);
        reprint->Edit1->setText("0000000006");
        reprint->BitBtn1->click();
        return int(QDialog::Rejected);
    }};
    forms().chuku->SpeedButton6->click();
    QCOMPARE(m_shop->printer.count(), 1);
    QVERIFY(texts().contains("CCC333"));
}

QTEST_MAIN(TestChukuPrint)
#include "tst_chukuprint.moc"
