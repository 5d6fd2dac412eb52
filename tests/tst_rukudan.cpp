// The phone stock-in slip: batches added to the slip grid with their checks,
// the save with its checks and its transaction, row deletion, the entry
// grid's keys, and the reprint window.
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "keypace.h"
#include "phones/rubudafrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/query.h"
#include "platform/report/prepared.h"
#include "shopfixture.h"

namespace {

// One batch as it is entered in the slip's fields. Every value is text, so blanks, exponents and
// non-numbers can be passed as a person would type them.
struct Batch {
    QString brand, model, kit, colour, supplier, reason;
    QString purchase, floor, sale, commission, note;
    QStringList serials;
};

// The defaults give 进价 1000, 售价 1500 and 底价 1200. The parameters take the sale price before the
// floor price, while the struct stores the floor price first. Kit, colour, supplier, reason,
// commission 20 and note are the same for every batch.
Batch batch(const QString& model, const QStringList& serials, const QString& purchase = "1000",
            const QString& sale = "1500", const QString& floor = "1200") {
    return {"华为",   model, "全套", "黑色", "天音", "采购",
            purchase, floor, sale,   "20",   "新货", serials};
}

// numbered("F", 3) gives F1, F2, F3, with the numbers not padded.
QStringList numbered(const QString& prefix, int count) {
    QStringList serials;
    for (int i = 1; i <= count; ++i) serials << prefix + QString::number(i);
    return serials;
}

// A barcode scanner types like the keyboard, into whatever has the focus:
// each character of the code, then Enter.
void scan(const QString& text) {
    // The focused widget is looked up again for every character and for the Enter, so a focus move
    // caused by one key sends the rest to the new widget.
    for (QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The cell that the user sees at `point` of the grid's viewport: the row
// numbers and the titles lie over the cells that scroll.
QModelIndex shownAt(ui::EntryGrid* grid, const QPoint& point) {
    // childAt returns the topmost child at the point. Where a frozen row-number or title view
    // covers the cell, that view's viewport is found instead of the scrolling one.
    const QPoint inGrid = grid->viewport()->mapTo(grid, point);
    QWidget* shown = grid->childAt(inGrid);
    auto* view = shown ? qobject_cast<QAbstractItemView*>(shown->parentWidget()) : nullptr;
    // The widget found is a viewport, so its parent is the item view that maps the point to an
    // index. A point over no item view gives an invalid index.
    return view ? view->indexAt(shown->mapFrom(grid, inGrid)) : QModelIndex();
}

const QString kShopName = "华强手机店";
const QString kAddressPhone = "深圳市华强北路1号 0755-88886666";

// The text that follows `text` on the page: the next item of its band.
QString after(const report::PreparedPage& page, const QString& text) {
    // Only the first occurrence of the text counts. A missing text, or the last one on the page,
    // gives an empty string.
    const QStringList texts = page.textList();
    const qsizetype at = texts.indexOf(text);
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
}

}  // namespace

// Each test gets a new shop and the stock-in slip docked through the main window. The helpers type
// batches into the entry fields and read or write the slip grid by phone row, counting from the
// first row under the banner and titles.
class TestRukudan : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void slipOfThreeBatchesIsSaved();
    void addRefusals_data();
    void addRefusals();
    void addFillsBatchAndLooksUpLastPrices();
    void lastPricesKeepWhatWasTyped_data();
    void lastPricesKeepWhatWasTyped();
    void filledPriceIsReplacedByTyping();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastStatementKeepsNothing();
    void saveTakesCellsAsTheyStand();
    void totalsBeyondAnyNumberNameTheirRow();
    void deleteRowAsksAndRenumbers();
    void enterMovesRightThenToNextRow();
    void enterChainOfTheBatch();
    void scannedSerialsFillTheListInOrder();
    void readIsTheNextSerialOfTheList_data();
    void readIsTheNextSerialOfTheList();
    void typedSlipRowsMoveRightThenDown();
    void reprintOpenedFromSlip();
    void rightClickSelectsCell();
    void rowNumbersAndTitlesStayWhileTheGridScrolls_data();
    void rowNumbersAndTitlesStayWhileTheGridScrolls();
    void printedSlipAfterSave();
    void reprint_data();
    void reprint();
    void dockedInFirstTab();

  private:
    void type(const Batch& b);
    void enterSerials(const QStringList& serials, int quantity);
    void add(const Batch& b) {
        type(b);
        enterSerials(b.serials, int(b.serials.size()));
        m_slip->BitBtn5->click();
    }
    // Enter in "入库原因" goes on to "进价", which looks up the last prices.
    void enterPurchasePrice() {
        // The focus must really be in 入库原因 before Enter, or the key reaches another widget and the
        // price lookup in 进价 never runs.
        m_slip->ComboBox7->setFocus();
        QTRY_VERIFY(m_slip->ComboBox7->hasFocus());
        QTest::keyClick(m_slip->ComboBox7, Qt::Key_Return);
        QTRY_VERIFY(m_slip->Edit4->hasFocus());
    }
    // The order is 进价, 底价, 售价 (Edit4, Edit5, Edit6).
    QStringList prices() const {
        return {m_slip->Edit4->text(), m_slip->Edit5->text(), m_slip->Edit6->text()};
    }
    // Two earlier stock-ins give the last prices: P60 at 5800/6000/6200 and Mate60 at
    // 4000/4100/4500. Mate60 is added to 机型 here, while P60 is listed in init.
    void lastStockIns() {
        m_shop->exec("insert into 机型 (机型, 型号) values ('华为', 'Mate60')");
        m_shop->exec(
            "insert into 入库明细 (机型, 进价, 底价, 售价, 入库日期) values "
            "('华为P60', 5800, 6000, 6200, '2024-02-05'), "
            "('华为Mate60', 4000, 4100, 4500, '2024-02-01')");
    }
    // Stock rows, stock-in lines and slip headers summed. A refused or failed save must leave this
    // unchanged.
    int storedRows() const {
        return m_shop->count("库存资料") + m_shop->count("入库明细") + m_shop->count("入库单");
    }
    // Phone row 0 is the grid's firstEntryRow, so callers need not know how many banner and title
    // rows lie above it.
    QString cell(int phoneRow, int column) const {
        return m_slip->AdvStringGrid1->cell(m_slip->AdvStringGrid1->firstEntryRow() + phoneRow,
                                            column);
    }
    void setCell(int phoneRow, int column, const QString& text) {
        m_slip->AdvStringGrid1->setCell(m_slip->AdvStringGrid1->firstEntryRow() + phoneRow, column,
                                        text);
    }

    // Created in init, deleted and nulled in cleanup.
    ShopFixture* m_shop = nullptr;
    // Taken from forms() and never deleted here.
    Trukudan* m_slip = nullptr;
};

void TestRukudan::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // Two store rooms, so choosing 分店 or index 1 is a real change. One 入库原因 and two
    // brand-and-model pairs give the combo boxes their lists.
    m_shop->exec("insert into 库房名称 (库房名称) values ('总店'), ('分店')");
    m_shop->exec("insert into 入库原因 (入库原因) values ('采购')");
    m_shop->exec("insert into 机型 (机型, 型号) values ('华为', 'P60'), ('小米', '14')");
    // The user holds the single right 手机入库, the same text as the command that opens the slip.
    m_shop->loginAs("张三", {"手机入库"});
    m_slip = forms().rukudan;
    // The command "手机入库" docks the slip into the main window's first tab.
    QVERIFY(m_shop->openDocked(forms().main->N14, m_slip));
}

