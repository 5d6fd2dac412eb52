// The member records: the month-day of a birthday, the birthday of an
// identity number, the member window (list, quick search, delete, points
// rate, export), the new-member and the modify window.
#include <QtTest>

#include "aftersales/xinhuiyuanfrm.h"
#include "aftersales/xinzenghuiyuanfrm.h"
#include "aftersales/xiugaihuiyuanfrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/memberbirthday.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/radiogroup.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// Column list that every row comparison reads. It is ordered by rowid, so insertion order decides
// position: newMemberRow takes the last row as the new member, and modifySavesTheRow takes the
// first row as V001.
const QString kRow =
    "select 会员卡号, 卡类别, 会员姓名, 性别, 身份证号, 生日类型, 生日, 会员生日, 地址, 固定电话, "
    "手机, 积分, 起用日期, 备注 from 会员卡信息 order by rowid";
// The question asked when another member already holds the identity number. newMemberRefusals and
// modifyRefusals answer it false through seam.answers, so nothing is written.
const QString kSharedIdentity =
    "该身份证号码已经存在，继续用此身份证号码请点“确定”！否则请点“取消”后重新输入身份证号码！";
// The refusal that deleteRefusedToOperator and modifyRefusedToOperator expect when a user other
// than the administrator deletes or modifies a member.
const QString kAdminOnly = "对不起，只有系统管理员有修改或删除的权限！";

// Three members: V001 with a ledger row and a phone sale, V002, and "V%3"
// whose name holds a percent sign.
void fillMembers(ShopFixture& shop) {
    // Rowids follow this order: V001, V002, V%3. The start dates are 2024-01-02, 2023-05-06 and
    // 2024-01-01, which the tests ordered by start date rely on. The points 100 + 20.5 + 0 give
    // the footer total of 120.5.
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 卡类别, 会员姓名, 性别, 身份证号, 生日类型, 生日, "
        "会员生日, "
        "地址, 固定电话, 手机, 积分, 起用日期, 备注) values "
        "('V001', '会员卡', '张三', '男', '110101199003077777', '公历', '1990-03-07', '3-7', "
        "'北京路1号', '010-1111', '13900000001', 100, '2024-01-02', '老客户'), "
        "('V002', '会员卡', '李四', '女', '', '无', '1985-08-05', '8-5', '上海路2号', '', "
        "'13900000002', 20.5, '2023-05-06', ''), "
        "('V%3', '会员卡', '王%五', '男', '', '农历', '1970-12-31', '12-31', '北京路3号', '', "
        "'13800000003', 0, '2024-01-01', '介绍V001')");
    // A single ledger row for V001. deleteMember and modifySavesTheRow check that it outlives the
    // member row and keeps the old card number.
    shop.exec(
        "insert into 流水记录 (会员卡号, 会员姓名, 增减积分, 增减原因, 日期) values "
        "('V001', '张三', 100, '购物消费', '2024-01-05')");
    // A sale row for V001 that deleting or renumbering the member leaves untouched.
    shop.exec(
        "insert into 出库明细 (出库单号, 串码, 会员卡号, 出库日期) values "
        "('0000000001', 'S1', 'V001', '2024-01-05')");
}

// Reads the whole result before counting, so recordCount covers every row. It then collects the
// card column in the query's own order, which the tests compare as an ordered list.
QStringList cardsOf(db::Query* list) {
    ReadWholeList(list);
    QStringList cards;
    for (int row = 0; row < list->recordCount(); ++row)
        cards << list->value(row, "会员卡号").toString();
    return cards;
}

// Moves the member list to the member holding `card`.
void selectMember(const QString& card) {
    // Walks from the first record and returns with the list positioned on the matching row, which
    // the delete and modify actions then act on. On no match, QFAIL returns only from this helper,
    // so the caller runs on with the test already marked failed.
    db::Query* list = DM1()->ADOQuery34;
    for (list->first(); !list->eof(); list->next())
        if (list->text("会员卡号") == card) return;
    QFAIL(qPrintable("no member " + card));
}

// Field order matters because the tests build it by aggregate initialization: card, name, sex,
// identity, address, telephone, mobile, points, remark, birthdayChoice. Points is text so bad
// input such as "1-2" can be typed. birthdayChoice is the radio index; newMemberRow_data shows
// that 0, 1 and 2 are stored as 无, 公历 and 农历.
struct NewMember {
    QString card, name, sex, identity, address, telephone, mobile, points, remark;
    int birthdayChoice = 0;
};

}  // namespace

// Needed so that QTest::addColumn<NewMember> and QFETCH can carry the struct through the data
// tables.
Q_DECLARE_METATYPE(NewMember)

