// What the shop reads is shown whole: serials, bar codes, SIM and card numbers
// in the lists, the usual values in the entry fields of the slips at
// 1366×768, and labels that neither overlap nor break.
#include <QtTest>

#include "admin/dayinshezhifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "phones/chukufrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/usualvalues.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

const QString kImei = QStringLiteral("868123456789012");
// Models and goods names as shops write them: brand, model, memory, colour.
const QString kLongModel = QStringLiteral("苹果iPhone 15 Pro Max 256GB 远峰蓝");
const QString kFoldModel = QStringLiteral("三星Galaxy Z Fold5 12GB+512GB 冰萃蓝");
const QString kLongGoods = QStringLiteral("钢化膜 苹果iPhone 15 Pro Max 高清防窥全屏");
// The longest model the sale slip's own column widths leave room for at 1366.
const QString kSlipModel = QStringLiteral("华为Mate 60 Pro 12+512GB");

int columnOf(const ui::DataGrid* grid, const QString& field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldOfColumn(c) == field) return c;
    return -1;
}

// The width a cell needs to show its text whole, as the grid's delegate
// measures it.
int neededWidth(const QTableView* grid, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    return grid->itemDelegate()->sizeHint(option, index).width();
}

// The room a line edit has for its text.
// Whether the column of `index` shows its text whole.
bool shownWhole(const QTableView* grid, const QModelIndex& index) {
    const bool whole = grid->columnWidth(index.column()) >= neededWidth(grid, index);
    if (!whole)
        qWarning("%s: %d < %d", qPrintable(index.data().toString()),
                 grid->columnWidth(index.column()), neededWidth(grid, index));
    return whole;
}

int textRoom(const QLineEdit* edit) {
    return edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

const QLineEdit* editOf(const QWidget* field) {
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<const QLineEdit*>(field);
}

}  // namespace

class TestReadableWidths : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void identifierColumnsShowTheirValueWhole_data();
    void identifierColumnsShowTheirValueWhole();
    void stockQueryShowsWholeSerials();
    void entryGridKeepsItsWidthsUnlessTheyCutASerial();
    void entryGridNamesTakeTheRoomLeft();
    void stockQueryShowsWholeModelsAndEveryColumn();
    void saleSlipShowsWholeModelsAndGoods();
    void slipFieldsHoldTheirUsualValue_data();
    void slipFieldsHoldTheirUsualValue();
    void pointsRateWordsStandApart();
    void slipFooterLabelIsOneLine();

  private:
    ShopFixture* m_shop = nullptr;
};

void TestReadableWidths::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
}

void TestReadableWidths::cleanup() {
    if (forms().main)
        for (int tab = 1; tab <= 3; ++tab) forms().main->Undock(tab);
    delete m_shop;
    m_shop = nullptr;
}

void TestReadableWidths::identifierColumnsShowTheirValueWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    QTest::newRow("serial") << "串码"
                            << "" << kImei;
    QTest::newRow("new serial") << "新串码"
                                << "" << kImei;
    QTest::newRow("bar code by its title") << "商品编号"
                                           << "商品编号(条形码)"
                                           << "6901234567892";
    QTest::newRow("SIM number") << "号码"
                                << ""
                                << "13812345678";
    QTest::newRow("SIM card number") << "卡号"
                                     << ""
                                     << "898600123456789";
    QTest::newRow("member card") << "会员卡号"
                                 << ""
                                 << "VIP000012345678";
}

void TestReadableWidths::identifierColumnsShowTheirValueWhole() {
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, value);
    db::Query* query = DM1()->ADOQuery19;
    query->setSql(QStringLiteral("select :v as [%1], '小米14' as 机型").arg(field));
    query->bind(QStringLiteral("v"), value);
    query->open();
    QWidget host;
    auto* grid = new ui::DataGrid(&host);
    grid->setDataSource(DM1()->DataSource19);
    grid->setColumns({{field, title}, {QStringLiteral("机型"), {}}});
    host.resize(800, 300);
    grid->resize(800, 300);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const int column = columnOf(grid, field);
    QVERIFY(column >= 0);
    const QModelIndex cell = grid->model()->index(0, column);
    QCOMPARE(cell.data().toString(), value);
    QVERIFY2(
        grid->columnWidth(column) >= neededWidth(grid, cell),
        qPrintable(
            QStringLiteral("%1 < %2").arg(grid->columnWidth(column)).arg(neededWidth(grid, cell))));
    QVERIFY(grid->columnWidth(column) >=
            grid->horizontalHeader()->sectionSizeHint(column));  // the title too
    // Other columns keep the grid's own width.
    QCOMPARE(grid->columnWidth(columnOf(grid, QStringLiteral("机型"))),
             grid->horizontalHeader()->defaultSectionSize());
}

