// The phone sale slip: phones added by serial and by the choice panel, the
// member and the gifts, the save with its checks and its one transaction,
// the purchase SMS (against the loopback SOAP service) and the emptied slip.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/operator.h"
#include "keypace.h"
#include "listreading.h"
#include "phones/chukufrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"
#include "sms/smssettings.h"
#include "smsservice.h"

namespace {

SmsService& service() {
    static SmsService instance;
    return instance;
}

// The question the slip asks after a successful save. Tests that save queue the answer false in
// seam.answers before clicking SpeedButton4, and then expect this text as the only message.
const QString kSaved = "手机出库(销售)保存成功！打印销售单吗？点“确定”打印，点“取消”不打印。";

// A serial row typed straight into the grid: serial, 进价, 底价, 售价, 提成.
struct TypedRow {
    // The offset from the grid's first entry row, not an absolute grid row; typeRow and cell add
    // firstEntryRow to it. The prices are kept as strings so that tests can type values the save
    // must refuse, such as "3O".
    int phoneRow;
    QString serial, purchase, floor, sale, commission;
};

}  // namespace

// Registering the type lets QList<TypedRow> serve as a QTest data column in saveRefusals_data and
// be read back with QFETCH.
Q_DECLARE_METATYPE(TypedRow)

class TestChuku : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saleWithMemberAndGiftsIsSaved();
    void lookupRefusals_data();
    void lookupRefusals();
    void readIsTheNextPhoneWhereverTheFocusIs_data();
    void readIsTheNextPhoneWhereverTheFocusIs();
    void giftCodeReadInThePickerIsTakenAtOnce_data();
    void giftCodeReadInThePickerIsTakenAtOnce();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastStatementKeepsNothing();
    void phonesNoLongerInStockAreRefused_data();
    void phonesNoLongerInStockAreRefused();
    void refusedCellTakesTheCorrection_data();
    void refusedCellTakesTheCorrection();
    void saleWithoutCardBooksNoPoints();
    void silentSmsServiceDoesNotHoldTheSlip();
    void missingPointsRatioIsSaidOnce_data();
    void missingPointsRatioIsSaidOnce();
    void dateAndSwitchForAdministratorOnly_data();
    void dateAndSwitchForAdministratorOnly();
    void purchasePriceSwitchShowsColumn();
    void hiddenPurchasePriceTakesNoKeys();
    void modelSearchOpensChoice();
    void memberSearchPicksMember();
    void customerNameBringsLatestTelephone();
    void deleteRowRenumbers();
    void giftPickerNeedsStoreRoom();
    void giftFilterStartsAgainInAnotherStoreRoom();
    void goodsPickerOpensOnAllGoodsOfTheRoom();
    void deleteGiftRow();
    void dockedInSecondTab();
    void halfTypedSlipOutlivesExit();
    void readLeavesARefusalOpen();
    void readLeavesThePrintQuestionOpen();
    void swipedCardThenPhones();
    void cardReadIntoTheMemberSearch();

  private:
    // Logs in with the given rights and docks the form that forms().chuku returns through the N15
    // action. init calls it for every test, and dateAndSwitchForAdministratorOnly calls it again
    // after undocking, to log in as another operator.
    void open(const QString& operatorName, const QStringList& rights);
    void lookUp(const QString& text);
    void choose(ui::DataGrid* grid, const QString& field, const QString& value);
    void doubleClick(QAbstractItemView* view, const QModelIndex& index);
    void addGift(int giftRow, const QString& room, const QString& quantity);
    void openGoodsPicker(int giftRow);
    void chooseGiftRoom(const QString& room);
    void typeRow(const TypedRow& row);
    // Row 0 here is the grid's first entry row, so tests can address phones by their position on
    // the slip whatever header rows the grid has.
    QString cell(int phoneRow, int column) const {
        return m_slip->AdvStringGrid1->cell(m_slip->AdvStringGrid1->firstEntryRow() + phoneRow,
                                            column);
    }
    QString giftCell(int giftRow, int column) const {
        return m_slip->AdvStringGrid2->cell(m_slip->AdvStringGrid2->firstEntryRow() + giftRow,
                                            column);
    }
    // Every row a sale writes or changes, as one comparable list.
    QList<QStringList> written() const {
        // Each query is reduced to its first row through value(0). Counts cover the tables a sale
        // only adds to. Ordered serials cover stock, which a sale deletes from, and group_concat
        // of points and quantities covers values a sale changes. Equal lists before and after an
        // action show that nothing was written.
        QList<QStringList> all;
        for (const char* sql :
             {"select count(*) from 出库单", "select count(*) from 出库明细",
              "select group_concat(串码) from (select 串码 from 库存资料 order by 串码)",
              "select count(*) from 收支记录", "select group_concat(积分) from 会员卡信息",
              "select count(*) from 流水记录", "select group_concat(数量) from 商品管理",
              "select count(*) from 商品销售记录", "select count(*) from 赠送配件"})
            all << m_shop->rows(sql).value(0);
        return all;
    }

    // Built in init by service().startShop() and deleted in cleanup, so each test starts on a
    // freshly seeded shop. m_slip is not owned here: it is the form that forms() hands out.
    ShopFixture* m_shop = nullptr;
    Tchuku* m_slip = nullptr;
};

// A failure here skips every test of the case, since none of them can reach the service without
// it.
void TestChuku::initTestCase() { QVERIFY2(service().start(), "the SMS service did not start"); }

void TestChuku::cleanupTestCase() { service().stop(); }

// The seed is chosen for the tests. "111" is part of only AAA111. "bbb22" is part of both BBB221
// and BBB222. VIP001 has 100 points and a telephone, while VIP002 has 5 points and none. The
// charger G01 exists in both store rooms, with quantities 10 and 4.
void TestChuku::init() {
    QVERIFY((m_shop = service().startShop()));
    m_shop->exec("insert into 业务员 (业务员) values ('小李'), ('小王')");
    StoreSaleSmsSettings(*m_shop);
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 地址) values "
        "('VIP001', '王五', '13900000009', 100, '华强北路1号'), ('VIP002', '赵六', '', 5, '')");
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准) "
        "values ('AAA111', '华为P60', '全套', '黑色', '天音', 3000, 3200, 3500, '总店', 50), "
        "('BBB221', '小米14', '裸机', '白色', '爱施德', 2000, 2200, 2600, '分店', 30), "
        "('BBB222', '小米14', '裸机', '白色', '爱施德', 2000, 2200, 2600, '分店', 30)");
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量) "
        "values "
        "('G01', '总店', '充电器', '配件', '个', 5, 30, 10), "
        "('G01', '分店', '充电器', '配件', '个', 6, 30, 4)");
    // The operator holds only the sale right, so administrator-only controls start disabled unless
    // a test logs in again.
    open("张三", {"手机出库(销售)"});
}

void TestChuku::open(const QString& operatorName, const QStringList& rights) {
    m_shop->loginAs(operatorName, rights);
    m_slip = forms().chuku;
    QVERIFY(m_shop->openDocked(forms().main->N15, m_slip));
}

void TestChuku::cleanup() {
    // Undocking tab 2 before the shop goes away frees the tab for the next test's openDocked. The
    // null check covers a test that failed before the main form existed.
    if (forms().main) forms().main->Undock(2);
    delete m_shop;
    m_shop = nullptr;
}

void TestChuku::lookUp(const QString& text) {
    // The focus goes to Edit6 before the text, so the Return key reaches the field's own handler.
    // The lookup runs on Return, not on the text change; after an added phone Edit6 is cleared
    // again.
    m_slip->Edit6->setFocus();
    m_slip->Edit6->setText(text);
    QTest::keyClick(m_slip->Edit6, Qt::Key_Return);
}

