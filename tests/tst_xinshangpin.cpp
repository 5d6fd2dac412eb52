// The new-item stock-in of goods: both rows written, the code checked
// against the store room on leaving the field and at the save, the checks
// that stop a save, a save that fails as a whole, and the lists.
#include <QLineEdit>
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "goods_sim/xinshangpinfrm.h"
#include "keypace.h"
#include "platform/db/query.h"
#include "platform/ui/dropdownbox.h"
#include "shopfixture.h"

namespace {

// The two refusal texts for a code already stocked in the chosen store room differ only in the
// button named at their end: this one is expected when the code field is left.
const QString kExistsOnExit =
    "该库房库存里该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品"
    "增加库存数量”按钮！或者直接在商品表格里用右键菜单点“已有商品增加库存数量”！";
// Expected when the same duplicate is caught by the save button instead of by leaving the field.
const QString kExistsAtSave =
    "该库房库存下该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品"
    "增加库存数量”按钮！或者直接在商品表格里用右键菜单点“增加库存数量”！";

// One typed entry, held as raw strings so blanks, empty numbers and malformed numbers reach the
// dialog just as a person would type them; type() writes the fields in this order.
struct Entry {
    QString room, code, category, name, unit, purchase, sale, commission, quantity, note;
};

// Columns are listed explicitly and ordered by rowid so rows() yields comparable string lists
// regardless of the table's full column set.
const QString kStockIn =
    "select 商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量, 总进价, 总售价, 日期, "
    "经手人, 备注 from 商品入库记录 order by rowid";
const QString kStock =
    "select 商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, 数量, 备注 "
    "from 商品管理 order by rowid";

}  // namespace

// Needed so Entry can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Entry)

class TestXinshangpin : public QObject {
    Q_OBJECT

  private slots:
    // Each test gets a fresh fixture: a started shop database with three store rooms, a logged-in
    // user and the dialog shown and active.
    void init();
    // Only hides the dialog, because it comes from forms() and is not owned here; the fixture is
    // deleted and recreated per test.
    void cleanup();

    void newItemWritesBothRows_data();
    void newItemWritesBothRows();
    void codeOfTheStoreRoomRefused_data();
    void codeOfTheStoreRoomRefused();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastStatementKeepsNothing();
    void shownWithSortedStoreRoomsAndEmptyFields();
    void listsFilledWhenTheyDropDown();
    void enterChain();
    void readIsTheCode_data();
    void readIsTheCode();

  private:
    void type(const Entry& e);
    // Counts both tables together, so a partial save (history without stock, or the reverse) can
    // never look like zero rows.
    int storedRows() const { return m_shop->count("商品入库记录") + m_shop->count("商品管理"); }

    ShopFixture* m_shop = nullptr;
    Txinshangpin* m_dialog = nullptr;
};

void TestXinshangpin::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // B库 is inserted after the two existing rooms so the sorted-list test proves the dialog sorts
    // rather than keeping insertion order.
    m_shop->exec("insert into 库房名称 (库房名称) values ('B库')");  // after 门店 and 仓库
    m_shop->loginAs("张三");
    m_dialog = forms().xinshangpin;
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    // Drops any message raised during login and show, so each test sees only the messages its own
    // actions cause.
    m_shop->seam.clear();
}

void TestXinshangpin::cleanup() {
    if (m_dialog) m_dialog->hide();
    delete m_shop;
    m_shop = nullptr;
}

void TestXinshangpin::type(const Entry& e) {
    // Combo boxes get edit text, not a selected item, so values that are not in the list, such as
    // blanks, can be tested.
    m_dialog->ComboBox3->setEditText(e.room);
    m_dialog->Edit1->setText(e.code);
    m_dialog->ComboBox4->setEditText(e.category);
    m_dialog->Edit2->setText(e.name);
    m_dialog->ComboBox1->setEditText(e.unit);
    m_dialog->Edit3->setText(e.purchase);
    m_dialog->Edit4->setText(e.sale);
    m_dialog->Edit6->setText(e.commission);
    m_dialog->Edit5->setText(e.quantity);
    m_dialog->ComboBox2->setEditText(e.note);
}

