// More units of goods a store room holds: the look-up by code, the save
// that adds the quantity, overwrites the prices and combines the notes, its
// checks, a save that fails as a whole, and the dialog staying open for the
// next code.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "goods_sim/zengjiashuliangfrm.h"
#include "keypace.h"
#include "platform/db/query.h"
#include "platform/ui/dropdownbox.h"
#include "shopfixture.h"

namespace {

// Expected text when the chosen store room holds no item with the code. The look-up after Enter
// and the check at save both raise it under the title 错误, and the look-up also clears the code.
// Scans refused in readIsTheNextItemsCode get a different text that names the code.
const QString kNotInStock =
    "该库房的库存商品中没有该商品编号(条形码)，如果您要增加新商品，请点“增加新商品”按钮！";

}  // namespace

// Qt Test runs init before each test function and each data row, and cleanup after it, so every
// case starts from a new ShopFixture with the same three stock rows.
class TestZengjiashuliang : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void shownWithTheCallersItem();
    void moreUnitsAddedAndNotesCombined_data();
    void moreUnitsAddedAndNotesCombined();
    void lookUpRefusals_data();
    void lookUpRefusals();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastStatementKeepsNothing();
    void staysOpenForTheNextCode();
    void readIsTheNextItemsCode_data();
    void readIsTheNextItemsCode();
    void storeRoomsInTheOrderMade();
    void enterChains();

  private:
    // Opens the dialog as the goods list does: store room and code first.
    void open(const QString& room, const QString& code);
    // Refused or failed saves must leave this count at 0. A successful save adds exactly one row,
    // even when the quantity is 0.
    int historyRows() const { return m_shop->count("商品入库记录"); }

    ShopFixture* m_shop = nullptr;
    // Comes from forms() in init. cleanup only hides it and never deletes it.
    Tzengjiashuliang* m_dialog = nullptr;
};

void TestZengjiashuliang::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // B库 holds no stock row, so it serves as the store room that lacks 6901.
    m_shop->exec("insert into 库房名称 (库房名称) values ('B库')");  // after 门店 and 仓库
    // 6901 is stocked in two store rooms with different prices, so tests can check that a save
    // touches only one. The 门店 note keeps its outer blanks. E1 starts at -2 units. Quantities sum
    // to 10 + 70 - 2 = 78, the total saveRefusals expects after every refusal.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量, 备注) values ('6901', '门店', '钢化膜', '贴膜', '张', 2.5, 20, 1, 10, ' 旧货 '), "
        "('6901', '仓库', '钢化膜', '贴膜', '张', 2.4, 19, 1, 70, ''), "
        "('E1', '门店', '耳机', '配件', '副', 12, 39, 2, -2, '')");
    // 张三 is the 经手人 expected in each history row.
    m_shop->loginAs("张三");
    m_dialog = forms().zengjiashuliang;
}

void TestZengjiashuliang::cleanup() {
    if (m_dialog) m_dialog->hide();
    delete m_shop;
    m_shop = nullptr;
}

void TestZengjiashuliang::open(const QString& room, const QString& code) {
    // Both fields are set before show, so the dialog's own look-up runs on the caller's store room
    // and code when it appears.
    m_dialog->ComboBox3->setEditText(room);
    m_dialog->Edit6->setText(code);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(m_dialog));
}