// A double click on a record of a read-only grid.
void TestChuku::doubleClick(QAbstractItemView* view, const QModelIndex& index) {
    // The current index is set first, so a handler that reads the grid's current record sees the
    // clicked one. The signal is emitted directly rather than simulated with mouse events.
    view->setCurrentIndex(index);
    emit view->doubleClicked(index);
}

// Makes the row whose `field` holds `value` current in a grid of a data source.
void TestChuku::choose(ui::DataGrid* grid, const QString& field, const QString& value) {
    // The records of the data set are scanned in order, and the model row of the same number is
    // made current. The test fails when no record holds the value.
    const db::Query* query = grid->dataSource()->dataSet();
    for (int row = 0; row < query->recordCount(); ++row)
        if (query->value(row, field).toString() == value) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return;
        }
    QFAIL(qPrintable("no row holds " + value));
}

// A click in the gift row's name opens the picker; the store room lists its
// goods and a double click takes the first.
void TestChuku::addGift(int giftRow, const QString& room, const QString& quantity) {
    openGoodsPicker(giftRow);
    chooseGiftRoom(room);
    // The chosen room must list exactly one item, so that the double click on model row 0 takes
    // G01. The hidden GroupBox14 afterwards shows that the double click closed the picker.
    QCOMPARE(DM1()->ADOQuery48->recordCount(), 1);
    doubleClick(m_slip->DBGridEh3, m_slip->DBGridEh3->model()->index(0, 0));
    QVERIFY(!m_slip->GroupBox14->isVisible());
    ui::EntryGrid* gifts = m_slip->AdvStringGrid2;
    // The quantity is written straight into the cell, without the editor, after the picker has
    // filled the row.
    gifts->setCell(gifts->firstEntryRow() + giftRow, Tchuku::kGiftQuantity, quantity);
}

void TestChuku::openGoodsPicker(int giftRow) {
    // Pending events are processed first so the grid is laid out before visualRect is read. The
    // click lands at the centre of column 2, and QTRY_VERIFY waits because the picker may show
    // after the click returns.
    QApplication::processEvents();
    ui::EntryGrid* gifts = m_slip->AdvStringGrid2;
    const QModelIndex name = gifts->model()->index(gifts->firstEntryRow() + giftRow, 2);
    gifts->setCurrentIndex(name);
    QTest::mouseClick(gifts->viewport(), Qt::LeftButton, {}, gifts->visualRect(name).center());
    QTRY_VERIFY(m_slip->GroupBox14->isVisible());
}

void TestChuku::chooseGiftRoom(const QString& room) {
    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the signal is
    // emitted by hand to run the slip's room handler. findText gives -1 for an unknown room, which
    // clears the selection.
    const int index = m_slip->ComboBox4->findText(room);
    m_slip->ComboBox4->setCurrentIndex(index);
    emit m_slip->ComboBox4->activated(index);
}

void TestChuku::typeRow(const TypedRow& r) {
    // Cells are set directly, with no lookup and no stock fill. This is how tests put on the slip
    // serials that the lookup would refuse or never offer.
    const int row = m_slip->AdvStringGrid1->firstEntryRow() + r.phoneRow;
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    grid->setCell(row, Tchuku::kSerial, r.serial);
    grid->setCell(row, Tchuku::kPurchase, r.purchase);
    grid->setCell(row, Tchuku::kFloor, r.floor);
    grid->setCell(row, Tchuku::kSale, r.sale);
    grid->setCell(row, Tchuku::kCommission, r.commission);
}

void TestChuku::saleWithMemberAndGiftsIsSaved() {
    // A fresh shop starts at slip number 0000000001, with the reason 销售 preset.
    QCOMPARE(m_slip->Label8->text(), QString("0000000001"));
    QCOMPARE(m_slip->ComboBox3->currentText(), QString("销售"));
    // Only one stock serial contains "111", so no panel is shown, the row is filled at once and
    // Edit6 is emptied.
    lookUp("111");  // one phone holds it: added at once
    QCOMPARE(cell(0, Tchuku::kSerial), QString("AAA111"));
    QCOMPARE(m_slip->Edit6->text(), QString());
    // The lower-case text matches both BBB221 and BBB222, so the match ignores case, and two hits
    // open the choice panel GroupBox3.
    lookUp("bbb22");  // two phones hold it: the choice panel
    QVERIFY(m_slip->GroupBox3->isVisible());
    choose(m_slip->DBGridEh1, "串码", "BBB222");
    // Return in the choice grid takes its current record and closes the panel. The row takes its
    // store room from the stock row: 分店 for BBB222.
    QTest::keyClick(m_slip->DBGridEh1, Qt::Key_Return);
    QVERIFY(!m_slip->GroupBox3->isVisible());
    QCOMPARE(cell(1, Tchuku::kSerial), QString("BBB222"));
    QCOMPARE(cell(1, Tchuku::kReason), QString("销售"));
    QCOMPARE(cell(1, Tchuku::kStoreRoom), QString("分店"));
    // 3500 for AAA111 plus 2600 for BBB222 gives 6100.
    QCOMPARE(m_slip->Edit4->text(), QString("6100"));
    // The price typed over counts once a cell is selected.
    m_slip->AdvStringGrid1->setCell(m_slip->AdvStringGrid1->firstEntryRow() + 1, Tchuku::kSale,
                                    "2400");
    m_slip->AdvStringGrid1->setCurrentCell(m_slip->AdvStringGrid1->firstEntryRow() + 2, 1);
    // Moving to another cell makes the slip recount: 3500 + 2400 = 5900. The 590 in Edit13 is the
    // number of points the save later adds to the card.
    QCOMPARE(m_slip->Edit4->text(), QString("5900"));
    QCOMPARE(m_slip->Edit13->text(), QString("590"));

    m_slip->Edit11->setFocus();
    m_slip->Edit11->setText("VIP001");
    // Return on the card fills the customer name and telephone from the member row and shows its
    // 100 points in Edit14.
    QTest::keyClick(m_slip->Edit11, Qt::Key_Return);
    QCOMPARE(m_slip->ComboBox1->currentText(), QString("王五"));
    QCOMPARE(m_slip->ComboBox2->currentText(), QString("13900000009"));
    QCOMPARE(m_slip->Edit14->text(), QString("100"));

    // BitBtn11 shows the gift area GroupBox9. Gifts are then taken from both rooms, so each gift
    // row keeps its own store room.
    m_slip->BitBtn11->click();
    QVERIFY(m_slip->GroupBox9->isVisible());
    addGift(0, "总店", "1");
    addGift(1, "分店", "2");
    QCOMPARE(giftCell(1, Tchuku::kGiftRoom), QString("分店"));
    // The spaces around the salesperson are trimmed on save, and item 2 of RadioGroup1 is booked
    // as the account 微信.
    m_slip->ComboBox5->setEditText(" 小李 ");
    m_slip->RadioGroup1->setItemIndex(2);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    // Only the print question is expected, and false answers it.
    m_shop->seam.answers = {false};

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    // 合计进价 is 3000 + 2000 = 5000 and 合计底价 is 3200 + 2200 = 5400. 合计售价 uses the price typed over,
    // 2400.
    QCOMPARE(m_shop->rows("select 编号, 合计进价, 合计售价, 合计底价, 日期, 经手人 from 出库单"),
             (QList<QStringList>{{"0000000001", "5000", "5900", "5400", "2024-3-7", "张三"}}));
    QCOMPARE(m_shop->rows("select 经手人, 收款账户, 会员卡号, 当前库, 顾客名称, 联系电话, 备注, "
                          "出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, 供应商, "
                          "出库原因, 业务员, 提成 from 出库明细 order by 编号"),
             (QList<QStringList>{
                 {"张三",       "微信",     "VIP001", "总店",    "王五", "13900000009", "",
                  "0000000001", "2024-3-7", "AAA111", "华为P60", "3000", "3500",        "3200",
                  "全套",       "黑色",     "天音",   "销售",    "小李", "50"},
                 {"张三",       "微信",     "VIP001", "分店",   "王五", "13900000009", "",
                  "0000000001", "2024-3-7", "BBB222", "小米14", "2000", "2400",        "2200",
                  "裸机",       "白色",     "爱施德", "销售",   "小李", "30"}}));
    // Both sold serials leave stock, and BBB221 stays.
    QCOMPARE(m_shop->rows("select 串码 from 库存资料"), (QList<QStringList>{{"BBB221"}}));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "手机销售", "5900", "微信", "王五", "张三"}}));
    // The card goes from 100 to 100 + 590 = 690; VIP002 keeps its 5.
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"690"}, {"5"}}));
    QCOMPARE(m_shop->rows("select 出库单号, 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, "
                          "日期, 时间, 经手人 from 流水记录"),
             (QList<QStringList>{{"0000000001", "购物消费增加积分", "VIP001", "王五", "13900000009",
                                  "590", "购物消费", "2024-3-7", "10:30:15", "张三"}}));
    // Each gift is taken from its own room's quantity: 总店 10 − 1 = 9 and 分店 4 − 2 = 2.
    QCOMPARE(m_shop->rows("select 当前库, 数量 from 商品管理 order by 当前库 desc"),
             (QList<QStringList>{{"总店", "9"}, {"分店", "2"}}));
    // Gifts are booked at a sale price of 0. 总进价 is 进价 × 数量, 5 × 1 = 5 and 6 × 2 = 12. Each line
    // gets its own 编号, while 单号 is the slip number.
    QCOMPARE(
        m_shop->rows("select 编号, 单号, 类别, 商品编号, 商品名称, 商品类别, 单位, 进价, 售价, "
                     "数量, 总进价, 总售价, 当前库, 收款账户, 会员卡号, 会员姓名, 联系电话, "
                     "日期, 经手人 from 商品销售记录 order by 编号"),
        (QList<QStringList>{
            {"0000000001", "0000000001", "赠送", "G01", "充电器", "配件", "个", "5", "0", "1", "5",
             "0", "总店", "微信", "VIP001", "王五", "13900000009", "2024-3-7", "张三"},
            {"0000000002", "0000000001", "赠送", "G01", "充电器", "配件", "个", "6", "0", "2", "12",
             "0", "分店", "微信", "VIP001", "王五", "13900000009", "2024-3-7", "张三"}}));
    QCOMPARE(
        m_shop->rows("select 单号, 顾客名称, 联系电话, 商品名称, 单位, 数量, 日期 from 赠送配件"),
        (QList<QStringList>{
            {"0000000001", "王五", "13900000009", "充电器", "个", "1", "2024-3-7"},
            {"0000000001", "王五", "13900000009", "充电器", "个", "2", "2024-3-7"}}));

    // The purchase SMS went out after the commit.
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费5900元。增加积分590分。现有积分690分"
                          "。【华强】"}));

    // The slip is emptied for the next sale; the reason stays.
    QCOMPARE(cell(0, Tchuku::kSerial), QString());
    QCOMPARE(cell(1, Tchuku::kSerial), QString());
    QCOMPARE(giftCell(0, Tchuku::kGiftCode), QString());
    QCOMPARE(m_slip->ComboBox1->currentText(), QString());
    QCOMPARE(m_slip->ComboBox2->currentText(), QString());
    QCOMPARE(m_slip->ComboBox5->currentText(), QString());
    QCOMPARE(m_slip->Edit14->text(), QString());
    QCOMPARE(m_slip->Edit4->text(), QString("0"));
    QCOMPARE(m_slip->Edit13->text(), QString("0"));
    QCOMPARE(m_slip->Edit3->text(), QString());
    QCOMPARE(m_slip->Edit11->text(), QString());
    QVERIFY(!m_slip->GroupBox9->isVisible());
    QCOMPARE(m_slip->ComboBox3->currentText(), QString("销售"));
    QCOMPARE(m_slip->Label8->text(), QString("0000000002"));
}