class TestMembers : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test function and every data row, so each case starts from the same three
    // members.
    void init();
    // Runs after each case. The windows come from forms() and outlive the fixture, so they are
    // hidden before the fixture is deleted.
    void cleanup();

    void birthdayText_data();
    void birthdayText();
    void identityNumberBirthday_data();
    void identityNumberBirthday();

    void memberWindowFromTheMainMenu();
    void quickSearch_data();
    void quickSearch();
    void showAllOrdersByStartDate();
    void deleteMember();
    void deleteRefusedToOperator();
    void deleteWithNoMemberChosen_data();
    void deleteWithNoMemberChosen();
    void exportOffersItsName();
    void pointsRate_data();
    void pointsRate();

    void newMemberRow_data();
    void newMemberRow();
    void newMemberRefusals_data();
    void newMemberRefusals();
    void nextEntryKeepsItsChoices();
    void identityNumberSetsBirthday_data();
    void identityNumberSetsBirthday();
    void radioGroupEnablesPicker();
    void enterChainFocusesSave();
    void listsFilledWhenTheyDropDown();
    void newMemberReopensTheList();

    void modifyShowsTheCurrentMember();
    void modifySavesTheRow();
    void modifyRefusals_data();
    void modifyRefusals();
    void modifyRefusedToOperator();

  private:
    Txinhuiyuan* showMemberWindow();
    Txinzenghuiyuan* showNewMember();
    Txiugaihuiyuan* showModify(const QString& card);
    void type(Txinzenghuiyuan* w, const NewMember& m);

    // Created in init and deleted in cleanup. Every test reads messages, answers and modal scripts
    // through its seam.
    ShopFixture* m_shop = nullptr;
    // Every window a helper has shown, so that cleanup can hide it.
    QList<QWidget*> m_shown;
};

// The seam is cleared after login so that messages raised while logging in never reach a test's
// comparisons.
void TestMembers::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillMembers(*m_shop);
    m_shop->loginAs(kAdministrator);
    m_shop->seam.clear();
}

void TestMembers::cleanup() {
    for (QWidget* w : std::as_const(m_shown)) w->hide();
    m_shown.clear();
    delete m_shop;
    m_shop = nullptr;
}

// Shows the window without waiting for activation. The tests here check only list contents and
// messages, not focus.
Txinhuiyuan* TestMembers::showMemberWindow() {
    Txinhuiyuan* w = forms().xinhuiyuan;
    w->show();
    m_shown << w;
    return w;
}

// Waits for activation because later checks depend on keyboard focus. It only warns on failure, so
// the focus checks themselves report the problem.
Txinzenghuiyuan* TestMembers::showNewMember() {
    Txinzenghuiyuan* w = forms().xinzenghuiyuan;
    w->show();
    if (!QTest::qWaitForWindowActive(w)) qWarning("the new-member window is not active");
    m_shown << w;
    return w;
}

// The member window must be shown and positioned first, because the modify window fills its fields
// from the current member (see modifyShowsTheCurrentMember). The seam is cleared last so the
// comparisons see only messages from the action under test.
Txiugaihuiyuan* TestMembers::showModify(const QString& card) {
    showMemberWindow();
    selectMember(card);
    Txiugaihuiyuan* w = forms().xiugaihuiyuan;
    w->show();
    if (!QTest::qWaitForWindowActive(w)) qWarning("the modify window is not active");
    m_shown << w;
    m_shop->seam.clear();
    return w;
}

// Sets each widget's text directly, with no key or focus events. Checks that run when a field is
// left, such as the identity number check, therefore do not fire here. The radio index is set
// last.
void TestMembers::type(Txinzenghuiyuan* w, const NewMember& m) {
    w->Edit1->setText(m.card);
    w->Edit2->setText(m.name);
    w->ComboBox2->setCurrentText(m.sex);
    w->Edit3->setText(m.identity);
    w->ComboBox4->setEditText(m.address);
    w->Edit5->setText(m.telephone);
    w->Edit6->setText(m.mobile);
    w->Edit7->setText(m.points);
    w->ComboBox1->setEditText(m.remark);
    w->RadioGroup1->setItemIndex(m.birthdayChoice);
}

// ---- helpers ----

void TestMembers::birthdayText_data() {
    // Month and day carry no leading zeros, as in 8-5 and 12-31.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit each") << QDate(1990, 8, 5) << "8-5";
    QTest::newRow("two digits each") << QDate(1985, 12, 31) << "12-31";
    QTest::newRow("first day") << QDate(2000, 1, 1) << "1-1";
    QTest::newRow("leap day") << QDate(1996, 2, 29) << "2-29";
    QTest::newRow("tenth") << QDate(1970, 10, 10) << "10-10";
}

// The helper and the statement of the database give the same text.
void TestMembers::birthdayText() {
    // The same date must give the same text through MemberBirthdayText and through the SQL
    // expression from MemberBirthdaySql. The inserted row N1 fills only the card and the birthday.
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(MemberBirthdayText(date), text);
    m_shop->exec("insert into 会员卡信息 (会员卡号, 生日) values ('N1', :d)", {{"d", date}});
    QCOMPARE(m_shop
                 ->scalar("select " + MemberBirthdaySql("生日") +
                          " from 会员卡信息 where 会员卡号 = 'N1'")
                 .toString(),
             text);
}

