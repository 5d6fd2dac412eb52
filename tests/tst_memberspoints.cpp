// Points redemption and the points ledger: the member found by card or by
// the search panel, the checks of a redemption and its one save, the four
// filters of the ledger, and the delete that gives a redemption's points
// back in the same save.
#include <QtTest>

#include "aftersales/duihuanfrm.h"
#include "aftersales/xiangxijilufrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// The last column reads "1" when the row has no 出库单号, as every redemption row does.
const QString kLedgerRow =
    "select 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 备注, 日期, 时间, 经手人, "
    "出库单号 is null from 流水记录 order by rowid";
// Refusal for rows that did not come from a redemption; deleteRefusals also expects it when the
// list is empty.
const QString kSaleRowRefused =
    "对不起，只有积分兑换产生的积分记录可以删除，手机退换货、商品和号卡销售后进行删除操作后自动产生"
    "该"
    "积分的负数记录！";

double pointsOf(ShopFixture& shop, const QString& card) {
    return shop.scalar("select 积分 from 会员卡信息 where 会员卡号 = :c", {{"c", card}}).toDouble();
}

// Two members, a sale's ledger row for each and a redemption of V002.
void fillLedger(ShopFixture& shop) {
    // X_9 and 王%五 contain LIKE wildcards; searchPanelPicksTheMember and ledgerFilters use them to
    // show that typed text is matched literally.
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 固定电话, 积分) values "
        "('V001', '张三', '13900000001', '010-1111', 100), "
        "('V002', '李四', '13900000002', '', 50), ('X_9', '王%五', '13800000003', '', 0)");
    // The rows add up to 60 + 100 - 10 = 150, and there are three of them, which are the ledger
    // footer's sum and count. Only the redemption row has a null 出库单号.
    shop.exec(
        "insert into 流水记录 (会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 备注, 日期, 时间, "
        "经手人, 出库单号) values "
        "('V002', '李四', '13900000002', 60, '购物消费', '购物消费增加积分', '2024-03-01', "
        "'9:00:00', '张三', '0000000001'), "
        "('V001', '张三', '13900000001', 100, '购物消费', '购物消费增加积分', '2024-03-05', "
        "'9:10:00', '张三', '0000000002'), "
        "('V002', '李四', '13900000002', -10, '兑换积分', '换杯子', '2024-03-07', '10:00:00', "
        "'系统管理员', null)");
}

// Renders each row as "card:reason", in the list's order, after ReadWholeList.
QStringList ledgerCards(db::Query* list) {
    ReadWholeList(list);
    QStringList rows;
    for (int row = 0; row < list->recordCount(); ++row)
        rows << list->value(row, "会员卡号").toString() + ":" +
                    list->value(row, "增减原因").toString();
    return rows;
}

// Leaves ADOQuery38's current record on the first row that matches the reason and the card, so
// that the delete actions act on it; fails the test when no row matches.
void selectLedgerRow(const QString& reason, const QString& card) {
    db::Query* list = DM1()->ADOQuery38;
    for (list->first(); !list->eof(); list->next())
        if (list->text("增减原因") == reason && list->text("会员卡号") == card) return;
    QFAIL("no such ledger row");
}

}  // namespace

class TestMembersPoints : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void redeemWritesTheLedgerRow();
    void redemptionChecks_data();
    void redemptionChecks();
    void unknownCardEmptiesTheMember();
    void searchPanelPicksTheMember();
    void failingLedgerInsertKeepsThePoints();

    void ledgerFromTheMainMenu();
    void ledgerFilters_data();
    void ledgerFilters();
    void deleteGivesThePointsBack();
    void deleteRefusals_data();
    void deleteRefusals();
    void failingDeleteKeepsRowAndPoints_data();
    void failingDeleteKeepsRowAndPoints();

  private:
    Tduihuan* showRedemption();
    Txiangxijilu* showLedger();
    // Typed through the key filter, or pasted past it when `pasted`.
    void redeem(const QString& card, const QString& points, const QString& note = {},
                bool pasted = false);

    ShopFixture* m_shop = nullptr;
    // Windows shown by the test; cleanup hides them before the shop is deleted.
    QList<QWidget*> m_shown;
};

void TestMembersPoints::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillLedger(*m_shop);
    m_shop->loginAs(kAdministrator);
    m_shop->seam.clear();
}

