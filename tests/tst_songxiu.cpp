// The repair registration: the serial look-up among the sale lines, the
// save with its refusals, the repair slip on both papers and the reset for
// the next phone.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "aftersales/songxiufrm.h"
#include "app/mainfrm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/settings.h"
#include "platform/ui/dropdownbox.h"
#include "shopfixture.h"

namespace {

// Shown both when the focus leaves a serial that is in repair and when saving one.
const QString kInRepair = "对不起，该手机正在维修！";
// Asked after each successful save; the seam's answer decides whether the slip prints.
const QString kSaved = "手机送修登记成功！打印维修单吗？确定打印，取消不打印！";

// Every column of the stored repairs, nulls shown as "<null>".
const QString kRepairs =
    "select 编号, 标志, 串码, 机型, 颜色, 供应商, 配件, 顾客姓名, 联系电话, 故障现象, 维修费, "
    "备注, 送修日期, 送修经手人, ifnull(取机日期, '<null>'), ifnull(故障原因, '<null>'), "
    "ifnull(取机经手人, '<null>'), ifnull(收款账户, '<null>') from 返修记录 order by 编号";

// S100 was sold twice: its first sale line is the one the look-up takes.
void fillSaleLines(ShopFixture& shop) {
    // S100 has two sale lines with different colour, supplier and accessory. The look-up is
    // expected to take the first, black one from 天音.
    shop.exec(
        "insert into 出库明细 (串码, 机型, 颜色, 供应商, 配件, 顾客名称, 联系电话, 出库日期) "
        "values ('S100', '华为P60', '黑色', '天音', '全套', '赵六', '13900000001', '2024-01-05'), "
        "('S100', '华为P60', '白色', '爱施德', '裸机', '钱七', '13900000002', '2024-02-05'), "
        "('S200', '小米14', '蓝色', '爱施德', '裸机', '孙八', '13900000003', '2024-02-06')");
    // Supplier and accessory rows for the drop-down lists that `dropDownsReload` checks.
    shop.exec("insert into 商家 (供应商家) values ('天音'), ('爱施德')");
    shop.exec("insert into 配件类型 (配件类型) values ('全套'), ('裸机')");
}

// Collects the current text of each box, in the order given.
QStringList texts(const QList<QComboBox*>& boxes) {
    QStringList all;
    for (const QComboBox* box : boxes) all << box->currentText();
    return all;
}

}  // namespace

class TestSongxiu : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void mainCommandShowsTheWindow();
    void serialLookUp_data();
    void serialLookUp();
    void serialInRepairRefusedOnLeaving();
    void savedRowExactly();
    void saveRefusals_data();
    void saveRefusals();
    void pickedUpSerialRegistersAgain();
    void slipBySize_data();
    void slipBySize();
    void slipPreviewAndNoPrint();
    void printerErrorKeepsRegistration();
    void dateForAdministratorOnly_data();
    void dateForAdministratorOnly();
    void enterChain();
    void dropDownsReload();

  private:
    // Logs in as `who`, shows the window and waits until it is active. The focus checks depend on
    // an active window.
    void open(const QString& who = kAdministrator);
    void leaveSerial(const QString& serial);
    void awayFromSerial();
    void fillRepair();
    // Model, colour, supplier and accessory, in the order `fillRepair` fills them. ComboBox3, the
    // fault symptom, is left out.
    QList<QComboBox*> phoneLists() const {
        return {w->ComboBox1, w->ComboBox2, w->ComboBox4, w->ComboBox5};
    }

    // A fresh shop for each test. `w` points to the shared form from `forms()` and is not deleted
    // here.
    ShopFixture* m_shop = nullptr;
    Tsongxiu* w = nullptr;
};

// Each test starts with the sale lines in place and the window open for the administrator.
void TestSongxiu::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSaleLines(*m_shop);
    open();
}

// The window is hidden before the shop that holds its data is deleted.
void TestSongxiu::cleanup() {
    if (w) w->hide();
    w = nullptr;
    delete m_shop;
    m_shop = nullptr;
}