void TestChuku::lookupRefusals_data() {
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("onSlip");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The reason is a single space, which counts as empty, so the lookup is refused before any
    // stock search.
    QTest::newRow("no reason") << " "
                               << ""
                               << "111"
                               << "对不起！请填写出库原因！";
    QTest::newRow("no similar serial") << "销售"
                                       << ""
                                       << "ZZZ"
                                       << "对不起！库存中无类似串码！";
    // The serial typed in lower case matches the one already on the slip, so the duplicate check
    // also ignores case.
    QTest::newRow("serial on the slip") << "销售"
                                        << "AAA111"
                                        << "aaa111"
                                        << "对不起！出库单中已有此串码！";
    // % would match BBB221 and BBB222 as a LIKE wildcard. The refusal shows that the typed text is
    // matched literally.
    QTest::newRow("wildcards taken as they stand") << "销售"
                                                   << ""
                                                   << "B%2"
                                                   << "对不起！库存中无类似串码！";
}

void TestChuku::lookupRefusals() {
    QFETCH(QString, reason);
    QFETCH(QString, onSlip);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // The phone already on the slip is added before the reason is changed, so that lookup still
    // has a reason.
    if (!onSlip.isEmpty()) lookUp(onSlip);
    m_slip->ComboBox3->setEditText(reason);
    const QList<QStringList> before = written();
    // The messages from setup are dropped, so only the refusal from the next lookup is counted.
    m_shop->seam.clear();

    lookUp(typed);

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(cell(0, Tchuku::kSerial), onSlip);
    QCOMPARE(cell(1, Tchuku::kSerial), QString());
    // A refused lookup adds no row and leaves the database as it was.
    QCOMPARE(written(), before);
}

// Phones whose serials look like other things: a short code with leading
// zeros, and a long all-digit serial.
void TestChuku::readIsTheNextPhoneWhereverTheFocusIs_data() {
    QTest::addColumn<QString>("where");    // a column of the first phone row, or a field
    QTest::addColumn<QString>("typed");    // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");  // then read by a scanner (none: no read)
    QTest::addColumn<QStringList>("messages");
    // 串码, 售价, 底价, 提成, 出库原因, 当前库, 顾客名称, 会员卡号 of each line booked
    QTest::addColumn<QList<QStringList>>("booked");

    // The line booked for AAA111 with its stock values. firstWith changes one column of a copy for
    // the cases where a person's typing replaced that value.
    const QStringList first = {"AAA111", "3500", "3200", "50", "销售", "总店", "", ""};
    const auto firstWith = [&first](int column, const QString& value) {
        QStringList line = first;
        line[column] = value;
        return line;
    };
    const QStringList zeros = {"00123", "1000", "900", "10", "销售", "总店", "", ""};
    const QStringList letters = {"BBB221", "2600", "2200", "30", "销售", "分店", "", ""};
    const QStringList digits = {"860100000000016", "4500", "4200", "40", "销售", "总店", "", ""};
    // A read that matches no stock row is refused with the read quoted. The lookup refusal in
    // lookupRefusals has no quote.
    const auto refused = [](const QString& read) {
        return QStringList{QString("对不起！库存中无类似串码“%1”！").arg(read)};
    };
    using Lines = QList<QStringList>;

    // 10086 is no serial, so the read is refused, and the sale price keeps 3500 instead of taking
    // the read as its text.
    QTest::newRow("short code into the price") << "售价"
                                               << ""
                                               << "10086" << refused("10086") << Lines{first};
    // The read is matched as text, so 00123 keeps its leading zeros. The same digits typed by a
    // person into the commission are booked as the number 123.
    QTest::newRow("leading zeros into the commission")
        << "提成"
        << ""
        << "00123" << QStringList{} << Lines{first, zeros};
    QTest::newRow("label with letters into the reason")
        << "出库原因"
        << ""
        << "BBB221" << QStringList{} << Lines{first, letters};
    // A card number read outside the card field is treated as a serial and refused. It does not go
    // into the store room.
    QTest::newRow("card into the store room") << "当前库房"
                                              << ""
                                              << "VIP001" << refused("VIP001") << Lines{first};
    QTest::newRow("long serial into the floor price")
        << "底价"
        << ""
        << "860100000000016" << QStringList{} << Lines{first, digits};
    // The "3" typed without Enter is kept as the sale price of AAA111, even though the scanned
    // phone follows it directly.
    QTest::newRow("after a price typed without Enter")
        << "售价"
        << "3"
        << "860100000000016" << QStringList{} << Lines{firstWith(1, "3"), digits};
    QTest::newRow("after a price confirmed with Enter")
        << "售价"
        << "3300\r"
        << "BBB221" << QStringList{} << Lines{firstWith(1, "3300"), letters};
    QTest::newRow("after a commission confirmed with Enter")
        << "提成"
        << "60\r"
        << "00123" << QStringList{} << Lines{firstWith(3, "60"), zeros};
    QTest::newRow("into the customer's name") << "ComboBox1"
                                              << ""
                                              << "BBB221" << QStringList{} << Lines{first, letters};
    QTest::newRow("into the serial field") << "Edit6"
                                           << ""
                                           << "00123" << QStringList{} << Lines{first, zeros};
    // The card field is the one place where a read is not a phone: VIP001 fills the member, so the
    // one line carries the customer name and the card.
    QStringList member = first;
    member[6] = "王五";
    member[7] = "VIP001";
    QTest::newRow("card swiped into the card field") << "Edit11"
                                                     << ""
                                                     << "VIP001" << QStringList{} << Lines{member};
    // These three cases type without reading. The keys become the cell's value, and no second
    // phone is added.
    QTest::newRow("a person's short number in the price")
        << "售价"
        << "10086\r"
        << "" << QStringList{} << Lines{firstWith(1, "10086")};
    QTest::newRow("a person's leading zeros in the commission")
        << "提成"
        << "00123\r"
        << "" << QStringList{} << Lines{firstWith(3, "123")};
    QTest::newRow("a person's letters in the reason")
        << "出库原因"
        << "BBB221\r"
        << "" << QStringList{} << Lines{firstWith(4, "BBB221")};
}