void TestRukudan::cleanup() {
    // The slip is undocked from tab 1 before the fixture is deleted, and only when a main window
    // exists.
    if (forms().main) forms().main->Undock(1);
    delete m_shop;
    m_shop = nullptr;
}

void TestRukudan::type(const Batch& b) {
    // Sets each field's text directly, with no key presses and no focus moves.
    m_slip->ComboBox2->setEditText(b.brand);
    m_slip->ComboBox3->setEditText(b.model);
    m_slip->ComboBox5->setEditText(b.kit);
    m_slip->ComboBox4->setEditText(b.colour);
    m_slip->ComboBox6->setEditText(b.supplier);
    m_slip->ComboBox7->setEditText(b.reason);
    m_slip->Edit4->setText(b.purchase);
    m_slip->Edit5->setText(b.floor);
    m_slip->Edit6->setText(b.sale);
    m_slip->Edit8->setText(b.commission);
    m_slip->ComboBox8->setEditText(b.note);
}

// The serial list takes its row count from "入库数量" when the focus enters it.
void TestRukudan::enterSerials(const QStringList& serials, int quantity) {
    // The quantity is set first. The focus then passes from 备注 into the list, which is the moment
    // the list resizes. Serials beyond the quantity are dropped, and with fewer serials the last
    // rows stay empty.
    m_slip->AdvSpinEdit1->setValue(quantity);
    m_slip->ComboBox8->setFocus();
    m_slip->AdvStringGrid2->setFocus();
    QTRY_COMPARE(m_slip->AdvStringGrid2->rowCount(), quantity);
    // Column 1 holds the serial; column 0 holds the list's own row number.
    for (int i = 0; i < serials.size() && i < quantity; ++i)
        m_slip->AdvStringGrid2->setCell(i, 1, serials[i]);
}

void TestRukudan::slipOfThreeBatchesIsSaved() {
    // A new database starts slip numbers at 0000000001.
    QCOMPARE(m_slip->Label8->text(), QString("0000000001"));
    m_slip->ComboBox1->setCurrentIndex(m_slip->ComboBox1->findText("分店"));
    // " A2 " checks that a serial is trimmed when it is added.
    add(batch("P60", {"A1", " A2 "}, "1000", "1500", "1200"));
    add(batch("Mate60", {"B1"}, "3000", "4000", "3500"));
    // The third batch leaves 进价, 底价 and 提成 blank, and each is stored as 0.
    Batch third = batch("P60", {"C1", "C2"}, "", "1600", "");
    third.commission = "";
    add(third);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(cell(1, Trukudan::kSerial), QString("A2"));
    // 进价 total: 1000×2 + 3000 + 0×2 = 5000. 售价 total: 1500×2 + 4000 + 1600×2 = 10200. 底价 total:
    // 1200×2 + 3500 + 0 = 5900.
    QCOMPARE(m_slip->Edit3->text(), QString("5000"));
    QCOMPARE(m_slip->Edit7->text(), QString("10200"));
    QCOMPARE(m_slip->Edit1->text(), QString("5900"));
    // A new brand and model pair is added to the list of models.
    QCOMPARE(m_shop->count("机型", "机型 = '华为' and 型号 = 'Mate60'"), 1);

    // false answers the print question with 取消, so the save is checked without a print.
    m_shop->seam.answers = {false};
    m_slip->BitBtn1->click();

    QCOMPARE(m_shop->printer.count(), 0);  // "取消" prints nothing
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机入库保存成功！打印入库单吗？点“确定”打印，点“取消”不打印。"});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    // Values come back as text: blank prices read 0 and the date has no leading zeros. Every phone
    // goes to the chosen store room 分店.
    QCOMPARE(m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 入库原因, 进价, 售价, 底价, "
                          "提成标准, 当前库, 入库日期, 备注 from 库存资料 order by 串码"),
             (QList<QStringList>{{"A1", "华为P60", "全套", "黑色", "天音", "采购", "1000", "1500",
                                  "1200", "20", "分店", "2024-3-7", "新货"},
                                 {"A2", "华为P60", "全套", "黑色", "天音", "采购", "1000", "1500",
                                  "1200", "20", "分店", "2024-3-7", "新货"},
                                 {"B1", "华为Mate60", "全套", "黑色", "天音", "采购", "3000",
                                  "4000", "3500", "20", "分店", "2024-3-7", "新货"},
                                 {"C1", "华为P60", "全套", "黑色", "天音", "采购", "0", "1600", "0",
                                  "0", "分店", "2024-3-7", "新货"},
                                 {"C2", "华为P60", "全套", "黑色", "天音", "采购", "0", "1600", "0",
                                  "0", "分店", "2024-3-7", "新货"}}));
    // Each line also carries the slip number and the logged-in user, in the order the rows stood
    // on the slip.
    QCOMPARE(m_shop->rows("select 串码, 机型, 进价, 售价, 底价, 当前库, 入库日期, 备注, 入库单号, "
                          "经手人 from 入库明细 order by 编号"),
             (QList<QStringList>{{"A1", "华为P60", "1000", "1500", "1200", "分店", "2024-3-7",
                                  "新货", "0000000001", "张三"},
                                 {"A2", "华为P60", "1000", "1500", "1200", "分店", "2024-3-7",
                                  "新货", "0000000001", "张三"},
                                 {"B1", "华为Mate60", "3000", "4000", "3500", "分店", "2024-3-7",
                                  "新货", "0000000001", "张三"},
                                 {"C1", "华为P60", "0", "1600", "0", "分店", "2024-3-7", "新货",
                                  "0000000001", "张三"},
                                 {"C2", "华为P60", "0", "1600", "0", "分店", "2024-3-7", "新货",
                                  "0000000001", "张三"}}));
    // The header takes the 进价 and 底价 totals computed above.
    QCOMPARE(m_shop->rows("select 编号, 合计进价, 合计底价, 进货日期, 经手人 from 入库单"),
             (QList<QStringList>{{"0000000001", "5000", "5900", "2024-3-7", "张三"}}));
    // The slip is emptied for the next one.
    QCOMPARE(cell(0, Trukudan::kSerial), QString());
    QCOMPARE(m_slip->Edit3->text(), QString());
    // The next slip number follows the saved one.
    QCOMPARE(m_slip->Label8->text(), QString("0000000002"));
}