void TestMembersPoints::cleanup() {
    for (QWidget* w : std::as_const(m_shown)) w->hide();
    m_shown.clear();
    delete m_shop;
    m_shop = nullptr;
}

Tduihuan* TestMembersPoints::showRedemption() {
    Tduihuan* w = forms().duihuan;
    w->show();
    // Only warns, because the focus checks that follow retry with QTRY_VERIFY.
    if (!QTest::qWaitForWindowActive(w)) qWarning("the redemption window is not active");
    m_shown << w;
    return w;
}

Txiangxijilu* TestMembersPoints::showLedger() {
    Txiangxijilu* w = forms().xiangxijilu;
    w->show();
    m_shown << w;
    return w;
}

// Types the card, leaves the field, types the points and the note, saves.
void TestMembersPoints::redeem(const QString& card, const QString& points, const QString& note,
                               bool pasted) {
    // Return in Edit1 makes the window look the member up before the points are typed. keyClicks
    // goes through Edit5's key filter; insert() goes past it, which is how "-5" and "1e999" reach
    // the save's checks.
    Tduihuan* w = showRedemption();
    w->Edit1->setFocus();
    QTRY_VERIFY(w->Edit1->hasFocus());
    QTest::keyClicks(w->Edit1, card);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    if (pasted)
        w->Edit5->insert(points);
    else
        QTest::keyClicks(w->Edit5, points);
    w->Memo1->setPlainText(note);
    w->BitBtn1->click();
}

// ---- redemption ----

void TestMembersPoints::redeemWritesTheLedgerRow() {
    // With the fixture date, the row reads 2024-3-7 and 8:05:09: the month and day are not padded,
    // but the minutes and seconds are.
    m_shop->clock.time = QTime(8, 5, 9);
    // The note is given with blanks around it and is expected back trimmed.
    redeem("V001", "30", " 换一个充电宝 ");
    QCOMPARE(m_shop->seam.texts(), QStringList{"积分兑换成功！"});
    QVERIFY(m_shop->seam.last().autoClose);
    // 100 held minus 30 redeemed.
    QCOMPARE(pointsOf(*m_shop, "V001"), 70.0);
    QCOMPARE(m_shop->rows(kLedgerRow).last(),
             (QStringList{"V001", "张三", "13900000001", "-30", "兑换积分", "换一个充电宝",
                          "2024-3-7", "8:05:09", "系统管理员", "1"}));
    Tduihuan* w = forms().duihuan;
    // After a save every field is emptied and focus returns to Edit1, ready for the next card.
    for (QLineEdit* field : {w->Edit1, w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6})
        QCOMPARE(field->text(), QString());
    QCOMPARE(w->Memo1->toPlainText(), QString());
    QTRY_VERIFY(w->Edit1->hasFocus());
}

void TestMembersPoints::redemptionChecks_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("left");
    QTest::addColumn<bool>("pasted");
    // `left` is V001's points after the attempt; 100.0 marks a refused save, because every
    // accepted case here changes the points.
    QTest::newRow("all of them") << "V001"
                                 << "100"
                                 << "积分兑换成功！" << 0.0 << false;
    QTest::newRow("a part with decimals") << "V001"
                                          << "0.5"
                                          << "积分兑换成功！" << 99.5 << false;
    QTest::newRow("one more than held") << "V001"
                                        << "101"
                                        << "本次兑换积分大于现有积分，不能保存！" << 100.0 << false;
    QTest::newRow("no points") << "V001"
                               << ""
                               << "本次兑换积分不能为空！" << 100.0 << false;
    QTest::newRow("several points")
        << "V001"
        << "1.2.3"
        << "兑换积分“1.2.3”不是有效的数值，无法兑换。" << 100.0 << false;
    QTest::newRow("negative, pasted") << "V001"
                                      << "-5"
                                      << "本次兑换积分不能为负数！" << 100.0 << true;
    QTest::newRow("beyond the largest number, pasted")
        << "V001"
        << "1e999"
        << "兑换积分“1e999”不是有效的数值，无法兑换。" << 100.0 << true;
}

void TestMembersPoints::redemptionChecks() {
    QFETCH(QString, card);
    QFETCH(QString, points);
    QFETCH(QString, message);
    QFETCH(double, left);
    QFETCH(bool, pasted);
    redeem(card, points, {}, pasted);
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(pointsOf(*m_shop, card), left);
    // A refused save leaves the three seeded ledger rows; an accepted one adds a fourth.
    QCOMPARE(m_shop->count("流水记录"), left == 100.0 ? 3 : 4);
    if (left == 100.0) {
        QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
        // A refused save keeps the points exactly as they were entered.
        QCOMPARE(forms().duihuan->Edit5->text(), points);
    }
}

