// The direct stock-out: one phone of the stock query's list sold from its
// popup menu, the exact rows of the save, the member and the purchase SMS
// (against the loopback SOAP service), the refusals, the printed slip and
// the refreshed list.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/settings.h"
#include "layoutreading.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/db/query.h"
#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"
#include "sms/smssettings.h"
#include "smsservice.h"

namespace {

// One SMS service for the whole run, created on first use: initTestCase starts it, cleanupTestCase
// stops it, and each init takes a new shop from it, so every test function runs against a fresh
// database on the same service.
SmsService& service() {
    static SmsService instance;
    return instance;
}

// The question that follows a successful save. Whatever the seam answers to it decides whether the
// slip is printed; saleWithoutCard queues that answer.
const QString kSaved = "保存成功!打印出库单吗?";
const QString kOperator = "张三";

using Fill = std::function<void(Tzhijiechuku*)>;

// Gives the text just after the first occurrence of a label, or an empty string when the label is
// missing or is the last text. For example {"单据编号：", "0000000001"} gives "0000000001". The no-card
// slip relies on the empty result for the points labels.
QString after(const QStringList& texts, const QString& text) {
    const qsizetype at = texts.indexOf(text);
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
}

// Types the card and presses Return in the field, so the window's own Return handling runs the
// member lookup as it would for a user.
void enterCard(Tzhijiechuku* w, const QString& card) {
    w->Edit11->setFocus();
    w->Edit11->setText(card);
    QTest::keyClick(w->Edit11, Qt::Key_Return);
}

}  // namespace

// Each test function gets its own shop from init and loses it in cleanup, so no row written by one
// test is seen by the next.
class TestZhijiechuku : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saleWithCardOnEarlierDate();
    void saleWithoutCard_data();
    void saleWithoutCard();
    void showingResetsTheWindow();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void phoneSoldMeanwhileIsRefused();
    void commandNeedsRightAndPhone_data();
    void commandNeedsRightAndPhone();
    void memberSearchPicksMember();
    void priceTakesDigitsAndPoint();
    void enterChainsEndOnSave_data();
    void enterChainsEndOnSave();
    void printErrorKeepsWindowOpen();

  private:
    // Logs in `name`, opens the stock query and waits for it to show. The default right lets the
    // operator sell.
    void dock(const QString& name, const QStringList& rights = {"手机出库(销售)"});
    void choosePhone(const QString& serial);
    // Opens the window on `serial` through the popup menu, runs `fill` and,
    // when `save` is set, clicks "保存". True when the window closed itself.
    bool sell(const QString& serial, const Fill& fill, bool save = true);
    QStringList listedSerials() const;
    // Six readings that a save would change: the counts of slips, slip lines, cash book rows and
    // ledger rows, the remaining serials in order, and all member points. Equal readings before
    // and after show that nothing was written.
    QList<QStringList> written() const {
        QList<QStringList> all;
        for (const char* sql :
             {"select count(*) from 出库单", "select count(*) from 出库明细",
              "select group_concat(串码) from (select 串码 from 库存资料 order by 串码)",
              "select count(*) from 收支记录", "select group_concat(积分) from 会员卡信息",
              "select count(*) from 流水记录"})
            all << m_shop->rows(sql).value(0);
        return all;
    }

    // Owned here: init creates it and cleanup deletes it.
    ShopFixture* m_shop = nullptr;
    Tkucunchaxun* m_query = nullptr;
};

void TestZhijiechuku::initTestCase() {
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestZhijiechuku::cleanupTestCase() { service().stop(); }

// Two members, one of them with an empty phone, and three phones: two Huawei at 总店 and one Xiaomi
// at 分店. The shop setting 预览 = 否 makes a confirmed print go straight to the fixture's printer.
void TestZhijiechuku::init() {
    QVERIFY((m_shop = service().startShop()));
    StoreSaleSmsSettings(*m_shop);
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values "
        "('VIP001', '王五', '13900000009', 100), ('VIP002', '赵六', '', 5)");
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, "
        "提成标准, 入库日期) values "
        "('AAA111', '华为P60', '全套', '黑色', '天音', 3000, 3200, 3500, '总店', 50, "
        "'2024-03-01'), "
        "('AAA222', '华为P60', '全套', '白色', '天音', 3000, 3200, 3600, '总店', 50, "
        "'2024-03-02'), "
        "('BBB221', '小米14', '裸机', '白色', '爱施德', 2000, 2200, 2600, '分店', 30, "
        "'2024-03-03')");
    WriteSetting("店铺名称", "华强手机店");
    WriteSetting("地址电话", "深圳华强北");
    WriteSetting("预览", "否");
    m_query = forms().kucunchaxun;
    // That test logs in operators of its own.
    if (qstrcmp(QTest::currentTestFunction(), "commandNeedsRightAndPhone") != 0) dock(kOperator);
}