void TestXinshangpin::newItemWritesBothRows_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("stock");
    // The totals are derived from the typed numbers: 2.5 × 40 gives 总进价 100 and 20 × 40 gives 总售价
    // 800; code, name and note are stored trimmed, and 经手人 is the logged-in user.
    QTest::newRow("every field")
        << Entry{"仓库", " 6901 ", "贴膜", " 钢化膜 ", "张", "2.5", "20", "1", "40", " 新货 "}
        << QStringList{"6901", "仓库", "钢化膜", "贴膜",     "张",   "2.5", "20",
                       "40",   "100",  "800",    "2024-3-5", "张三", "新货"}
        << QStringList{"6901", "仓库", "钢化膜", "贴膜", "张", "2.5", "20", "1", "40", "新货"};
    // Empty or blank-only numeric fields, including the single space in the sale price, are stored
    // as 0, and totals follow as 0 × 0.
    QTest::newRow("empty numbers are 0")
        << Entry{"门店", "C-1", "", "手机壳", "", "", " ", "", "", ""}
        << QStringList{"C-1", "门店", "手机壳", "",         "",     "0", "0",
                       "0",   "0",    "0",      "2024-3-5", "张三", ""}
        << QStringList{"C-1", "门店", "手机壳", "", "", "0", "0", "0", "0", ""};
}

void TestXinshangpin::newItemWritesBothRows() {
    QFETCH(Entry, entry);
    QFETCH(QStringList, history);
    QFETCH(QStringList, stock);
    // The goods stock list shows the new item at once.
    DM1()->ADOQuery2->setSql("select * from 商品管理");
    DM1()->ADOQuery2->open();
    type(entry);
    m_dialog->DateTimePicker1->setDate(QDate(2024, 3, 5));

    m_dialog->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{"新增商品成功！"});
    // Success is reported with an auto-closing message, unlike the error dialogs checked
    // elsewhere.
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->rows(kStockIn), QList<QStringList>{history});
    QCOMPARE(m_shop->rows(kStock), QList<QStringList>{stock});
    QCOMPARE(DM1()->ADOQuery2->recordCount(), 1);
    // Ready for the next item of the same store room and date.
    QCOMPARE(m_dialog->ComboBox3->currentText(), entry.room);
    QCOMPARE(m_dialog->DateTimePicker1->date(), QDate(2024, 3, 5));
    // Every line edit is emptied after a save while store room and date are kept for the next
    // item.
    for (QLineEdit* field : {m_dialog->Edit1, m_dialog->Edit2, m_dialog->Edit3, m_dialog->Edit4,
                             m_dialog->Edit5, m_dialog->Edit6})
        QCOMPARE(field->text(), QString());
    QCOMPARE(m_dialog->ComboBox2->currentText(), QString());
    // QTRY waits because the focus change is delivered through the event loop after the click
    // returns.
    QTRY_VERIFY(m_dialog->Edit1->hasFocus());
}

void TestXinshangpin::codeOfTheStoreRoomRefused_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("atSave");
    QTest::addColumn<QString>("message");
    QTest::newRow("same store room, leaving the field") << "门店" << false << kExistsOnExit;
    QTest::newRow("same store room, at the save") << "门店" << true << kExistsAtSave;
    QTest::newRow("same store room typed with blanks") << " 门店 " << true << kExistsAtSave;
    QTest::newRow("another store room, leaving the field") << "仓库" << false << QString();
    QTest::newRow("another store room, at the save") << "仓库" << true << QString();
}

void TestXinshangpin::codeOfTheStoreRoomRefused() {
    QFETCH(QString, room);
    QFETCH(bool, atSave);
    QFETCH(QString, message);
    // One existing item, G1, is placed in 门店; the typed code " g1 " differs in case and
    // surrounding blanks, so refusal shows the comparison trims and ignores case.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 数量) values ('G1', '门店', '耳机', 3)");
    type({room, " g1 ", "", "耳机", "", "10", "20", "", "5", ""});
    if (atSave) {
        m_dialog->BitBtn1->click();
    } else {
        // Waiting until Edit1 really holds focus before moving to Edit2 makes sure a focus-out of
        // the code field actually happens.
        m_dialog->Edit1->setFocus();
        QTRY_VERIFY(m_dialog->Edit1->hasFocus());
        m_dialog->Edit2->setFocus();
    }

    if (message.isEmpty()) {
        // For a different store room the same code is accepted: no message when leaving the field,
        // and at the save a second row appears in 仓库.
        QCOMPARE(m_shop->seam.texts(), atSave ? QStringList{"新增商品成功！"} : QStringList{});
        QCOMPARE(m_shop->count("商品管理", "当前库 = '仓库'"), atSave ? 1 : 0);
        return;
    }
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    // A refusal clears only the code, returns focus to it and keeps the rest of the entry;
    // storedRows() of 1 is the pre-inserted item alone.
    QCOMPARE(m_dialog->Edit1->text(), QString());
    QTRY_VERIFY(m_dialog->Edit1->hasFocus());
    QCOMPARE(m_dialog->Edit2->text(), QString("耳机"));
    QCOMPARE(storedRows(), 1);
}