void TestZengjiashuliang::shownWithTheCallersItem() {
    // The blanks around the code are dropped, so Edit6 and Edit1 both show 6901. No message is
    // raised, the entry fields Edit5 and ComboBox2 start empty, and focus lands on 进价.
    open("门店", " 6901 ");
    QCOMPARE(m_shop->seam.messages.size(), 0);
    const QList<std::pair<QString, QString>> shown = {{m_dialog->Edit6->text(), "6901"},
                                                      {m_dialog->Edit1->text(), "6901"},
                                                      {m_dialog->Edit2->text(), "钢化膜"},
                                                      {m_dialog->ComboBox4->currentText(), "贴膜"},
                                                      {m_dialog->ComboBox1->currentText(), "张"},
                                                      {m_dialog->Edit8->text(), "10"},
                                                      {m_dialog->Edit3->text(), "2.5"},
                                                      {m_dialog->Edit4->text(), "20"},
                                                      {m_dialog->Edit7->text(), "1"},
                                                      {m_dialog->Edit5->text(), ""},
                                                      {m_dialog->ComboBox2->currentText(), ""}};
    for (const auto& [text, expected] : shown) QCOMPARE(text, expected);
    // Each date in this file is expected to be 2024-3-7 unless the date field was set by hand.
    QCOMPARE(m_dialog->DateTimePicker1->date(), QDate(2024, 3, 7));
    QTRY_VERIFY(m_dialog->Edit3->hasFocus());
}

// Totals are derived from the entered values. Row one: 3 × 5 = 15 and 20 × 5 = 100, and stock 10 +
// 5 = 15. Row two: 2.5 × 4 = 10 and 20 × 4 = 80, and stock 14. An empty quantity counts as 0,
// giving 0 totals.
void TestZengjiashuliang::moreUnitsAddedAndNotesCombined_data() {
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QStringList>("stock");
    // The typed note equals the stored note ' 旧货 ' once trimmed, so it is not repeated. The stored
    // note loses its blanks.
    QTest::newRow("note equal to the whole old note, new purchase price")
        << "3"
        << "5"
        << "旧货" << QStringList{"6901", "门店", "钢化膜", "贴膜",     "张",   "3",   "20",
                                 "5",    "15",   "100",    "2024-3-7", "张三", "旧货"}
        << QStringList{"3", "20", "1", "15", "旧货"};
    // The new note is trimmed and appended after one blank, giving '旧货 新批'.
    QTest::newRow("different note appended after one blank")
        << "2.5"
        << "4"
        << " 新批 " << QStringList{"6901", "门店", "钢化膜", "贴膜",     "张",   "2.5", "20",
                                   "4",    "10",   "80",     "2024-3-7", "张三", "新批"}
        << QStringList{"2.5", "20", "1", "14", "旧货 新批"};
    // Even with an empty note, the stored note comes back trimmed as '旧货'.
    QTest::newRow("empty note and quantity: 0 units, still a history row")
        << "2.5"
        << ""
        << "" << QStringList{"6901", "门店", "钢化膜", "贴膜",     "张",   "2.5", "20",
                             "0",    "0",    "0",      "2024-3-7", "张三", ""}
        << QStringList{"2.5", "20", "1", "10", "旧货"};
}

void TestZengjiashuliang::moreUnitsAddedAndNotesCombined() {
    QFETCH(QString, purchase);
    QFETCH(QString, quantity);
    QFETCH(QString, note);
    QFETCH(QStringList, history);
    QFETCH(QStringList, stock);
    // The query lists rows above 10 units. Before the save only the 仓库 row (70) qualifies, so
    // listedBefore is 1.
    DM1()->ADOQuery2->setSql("select * from 商品管理 where 数量 > 10");
    DM1()->ADOQuery2->open();
    const int listedBefore = DM1()->ADOQuery2->recordCount();
    open("门店", "6901");
    m_dialog->Edit3->setText(purchase);
    m_dialog->Edit5->setText(quantity);
    m_dialog->ComboBox2->setEditText(note);

    m_dialog->SpeedButton2->click();

    // Exactly one message is raised, and it closes by itself.
    QCOMPARE(m_shop->seam.texts(), QStringList{"商品增加数量成功！"});
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->rows("select 商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量, "
                          "总进价, 总售价, 日期, 经手人, 备注 from 商品入库记录"),
             QList<QStringList>{history});
    QCOMPARE(m_shop->rows("select 进价, 售价, 提成标准, 数量, 备注 from 商品管理 "
                          "where 商品编号 = '6901' and 当前库 = '门店'"),
             QList<QStringList>{stock});
    // The same code in another store room keeps its own prices and quantity.
    QCOMPARE(m_shop->rows("select 进价, 数量 from 商品管理 where 当前库 = '仓库'"),
             (QList<QStringList>{{"2.4", "70"}}));
    // The save refreshes ADOQuery2. Row one's 15 units pass 10 and add one listed row. Rows of 14
    // and 10 behave differently: 14 adds one and 10 adds none.
    QCOMPARE(DM1()->ADOQuery2->recordCount(), listedBefore + (stock[3].toInt() > 10 ? 1 : 0));
}