// Undocks the forms from the main window when there is one, then deletes the shop so the next init
// starts from an empty database.
void TestZhijiechuku::cleanup() {
    if (forms().main) forms().main->Undock(3);
    delete m_shop;
    m_shop = nullptr;
}

// Every login also holds 库存明细查询, so operators with no rights listed (the administrator and "no
// right" rows) still reach the query. The seam is cleared at the end so that messages from logging
// in and opening the query are not counted by the tests.
void TestZhijiechuku::dock(const QString& name, const QStringList& rights) {
    QStringList all = rights;
    all << "库存明细查询";
    m_shop->loginAs(name, all);
    forms().main->N17->trigger();
    QTRY_VERIFY(m_query->isVisible());
    m_shop->seam.clear();
}

// Walks the rows of the query the grid shows, makes the matching row current in the grid, and
// checks that the query's current record followed the grid. A serial that is not listed fails the
// test.
void TestZhijiechuku::choosePhone(const QString& serial) {
    const db::Query* phones = DM1()->ADOQuery26;
    for (int row = 0; row < phones->recordCount(); ++row)
        if (phones->value(row, "串码").toString() == serial) {
            m_query->DBGridEh1->setCurrentIndex(m_query->DBGridEh1->model()->index(row, 0));
            QCOMPARE(phones->text("串码"), serial);
            return;
        }
    QFAIL(qPrintable("the list does not hold " + serial));
}

// The modal script is queued before N1 is triggered. It captures `fill`, `save` and `closed` by
// reference, so it must run while the command shows the window, before sell returns. Its return
// value is the dialog's result.
bool TestZhijiechuku::sell(const QString& serial, const Fill& fill, bool save) {
    choosePhone(serial);
    bool closed = false;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        auto* w = static_cast<Tzhijiechuku*>(dialog);
        fill(w);
        if (save) w->BitBtn1->click();
        closed = !w->isVisible();
        return w->result();
    };
    m_query->N1->trigger();
    return closed;
}

// Reads the same query the grid shows, so it reflects whatever filter and refresh the stock query
// last applied.
QStringList TestZhijiechuku::listedSerials() const {
    QStringList serials;
    const db::Query* phones = DM1()->ADOQuery26;
    for (int row = 0; row < phones->recordCount(); ++row)
        serials << phones->value(row, "串码").toString();
    return serials;
}