void TestXinshangpin::saveRefusals_data() {
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Each refusal row changes a single field of an otherwise valid entry, so exactly one check
    // can fail.
    const Entry whole{"门店", "G1", "配件", "耳机", "副", "10", "20", "1", "5", ""};
    Entry noRoom = whole;
    noRoom.room = "  ";
    Entry noCode = whole;
    noCode.code = " ";
    Entry noName = whole;
    noName.name = "";
    Entry twoPoints = whole;
    twoPoints.sale = "1.2.3";
    Entry loneMinus = whole;
    loneMinus.quantity = "-";
    // Larger than a shop books: a value pasted, or a bar code read too slowly.
    Entry hugePurchase = whole;
    hugePurchase.purchase = "1e308";
    Entry codeSale = whole;
    codeSale.sale = "-6901234567892";
    Entry codeQuantity = whole;
    codeQuantity.quantity = "6901234567892";
    Entry sevenDigitQuantity = whole;
    sevenDigitQuantity.quantity = "1234567";
    QTest::newRow("no store room") << noRoom << "请选择要入库商品的库房！"
                                   << "ComboBox3";
    QTest::newRow("no code") << noCode << "请填写商品编号(条形码)！"
                             << "Edit1";
    QTest::newRow("no name") << noName << "请填写商品名称！"
                             << "Edit2";
    QTest::newRow("sale price no number") << twoPoints << "售价“1.2.3”不是有效的数值，请改正。"
                                          << "Edit4";
    QTest::newRow("quantity a lone minus") << loneMinus << "入库数量“-”不是有效的数值，请改正。"
                                           << "Edit5";
    QTest::newRow("purchase price beyond nine digits")
        << hugePurchase << "进价“1e308”超过9位整数，请改正。"
        << "Edit3";
    QTest::newRow("sale price a bar code")
        << codeSale << "售价“-6901234567892”超过9位整数，请改正。"
        << "Edit4";
    QTest::newRow("quantity a bar code")
        << codeQuantity << "入库数量“6901234567892”超过6位整数，请改正。"
        << "Edit5";
    QTest::newRow("quantity of seven digits")
        << sevenDigitQuantity << "入库数量“1234567”超过6位整数，请改正。"
        << "Edit5";
}

void TestXinshangpin::saveRefusals() {
    QFETCH(Entry, entry);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    type(entry);

    m_dialog->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(storedRows(), 0);
    // Focus goes to the field named in the message, compared by object name.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
}

void TestXinshangpin::failedLastStatementKeepsNothing() {
    // The trigger aborts only the insert into 商品管理; storedRows() of 0 then proves the history
    // insert was rolled back with it, so both writes form one unit.
    m_shop->exec(
        "create trigger 拒绝商品 before insert on 商品管理 "
        "begin select raise(abort, '商品管理写入失败'); end");
    type({"门店", "G1", "配件", "耳机", "副", "10", "20", "1", "5", "样品"});

    m_dialog->BitBtn1->click();

    // A failed save shows one message under the application title rather than 提示, and leaves every
    // field as typed so the person can retry.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(m_shop->seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(m_shop->seam.last().text.startsWith("保存失败"));
    QCOMPARE(storedRows(), 0);
    QCOMPARE(m_dialog->Edit1->text(), QString("G1"));
    QCOMPARE(m_dialog->Edit5->text(), QString("5"));
    QCOMPARE(m_dialog->ComboBox2->currentText(), QString("样品"));

    // The same click after the trigger is dropped writes both rows, showing the kept entry was
    // complete.
    m_shop->exec("drop trigger 拒绝商品");
    m_dialog->BitBtn1->click();
    QCOMPARE(storedRows(), 2);
}