void TestReadableWidths::stockQueryShowsWholeSerials() {
    for (const QString& serial : {kImei, QStringLiteral("868123456789013")})
        m_shop->exec(QStringLiteral("insert into 库存资料 (串码, 机型, 当前库, 入库日期) values "
                                    "(:s, 'OPPO Reno10 Pro+ 5G', '门店', '2024-03-01')"),
                     {{QStringLiteral("s"), serial}});
    m_shop->loginAs(QStringLiteral("张三"), {QStringLiteral("库存明细查询")});
    forms().main->resize(1366, 768);
    forms().main->N17->trigger();
    Tkucunchaxun* w = forms().kucunchaxun;
    QTRY_VERIFY(w->isVisible());
    ui::DataGrid* grid = w->DBGridEh1;
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    const int column = columnOf(grid, QStringLiteral("串码"));
    for (int row = 0; row < 2; ++row) {
        const QModelIndex cell = grid->model()->index(row, column);
        QVERIFY(cell.data().toString().startsWith(QStringLiteral("86812345678901")));
        QVERIFY(grid->columnWidth(column) >= neededWidth(grid, cell));
    }
}

void TestReadableWidths::entryGridKeepsItsWidthsUnlessTheyCutASerial() {
    ui::EntryGrid grid(nullptr, QStringLiteral("grid"));
    grid.setColumns(
        {{QString(), 35},
         {QStringLiteral("串码"), 40},
         {QStringLiteral("条码"), 300},
         {QStringLiteral("型号"), 40},
         {QStringLiteral("号码"), 0, ui::EntryGrid::Kind::Text, nullptr, nullptr, false, true}});
    grid.setEntryRowCount(1);
    grid.setCell(1, 1, kImei);
    QVERIFY(grid.columnWidth(1) >= neededWidth(&grid, grid.model()->index(1, 1)));
    QCOMPARE(grid.columnWidth(2), 300);  // wide enough already
    QCOMPARE(grid.columnWidth(3), 40);   // no number
    QCOMPARE(grid.columnWidth(4), 0);    // hidden
}