// Lengths 15 and 18 give a value; any other length, including empty, gives none. The date is read
// after the first six characters: 8 digits for 18 characters ("19900307" gives 1990-03-07), or 6
// digits with 19 in front for 15 characters ("800101" gives 1980-01-01). An impossible date still
// gives a value, but it holds an invalid QDate.
void TestMembers::identityNumberBirthday_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("holdsOne");
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("18 characters") << "11010119900307777X" << true << QDate(1990, 3, 7);
    QTest::newRow("15 characters") << "110101800101777" << true << QDate(1980, 1, 1);
    QTest::newRow("15 characters of the 1930s") << "110101300615777" << true << QDate(1930, 6, 15);
    QTest::newRow("15 characters of year 00") << "110101000228777" << true << QDate(1900, 2, 28);
    // 1900 is not a leap year, so "000229" holds a value whose date is invalid.
    QTest::newRow("no 29 February in 1900") << "110101000229777" << true << QDate();
    QTest::newRow("17 characters") << "11010119900307777" << false << QDate();
    QTest::newRow("empty") << "" << false << QDate();
    QTest::newRow("month 13") << "110101199013077777" << true << QDate();
    QTest::newRow("letters") << "110101ABCD0307777X" << true << QDate();
    // A date field holds no day before 14 September 1752.
    QTest::newRow("born 1751") << "110101175106157777" << true << QDate();
    QTest::newRow("born 1752 before the earliest day") << "110101175209137777" << true << QDate();
    QTest::newRow("born 1752 on the earliest day")
        << "110101175209147777" << true << QDate(1752, 9, 14);
    // The 1753 row checks that the cutoff concerns only days before 14 September 1752.
    QTest::newRow("born 1753") << "110101175301017777" << true << QDate(1753, 1, 1);
}

// Whenever a value is held, the error text is empty exactly when the date is valid. The
// 17-character and empty rows return before these checks.
void TestMembers::identityNumberBirthday() {
    QFETCH(QString, number);
    QFETCH(bool, holdsOne);
    QFETCH(QDate, birthday);
    QString error;
    const std::optional<QDate> found = BirthdayOfIdentityNumber(number, &error);
    QCOMPARE(found.has_value(), holdsOne);
    if (!holdsOne) return;
    QCOMPARE(*found, birthday);
    QCOMPARE(error.isEmpty(), birthday.isValid());
}

// ---- the member window ----

void TestMembers::memberWindowFromTheMainMenu() {
    // Edit7 is preset to "V00" and the rate is set to 2.5 before opening. The script runs while
    // the window is modal, so it records the state the opening produced. The empty third rate text
    // shows that opening clears the search text.
    Txinhuiyuan* w = forms().xinhuiyuan;
    w->Edit7->setText("V00");
    QStringList cards, fields, rateTexts;
    m_shop->exec("update 积分比例 set 积分比例 = 2.5");
    m_shop->seam.modalScripts << [&](QDialog*) {
        cards = cardsOf(DM1()->ADOQuery34);
        for (int i = 0; i < w->ComboBox3->count(); ++i) fields << w->ComboBox3->itemText(i);
        rateTexts << w->Edit2->text() << w->Label10->text() << w->Edit7->text();
        return 0;
    };
    // Opening from the main menu shows the window modally, which modalShown records by its name.
    forms().main->N56->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"xinhuiyuan"});
    QCOMPARE(w->windowTitle(), QString("会员档案信息管理"));
    // The unfiltered list is ordered by card: "V%3" comes first because '%' sorts before '0'.
    QCOMPARE(cards, (QStringList{"V%3", "V001", "V002"}));
    QCOMPARE(fields, (QStringList{"会员卡号", "会员姓名", "地址", "固定电话", "手机", "备注"}));
    // With the first search field chosen, the label shows "=", and Edit2 shows the stored rate of
    // 2.5.
    QCOMPARE(rateTexts, (QStringList{"2.5", "=", ""}));
    QCOMPARE(w->DBGridEh1->footerText("会员卡号"), QString("合计数量"));
    QCOMPARE(w->DBGridEh1->footerText("会员姓名"), QString("3"));
    QCOMPARE(w->DBGridEh1->footerText("手机"), QString("合计积分"));
    // The footer shows the count 3 under the name column and the points total 120.5 (100 + 20.5 +
    // 0).
    QCOMPARE(w->DBGridEh1->footerText("积分"), QString("120.5"));
    QVERIFY(w->Edit1->isHidden());
    // The hidden Edit1 holds the logged-in user's name, here the administrator.
    QCOMPARE(w->Edit1->text(), kAdministrator);
}

// The field index follows the ComboBox3 order checked in memberWindowFromTheMainMenu: 0 card, 1
// name, 2 address, 3 fixed telephone, 4 mobile, 5 remark. The card is matched by equality after
// trimming and ignoring case, so "V00" finds nothing and " v001 " finds V001. The other fields use
// "contains".
void TestMembers::quickSearch_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("card equals") << 0 << "V001"
                                 << "=" << QStringList{"V001"};
    QTest::newRow("card equals, blanks trimmed") << 0 << " v001 "
                                                 << "=" << QStringList{"V001"};
    QTest::newRow("card part finds nothing") << 0 << "V00"
                                             << "=" << QStringList{};
    QTest::newRow("card percent sign taken literally") << 0 << "V%3"
                                                       << "=" << QStringList{"V%3"};
    QTest::newRow("name contains") << 1 << "四"
                                   << "包含" << QStringList{"V002"};
    QTest::newRow("name percent sign taken literally") << 1 << "%"
                                                       << "包含" << QStringList{"V%3"};
    // Search results come back in ascending start date: V%3 (2024-01-01) before V001 (2024-01-02).
    QTest::newRow("address contains, by start date") << 2 << "北京"
                                                     << "包含" << QStringList{"V%3", "V001"};
    QTest::newRow("fixed telephone") << 3 << "010"
                                     << "包含" << QStringList{"V001"};
    QTest::newRow("mobile") << 4 << "1390"
                            << "包含" << QStringList{"V002", "V001"};
    // "_" and "%" are matched as characters. As a wildcard, "_" would match every remark that is
    // not empty, and "%" would match every name.
    QTest::newRow("remark underscore taken literally") << 5 << "_"
                                                       << "包含" << QStringList{};
    QTest::newRow("remark") << 5 << "V001"
                            << "包含" << QStringList{"V%3"};
}

