// The member import, driven through the real dialog with real workbooks:
// the rows written, the cards checked and stored trimmed, every birthday
// and every number checked before the first write, and the month-day of
// every member rebuilt in the same save.
#include <QtTest>

#include "aftersales/daoruhyfrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/members.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/xls/workbookwriter.h"
#include "sampleworkbooks.h"
#include "shopfixture.h"

namespace {

// Joins the name onto this test's own workbook directory; TEST_FIXTURES_DIR is glued to the
// literal at compile time, so it must expand to a string literal.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

// Workbooks from the shared directory; every test that uses one skips, rather than fails, when the
// file is absent.
QString sharedFixture(const QString& name) {
    return QStringLiteral(SHARED_FIXTURES_DIR "/xls/") + name;
}

// Repeated to build the long names: 10000 of them in the "overlong" case and 8000 in K1's expected
// name.
const QChar kWen(0x6587);  // 文

// The success text; tests expect the message list to hold exactly this one entry.
const QString kImported = "从EXCEL批量导入会员档案成功!";
// Reads back every stored column in insertion order; the last column reads "1" when 备注 was left
// null by the import.
const QString kRow =
    "select 会员卡号, 卡类别, 会员姓名, 性别, 身份证号, 生日类型, 生日, 会员生日, 地址, 固定电话, "
    "手机, 积分, 起用日期, 备注 is null from 会员卡信息 order by rowid";

using Rows = QList<QVector<QVariant>>;

// A member sheet of the template's columns.
QString writeMemberSheet(const QTemporaryDir& dir, const Rows& rows) {
    // The header row comes first, so the first member lands on sheet row 2 and the messages count
    // rows from there (N2 in the second data row is "第3行").
    xls::SheetData sheet{"Sheet1", {}, {}};
    sheet.rows << QVector<QVariant>{"会员卡号", "性别", "生日类型", "会员姓名", "身份证号",
                                    "生日",     "积分", "地址",     "固定电话", "手机"};
    for (const QVector<QVariant>& row : rows) sheet.rows << row;
    const QString path = dir.filePath("members.xls");
    // An empty path tells the caller the workbook could not be written.
    return xls::WriteWorkbook(path, {sheet}) ? path : QString();
}

// The values follow the header's order: card, sex, birthday type, name, ID number, birthday,
// points, address, phone, mobile. The defaults give month-day "5-20" and points "10", as
// paddedCardStoredTrimmed expects.
QVector<QVariant> member(const QString& card, const QVariant& birthday = "1992-5-20",
                         const QVariant& points = 10.0) {
    return {card, "男", "公历", "新会员", "", birthday, points, "", "", "13900009999"};
}

// Collects the card column of every row, in the list's own order, after ReadWholeList has run on
// the list.
QStringList cardsOf(db::Query* list) {
    ReadWholeList(list);
    QStringList cards;
    for (int row = 0; row < list->recordCount(); ++row)
        cards << list->value(row, "会员卡号").toString();
    return cards;
}

}  // namespace

// Lets ui::MessageKind be a QTest data column in refusedSheets_data.
Q_DECLARE_METATYPE(ui::MessageKind)

class TestMembersImport : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void threeMembersOfTheSampleSheet();
    void rebuildKeepsEarlierMembers();
    void refusedSheets_data();
    void refusedSheets();
    void paddedCardStoredTrimmed();
    void longNamesStoredWhole();
    void openedFromTheMemberWindow();
    void dialogTexts();

  private:
    bool import(const QString& path);

    // Created in init and deleted in cleanup, so each test starts with its own shop.
    ShopFixture* m_shop = nullptr;
};

void TestMembersImport::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->loginAs("张三");
    // Drops the messages of start and login, so each test sees only its own.
    m_shop->seam.clear();
}

