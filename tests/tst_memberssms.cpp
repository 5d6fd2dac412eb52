// The member window's messages against a real SOAP service on loopback:
// one member with the member text, a member without a mobile, and the
// group send through the member picker, which opens showing its columns.
#include <QCheckBox>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

#include "aftersales/xinhuiyuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "shopfixture.h"
#include "sms/duanxinhuiyuanfrm.h"
#include "sms/smssettings.h"
#include "sms/smstexts.h"
#include "smsservice.h"

namespace {

// Function-local static, so one SmsService runs for the whole executable: initTestCase starts it,
// cleanupTestCase stops it, each init asks it for a new shop, and every test reads its call log
// through this same instance.
SmsService& service() {
    static SmsService instance;
    return instance;
}

// Types `text` into the text dialog and confirms it with "确定".
int confirmText(QDialog* dialog, const QString& text) {
    // Controls are found by object name; findChild gives null for a missing name, so a renamed
    // control crashes here rather than failing the compare.
    dialog->findChild<QPlainTextEdit*>("Memo1")->setPlainText(text);
    dialog->findChild<QPushButton*>("BitBtn1")->click();
    // The script's return value is whatever result the button's handler left on the dialog, not a
    // code fixed by the test.
    return dialog->result();
}

// The width a cell needs to show its text whole, as the list's delegate
// measures it.
int neededWidth(const QTableView* list, const QModelIndex& index) {
    // The option is built from the list itself and carries its font, so the delegate measures with
    // the font the view paints in; only the width of the hint is used.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    return list->itemDelegate()->sizeHint(option, index).width();
}

}  // namespace

// Qt Test runs init before and cleanup after every test slot, so each slot gets its own shop while
// the SMS service and the forms outlive them.
class TestMembersSms : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void oneMember();
    void memberWithoutMobile_data();
    void memberWithoutMobile();
    void groupThroughThePicker();
    void groupCancelledSendsNothing();
    void pickerOpensShowingItsColumns();

  private:
    Txinhuiyuan* showMembers(const QString& card);
    SmsSettings settings() const;

    // Owned by the test object: created in init, deleted and reset to null in cleanup.
    ShopFixture* m_shop = nullptr;
};

void TestMembersSms::initTestCase() {
    // A failure in initTestCase stops the whole run, so no test runs against a service that is
    // down.
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestMembersSms::cleanupTestCase() { service().stop(); }

void TestMembersSms::init() {
    // The extra parentheses allow the assignment inside QVERIFY; a null shop fails here, before
    // exec is reached.
    QVERIFY((m_shop = service().startShop()));
    // The password is stored through ProtectSmsPassword, yet oneMember expects plain "pw" among
    // the sendSMS parameters, so the sending path must turn it back.
    m_shop->exec("update 短信设置 set 用户帐户 = '店铺账户', 用户密码 = :p, 签名 = '小店'",
                 {{"p", ProtectSmsPassword("pw")}});
    // V001 has spaces around name and mobile, which oneMember expects trimmed; V002's mobile is
    // blanks only; V003 has a plain mobile.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values "
        "('V001', ' 张三 ', ' 13900000001 ', 10), ('V002', '李四', '  ', 0), "
        "('V003', '王五', '13900000003', 0)");
    // Clearing after login drops messages recorded during setup, so later comparisons of
    // seam.texts() see only the test's own messages.
    m_shop->loginAs(kAdministrator);
    m_shop->seam.clear();
}

void TestMembersSms::cleanup() {
    // The member window belongs to forms() and outlives the shop, so it is hidden before the shop
    // it reads from is deleted.
    forms().xinhuiyuan->hide();
    delete m_shop;
    m_shop = nullptr;
}

Txinhuiyuan* TestMembersSms::showMembers(const QString& card) {
    Txinhuiyuan* w = forms().xinhuiyuan;
    w->show();
    // Moves the member query's cursor to the card's row; the window's actions work on the current
    // row. An unknown card leaves the cursor at eof.
    db::Query* list = DM1()->ADOQuery34;
    for (list->first(); !list->eof() && list->text("会员卡号") != card; list->next()) {
    }
    // Messages raised while the window opens are dropped here.
    m_shop->seam.clear();
    return w;
}

// Loaded from the shop's own settings, so the expected text carries the same signature the window
// sends with.
SmsSettings TestMembersSms::settings() const { return LoadSmsSettings(); }

void TestMembersSms::oneMember() {
    Txinhuiyuan* w = showMembers("V001");
    // Scripts are taken in order, one per modal dialog shown; here the first dialog is the text
    // dialog.
    m_shop->seam.modalScripts << [](QDialog* d) { return confirmText(d, " 周末到店有礼 "); };
    w->N1->trigger();
    QCOMPARE(m_shop->seam.texts(), QStringList{"确实对该会员发送短信吗？"});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    QCOMPARE(m_shop->seam.modalShown, QStringList{"duanxinneirong"});
    const QList<SmsService::Call> calls = service().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].op, QString("sendSMS"));
    // Only the first four parameters are compared: account, password, the trimmed mobile, and the
    // escaped member text built from the trimmed name and the trimmed text the script typed.
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"店铺账户", "pw", "13900000001",
                          EscapeSmsText(MemberSmsText(settings(), "张三", "周末到店有礼"))}));
}