// Choosing a field only changes the label and leaves the list as it was. Each single-character
// insert then changes the text and requeries, and the final query must hold exactly the expected
// cards with no message shown.
void TestMembers::quickSearch() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(QStringList, cards);
    Txinhuiyuan* w = showMemberWindow();
    w->ComboBox3->setCurrentIndex(field);
    w->ComboBox3Select();
    QCOMPARE(w->Label10->text(), label);
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V%3", "V001", "V002"}));  // not requeried
    for (QChar c : typed) w->Edit7->insert(QString(c));  // a query at each change
    QCOMPARE(cardsOf(DM1()->ADOQuery34), cards);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

// BitBtn8 drops the name filter and lists every member in ascending start date: V002 (2023-05-06),
// V%3 (2024-01-01), V001 (2024-01-02).
void TestMembers::showAllOrdersByStartDate() {
    Txinhuiyuan* w = showMemberWindow();
    w->ComboBox3->setCurrentIndex(1);
    w->Edit7->setText("张");
    w->BitBtn8->click();
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V002", "V%3", "V001"}));
}

// With no scripted answers, all three questions are accepted and the member is deleted.
void TestMembers::deleteMember() {
    Txinhuiyuan* w = showMemberWindow();
    selectMember("V001");
    m_shop->seam.clear();
    w->BitBtn3->click();
    QCOMPARE(m_shop->seam.texts(),
             (QStringList{"确实删除该会员？该操作不可恢复！请谨慎操作！",
                          "再次核对：确实删除该会员？该操作不可恢复！请谨慎操作！",
                          "第三次核对：确实删除该会员？该操作不可恢复！请谨慎操作！",
                          "会员删除成功！"}));
    // Only the three questions are checked for their title. The success message's title is left
    // unchecked.
    for (int i = 0; i < 3; ++i) QCOMPARE(m_shop->seam.messages[i].title, QString("提示"));
    // The list is requeried after deletion. Only the member row goes; the ledger and sale rows for
    // V001 remain.
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V%3", "V002"}));
    QCOMPARE(m_shop->count("会员卡信息"), 2);
    QCOMPARE(m_shop->count("流水记录", "会员卡号 = 'V001'"), 1);
    QCOMPARE(m_shop->count("出库明细", "会员卡号 = 'V001'"), 1);

    // Cancel at the third question keeps the member.
    selectMember("V002");
    m_shop->seam.clear();
    // The third answer is false, so the popup route stops after the three questions with no
    // success message and no deletion.
    m_shop->seam.answers << true << true << false;
    w->N6->trigger();
    QCOMPARE(m_shop->seam.messages.size(), 3);
    QCOMPARE(m_shop->count("会员卡信息"), 2);
}

// The operator has the right to open the member window but not to delete or modify. Each of the
// three actions refuses with an error, and no modal window opens.
void TestMembers::deleteRefusedToOperator() {
    m_shop->loginAs("张三", {"会员档案信息管理"});
    Txinhuiyuan* w = showMemberWindow();
    m_shop->seam.clear();
    for (const auto& click :
         QList<std::function<void()>>{[w] { w->BitBtn3->click(); }, [w] { w->BitBtn2->click(); },
                                      [w] { w->N5->trigger(); }}) {
        click();
        QCOMPARE(m_shop->seam.last().text, kAdminOnly);
        QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
        QCOMPARE(m_shop->seam.last().title, QString("提示"));
    }
    QCOMPARE(m_shop->seam.messages.size(), 3);
    QVERIFY(m_shop->seam.modalShown.isEmpty());
    QCOMPARE(m_shop->count("会员卡信息"), 3);
}

// Both delete routes are checked for the empty-list case.
void TestMembers::deleteWithNoMemberChosen_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("button") << false;
    QTest::newRow("popup item") << true;
}

// An empty list says at once that no member is chosen, before any question.
void TestMembers::deleteWithNoMemberChosen() {
    // "NOBODY" is typed as the card search, which matches by equality, so the list becomes empty.
    QFETCH(bool, byMenu);
    Txinhuiyuan* w = showMemberWindow();
    w->Edit7->setText("NOBODY");
    QCOMPARE(cardsOf(DM1()->ADOQuery34), QStringList{});
    m_shop->seam.clear();

    if (byMenu)
        w->N6->trigger();
    else
        w->BitBtn3->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{"会员列表中没有选中的会员，无法删除。"});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(m_shop->count("会员卡信息"), 3);
}

// saveFiles scripts the path returned by the save dialog. The dialog offers its own name, and the
// file is written with ".xls" added to the scripted path.
void TestMembers::exportOffersItsName() {
    Txinhuiyuan* w = showMemberWindow();
    QTemporaryDir dir;
    m_shop->seam.saveFiles << dir.filePath("members");
    w->BitBtn6->click();
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"会员档案"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    xls::WorkbookReader book;
    xls::SheetTable sheet;
    QVERIFY(book.open(dir.filePath("members.xls")));
    QVERIFY(book.readSheet(0, &sheet));
    QCOMPARE(sheet.titles.first(), QString("会员卡号"));
    // The sheet's first column title is the card, and it holds one row per member, three in all.
    QCOMPARE(sheet.rows.size(), 3);
}