void TestSongxiu::open(const QString& who) {
    if (w) w->hide();
    // Logs in holding the "手机送修登记" right, which the window is opened under.
    m_shop->loginHolding(who, "手机送修登记");
    w = forms().songxiu;
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Clears what start-up and login left on the seam, so each test sees only its own messages.
    m_shop->seam.clear();
}

// Typed into the serial, then the focus leaves it for the date.
void TestSongxiu::leaveSerial(const QString& serial) {
    // Waits until Edit1 really has focus. Otherwise moving the focus away would not count as
    // leaving it.
    w->Edit1->setFocus();
    QTRY_VERIFY(w->Edit1->hasFocus());
    w->Edit1->setText(serial);
    // Leaving Edit1 for the date field starts the look-up.
    w->DateTimePicker1->setFocus();
}

// The empty serial left behind, so that its look-up is done with.
void TestSongxiu::awayFromSerial() {
    // Leaves the empty serial, so its look-up has already run before a test fills the serial for
    // the save.
    w->ComboBox3->setFocus();
    QTRY_VERIFY(!w->Edit1->hasFocus());
}

void TestSongxiu::fillRepair() {
    // The serial is padded with spaces and is saved trimmed as "S300".
    w->Edit1->setText(" S300 ");
    w->ComboBox1->setEditText("苹果15");
    w->ComboBox2->setEditText("红色");
    w->ComboBox4->setEditText("天音");
    w->ComboBox5->setEditText("裸机");
    w->Edit2->setText("周九");
    w->Edit3->setText("13900000009");
    w->ComboBox3->setEditText("不开机");
    w->Edit4->setText("屏幕有划痕");
}

// The window is hidden and Edit1 holds "S100" beforehand. Triggering N52 shows it modally with the
// title set and the serial emptied.
void TestSongxiu::mainCommandShowsTheWindow() {
    w->hide();
    w->Edit1->setText("S100");
    QString title;
    QString serial = "?";
    m_shop->seam.modalScripts << [this, &title, &serial](QDialog*) {
        title = w->windowTitle();
        serial = w->Edit1->text();
        return 0;
    };
    forms().main->N52->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"songxiu"});
    QCOMPARE(title, QString("手机送修登记"));
    QCOMPARE(serial, QString());
}

void TestSongxiu::serialLookUp_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QStringList>("phone");
    QTest::addColumn<QStringList>("customer");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("focused");
    // A sale line fills what it knows; the note stays as typed.
    QTest::newRow("known serial, its first sale line")
        << " S100 "
        << "S100" << QStringList{"华为P60", "黑色", "天音", "全套"}
        << QStringList{"赵六", "13900000001"} << "旧"
        << "Edit2";
    // The look-up ignores case, yet the field keeps "s200" as typed.
    QTest::newRow("other case") << "s200"
                                << "s200" << QStringList{"小米14", "蓝色", "爱施德", "裸机"}
                                << QStringList{"孙八", "13900000003"} << "旧"
                                << "Edit2";
    // An unknown serial empties every field, the note too, and puts the focus on the model list.
    QTest::newRow("unknown serial")
        << "X9"
        << "X9" << QStringList{"", "", "", ""} << QStringList{"", ""} << ""
        << "ComboBox1";
}

