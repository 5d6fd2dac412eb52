// What is typed into a cell of an entry grid counts, even while the cell's
// editor is still open: a save started by a button that takes no focus (the
// sale slip's tool buttons), or by a click that leaves the focus where it is,
// reads the typed text, never the cell's earlier one. A window hidden with an
// editor open keeps the text, and a slip emptied by its save shows no
// leftover editor text.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/mainfrm.h"
#include "base/forms.h"
#include "goods_sim/haokarukufrm.h"
#include "goods_sim/haokaxiaoshoufrm.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "phones/chukufrm.h"
#include "phones/rukudanfrm.h"
#include "platform/ui/entrygrid.h"
#include "shopfixture.h"

namespace {

// Opens the cell's editor as a double click does (its text selected) and
// types `text` into it; the editor stays open.
void typeIntoOpenEditor(ui::EntryGrid* grid, int row, int column, const QString& text) {
    grid->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(grid->window()));
    grid->setFocus();
    grid->setCurrentCell(row, column);
    const QModelIndex index = grid->model()->index(row, column);
    static_cast<QAbstractItemView*>(grid)->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    QVERIFY2(editor, "the cell's editor did not open");
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClicks(editor, text);
    QCOMPARE(editor->text(), text);
}

void typeIntoCell(ui::EntryGrid* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->setCell(row, column, text);
    QTest::keyClick(grid, Qt::Key_Return);
}

// One window with an entry grid: how it is opened and given a line, the
// cell of the first line typed into, the action that reads the grid, and where the typed value
// must arrive.
struct GridWindow {
    std::function<void(ShopFixture&)> prepare;
    std::function<ui::EntryGrid*()> grid;
    int column;
    QString typed;
    std::function<void()> save;
    QString savedValue;  // a select of the rows the typed value reaches
};

const QString kPhone =
    "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准) "
    "values ('IMEI001', '苹果iPhone 15', '全套', '黑色', '天音', 9000, 9200, 9999, '总店', 50)";
const QString kGoods =
    "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, 数量) "
    "values ('6901234567892', '门店', '手机壳', '配件', '个', 5, 20, 2, 10)";
const QString kSim =
    "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库) "
    "values ('13800000001', 'C001', '移动', 20, 50, 5, 3, '总店')";

Tchuku* saleSlip(ShopFixture& shop) {
    shop.exec(kPhone);
    shop.loginAs("张三", {"手机出库(销售)"});
    Tchuku* slip = forms().chuku;
    if (!shop.openDocked(forms().main->N15, slip)) return nullptr;
    slip->Edit6->setText("IMEI001");
    slip->LookupSerial();
    return slip;
}

GridWindow phoneSale() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) { QVERIFY(saleSlip(shop)); };
    w.grid = [] { return forms().chuku->AdvStringGrid1; };
    w.column = Tchuku::kSale;
    w.typed = "9500";
    w.save = [] { forms().chuku->SpeedButton4->click(); };
    w.savedValue =
        "select 售价, (select 金额 from 收支记录), (select 合计售价 from 出库单) from 出库明细";
    return w;
}

GridWindow phoneSaleGift() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) {
        shop.exec(
            "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
            "('G01', '总店', '充电器', '个', 5, 30, 10)");
        Tchuku* slip = saleSlip(shop);
        QVERIFY(slip);
        slip->BitBtn11->click();
        ui::EntryGrid* gifts = slip->AdvStringGrid2;
        const int row = gifts->firstEntryRow();
        const QStringList cells = {"G01", "充电器", "个", "1", "总店"};
        for (int i = 0; i < cells.size(); ++i) gifts->setCell(row, Tchuku::kGiftCode + i, cells[i]);
    };
    w.grid = [] { return forms().chuku->AdvStringGrid2; };
    w.column = Tchuku::kGiftQuantity;
    w.typed = "3";
    w.save = [] { forms().chuku->SpeedButton4->click(); };
    w.savedValue = "select 数量, (select 数量 from 商品管理) from 赠送配件";
    return w;
}