// A read is the serial of the next phone, whatever cell or field has the
// focus (but the card field): it never becomes the text of a price, the
// commission, the reason or the store room, which keep what they held and
// what a person typed there. Keys at a person's pace are the cell's.
void TestChuku::readIsTheNextPhoneWhereverTheFocusIs() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, messages);
    QFETCH(QList<QStringList>, booked);
    // Two serials that look like a short code and a long number are stocked for this test only.
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准) "
        "values ('00123', 'OPPO A1', '裸机', '蓝色', '天音', 800, 900, 1000, '总店', 10), "
        "('860100000000016', 'vivo X100', '全套', '黑色', '天音', 4000, 4200, 4500, '总店', 40)");
    lookUp("AAA111");
    // FocusOn takes either a column title of the first phone row or the name of a field of the
    // slip, as the data's where column gives.
    FocusOn(m_slip, m_slip->AdvStringGrid1, where);
    // Clearing after the lookup leaves only the messages caused by the typing and the read.
    m_shop->seam.clear();

    TypeAsPerson(m_slip, typed);
    if (!scanned.isEmpty()) ScanInto(m_slip, scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    m_shop->seam.clear();
    m_shop->seam.answers = {false};
    // Every case ends with a save, so the booked lines show what the cells really held and which
    // phones were really added.
    m_slip->SpeedButton4->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 串码, 售价, 底价, 提成, 出库原因, 当前库, 顾客名称, 会员卡号 "
                          "from 出库明细 order by 编号"),
             booked);
}

void TestChuku::giftCodeReadInThePickerIsTakenAtOnce_data() {
    QTest::addColumn<QString>("typed");     // into the filter, at a person's pace
    QTest::addColumn<QString>("scanned");   // then read by a scanner (none: no read)
    QTest::addColumn<QStringList>("gift");  // the gift row: code, name, unit, quantity, room
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("listed");  // the picker's list after it, if still shown

    // The gift row expected when nothing was taken.
    const QStringList none = {"", "", "", "", ""};
    QTest::newRow("label") << ""
                           << "G01" << QStringList{"G01", "充电器", "个", "1", "总店"}
                           << QStringList{} << QStringList{};
    // The typed filter "G" would not list 00123, yet the read takes it from 总店, and the filter
    // text keeps "G".
    QTest::newRow("leading zeros after a typed filter")
        << "G"
        << "00123" << QStringList{"00123", "数据线", "条", "1", "总店"} << QStringList{}
        << QStringList{};
    // G02 exists only in 分店, so the read in 总店 is refused. The picker stays open and lists every
    // item of 总店.
    QTest::newRow("code of another store room")
        << ""
        << "G02" << none << QStringList{"“总店”库房中没有商品编号(条形码)为“G02”的商品！"}
        << QStringList{"00123", "G01"};
    // Code typed by a person with Enter only narrows the list and takes no gift; trimming drops
    // the Enter for the filter check.
    QTest::newRow("a person's code only filters")
        << "G01\r"
        << "" << none << QStringList{} << QStringList{"G01"};
}

// A code read in the goods picker takes that gift at once, from the store
// room chosen there, and never becomes a phone or the filter's text.
void TestChuku::giftCodeReadInThePickerIsTakenAtOnce() {
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, gift);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, listed);
    // 00123 is stocked here only as goods, not as a phone, and G02 only in 分店.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('00123', '总店', '数据线', '条', 3, 15, 8), ('G02', '分店', '耳机', '个', 9, 40, 2)");
    m_slip->BitBtn11->click();
    openGoodsPicker(0);
    chooseGiftRoom("总店");
    m_slip->Edit19->setFocus();
    m_shop->seam.clear();

    TypeAsPerson(m_slip, typed);
    if (!scanned.isEmpty()) ScanInto(m_slip, scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    QStringList row;
    // The gift columns are read from kGiftCode to kGiftRoom in order, which matches the order of
    // the data's gift column.
    for (int column = Tchuku::kGiftCode; column <= Tchuku::kGiftRoom; ++column)
        row << giftCell(0, column);
    QCOMPARE(row, gift);
    // The picker is expected to stay open exactly when the case lists goods.
    QCOMPARE(m_slip->GroupBox14->isVisible(), !listed.isEmpty());
    if (!listed.isEmpty()) QCOMPARE(Listed(DM1()->ADOQuery48, "商品编号"), listed);
    // Trimming removes the "\r" that a person's Enter adds to typed.
    QCOMPARE(m_slip->Edit19->text(), typed.trimmed());
    QCOMPARE(cell(0, Tchuku::kSerial), QString());
}

void TestChuku::saveRefusals_data() {
    QTest::addColumn<QList<TypedRow>>("rows");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("gift");  // code, name, quantity of gift row 1
    QTest::addColumn<QString>("message");
    // The phone or gift row and the column the cursor goes to, where the
    // correction goes; (-1, -1) when the refusal names no cell.
    QTest::addColumn<QPoint>("cursor");
    const QPoint none(-1, -1);

    const TypedRow full{0, "AAA111", "3000", "3200", "3500", "50"};
    TypedRow incomplete{1, "BBB221", "2000", "", "2600", "30"};
    // The second row lacks its floor price, yet the card refusal comes first, so the member check
    // runs before any row check.
    QTest::newRow("card of no member before any row check")
        << QList<TypedRow>{full, incomplete} << "NOPE" << QStringList{}
        << "此会员不存在！请重新刷卡或输入卡号后回车！" << none;
    QTest::newRow("incomplete row") << QList<TypedRow>{full, incomplete} << "" << QStringList{}
                                    << "请将表格填写完整！" << QPoint(1, Tchuku::kFloor);
    // The only phone sits at entry offset 11, is not counted, and the slip is refused as empty.
    QTest::newRow("only phone in the twelfth row")
        << QList<TypedRow>{{11, "AAA111", "3000", "3200", "3500", "50"}} << "" << QStringList{}
        << "对不起！空表不能保存！" << none;
    QTest::newRow("gift without quantity")
        << QList<TypedRow>{full} << "" << QStringList{"G01", "充电器", ""}
        << "请将赠品表格填写完整！" << QPoint(0, Tchuku::kGiftQuantity);
    // "A" and " a" repeat once trimmed and folded to lower case, and the repeat is named once, as
    // "a". AAA111 is not part of it.
    QTest::newRow("repeated serials listed once")
        << QList<TypedRow>{full, {1, "A", "1", "1", "1", "1"}, {2, " a", "1", "1", "1", "1"}} << ""
        << QStringList{}
        << "请您认真核对，表格中串码重复的是：a。请把重复的删除，只保留一个，保证串码没有重复，"
           "然后重新出库(销售)。"
        << none;
}