// A model column widens to its longest entry into the room the other
// columns leave, and goes back toward its own width, never below, when the
// grid narrows; a width the window sets is its own width from then on.
void TestReadableWidths::entryGridNamesTakeTheRoomLeft() {
    QWidget host;
    auto* grid = new ui::EntryGrid(&host, QStringLiteral("grid"));
    grid->setColumns(
        {{QString(), 35}, {QStringLiteral("型号"), 100}, {QStringLiteral("备注"), 80}});
    grid->setEntryRowCount(3);
    host.resize(600, 200);
    grid->resize(600, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(grid->columnWidth(1), 100);

    grid->setCell(1, 1, kLongModel);
    QVERIFY(shownWhole(grid, grid->model()->index(1, 1)));
    QCOMPARE(grid->columnWidth(2), 80);

    grid->resize(300, 200);
    QTRY_COMPARE(grid->columnWidth(1), qMax(100, grid->viewport()->width() - 35 - 80));
    grid->resize(180, 200);
    QTRY_COMPARE(grid->columnWidth(1), 100);
    grid->resize(120, 200);
    grid->setColumnWidth(1, 60);
    QCOMPARE(grid->columnWidth(1), 60);
    grid->resize(600, 200);
    QTRY_VERIFY(shownWhole(grid, grid->model()->index(1, 1)));
}

// At 1366 pixels the stock list shows long models whole and every column
// starts within the list; so do the goods list's names and the value box of
// "其他条件" with a long model chosen.
void TestReadableWidths::stockQueryShowsWholeModelsAndEveryColumn() {
    int serial = 0;
    for (const QString& model : {kLongModel, kFoldModel})
        m_shop->exec(
            QStringLiteral("insert into 库存资料 (串码, 机型, 颜色, 配件, 供应商, 进价, 售价, "
                           "底价, 提成标准, 当前库, 入库日期, 入库原因, 备注) values (:s, "
                           ":m, '远峰蓝', '全套', '天音', 8999, 9999, 9500, 50, '门店', "
                           "'2024-03-01', '采购', '')"),
            {{QStringLiteral("s"), kImei.left(14) + QString::number(serial++)},
             {QStringLiteral("m"), model}});
    m_shop->exec(QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, "
                                "进价, 售价, 数量) values ('6901234567892', '门店', :g, '配件', "
                                "'张', 5, 30, 12)"),
                 {{QStringLiteral("g"), kLongGoods}});
    m_shop->loginAs(QStringLiteral("张三"), {QStringLiteral("库存明细查询")});
    forms().main->resize(1366, 768);
    forms().main->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms().main));
    QVERIFY(m_shop->openDocked(forms().main->N17, forms().kucunchaxun));
    Tkucunchaxun* w = forms().kucunchaxun;
    ui::DataGrid* grid = w->DBGridEh1;
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    const int model = columnOf(grid, QStringLiteral("机型"));
    for (int row = 0; row < 2; ++row)
        QTRY_VERIFY(shownWhole(grid, grid->model()->index(row, model)));
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        QVERIFY2(
            grid->horizontalHeader()->sectionViewportPosition(column) < grid->viewport()->width(),
            qPrintable(grid->fieldOfColumn(column)));
    }
    const int room = columnOf(grid, QStringLiteral("当前库"));
    QVERIFY(grid->horizontalHeader()->sectionViewportPosition(room) + grid->columnWidth(room) <=
            grid->viewport()->width());

    w->ComboBox3->setCurrentIndex(0);
    emit w->ComboBox3->activated(0);
    w->ComboBox4->setCurrentIndex(w->ComboBox4->findText(kFoldModel));
    QCOMPARE(w->ComboBox4->currentText(), kFoldModel);
    const QLineEdit* value = w->ComboBox4->lineEdit();
    QTRY_VERIFY2(textRoom(value) >= value->fontMetrics().horizontalAdvance(kFoldModel),
                 qPrintable(QString::number(textRoom(value))));

    w->RzPageControl1->setCurrentIndex(1);
    w->SpeedButton1->click();
    ui::DataGrid* goods = w->DBGridEh2;
    QTRY_COMPARE(goods->model()->rowCount(), 1);
    QTRY_VERIFY(
        shownWhole(goods, goods->model()->index(0, columnOf(goods, QStringLiteral("商品名称")))));
}

// The sale slip's rows, its gift picker and its gift rows show long models
// and goods names whole at 1366 pixels.
void TestReadableWidths::saleSlipShowsWholeModelsAndGoods() {
    m_shop->exec(QStringLiteral("insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                                "售价, 当前库, 提成标准) values (:s, :m, '全套', '远峰蓝', '天音', "
                                "8999, 9500, 9999, '门店', 50)"),
                 {{QStringLiteral("s"), kImei}, {QStringLiteral("m"), kSlipModel}});
    m_shop->exec(
        QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, "
                       "数量) values ('6901234567892', '门店', :g, '张', 5, 30, 12)"),
        {{QStringLiteral("g"), kLongGoods}});
    m_shop->loginAs(QStringLiteral("张三"), {QStringLiteral("手机出库(销售)")});
    forms().main->resize(1366, 768);
    forms().main->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms().main));
    Tchuku* slip = forms().chuku;
    QVERIFY(m_shop->openDocked(forms().main->N15, slip));
    slip->Edit6->setFocus();
    slip->Edit6->setText(kImei);
    QTest::keyClick(slip->Edit6, Qt::Key_Return);
    ui::EntryGrid* phones = slip->AdvStringGrid1;
    const QModelIndex model = phones->model()->index(phones->firstEntryRow(), Tchuku::kModel);
    QCOMPARE(model.data().toString(), kSlipModel);
    QTRY_VERIFY(shownWhole(phones, model));

    slip->BitBtn11->click();
    ui::EntryGrid* gifts = slip->AdvStringGrid2;
    const QModelIndex name = gifts->model()->index(gifts->firstEntryRow(), Tchuku::kGiftName);
    gifts->setCurrentIndex(name);
    QTest::mouseClick(gifts->viewport(), Qt::LeftButton, {}, gifts->visualRect(name).center());
    QTRY_VERIFY(slip->GroupBox14->isVisible());
    ui::DataGrid* picker = slip->DBGridEh3;
    QTRY_COMPARE(picker->model()->rowCount(), 1);
    QTRY_VERIFY(shownWhole(
        picker, picker->model()->index(0, columnOf(picker, QStringLiteral("商品名称")))));
    picker->setCurrentIndex(picker->model()->index(0, 0));
    emit picker->doubleClicked(picker->currentIndex());
    QCOMPARE(name.data().toString(), kLongGoods);
    QTRY_VERIFY(shownWhole(gifts, name));
}