// Before each row the stored rate is set to 2. Every refusal leaves 2.0. Only " 0.5 " is accepted,
// after trimming. "0.0" and "00" parse to zero and are refused like "0".
void TestMembers::pointsRate_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("stored");
    QTest::newRow("0") << "0"
                       << "积分比例不能等于0!" << 2.0;
    QTest::newRow("0.0") << "0.0"
                         << "积分比例不能等于0!" << 2.0;
    QTest::newRow("00") << "00"
                        << "积分比例不能等于0!" << 2.0;
    QTest::newRow("empty") << "  "
                           << "积分比例不能为空!" << 2.0;
    QTest::newRow("several points") << "1.2.3"
                                    << "积分比例“1.2.3”不是有效的数值，请改正。" << 2.0;
    QTest::newRow("a half") << " 0.5 "
                            << "积分比例设置成功！" << 0.5;
}

// Each typed value gives exactly one message.
void TestMembers::pointsRate() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(double, stored);
    m_shop->exec("update 积分比例 set 积分比例 = 2");
    Txinhuiyuan* w = showMemberWindow();
    w->Edit2->setText(typed);
    w->BitBtn7->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    // 0.5 is stored only by the accepted row, so any other stored value marks a refusal.
    const bool refused = stored != 0.5;
    // The title is checked only for the zero and empty refusals. Their messages carry no “ mark,
    // while the invalid-number message quotes the typed text.
    if (refused && !message.contains("“")) QCOMPARE(m_shop->seam.last().title, QString("系统提示"));
    QCOMPARE(m_shop->seam.last().kind,
             refused ? ui::MessageKind::Error : ui::MessageKind::Information);
    QCOMPARE(m_shop->scalar("select 积分比例 from 积分比例").toDouble(), stored);
    QCOMPARE(m_shop->count("积分比例"), 1);
    // The rate table keeps a single row, and the field shows the trimmed text after the click.
    QCOMPARE(w->Edit2->text(), typed.trimmed());
}

// ---- the new-member window ----

void TestMembers::newMemberRow_data() {
    QTest::addColumn<NewMember>("member");
    QTest::addColumn<QStringList>("row");
    const NewMember full{
        " V100 ",     " 赵六 ",        "女",      " 110101199208150000 ", " 南京路5号 ",
        " 021-5555 ", " 13700000100 ", " -12.5 ", " 朋友介绍 ",           0};
    NewMember solar = full;
    solar.birthdayChoice = 1;
    NewMember lunar = full;
    lunar.birthdayChoice = 2;
    NewMember bare{"V101", "", "男", "", "", "", "", "", "", 0};
    const QStringList common = {"V100", "会员卡", "赵六", "女", "110101199208150000"};
    const QStringList rest = {"南京路5号", "021-5555", "13700000100",
                              "-12.5",     "2024-2-1", "朋友介绍"};
    QTest::newRow("no birthday kept")
        << full << common + QStringList{"无", "1990-8-5", "8-5"} + rest;
    QTest::newRow("solar birthday")
        << solar << common + QStringList{"公历", "1990-8-5", "8-5"} + rest;
    QTest::newRow("lunar birthday")
        << lunar << common + QStringList{"农历", "1990-8-5", "8-5"} + rest;
    // Empty points are stored as 0. The card type is 会员卡 for every new member here.
    QTest::newRow("empty points are 0")
        << bare << QStringList{"V101", "会员卡", "", "男", "",  "无",       "1990-8-5",
                               "8-5",  "",       "", "",   "0", "2024-2-1", ""};
}

// The dates are set after type() so the stored birthday is always 1990-8-5, stored without leading
// zeros as 1990-8-5 and 8-5.
void TestMembers::newMemberRow() {
    QFETCH(NewMember, member);
    QFETCH(QStringList, row);
    Txinzenghuiyuan* w = showNewMember();
    m_shop->seam.clear();
    type(w, member);
    w->DateTimePicker1->setDate(QDate(1990, 8, 5));
    w->DateTimePicker2->setDate(QDate(2024, 2, 1));
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"新增会员成功！"});
    // The success message closes by itself, and the new member is the fourth row, last by rowid.
    QVERIFY(m_shop->seam.last().autoClose);
    const QList<QStringList> rows = m_shop->rows(kRow);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.last(), row);
}