void TestChuku::saveRefusals() {
    QFETCH(QList<TypedRow>, rows);
    QFETCH(QString, card);
    QFETCH(QStringList, gift);
    QFETCH(QString, message);
    QFETCH(QPoint, cursor);
    for (const TypedRow& row : rows) typeRow(row);
    // Items 0 and 1 go to the code column and the one after it, and item 2 goes to the quantity
    // column.
    for (int i = 0; i < gift.size(); ++i)
        m_slip->AdvStringGrid2->setCell(m_slip->AdvStringGrid2->firstEntryRow(),
                                        i == 2 ? Tchuku::kGiftQuantity : Tchuku::kGiftCode + i,
                                        gift[i]);
    m_slip->Edit11->setText(card);
    const QList<QStringList> before = written();

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(cell(rows.first().phoneRow, Tchuku::kSerial), rows.first().serial);
    // A card that names no member is emptied, so the clerk can swipe again.
    QCOMPARE(m_slip->Edit11->text(), QString());  // a card of no member is cleared
    // A refusal that names no cell leaves the cursor wherever it was, so it is not checked.
    if (cursor.x() < 0) return;
    // A case with gift data refuses a gift cell; the other cases refuse a phone cell.
    ui::EntryGrid* grid = gift.isEmpty() ? m_slip->AdvStringGrid1 : m_slip->AdvStringGrid2;
    QCOMPARE(QPoint(grid->currentRow() - grid->firstEntryRow(), grid->currentColumn()), cursor);
    QVERIFY(HasWindowFocus(grid));
}

void TestChuku::failedLastStatementKeepsNothing() {
    lookUp("AAA111");
    m_slip->Edit11->setText("VIP001");
    QTest::keyClick(m_slip->Edit11, Qt::Key_Return);
    m_slip->BitBtn11->click();
    addGift(0, "总店", "1");
    addGift(1, "分店", "1");
    // The trigger lets the slip's first gift row in and aborts the insert of its second. The save
    // is then refused partway through its statements.
    m_shop->exec(
        "create trigger 拒绝赠品 before insert on 赠送配件 "
        "when (select count(*) from 赠送配件 where 单号 = new.单号) > 0 "
        "begin select raise(abort, '赠品写入失败'); end");
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(m_shop->seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(!m_shop->seam.shown(kSaved));
    // Nothing of the slip, its stock changes, points or gift rows is kept, so all the save's
    // statements ran in one transaction that was rolled back. No SMS was sent, and the slip keeps
    // the phone, the gifts and the member.
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(cell(0, Tchuku::kSerial), QString("AAA111"));
    QCOMPARE(giftCell(1, Tchuku::kGiftCode), QString("G01"));
    QCOMPARE(m_slip->ComboBox1->currentText(), QString("王五"));

    // Without the trigger the very same slip saves, writing both gifts and one slip.
    m_shop->exec("drop trigger 拒绝赠品");
    m_shop->seam.answers = {false};
    m_slip->SpeedButton4->click();
    QCOMPARE(m_shop->count("赠送配件"), 2);
    QCOMPARE(m_shop->count("出库单"), 1);
}

void TestChuku::phonesNoLongerInStockAreRefused_data() {
    QTest::addColumn<QString>("added");    // looked up before
    QTest::addColumn<QString>("typed");    // typed straight into the next row
    QTest::addColumn<QString>("removed");  // taken out of stock by another window
    QTest::addColumn<QString>("missing");
    QTest::newRow("typed serial not in stock") << "AAA111"
                                               << "GHOST"
                                               << ""
                                               << "GHOST";
    // The phone is deleted from stock after the lookup filled its row, as another window would do,
    // so only the save can notice.
    QTest::newRow("phone deleted after it was added") << "AAA111"
                                                      << ""
                                                      << "AAA111"
                                                      << "AAA111";
    // The save wants an exact serial: part of one, which the lookup would take as a search, is
    // refused.
    QTest::newRow("typed part of a serial") << ""
                                            << "BBB22"
                                            << ""
                                            << "BBB22";
}

// Each phone's stock row must go with the sale: a serial that no longer has
// exactly one row in stock refuses the whole slip.
void TestChuku::phonesNoLongerInStockAreRefused() {
    QFETCH(QString, added);
    QFETCH(QString, typed);
    QFETCH(QString, removed);
    QFETCH(QString, missing);
    if (!added.isEmpty()) lookUp(added);
    // The typed serial goes below the phone looked up, or in the first row when nothing was looked
    // up.
    if (!typed.isEmpty()) typeRow({added.isEmpty() ? 0 : 1, typed, "1", "1", "1", "1"});
    if (!removed.isEmpty()) m_shop->exec("delete from 库存资料 where 串码 = :s", {{"s", removed}});
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"对不起！串码" + missing + "已不在库存中，本单没有保存！"});
    QCOMPARE(written(), before);
    QCOMPARE(cell(0, Tchuku::kSerial), added.isEmpty() ? typed : added);
    // A refused save leaves the slip number where it was.
    QCOMPARE(m_slip->Label8->text(), QString("0000000001"));
}

void TestChuku::refusedCellTakesTheCorrection_data() {
    QTest::addColumn<bool>("gift");  // the cell is the first gift's, else the second phone's
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("correction");
    QTest::addColumn<QString>("bookedSql");
    QTest::addColumn<QString>("booked");
    const QString phone = "select %1 from 出库明细 where 串码 = 'BBB221'";
    // The letter O makes "3O" no number. Rows are counted from 1 in the message, so the second
    // phone is "第2行".
    QTest::newRow("commission no number") << false << int(Tchuku::kCommission) << "3O"
                                          << "第2行的提成“3O”不是有效的数值，请改正后再保存。"
                                          << "30" << phone.arg("提成") << "30";
    // A bar code has 13 digits, more than the 9 integer digits a price may have.
    QTest::newRow("sale price a bar code") << false << int(Tchuku::kSale) << "6901234567892"
                                           << "第2行的售价“6901234567892”超过9位整数，请改正。"
                                           << "2600" << phone.arg("售价") << "2600";
    QTest::newRow("floor price of ten digits") << false << int(Tchuku::kFloor) << "1234567890"
                                               << "第2行的底价“1234567890”超过9位整数，请改正。"
                                               << "2200" << phone.arg("底价") << "2200";
    // Gift quantities allow 6 integer digits, so seven digits are refused.
    QTest::newRow("gift quantity of seven digits")
        << true << int(Tchuku::kGiftQuantity) << "1234567"
        << "赠品第1行的赠送数量“1234567”超过6位整数，请改正。"
        << "2"
        << "select 数量 from 赠送配件"
        << "2";
}

