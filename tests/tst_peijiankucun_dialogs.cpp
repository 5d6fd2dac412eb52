// The edit and the move that the goods stock list opens on its current row:
// what they write, what they keep, their refusals and a failing statement
// that keeps nothing.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "goods_sim/peijiankucunfrm.h"
#include "goods_sim/xiugaikucunfrm.h"
#include "goods_sim/zhuanyishangpinfrm.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/dropdownbox.h"
#include "shopfixture.h"

namespace {

// A100 in two store rooms, B200 in one; 一分店 holds nothing yet.
void fillGoods(ShopFixture& shop) {
    // The room is inserted so that a room holding no goods exists and can be chosen as a target.
    shop.exec("insert into 库房名称 (库房名称) values ('一分店')");
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量, 备注) values "
        "('A100', '门店', '数据线', '配件', '条', 5, 10, 1, 20, '蓝色'), "
        "('A100', '仓库', '数据线', '线材', '根', 6, 12, 2, 30, '库存'), "
        "('B200', '门店', '耳机', '配件', '副', 30, 59.9, 2, 3, '')");
    shop.exec(
        "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 进价, 售价, 数量, 日期, 经手人) "
        "values ('A100', '门店', '数据线', 5, 10, 20, '2024-03-01', '李四')");
}

// A stock row as "name|category|unit|purchase|sale|commission|quantity|note".
QString stockRow(ShopFixture& shop, const QString& code, const QString& room) {
    // The code and room are bound as parameters rather than spliced into the SQL text.
    const QList<QStringList> rows = shop.rows(
        "select 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, 数量, 备注 from 商品管理 where "
        "商品编号 = :c and 当前库 = :r",
        {{"c", code}, {"r", room}});
    // "none" marks a missing row, so a test can tell a move that created nothing from a row with
    // empty fields.
    return rows.isEmpty() ? QString("none") : rows.first().join('|');
}

void selectRow(const QString& code, const QString& room) {
    SelectListedLine(DM1()->ADOQuery2, {"商品编号", "当前库"}, code + ":" + room);
}

// The two A100 rows as stockRow prints them straight after fillGoods; a test that must change
// nothing compares against these.
const QString kSourceBefore = "数据线|配件|条|5|10|1|20|蓝色";
const QString kWarehouseBefore = "数据线|线材|根|6|12|2|30|库存";

}  // namespace

class TestPeijiankucunDialogs : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void move_data();
    void move();
    void moveRefusals_data();
    void moveRefusals();
    void moveFailingLastStatementKeepsNothing();
    void editKeepsQuantityAndStoreRoom();
    void editRefusesANonNumber();
    void editFailingStatementKeepsTheRow();
    void editListsValuesOnDropDown();

  private:
    // Opens `command` on A100 in 门店 and runs `inside` while its dialog shows.
    void openOnA100(QPushButton* command, const std::function<void()>& inside);
    Tpeijiankucun* w = nullptr;
    ShopFixture* m_shop = nullptr;
    // Set after `inside` runs: true means the dialog stayed open after its button, after a refusal
    // or a failed write, and false means it closed.
    bool m_stillShown = false;
};

void TestPeijiankucunDialogs::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillGoods(*m_shop);
    w = forms().peijiankucun;
    m_shop->loginAs(kAdministrator);
    forms().main->N35->trigger();
    QTRY_VERIFY(w->isVisible());
}

void TestPeijiankucunDialogs::cleanup() {
    if (forms().main) forms().main->Undock(4);
    delete m_shop;
    m_shop = nullptr;
}

void TestPeijiankucunDialogs::openOnA100(QPushButton* command,
                                         const std::function<void()>& inside) {
    selectRow("A100", "门店");
    // It is reset on each call so a value left over from an earlier call cannot pass.
    m_stillShown = false;
    m_shop->whileShown([command] { command->click(); },
                       [this, inside] {
                           inside();
                           // The flag is taken after `inside`, so it shows whether the dialog's
                           // own button closed it.
                           m_stillShown = forms().zhuanyishangpin->isVisible() ||
                                          forms().xiugaikucun->isVisible();
                       });
}