void TestXinshangpin::shownWithSortedStoreRoomsAndEmptyFields() {
    // Fields are filled first so the test proves that showing the dialog again clears them.
    type({"仓库", "G1", "配件", "耳机", "副", "10", "20", "1", "5", "x"});
    m_dialog->hide();
    // The date picker takes the fixture clock's date at each show, not the date of the previous
    // showing.
    m_shop->clock.date = QDate(2024, 4, 1);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
    QStringList rooms;
    for (int i = 0; i < m_dialog->ComboBox3->count(); ++i)
        rooms << m_dialog->ComboBox3->itemText(i);
    // Rooms come out in sorted string order, and the first one becomes the current room.
    QCOMPARE(rooms, (QStringList{"B库", "仓库", "门店"}));
    QCOMPARE(m_dialog->ComboBox3->currentText(), QString("B库"));
    QCOMPARE(m_dialog->DateTimePicker1->date(), QDate(2024, 4, 1));
    QCOMPARE(m_dialog->Edit1->text(), QString());
    QCOMPARE(m_dialog->Edit5->text(), QString());
    QCOMPARE(m_dialog->ComboBox4->currentText(), QString());
    QTRY_COMPARE(m_dialog->focusWidget(), static_cast<QWidget*>(m_dialog->ComboBox3));
}

// Each list is read again when it drops down: distinct values, sorted; the
// text typed into the box stays.
void TestXinshangpin::listsFilledWhenTheyDropDown() {
    // Row D carries an empty category and a null unit; neither appears in the expected lists, so
    // empty and null values are left out.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品类别, 单位) values ('A', '门店', '贴膜', "
        "'张'), "
        "('B', '门店', '耳机', '副'), ('C', '仓库', '贴膜', '个'), ('D', '仓库', '', null)");
    // Notes come from the stock-in history, while categories and units come from the stock table
    // across all rooms.
    m_shop->exec("insert into 商品入库记录 (商品编号, 备注) values ('A', '样品'), ('B', '促销')");
    const QList<std::pair<ui::DropDownBox*, QStringList>> lists = {
        {m_dialog->ComboBox4, {"耳机", "贴膜"}},
        {m_dialog->ComboBox1, {"副", "个", "张"}},
        {m_dialog->ComboBox2, {"促销", "样品"}}};
    for (const auto& [box, expected] : lists) {
        box->setEditText("自己写的");
        box->showPopup();
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        box->hidePopup();
        // The expected list is sorted with QString's ordering, the same ordering the dropdown is
        // checked against.
        QStringList sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(items, sorted);
        QCOMPARE(box->currentText(), QString("自己写的"));
    }
}

void TestXinshangpin::enterChain() {
    Txinshangpin* d = m_dialog;
    m_dialog->Edit1->setText("NEW");
    // Return moves focus one step along this chain, which differs from visual order: commission
    // Edit6 comes before quantity Edit5.
    const QList<QWidget*> chain{d->ComboBox3, d->Edit1, d->Edit2, d->ComboBox4, d->ComboBox1,
                                d->Edit3,     d->Edit4, d->Edit6, d->Edit5,     d->ComboBox2};
    d->ComboBox3->setFocus();
    QTRY_VERIFY(d->ComboBox3->hasFocus());
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QTest::keyClick(chain[i], Qt::Key_Return);
        QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
    }
    d->DateTimePicker1->setFocus();
    // Return in the date picker jumps back to the code field.
    QTest::keyClick(d->DateTimePicker1, Qt::Key_Return);
    QTRY_VERIFY(d->Edit1->hasFocus());
    // Enter in the last field saves; the prices take only the characters of a number.
    d->Edit2->setText("耳机");
    d->Edit3->clear();
    d->Edit3->setFocus();
    QTRY_VERIFY(d->Edit3->hasFocus());
    // Non-numeric keystrokes are dropped as typed, so "1a2.5x" leaves "12.5".
    TypeAsPerson(d, "1a2.5x");
    QCOMPARE(d->Edit3->text(), QString("12.5"));
    // Return in the note box, the last of the chain, saves; the store room is whatever the shown
    // dialog selected by default.
    QTest::keyClick(d->ComboBox2, Qt::Key_Return);
    QCOMPARE(m_shop->rows("select 商品编号, 进价 from 商品管理"),
             (QList<QStringList>{{"NEW", "12.5"}}));
}