GridWindow phoneStockIn() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) {
        shop.exec("insert into 库房名称 (库房名称) values ('总店')");
        shop.exec("insert into 入库原因 (入库原因) values ('采购')");
        shop.loginAs("张三", {"手机入库"});
        Trukudan* slip = forms().rukudan;
        QVERIFY(shop.openDocked(forms().main->N14, slip));
        slip->ComboBox2->setEditText("苹果");
        slip->ComboBox3->setEditText("iPhone 15");
        slip->ComboBox7->setEditText("采购");
        slip->Edit4->setText("5800");
        slip->Edit5->setText("6000");
        slip->Edit6->setText("6200");
        slip->Edit8->setText("20");
        slip->AdvSpinEdit1->setValue(1);
        slip->ComboBox8->setFocus();
        slip->AdvStringGrid2->setFocus();
        QTRY_COMPARE(slip->AdvStringGrid2->rowCount(), 1);
        slip->AdvStringGrid2->setCell(0, 1, "IMEI900");
        slip->BitBtn5->click();
        QCOMPARE(
            slip->AdvStringGrid1->cell(slip->AdvStringGrid1->firstEntryRow(), Trukudan::kPurchase),
            QString("5800"));
    };
    w.grid = [] { return forms().rukudan->AdvStringGrid1; };
    w.column = Trukudan::kPurchase;
    w.typed = "5900";
    w.save = [] { forms().rukudan->BitBtn1->click(); };
    w.savedValue = "select 进价, (select 进价 from 入库明细) from 库存资料";
    return w;
}

GridWindow goodsCounter() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) {
        shop.exec(kGoods);
        shop.loginAs("张三", {"商品销售"});
        Tpeijianxiaoshou* sale = forms().peijianxiaoshou;
        QVERIFY(shop.openDocked(forms().main->N34, sale));
        sale->ComboBox3->setCurrentIndex(sale->ComboBox3->findText("门店"));
        typeIntoCell(sale->AdvStringGrid1, sale->AdvStringGrid1->firstEntryRow(),
                     Tpeijianxiaoshou::kCode, "6901234567892");
    };
    w.grid = [] { return forms().peijianxiaoshou->AdvStringGrid1; };
    w.column = Tpeijianxiaoshou::kQuantity;
    w.typed = "3";
    w.save = [] { forms().peijianxiaoshou->BitBtn1->click(); };
    w.savedValue = "select 数量, 总售价, (select 金额 from 收支记录) from 商品销售记录";
    return w;
}

GridWindow simCounter() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) {
        shop.exec(kSim);
        shop.loginAs("张三", {"号卡销售"});
        Thaokaxiaoshou* sale = forms().haokaxiaoshou;
        QVERIFY(shop.openDocked(forms().main->N40, sale));
        typeIntoCell(sale->AdvStringGrid1, sale->AdvStringGrid1->firstEntryRow(),
                     Thaokaxiaoshou::kNumber, "13800000001");
    };
    w.grid = [] { return forms().haokaxiaoshou->AdvStringGrid1; };
    w.column = Thaokaxiaoshou::kPrice;
    w.typed = "45";
    w.save = [] { forms().haokaxiaoshou->BitBtn1->click(); };
    w.savedValue = "select 售价, (select 金额 from 收支记录) from 号卡销售记录";
    return w;
}

GridWindow simStockIn() {
    GridWindow w;
    w.prepare = [](ShopFixture& shop) {
        shop.loginAs("张三", {"号卡入库"});
        Thaokaruku* window = forms().haokaruku;
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->AdvStringGrid1->setCell(window->AdvStringGrid1->firstEntryRow(),
                                        Thaokaruku::kNumber, "13800138000");
    };
    w.grid = [] { return forms().haokaruku->AdvStringGrid1; };
    w.column = Thaokaruku::kSale;
    w.typed = "60";
    w.save = [] { forms().haokaruku->BitBtn1->click(); };
    w.savedValue = "select 售价, (select 售价 from 号卡入库记录) from 号卡管理";
    return w;
}

void closeWindows() {
    if (!forms().main) return;
    for (int tab = 1; tab <= 6; ++tab) forms().main->Undock(tab);
    if (forms().haokaruku) forms().haokaruku->hide();
}

}  // namespace