void TestPeijiankucunDialogs::move_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("targetAfter");
    QTest::addColumn<QString>("sourceAfter");
    // Into an empty room the row is copied with only the moved quantity; the source keeps 20 - 5 =
    // 15.
    QTest::newRow("a new row with the source's data") << "一分店"
                                                      << "5"
                                                      << "数据线|配件|条|5|10|1|5|蓝色"
                                                      << "数据线|配件|条|5|10|1|15|蓝色";
    // 仓库 keeps its own name, category, unit and prices; 30 + 7.5 = 37.5, the source 20 - 7.5 =
    // 12.5, and the notes join as the target's note, a space, then the source's note.
    QTest::newRow("the target keeps its prices, adds the units and combines the note")
        << "仓库"
        << "7.5"
        << "数据线|线材|根|6|12|2|37.5|库存 蓝色"
        << "数据线|配件|条|5|10|1|12.5|蓝色";
    // Moving more than the source holds is not refused: 20 - 25 = -5, and the target gets 30 + 25
    // = 55.
    QTest::newRow("the source goes below zero") << "仓库"
                                                << "25"
                                                << "数据线|线材|根|6|12|2|55|库存 蓝色"
                                                << "数据线|配件|条|5|10|1|-5|蓝色";
}

void TestPeijiankucunDialogs::move() {
    QFETCH(QString, target);
    QFETCH(QString, quantity);
    QFETCH(QString, targetAfter);
    QFETCH(QString, sourceAfter);
    Tzhuanyishangpin* dialog = forms().zhuanyishangpin;
    QStringList rooms;
    openOnA100(w->BitBtn10, [&] {
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            rooms << dialog->ComboBox1->itemText(i);
        // The target box opens on its first room and is then changed by its edit text.
        QCOMPARE(dialog->ComboBox1->currentIndex(), 0);
        dialog->ComboBox1->setEditText(target);
        dialog->Edit5->setText(quantity);
        dialog->BitBtn2->click();
    });
    QCOMPARE(rooms, QStringList({"一分店", "仓库", "门店"}));
    QVERIFY(!m_stillShown);
    QCOMPARE(m_shop->seam.texts(), QStringList{"库房之间商品转移成功！"});
    // The success notice closes by itself.
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(stockRow(*m_shop, "A100", target), targetAfter);
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), sourceAfter);
    QCOMPARE(stockRow(*m_shop, "B200", "门店"), QString("耳机|配件|副|30|59.9|2|3|"));
    // No history: the stock-in records stay as they were.
    QCOMPARE(m_shop->count("商品入库记录"), 1);
    // The list shows the move.
    db::Query* goods = DM1()->ADOQuery2;
    ReadWholeList(goods);
    // After the move the list holds as many rows as the table, including a row created in 一分店.
    QCOMPARE(goods->recordCount(), m_shop->count("商品管理"));
}

void TestPeijiankucunDialogs::moveRefusals_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("focused");
    // A blank target is refused as empty, and a target with a trailing space that matches the
    // current room is refused as the same room.
    QTest::newRow("no target") << " "
                               << "5"
                               << "请选择转移目标库房！"
                               << "ComboBox1";
    QTest::newRow("the same store room") << "门店 "
                                         << "5"
                                         << "转移目标库房不能与当前库房重复！"
                                         << "ComboBox1";
    QTest::newRow("no quantity") << "仓库"
                                 << " "
                                 << "请填写转出数量！"
                                 << "Edit5";
}

void TestPeijiankucunDialogs::moveRefusals() {
    QFETCH(QString, target);
    QFETCH(QString, quantity);
    QFETCH(QString, refusal);
    QFETCH(QString, focused);
    Tzhuanyishangpin* dialog = forms().zhuanyishangpin;
    QString focus;
    openOnA100(w->BitBtn10, [&] {
        dialog->ComboBox1->setEditText(target);
        dialog->Edit5->setText(quantity);
        dialog->BitBtn2->click();
        QWidget* field = dialog->focusWidget();
        while (field && field->objectName().isEmpty()) field = field->parentWidget();
        focus = field ? field->objectName() : QString();
    });
    QVERIFY(m_stillShown);
    QCOMPARE(m_shop->seam.texts(), QStringList{refusal});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(focus, focused);
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), kSourceBefore);
    QCOMPARE(stockRow(*m_shop, "A100", "仓库"), kWarehouseBefore);
    // A refusal writes nothing and creates no row: both A100 rows match fillGoods and the table
    // still has 3 rows.
    QCOMPARE(m_shop->count("商品管理"), 3);
}