// currentRow is the list row expected to be current after the refusal, and -1 skips that check.
void TestRukudan::addRefusals_data() {
    QTest::addColumn<QStringList>("onSlip");
    QTest::addColumn<QStringList>("inStock");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("currentRow");

    // X1 is already on the slip from an earlier add, and the list moves to the row that repeats
    // it.
    QTest::newRow("serial on the slip")
        << QStringList{"X1"} << QStringList{} << QStringList{"N1", "X1"} << 2
        << "表格中已经有了该串码：X1！" << 1;
    // S9 is already in stock, and the list moves to its row, 2.
    QTest::newRow("serial in stock")
        << QStringList{} << QStringList{"S9"} << QStringList{"N1", "N2", "S9"} << 3
        << "库存中已经有了该串码：S9！" << 2;
    // Three serials for a quantity of 4 are refused, and the list goes back to row 0.
    QTest::newRow("fewer serials than the quantity")
        << QStringList{} << QStringList{} << QStringList{"N1", "N2", "N3"} << 4
        << "本次添加的串码数量不正确，串码数量应该为：4！" << 0;
    // 18 serials already take 18 of the slip's 20 phone rows, leaving 2 for 3 new serials. The
    // message names both counts.
    QTest::newRow("more serials than free rows")
        << numbered("F", 18) << QStringList{} << QStringList{"N1", "N2", "N3"} << 3
        << "表格中只剩2个空行，放不下本次添加的3个串码！请先保存入库单，或减少本次添加的串码。"
        << -1;
}

void TestRukudan::addRefusals() {
    QFETCH(QStringList, onSlip);
    QFETCH(QStringList, inStock);
    QFETCH(QStringList, serials);
    QFETCH(int, quantity);
    QFETCH(QString, message);
    QFETCH(int, currentRow);
    // The earlier serials are added under a model that is already listed, so only the refused
    // batch could add a model.
    if (!onSlip.isEmpty()) add(batch("P60", onSlip));
    for (const QString& serial : inStock)
        m_shop->exec("insert into 库存资料 (串码) values (:s)", {{"s", serial}});
    const int modelsBefore = m_shop->count("机型");
    m_shop->seam.clear();

    // 新型号 is not yet in 机型, so a change in the model count would show that a refused add still
    // registered it.
    type(batch("新型号", {}));
    enterSerials(serials, quantity);
    // The last list row is made current first, so the expected currentRow shows where the refusal
    // moved it.
    m_slip->AdvStringGrid2->setCurrentCell(quantity - 1, 1);
    m_slip->BitBtn5->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    if (currentRow >= 0) QCOMPARE(m_slip->AdvStringGrid2->currentRow(), currentRow);
    // Nothing changed: the slip, the models and the serial list stay as they were.
    QCOMPARE(cell(int(onSlip.size()), Trukudan::kSerial), QString());
    QCOMPARE(m_shop->count("机型"), modelsBefore);
    for (int i = 0; i < serials.size(); ++i)
        QCOMPARE(m_slip->AdvStringGrid2->cell(i, 1), serials[i]);
    QCOMPARE(m_slip->AdvSpinEdit1->value(), quantity);
}

void TestRukudan::addFillsBatchAndLooksUpLastPrices() {
    // Two P60 stock-ins: the later one (950/1050/1250) is the one expected, and the other model's
    // row must be ignored.
    m_shop->exec(
        "insert into 入库明细 (机型, 进价, 底价, 售价, 入库日期) values "
        "('华为P60', 900, 1000, 1100, '2024-01-05'), "
        "('华为P60', 950, 1050, 1250, '2024-02-05'), "
        "('小米14', 1, 2, 3, '2024-03-01')");
    // Blanks around brand and model are trimmed before the lookup, and the brand box is left
    // trimmed.
    m_slip->ComboBox2->setEditText(" 华为 ");
    m_slip->ComboBox3->setEditText("P60 ");
    // The focus goes to 底价 first and then into 进价, so 进价 gets a focus-in even if it had the focus
    // before, and that focus-in runs the lookup.
    m_slip->Edit5->setFocus();
    m_slip->Edit4->setFocus();
    QTRY_COMPARE(m_slip->Edit4->text(), QString("950"));
    QCOMPARE(m_slip->Edit5->text(), QString("1050"));
    QCOMPARE(m_slip->Edit6->text(), QString("1250"));
    QCOMPARE(m_slip->ComboBox2->currentText(), QString("华为"));

    // Blank prices become 0 and the quantity below 1 becomes 1.
    m_slip->Edit4->setText(" ");
    m_slip->Edit8->setText("");
    enterSerials({"Z1"}, 1);
    // The list was sized for one serial before the quantity drops to 0, and the add takes a
    // quantity below 1 as 1.
    m_slip->AdvSpinEdit1->setValue(0);
    m_slip->BitBtn5->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QCOMPARE(cell(0, Trukudan::kPurchase), QString("0"));
    QCOMPARE(cell(0, Trukudan::kCommission), QString("0"));
    QCOMPARE(cell(0, Trukudan::kSale), QString("1250"));
    // The date cell is filled with today's date, as the tests read it, when the batch is added.
    QCOMPARE(cell(0, Trukudan::kDate), QString("2024-3-7"));
    // Sale price and commission stay for the next batch; purchase and floor are cleared.
    QCOMPARE(m_slip->Edit4->text(), QString());
    QCOMPARE(m_slip->Edit5->text(), QString());
    QCOMPARE(m_slip->Edit6->text(), QString("1250"));
    QCOMPARE(m_slip->AdvStringGrid2->cell(0, 1), QString());
}

void TestRukudan::lastPricesKeepWhatWasTyped_data() {
    QTest::addColumn<QString>("model");      // chosen before "进价" is entered again
    QTest::addColumn<QStringList>("typed");  // 进价, 底价, 售价 as typed; empty: cleared
    QTest::addColumn<QStringList>("filled");
    // Only the emptied 底价 is filled again with P60's 6000; the typed 5900 and 6300 stay.
    QTest::newRow("same model") << "P60" << QStringList{"5900", "", "6300"}
                                << QStringList{"5900", "6000", "6300"};
    // The model changed, so all three prices are replaced by Mate60's.
    QTest::newRow("another model")
        << "Mate60" << QStringList{"5900", "", "6300"} << QStringList{"4000", "4100", "4500"};
    // No stock-in exists for Mate70, so whatever was typed stays, even after a model change.
    QTest::newRow("a model never stocked in")
        << "Mate70" << QStringList{"5900", "5950", "6300"} << QStringList{"5900", "5950", "6300"};
}

// "进价" entered again fills the prices of the model's last stock-in only
// where a price is empty or the model has changed since they were filled.
void TestRukudan::lastPricesKeepWhatWasTyped() {
    QFETCH(QString, model);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, filled);
    lastStockIns();
    m_slip->ComboBox2->setEditText("华为");
    m_slip->ComboBox3->setEditText("P60");
    enterPurchasePrice();
    QCOMPARE(prices(), (QStringList{"5800", "6000", "6200"}));
    // Each field is selected whole and then erased with Backspace or typed over at a person's
    // pace.
    const QList<QLineEdit*> fields = {m_slip->Edit4, m_slip->Edit5, m_slip->Edit6};
    for (int i = 0; i < fields.size(); ++i) {
        fields[i]->setFocus();
        fields[i]->selectAll();
        if (typed[i].isEmpty())
            QTest::keyClick(fields[i], Qt::Key_Backspace);
        else
            TypeAsPerson(m_slip, typed[i]);
    }
    QCOMPARE(prices(), typed);
    // The model is changed only after the typing, so the second lookup must compare it with the
    // model the prices were filled for.
    m_slip->ComboBox3->setEditText(model);

    enterPurchasePrice();

    QCOMPARE(prices(), filled);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// A price field entered with a price in it has it selected: the digits typed