// leaveCard true runs the card check by moving focus off the card field instead of clicking save.
// cardAfter is the card text left afterwards: card refusals clear it, all others keep it.
void TestMembers::newMemberRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<bool>("leaveCard");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("cardAfter");
    QTest::newRow("empty card") << "  "
                                << "" << false << QList<bool>{} << QStringList{"卡号不能为空!"}
                                << "";
    // " v002 " matches the stored V002 after trimming and ignoring case.
    QTest::newRow("stored card at the save")
        << " v002 "
        << "" << false << QList<bool>{} << QStringList{"此卡号已经存在！"} << "";
    QTest::newRow("stored card on leaving")
        << "V002"
        << "" << true << QList<bool>{} << QStringList{"此卡号已经存在！"} << "";
    // The identity number belongs to V001. The scripted answer false cancels the save.
    QTest::newRow("shared identity number, cancelled")
        << "V200"
        << "110101199003077777" << false << QList<bool>{false} << QStringList{kSharedIdentity}
        << "V200";
    QTest::newRow("identity number whose birth date is refused")
        << "V200"
        << "110101199202300000" << false << QList<bool>{}
        << QStringList{"身份证号“110101199202300000”中的出生日期“19920230”不是有效的日期。"}
        << "V200";
    QTest::newRow("bad points") << "V200"
                                << "" << false << QList<bool>{}
                                << QStringList{"现有积分“1-2”不是有效的数值，请改正。"} << "V200";
}

// Points get "1-2" only for the row whose message names it; every other row leaves them empty.
void TestMembers::newMemberRefusals() {
    QFETCH(QString, card);
    QFETCH(QString, identity);
    QFETCH(bool, leaveCard);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, cardAfter);
    Txinzenghuiyuan* w = showNewMember();
    m_shop->seam.clear();
    type(w, {card, "新人", "男", identity, "", "", "",
             messages.first().contains("1-2") ? "1-2" : "", "", 0});
    m_shop->seam.answers = answers;
    if (leaveCard) {
        w->Edit1->setFocus();
        QTRY_VERIFY(w->Edit1->hasFocus());
        w->Edit2->setFocus();
    } else {
        w->BitBtn1->click();
    }
    QCOMPARE(m_shop->seam.texts(), messages);
    // Only the empty-card refusal is titled 系统提示; every other refusal here is titled 提示.
    QCOMPARE(m_shop->seam.messages.first().title,
             messages.first() == "卡号不能为空!" ? QString("系统提示") : QString("提示"));
    // No refusal inserts a row, so the three fixture members remain.
    QCOMPARE(m_shop->count("会员卡信息"), 3);
    QCOMPARE(w->Edit1->text(), cardAfter);
    // Focus returns to the field at fault: the card for card refusals, the identity number for
    // identity refusals, the points for the points refusal.
    QWidget* focused = identity.isEmpty() ? static_cast<QWidget*>(w->Edit1) : w->Edit3;
    if (messages.first().contains("积分")) focused = w->Edit7;
    QTRY_VERIFY(focused->hasFocus());
}

// After a save, every text field and the remark clear. The sex, address, both dates and the
// birthday choice stay for the next entry, and focus returns to the card field.
void TestMembers::nextEntryKeepsItsChoices() {
    Txinzenghuiyuan* w = showNewMember();
    m_shop->seam.clear();
    type(w, {"V300", "甲", "女", "", "杭州路", "0571", "13600000000", "5", "备", 2});
    w->DateTimePicker1->setDate(QDate(1991, 4, 9));
    w->DateTimePicker2->setDate(QDate(2024, 3, 1));
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"新增会员成功！"});
    for (QLineEdit* field : {w->Edit1, w->Edit2, w->Edit3, w->Edit5, w->Edit6, w->Edit7})
        QCOMPARE(field->text(), QString());
    QCOMPARE(w->ComboBox1->currentText(), QString());
    QCOMPARE(w->ComboBox2->currentText(), QString("女"));
    QCOMPARE(w->ComboBox4->currentText(), QString("杭州路"));
    QCOMPARE(w->DateTimePicker1->date(), QDate(1991, 4, 9));
    QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 1));
    QCOMPARE(w->RadioGroup1->itemIndex(), 2);
    QTRY_VERIFY(w->Edit1->hasFocus());

    // A new showing starts afresh.
    w->hide();
    w->show();
    QCOMPARE(w->ComboBox2->currentText(), QString("男"));
    QCOMPARE(w->ComboBox4->currentText(), QString());
    QCOMPARE(w->DateTimePicker1->date(), m_shop->clock.date);
    QCOMPARE(w->DateTimePicker2->date(), m_shop->clock.date);
    QCOMPARE(w->RadioGroup1->itemIndex(), 0);
    QVERIFY(!w->DateTimePicker1->isEnabled());
}

// A readable date moves the picker to it, selects choice 1 and enables the picker. A 17-character
// number does nothing and shows no message. An impossible or too early date shows a message and
// leaves the picker at the untouched 2001-2-3 with choice 0.
void TestMembers::identityNumberSetsBirthday_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("message");
    const QDate untouched(2001, 2, 3);
    QTest::newRow("18 characters") << "110101199208150000" << QDate(1992, 8, 15) << 1 << "";
    QTest::newRow("15 characters, 80/01/01") << "110101800101000" << QDate(1980, 1, 1) << 1 << "";
    QTest::newRow("15 characters, year 30") << "110101300615000" << QDate(1930, 6, 15) << 1 << "";
    QTest::newRow("17 characters") << "11010119920815000" << untouched << 0 << "";
    QTest::newRow("no date")
        << "110101199202300000" << untouched << 0
        << "身份证号“110101199202300000”中的出生日期“19920230”不是有效的日期。";
    QTest::newRow("born 1751")
        << "110101175106150000" << untouched << 0
        << "身份证号“110101175106150000”中的出生日期“17510615”不是有效的日期。";
    QTest::newRow("born 1752 before the earliest day")
        << "110101175201010000" << untouched << 0
        << "身份证号“110101175201010000”中的出生日期“17520101”不是有效的日期。";
    QTest::newRow("born 1752 on the earliest day")
        << "110101175209140000" << QDate(1752, 9, 14) << 1 << "";
    QTest::newRow("born 1753") << "110101175303010000" << QDate(1753, 3, 1) << 1 << "";
}