Q_DECLARE_METATYPE(GridWindow)

class TestTypedCells : public QObject {
    Q_OBJECT

  private slots:
    void saveReadsTheOpenEditor_data();
    void saveReadsTheOpenEditor();
    void hiddenWindowKeepsTheOpenEditorsText();
    void emptiedSlipShowsNoLeftoverEditorText();
};

void TestTypedCells::saveReadsTheOpenEditor_data() {
    QTest::addColumn<GridWindow>("window");
    QTest::addColumn<QStringList>("saved");
    QTest::newRow("phone sale: 售价, tool button")
        << phoneSale() << QStringList{"9500", "9500", "9500"};
    QTest::newRow("phone sale: 赠送数量, tool button") << phoneSaleGift() << QStringList{"3", "7"};
    QTest::newRow("phone stock-in: 进价") << phoneStockIn() << QStringList{"5900", "5900"};
    QTest::newRow("goods counter: 销售数量") << goodsCounter() << QStringList{"3", "60", "60"};
    QTest::newRow("SIM counter: 售价") << simCounter() << QStringList{"45", "45"};
    QTest::newRow("SIM stock-in: 售价") << simStockIn() << QStringList{"60", "60"};
}

void TestTypedCells::saveReadsTheOpenEditor() {
    QFETCH(GridWindow, window);
    QFETCH(QStringList, saved);
    ShopFixture shop;
    QVERIFY(shop.start());
    window.prepare(shop);
    if (QTest::currentTestFailed()) return;
    ui::EntryGrid* grid = window.grid();
    const int row = grid->firstEntryRow();
    typeIntoOpenEditor(grid, row, window.column, window.typed);
    if (QTest::currentTestFailed()) return;
    // The save starts with the focus still in the editor.
    QVERIFY(grid->isAncestorOf(QApplication::focusWidget()));
    shop.seam.clear();
    shop.seam.answers = {false};  // no print

    window.save();

    QCOMPARE(shop.rows(window.savedValue), QList<QStringList>{{saved}});
    closeWindows();
}

// The sale slip's "退出" hides the docked slip; opened again, the price typed
// into the still open editor is there.
void TestTypedCells::hiddenWindowKeepsTheOpenEditorsText() {
    ShopFixture shop;
    QVERIFY(shop.start());
    Tchuku* slip = saleSlip(shop);
    QVERIFY(slip);
    ui::EntryGrid* grid = slip->AdvStringGrid1;
    const int row = grid->firstEntryRow();
    typeIntoOpenEditor(grid, row, Tchuku::kSale, "9500");

    slip->SpeedButton3->click();
    QVERIFY(!slip->isVisible());
    QVERIFY(shop.openDocked(forms().main->N15, slip));

    QCOMPARE(grid->cell(row, Tchuku::kSerial), QString("IMEI001"));
    QCOMPARE(grid->cell(row, Tchuku::kSale), QString("9500"));
    closeWindows();
}

// The save empties the slip; the editor that was open over a price must not
// bring the typed price back into the emptied row when it closes.
void TestTypedCells::emptiedSlipShowsNoLeftoverEditorText() {
    ShopFixture shop;
    QVERIFY(shop.start());
    Tchuku* slip = saleSlip(shop);
    QVERIFY(slip);
    ui::EntryGrid* grid = slip->AdvStringGrid1;
    const int row = grid->firstEntryRow();
    typeIntoOpenEditor(grid, row, Tchuku::kSale, "9500");
    shop.seam.answers = {false};

    slip->SpeedButton4->click();
    QCOMPARE(shop.count("出库明细"), 1);
    grid->setFocus();
    grid->setCurrentCell(row + 1, Tchuku::kSerial);
    slip->Edit6->setFocus();
    QApplication::processEvents();

    for (int column : {int(Tchuku::kSerial), int(Tchuku::kSale)})
        QCOMPARE(grid->cell(row, column), QString());
    closeWindows();
}

QTEST_MAIN(TestTypedCells)
#include "tst_typedcells.moc"