// replace it.
void TestRukudan::filledPriceIsReplacedByTyping() {
    lastStockIns();
    m_slip->ComboBox2->setEditText("华为");
    m_slip->ComboBox3->setEditText("P60");
    enterPurchasePrice();
    // After the lookup the whole 5800 is selected, so the first digit typed replaces it instead of
    // being added to it.
    QCOMPARE(m_slip->Edit4->selectedText(), QString("5800"));
    // Enter in each price moves the focus on: 进价 to 底价 to 售价, and then to 提成 (Edit8).
    for (QLineEdit* field : {m_slip->Edit4, m_slip->Edit5, m_slip->Edit6}) {
        QTRY_VERIFY(field->hasFocus());
        TypeAsPerson(m_slip, "5900\r");
    }
    QCOMPARE(prices(), (QStringList{"5900", "5900", "5900"}));
    QTRY_VERIFY(m_slip->Edit8->hasFocus());
}

void TestRukudan::saveRefusals_data() {
    QTest::addColumn<QList<QStringList>>("rows");  // phone row, serial, 进价, 售价, 底价, 提成
    QTest::addColumn<QStringList>("inStock");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");

    // Returns the cells in grid order from kPurchase: 进价, 售价, 底价 1200, 提成 20. The lambda takes 售价
    // before 进价, so row(1, "A2", "") blanks the sale price.
    const auto row = [](int phoneRow, const QString& serial, const QString& sale = "1500",
                        const QString& purchase = "1000") {
        return QStringList{QString::number(phoneRow), serial, purchase, sale, "1200", "20"};
    };
    // The empty 售价 on phone row 1 is refused, and the grid's current row moves to that row.
    QTest::newRow("incomplete row")
        << QList<QStringList>{row(0, "A1"), row(1, "A2", "")} << QStringList{}
        << "请将表格填写完整！" << int(ui::MessageKind::Error);
    // Phone row 13 is grid row 15 because two rows, the banner and the titles, come first. A
    // single filled row that far down is still refused as an empty table.
    QTest::newRow("only phone in grid row 15")
        << QList<QStringList>{row(13, "A1")} << QStringList{} << "对不起！空表不能保存！"
        << int(ui::MessageKind::Error);
    // " A1 " counts as A1 after trimming. Each repeated serial is named once, in the order it
    // first appears, although A1 stands three times.
    QTest::newRow("repeated serials")
        << QList<QStringList>{row(0, "A1"), row(1, "B1"), row(2, " A1 "), row(3, "A1"),
                              row(4, "B1")}
        << QStringList{}
        << "请您认真核对，表格中串码重复的是：A1。B1。请把重复的删除，只保留一个，保证串码没有重复"
           "，然后重新入库。"
        << int(ui::MessageKind::Warning);
    QTest::newRow("serials in stock")
        << QList<QStringList>{row(0, "A1"), row(1, "S1"), row(2, "S2")} << QStringList{"S1", "S2"}
        << "请您认真核对，表格中串码在软件中已经存在的是：S1。S2。请把重复的删除，保证表格里的串码"
           "跟软件原有的串码没有重复，然后重新入库。"
        << int(ui::MessageKind::Warning);
    // The row number in the message is the phone row plus one.
    QTest::newRow("price no number")
        << QList<QStringList>{row(0, "A1"), row(1, "A2", "1.5.0")} << QStringList{}
        << "第2行的售价“1.5.0”不是有效的数值，请改正。" << int(ui::MessageKind::Error);
    // Money has at most nine integer digits: no total can leave the numbers.
    QTest::newRow("purchase price larger than a shop books")
        << QList<QStringList>{row(0, "A1", "1500", "999999999.99"), row(1, "A2", "1500", "-1e308"),
                              row(2, "A3", "1500", "1.5e308"), row(3, "A4", "1500", "1e308")}
        << QStringList{} << "第2行的进价“-1e308”超过9位整数，请改正。"
        << int(ui::MessageKind::Error);
    // 1000000000 has ten integer digits, and phone row 5 is named 第6行.
    QTest::newRow("sale price larger than a shop books")
        << QList<QStringList>{row(0, "A1", "1500"), row(5, "A2", "1000000000")} << QStringList{}
        << "第6行的售价“1000000000”超过9位整数，请改正。" << int(ui::MessageKind::Error);
}

void TestRukudan::saveRefusals() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, inStock);
    QFETCH(QString, message);
    QFETCH(int, kind);
    for (const QString& serial : inStock)
        m_shop->exec("insert into 库存资料 (串码) values (:s)", {{"s", serial}});
    for (const QStringList& r : rows) {
        const int phoneRow = r[0].toInt();
        setCell(phoneRow, Trukudan::kSerial, r[1]);
        // The four values go into consecutive columns starting at kPurchase.
        for (int i = 0; i < 4; ++i) setCell(phoneRow, Trukudan::kPurchase + i, r[2 + i]);
    }
    const int before = storedRows();

    m_slip->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(int(m_shop->seam.last().kind), kind);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(storedRows(), before);
    // The first row is still on screen after the refusal.
    QCOMPARE(cell(rows.first()[0].toInt(), Trukudan::kSerial), rows.first()[1]);
    if (message == "请将表格填写完整！")
        QCOMPARE(m_slip->AdvStringGrid1->currentRow(), m_slip->AdvStringGrid1->firstEntryRow() + 1);
}