// Both rows must end with no dialog and no call: V002 is answered yes but has only blanks as its
// mobile; V003 has a mobile but the question is declined.
void TestMembersSms::memberWithoutMobile_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("answer");
    QTest::newRow("blank mobile") << "V002" << true;
    QTest::newRow("cancelled question") << "V003" << false;
}

void TestMembersSms::memberWithoutMobile() {
    QFETCH(QString, card);
    QFETCH(bool, answer);
    Txinhuiyuan* w = showMembers(card);
    // The queued answer is what the question receives.
    m_shop->seam.answers << answer;
    w->N3->trigger();  // the popup item
    QCOMPARE(m_shop->seam.texts(), QStringList{"确实对该会员发送短信吗？"});
    QVERIFY(m_shop->seam.modalShown.isEmpty());
    QVERIFY(service().calls().isEmpty());
}

void TestMembersSms::groupThroughThePicker() {
    Txinhuiyuan* w = showMembers("V001");
    m_shop->seam.modalScripts << [](QDialog* d) { return confirmText(d, "新品到店"); };
    // Captured by reference, so the script can record the count while the picker is still open.
    int listed = 0;
    m_shop->seam.modalScripts << [&listed](QDialog* d) {
        auto* picker = static_cast<Tduanxinhuiyuan*>(d);
        // Read inside the script, while the picker's query is open: all three members are listed,
        // V002 included despite its blank mobile.
        listed = DM1()->ADOQuery57->recordCount();
        // With V003 unchecked and V002 having no mobile, only V001's number is sent, giving the
        // single call checked below.
        picker->setChecked(2, false);  // V003
        picker->BitBtn1->click();
        return int(QDialog::Accepted);
    };
    w->N2->trigger();
    // first() is the group question; the comparison does not depend on any message that follows
    // it.
    QCOMPARE(m_shop->seam.messages.first().text, QString("确实要群发短信吗？"));
    QCOMPARE(m_shop->seam.messages.first().title, QString("询问"));
    QCOMPARE(m_shop->seam.modalShown, (QStringList{"duanxinneirong", "duanxinhuiyuan"}));
    QCOMPARE(listed, 3);
    const QList<SmsService::Call> calls = service().calls();
    QCOMPARE(calls.size(), 1);
    // The group text takes no member name, unlike the member text in oneMember.
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"店铺账户", "pw", "13900000001",
                          EscapeSmsText(GroupSmsText(settings(), "新品到店"))}));
}

void TestMembersSms::groupCancelledSendsNothing() {
    Txinhuiyuan* w = showMembers("V001");
    // The script types text but returns Rejected without pressing the button, so the picker must
    // never open and nothing is sent.
    m_shop->seam.modalScripts << [](QDialog* d) {
        d->findChild<QPlainTextEdit*>("Memo1")->setPlainText("新品到店");
        return int(QDialog::Rejected);
    };
    // Goes through the menu button's second action instead of N2, so this route into the group
    // send is covered as well.
    w->RzMenuButton1->menu()->actions().at(1)->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"duanxinneirong"});
    QVERIFY(service().calls().isEmpty());
}

// As it opens, every member is checked under the labelled select-all box,
// and every column stands whole in the list: names and mobile numbers are
// not cut.
void TestMembersSms::pickerOpensShowingItsColumns() {
    // V004's long name, full mobile, fractional points and start date make the widest cells the
    // picker has to fit.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 起用日期) values "
        "('V004', '欧阳慕容晓明', '13912345678', 12345.5, '2024-03-01')");
    Txinhuiyuan* w = showMembers("V001");
    m_shop->seam.modalScripts << [](QDialog* d) { return confirmText(d, "新品到店"); };
    QString checkLabel;
    QStringList checks;
    QStringList cut;
    m_shop->seam.modalScripts << [&](QDialog* d) {
        auto* picker = static_cast<Tduanxinhuiyuan*>(d);
        // The label is kept only when the box is checked, so an unchecked box yields an empty
        // label and fails the compare against the select-all label.
        checkLabel = picker->CheckBox1->isChecked() ? picker->CheckBox1->text() : QString();
        QTableView* list = picker->DBAdvListView1;
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            checks << (picker->isChecked(row) ? "checked" : "not checked");
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // Hidden columns are skipped; for every shown cell narrower than the delegate
                // needs, its text is collected for the failure message.
                if (list->isColumnHidden(column)) continue;
                if (list->columnWidth(column) < neededWidth(list, index))
                    cut << index.data().toString();
            }
        }
        // The header's length is the summed width of its sections; more than the viewport width
        // means part of the columns lies beyond the visible area.
        const int columns = list->horizontalHeader()->length();
        if (columns > list->viewport()->width())
            cut << QStringLiteral("%1 px of columns in a list %2 px wide")
                       .arg(columns)
                       .arg(list->viewport()->width());
        // Rejected, so the test sends nothing.
        return int(QDialog::Rejected);
    };
    w->N2->trigger();
    QCOMPARE(m_shop->seam.modalShown, (QStringList{"duanxinneirong", "duanxinhuiyuan"}));
    QCOMPARE(checkLabel, QString("全选"));
    // Four rows: V001 to V003 from init plus V004.
    QCOMPARE(checks, QStringList(4, "checked"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
}

QTEST_MAIN(TestMembersSms)
#include "tst_memberssms.moc"