// A save refused for a cell puts the cursor in it and the focus in its
// grid: what the clerk types next is the correction, and the save books it.
void TestChuku::refusedCellTakesTheCorrection() {
    QFETCH(bool, gift);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, correction);
    QFETCH(QString, bookedSql);
    QFETCH(QString, booked);
    lookUp("AAA111");
    typeRow({1, "BBB221", "2000", "2200", "2600", "30"});
    if (gift) {
        m_slip->BitBtn11->click();
        addGift(0, "总店", "1");
    }
    ui::EntryGrid* grid = gift ? m_slip->AdvStringGrid2 : m_slip->AdvStringGrid1;
    // This is the absolute grid row: the first gift row or the second phone row.
    const int row = grid->firstEntryRow() + (gift ? 0 : 1);
    grid->setCell(row, column, typed);
    const QList<QStringList> before = written();
    m_shop->seam.clear();
    // The focus starts on the save button, so the check that it moved back into the grid proves
    // the refusal moved it.
    m_slip->SpeedButton4->setFocus();

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{refusal});
    QCOMPARE(written(), before);
    QVERIFY(HasWindowFocus(grid));
    QCOMPARE(QPoint(grid->currentRow(), grid->currentColumn()), QPoint(row, column));

    m_shop->seam.clear();
    m_shop->seam.answers = {false};
    // The correction is typed at a person's pace into whatever has the focus, and Enter ends it.
    // It lands in the refused cell only because the refusal put the cursor and focus there.
    TypeAsPerson(m_slip, correction + "\r");
    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows(bookedSql), QList<QStringList>{{booked}});
}

// The service takes the purchase message and never answers: the save
// returns while the service still holds it, the next phone is sold
// meanwhile, and the timeouts pass without a word.
void TestChuku::silentSmsServiceDoesNotHoldTheSlip() {
    // A second, local service answers nothing. configure points the shop at it, and the shared
    // service is left alone.
    SmsService silent;
    QVERIFY2(silent.start(SmsService::Mode::Silent), "the silent service did not start");
    silent.configure(*m_shop, "5");
    const auto sellToMember = [this](const QString& serial) {
        lookUp(serial);
        m_slip->Edit11->setFocus();
        m_slip->Edit11->setText("VIP001");
        QTest::keyClick(m_slip->Edit11, Qt::Key_Return);
        m_shop->seam.answers = {false};
        m_slip->SpeedButton4->click();
    };

    sellToMember("AAA111");
    // QTRY waits until the service holds the first message. The second sale is then made and saved
    // while that call is still open.
    QTRY_COMPARE(silent.heldCalls(), 1);
    sellToMember("BBB221");
    QTRY_COMPARE(silent.heldCalls(), 2);

    QCOMPARE(m_shop->seam.texts(), (QStringList{kSaved, kSaved}));
    // Both sold phones left stock and only BBB222 remains, so neither save waited for the service.
    QCOMPARE(m_shop->rows("select 串码 from 库存资料"), (QList<QStringList>{{"BBB222"}}));
    const QList<SmsService::Call> calls = silent.calls();
    QCOMPARE(calls.size(), 2);
    // The first message covers only AAA111: 3500 spent, 350 points added, and 100 + 350 = 450
    // points in all.
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费3500元。增加积分350分。现有积分450分"
                          "。【华强】"}));
    // Both held calls must be dropped within 30 seconds, with no send left underway and no new
    // message shown to the clerk.
    QTRY_COMPARE_WITH_TIMEOUT(silent.droppedCalls(), 2, 30000);
    QCOMPARE(SmsSendsUnderway(), 0);
    QCOMPARE(m_shop->seam.texts(), (QStringList{kSaved, kSaved}));
    silent.stop();
}

void TestChuku::saleWithoutCardBooksNoPoints() {
    lookUp("AAA111");
    m_slip->ComboBox1->setEditText("路人");
    m_slip->ComboBox2->setEditText("13700000000");
    m_shop->seam.answers = {false};

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    // RadioGroup1 is left untouched, so the account booked is 现金; with no card, the 会员卡号 column
    // stays empty.
    QCOMPARE(m_shop->rows("select 会员卡号, 顾客名称, 收款账户 from 出库明细"),
             (QList<QStringList>{{"", "路人", "现金"}}));
    QCOMPARE(m_shop->rows("select 顾客姓名, 金额 from 收支记录"),
             (QList<QStringList>{{"路人", "3500"}}));
    // Without a card, no points are booked, both members keep their points and no SMS goes out.
    QCOMPARE(m_shop->count("流水记录"), 0);
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"100"}, {"5"}}));
    QCOMPARE(service().callsWhenSent().size(), 0);
}

void TestChuku::missingPointsRatioIsSaidOnce_data() {
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("message");
    // The two ways the ratio can be unusable: no row at all, or a ratio of 0. Each has its own
    // message.
    QTest::newRow("no ratio") << "delete from 积分比例"
                              << "没有设置积分比例，无法计算积分。";
    QTest::newRow("zero ratio") << "update 积分比例 set 积分比例 = 0"
                                << "积分比例为0，无法计算积分。";
}

// A price changed in the grid changes the total the save recomputes; the
// save still says once that it cannot work out the points, and writes nothing.
void TestChuku::missingPointsRatioIsSaidOnce() {
    QFETCH(QString, ratio);
    QFETCH(QString, message);
    m_shop->exec(ratio);
    lookUp("AAA111");
    // The price changes without the cursor moving, so only the save's own recount can bring Edit4
    // to 3300.
    m_slip->AdvStringGrid1->setCell(m_slip->AdvStringGrid1->firstEntryRow(), Tchuku::kSale, "3300");
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_slip->SpeedButton4->click();

    // The save reports the problem once and writes no row at all.
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(written(), before);
    QCOMPARE(m_slip->Edit4->text(), QString("3300"));
}

void TestChuku::dateAndSwitchForAdministratorOnly_data() {
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("operator") << "张三" << false;
    QTest::newRow("administrator") << QString(kAdministrator) << true;
}

void TestChuku::dateAndSwitchForAdministratorOnly() {
    QFETCH(QString, operatorName);
    QFETCH(bool, enabled);
    // init already opened the slip. It is undocked before a new login, so open can dock it again.
    forms().main->Undock(2);
    open(operatorName, {"手机出库(销售)"});
    QCOMPARE(m_slip->Edit15->text(), operatorName);
    // The date picker and CheckBox1 are enabled only for the administrator. The picker starts on
    // the date the shop runs at, whoever logs in.
    QCOMPARE(m_slip->DateTimePicker1->isEnabled(), enabled);
    QCOMPARE(m_slip->CheckBox1->isEnabled(), enabled);
    QCOMPARE(m_slip->DateTimePicker1->date(), QDate(2024, 3, 7));
}

void TestChuku::purchasePriceSwitchShowsColumn() {
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    QVERIFY(!m_slip->CheckBox1->isChecked());
    // A width of 0 hides the purchase column while the switch is off.
    QCOMPARE(grid->columnWidth(Tchuku::kPurchase), 0);
    QCOMPARE(grid->columnWidth(Tchuku::kSerial), 160);
    QVERIFY(!m_slip->Edit3->isVisible());
    // The box is enabled by hand because the ordinary operator of init cannot use it.
    m_slip->CheckBox1->setEnabled(true);
    m_slip->CheckBox1->click();
    // With the switch on, the purchase column gets 60 and the model column is narrowed to 130, and
    // Edit3 is shown.
    QCOMPARE(grid->columnWidth(Tchuku::kPurchase), 60);
    QCOMPARE(grid->columnWidth(Tchuku::kModel), 130);
    QVERIFY(m_slip->Edit3->isVisible());
}