void TestZengjiashuliang::lookUpRefusals_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focused");
    QTest::newRow("code the store room lacks") << "B库"
                                               << "6901" << kNotInStock << "错误"
                                               << "Edit6";
    // A room of only blanks counts as no room. Focus returns to the store room box instead of the
    // code.
    QTest::newRow("no store room") << " "
                                   << "6901"
                                   << "请选择要增加商品数量的库房！"
                                   << "提示"
                                   << "ComboBox3";
    // A blank code raises nothing and leaves the item already loaded in place.
    QTest::newRow("no code: nothing said") << "门店"
                                           << "  " << QString() << QString() << "";
}

void TestZengjiashuliang::lookUpRefusals() {
    QFETCH(QString, room);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focused);
    open("门店", "6901");
    // Drops whatever the opening look-up raised, so only the Enter look-up's messages are
    // compared.
    m_shop->seam.clear();
    m_dialog->ComboBox3->setEditText(room);
    m_dialog->Edit6->setText(code);
    m_dialog->Edit6->setFocus();
    QTRY_VERIFY(m_dialog->Edit6->hasFocus());
    QTest::keyClick(m_dialog->Edit6, Qt::Key_Return);  // moves on, and the look-up runs

    if (message.isEmpty()) {
        QCOMPARE(m_shop->seam.messages.size(), 0);
        QCOMPARE(m_dialog->Edit1->text(), QString("6901"));
        return;
    }
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    // Both the 提示 and the 错误 messages are of the Error kind.
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, title);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), focused);
    // Only the missing-item case empties the code, the loaded code, the prices and the stock
    // quantity.
    if (focused == "Edit6") {
        QCOMPARE(m_dialog->Edit6->text(), QString());
        QCOMPARE(m_dialog->Edit1->text(), QString());
        QCOMPARE(m_dialog->Edit3->text(), QString());
        QCOMPARE(m_dialog->Edit8->text(), QString());
    }
}

void TestZengjiashuliang::saveRefusals_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Each case fails at a different check, so one store room problem, one missing item or one bad
    // sale price is enough to block the save.
    QTest::newRow("no store room") << "" << true << "20"
                                   << "请选择要增加商品数量的库房！"
                                   << "提示";
    QTest::newRow("no item loaded") << "门店" << false << "20"
                                    << "请填写商品编号(条形码)后回车！"
                                    << "提示";
    // The item was loaded for 门店 and the room is switched afterwards, so the check is repeated at
    // save time.
    QTest::newRow("store room changed to one without the item")
        << "B库" << true << "20" << kNotInStock << "错误";
    QTest::newRow("sale price no number") << "门店" << true << "2-0"
                                          << "售价“2-0”不是有效的数值，请改正。"
                                          << "提示";
    // 1e308 parses as a number but exceeds nine integer digits. The 13-digit bar code below is
    // refused for the same reason.
    QTest::newRow("sale price beyond nine digits") << "门店" << true << "1e308"
                                                   << "售价“1e308”超过9位整数，请改正。"
                                                   << "提示";
    QTest::newRow("sale price a bar code") << "门店" << true << "6901234567892"
                                           << "售价“6901234567892”超过9位整数，请改正。"
                                           << "提示";
}