void TestMembersImport::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Queues a script for the next modal dialog and then shows the import dialog. The script types the
// path into Edit2, clicks BitBtn1 and records whether the dialog ended Accepted. Capturing
// `accepted` by reference holds because ShowModal runs the script before this method returns.
// False means the import was refused or the dialog closed without accepting.
bool TestMembersImport::import(const QString& path) {
    bool accepted = false;
    m_shop->seam.modalScripts << [&accepted, path](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("Edit2")->setText(path);
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        accepted = dialog->result() == QDialog::Accepted;
        return dialog->result();
    };
    forms().daoruhy->ShowModal();
    return accepted;
}

// The third card is a number cell; its birthday and points are empty.
void TestMembersImport::threeMembersOfTheSampleSheet() {
    QVERIFY(import(fixture("members_3.xls")));
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QVERIFY(m_shop->seam.last().autoClose);
    // The third member has no birthday, so its 生日 becomes 2024-3-7 and its month-day 3-7, the same
    // as every row's 起用日期; the missing points become 0.
    QCOMPARE(m_shop->rows(kRow),
             (QList<QStringList>{
                 {"VIP0001", "", "张三", "男", "110101199003077777", "公历", "1990-3-7", "3-7",
                  "北京市东城区", "010-12345678", "13900000001", "120", "2024-3-7", "1"},
                 {"VIP0002", "", "李四", "女", "", "农历", "1985-8-15", "8-15", "", "",
                  "13900000002", "0", "2024-3-7", "1"},
                 {"3", "", "王五", "女", "", "无", "2024-3-7", "3-7", "", "", "", "0", "2024-3-7",
                  "1"}}));
}

// Every member's month-day is written again from its birthday; a member
// without a birthday keeps what it had.
void TestMembersImport::rebuildKeepsEarlierMembers() {
    // E1 is stored zero-padded as 1980-08-05 and still yields the unpadded "8-5"; E2's stale '旧'
    // is rebuilt to "11-30"; E3 has a null birthday and keeps '1-1'.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 生日, 会员生日) values ('E1', '1980-08-05', '8-5'), "
        "('E2', '1975-11-30', '旧'), ('E3', null, '1-1')");
    QVERIFY(import(fixture("members_3.xls")));
    QCOMPARE(m_shop->rows("select 会员卡号, 会员生日 from 会员卡信息 where 会员卡号 like 'E%' "
                          "order by 会员卡号"),
             (QList<QStringList>{{"E1", "8-5"}, {"E2", "11-30"}, {"E3", "1-1"}}));
}