// The "旧" values stand for what an earlier phone left. A found serial replaces them, except the
// note, which stays as typed.
void TestSongxiu::serialLookUp() {
    QFETCH(QString, typed);
    QFETCH(QString, serial);
    QFETCH(QStringList, phone);
    QFETCH(QStringList, customer);
    QFETCH(QString, note);
    QFETCH(QString, focused);
    // What an earlier phone left is replaced or emptied.
    for (QComboBox* box : phoneLists()) box->setEditText("旧");
    w->Edit2->setText("旧");
    w->Edit3->setText("旧");
    w->Edit4->setText("旧");

    leaveSerial(typed);

    QCOMPARE(w->Edit1->text(), serial);
    QCOMPARE(texts(phoneLists()), phone);
    QCOMPARE((QStringList{w->Edit2->text(), w->Edit3->text()}), customer);
    QCOMPARE(w->Edit4->text(), note);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// A row with 标志 'N' means the phone is still in repair. Leaving its serial, even with a trailing
// space, raises the error, empties the filled fields and puts the focus back on Edit1.
void TestSongxiu::serialInRepairRefusedOnLeaving() {
    m_shop->exec(
        "insert into 返修记录 (编号, 标志, 串码, 送修日期) values "
        "('0000000001', 'N', 'S100', '2024-03-01')");
    w->ComboBox1->setEditText("旧");
    w->Edit2->setText("旧");

    leaveSerial("S100 ");

    QCOMPARE(m_shop->seam.texts(), QStringList{kInRepair});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(w->ComboBox1->currentText(), QString());
    QCOMPARE(w->Edit2->text(), QString());
    QTRY_VERIFY(w->Edit1->hasFocus());
}

// The saved row takes number 0000000001 with flag "N" and a quote of "0" from the empty Edit7. The
// administrator is the person handling it, and the pick-up columns stay null.
void TestSongxiu::savedRowExactly() {
    fillRepair();
    w->DateTimePicker1->setDate(QDate(2024, 3, 6));
    m_shop->seam.answers = {false};

    w->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    QCOMPARE(m_shop->rows(kRepairs),
             (QList<QStringList>{{"0000000001", "N", "S300", "苹果15", "红色", "天音", "裸机",
                                  "周九", "13900000009", "不开机", "0", "屏幕有划痕", "2024-3-6",
                                  kAdministrator, "<null>", "<null>", "<null>", "<null>"}}));
    // The stored date reads 2024-03-06, while rows() shows it as 2024-3-6.
    QCOMPARE(m_shop->scalar("select 送修日期 from 返修记录").toString(), QString("2024-03-06"));
    // A registration writes no income row and prints nothing when the answer is no.
    QCOMPARE(m_shop->count("收支记录"), 0);
    QCOMPARE(m_shop->printer.count(), 0);
    // Ready for the next phone on the same date.
    QCOMPARE(w->Edit6->text(), QString("0000000001"));
    for (QLineEdit* field : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit7})
        QCOMPARE(field->text(), QString());
    // The reset also empties the lists' items, not only their text, so the next phone starts with
    // empty drop-downs.
    const QList<QComboBox*> lists = phoneLists() << w->ComboBox3;
    for (QComboBox* box : lists) {
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(box->count(), 0);
    }
    // The date is kept for the next phone.
    QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 6));
    QTRY_VERIFY(w->Edit1->hasFocus());

    // The next registration takes the next number, with the quote typed.
    fillRepair();
    w->Edit1->setText("S301");
    w->Edit7->setText("150.5");
    m_shop->seam.answers = {false};
    w->BitBtn1->click();
    // Numbers follow on, and the quote typed as "150.5" is stored as written.
    QCOMPARE(m_shop->rows("select 编号, 维修费 from 返修记录 where 串码 = 'S301'"),
             (QList<QStringList>{{"0000000002", "150.5"}}));
}

void TestSongxiu::saveRefusals_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // A serial of spaces counts as empty.
    QTest::newRow("empty serial") << "   "
                                  << ""
                                  << "对不起，串码不能为空！"
                                  << "Edit1";
    QTest::newRow("serial in repair") << "S1"
                                      << "" << kInRepair << "Edit1";
    // The in-repair check at save trims and ignores case, like the look-up.
    QTest::newRow("serial in repair, other case") << "s1 "
                                                  << "" << kInRepair << "Edit1";
    // A quote that is not a number is refused by value. The row leaves the focus unchecked.
    QTest::newRow("quote no number") << "S300"
                                     << "-"
                                     << "维修费报价“-”不是有效的数值，请改正。"
                                     << "";
}