// A member's sale dated back: the slip and its line on the chosen date, the
// cash book and the ledger on today; the printed slip shows the ledger's
// points; the phone leaves the filtered list.
void TestZhijiechuku::saleWithCardOnEarlierDate() {
    // The filter "华为" leaves the two P60s. Points are a tenth of the price: 3500 gives 350, and
    // the edited 3400 gives 340.
    WriteSetting("规格", "A4");
    m_query->Edit5->setText("华为");
    QCOMPARE(listedSerials(), (QStringList{"AAA111", "AAA222"}));
    const bool closed = sell("AAA111", [](Tzhijiechuku* w) {
        QCOMPARE(w->Edit1->text(), QString("AAA111"));
        QCOMPARE(w->Edit13->text(), QString("总店"));
        QCOMPARE(w->Edit7->text(), QString("3500"));
        QCOMPARE(w->Edit10->text(), QString("350"));
        w->Edit7->setText("3400");
        QCOMPARE(w->Edit10->text(), QString("340"));
        enterCard(w, "VIP001");
        QCOMPARE(w->ComboBox2->currentText(), QString("王五"));
        QCOMPARE(w->ComboBox3->currentText(), QString("13900000009"));
        QCOMPARE(w->Edit14->text(), QString("100"));
        w->ComboBox5->setEditText("老客户");
        // The slip and its line take this date. The cash book and the ledger stay on the shop's
        // today, 2024-3-7 10:30:15.
        w->DateTimePicker1->setDate(QDate(2024, 3, 1));
        // Item 2 is stored as the account 微信; the default item 0 is 现金, as the no-card test shows.
        w->RadioGroup1->setItemIndex(2);
    });

    QVERIFY(closed);
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    // The first slip number in an empty 出库单 table.
    QCOMPARE(forms().zhijiechuku->Label18->text(), QString("0000000001"));
    // The totals come from the phone: cost 3000, floor 3200, and the price as edited, 3400. Dates
    // are stored without zero padding.
    QCOMPARE(m_shop->rows("select 编号, 合计进价, 合计售价, 合计底价, 日期, 经手人 from 出库单"),
             (QList<QStringList>{{"0000000001", "3000", "3400", "3200", "2024-3-1", kOperator}}));
    // ifnull turns the unset salesman and commission into empty strings so they compare as "".
    QCOMPARE(m_shop->rows("select 经手人, 收款账户, 会员卡号, 当前库, 顾客名称, 联系电话, 备注, "
                          "出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, 供应商, "
                          "出库原因, ifnull(业务员, ''), ifnull(提成, '') from 出库明细"),
             (QList<QStringList>{{kOperator,     "微信",   "VIP001",     "总店",     "王五",
                                  "13900000009", "老客户", "0000000001", "2024-3-1", "AAA111",
                                  "华为P60",     "3000",   "3400",       "3200",     "全套",
                                  "黑色",        "天音",   "销售",       "",         ""}}));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, ifnull(顾客姓名, ''), 经手人 "
                     "from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "手机销售", "3400", "微信", "", kOperator}}));
    // VIP001 had 100 points and gains 340, giving 440. VIP002 keeps 5.
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"440"}, {"5"}}));
    QCOMPARE(m_shop->rows("select 出库单号, 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, "
                          "日期, 时间, 经手人 from 流水记录"),
             (QList<QStringList>{{"0000000001", "购物消费增加积分", "VIP001", "王五", "13900000009",
                                  "340", "购物消费", "2024-3-7", "10:30:15", kOperator}}));
    QCOMPARE(m_shop->rows("select 串码 from 库存资料 order by 串码"),
             (QList<QStringList>{{"AAA222"}, {"BBB221"}}));

    // Only the first four parameters of the single call are compared: the two credentials, the
    // member's phone and the text. The text carries the payment date, the amount and the new
    // total.
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费3400元。增加积分340分。现有积分440分"
                          "。【华强】"}));

    // No answers are queued, and one slip is still printed with the A4 setting.
    QCOMPARE(m_shop->printer.printed.size(), 1);
    const QStringList t = m_shop->printer.last().texts();
    QCOMPARE(t.first(), QString("华强手机店销售单"));
    QCOMPARE(after(t, "单据编号："), QString("0000000001"));
    QVERIFY(t.contains("AAA111"));
    QCOMPARE(after(t, "增加积分："), QString("340"));
    QCOMPARE(after(t, "现有积分："), QString("440"));
    QVERIFY(t.contains("深圳华强北"));

    // After the save the list is refreshed with its filter still "华为", so only AAA222 remains.
    QCOMPARE(listedSerials(), QStringList{"AAA222"});
}

// Paper setting against the expected page width: A4 is 210 mm, "120" is the 120 mm roll, and "241"
// also gives the 120 mm roll. In the last row the slip is declined, so the width is not used.
void TestZhijiechuku::saleWithoutCard_data() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("print");
    QTest::addColumn<double>("width");
    QTest::newRow("A4") << "A4" << true << 210.0;
    QTest::newRow("120") << "120" << true << 120.0;
    QTest::newRow("241 prints the 120 mm roll") << "241" << true << 120.0;
    QTest::newRow("not printed") << "A4" << false << 0.0;
}