// Focus is placed in the identity field before typing, so that moving to Edit5 counts as leaving
// it and runs the check.
void TestMembers::identityNumberSetsBirthday() {
    QFETCH(QString, number);
    QFETCH(QDate, birthday);
    QFETCH(int, choice);
    QFETCH(QString, message);
    Txinzenghuiyuan* w = showNewMember();
    w->DateTimePicker1->setDate(QDate(2001, 2, 3));
    m_shop->seam.clear();
    w->Edit3->setFocus();
    QTRY_VERIFY(w->Edit3->hasFocus());
    w->Edit3->setText(number);
    w->Edit5->setFocus();
    QCOMPARE(m_shop->seam.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(w->DateTimePicker1->date(), birthday);
    QCOMPARE(w->RadioGroup1->itemIndex(), choice);
    QCOMPARE(w->DateTimePicker1->isEnabled(), choice != 0);
    // After a successful check, focus lands on ComboBox4, the address, rather than on Edit5.
    if (message.isEmpty()) QTRY_VERIFY(w->ComboBox4->hasFocus());
}

// Exactly three radio buttons. Any choice other than the first enables the birthday picker and
// focuses it; the first disables it and moves focus to the remark list.
void TestMembers::radioGroupEnablesPicker() {
    Txinzenghuiyuan* w = showNewMember();
    const QList<QRadioButton*> items = w->RadioGroup1->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), 3);
    items[2]->click();
    QVERIFY(w->DateTimePicker1->isEnabled());
    QTRY_VERIFY(w->DateTimePicker1->hasFocus());
    items[0]->click();
    QVERIFY(!w->DateTimePicker1->isEnabled());
    QTRY_VERIFY(w->ComboBox1->hasFocus());
}

// Enter walks the fields; the last one focuses "保存" without saving.
void TestMembers::enterChainFocusesSave() {
    // The picker is enabled explicitly after choosing index 1, so that the Return steps through it
    // can be checked.
    Txinzenghuiyuan* w = showNewMember();
    w->Edit1->setText("V500");
    w->RadioGroup1->setItemIndex(1);
    w->DateTimePicker1->setEnabled(true);
    const QList<QWidget*> chain{w->Edit1, w->Edit2, w->ComboBox2,       w->Edit3, w->ComboBox4,
                                w->Edit5, w->Edit6, w->DateTimePicker2, w->Edit7};
    w->Edit1->setFocus();
    QTRY_VERIFY(w->Edit1->hasFocus());
    // Each Return moves focus to the next widget in chain. The failure message names the widget
    // that did not receive focus.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
    }
    QTest::keyClick(w->Edit7, Qt::Key_Return);
    // Return in the points field moves focus into the radio group, to one of its buttons.
    QTRY_VERIFY(w->RadioGroup1->isAncestorOf(QApplication::focusWidget()));
    w->DateTimePicker1->setFocus();
    QTest::keyClick(w->DateTimePicker1, Qt::Key_Return);
    QTRY_VERIFY(w->ComboBox1->hasFocus());
    QTest::keyClick(w->ComboBox1, Qt::Key_Return);
    QTRY_VERIFY(w->BitBtn1->hasFocus());
    // Reaching the save button neither saves nor shows a message.
    QCOMPARE(m_shop->count("会员卡信息"), 3);
    QCOMPARE(m_shop->seam.texts(), QStringList{});
}

// V600 is inserted after the window is shown, so the lists are read when they drop down. The
// remark list includes the empty remark of V002.
void TestMembers::listsFilledWhenTheyDropDown() {
    Txinzenghuiyuan* w = showNewMember();
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 地址, 备注) values ('V600', '广州路', '新备注')");
    const QList<std::pair<ui::DropDownBox*, QStringList>> lists = {
        {w->ComboBox4, {"上海路2号", "北京路1号", "北京路3号", "广州路"}},
        {w->ComboBox1, {"", "介绍V001", "新备注", "老客户"}}};
    // Each list must hold the expected values in sorted order, while the text already typed stays
    // in the edit field.
    for (const auto& [box, expected] : lists) {
        box->setEditText("自己写的");
        box->showPopup();
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        box->hidePopup();
        QStringList sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(items, sorted);
        QCOMPARE(box->currentText(), QString("自己写的"));
    }
}

// The list is filtered by address before the new-member window opens modally.
void TestMembers::newMemberReopensTheList() {
    Txinhuiyuan* list = showMemberWindow();
    list->ComboBox3->setCurrentIndex(2);
    list->Edit7->setText("北京");
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V%3", "V001"}));
    // The script saves V400 with an address containing the filter text and a start date of
    // 2024-06-01.
    m_shop->seam.modalScripts << [this](QDialog* d) {
        auto* w = static_cast<Txinzenghuiyuan*>(d);
        type(w, {"V400", "乙", "男", "", "北京西路", "", "", "", "", 0});
        w->DateTimePicker2->setDate(QDate(2024, 6, 1));
        w->BitBtn1->click();
        return 0;
    };
    list->BitBtn1->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"xinzenghuiyuan"});
    // After saving, the list is requeried with the filter still applied. V400 comes last by start
    // date.
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V%3", "V001", "V400"}));
}