void TestReadableWidths::slipFieldsHoldTheirUsualValue_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("stock-in supplier") << "rukudan"
                                       << "ComboBox6" << ui::usual::kSupplier;
    QTest::newRow("stock-in model") << "rukudan"
                                    << "ComboBox3" << ui::usual::kModel;
    QTest::newRow("sale phone") << "chuku"
                                << "ComboBox2" << ui::usual::kMobile;
    QTest::newRow("repair model") << "songxiu"
                                  << "ComboBox1" << ui::usual::kModel;
    QTest::newRow("repair serial") << "songxiu"
                                   << "Edit1" << ui::usual::kSerial;
    QTest::newRow("repair phone") << "songxiu"
                                  << "Edit3" << ui::usual::kMobile;
    QTest::newRow("repair supplier") << "songxiu"
                                     << "ComboBox4" << ui::usual::kSupplier;
}

void TestReadableWidths::slipFieldsHoldTheirUsualValue() {
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(QString, value);
    m_shop->loginAs(QStringLiteral("张三"),
                    {QStringLiteral("手机入库"), QStringLiteral("手机出库(销售)")});
    forms().main->resize(1366, 768);
    forms().main->show();
    QWidget* shown = nullptr;
    if (window == QLatin1String("rukudan")) {
        shown = forms().rukudan;
        QVERIFY(m_shop->openDocked(forms().main->N14, shown));
    } else if (window == QLatin1String("chuku")) {
        shown = forms().chuku;
        QVERIFY(m_shop->openDocked(forms().main->N15, shown));
    } else {
        shown = forms().songxiu;
        shown->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto* control = shown->findChild<QWidget*>(field);
    QVERIFY(control);
    const QLineEdit* edit = editOf(control);
    QVERIFY(edit);
    // The wider fields still leave the window on a 1366-pixel screen.
    QVERIFY2(forms().main->minimumSizeHint().width() <= 1366,
             qPrintable(QString::number(forms().main->minimumSizeHint().width())));
    const int needed = edit->fontMetrics().horizontalAdvance(value);
    QVERIFY2(textRoom(edit) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(textRoom(edit)).arg(needed)));
    shown->hide();
}

void TestReadableWidths::pointsRateWordsStandApart() {
    Txinhuiyuan* w = forms().xinhuiyuan;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QList<QLabel*> words;
    for (const char* text : {"消费", "元积", "1", "分"}) {
        QLabel* found = nullptr;
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(text) && label->isVisible()) found = label;
        QVERIFY2(found, text);
        words << found;
    }
    for (int i = 1; i < words.size(); ++i) {
        const QRect before(words[i - 1]->mapTo(w, QPoint(0, 0)), words[i - 1]->size());
        const QRect after(words[i]->mapTo(w, QPoint(0, 0)), words[i]->size());
        QVERIFY(!before.intersects(after));
        QVERIFY(before.right() < after.left());
        QVERIFY(words[i]->width() >= words[i]->fontMetrics().horizontalAdvance(words[i]->text()));
    }
    w->hide();
}

void TestReadableWidths::slipFooterLabelIsOneLine() {
    Tdayinshezhi* w = forms().dayinshezhi;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QLabel* footer = nullptr;
    for (QLabel* label : w->findChildren<QLabel*>())
        if (label->text().remove(QLatin1Char('\n')) == QStringLiteral("票据尾部文字"))
            footer = label;
    QVERIFY(footer);
    QCOMPARE(footer->text(), QStringLiteral("票据尾部文字"));
    QVERIFY(footer->height() < 2 * footer->fontMetrics().lineSpacing());
    QVERIFY(footer->width() >= footer->fontMetrics().horizontalAdvance(footer->text()));
    w->hide();
}

SHOP_SCREEN_TEST_MAIN(TestReadableWidths)
#include "tst_readablewidths.moc"