void TestMembersPoints::unknownCardEmptiesTheMember() {
    Tduihuan* w = showRedemption();
    // Loads V001 so the fields are filled; the save is refused because no points were given, and
    // the clear drops that message.
    redeem("V001", "");
    m_shop->seam.clear();
    QCOMPARE(w->Edit2->text(), QString("张三"));
    w->Edit5->setText("3");
    w->Memo1->setPlainText("说明");
    w->Edit1->setText("V404");
    w->Edit1->setFocus();
    QTRY_VERIFY(w->Edit1->hasFocus());
    // Moving focus out of Edit1 looks up V404; failing that, the window empties every member field
    // and the note, keeps the card and puts focus back on Edit1.
    w->Edit5->setFocus();
    QCOMPARE(m_shop->seam.texts(), QStringList{"卡号不正确！"});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    for (QLineEdit* field : {w->Edit2, w->Edit3, w->Edit4, w->Edit5, w->Edit6})
        QCOMPARE(field->text(), QString());
    QCOMPARE(w->Memo1->toPlainText(), QString());
    QCOMPARE(w->Edit1->text(), QString("V404"));
    QTRY_VERIFY(w->Edit1->hasFocus());

    // Saving without a member: the card is there, the points are not.
    w->Edit5->setText("3");
    m_shop->seam.clear();
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"现有积分“”不是有效的数值，无法兑换。"});
    QCOMPARE(m_shop->count("流水记录"), 3);
    w->Edit1->clear();
    m_shop->seam.clear();
    // With the card emptied, the card check comes first.
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"会员卡号不能为空！"});
}

void TestMembersPoints::searchPanelPicksTheMember() {
    Tduihuan* w = showRedemption();
    w->Edit1->setText("V001");
    QVERIFY(w->GroupBox6->isHidden());
    // SpeedButton1 opens the hidden search panel and clears Edit1; ADOQuery51 then lists all three
    // members.
    w->SpeedButton1->click();
    QVERIFY(!w->GroupBox6->isHidden());
    QCOMPARE(w->Edit1->text(), QString());
    QCOMPARE(DM1()->ADOQuery51->recordCount(), 3);
    // "_" matches only X_9, so it is not treated as a one-character wildcard; then "李" matches
    // only V002.
    QTest::keyClicks(w->Edit13, "_");
    QCOMPARE(DM1()->ADOQuery51->recordCount(), 1);  // "_" taken literally
    w->Edit13->setText("李");
    QCOMPARE(DM1()->ADOQuery51->recordCount(), 1);
    // A double click on the first row fills card, name, mobile, phone (Edit6, empty for V002) and
    // points held (Edit4), closes the panel, moves focus to Edit5, and shows no message.
    emit w->DBGridEh5->doubleClicked(w->DBGridEh5->model()->index(0, 0));
    QVERIFY(w->GroupBox6->isHidden());
    const QStringList shown = {w->Edit1->text(), w->Edit2->text(), w->Edit3->text(),
                               w->Edit6->text(), w->Edit4->text()};
    QCOMPARE(shown, (QStringList{"V002", "李四", "13900000002", "", "50"}));
    QTRY_VERIFY(w->Edit5->hasFocus());
    QVERIFY(m_shop->seam.messages.isEmpty());
    // The counter sales' search list is left alone.
    QVERIFY(!DM1()->ADOQuery35->active());
    w->SpeedButton1->click();
    // BitBtn10 closes a panel that is open.
    w->BitBtn10->click();
    QVERIFY(w->GroupBox6->isHidden());
}

// The ledger row is the save's last statement: when it fails, the points
// taken off before are given back by the rollback.
void TestMembersPoints::failingLedgerInsertKeepsThePoints() {
    // The trigger aborts every ledger insert; the points update is rolled back with it, and Edit5
    // keeps "30" so that the save can be tried again.
    m_shop->exec(
        "create trigger 拒绝 before insert on 流水记录 begin select raise(abort, '磁盘已满'); end");
    redeem("V001", "30");
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(m_shop->seam.last().text != "积分兑换成功！");
    QCOMPARE(pointsOf(*m_shop, "V001"), 100.0);
    QCOMPARE(m_shop->count("流水记录"), 3);
    QCOMPARE(forms().duihuan->Edit5->text(), QString("30"));
}