void TestZengjiashuliang::saveRefusals() {
    QFETCH(QString, room);
    QFETCH(bool, loaded);
    QFETCH(QString, sale);
    QFETCH(QString, message);
    QFETCH(QString, title);
    open("门店", loaded ? "6901" : "");
    m_dialog->ComboBox3->setEditText(room);
    m_dialog->Edit4->setText(sale);
    // A valid quantity, so a save that slipped through would change the stock sum checked below.
    m_dialog->Edit5->setText("5");

    m_dialog->SpeedButton2->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, title);
    QCOMPARE(historyRows(), 0);
    // 78 = 10 + 70 - 2, the quantities init stored.
    QCOMPARE(m_shop->scalar("select sum(数量) from 商品管理").toDouble(), 78.0);
}

void TestZengjiashuliang::failedLastStatementKeepsNothing() {
    // The trigger makes any update of 商品管理 fail. The test then requires that the history row
    // written by the same save is not left behind either.
    m_shop->exec(
        "create trigger 拒绝更新 before update on 商品管理 "
        "begin select raise(abort, '商品管理写入失败'); end");
    open("门店", "6901");
    m_dialog->Edit5->setText("5");
    m_dialog->ComboBox2->setEditText("新批");

    m_dialog->SpeedButton2->click();

    QCOMPARE(m_shop->seam.messages.size(), 1);
    // The failure is reported once, under the application title, not under 提示 or 错误.
    QCOMPARE(m_shop->seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(m_shop->seam.last().text.startsWith("保存失败"));
    QCOMPARE(historyRows(), 0);
    // The old note keeps its original blanks because the trimmed, combined note was never written.
    QCOMPARE(m_shop->rows("select 数量, 备注 from 商品管理 where 商品编号 = '6901' and 当前库 = "
                          "'门店'"),
             (QList<QStringList>{{"10", " 旧货 "}}));
    // The loaded item and the entries stay, so the same save can be tried again.
    QCOMPARE(m_dialog->Edit1->text(), QString("6901"));
    QCOMPARE(m_dialog->Edit5->text(), QString("5"));
    QCOMPARE(m_dialog->ComboBox2->currentText(), QString("新批"));
}

// After a save the dialog waits for the next code of the same store room;
// Enter after the code loads it. A quantity may go from below 0 upwards.
void TestZengjiashuliang::staysOpenForTheNextCode() {
    open("门店", "6901");
    m_dialog->Edit5->setText("5");
    // A hand-set date reaches the history row, as the final check shows with 2024-3-1.
    m_dialog->DateTimePicker1->setDate(QDate(2024, 3, 1));
    m_dialog->SpeedButton2->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"商品增加数量成功！"});
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->Edit6->text(), QString());
    QCOMPARE(m_dialog->Edit1->text(), QString());
    // After the save the date goes back to the default and the code fields are cleared.
    QCOMPARE(m_dialog->DateTimePicker1->date(), QDate(2024, 3, 7));
    QTRY_VERIFY(m_dialog->Edit6->hasFocus());

    // The lower-case code still loads item E1.
    QTest::keyClicks(m_dialog->Edit6, "e1");
    QTest::keyClick(m_dialog->Edit6, Qt::Key_Return);
    QTRY_VERIFY(m_dialog->Edit3->hasFocus());
    QCOMPARE(m_dialog->Edit2->text(), QString("耳机"));
    // The negative stock is shown as it stands. Adding 3 later gives -2 + 3 = 1.
    QCOMPARE(m_dialog->Edit8->text(), QString("-2"));
    m_dialog->Edit3->selectAll();
    QTest::keyClicks(m_dialog->Edit3, "13");
    // Enter on 进价, 售价 and 提成标准 walks to the quantity field without saving.
    for (QWidget* field : {m_dialog->Edit3, m_dialog->Edit4, m_dialog->Edit7})
        QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(m_dialog->Edit5->hasFocus());
    QTest::keyClicks(m_dialog->Edit5, "3");
    QTest::keyClick(m_dialog->Edit5, Qt::Key_Return);
    QTRY_VERIFY(m_dialog->ComboBox2->hasFocus());
    // Enter on the note is what triggers the save here; no click is involved.
    QTest::keyClick(m_dialog->ComboBox2, Qt::Key_Return);  // saves

    QCOMPARE(m_shop->rows("select 商品编号, 进价, 数量 from 商品管理 where 商品名称 = '耳机'"),
             (QList<QStringList>{{"E1", "13", "1"}}));
    QCOMPARE(m_shop->rows("select 商品编号, 日期 from 商品入库记录 order by rowid"),
             (QList<QStringList>{{"6901", "2024-3-1"}, {"E1", "2024-3-7"}}));
}