void TestXinshangpin::readIsTheCode_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("shown");  // what the field shows afterwards
    // 商品编号, 商品名称, 进价, 售价, 提成标准, 数量 of the item saved
    QTest::addColumn<QStringList>("stock");

    const QStringList typedItem = {"NEW1", "耳机", "12", "39", "2", "5"};
    // Builds the expected stock row from typedItem with a new code and optionally one replaced
    // column; column indexes follow the stock query below: 0 code, 2 进价, 5 数量.
    const auto with = [&typedItem](const QString& code, int column = 0, const QString& value = {}) {
        QStringList item = typedItem;
        item[0] = code;
        if (column > 0) item[column] = value;
        return item;
    };
    QTest::newRow("short code into 入库数量") << "Edit5"
                                              << ""
                                              << "10086"
                                              << "5" << with("10086");
    QTest::newRow("leading zeros into 进价") << "Edit3"
                                             << ""
                                             << "00123"
                                             << "12" << with("00123");
    QTest::newRow("label with letters into 售价") << "Edit4"
                                                  << ""
                                                  << "SJX-2002"
                                                  << "39" << with("SJX-2002");
    QTest::newRow("card into 设定提成") << "Edit6"
                                        << ""
                                        << "8001"
                                        << "2" << with("8001");
    QTest::newRow("into the name") << "Edit2"
                                   << ""
                                   << "6901234567892"
                                   << "耳机" << with("6901234567892");
    QTest::newRow("into the code field") << "Edit1"
                                         << ""
                                         << "6901234567892"
                                         << "6901234567892" << with("6901234567892");
    // The typed 8 replaced the selected 5 because the field was selected before typing; the scan
    // then changes only the code.
    QTest::newRow("after a quantity typed without Enter") << "Edit5"
                                                          << "8"
                                                          << "10086"
                                                          << "8" << with("10086", 5, "8");
    QTest::newRow("after a price confirmed with Enter") << "Edit3"
                                                        << "15\r"
                                                        << "00123"
                                                        << "15" << with("00123", 2, "15");
    // Without a scan, a person's digits stay in the quantity and the code stays NEW1.
    QTest::newRow("a person's short number in 入库数量") << "Edit5"
                                                         << "10086\r"
                                                         << ""
                                                         << "10086" << with("NEW1", 5, "10086");
    // The field shows the zeros as typed, but the stored purchase price is the number, 123.
    QTest::newRow("a person's leading zeros in 进价") << "Edit3"
                                                      << "00123\r"
                                                      << ""
                                                      << "00123" << with("NEW1", 2, "123");
}

// A read fills the code field as if typed there, whatever field has the
// focus, and moves on to the name; it never becomes a price, the
// commission or the quantity, which keep what they held and what a person
// typed there. Keys at a person's pace are the field's.
void TestXinshangpin::readIsTheCode() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QString, shown);
    QFETCH(QStringList, stock);
    type({"门店", "NEW1", "配件", "耳机", "副", "12", "39", "2", "5", ""});
    auto* field = m_dialog->findChild<QLineEdit*>(where);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Selecting all makes any typed text replace the field's content rather than append to it.
    field->selectAll();

    TypeAsPerson(m_dialog, typed);
    // A read reaches the dialog, not the focused field, so it can be routed to the code field
    // whatever holds focus.
    if (!scanned.isEmpty()) ScanInto(m_dialog, scanned);

    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QCOMPARE(field->text(), shown);
    // After a read, focus moves on to the name field, as after entering a code by hand.
    if (!scanned.isEmpty()) QTRY_VERIFY(m_dialog->Edit2->hasFocus());
    m_dialog->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"新增商品成功！"});
    QCOMPARE(m_shop->rows("select 商品编号, 商品名称, 进价, 售价, 提成标准, 数量 from 商品管理"),
             QList<QStringList>{stock});
}

QTEST_MAIN(TestXinshangpin)
#include "tst_xinshangpin.moc"