// With "出库单中显示进价" off the purchase price is out of sight: Enter from
// 供应商 goes on to 底价, the keys typed there are the floor price, and the
// line is booked at the stock's purchase price.
void TestChuku::hiddenPurchasePriceTakesNoKeys() {
    QVERIFY(!m_slip->CheckBox1->isChecked());
    lookUp("111");
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    grid->setFocus();
    grid->setCurrentCell(grid->firstEntryRow(), Tchuku::kSupplier);
    QTRY_VERIFY(grid->hasFocus());
    // Enter from 供应商 skips the hidden purchase column and lands on 底价.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), int(Tchuku::kFloor));
    // The keys go to the cell's editor, 150 ms apart, and Enter then moves on to 售价.
    for (const char key : {'3', '1', '0', '0'})  // at a person's pace, into the cell's editor
        QTest::keyClick(QApplication::focusWidget(), key, Qt::NoModifier, 150);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), int(Tchuku::kSale));
    QCOMPARE(cell(0, Tchuku::kPurchase), QString("3000"));
    m_shop->seam.answers = {false};

    m_slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    // The floor price comes from the keys typed, 3100, while 进价 still comes from stock, 3000.
    QCOMPARE(m_shop->rows("select 串码, 进价, 底价, 售价 from 出库明细"),
             (QList<QStringList>{{"AAA111", "3000", "3100", "3500"}}));
}

void TestChuku::modelSearchOpensChoice() {
    m_slip->Edit8->setFocus();
    m_slip->Edit8->setText("小米");
    // 小米 matches both BBB phones, so ADOQuery12 holds two records and the choice panel opens.
    QTest::keyClick(m_slip->Edit8, Qt::Key_Return);
    QVERIFY(m_slip->GroupBox3->isVisible());
    QCOMPARE(DM1()->ADOQuery12->recordCount(), 2);
    choose(m_slip->DBGridEh1, "串码", "BBB221");
    doubleClick(m_slip->DBGridEh1, m_slip->DBGridEh1->currentIndex());
    QCOMPARE(cell(0, Tchuku::kSerial), QString("BBB221"));
    // The commission is filled from the stock row's 提成标准, 30 for BBB221.
    QCOMPARE(cell(0, Tchuku::kCommission), QString("30"));

    // No phone of that model: no panel and no message.
    m_slip->Edit8->setText("诺基亚");
    // BitBtn6 runs the same search as Return in Edit8.
    m_slip->BitBtn6->click();
    QVERIFY(!m_slip->GroupBox3->isVisible());
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestChuku::memberSearchPicksMember() {
    m_slip->BitBtn7->click();
    QVERIFY(m_slip->GroupBox7->isVisible());
    m_slip->Edit12->setText("赵");
    // Setting the text alone filters ADOQuery35: 赵 matches only VIP002.
    QCOMPARE(DM1()->ADOQuery35->recordCount(), 1);
    m_slip->DBGridEh2->setCurrentIndex(m_slip->DBGridEh2->model()->index(0, 0));
    // Return in the member grid takes its current record into the card field, name and points, and
    // closes the panel.
    QTest::keyClick(m_slip->DBGridEh2, Qt::Key_Return);
    QVERIFY(!m_slip->GroupBox7->isVisible());
    QCOMPARE(m_slip->Edit11->text(), QString("VIP002"));
    QCOMPARE(m_slip->ComboBox1->currentText(), QString("赵六"));
    QCOMPARE(m_slip->Edit14->text(), QString("5"));
}

void TestChuku::customerNameBringsLatestTelephone() {
    // The inserted rows carry only name, telephone and date. One name appears twice with different
    // dates.
    m_shop->exec(
        "insert into 出库明细 (顾客名称, 联系电话, 出库日期) values "
        "('老客', '111', '2024-01-01'), ('老客', '222', '2024-02-01'), ('新客', '333', "
        "'2023-01-01')");
    // Opening and closing the popup loads the names; the repeated name is listed once, giving two
    // entries.
    m_slip->ComboBox1->showPopup();
    m_slip->ComboBox1->hidePopup();
    QCOMPARE(m_slip->ComboBox1->count(), 2);
    const int index = m_slip->ComboBox1->findText("老客");
    m_slip->ComboBox1->setCurrentIndex(index);
    // activated is emitted by hand, as QComboBox does not emit it for setCurrentIndex. The
    // telephone comes from that customer's later row, 222.
    emit m_slip->ComboBox1->activated(index);
    QCOMPARE(m_slip->ComboBox2->currentText(), QString("222"));
}

void TestChuku::deleteRowRenumbers() {
    lookUp("AAA111");
    lookUp("BBB221");
    m_slip->AdvStringGrid1->setCurrentCell(m_slip->AdvStringGrid1->firstEntryRow(), 1);
    m_shop->seam.clear();
    // The question is asked first. Then the first row goes, BBB221 moves up to row 0 and column 0
    // is numbered again from 1.
    m_slip->SpeedButton5->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"确实删除该行？"});
    QCOMPARE(m_shop->seam.last().title, QString("删除"));
    QCOMPARE(cell(0, Tchuku::kSerial), QString("BBB221"));
    QCOMPARE(cell(0, 0), QString("1"));
    QCOMPARE(m_slip->AdvStringGrid1->rowCount(), 1002);
}

void TestChuku::giftPickerNeedsStoreRoom() {
    // With no goods left, the slip reopened after undocking has no store room to offer in
    // ComboBox4.
    m_shop->exec("delete from 商品管理");
    forms().main->Undock(2);
    forms().main->N15->trigger();
    QTRY_VERIFY(m_slip->isVisible());
    QCOMPARE(m_slip->ComboBox4->count(), 0);
    m_slip->BitBtn11->click();
    m_shop->seam.clear();

    // Typing into the gift filter without a room is refused with an error, not with an empty list.
    m_slip->Edit19->setText("充");

    QCOMPARE(m_shop->seam.texts(), QStringList{"请选择要销售商品的库房！"});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
}

// Another store room lists all its goods with an empty filter, so the next
// key typed filters on that key alone.
void TestChuku::giftFilterStartsAgainInAnotherStoreRoom() {
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('G02', '分店', '数据线', '条', 3, 15, 8)");
    m_slip->BitBtn11->click();
    openGoodsPicker(0);
    chooseGiftRoom("总店");
    m_slip->Edit19->setText("充");
    QCOMPARE(Listed(DM1()->ADOQuery48, "商品名称"), QStringList{"充电器"});

    chooseGiftRoom("分店");
    // Changing the room empties the filter, and 分店 shows all its goods.
    QCOMPARE(m_slip->Edit19->text(), QString());
    QCOMPARE(Listed(DM1()->ADOQuery48, "商品名称"), (QStringList{"充电器", "数据线"}));
    // The key typed next filters on 数 alone, not on the earlier 充 followed by it.
    TypeKeys(m_slip->Edit19, "数");
    QCOMPARE(Listed(DM1()->ADOQuery48, "商品名称"), QStringList{"数据线"});
}