// ---- the ledger ----

void TestMembersPoints::ledgerFromTheMainMenu() {
    Txiangxijilu* w = forms().xiangxijilu;
    QStringList rows, columns;
    // The script runs while the ledger is open modally, so it captures the list and the column
    // choices at that moment; returning 0 closes the ledger.
    m_shop->seam.modalScripts << [&](QDialog*) {
        rows = ledgerCards(DM1()->ADOQuery38);
        for (int i = 0; i < w->ComboBox1->count(); ++i) columns << w->ComboBox1->itemText(i);
        return 0;
    };
    forms().main->N58->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"xiangxijilu"});
    // V001's row comes first although it was inserted second.
    QCOMPARE(rows, (QStringList{"V001:购物消费", "V002:购物消费", "V002:兑换积分"}));
    QCOMPARE(columns, (QStringList{"会员卡号", "会员姓名", "增减原因", "备注"}));
    // The defaults are the name column, both "all" boxes ticked, and today's date from the fixture
    // clock.
    QCOMPARE(w->ComboBox1->currentText(), QString("会员姓名"));
    QVERIFY(w->CheckBox1->isChecked() && w->CheckBox2->isChecked());
    QCOMPARE(w->DateTimePicker1->date(), m_shop->clock.date);
    QCOMPARE(w->DBGridEh1->footerText("会员卡号"), QString("合计次数"));
    QCOMPARE(w->DBGridEh1->footerText("会员姓名"), QString("3"));
    // The footer counts the rows under 会员姓名 and sums the points: 60 + 100 - 10 = 150.
    QCOMPARE(w->DBGridEh1->footerText("增减积分"), QString("150"));

    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    // N69 opens the redemption window modally.
    forms().main->N69->trigger();
    QCOMPARE(m_shop->seam.modalShown, (QStringList{"xiangxijilu", "duihuan"}));
}

void TestMembersPoints::ledgerFilters_data() {
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("rows");
    // The dates do not matter when allDates is set.
    const QDate any(2024, 3, 7);
    QTest::newRow("everything") << true << true << 1 << "张" << any << any
                                << QStringList{"V001:购物消费", "V002:购物消费", "V002:兑换积分"};
    QTest::newRow("name contains") << true << false << 1 << "李" << any << any
                                   << QStringList{"V002:购物消费", "V002:兑换积分"};
    QTest::newRow("reason contains")
        << true << false << 2 << "兑换" << any << any << QStringList{"V002:兑换积分"};
    // 备注 "购物消费增加积分" contains 积分 but not "积分 ", so the trailing blank is kept and nothing matches.
    QTest::newRow("text as typed, blank kept")
        << true << false << 3 << "积分 " << any << any << QStringList{};
    QTest::newRow("percent sign taken literally")
        << true << false << 0 << "%" << any << any << QStringList{};
    // From and to on the same day returns that day's row, so both bounds are included.
    QTest::newRow("one day") << false << true << 1 << "" << QDate(2024, 3, 5) << QDate(2024, 3, 5)
                             << QStringList{"V001:购物消费"};
    QTest::newRow("both days included")
        << false << true << 1 << "" << QDate(2024, 3, 1) << QDate(2024, 3, 5)
        << QStringList{"V001:购物消费", "V002:购物消费"};
    QTest::newRow("dates and text")
        << false << false << 0 << "V002" << QDate(2024, 3, 1) << QDate(2024, 3, 7)
        << QStringList{"V002:购物消费", "V002:兑换积分"};
    // Only V002's redemption falls between 3-6 and 3-7, and its name is 李四, so "张" finds nothing.
    QTest::newRow("dates and text, none")
        << false << false << 1 << "张" << QDate(2024, 3, 6) << QDate(2024, 3, 7) << QStringList{};
}