void TestRukudan::failedLastStatementKeepsNothing() {
    add(batch("P60", {"A1", "A2"}));
    // A blanked date shows that the save fills an empty date with today, and that the filled date
    // stays in the grid even when the save fails.
    setCell(1, Trukudan::kDate, "");
    // The trigger makes the insert into 入库单 abort. Zero stored rows afterwards show that the stock
    // and line rows of the same save were not kept either.
    m_shop->exec(
        "create trigger 拒绝入库单 before insert on 入库单 "
        "begin select raise(abort, '入库单写入失败'); end");
    m_shop->seam.clear();

    m_slip->BitBtn1->click();

    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(m_shop->seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(m_shop->seam.last().text.startsWith("保存失败"));
    QVERIFY(!m_shop->seam.shown("手机入库保存成功！打印入库单吗？点“确定”打印，点“取消”不打印。"));
    QCOMPARE(storedRows(), 0);
    // The rows stay on screen for another attempt; the cleared date shows today.
    QCOMPARE(cell(0, Trukudan::kSerial), QString("A1"));
    QCOMPARE(cell(1, Trukudan::kSerial), QString("A2"));
    QCOMPARE(cell(1, Trukudan::kDate), QString("2024-3-7"));

    // Once the trigger is gone the same rows save, so the failed attempt left the slip ready to
    // try again.
    m_shop->exec("drop trigger 拒绝入库单");
    m_shop->seam.answers = {false};
    m_slip->BitBtn1->click();
    QCOMPARE(m_shop->count("库存资料"), 2);
    QCOMPARE(m_shop->count("入库单"), 1);
}

// The header keeps the totals as last computed; a serial typed with blanks
// into the grid is stored trimmed in stock and in the stock-in lines alike.
void TestRukudan::saveTakesCellsAsTheyStand() {
    // The totals were computed when the batch was added: 1000 and 1200. The cell then changes to
    // 2000 with no new add, so the header keeps the old totals while the rows store 2000.
    add(batch("P60", {"A1"}, "1000", "1500", "1200"));
    setCell(0, Trukudan::kPurchase, "2000");
    setCell(0, Trukudan::kSerial, " A1 ");
    m_shop->seam.answers = {false};

    m_slip->BitBtn1->click();

    QCOMPARE(m_shop->rows("select 合计进价, 合计底价 from 入库单"),
             (QList<QStringList>{{"1000", "1200"}}));
    QCOMPARE(m_shop->rows("select 串码, 进价 from 库存资料"), (QList<QStringList>{{"A1", "2000"}}));
    QCOMPARE(m_shop->rows("select 串码, 进价 from 入库明细"), (QList<QStringList>{{"A1", "2000"}}));
}

// Adding a batch whose amounts leave a total without a finite value names
// the row; the totals keep their last values.
void TestRukudan::totalsBeyondAnyNumberNameTheirRow() {
    // One 1e308 adds without a message. A second one would make the 进价 total 2e308, which is past
    // the largest double, so that add names phone row 2 and keeps the old total. The row itself
    // still lands on the slip.
    add(batch("P60", {"A1"}, "1e308"));
    QCOMPARE(m_shop->seam.messages.size(), 0);
    const QString purchaseTotal = m_slip->Edit3->text();
    add(batch("P60", {"A2"}, "1e308"));

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"第2行的进价“1e308”使合计进价超出了可以计算的范围，请改正。"});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(cell(1, Trukudan::kPurchase), QString("1e308"));
    QCOMPARE(m_slip->Edit3->text(), purchaseTotal);

    // Larger than a shop books, the save refuses the first of them.
    m_shop->seam.clear();
    // The save check runs before anything is stored and names row 1, the first 进价 beyond nine
    // integer digits.
    m_slip->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"第1行的进价“1e308”超过9位整数，请改正。"});
    QCOMPARE(storedRows(), 0);
}

void TestRukudan::deleteRowAsksAndRenumbers() {
    add(batch("P60", {"A1", "A2", "A3"}));
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    const int rowsBefore = grid->rowCount();
    m_shop->seam.clear();

    // Cancel keeps the row.
    grid->setCurrentCell(grid->firstEntryRow() + 1, 3);
    m_shop->seam.answers = {false};
    m_slip->BitBtn6->click();
    QCOMPARE(cell(1, Trukudan::kSerial), QString("A2"));
    QCOMPARE(m_shop->seam.last().text, QString("确实删除该行？"));
    QCOMPARE(m_shop->seam.last().title, QString("删除"));
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Question);

    // OK through the popup item removes it and renumbers.
    m_slip->findChild<QAction*>("N1")->trigger();
    QCOMPARE(cell(0, Trukudan::kSerial), QString("A1"));
    QCOMPARE(cell(1, Trukudan::kSerial), QString("A3"));
    QCOMPARE(grid->rowCount(), rowsBefore);
    for (int i = 0; i < 20; ++i) QCOMPARE(cell(i, 0), QString::number(i + 1));

    // Title rows are not deleted.
    m_shop->seam.clear();
    // Grid row 1 is the title row, so deleting there does nothing and asks nothing.
    grid->setCurrentCell(1, 2);
    m_slip->BitBtn6->click();
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(grid->cell(1, Trukudan::kSerial), QString("串码"));
    QCOMPARE(grid->cell(0, 0), QString("手机入库单"));

    // A serial that was only in a deleted row can be added again.
    m_shop->seam.clear();
    // A2 goes after A1 and A3 in the next free row, phone row 2, not back to its old place.
    add(batch("P60", {"A2"}));
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(cell(2, Trukudan::kSerial), QString("A2"));
}

void TestRukudan::enterMovesRightThenToNextRow() {
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    grid->setFocus();
    const int first = grid->firstEntryRow();
    // Enter in the serial moves to the next column, kBrand.
    grid->setCurrentCell(first, Trukudan::kSerial);
    TypeAsPerson(m_slip, "IMEI1\r");
    QTRY_COMPARE(grid->currentColumn(), int(Trukudan::kBrand));
    QCOMPARE(grid->cell(first, Trukudan::kSerial), QString("IMEI1"));

    // Numeric columns take only the characters of a signed number.
    grid->setCurrentCell(first, Trukudan::kPurchase);
    // Letters are dropped while digits, points and minus signs are kept in the order typed, so
    // "1a2.-5x" becomes "12.-5". Whether that is a valid number is left to the save.
    TypeAsPerson(m_slip, "1a2.-5x\r");
    QTRY_COMPARE(grid->currentColumn(), int(Trukudan::kSale));
    QCOMPARE(grid->cell(first, Trukudan::kPurchase), QString("12.-5"));

    // Enter on the last column, kNote, wraps to the serial of the next row.
    grid->setCurrentCell(first, Trukudan::kNote);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), first + 1);
    QCOMPARE(grid->currentColumn(), int(Trukudan::kSerial));
    // From the row number the cursor moves on to the serial.
    grid->setCurrentCell(first + 1, 0);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), int(Trukudan::kSerial));

    // The serial list moves down and from its last row to "添加到表格".
    enterSerials({}, 2);
    QTest::keyClick(m_slip->AdvStringGrid2, Qt::Key_Return);
    QCOMPARE(m_slip->AdvStringGrid2->currentRow(), 1);
    QTest::keyClick(m_slip->AdvStringGrid2, Qt::Key_Return);
    QTRY_VERIFY(m_slip->BitBtn5->hasFocus());
}

