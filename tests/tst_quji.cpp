// The phones in repair and their pick-up: the list and its search, the
// pick-up dialog with its one save (the repair's row and the cash-book row),
// the reminder SMS against the loopback SOAP service and the delete, each
// acting on the repair chosen when the command starts.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "aftersales/qujidengjifrm.h"
#include "aftersales/qujifrm.h"
#include "aftersales/songxiufrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"
#include "sms/smssettings.h"
#include "smsservice.h"

namespace {

// One SMS service serves the whole run and is built on first use. initTestCase starts it,
// cleanupTestCase stops it, and each test's shop comes from it.
SmsService& service() {
    static SmsService instance;
    return instance;
}

const QString kPickedUp = "取机登记成功！";
const QString kCheck = "请您认真核对，检查无误了吗？";
const QString kDeleteQuestion = "确实删除手机送修历史记录？该操作不可恢复！";
const QString kSmsQuestion = "确实对该顾客发送短信提醒来取走手机吗？";

// Three in repair, one picked up; 0000000002 has no telephone.
void fillRepairs(ShopFixture& shop) {
    // Fees 50, 0 and 120 on the three in repair give the footer's 3 and 170. The blanks around 赵六
    // and 13900000003 let the tests see which writes trim.
    shop.exec(
        "insert into 返修记录 (编号, 标志, 送修日期, 串码, 机型, 颜色, 供应商, 配件, 顾客姓名, "
        "联系电话, 故障现象, 维修费, 备注, 送修经手人, 取机日期) values "
        "('0000000001', 'N', '2024-03-01', 'S1', '华为P60', '黑色', '天音', '全套', ' 赵六 ', "
        "'13900000001', '不开机', 50, '屏裂', '张三', null), "
        "('0000000002', 'N', '2024-03-02', 'S2', '小米14', '白色', '爱施德', '裸机', '钱七', '', "
        "'进水', 0, '', '张三', null), "
        "('0000000003', 'N', '2024-03-03', 'S3', '华为Mate60', '蓝色', '天音', '裸机', '孙八', "
        "' 13900000003 ', '花屏', 120, '', '李四', null), "
        "('0000000004', 'Y', '2024-02-01', 'S4', '苹果15', '红色', '天音', '全套', '周九', "
        "'13900000004', '无声', 30, '', '张三', '2024-02-03')");
}

// Lists the 编号 of each row of the query as shown text, in the query's order.
QStringList numbers(db::Query* query) {
    QStringList texts;
    for (int row = 0; row < query->recordCount(); ++row)
        texts << db::displayText(query->value(row, "编号"));
    return texts;
}

}  // namespace

class TestQuji : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void mainCommandShowsTheList();
    void listAndFooter();
    void search_data();
    void search();
    void pickUpWritesBothRows();
    void pickUpDialogFields();
    void pickUpEmptyFeeBooksZero();
    void pickUpCancelledWritesNothing();
    void failingCashBookRowKeepsRepairInRepair();
    void pickUpOfRepairPickedUpMeanwhile();
    void pickedUpSerialRegistersAgain();
    void emptyListOpensNoDialog();
    void deleteTakesChosenRepair();
    void deleteRefusals_data();
    void deleteRefusals();
    void reminderSms_data();
    void reminderSms();

  private:
    void open(const QString& who = kAdministrator);
    void searchFor(int column, const QString& text);
    // Runs `inside` in the pick-up dialog that N3 shows for the current row.
    void pickUp(const std::function<void(Tqujidengji*)>& inside);
    static void save(Tqujidengji* d) { d->BitBtn1->click(); }

    ShopFixture* m_shop = nullptr;
    Tquji* w = nullptr;
};

void TestQuji::initTestCase() { QVERIFY2(service().start(), "the SMS service did not start"); }

void TestQuji::cleanupTestCase() { service().stop(); }

// The SMS account and signature are stored with surrounding blanks, and the password is stored
// protected. reminderSms expects shop, pw and 华强 to arrive without the blanks.
void TestQuji::init() {
    QVERIFY((m_shop = service().startShop()));
    m_shop->exec("update 短信设置 set 用户帐户 = ' shop ', 用户密码 = :p, 签名 = ' 华强 '",
                 {{"p", ProtectSmsPassword("pw")}});
    fillRepairs(*m_shop);
    open();
}