void TestMembersPoints::ledgerFilters() {
    QFETCH(bool, allDates);
    QFETCH(bool, allOther);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, rows);
    Txiangxijilu* w = showLedger();
    w->CheckBox1->setChecked(allDates);
    w->CheckBox2->setChecked(allOther);
    w->ComboBox1->setCurrentIndex(column);
    w->Edit1->setText(text);
    w->DateTimePicker1->setDate(from);
    w->DateTimePicker2->setDate(to);
    // BitBtn2 runs the filter; the list checked afterwards is ADOQuery38.
    w->BitBtn2->click();
    QCOMPARE(ledgerCards(DM1()->ADOQuery38), rows);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestMembersPoints::deleteGivesThePointsBack() {
    // V001 goes from 100 to 70; deleting that redemption row takes three confirmations, then gives
    // the 30 back (100) and leaves the three seeded rows.
    redeem("V001", "30", "充电宝");
    Txiangxijilu* w = showLedger();
    selectLedgerRow("兑换积分", "V001");
    m_shop->seam.clear();
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(),
             (QStringList{"确实删除该历史记录？该操作不可恢复！请谨慎操作！",
                          "再次核对：确实删除该历史记录？该操作不可恢复！请谨慎操作！",
                          "第三次核对：确实删除该历史记录？该操作不可恢复！请谨慎操作！",
                          "删除成功！如果是错误录入，请重新录入！"}));
    QCOMPARE(pointsOf(*m_shop, "V001"), 100.0);
    QCOMPARE(m_shop->count("流水记录"), 3);
    QCOMPARE(ledgerCards(DM1()->ADOQuery38),
             (QStringList{"V001:购物消费", "V002:购物消费", "V002:兑换积分"}));
}

void TestMembersPoints::deleteRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");
    // Rows from sales are refused even for the administrator; only redemptions can be deleted, and
    // only by the administrator.
    QTest::newRow("a sale's row, administrator") << kAdministrator << "购物消费" << kSaleRowRefused;
    QTest::newRow("a sale's row, operator") << "张三"
                                            << "购物消费" << kSaleRowRefused;
    QTest::newRow("a redemption, operator") << "张三"
                                            << "兑换积分"
                                            << "只有系统管理员有删除积分历史记录的权限！";
    QTest::newRow("an empty list") << kAdministrator << "" << kSaleRowRefused;
}

void TestMembersPoints::deleteRefusals() {
    QFETCH(QString, who);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    // Operators log in with "会员积分增减历史记录" passed to loginAs, which lets them open the ledger.
    if (who != kAdministrator) m_shop->loginAs(who, {"会员积分增减历史记录"});
    // Emptying the ledger leaves no selected row; the refusal is the same as for a sale's row.
    if (reason.isEmpty()) m_shop->exec("delete from 流水记录");
    Txiangxijilu* w = showLedger();
    if (!reason.isEmpty()) selectLedgerRow(reason, "V002");
    m_shop->seam.clear();
    // The delete is started through N1 here; the other delete tests use BitBtn1.
    w->N1->trigger();
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->count("流水记录"), reason.isEmpty() ? 0 : 3);
    QCOMPARE(pointsOf(*m_shop, "V002"), 50.0);
}

void TestMembersPoints::failingDeleteKeepsRowAndPoints_data() {
    QTest::addColumn<QString>("trigger");
    // One case fails the delete itself, the other fails the update that gives the points back;
    // either way the error follows the three confirmations (four messages), and both the row and
    // the 50 points stay.
    QTest::newRow("the delete fails")
        << "create trigger 拒绝 before delete on 流水记录 begin select raise(abort, '锁定'); end";
    QTest::newRow("giving the points back fails")
        << "create trigger 拒绝 before update on 会员卡信息 begin select raise(abort, '锁定'); end";
}

void TestMembersPoints::failingDeleteKeepsRowAndPoints() {
    QFETCH(QString, trigger);
    m_shop->exec(trigger);
    Txiangxijilu* w = showLedger();
    selectLedgerRow("兑换积分", "V002");
    m_shop->seam.clear();
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.messages.size(), 4);
    QVERIFY(!m_shop->seam.shown("删除成功！如果是错误录入，请重新录入！"));
    QCOMPARE(m_shop->count("流水记录", "增减原因 = '兑换积分'"), 1);
    QCOMPARE(pointsOf(*m_shop, "V002"), 50.0);
    // A second try after the fault gives the points back once.
    m_shop->exec("drop trigger 拒绝");
    selectLedgerRow("兑换积分", "V002");
    w->BitBtn1->click();
    QCOMPARE(pointsOf(*m_shop, "V002"), 60.0);
    QCOMPARE(m_shop->count("流水记录", "增减原因 = '兑换积分'"), 0);
}

QTEST_MAIN(TestMembersPoints)
#include "tst_memberspoints.moc"