void TestZengjiashuliang::readIsTheNextItemsCode_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("shown");   // what the field shows afterwards
    QTest::addColumn<QString>("loaded");  // the item loaded afterwards
    // 商品编号, 进价, 数量 of the store room's items after the save
    QTest::addColumn<QList<QStringList>>("stock");

    // Expected 商品编号, 进价 and 数量 of the three 门店 items. with() copies one of them and replaces a
    // single column, for rows where the save changes it.
    const QStringList a = {"6901", "2.5", "10"}, b = {"00123", "3", "5"},
                      c = {"SJX-2002", "8", "1"};
    const auto with = [](QStringList item, int column, const QString& value) {
        item[column] = value;
        return item;
    };
    const auto refused = [](const QString& code) {
        return QStringList{
            QString("该库房的库存商品中没有商品编号(条形码)“%1”，如果您要增加新商品，"
                    "请点“增加新商品”按钮！")
                .arg(code)};
    };
    using Items = QList<QStringList>;
    // The scanned code is not in 门店. It is named in the message, 进价 keeps 2.5 and 6901 stays
    // loaded. The quantity is empty, so the later save changes nothing.
    QTest::newRow("short code into 进价") << "Edit3"
                                          << ""
                                          << "10086" << refused("10086") << "2.5"
                                          << "6901" << Items{a, b, c};
    // The scan loads item 00123 with its leading zeros kept, and the quantity field stays empty
    // instead of taking the number.
    QTest::newRow("leading zeros into 入库数量") << "Edit5"
                                                 << ""
                                                 << "00123" << QStringList{} << ""
                                                 << "00123" << Items{a, b, c};
    // The scan loads 手机壳, so 售价 shows that item's 39 and not the scanned label.
    QTest::newRow("label with letters into 售价") << "Edit4"
                                                  << ""
                                                  << "SJX-2002" << QStringList{} << "39"
                                                  << "SJX-2002" << Items{a, b, c};
    QTest::newRow("card into 当前库房") << "ComboBox3"
                                        << ""
                                        << "8001" << refused("8001") << "门店"
                                        << "6901" << Items{a, b, c};
    QTest::newRow("into the code field") << "Edit6"
                                         << ""
                                         << "00123" << QStringList{} << "00123"
                                         << "00123" << Items{a, b, c};
    // The typed 4 survives the refused scan. The save then adds it to 6901, so 10 + 4 = 14.
    QTest::newRow("after a quantity typed without Enter")
        << "Edit5"
        << "4"
        << "10086" << refused("10086") << "4"
        << "6901" << Items{with(a, 2, "14"), b, c};
    QTest::newRow("after a price confirmed with Enter") << "Edit3"
                                                        << "3\r"
                                                        << "10086" << refused("10086") << "3"
                                                        << "6901" << Items{with(a, 1, "3"), b, c};
    // The same digits typed at a person's pace are a quantity: 10 + 10086 = 10096.
    QTest::newRow("a person's short number in 入库数量")
        << "Edit5"
        << "10086\r"
        << "" << QStringList{} << "10086"
        << "6901" << Items{with(a, 2, "10096"), b, c};
    // Typed at a person's pace, 00123 stays in the field as typed and is stored as the price 123.
    QTest::newRow("a person's leading zeros in 进价") << "Edit3"
                                                      << "00123\r"
                                                      << "" << QStringList{} << "00123"
                                                      << "6901" << Items{with(a, 1, "123"), b, c};
}