// The shop comes from startShop and is deleted after each test. w comes from forms() and is only
// hidden.
void TestQuji::cleanup() {
    if (w) w->hide();
    w = nullptr;
    delete m_shop;
    m_shop = nullptr;
}

// Hides any window already open and logs in as `who` before forms().quji is shown. It then clears
// the recorded messages so that each test counts only its own.
void TestQuji::open(const QString& who) {
    if (w) w->hide();
    m_shop->loginHolding(who, "维修后取机");
    w = forms().quji;
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    m_shop->seam.clear();
}

void TestQuji::searchFor(int column, const QString& text) {
    w->ComboBox1->setCurrentIndex(column);
    w->Edit1->setText(text);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
}

// The queued script handles the next modal dialog, cast to the pick-up dialog, and returns 0 as
// its result. It is queued before N3 fires because the dialog is modal.
void TestQuji::pickUp(const std::function<void(Tqujidengji*)>& inside) {
    m_shop->seam.modalScripts << [inside](QDialog* d) {
        inside(static_cast<Tqujidengji*>(d));
        return 0;
    };
    w->N3->trigger();
}

// The main window's N53 shows the repair list modally, and the queued script closes it at once.
void TestQuji::mainCommandShowsTheList() {
    w->hide();
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    forms().main->N53->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"quji"});
    QCOMPARE(w->windowTitle(), QString("维修后取机登记"));
}

void TestQuji::listAndFooter() {
    // Only 0000000004 is left out, the one already picked up.
    db::Query* list = DM1()->ADOQuery15;
    QCOMPARE(numbers(list), (QStringList{"0000000001", "0000000002", "0000000003"}));
    QVERIFY(list->paged());
    QCOMPARE(w->ComboBox1->currentText(), QString("机型"));
    QCOMPARE(w->ComboBox1->count(), 3);
    QCOMPARE(w->DBGridEh1->columnTitle("维修费"), QString("维修费报价"));
    QCOMPARE(w->DBGridEh1->footerText("联系电话"), QString("合计次数/维修费"));
    QCOMPARE(w->DBGridEh1->footerText("故障现象"), QString("3"));
    QCOMPARE(w->DBGridEh1->footerText("维修费"), QString("170"));
    QVERIFY(!w->DBGridEh1->isFieldShown("备注"));
}

void TestQuji::search_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("model") << 0 << "华为" << QStringList{"0000000001", "0000000003"};
    QTest::newRow("customer") << 1 << "七" << QStringList{"0000000002"};
    QTest::newRow("telephone") << 2 << "0003" << QStringList{"0000000003"};
    // The last two rows check that a picked-up repair is not found and that % matches only a
    // literal percent sign, of which there is none.
    QTest::newRow("picked up is not listed") << 0 << "苹果" << QStringList{};
    QTest::newRow("wildcards taken literally") << 0 << "%" << QStringList{};
}