void TestRukudan::enterChainOfTheBatch() {
    Trukudan* s = m_slip;
    // The order Enter follows: store room, brand, model, kit, colour, supplier, reason, 进价, 底价,
    // 售价, 提成, quantity, note, and then the serial list.
    const QList<QWidget*> chain{s->ComboBox1, s->ComboBox2,     s->ComboBox3, s->ComboBox5,
                                s->ComboBox4, s->ComboBox6,     s->ComboBox7, s->Edit4,
                                s->Edit5,     s->Edit6,         s->Edit8,     s->AdvSpinEdit1,
                                s->ComboBox8, s->AdvStringGrid2};
    // The quantity is set before the chain reaches the list, which takes its size when the focus
    // enters it.
    s->AdvSpinEdit1->setValue(3);
    s->ComboBox1->setFocus();
    QTRY_VERIFY(s->ComboBox1->hasFocus());
    // QTRY waits for each focus move to settle, and the failure message names the widget that
    // should have the focus.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
    }
    // Entering the serial list gives it as many rows as "入库数量", the first one current.
    QCOMPARE(s->AdvStringGrid2->rowCount(), 3);
    QCOMPARE(s->AdvStringGrid2->currentRow(), 0);
    // Column 0 numbers the list rows from 1, so the third row reads 3.
    QCOMPARE(s->AdvStringGrid2->cell(2, 0), QString("3"));

    // Choosing a store room moves on to the brand; choosing a brand lists its models.
    s->ComboBox1->setFocus();
    // The signal is emitted directly, as choosing an entry from the drop-down would.
    emit s->ComboBox1->activated(1);
    QTRY_VERIFY(s->ComboBox2->hasFocus());
    s->ComboBox2->setCurrentIndex(s->ComboBox2->findText("小米"));
    emit s->ComboBox2->activated(s->ComboBox2->currentIndex());
    // The model box then lists only the one model that init gave that brand.
    QCOMPARE(s->ComboBox3->count(), 1);
    QCOMPARE(s->ComboBox3->currentText(), QString("14"));
}

// Twenty serials scanned one after another land in twenty rows, in order;
// after the last one the focus is on "添加到表格", and Enter there adds them.
void TestRukudan::scannedSerialsFillTheListInOrder() {
    // Codes 86012345671 to 860123456720, one per list row.
    const QStringList serials = numbered("8601234567", 20);
    type(batch("P60", {}));
    m_slip->AdvSpinEdit1->setValue(20);
    m_slip->ComboBox8->setFocus();
    QTRY_VERIFY(m_slip->ComboBox8->hasFocus());
    // Enter in 备注 moves the focus into the list, which sizes it to 20 rows.
    QTest::keyClick(m_slip->ComboBox8, Qt::Key_Return);
    ui::EntryGrid* list = m_slip->AdvStringGrid2;
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->rowCount(), 20);

    for (int i = 0; i < serials.size(); ++i) {
        QCOMPARE(list->currentRow(), i);
        // The focus must stay in the list until the last code, or the remaining characters would
        // go to the button.
        QVERIFY2(!m_slip->BitBtn5->hasFocus(), qPrintable(serials[i]));
        scan(serials[i]);
    }
    QStringList listed;
    for (int i = 0; i < list->rowCount(); ++i) listed << list->cell(i, 1);
    QCOMPARE(listed, serials);
    QVERIFY(m_slip->BitBtn5->hasFocus());

    // Enter on the button adds the whole batch to the slip.
    QTest::keyClick(m_slip->BitBtn5, Qt::Key_Return);
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QStringList onSlip;
    for (int i = 0; i < serials.size(); ++i) onSlip << cell(i, Trukudan::kSerial);
    QCOMPARE(onSlip, serials);
}

void TestRukudan::readIsTheNextSerialOfTheList_data() {
    QTest::addColumn<QString>("where");  // a field of the batch, the list, or a slip column
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    QTest::addColumn<QStringList>("scanned");
    QTest::addColumn<QString>("shown");  // what the field shows afterwards
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("messages");
    // 串码, 进价, 售价, 底价, 提成标准 stocked by "添加到表格" and the save; none: no add
    QTest::addColumn<QList<QStringList>>("stocked");

    // The expected stock row: serial, 进价, 售价, 底价 1200 and 提成 20, in the order of the select below.
    const auto phone = [](const QString& serial, const QString& purchase = "1000",
                          const QString& sale = "1500") {
        return QStringList{serial, purchase, sale, "1200", "20"};
    };
    using Phones = QList<QStringList>;
    // A scanned code goes to the list even while 进价 has the focus, and the field keeps the batch's
    // 1000.
    QTest::newRow("short code into 进价")
        << "Edit4" << 1 << "" << QStringList{"10086"} << "1000" << QStringList{"10086"}
        << QStringList{} << Phones{phone("10086")};
    QTest::newRow("leading zeros into 售价")
        << "Edit6" << 1 << "" << QStringList{"00123"} << "1500" << QStringList{"00123"}
        << QStringList{} << Phones{phone("00123")};
    QTest::newRow("label with letters into 提成")
        << "Edit8" << 1 << "" << QStringList{"SJX-2002"} << "20" << QStringList{"SJX-2002"}
        << QStringList{} << Phones{phone("SJX-2002")};
    QTest::newRow("card into 入库数量")
        << "AdvSpinEdit1" << 1 << "" << QStringList{"8001"} << "1" << QStringList{"8001"}
        << QStringList{} << Phones{phone("8001")};
    QTest::newRow("into 当前库房")
        << "ComboBox1" << 1 << "" << QStringList{"00123"} << "门店" << QStringList{"00123"}
        << QStringList{} << Phones{phone("00123")};
    // This case names a slip column, not a field: the code goes to the list and the first phone
    // row's 进价 cell stays empty.
    QTest::newRow("into a price of the slip")
        << "进价" << 1 << "" << QStringList{"860100000000016"} << ""
        << QStringList{"860100000000016"} << QStringList{} << Phones{phone("860100000000016")};
    // A 9 typed without Enter stays in 进价 and is stocked as the price, while the scan still goes
    // to the list.
    QTest::newRow("after a price typed without Enter")
        << "Edit4" << 1 << "9" << QStringList{"860100000000016"} << "9"
        << QStringList{"860100000000016"} << QStringList{} << Phones{phone("860100000000016", "9")};
    QTest::newRow("after a price confirmed with Enter")
        << "Edit6" << 1 << "1600\r" << QStringList{"IMEI0001"} << "1600" << QStringList{"IMEI0001"}
        << QStringList{} << Phones{phone("IMEI0001", "1000", "1600")};
    QTest::newRow("the list filled, then the add button")
        << "AdvStringGrid2" << 2 << "" << QStringList{"S1001", "S1002"} << ""
        << QStringList{"S1001", "S1002"} << QStringList{} << Phones{phone("S1001"), phone("S1002")};
    // The third code for a quantity of 2 is named in a message and left out, and the two listed
    // codes are stocked.
    QTest::newRow("one serial more than the quantity")
        << "AdvStringGrid2" << 2 << "" << QStringList{"S1001", "S1002", "S1003"} << ""
        << QStringList{"S1001", "S1002"}
        << QStringList{"入库数量为2，串码已经填满，放不下串码“S1003”！请先增加入库数量，再扫描该串码。"}
        << Phones{phone("S1001"), phone("S1002")};
    // A short number typed by hand at a person's pace stays a price. The list keeps its one empty
    // row and nothing is added.
    QTest::newRow("a person's short number in 进价")
        << "Edit4" << 1 << "10086\r" << QStringList{} << "10086" << QStringList{""} << QStringList{}
        << Phones{};
    // Inside the list, a person's typing is taken as a serial, just like a scan.
    QTest::newRow("a person's serial in the list")
        << "AdvStringGrid2" << 1 << "00123\r" << QStringList{} << "" << QStringList{"00123"}
        << QStringList{} << Phones{phone("00123")};
}