// A read is the code of the item to load, whatever field has the focus: it
// never becomes a price, the quantity or the store room, and a code that
// the store room does not hold is named while the loaded item and what was
// typed stay. Keys at a person's pace are the field's.
void TestZengjiashuliang::readIsTheNextItemsCode() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, messages);
    QFETCH(QString, shown);
    QFETCH(QString, loaded);
    QFETCH(QList<QStringList>, stock);
    // Two more 门店 items give the scans something to load. Neither has a 商品类别 or 提成标准.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('00123', '门店', '数据线', '条', 3, 15, 5), ('SJX-2002', '门店', '手机壳', '个', 8, 39, "
        "1)");
    open("门店", "6901");
    auto* field = m_dialog->findChild<QWidget*>(where);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    // Selecting the text lets typed keys replace the field's value, so '3\r' turns 2.5 into 3.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();

    TypeAsPerson(m_dialog, typed);
    if (!scanned.isEmpty()) ScanInto(m_dialog, scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    if (auto* line = qobject_cast<QLineEdit*>(field)) QCOMPARE(line->text(), shown);
    if (auto* box = qobject_cast<QComboBox*>(field)) QCOMPARE(box->currentText(), shown);
    QCOMPARE(m_dialog->Edit1->text(), loaded);
    // Only the save's own message is compared below.
    m_shop->seam.clear();
    m_dialog->SpeedButton2->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"商品增加数量成功！"});
    // E1 is left out, and rowid order keeps a, b, c in the order they were inserted.
    QCOMPARE(m_shop->rows("select 商品编号, 进价, 数量 from 商品管理 where 当前库 = '门店' and "
                          "商品编号 <> 'E1' order by rowid"),
             stock);
}

void TestZengjiashuliang::storeRoomsInTheOrderMade() {
    open("门店", "6901");
    m_dialog->ComboBox3->showPopup();
    QStringList rooms;
    for (int i = 0; i < m_dialog->ComboBox3->count(); ++i)
        rooms << m_dialog->ComboBox3->itemText(i);
    m_dialog->ComboBox3->hidePopup();
    // The list follows the order the store rooms were added, so B库, inserted in init, comes last.
    QCOMPARE(rooms, (QStringList{"门店", "仓库", "B库"}));
    QCOMPARE(m_dialog->ComboBox3->currentText(), QString("门店"));
}

// Enter moves along the store room, the code and the entry; from the date
// along the item's texts to 进价. Choosing a store room moves to the code.
void TestZengjiashuliang::enterChains() {
    open("门店", "6901");
    Tzengjiashuliang* d = m_dialog;
    // The first chain ends on the note without pressing Enter there, so walking it never saves.
    // The second chain rejoins the entry at 进价.
    const QList<QList<QWidget*>> chains = {
        {d->ComboBox3, d->Edit6, d->Edit3, d->Edit4, d->Edit7, d->Edit5, d->ComboBox2},
        {d->DateTimePicker1, d->Edit2, d->ComboBox4, d->ComboBox1, d->Edit3}};
    for (const QList<QWidget*>& chain : chains) {
        chain.first()->setFocus();
        QTRY_VERIFY(chain.first()->hasFocus());
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QTest::keyClick(chain[i], Qt::Key_Return);
            QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
        }
    }
    // Walking both chains raised no message, so no look-up or save refused anything.
    QCOMPARE(m_shop->seam.messages.size(), 0);
    d->ComboBox3->setFocus();
    // Emitting activated stands for choosing the second store room from the list, which must move
    // focus to the code.
    emit d->ComboBox3->activated(1);
    QTRY_VERIFY(d->Edit6->hasFocus());
}

QTEST_MAIN(TestZengjiashuliang)
#include "tst_zengjiashuliang.moc"