void TestQuji::search() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    searchFor(column, text);
    QCOMPARE(numbers(DM1()->ADOQuery15), found);
    // BitBtn5 brings back the whole list of three, and the search raises no message.
    w->BitBtn5->click();
    QCOMPARE(numbers(DM1()->ADOQuery15).size(), 3);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestQuji::pickUpWritesBothRows() {
    // Row 2 is 0000000003 (孙八). The one answer confirms the check question that comes before
    // saving.
    DM1()->ADOQuery15->setCurrentRow(2);
    m_shop->seam.answers = {true};
    pickUp([](Tqujidengji* d) {
        d->Edit14->setText("80");
        d->Edit11->setText("换屏");
        d->Edit4->setText(" 孙八先生 ");
        d->Edit6->setText("13900000033");
        d->Edit8->setText("已换屏");
        // Account index 2 is stored as 微信.
        d->RadioGroup1->setItemIndex(2);
        d->DateTimePicker1->setDate(QDate(2024, 3, 6));
        save(d);
        QVERIFY(!d->isVisible());
    });
    QCOMPARE(m_shop->seam.texts(), (QStringList{kCheck, kPickedUp}));
    QVERIFY(m_shop->seam.last().autoClose);
    // The repair row keeps the name as typed, blanks included, while the cash-book row below gets
    // it trimmed. The operator is kAdministrator, the user open() logged in as.
    QCOMPARE(m_shop->rows("select 标志, 维修费, 取机日期, 故障原因, 取机经手人, 备注, 顾客姓名, "
                          "联系电话, 收款账户, 送修日期, 串码 from 返修记录 where 编号 = "
                          "'0000000003'"),
             (QList<QStringList>{{"Y", "80", "2024-3-6", "换屏", kAdministrator, "已换屏",
                                  " 孙八先生 ", "13900000033", "微信", "2024-3-3", "S3"}}));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{
            {"2024-3-6", "10:30:15", "维修费用", "80", "微信", "孙八先生", kAdministrator}}));
    // The phone leaves the list of phones in repair.
    QCOMPARE(numbers(DM1()->ADOQuery15), (QStringList{"0000000001", "0000000002"}));
}

void TestQuji::pickUpDialogFields() {
    DM1()->ADOQuery15->setCurrentRow(0);
    QStringList shown;
    QString account;
    bool pickerEnabled = false;
    // This text is left in the fee-reason field from an earlier use, and the expected values show
    // the dialog shows that field empty.
    forms().qujidengji->Edit11->setText("上次的");
    pickUp([&](Tqujidengji* d) {
        for (QLineEdit* field :
             {d->Edit10, d->Edit7, d->Edit1, d->Edit2, d->Edit3, d->Edit12, d->Edit13, d->Edit4,
              d->Edit6, d->Edit9, d->Edit14, d->Edit11, d->Edit8})
            shown << field->text();
        // Values are captured inside the script and checked after the dialog has closed.
        account = QString::number(d->RadioGroup1->itemIndex());
        pickerEnabled = d->DateTimePicker1->isEnabled();
        QCOMPARE(d->DateTimePicker1->date(), QDate(2024, 3, 7));
        QCOMPARE(d->windowTitle(), QString("取机登记"));
        QTRY_VERIFY(d->Edit14->hasFocus());
        QVERIFY(d->Edit10->isReadOnly() && d->Edit1->isReadOnly() && d->Edit9->isReadOnly());
        QVERIFY(!d->Edit4->isReadOnly() && !d->Edit6->isReadOnly() && !d->Edit14->isReadOnly());
    });
    QCOMPARE(shown, (QStringList{"0000000001", "2024-3-1", "S1", "华为P60", "黑色", "天音", "全套",
                                 " 赵六 ", "13900000001", "不开机", "50", "", "屏裂"}));
    QCOMPARE(account, QString("0"));
    QVERIFY(pickerEnabled);
    // Closed without saving: nothing written, the list read again.
    QCOMPARE(m_shop->count("收支记录"), 0);
    QCOMPARE(m_shop->count("返修记录", "取机日期 is null"), 3);
    QCOMPARE(m_shop->seam.modalShown, QStringList{"qujidengji"});
}

// Blank fee text is booked as 0 in both rows. The account left at index 0 is stored as 现金, and the
// cash-book name is trimmed to 赵六.
void TestQuji::pickUpEmptyFeeBooksZero() {
    m_shop->seam.answers = {true};
    pickUp([](Tqujidengji* d) {
        d->Edit14->setText("  ");
        save(d);
    });
    QCOMPARE(m_shop->rows("select 维修费, 收款账户 from 返修记录 where 编号 = '0000000001'"),
             (QList<QStringList>{{"0", "现金"}}));
    QCOMPARE(m_shop->rows("select 类别, 金额, 顾客姓名 from 收支记录"),
             (QList<QStringList>{{"维修费用", "0", "赵六"}}));
}