// A read is the next serial of the serial list, whatever field or cell has
// the focus: it never becomes a price, the quantity or the store room, and
// one past the last row of the list is named, never dropped.
void TestRukudan::readIsTheNextSerialOfTheList() {
    QFETCH(QString, where);
    QFETCH(int, quantity);
    QFETCH(QString, typed);
    QFETCH(QStringList, scanned);
    QFETCH(QString, shown);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, messages);
    QFETCH(QList<QStringList>, stocked);
    type(batch("P60", {}));
    m_slip->AdvSpinEdit1->setValue(quantity);
    // A null field means the focus is in the slip grid. The check at the end then reads the first
    // phone row's 进价 cell instead of a field.
    QWidget* field = FocusOn(m_slip, m_slip->AdvStringGrid1, where);
    if (field) QTRY_VERIFY(field->hasFocus());
    m_shop->seam.clear();

    TypeAsPerson(m_slip, typed);
    for (const QString& serial : scanned) ScanInto(m_slip, serial);

    QCOMPARE(m_shop->seam.texts(), messages);
    if (auto* line = qobject_cast<QLineEdit*>(field)) QCOMPARE(line->text(), shown);
    if (auto* box = qobject_cast<QComboBox*>(field)) QCOMPARE(box->currentText(), shown);
    if (auto* spin = qobject_cast<QSpinBox*>(field)) QCOMPARE(spin->text(), shown);
    if (!field) QCOMPARE(cell(0, Trukudan::kPurchase), shown);
    QStringList inList;
    for (int row = 0; row < m_slip->AdvStringGrid2->rowCount(); ++row)
        inList << m_slip->AdvStringGrid2->cell(row, 1);
    QCOMPARE(inList, listed);
    // Cases with no stocked rows stop here: nothing is added or saved.
    if (stocked.isEmpty()) return;
    // Once the list is full, the focus has moved on to the add button.
    if (listed.size() == quantity) QVERIFY(m_slip->BitBtn5->hasFocus());

    m_shop->seam.clear();
    m_slip->BitBtn5->click();
    // The answer is set after the add and before the save, so it is consumed by the save's print
    // question.
    m_shop->seam.answers = {false};
    m_slip->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机入库保存成功！打印入库单吗？点“确定”打印，点“取消”不打印。"});
    QCOMPARE(m_shop->rows("select 串码, 进价, 售价, 底价, 提成标准 from 库存资料 order by 串码"),
             stocked);
}

// Typing a slip row cell by cell with Enter, at a person's pace: every text
// stays in its cell, the cursor moves one column right and from the last
// column to the serial of the next row. The date cell's editor opens with
// today (F2).
void TestRukudan::typedSlipRowsMoveRightThenDown() {
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());
    const int first = grid->firstEntryRow();
    grid->setCurrentCell(first, Trukudan::kSerial);
    QList<QStringList> typed;
    // Two full rows typed cell by cell, from kSerial to kNote.
    for (int row = 0; row < 2; ++row) {
        QStringList texts;
        for (int column = Trukudan::kSerial; column <= Trukudan::kNote; ++column) {
            QCOMPARE(grid->currentRow(), first + row);
            QCOMPARE(grid->currentColumn(), column);
            QString text;
            if (column == Trukudan::kDate) {
                // F2 opens the date editor already holding today, and Enter confirms it unchanged.
                QTest::keyClick(grid, Qt::Key_F2);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                text = "2024-3-7";
            } else {
                const bool price = column >= Trukudan::kPurchase && column <= Trukudan::kCommission;
                // Prices are 100×row + column, so every price cell gets its own number. Other
                // cells get text such as R0C1.
                text = price ? QString::number(100 * row + column)
                             : QString("R%1C%2").arg(row).arg(column);
                TypeAsPerson(m_slip, text + "\r");
            }
            texts << text;
        }
        typed << texts;
    }
    // After the last column of the second row, the cursor rests on the serial of the third.
    QCOMPARE(grid->currentRow(), first + 2);
    QCOMPARE(grid->currentColumn(), int(Trukudan::kSerial));
    for (int row = 0; row < 2; ++row)
        for (int column = Trukudan::kSerial; column <= Trukudan::kNote; ++column)
            QCOMPARE(cell(row, column), typed[row][column - Trukudan::kSerial]);
}

// "入库单补打印" opens the reprint with an empty number; Enter in it prints.
void TestRukudan::reprintOpenedFromSlip() {
    m_shop->exec("insert into 入库明细 (串码, 入库单号) values ('R1', '0000000007')");
    // Old text in the number field shows whether opening from the slip empties it.
    forms().rubuda->Edit1->setText("old");
    bool focused = false;
    // The script gets the shown dialog. It records whether the number field was empty and focused,
    // types a number, presses Enter, and then returns Rejected.
    m_shop->seam.modalScripts = {[&focused](QDialog* dialog) {
        auto* number = dialog->findChild<QLineEdit*>("Edit1");
        focused = number->text().isEmpty() && dialog->focusWidget() == number;
        number->setText("0000000007");
        QTest::keyClick(number, Qt::Key_Return);
        return int(QDialog::Rejected);
    }};
    m_slip->BitBtn2->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"rubuda"});
    QVERIFY(focused);
    // 预览 keeps its default here, so the reprint goes to the preview list.
    QCOMPARE(m_shop->printer.previewed.size(), 1);
    QVERIFY(m_shop->printer.last().pages.first().textList().contains("R1"));
}

void TestRukudan::rightClickSelectsCell() {
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    const int row = grid->firstEntryRow() + 4;
    // The model cell of the fifth phone row. A right click there must also move the current cell.
    const QRect rect = grid->visualRect(grid->model()->index(row, Trukudan::kModel));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, rect.center());
    QCOMPARE(grid->currentRow(), row);
    QCOMPARE(grid->currentColumn(), int(Trukudan::kModel));
}

void TestRukudan::rowNumbersAndTitlesStayWhileTheGridScrolls_data() {
    QTest::addColumn<int>("phoneRow");
    QTest::addColumn<int>("column");
    QTest::newRow("scrolled right") << 0 << int(Trukudan::kNote);
    QTest::newRow("scrolled down") << 19 << int(Trukudan::kSerial);
    QTest::newRow("scrolled right and down") << 19 << int(Trukudan::kNote);
}