// Without a card: no ledger row, no SMS, no points on the slip; the paper
// setting chooses between the A4 slip and the 120 mm roll.
void TestZhijiechuku::saleWithoutCard() {
    QFETCH(QString, paper);
    QFETCH(bool, print);
    QFETCH(double, width);
    WriteSetting("规格", paper);
    // Answers the print question that follows kSaved.
    m_shop->seam.answers = {print};

    QVERIFY(sell("BBB221", [](Tzhijiechuku* w) { w->ComboBox2->setEditText("散客"); }));

    // The date was left alone, so the line is dated today. The default account is 现金.
    QCOMPARE(m_shop->rows("select 出库单号, 会员卡号, 顾客名称, 售价, 出库日期 from 出库明细"),
             (QList<QStringList>{{"0000000001", "", "散客", "2600", "2024-3-7"}}));
    QCOMPARE(m_shop->rows("select 金额, 收款账户 from 收支记录"),
             (QList<QStringList>{{"2600", "现金"}}));
    QCOMPARE(m_shop->count("流水记录"), 0);
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"100"}, {"5"}}));
    QCOMPARE(service().callsWhenSent().size(), 0);
    // No filter is set, so the two unsold phones remain listed.
    QCOMPARE(listedSerials(), (QStringList{"AAA111", "AAA222"}));
    QCOMPARE(m_shop->printer.printed.size(), print ? 1 : 0);
    if (!print) return;
    const report::PreparedReport slip = m_shop->printer.last();
    QCOMPARE(slip.pages.first().size.width(), width);
    QVERIFY(slip.texts().contains("BBB221"));
    // No points lines on the slip: after finds neither label.
    QCOMPARE(after(slip.texts(), "增加积分："), QString());
    QCOMPARE(after(slip.texts(), "现有积分："), QString());
}

// Every showing starts afresh: whatever the last use left behind.
void TestZhijiechuku::showingResetsTheWindow() {
    // The first showing leaves a card, a remark, account 3, an old date, reason index 1 and the
    // search panel open, and closes without saving.
    sell(
        "AAA111",
        [](Tzhijiechuku* w) {
            enterCard(w, "VIP001");
            w->ComboBox5->setEditText("旧备注");
            w->RadioGroup1->setItemIndex(3);
            w->DateTimePicker1->setDate(QDate(2024, 1, 1));
            w->ComboBox1->setCurrentIndex(1);
            w->BitBtn7->click();
        },
        false);
    // BBB221's cost 2000, floor 2200 and price 2600, with points 260, must replace everything the
    // first showing left. The reason box holds two entries with 销售 first, the search panel is
    // hidden, and the price has focus.
    sell(
        "BBB221",
        [](Tzhijiechuku* w) {
            QCOMPARE(w->Edit1->text(), QString("BBB221"));
            QCOMPARE(w->Edit8->text(), QString("2000"));
            QCOMPARE(w->Edit6->text(), QString("2200"));
            QCOMPARE(w->Edit7->text(), QString("2600"));
            QCOMPARE(w->Edit10->text(), QString("260"));
            QCOMPARE(w->RadioGroup1->itemIndex(), 0);
            QCOMPARE(w->RadioGroup1->columnCount(), 2);
            for (QComboBox* box :
                 {static_cast<QComboBox*>(w->ComboBox2), static_cast<QComboBox*>(w->ComboBox3),
                  static_cast<QComboBox*>(w->ComboBox5)})
                QCOMPARE(box->currentText(), QString());
            QCOMPARE(w->Edit11->text(), QString());
            QCOMPARE(w->Edit14->text(), QString());
            QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
            QCOMPARE(w->ComboBox1->currentText(), QString("销售"));
            QCOMPARE(w->ComboBox1->count(), 2);
            QVERIFY(!w->GroupBox7->isVisible());
            QCOMPARE(w->focusWidget(), w->Edit7);
        },
        false);
    // Both showings went through the modal seam, and neither wrote a slip.
    QCOMPARE(m_shop->seam.modalShown, (QStringList{"zhijiechuku", "zhijiechuku"}));
    QCOMPARE(m_shop->count("出库单"), 0);
}