// Each row gives a workbook path, or an empty path with rows to write, or the marker "overlong"
// that refusedSheets turns into a written sheet.
void TestMembersImport::refusedSheets_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<ui::MessageKind>("kind");
    QTest::newRow("a card twice")
        << fixture("members_repeated_card.xls") << Rows{}
        << "请您认真核对，表格中会员卡号重复的是：VIP0101。请把重复的删除，"
           "只保留一个，保证卡号没有重复，然后重新导入。"
        << ui::MessageKind::Warning;
    // The shop already holds V001 and OLD, so " v001 " matches V001 despite its blanks and case;
    // the message quotes it as written and lists OLD after it.
    QTest::newRow("a card of the shop, padded")
        << QString() << Rows{member("N1"), member(" v001 "), member("OLD")}
        << "请您认真核对，表格中会员卡号在软件中已经存在的是： v001 "
           "。OLD。请把重复的删除，保证表格里"
           "的会员卡号跟软件原有的会员卡号没有重复，然后重新导入。"
        << ui::MessageKind::Warning;
    QTest::newRow("points that are no number") << fixture("members_padded_card.xls") << Rows{}
                                               << "表格第3行会员卡号“VIP0202”的“积分”不是有效的数值"
                                                  "：很多。没有导入任何会员，请改正后重新导入。"
                                               << ui::MessageKind::Error;
    // February 30 does not exist; because every birthday is checked before the first write, N1 on
    // row 2 is not stored either, and the count stays at 2.
    QTest::newRow("a birthday that is no date")
        << QString() << Rows{member("N1"), member("N2", "1990-2-30")}
        << "表格第3行会员卡号“N2”的“生日”不是有效的日期：1990-2-30。生日请写为“yyyy-M-d”格式，"
           "例如：2016-8-1。没有导入任何会员，请改正后重新导入。"
        << ui::MessageKind::Error;
    // refusedSheets puts a 10000-character name into the second data row and hands the written
    // file to DeclareTextLonger; the expected message names row 1, column A.
    QTest::newRow("a name not read whole")
        << "overlong" << Rows{member("N1"), member("N2")}
        << "无法读取该Excel文件：工作表“Sheet1”第1行A列的文字没有完整读出，文件可能已损坏。"
        << ui::MessageKind::Error;
    QTest::newRow("an inline name one character short")
        << sharedFixture("label_name_plus1.xls") << Rows{}
        << "无法读取该Excel文件：工作表“Sheet1”第2行D列的文字没有完整读出，文件可能已损坏。"
        << ui::MessageKind::Error;
    // A numeric cell is not taken as a birthday, even though it is a number; the message quotes it
    // as 32939.5.
    QTest::newRow("a birthday as a number")
        << QString() << Rows{member("N1", 32939.5)}
        << "表格第2行会员卡号“N1”的“生日”不是有效的日期：32939.5。生日请写为“yyyy-M-d”格式，"
           "例如：2016-8-1。没有导入任何会员，请改正后重新导入。"
        << ui::MessageKind::Error;
}

void TestMembersImport::refusedSheets() {
    QFETCH(QString, path);
    QFETCH(Rows, rows);
    QFETCH(QString, message);
    QFETCH(ui::MessageKind, kind);
    // The shop's two earlier members: every case must end with exactly these two rows, and V001's
    // month-day still '旧', which shows that no rebuild ran.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 生日, 会员生日) values ('V001', '1980-08-05', '旧'), "
        "('OLD', null, '')");
    if (path.startsWith(SHARED_FIXTURES_DIR) && !QFileInfo::exists(path))
        QSKIP("the shared sample workbooks are missing");
    QTemporaryDir dir;
    if (path == "overlong") {
        const QString name(10000, kWen);
        // rows[1][3] is the name column of the second data row.
        rows[1][3] = name;
        path = DeclareTextLonger(writeMemberSheet(dir, rows), name);
        QVERIFY(!path.isEmpty());
    }
    // An empty path means the sheet is built from the row's members.
    if (path.isEmpty()) path = writeMemberSheet(dir, rows);
    QVERIFY(!import(path));
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, kind);
    QCOMPARE(m_shop->count("会员卡信息"), 2);
    QCOMPARE(m_shop->scalar("select 会员生日 from 会员卡信息 where 会员卡号 = 'V001'").toString(),
             QString("旧"));
}

// The card is stored as the checks compared it, so it is found by its card.
void TestMembersImport::paddedCardStoredTrimmed() {
    QTemporaryDir dir;
    // The middle row has an empty card and the birthday "x", yet it is skipped rather than
    // refused: only VIP9 and VIP10 are stored, and the import succeeds.
    QVERIFY(import(writeMemberSheet(dir, {member(" VIP9 "), member("", "x"), member("VIP10")})));
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QCOMPARE(m_shop->rows("select 会员卡号, 会员生日, 积分 from 会员卡信息 order by rowid"),
             (QList<QStringList>{{"VIP9", "5-20", "10"}, {"VIP10", "5-20", "10"}}));
    QWidget window;
    auto* name = new QLineEdit(&window);
    // The lookup by the trimmed card finds the member and fills the name field.
    QVERIFY(LoadMemberByCard(&window, "VIP9", {.name = name}));
    QCOMPARE(name->text(), QString("新会员"));
    // The same sheet again is refused as stored.
    m_shop->seam.clear();
    import(writeMemberSheet(dir, {member(" VIP9 ")}));
    QCOMPARE(
        m_shop->seam.texts(),
        QStringList{"请您认真核对，表格中会员卡号在软件中已经存在的是： VIP9 。请把重复的删除，"
                    "保证表格里的会员卡号跟软件原有的会员卡号没有重复，然后重新导入。"});
    QCOMPARE(m_shop->count("会员卡信息"), 2);
}