// A refused check question keeps the dialog open and writes neither row.
void TestQuji::pickUpCancelledWritesNothing() {
    m_shop->seam.answers = {false};
    bool stillShown = false;
    pickUp([&stillShown](Tqujidengji* d) {
        d->Edit14->setText("80");
        save(d);
        stillShown = d->isVisible();
    });
    QVERIFY(stillShown);
    QCOMPARE(m_shop->seam.texts(), QStringList{kCheck});
    QCOMPARE(m_shop->count("收支记录"), 0);
    QCOMPARE(m_shop->count("返修记录", "取机日期 is null"), 3);
}

void TestQuji::failingCashBookRowKeepsRepairInRepair() {
    // The trigger makes every insert into 收支记录 fail, so the second write of the pick-up fails.
    m_shop->exec(
        "create trigger 拒绝 before insert on 收支记录 begin "
        "select raise(abort, '收支记录写不进去'); end");
    m_shop->seam.answers = {true};
    bool stillShown = false;
    pickUp([&stillShown](Tqujidengji* d) {
        d->Edit14->setText("80");
        save(d);
        stillShown = d->isVisible();
    });
    // Two messages appear: the check question and an error. The repair row keeps N, 50 and no
    // date, so its update does not stand without the cash-book row.
    QVERIFY(stillShown);
    QCOMPARE(m_shop->seam.messages.size(), 2);
    QVERIFY(!m_shop->seam.shown(kPickedUp));
    QCOMPARE(m_shop->rows("select 标志, 维修费, ifnull(取机日期, '-') from 返修记录 where 编号 = "
                          "'0000000001'"),
             (QList<QStringList>{{"N", "50", "-"}}));
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// The row is changed to picked up while the dialog is open. Saving then reports an error, books
// nothing, and leaves the fee of 10 and the date written meanwhile.
void TestQuji::pickUpOfRepairPickedUpMeanwhile() {
    m_shop->seam.answers = {true};
    pickUp([this](Tqujidengji* d) {
        m_shop->exec(
            "update 返修记录 set 标志 = 'Y', 取机日期 = '2024-03-05', 维修费 = 10 "
            "where 编号 = '0000000001'");
        d->Edit14->setText("80");
        save(d);
    });
    QCOMPARE(m_shop->seam.messages.size(), 2);
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QVERIFY(!m_shop->seam.shown(kPickedUp));
    QCOMPARE(m_shop->count("收支记录"), 0);
    QCOMPARE(m_shop->rows("select 维修费, 取机日期 from 返修记录 where 编号 = '0000000001'"),
             (QList<QStringList>{{"10", "2024-3-5"}}));
}

void TestQuji::pickedUpSerialRegistersAgain() {
    m_shop->seam.answers = {true};
    // Picks up the current row, 0000000001 with serial S1, saving without edits.
    pickUp(save);
    Tsongxiu* registration = forms().songxiu;
    registration->show();
    registration->Edit1->setText("S1");
    m_shop->seam.clear();
    m_shop->seam.answers = {false};
    // Registering S1 again succeeds, and the no answer declines printing the repair slip. S1 then
    // has two repair rows.
    registration->BitBtn1->click();
    registration->hide();
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机送修登记成功！打印维修单吗？确定打印，取消不打印！"});
    QCOMPARE(m_shop->count("返修记录", "串码 = 'S1'"), 2);
}

// With no repairs, neither the menu command nor a double click opens the pick-up dialog or shows a
// message.
void TestQuji::emptyListOpensNoDialog() {
    m_shop->exec("delete from 返修记录");
    w->BitBtn5->click();
    w->N3->trigger();
    emit w->DBGridEh1->doubleClicked(QModelIndex());
    QCOMPARE(m_shop->seam.modalShown, QStringList());
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// The search lists two repairs and the second is chosen: the questions do
// not bring the list back to its first row.
void TestQuji::deleteTakesChosenRepair() {
    // The search lists 0000000001 and 0000000003. Row 1 is 0000000003, the one deleted after three
    // confirmations.
    searchFor(0, "华为");
    DM1()->ADOQuery15->setCurrentRow(1);
    m_shop->seam.answers = {true, true, true};
    w->BitBtn9->click();
    QCOMPARE(m_shop->seam.texts(),
             (QStringList{kDeleteQuestion, "再次核对：" + kDeleteQuestion,
                          "第三次核对：" + kDeleteQuestion, "手机送修历史删除成功！"}));
    QCOMPARE(m_shop->rows("select 编号 from 返修记录 order by 编号"),
             (QList<QStringList>{{"0000000001"}, {"0000000002"}, {"0000000004"}}));
    QCOMPARE(m_shop->count("收支记录"), 0);
    // The whole list again.
    QCOMPARE(numbers(DM1()->ADOQuery15), (QStringList{"0000000001", "0000000002"}));
}

void TestQuji::deleteRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("last");
    // A clerk is refused before any question. Cancelling the third question stops the delete, and
    // all four rows stay.
    QTest::newRow("clerk") << "张三" << QList<bool>{} << "对不起，只有系统管理员有删除的权限！";
    QTest::newRow("third question cancelled")
        << kAdministrator << QList<bool>{true, true, false} << "第三次核对：" + kDeleteQuestion;
}

void TestQuji::deleteRefusals() {
    QFETCH(QString, who);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, last);
    open(who);
    m_shop->seam.answers = answers;
    w->BitBtn9->click();
    QCOMPARE(m_shop->seam.last().text, last);
    QCOMPARE(m_shop->count("返修记录"), 4);
}