// The unknown card has spaces around it and is cleared on refusal. A card that exists stays in
// place after a refusal caused by its points. "35.0.0" is set with setText, not typed, so it
// passes the price field's key filter and reaches the save's own check.
void TestZhijiechuku::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cardAfter");
    QTest::newRow("unknown card") << " VIP999 "
                                  << "3500"
                                  << "350"
                                  << "此会员不存在！请重新刷卡或输入卡号后回车！"
                                  << "";
    QTest::newRow("points no number") << "VIP001"
                                      << "3500"
                                      << "abc"
                                      << "增加积分“abc”不是有效的数值。"
                                      << "VIP001";
    QTest::newRow("price no number") << ""
                                     << "35.0.0"
                                     << "350"
                                     << "售价“35.0.0”不是有效的数值。"
                                     << "";
}

// A refused save writes nothing and keeps the window open with its fields.
void TestZhijiechuku::refusalsWriteNothing() {
    QFETCH(QString, card);
    QFETCH(QString, price);
    QFETCH(QString, points);
    QFETCH(QString, message);
    QFETCH(QString, cardAfter);
    // Taken before the window opens, to be compared with the readings after the refused save.
    const QList<QStringList> before = written();
    QString cardLeft;
    const bool closed = sell(
        "AAA111",
        [&](Tzhijiechuku* w) {
            w->Edit7->setText(price);
            w->Edit11->setText(card);
            w->Edit10->setText(points);
            // Clears the seam so that only the message from this save is counted.
            m_shop->seam.clear();
            w->BitBtn1->click();
            // Read while the window is still open, since the refusal must not close it.
            cardLeft = w->Edit11->text();
        },
        false);
    QVERIFY(!closed);
    QCOMPARE(m_shop->seam.texts().value(0), message);
    QCOMPARE(m_shop->seam.texts().size(), 1);
    QCOMPARE(cardLeft, cardAfter);
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
}

// The list was older than the stock: the phone went meanwhile. Nothing is
// written, the list is refreshed and the window closes.
void TestZhijiechuku::phoneSoldMeanwhileIsRefused() {
    // The phone is deleted while the window is open, so the save, which is on by default, meets a
    // phone that is no longer in stock.
    const bool closed = sell("AAA111", [this](Tzhijiechuku*) {
        m_shop->exec("delete from 库存资料 where 串码 = 'AAA111'");
    });
    QVERIFY(closed);
    QCOMPARE(m_shop->seam.texts(), QStringList{"对不起！该手机已不在库存中，没有保存！"});
    QCOMPARE(m_shop->count("出库单"), 0);
    QCOMPARE(m_shop->count("出库明细"), 0);
    QCOMPARE(m_shop->count("收支记录"), 0);
    // The refresh drops AAA111 from the list although nothing was sold.
    QCOMPARE(listedSerials(), (QStringList{"AAA222", "BBB221"}));
}

// The administrator opens the window with no sales right. Without the right only the refusal
// message shows. A search matching no model leaves nothing to sell, so nothing is shown and no
// message appears.
void TestZhijiechuku::commandNeedsRightAndPhone_data() {
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("right held") << "李四" << QStringList{"手机出库(销售)"} << ""
                                << QStringList{"zhijiechuku"} << QStringList{};
    QTest::newRow("administrator")
        << "系统管理员" << QStringList{} << "" << QStringList{"zhijiechuku"} << QStringList{};
    QTest::newRow("no right") << "李四" << QStringList{} << "" << QStringList{}
                              << QStringList{"对不起，您没有销售手机的权限！"};
    QTest::newRow("empty list") << "李四" << QStringList{"手机出库(销售)"} << "没有的机型"
                                << QStringList{} << QStringList{};
}

void TestZhijiechuku::commandNeedsRightAndPhone() {
    QFETCH(QString, operatorName);
    QFETCH(QStringList, rights);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, messages);
    dock(operatorName, rights);
    m_query->Edit5->setText(search);
    // A phone is chosen only when the list is unfiltered; with the search set the list is empty.
    if (search.isEmpty()) choosePhone("AAA111");
    m_query->N1->trigger();
    QCOMPARE(m_shop->seam.modalShown, shown);
    QCOMPARE(m_shop->seam.texts(), messages);
}