// Names that go on through several records of the workbook's shared
// strings are stored whole.
void TestMembersImport::longNamesStoredWhole() {
    const QString path = sharedFixture("members_long_names.xls");
    if (!QFileInfo::exists(path)) QSKIP("the shared sample workbooks are missing");
    QVERIFY(import(path));
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    // Each name is 8000 characters; the next two checks tell K1's name of 文 apart from K2's name
    // of 'a'.
    QCOMPARE(m_shop->rows("select 会员卡号, length(会员姓名) from 会员卡信息 order by rowid"),
             (QList<QStringList>{{"K1", "8000"}, {"K2", "8000"}}));
    QCOMPARE(m_shop->scalar("select 会员姓名 from 会员卡信息 where 会员卡号 = 'K1'").toString(),
             QString(8000, kWen));
    QCOMPARE(m_shop->scalar("select 会员姓名 from 会员卡信息 where 会员卡号 = 'K2'").toString(),
             QString(8000, QChar('a')));
}

// The member list shows the imported members at once.
void TestMembersImport::openedFromTheMemberWindow() {
    m_shop->loginAs(kAdministrator);
    Txinhuiyuan* list = forms().xinhuiyuan;
    list->show();
    // The list is empty before the import, so every card read afterwards was brought in by the
    // import.
    QCOMPARE(DM1()->ADOQuery34->recordCount(), 0);
    m_shop->seam.clear();
    bool accepted = false;
    // The same script as import(), but here the member window's BitBtn5 opens the dialog.
    m_shop->seam.modalScripts << [&accepted](QDialog* dialog) {
        dialog->findChild<QLineEdit*>("Edit2")->setText(fixture("members_3.xls"));
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        accepted = dialog->result() == QDialog::Accepted;
        return dialog->result();
    };
    list->BitBtn5->click();
    list->hide();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"daoruhy"});
    QVERIFY(accepted);
    // Cards come in the list's order, so "3" precedes "VIP0001".
    QCOMPARE(cardsOf(DM1()->ADOQuery34), (QStringList{"3", "VIP0001", "VIP0002"}));
}

void TestMembersImport::dialogTexts() {
    Tdaoruhy* w = forms().daoruhy;
    QCOMPARE(w->windowTitle(), QString("导入会员档案"));
    QCOMPARE(w->Label1->text().split('\n'),
             (QStringList{
                 "  1、可以从EXCEL文件中批量导入会员档案。",
                 "  2、EXCEL文件的格式请严格按软件安装目录下的“会员导入格式.xls”文件的格式编辑，",
                 "否则格式不正确，无法导入。特别说明：EXCEL表格中的生日格式必须写为“yyyy-M-d”",
                 "格式，例如：2016-8-1。",
                 "  3、如果导入会员数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的",
                 "提示出现后就表示导入成功。"}));
    // Clicks BitBtn1 with no path typed; returning 0 ends the modal loop.
    m_shop->seam.modalScripts << [](QDialog* d) {
        d->findChild<QPushButton*>("BitBtn1")->click();
        return 0;
    };
    w->ShowModal();
    QCOMPARE(m_shop->seam.texts(), QStringList{"请正确选择相关EXCEL文件的路径！"});
    // Edit1 holds "sheet1" by default.
    QCOMPARE(w->Edit1->text(), QString("sheet1"));
}

QTEST_MAIN(TestMembersImport)
#include "tst_membersimport.moc"