// Opening the picker lists every item of the chosen store room, before
// anything is typed into its filter.
void TestChuku::goodsPickerOpensOnAllGoodsOfTheRoom() {
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('G02', '分店', '数据线', '条', 3, 15, 8)");
    forms().main->Undock(2);
    forms().main->N15->trigger();
    QTRY_VERIFY(m_slip->isVisible());
    // The reopened slip starts on 分店, which holds both items.
    QCOMPARE(m_slip->ComboBox4->currentText(), QString("分店"));
    m_slip->BitBtn11->click();
    m_shop->seam.clear();

    openGoodsPicker(0);

    // Only clicking the gift name opens the picker. Its filter is empty and it lists every item of
    // the room, with no message.
    QCOMPARE(m_slip->Edit19->text(), QString());
    QCOMPARE(Listed(DM1()->ADOQuery48, "商品名称"), (QStringList{"充电器", "数据线"}));
    QCOMPARE(m_slip->DBGridEh3->model()->rowCount(), 2);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestChuku::deleteGiftRow() {
    m_slip->BitBtn11->click();
    addGift(0, "总店", "1");
    addGift(1, "分店", "3");
    ui::EntryGrid* gifts = m_slip->AdvStringGrid2;
    gifts->setCurrentCell(gifts->firstEntryRow(), Tchuku::kGiftQuantity);
    m_shop->seam.clear();

    // MenuItem1 deletes the gift row at the cursor after the question: here the first, from 总店.
    m_slip->MenuItem1->trigger();

    QCOMPARE(m_shop->seam.texts(), QStringList{"确实删除该行？"});
    // The second gift moves up with its room and quantity, column 0 is numbered again from 1, and
    // the old second row is left empty.
    QCOMPARE(giftCell(0, Tchuku::kGiftRoom), QString("分店"));
    QCOMPARE(giftCell(0, Tchuku::kGiftQuantity), QString("3"));
    QCOMPARE(giftCell(0, 0), QString("1"));
    QCOMPARE(giftCell(1, Tchuku::kGiftCode), QString());
    QCOMPARE(gifts->rowCount(), 1001);
}

void TestChuku::dockedInSecondTab() {
    Tmain* main = forms().main;
    QVERIFY(main->TabDocked(2));
    // Docking target 2 shows as the tab at index 1 of RzPageControl1.
    QCOMPARE(main->RzPageControl1->tabText(1), QString("出库单(销售单)"));
    QCOMPARE(m_slip->Edit5->text(), QString("张三"));
    QCOMPARE(m_slip->RadioGroup1->columnCount(), 4);
    lookUp("AAA111");

    // The exit button frees the tab; the slip keeps its rows while undocked.
    m_slip->SpeedButton3->click();
    QVERIFY(!main->TabDocked(2));
    QVERIFY(!m_slip->isVisible());
    main->RzBitBtn9->click();
    QVERIFY(main->TabDocked(2));
    QTRY_VERIFY(m_slip->isVisible());
    QCOMPARE(cell(0, Tchuku::kSerial), QString("AAA111"));
}

// Closed half typed with "退出" and opened again, the slip holds all that
// was typed: the phone, the member with his points, the customer, the
// salesperson and the gifts, in view.
void TestChuku::halfTypedSlipOutlivesExit() {
    lookUp("AAA111");
    m_slip->Edit11->setFocus();
    m_slip->Edit11->setText("VIP001");
    QTest::keyClick(m_slip->Edit11, Qt::Key_Return);
    m_slip->ComboBox5->setEditText("小李");
    m_slip->BitBtn11->click();
    addGift(0, "分店", "2");
    const auto typed = [this] {
        return QStringList{cell(0, Tchuku::kSerial),
                           m_slip->ComboBox1->currentText(),
                           m_slip->ComboBox2->currentText(),
                           m_slip->Edit11->text(),
                           m_slip->Edit14->text(),
                           m_slip->Edit13->text(),
                           m_slip->ComboBox5->currentText(),
                           giftCell(0, Tchuku::kGiftCode),
                           giftCell(0, Tchuku::kGiftQuantity),
                           m_slip->ComboBox4->currentText()};
    };
    const QStringList before = typed();
    // The points shown are 100, and 350 is added for 3500 spent. The room is the last one chosen
    // in the picker.
    QCOMPARE(before, QStringList({"AAA111", "王五", "13900000009", "VIP001", "100", "350", "小李",
                                  "G01", "2", "分店"}));

    m_slip->SpeedButton3->click();
    QVERIFY(!forms().main->TabDocked(2));
    forms().main->RzBitBtn9->click();
    QTRY_VERIFY(m_slip->isVisible());
    // Everything read before the exit is unchanged after reopening, and the gift area is still
    // open.
    QCOMPARE(typed(), before);
    QVERIFY(m_slip->GroupBox9->isVisible());
}

// The same phone read twice: the refusal stays on screen under the next
// read, which adds nothing, until a person's Enter closes it.
void TestChuku::readLeavesARefusalOpen() {
    ScanInto(m_slip, "AAA111");
    bool openAfterRead = false;
    // The script runs when a message box appears and is removed once run, so the empty list shows
    // that the refusal did appear.
    m_shop->seam.boxScripts << [&](QMessageBox* box) {
        // The phone read while the box is open leaves it shown and adds nothing. Only a person's
        // Enter closes it.
        ScanInto(box, "BBB221");
        openAfterRead = box->isVisible();
        TypeAsPerson(box, "\r");
    };
    ScanInto(m_slip, "AAA111");
    QVERIFY(m_shop->seam.boxScripts.isEmpty());
    QVERIFY(openAfterRead);
    QCOMPARE(m_shop->seam.texts(), QStringList{"对不起！出库单中已有此串码！"});
    QCOMPARE(cell(0, Tchuku::kSerial), QString("AAA111"));
    QCOMPARE(cell(1, Tchuku::kSerial), QString());
}

// A read while the save asks whether to print answers nothing and sells
// nothing more.
void TestChuku::readLeavesThePrintQuestionOpen() {
    ScanInto(m_slip, "AAA111");
    bool openAfterRead = false;
    // The script runs on the print question. A read leaves it open, and Cancel answers it, so
    // nothing is printed.
    m_shop->seam.boxScripts << [&](QMessageBox* box) {
        ScanInto(box, "BBB221");
        openAfterRead = box->isVisible();
        box->button(QMessageBox::Cancel)->click();
    };
    m_slip->SpeedButton4->click();
    QVERIFY(openAfterRead);
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->printer.count(), 0);
    QCOMPARE(m_shop->rows("select 串码 from 出库明细"), QList<QStringList>{{"AAA111"}});
    // Only AAA111 is booked, and the slip is emptied as after any save. The phone read under the
    // question was never added.
    QCOMPARE(cell(0, Tchuku::kSerial), QString());
}

// A card swiped, then two phones read at once: the member stays, both
// phones are lines of the slip, and the save books the points of both.
void TestChuku::swipedCardThenPhones() {
    m_slip->Edit11->setFocus();
    // The card is read while Edit11 has the focus, so it fills the member. The phones read next
    // become lines and leave the card in place.
    ScanInto(m_slip, "VIP001");
    QCOMPARE(m_slip->ComboBox1->currentText(), QString("王五"));
    ScanInto(m_slip, "AAA111");
    ScanInto(m_slip, "BBB221");
    QCOMPARE(m_slip->Edit11->text(), QString("VIP001"));
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    m_shop->seam.answers = {false};
    m_slip->SpeedButton4->click();
    QCOMPARE(m_shop->rows("select 串码, 会员卡号 from 出库明细 order by 编号"),
             (QList<QStringList>{{"AAA111", "VIP001"}, {"BBB221", "VIP001"}}));
    // One points line for the whole slip: 3500 + 2600 = 6100 spent gives 610 points, and the card
    // goes from 100 to 710.
    QCOMPARE(m_shop->rows("select 会员卡号, 增减积分 from 流水记录"),
             (QList<QStringList>{{"VIP001", "610"}}));
    QCOMPARE(m_shop->scalar("select 积分 from 会员卡信息 where 会员卡号 = 'VIP001'").toString(),
             QString("710"));
}

// A card read into the member search lists its member; it is no serial.
void TestChuku::cardReadIntoTheMemberSearch() {
    m_slip->BitBtn7->click();
    m_slip->Edit12->setFocus();
    // Read into the member search, the card becomes the filter text and lists its member. No
    // refusal is shown, and no phone is added.
    ScanInto(m_slip, "VIP001");
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QCOMPARE(m_slip->Edit12->text(), QString("VIP001"));
    QCOMPARE(Listed(DM1()->ADOQuery35, "会员卡号"), QStringList{"VIP001"});
    QCOMPARE(cell(0, Tchuku::kSerial), QString());
}

// QTEST_MAIN creates the application object the widgets need and runs the slots above in order,
// with init and cleanup around each test.
QTEST_MAIN(TestChuku)
#include "tst_chuku.moc"