// The search opens with its text focused; a card is looked up trimmed.
void TestZhijiechuku::memberSearchPicksMember() {
    // The search panel clears its old text and takes focus. Typing "赵" filters ADOQuery35 to
    // VIP002, and a double click fills the member and hides the panel. A typed card is trimmed
    // before lookup, and an unknown card keeps focus in the card field. The message here differs
    // from the one given at save time.
    sell(
        "AAA111",
        [](Tzhijiechuku* w) {
            w->Edit12->setText("旧的");
            w->BitBtn7->click();
            QVERIFY(w->GroupBox7->isVisible());
            QCOMPARE(w->Edit12->text(), QString());
            QVERIFY(HasWindowFocus(w->Edit12));
            QCOMPARE(TextsAround(w->Edit12), (QStringList{"卡号、姓名、联系电话包含", "|"}));
            w->Edit12->setText("赵");
            QCOMPARE(DM1()->ADOQuery35->recordCount(), 1);
            w->DBGridEh2->setCurrentIndex(w->DBGridEh2->model()->index(0, 0));
            emit w->DBGridEh2->doubleClicked(w->DBGridEh2->currentIndex());
            QVERIFY(!w->GroupBox7->isVisible());
            QCOMPARE(w->Edit11->text(), QString("VIP002"));
            QCOMPARE(w->ComboBox2->currentText(), QString("赵六"));
            QCOMPARE(w->Edit14->text(), QString("5"));
            enterCard(w, " VIP001 ");
            QCOMPARE(w->Edit11->text(), QString("VIP001"));
            QCOMPARE(w->ComboBox2->currentText(), QString("王五"));
            QCOMPARE(w->Edit14->text(), QString("100"));
            enterCard(w, "NOSUCH");
            QCOMPARE(w->focusWidget(), w->Edit11);
        },
        false);
    QCOMPARE(m_shop->seam.texts(), QStringList{"此卡号不存在！"});
}

// Clearing the price leaves "0". Typing "12a-3.5 " drops the letter, the minus and the space,
// leaving 123.5, and the points follow at a tenth: 12.35.
void TestZhijiechuku::priceTakesDigitsAndPoint() {
    sell(
        "AAA111",
        [](Tzhijiechuku* w) {
            w->Edit7->clear();
            QCOMPARE(w->Edit7->text(), QString("0"));
            w->Edit7->selectAll();
            TypeKeys(w->Edit7, "12a-3.5 ");
            QCOMPARE(w->Edit7->text(), QString("123.5"));
            QCOMPARE(w->Edit10->text(), QString("12.35"));
        },
        false);
}

// Two chains of Enter: price, reason, date, then 保存; and name, telephone, remark, then 保存.
void TestZhijiechuku::enterChainsEndOnSave_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("price") << "Edit7"
                           << "ComboBox1";
    QTest::newRow("reason") << "ComboBox1"
                            << "DateTimePicker1";
    QTest::newRow("date") << "DateTimePicker1"
                          << "BitBtn1";
    QTest::newRow("name") << "ComboBox2"
                          << "ComboBox3";
    QTest::newRow("telephone") << "ComboBox3"
                               << "ComboBox5";
    QTest::newRow("remark") << "ComboBox5"
                            << "BitBtn1";
}

// Enter moves on; the last step only focuses "保存", it does not save.
void TestZhijiechuku::enterChainsEndOnSave() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    sell(
        "AAA111",
        [&](Tzhijiechuku* w) {
            // Looked up by object name, so the data rows must match the window's widget names
            // exactly.
            auto* field = w->findChild<QWidget*>(from);
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(w->focusWidget()->objectName(), to);
        },
        false);
    // No slip is written, since Enter on the last field only moves focus to 保存.
    QCOMPARE(m_shop->count("出库单"), 0);
}

// A print that fails is shown; the sale stays saved, but the list is not
// refreshed and the window stays open.
void TestZhijiechuku::printErrorKeepsWindowOpen() {
    // The slip is saved before printing is tried, so the failed print leaves one slip. The list is
    // not refreshed and still shows the sold AAA111.
    WriteSetting("规格", "A4");
    m_shop->printer.noPrinter = true;
    const bool closed = sell("AAA111", [](Tzhijiechuku*) {});
    QVERIFY(!closed);
    QCOMPARE(m_shop->seam.texts(), (QStringList{kSaved, "没有安装打印机，不能打印。"}));
    QCOMPARE(m_shop->count("出库单"), 1);
    QVERIFY(listedSerials().contains("AAA111"));
}

QTEST_MAIN(TestZhijiechuku)
#include "tst_zhijiechuku.moc"