// ---- the modify window ----

void TestMembers::modifyShowsTheCurrentMember() {
    // Edit4 holds the address in this window. V002's birthday type 无 gives index 0 with a disabled
    // picker, and its stored dates fill both pickers.
    Txiugaihuiyuan* w = showModify("V002");
    QCOMPARE(w->windowTitle(), QString("修改会员信息"));
    const QStringList shown = {w->Edit1->text(), w->Edit2->text(), w->ComboBox2->currentText(),
                               w->Edit3->text(), w->Edit4->text(), w->Edit5->text(),
                               w->Edit6->text(), w->Edit7->text(), w->ComboBox1->currentText()};
    QCOMPARE(shown,
             (QStringList{"V002", "李四", "女", "", "上海路2号", "", "13900000002", "20.5", ""}));
    QCOMPARE(w->DateTimePicker1->date(), QDate(1985, 8, 5));
    QCOMPARE(w->DateTimePicker2->date(), QDate(2023, 5, 6));
    QCOMPARE(w->RadioGroup1->itemIndex(), 0);
    QVERIFY(!w->DateTimePicker1->isEnabled());
    QTRY_VERIFY(w->Edit1->hasFocus());
}

// The card, points and remark are stored trimmed, but the name keeps its blanks. The birthday
// columns follow the picker: 1990-11-2 with 11-2 under choice 2 (农历). A successful save hides the
// window.
void TestMembers::modifySavesTheRow() {
    Txiugaihuiyuan* w = showModify("V001");
    w->Edit1->setText(" V009 ");
    w->Edit2->setText(" 张三丰 ");
    w->Edit7->setText(" 7 ");
    w->RadioGroup1->setItemIndex(2);
    w->DateTimePicker1->setDate(QDate(1990, 11, 2));
    w->ComboBox1->setEditText(" 改 ");
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"修改会员信息成功！"});
    QVERIFY(!w->isVisible());
    QCOMPARE(
        m_shop->rows(kRow + QString()).first(),
        (QStringList{"V009", "会员卡", " 张三丰 ", "男", "110101199003077777", "农历", "1990-11-2",
                     "11-2", "北京路1号", "010-1111", "13900000001", "7", "2024-1-2", "改"}));
    // The points changed without a ledger row; older rows keep the old card.
    QCOMPARE(m_shop->count("流水记录"), 1);
    QCOMPARE(m_shop->count("流水记录", "会员卡号 = 'V001'"), 1);
    QCOMPARE(m_shop->count("出库明细", "会员卡号 = 'V001'"), 1);
    // The list is requeried and ordered by card, so the renumbered V009 comes last.
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"V%3", "V002", "V009"}));
}

// Cards match ignoring case, so "v001" collides with V001. The last two rows show the
// shared-identity question, both for V001's number and for an empty number.
void TestMembers::modifyRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("empty card") << " "
                                << ""
                                << "1" << QStringList{"会员卡号不能为空！"};
    QTest::newRow("empty points") << "V002"
                                  << ""
                                  << " " << QStringList{"积分不能为空！"};
    QTest::newRow("another member's card") << "v001"
                                           << ""
                                           << "1" << QStringList{"该会员卡号已经存在！"};
    QTest::newRow("another member's identity number, cancelled")
        << "V002"
        << "110101199003077777"
        << "1" << QStringList{kSharedIdentity};
    QTest::newRow("an empty identity number asks too") << "V002"
                                                       << ""
                                                       << "1" << QStringList{kSharedIdentity};
}

// A single false answer is scripted. Only the identity question consumes it; the other refusals
// ask nothing.
void TestMembers::modifyRefusals() {
    QFETCH(QString, card);
    QFETCH(QString, identity);
    QFETCH(QString, points);
    QFETCH(QStringList, messages);
    // V002 shows an identity number of its own, so an empty one is a change
    // that V%3's empty number shares.
    m_shop->exec("update 会员卡信息 set 身份证号 = '9' where 会员卡号 = 'V002'");
    Txiugaihuiyuan* w = showModify("V002");
    w->Edit1->setText(card);
    w->Edit3->setText(identity);
    w->Edit7->setText(points);
    m_shop->seam.answers << false;
    // Every refusal must leave all stored rows unchanged and the window open, with the title 提示.
    const QList<QStringList> before = m_shop->rows(kRow);
    w->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), messages);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(m_shop->rows(kRow), before);
    QVERIFY(w->isVisible());
}

// For the administrator, double-clicking a grid row opens the modify window. For this operator,
// the double-click shows only the refusal, and no modal window opens.
void TestMembers::modifyRefusedToOperator() {
    m_shop->loginAs("张三", {"会员档案信息管理"});
    Txinhuiyuan* w = showMemberWindow();
    m_shop->seam.clear();
    const QModelIndex first = w->DBGridEh1->model()->index(0, 0);
    emit w->DBGridEh1->doubleClicked(first);
    QCOMPARE(m_shop->seam.texts(), QStringList{kAdminOnly});
    QVERIFY(m_shop->seam.modalShown.isEmpty());
}

QTEST_MAIN(TestMembers)
#include "tst_members.moc"