void TestSongxiu::saveRefusals() {
    QFETCH(QString, serial);
    QFETCH(QString, quote);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    m_shop->exec(
        "insert into 返修记录 (编号, 标志, 串码, 送修日期) values "
        "('0000000001', 'N', 'S1', '2024-03-01')");
    // Away from the serial first, so that only the save looks at it.
    awayFromSerial();
    fillRepair();
    w->Edit1->setText(serial);
    w->Edit7->setText(quote);

    // Each refusal leaves only the seeded row and prints nothing. The typed entries stay for a
    // correction.
    w->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->count("返修记录"), 1);
    QCOMPARE(m_shop->printer.count(), 0);
    // The entries stay for a correction.
    QCOMPARE(w->Edit2->text(), QString("周九"));
    QCOMPARE(w->ComboBox1->currentText(), QString("苹果15"));
    // An empty quote reads "0" after the refused save. Any other quote stays as typed.
    QCOMPARE(w->Edit7->text(), quote.isEmpty() ? QString("0") : quote);
    if (!focused.isEmpty()) QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
}

// Flag 'Y' with a pick-up date does not block the serial. The new number follows the highest
// stored one: after 0000000007 comes 0000000008.
void TestSongxiu::pickedUpSerialRegistersAgain() {
    m_shop->exec(
        "insert into 返修记录 (编号, 标志, 串码, 送修日期, 取机日期) values "
        "('0000000007', 'Y', 'S300', '2024-03-01', '2024-03-03')");
    fillRepair();
    m_shop->seam.answers = {false};
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 编号 from 返修记录 where 取机日期 is null"),
             (QList<QStringList>{{"0000000008"}}));
}

void TestSongxiu::slipBySize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pageWidth");
    // A4 gives a page 210 wide, "120" gives 120, and any other size falls back to the 120 roll.
    QTest::newRow("A4") << "A4" << 210;
    QTest::newRow("120") << "120" << 120;
    QTest::newRow("any other size prints the roll") << "241" << 120;
}

void TestSongxiu::slipBySize() {
    QFETCH(QString, size);
    QFETCH(int, pageWidth);
    // Shop name and address feed the slip's header and footer. With preview off, a yes to the
    // question prints directly.
    WriteSetting("店铺名称", "华强店");
    WriteSetting("地址电话", "深圳华强北 0755-1234");
    WriteSetting("预览", "否");
    WriteSetting("规格", size);
    fillRepair();
    w->Edit7->setText("80");
    m_shop->seam.answers = {true};

    w->BitBtn1->click();

    QCOMPARE(m_shop->printer.printed.size(), 1);
    QCOMPARE(m_shop->printer.previewed.size(), 0);
    const report::PreparedReport slip = m_shop->printer.last();
    QCOMPARE(slip.pages.size(), 1);
    QCOMPARE(qRound(slip.pages.first().size.width()), pageWidth);
    const QStringList texts = slip.texts();
    for (const char* text : {"华强店维修单",
                             "单据编号:",
                             "0000000001",
                             "录单日期:",
                             "2024-3-7",
                             "经手人:",
                             "系统管理员",
                             "串码：",
                             "S300",
                             "机型:",
                             "苹果15",
                             "颜色：",
                             "红色",
                             "故障现象:",
                             "不开机",
                             "顾客姓名：",
                             "周九",
                             "联系电话:",
                             "13900000009",
                             "维修费报价：",
                             "80",
                             "元",
                             "深圳华强北 0755-1234"})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // At least two lines are drawn on the slip's page.
    QVERIFY(slip.pages.first().lines.size() >= 2);
    // The window also shows the header as the shop name followed by "维修单", and the address and
    // telephone line.
    QCOMPARE(w->Edit9->text(), QString("华强店维修单"));
    QCOMPARE(w->Edit10->text(), QString("深圳华强北 0755-1234"));
}

// Without a preview setting written, a yes to the question previews the slip instead of printing
// it.
void TestSongxiu::slipPreviewAndNoPrint() {
    fillRepair();
    m_shop->seam.answers = {true};
    w->BitBtn1->click();
    QCOMPARE(m_shop->printer.previewed.size(), 1);
    QCOMPARE(m_shop->printer.printed.size(), 0);
    QVERIFY(m_shop->printer.last().texts().contains("维修单"));
}

// Without a printer, the registration is kept and the window resets. No message follows the save
// question.
void TestSongxiu::printerErrorKeepsRegistration() {
    WriteSetting("预览", "否");
    m_shop->printer.noPrinter = true;
    fillRepair();
    m_shop->seam.answers = {true};
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("返修记录"), 1);
    QCOMPARE(w->Edit1->text(), QString());
}