void TestPeijiankucunDialogs::moveFailingLastStatementKeepsNothing() {
    // The trigger refuses only updates of the 门店 rows' quantity, so only the source's own write
    // fails.
    m_shop->exec(
        "create trigger refuse_source before update of 数量 on 商品管理 when old.当前库 = '门店' "
        "begin select raise(abort, 'source refused'); end");
    Tzhuanyishangpin* dialog = forms().zhuanyishangpin;
    openOnA100(w->BitBtn10, [&] {
        dialog->ComboBox1->setEditText("一分店");
        dialog->Edit5->setText("5");
        dialog->BitBtn2->click();
    });
    // The dialog stays open after the failure, shows a single message and no success notice.
    QVERIFY(m_stillShown);
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(!m_shop->seam.shown("库房之间商品转移成功！"));
    // No 一分店 row is left behind, so the failed update of the source took the move's other writes
    // with it.
    QCOMPARE(stockRow(*m_shop, "A100", "一分店"), QString("none"));
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), kSourceBefore);
}

void TestPeijiankucunDialogs::editKeepsQuantityAndStoreRoom() {
    Txiugaikucun* dialog = forms().xiugaikucun;
    QString focus;
    openOnA100(w->BitBtn8, [&] {
        // Focus is read before any typing, so it shows which field the dialog focuses when it
        // opens.
        focus = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        dialog->Edit2->setText(" 数据线Type-C ");
        dialog->ComboBox4->setEditText("线材");
        dialog->ComboBox1->setEditText("根");
        dialog->Edit3->setText("5.5");
        dialog->Edit4->setText("");
        dialog->Edit5->setText("2");
        dialog->ComboBox2->setEditText(" 新款 ");
        dialog->BitBtn1->click();
    });
    QCOMPARE(focus, QString("Edit2"));
    QVERIFY(!m_stillShown);
    QCOMPARE(m_shop->seam.texts(), QStringList());
    // The name and the note are trimmed, the empty sale price is stored as 0, and the quantity of
    // 20 and the room stay as they were.
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), QString("数据线Type-C|线材|根|5.5|0|2|20|新款"));
    // The other room's A100 row is untouched, so the edit is keyed by code and room together.
    QCOMPARE(stockRow(*m_shop, "A100", "仓库"), kWarehouseBefore);
    QCOMPARE(m_shop->count("商品管理"), 3);
    // The list shows the change.
    selectRow("A100", "门店");
    QCOMPARE(DM1()->ADOQuery2->text("商品名称"), QString("数据线Type-C"));
}

void TestPeijiankucunDialogs::editRefusesANonNumber() {
    Txiugaikucun* dialog = forms().xiugaikucun;
    openOnA100(w->BitBtn8, [&] {
        dialog->Edit2->setText("改名");
        dialog->Edit4->setText("1.2.3");
        dialog->BitBtn1->click();
    });
    QVERIFY(m_stillShown);
    // Any field that is not a number stops the whole save, so the new name is not stored either.
    QCOMPARE(m_shop->seam.texts(), QStringList{"售价“1.2.3”不是有效的数值，请改正。"});
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), kSourceBefore);
}

void TestPeijiankucunDialogs::editFailingStatementKeepsTheRow() {
    // The trigger refuses every update of 商品管理, so the save fails whatever was typed.
    m_shop->exec(
        "create trigger refuse_edit before update on 商品管理 begin select raise(abort, 'edit "
        "refused'); end");
    Txiugaikucun* dialog = forms().xiugaikucun;
    openOnA100(w->BitBtn8, [&] {
        dialog->Edit2->setText("改名");
        dialog->BitBtn1->click();
    });
    QVERIFY(m_stillShown);
    // The failure raises a single message and leaves the dialog open with the row unchanged.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(stockRow(*m_shop, "A100", "门店"), kSourceBefore);
}

void TestPeijiankucunDialogs::editListsValuesOnDropDown() {
    Txiugaikucun* dialog = forms().xiugaikucun;
    QStringList units;
    openOnA100(w->BitBtn8, [&] {
        // The units are read while the popup is open, so they count whatever the drop-down has put
        // in the list by then.
        dialog->ComboBox1->showPopup();
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            units << dialog->ComboBox1->itemText(i);
        dialog->ComboBox1->hidePopup();
    });
    units.sort();
    // The stored units of all three rows, each once; both lists are sorted so their order does not
    // matter.
    QStringList expected = {"副", "条", "根"};
    expected.sort();
    QCOMPARE(units, expected);
}

QTEST_MAIN(TestPeijiankucunDialogs)
#include "tst_peijiankucun_dialogs.moc"