// A cell far right or far down is scrolled into view beside the row numbers
// and below the banner and the column titles, which stay where they are;
// a click on a row number selects it.
void TestRukudan::rowNumbersAndTitlesStayWhileTheGridScrolls() {
    QFETCH(int, phoneRow);
    QFETCH(int, column);
    ui::EntryGrid* grid = m_slip->AdvStringGrid1;
    // Twenty serials fill every phone row, so phone row 19 is the last and needs vertical
    // scrolling.
    add(batch("P60", numbered("F", 20)));
    grid->setFocus();
    const int row = grid->firstEntryRow() + phoneRow;
    grid->setCurrentCell(row, column);
    // Setting the current cell scrolls it into view, and the scroll bar values show that it did.
    if (column == Trukudan::kNote) QVERIFY(grid->horizontalScrollBar()->value() > 0);
    if (phoneRow > 0) QVERIFY(grid->verticalScrollBar()->value() > 0);

    const QRect cell = grid->visualRect(grid->currentIndex());
    // The cell's centre must show the cell itself, not a frozen view over it.
    QCOMPARE(shownAt(grid, cell.center()), grid->currentIndex());
    // x = 2 lies over the row-number column: it shows the same row, column 0, numbered phoneRow +
    // 1.
    const QModelIndex number = shownAt(grid, QPoint(2, cell.center().y()));
    QCOMPARE(number.row(), row);
    QCOMPARE(number.column(), 0);
    QCOMPARE(number.data().toString(), QString::number(phoneRow + 1));
    // Just below the banner row lies the title row 1, in the cell's column.
    const QModelIndex title = shownAt(grid, QPoint(cell.center().x(), grid->rowHeight(0) + 2));
    QCOMPARE(title.row(), 1);
    QCOMPARE(title.column(), column);
    QCOMPARE(shownAt(grid, QPoint(cell.center().x(), 2)).data().toString(), QString("手机入库单"));
    // The top left under the banner shows the title row's column 0, whatever the scrolling.
    QCOMPARE(shownAt(grid, QPoint(2, grid->rowHeight(0) + 2)), grid->model()->index(1, 0));

    // The click goes to the frozen row-number view itself and selects column 0 of that row.
    const QPoint onNumber = grid->viewport()->mapTo(grid, QPoint(2, cell.center().y()));
    QWidget* numbers = grid->childAt(onNumber);
    QTest::mouseClick(numbers, Qt::LeftButton, {}, numbers->mapFrom(grid, onNumber));
    QCOMPARE(grid->currentRow(), row);
    QCOMPARE(grid->currentColumn(), 0);
}

void TestRukudan::printedSlipAfterSave() {
    WriteSetting("店铺名称", kShopName);
    WriteSetting("地址电话", kAddressPhone);
    // 底价 1200.5 on two phones: 2401 + 3500 = 5901. 进价 1000×2 + 3000 = 5000 and 售价 1500×2 + 4000 =
    // 7000.
    add(batch("P60", {"A1", "A2"}, "1000", "1500", "1200.5"));
    add(batch("Mate60", {"B1"}, "3000", "4000", "3500"));
    m_shop->seam.clear();
    m_shop->seam.answers = {true};

    m_slip->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机入库保存成功！打印入库单吗？点“确定”打印，点“取消”不打印。"});
    QCOMPARE(m_shop->printer.previewed.size(), 1);  // "预览" defaults to "是"
    const report::PreparedReport prepared = m_shop->printer.last();
    QCOMPARE(prepared.pages.size(), 1);
    const report::PreparedPage& page = prepared.pages.first();
    // A4 in millimetres.
    QCOMPARE(page.size, QSizeF(210, 297));
    const QStringList texts = page.textList();
    QCOMPARE(texts.first(), kShopName + "入库单");
    QCOMPARE(texts.last(), kAddressPhone);
    for (const QString& expected :
         {QString("单号:0000000001"), QString("经手人:张三"),
          QString("打印日期：2024-3-7 10:30:15"), QString("合计进价:5000"),
          QString("合计售价:7000"), QString("合计底价:5901")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // On each printed line the row number comes first, then the serial, then the model.
    QCOMPARE(after(page, "1"), QString("A1"));
    QCOMPARE(after(page, "3"), QString("B1"));
    QCOMPARE(after(page, "B1"), QString("华为Mate60"));
    // No line number 4 means only the three phones were printed.
    QVERIFY(!texts.contains("4"));  // three lines, no more
    // The slip is emptied after the print as after any save.
    QCOMPARE(cell(0, Trukudan::kSerial), QString());
}

void TestRukudan::reprint_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("noPrinter");
    QTest::addColumn<QStringList>("serials");
    // The blanks around the number are trimmed. Only R1 and R2 belong to slip 7, and R3 belongs to
    // slip 8.
    QTest::newRow("slip of two") << " 0000000007 " << false << QStringList{"R1", "R2"};
    // With no printer nothing is printed and no message is shown.
    QTest::newRow("no printer: nothing said") << "0000000007" << true << QStringList{};
}

// The stock-in detail query drives the reprint without showing it; "预览" = "否"
// prints at once.
void TestRukudan::reprint() {
    QFETCH(QString, number);
    QFETCH(bool, noPrinter);
    QFETCH(QStringList, serials);
    WriteSetting("店铺名称", kShopName);
    WriteSetting("预览", "否");
    m_shop->exec(
        "insert into 入库明细 (串码, 入库单号, 进价) values ('R1', '0000000007', 100), "
        "('R2', '0000000007', 250.5), ('R3', '0000000008', 1)");
    m_shop->printer.noPrinter = noPrinter;
    m_shop->seam.clear();
    Trubuda* reprint = forms().rubuda;
    reprint->Edit1->setText(number);

    reprint->BitBtn1->click();

    // The reprint window is hidden after the print.
    QVERIFY(!reprint->isVisible());
    QCOMPARE(reprint->Edit1->text(), number.trimmed());
    // The title, the shop name followed by 入库单, is written into the slip's Edit9 even though the
    // slip is not shown.
    QCOMPARE(m_slip->Edit9->text(), kShopName + "入库单");
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.printed.size(), noPrinter ? 0 : 1);
    if (noPrinter) return;
    const QStringList texts = m_shop->printer.last().pages.first().textList();
    QCOMPARE(texts.first(), kShopName + "入库单");
    QStringList printedSerials;
    for (const QString serial : {"R1", "R2", "R3"})
        if (texts.contains(serial)) printedSerials << serial;
    QCOMPARE(printedSerials, serials);
    // 100 + 250.5 = 350.5; R3's price stays out of the total.
    QVERIFY(texts.contains("合计进价:350.5"));
}

void TestRukudan::dockedInFirstTab() {
    Tmain* main = forms().main;
    // Tab 1 is the first tab, at index 0 of the page control.
    QVERIFY(main->TabDocked(1));
    QCOMPARE(main->RzPageControl1->tabText(0), QString("手机入库"));
    QCOMPARE(m_slip->Edit2->text(), QString("张三"));  // written by the login
    add(batch("P60", {"A1"}));

    // The exit button frees the tab; the slip keeps its rows while undocked.
    m_slip->BitBtn4->click();
    // After BitBtn4 the tab is free and its title is empty.
    QVERIFY(!main->TabDocked(1));
    QVERIFY(!m_slip->isVisible());
    QCOMPARE(main->RzPageControl1->tabText(0), QString());
    // The command docks the same form again, with the row it held before.
    main->N14->trigger();
    QVERIFY(main->TabDocked(1));
    QTRY_VERIFY(m_slip->isVisible());
    QCOMPARE(cell(0, Trukudan::kSerial), QString("A1"));
}

QTEST_MAIN(TestRukudan)
#include "tst_rukudan.moc"