// sent holds the number and text the service should receive, or nothing when no SMS goes. The
// preset greets the customer of 0000000003 by name.
void TestQuji::reminderSms_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("typed");  // "=" keeps the preset
    QTest::addColumn<QStringList>("sent");
    const QString preset = "尊敬的孙八！您的手机已经维修完毕，请及时取走！谢谢！";
    QTest::newRow("the chosen row of a search")
        << "华为" << 1 << true << true << "=" << QStringList{"13900000003", preset + "【华强】"};
    QTest::newRow("edited text") << "华为" << 1 << true << true << " 明天来取 "
                                 << QStringList{"13900000003", "明天来取【华强】"};
    // Row 0 of the 小米 search is 0000000002, which has no telephone. The question is still asked,
    // but nothing is sent.
    QTest::newRow("no number") << "小米" << 0 << true << true << "=" << QStringList{};
    QTest::newRow("question cancelled") << "华为" << 1 << false << true << "=" << QStringList{};
    QTest::newRow("dialog cancelled") << "华为" << 1 << true << false << "=" << QStringList{};
    QTest::newRow("text emptied") << "华为" << 1 << true << true << "  " << QStringList{};
}

void TestQuji::reminderSms() {
    QFETCH(QString, search);
    QFETCH(int, row);
    QFETCH(bool, answer);
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    searchFor(0, search);
    DM1()->ADOQuery15->setCurrentRow(row);
    m_shop->seam.answers = {answer};
    QString preset;
    m_shop->seam.modalScripts << [&](QDialog* d) {
        auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
        preset = memo->toPlainText();
        if (typed != "=") memo->setPlainText(typed);
        // Returning Rejected without a click stands for a cancelled dialog. Otherwise BitBtn1 is
        // clicked and the dialog's own result is returned.
        if (!confirm) return int(QDialog::Rejected);
        d->findChild<QPushButton*>("BitBtn1")->click();
        return d->result();
    };
    w->N1->trigger();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSmsQuestion});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    const QList<SmsService::Call> calls = service().calls();
    // Each sent SMS is one call carrying a number and a text, so sent.size() / 2 calls are
    // expected: 1 or 0.
    QCOMPARE(calls.size(), sent.size() / 2);
    if (!sent.isEmpty()) {
        QCOMPARE(preset, QString("尊敬的孙八！您的手机已经维修完毕，请及时取走！谢谢！"));
        // The first four call parameters are the trimmed account, the unprotected password, the
        // trimmed number, and the trimmed text followed by the signature in 【】.
        QCOMPARE(calls[0].params.mid(0, 4), (QStringList{"shop", "pw"} + sent));
    }
    // A script left unused, in cases where no dialog opens, is dropped so it cannot answer a later
    // dialog.
    m_shop->seam.modalScripts.clear();
    // The whole list again.
    QCOMPARE(numbers(DM1()->ADOQuery15).size(), 3);
}

QTEST_MAIN(TestQuji)
#include "tst_quji.moc"