// Only the administrator may change the date. For everyone the date starts at the fixture's
// 2024-3-7, and Edit5 shows who is logged in.
void TestSongxiu::dateForAdministratorOnly_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("administrator") << kAdministrator << true;
    QTest::newRow("clerk") << "张三" << false;
}

void TestSongxiu::dateForAdministratorOnly() {
    QFETCH(QString, who);
    QFETCH(bool, enabled);
    open(who);
    QCOMPARE(w->DateTimePicker1->isEnabled(), enabled);
    QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
    QCOMPARE(w->Edit5->text(), who);
    fillRepair();
    m_shop->seam.answers = {false};
    w->BitBtn1->click();
    // The person handling the phone is saved as the logged-in user.
    QCOMPARE(m_shop->rows("select 送修经手人 from 返修记录"), (QList<QStringList>{{who}}));
}

// Return moves the focus one step along this chain. Return on BitBtn1's predecessor only focuses
// "保存" and saves nothing.
void TestSongxiu::enterChain() {
    const QList<QWidget*> chain{w->DateTimePicker1, w->ComboBox1, w->ComboBox2, w->ComboBox4,
                                w->ComboBox5,       w->Edit2,     w->Edit3,     w->ComboBox3,
                                w->Edit7,           w->Edit4,     w->BitBtn1};
    awayFromSerial();
    w->DateTimePicker1->setFocus();
    QTRY_VERIFY(w->DateTimePicker1->hasFocus());
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
    }
    // Enter in the last field only focuses "保存".
    QCOMPARE(m_shop->count("返修记录"), 0);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    // Enter in the serial leaves it; the look-up decides where the focus ends.
    w->Edit1->setFocus();
    QTRY_VERIFY(w->Edit1->hasFocus());
    w->Edit1->setText("X9");
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QTRY_VERIFY(w->ComboBox1->hasFocus());
    // The quote takes only the characters of a number.
    w->Edit7->clear();
    // Edit7 accepts only digits and the decimal point: "1a2.5x" becomes "12.5".
    QTest::keyClicks(w->Edit7, "1a2.5x");
    QCOMPARE(w->Edit7->text(), QString("12.5"));
}

// Each list is built from distinct stored values: models and colours from sale lines, suppliers
// and accessories from their tables, symptoms from repairs. The item order is not checked, so both
// sides are sorted.
void TestSongxiu::dropDownsReload() {
    m_shop->exec(
        "insert into 返修记录 (编号, 标志, 串码, 故障现象, 送修日期) values "
        "('0000000001', 'Y', 'S1', '进水', '2024-03-01')");
    // A sale line without a colour gives the empty item; a model shows once.
    m_shop->exec("insert into 出库明细 (串码, 机型) values ('S300', '小米14')");
    const QList<std::pair<QComboBox*, QStringList>> lists = {
        {w->ComboBox1, {"华为P60", "小米14"}},
        {w->ComboBox2, {"", "白色", "蓝色", "黑色"}},
        {w->ComboBox4, {"供应商", "天音", "爱施德"}},
        {w->ComboBox5, {"单电单充", "双电双充", "全套", "裸机"}},
        {w->ComboBox3, {"进水"}}};
    for (const auto& [box, expected] : lists) {
        // `refill` replaces the items but keeps the text typed in the box.
        box->setEditText("自己写的");
        static_cast<ui::DropDownBox*>(box)->refill();
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        items.sort();
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(items.join(","), sorted.join(","));
        QCOMPARE(box->currentText(), QString("自己写的"));
    }
    // The seed rows of the delivered database are listed too; a value stored
    // meanwhile shows at the next drop-down.
    m_shop->exec("insert into 商家 (供应商家) values ('中邮')");
    static_cast<ui::DropDownBox*>(w->ComboBox4)->refill();
    QCOMPARE(w->ComboBox4->count(), 4);
}

QTEST_MAIN(TestSongxiu)
#include "tst_songxiu.moc"
