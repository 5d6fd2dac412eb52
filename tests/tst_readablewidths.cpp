// What the shop reads is shown whole: serials, bar codes, SIM and card numbers
// in the lists, models, goods names and faults in the lists and slips (the
// lists scroll sideways for them), the usual values in the entry fields of
// the slips at 1366×768, a cut cell's text in its tip, the start of a long
// text in a box, and labels that neither overlap nor break.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "admin/dayinshezhifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "keypace.h"
#include "listreading.h"
#include "phones/chukufrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/query.h"
#include "platform/ui/celltips.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/usualvalues.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

// Each serial the tests derive keeps the first 14 digits and swaps in one last digit, so all of
// them have the same 15-character length. For example, kImei.left(14) + "3" gives
// "868123456789013".
const QString kImei = QStringLiteral("868123456789012");
// Models and goods names as shops write them: brand, model, memory, colour.
const QString kLongModel = QStringLiteral("苹果iPhone 15 Pro Max 256GB 远峰蓝");
const QString kFoldModel = QStringLiteral("三星Galaxy Z Fold5 12GB+512GB 冰萃蓝");
const QString kLongGoods = QStringLiteral("钢化膜 苹果iPhone 15 Pro Max 高清防窥全屏");
// This Latin model is typed key by key into the stock-in model box. The test first checks that it
// is wider than the box's text room, so that the scroll checks there mean something.
const QString kTypedModel = QStringLiteral("Samsung Galaxy Z Fold5 12GB+512GB Icy Blue");
// This text goes into the repair log's 故障现象 column, which listsShowWholeNames checks alongside the
// models.
const QString kLongFault = QStringLiteral("屏幕折痕处出现亮线，外屏触摸偶尔失灵，充电时机身发烫");
// cutCellShowsItsWholeText relies on this text being wider than the 备注 column in both grids, and
// asserts that the cell is cut before it asks for a tip.
const QString kLongRemark = QStringLiteral("顾客要求保留原包装盒和发票，三天后到店取回旧机");
// The longest model the sale slip's own column widths leave room for at 1366.
const QString kSlipModel = QStringLiteral("华为Mate 60 Pro 12+512GB");

// Searches the model's columns in order for the first one bound to `field`. It returns -1 when no
// column matches. Only some callers check for that; listsShowWholeNames instead asserts
// isFieldShown right after.
int columnOf(const ui::DataGrid* grid, const QString& field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldOfColumn(c) == field) return c;
    return -1;
}

// The width a cell needs to show its text whole, as the grid's delegate
// measures it.
int neededWidth(const QTableView* grid, const QModelIndex& index) {
    // The option takes the grid's state, palette and direction. The font is set separately, so the
    // delegate measures with the grid's own font and counts its padding the same way it does when
    // it paints.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.font = grid->font();
    return grid->itemDelegate()->sizeHint(option, index).width();
}

// The room a line edit has for its text.
// Whether the column of `index` shows its text whole.
bool shownWhole(const QTableView* grid, const QModelIndex& index) {
    // When the text is cut, the helper logs the text and both widths but does not fail itself.
    // Callers can therefore wrap it in QTRY_VERIFY and retry until the grid has relaid its
    // columns, and the last log line shows the numbers that failed.
    const bool whole = grid->columnWidth(index.column()) >= neededWidth(grid, index);
    if (!whole)
        qWarning("%s: %d < %d", qPrintable(index.data().toString()),
                 grid->columnWidth(index.column()), neededWidth(grid, index));
    return whole;
}

int textRoom(const QLineEdit* edit) {
    // Takes the contents rectangle, removes the text margins, and then subtracts a further fixed 4
    // pixels. Tests compare the result with fontMetrics().horizontalAdvance of the value the field
    // must show.
    return edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2;
}

const QLineEdit* editOf(const QWidget* field) {
    // An editable combo box yields its line edit; a non-editable one yields null. Any other widget
    // is returned only if it is a QLineEdit, otherwise null, which slipFieldsHoldTheirUsualValue
    // rejects with QVERIFY.
    if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<const QLineEdit*>(field);
}

// The cursor position at the left edge of `edit`'s text area as last
// painted: 0 when the text is shown from its first character.
int firstCharacterInView(QLineEdit* edit) {
    edit->grab();  // a paint scrolls the text to the cursor
    const QRect area = edit->contentsRect().marginsRemoved(edit->textMargins());
    // Probes a few pixels in from the left edge at mid-height. cursorPositionAt takes the edit's
    // current horizontal scroll into account, so the index tells which character sits at the left
    // edge.
    return edit->cursorPositionAt(QPoint(area.left() + 3, area.center().y()));
}

// A tooltip event over `cell` of `view`; the tip shown, or an empty text.
QString tipOver(QAbstractItemView* view, const QModelIndex& cell) {
    // The event carries the cell's centre in viewport coordinates plus the matching global
    // position. sendEvent delivers it synchronously, so QToolTip can be read right after it
    // returns.
    const QPoint at = view->visualRect(cell).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    // An empty result means no tip is visible. Tests compare it with QString() to assert that a
    // cell shown whole gets no tip.
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Phones with long models in every list that names them, on the fixture's
// day, with the other columns as full as a shop writes them: in stock,
// stocked in, sold, in the return and exchange log, and a repair waiting to
// be picked up with a long fault. Serials end in 1 to 8.
void fillLongNames(ShopFixture& shop) {
    // One map binds the names used by every insert below. Each statement uses only the keys it
    // names.
    QVariantMap values = {{QStringLiteral("long"), kLongModel},
                          {QStringLiteral("fold"), kFoldModel},
                          {QStringLiteral("fault"), kLongFault},
                          {QStringLiteral("supplier"), ui::usual::kSupplier}};
    // Fills s1 to s8, for example s8 = "868123456789018". Every table row below gets its own
    // serial, so lookups by serial find exactly one phone.
    for (int n = 1; n <= 8; ++n)
        values.insert(QStringLiteral("s%1").arg(n), kImei.left(14) + QString::number(n));
    // These are the shared columns from 配件 through the date, spliced into each insert through %1.
    // Every table therefore describes the phone with the same colour, supplier, prices and day.
    const QString phone = QStringLiteral(
        "'全套带充电器', '远峰蓝', :supplier, 8999, 9500, 9999, '门店', '2024-03-07'");
    // Two phones in stock: s1 with the long model and s2 with the fold model. The purchase return
    // and exchange rows of returnDialogsShowTheStartOfTheModel pick s2.
    shop.exec(QStringLiteral("insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                             "售价, 当前库, 入库日期, 入库原因) values (:s1, :long, %1, '采购'), "
                             "(:s2, :fold, %1, '采购')")
                  .arg(phone),
              values);
    // The same two phones as stock-in lines, with a slip number and a handler. This fills the
    // stock-in line list and the stock-in half of the phone history.
    shop.exec(QStringLiteral("insert into 入库明细 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                             "售价, 当前库, 入库日期, 入库原因, 入库单号, 经手人) values (:s1, "
                             ":long, %1, '采购', 'R0000001', '店长'), (:s2, :fold, %1, '采购', "
                             "'R0000001', '店长')")
                  .arg(phone),
              values);
    // The customer and payment columns of a retail sale, appended after the phone columns through
    // %2 in the sales insert.
    const QString sale = QStringLiteral(
        "'零售', 'C0000001', '13812345678', '李雷', 'VIP000012345', '小王', '微信', 50, "
        "'店长', '老客户介绍'");
    // Sold phones s3 (long model) and s4 (fold model). The sales return and exchange rows look up
    // s4 and expect the fold model.
    shop.exec(QStringLiteral("insert into 出库明细 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                             "售价, 当前库, 出库日期, 出库原因, 出库单号, 联系电话, 顾客名称, "
                             "会员卡号, 业务员, 收款账户, 提成, 经手人, 备注) values (:s3, "
                             ":long, %1, %2), (:s4, :fold, %1, %2)")
                  .arg(phone, sale),
              values);
    // s5 is a purchase return with every new-phone column null, which is why listsShowWholeNames
    // skips empty cells of 新机型. s6, with the long model, was exchanged for s7, a new fold model
    // phone, so the log has one long and one fold name.
    shop.exec(QStringLiteral("insert into 退换记录 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                             "售价, 当前库, 日期, 类别, 时间, 经手人, 新串码, 新机型, 新配件, "
                             "新颜色, 新供应商, 新进价, 新底价, 新售价, 会员卡号, 顾客名称, "
                             "联系电话) values (:s5, :long, %1, '采购退货', '10:00:00', '店长', "
                             "null, null, null, null, null, null, null, null, null, null, null), "
                             "(:s6, :long, %1, '销售换货', '10:00:00', '店长', :s7, :fold, "
                             "'全套带充电器', '冰萃蓝', :supplier, 9999, 10500, 10999, "
                             "'VIP000012345', '李雷', '13812345678')")
                  .arg(phone),
              values);
    // A single repair, of s8 with the fold model and the long fault, is what the
    // repairs-to-pick-up list shows.
    shop.exec(QStringLiteral("insert into 返修记录 (编号, 串码, 机型, 颜色, 供应商, 配件, "
                             "故障现象, 顾客姓名, 联系电话, 送修日期, 送修经手人, 维修费) values "
                             "('W0000001', :s8, :fold, '冰萃蓝', :supplier, '全套带充电器', "
                             ":fault, '李雷', '13812345678', '2024-03-07', '店长', 300)"),
              values);
}

// Runs `command` of the main window, which shows a window modally, and
// `inside` with that window while it is shown.
void whileShown(ShopFixture& shop, const QString& command,
                const std::function<void(QDialog*)>& inside) {
    bool shown = false;
    // Clearing the seam first drops modal scripts left by an earlier call, so the next modal
    // window runs only this script.
    shop.seam.clear();
    shop.seam.modalScripts << [&](QDialog* window) {
        shown = true;
        inside(window);
        // The script returns 0 as the dialog's result, which closes the window once `inside` has
        // finished.
        return 0;
    };
    // The action is looked up by its object name among the main window's children, for example
    // "N53".
    forms().main->findChild<QAction*>(command)->trigger();
    // Fails with the command's name when triggering the action opened no modal window, so `inside`
    // never ran.
    QVERIFY2(shown, qPrintable(command));
}

}  // namespace

// The Qt Test runner calls init before each private slot and cleanup after it. Every test
// therefore starts from a fresh ShopFixture, and the slots ending in _data supply rows for the
// slot of the same name.
class TestReadableWidths : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void identifierColumnsShowTheirValueWhole_data();
    void identifierColumnsShowTheirValueWhole();
    void stockQueryShowsWholeSerials();
    void entryGridKeepsItsWidthsUnlessTheyCutASerial();
    void entryGridNamesTakeTheirWidth();
    void listsShowWholeNames_data();
    void listsShowWholeNames();
    void stockInGridWidensForEachLongerModel();
    void cutCellShowsItsWholeText_data();
    void cutCellShowsItsWholeText();
    void stockInModelBoxShowsItsStart();
    void returnDialogsShowTheStartOfTheModel_data();
    void returnDialogsShowTheStartOfTheModel();
    void stockQueryShowsWholeModelsAndEveryColumn();
    void hugeModelLeavesTheOtherColumnsInView();
    void saleSlipShowsWholeModelsAndGoods();
    void slipFieldsHoldTheirUsualValue_data();
    void slipFieldsHoldTheirUsualValue();
    void pointsRateWordsStandApart();
    void slipFooterLabelIsOneLine();

  private:
    // Logs in and shows the main window at the screen size the tests target, then reports whether
    // it was exposed. Callers wrap the result in QVERIFY.
    bool showMainWindowFor(const QString& right);

    // Owned by the test object: created in init and deleted and cleared in cleanup.
    ShopFixture* m_shop = nullptr;
};

void TestReadableWidths::init() {
    m_shop = new ShopFixture;
    // If the fixture fails to start, QVERIFY fails init, and the test slot that follows does not
    // run.
    QVERIFY(m_shop->start());
}

// The main window at 1366×768, logged in as 张三 who holds `right`.
bool TestReadableWidths::showMainWindowFor(const QString& right) {
    m_shop->loginAs(QStringLiteral("张三"), {right});
    forms().main->resize(1366, 768);
    forms().main->show();
    // The window must be exposed before widths are read, because the grids lay out their columns
    // only once they are shown.
    return QTest::qWaitForWindowExposed(forms().main);
}

void TestReadableWidths::cleanup() {
    // forms().main is checked because the main window may not exist. Tabs 1 to 3 are undocked
    // before the fixture that owns the forms is deleted.
    if (forms().main)
        for (int tab = 1; tab <= 3; ++tab) forms().main->Undock(tab);
    delete m_shop;
    m_shop = nullptr;
}

void TestReadableWidths::identifierColumnsShowTheirValueWhole_data() {
    // An empty title leaves the column with its default title. The bar code row gives a long
    // title, so its column must also fit that title.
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
    // Only the identifier column is expected to widen. 机型 is listed as a second column to check
    // that the widening touches no other column.
    grid->setColumns({{field, title}, {QStringLiteral("机型"), {}}});
    host.resize(800, 300);
    // Both the host and the grid get 800 pixels, so there is room for the identifier column. Any
    // width below its needed width would then come from the grid's own sizing.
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

// Two serials that differ only in their last digit are stocked with the same model. Both rows must
// fit the serial column.
void TestReadableWidths::stockQueryShowsWholeSerials() {
    for (const QString& serial : {kImei, QStringLiteral("868123456789013")})
        m_shop->exec(QStringLiteral("insert into 库存资料 (串码, 机型, 当前库, 入库日期) values "
                                    "(:s, 'OPPO Reno10 Pro+ 5G', '门店', '2024-03-01')"),
                     {{QStringLiteral("s"), serial}});
    m_shop->loginAs(QStringLiteral("张三"), {QStringLiteral("库存明细查询")});
    forms().main->resize(1366, 768);
    // The main window is resized but not shown here. The test only waits for the stock query
    // window to become visible.
    forms().main->N17->trigger();
    Tkucunchaxun* w = forms().kucunchaxun;
    QTRY_VERIFY(w->isVisible());
    ui::DataGrid* grid = w->DBGridEh1;
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    const int column = columnOf(grid, QStringLiteral("串码"));
    for (int row = 0; row < 2; ++row) {
        const QModelIndex cell = grid->model()->index(row, column);
        // Checks that the rows are the serials just inserted, so the width check measures those
        // and not other data.
        QVERIFY(cell.data().toString().startsWith(QStringLiteral("86812345678901")));
        QVERIFY(grid->columnWidth(column) >= neededWidth(grid, cell));
    }
}

// In this grid row 1 is the first entry row, as cutCellShowsItsWholeText also assumes. Only
// columns whose set width would cut a value entered in them may change.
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

// A model column widens to its longest entry and stays so wide when the grid
// narrows, which then scrolls sideways; it never goes below its own width,
// and a width the window sets is its own width from then on, as far as it
// does not cut a name.
void TestReadableWidths::entryGridNamesTakeTheirWidth() {
    QWidget host;
    auto* grid = new ui::EntryGrid(&host, QStringLiteral("grid"));
    grid->setColumns(
        {{QString(), 35}, {QStringLiteral("型号"), 100}, {QStringLiteral("备注"), 80}});
    grid->setEntryRowCount(3);
    host.resize(600, 200);
    grid->resize(600, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Until a name is entered, the model column keeps its own width of 100.
    QCOMPARE(grid->columnWidth(1), 100);

    grid->setCell(1, 1, kLongModel);
    const QModelIndex name = grid->model()->index(1, 1);
    QVERIFY(shownWhole(grid, name));
    QCOMPARE(grid->columnWidth(2), 80);
    // `whole` is the width the long model needed. Every later width of the column is compared
    // against it.
    const int whole = grid->columnWidth(1);

    for (int width : {300, 180}) {
        grid->resize(width, 200);
        // The grid narrows, the columns keep their widths, and the horizontal scroll bar takes
        // over.
        QTRY_VERIFY(grid->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(grid->columnWidth(1), whole);
        QCOMPARE(grid->columnWidth(2), 80);
    }
    // A wider width from the window sticks. A width that would cut the entered name (60 pixels) is
    // raised back to `whole`, even after whole + 40 had been set.
    grid->setColumnWidth(1, whole + 40);
    QCOMPARE(grid->columnWidth(1), whole + 40);
    grid->setColumnWidth(1, 60);
    QCOMPARE(grid->columnWidth(1), whole);
    // A shorter entry in another row does not narrow the column below the longest name.
    grid->setCell(2, 1, QStringLiteral("小米14"));
    QCOMPARE(grid->columnWidth(1), whole);
}

// At 1366×768 every list that names phones shows their models (and the
// repairs their faults) whole, scrolling sideways where the window has no
// room for them.
void TestReadableWidths::listsShowWholeNames_data() {
    // `command` is the main window action's object name, `grid` the list's object name in the
    // window it opens, and `field` the column checked. N67 and N23 appear twice, once for each
    // grid or field.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("field");
    QTest::newRow("flexible sales query") << "N22"
                                          << "DBGridEh1"
                                          << "机型";
    QTest::newRow("stock-in lines") << "N20"
                                    << "DBGridEh1"
                                    << "机型";
    QTest::newRow("purchase returns") << "N60"
                                      << "DBGridEh1"
                                      << "机型";
    QTest::newRow("sales exchanges") << "N63"
                                     << "DBGridEh1"
                                     << "机型";
    QTest::newRow("purchase return log, fitted") << "N64"
                                                 << "DBGridEh1"
                                                 << "机型";
    QTest::newRow("sales exchange log, old phone") << "N67"
                                                   << "DBGridEh1"
                                                   << "机型";
    QTest::newRow("sales exchange log, new phone") << "N67"
                                                   << "DBGridEh1"
                                                   << "新机型";
    QTest::newRow("repairs to pick up, model") << "N53"
                                               << "DBGridEh1"
                                               << "机型";
    QTest::newRow("repairs to pick up, fault") << "N53"
                                               << "DBGridEh1"
                                               << "故障现象";
    QTest::newRow("phone history, stock-ins") << "N23"
                                              << "DBGridEh1"
                                              << "机型";
    QTest::newRow("phone history, sales") << "N23"
                                          << "DBGridEh2"
                                          << "机型";
}

void TestReadableWidths::listsShowWholeNames() {
    QFETCH(QString, command);
    QFETCH(QString, grid);
    QFETCH(QString, field);
    // The long rows are inserted before login, so every list opened below already has them.
    fillLongNames(*m_shop);
    m_shop->loginAs(kAdministrator);
    forms().main->resize(1366, 768);
    forms().main->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms().main));
    whileShown(*m_shop, command, [&](QDialog* window) {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* list = window->findChild<ui::DataGrid*>(grid);
        QVERIFY(list);
        QTRY_VERIFY(list->model()->rowCount() > 0);
        const int column = columnOf(list, field);
        QVERIFY(list->isFieldShown(field));
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex cell = list->model()->index(row, column);
            // Empty cells are skipped, for example 新机型 of the purchase return row, where the
            // new-phone columns are null.
            if (cell.data().toString().isEmpty()) continue;
            QTRY_VERIFY(shownWhole(list, cell));
            // After scrolling to the cell, the whole cell must lie inside the viewport. A column
            // wider than the visible list would fail this even if its width fitted the text.
            list->scrollTo(cell);
            const QRect shown = list->visualRect(cell);
            QVERIFY2(shown.left() >= 0 && shown.right() < list->viewport()->width(),
                     qPrintable(QStringLiteral("%1..%2 of %3")
                                    .arg(shown.left())
                                    .arg(shown.right())
                                    .arg(list->viewport()->width())));
        }
    });
}

// Each batch added to the stock-in slip with a longer model widens the model
// column again.
void TestReadableWidths::stockInGridWidensForEachLongerModel() {
    // Each batch adds one phone, and the models grow longer from one batch to the next. After
    // every batch all earlier rows are checked again, so a later widening must not cut an earlier
    // name.
    QVERIFY(showMainWindowFor(QStringLiteral("手机入库")));
    Trukudan* slip = forms().rukudan;
    QVERIFY(m_shop->openDocked(forms().main->N14, slip));
    const QStringList models = {QStringLiteral("Mate 60 Pro"), kSlipModel, kLongModel, kFoldModel};
    ui::EntryGrid* grid = slip->AdvStringGrid1;
    for (int n = 0; n < models.size(); ++n) {
        slip->ComboBox2->setEditText(QStringLiteral("品牌"));
        slip->ComboBox3->setEditText(models[n]);
        slip->ComboBox6->setEditText(ui::usual::kSupplier);
        slip->ComboBox7->setEditText(QStringLiteral("进货"));
        slip->AdvSpinEdit1->setValue(1);
        // The focus passes from ComboBox8 to AdvStringGrid2, and the QTRY then waits until
        // AdvStringGrid2 has one row to take the serial.
        slip->ComboBox8->setFocus();
        slip->AdvStringGrid2->setFocus();
        QTRY_COMPARE(slip->AdvStringGrid2->rowCount(), 1);
        // Serial n ends in n (for example "868123456789012" for n = 2), so the batches never
        // repeat a serial.
        slip->AdvStringGrid2->setCell(0, 1, kImei.left(14) + QString::number(n));
        slip->BitBtn5->click();
        // No message box may have come up while adding the batch, since a rejected batch would
        // leave no row to check.
        QCOMPARE(m_shop->seam.messages.size(), 0);
        for (int row = 0; row <= n; ++row) {
            const QModelIndex cell =
                grid->model()->index(grid->firstEntryRow() + row, Trukudan::kModel);
            QCOMPARE(cell.data().toString(), models[row]);
            QTRY_VERIFY(shownWhole(grid, cell));
        }
    }
    // The slip scrolls sideways to every column.
    QTRY_VERIFY(grid->horizontalScrollBar()->maximum() + grid->viewport()->width() >=
                grid->horizontalHeader()->length());
}

// A cell too narrow for its text shows the whole text as its tip, in the
// lists and in the slips; a cell shown whole has no tip.
void TestReadableWidths::cutCellShowsItsWholeText_data() {
    // false builds a DataGrid over a query, and true builds an EntryGrid. In both, column 1 holds
    // the model and column 2 the remark.
    QTest::addColumn<bool>("entryGrid");
    QTest::newRow("list") << false;
    QTest::newRow("slip") << true;
}

void TestReadableWidths::cutCellShowsItsWholeText() {
    QFETCH(bool, entryGrid);
    QWidget host;
    QTableView* view = nullptr;
    if (entryGrid) {
        auto* grid = new ui::EntryGrid(&host, QStringLiteral("grid"));
        grid->setColumns(
            {{QString(), 35}, {QStringLiteral("型号"), 100}, {QStringLiteral("备注"), 80}});
        grid->setEntryRowCount(1);
        grid->setCell(1, 1, kLongModel);
        grid->setCell(1, 2, kLongRemark);
        view = grid;
    } else {
        db::Query* query = DM1()->ADOQuery19;
        // The empty 编号 column puts the model and the remark in columns 1 and 2, the same indexes
        // as in the entry grid.
        query->setSql(QStringLiteral("select '' as 编号, :m as 机型, :r as 备注"));
        query->bind(QStringLiteral("m"), kLongModel);
        query->bind(QStringLiteral("r"), kLongRemark);
        query->open();
        auto* grid = new ui::DataGrid(&host);
        grid->setDataSource(DM1()->DataSource19);
        grid->setColumns({{QStringLiteral("编号"), {}},
                          {QStringLiteral("机型"), {}},
                          {QStringLiteral("备注"), {}}});
        view = grid;
    }
    host.resize(900, 200);
    view->resize(900, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The entry grid's first entry row is 1, while the list's only data row is 0.
    const int row = entryGrid ? 1 : 0;
    const QModelIndex model = view->model()->index(row, 1);
    const QModelIndex remark = view->model()->index(row, 2);
    QVERIFY(shownWhole(view, model));
    // The remark must really be cut, otherwise its tip check would prove nothing.
    QVERIFY(view->columnWidth(2) < neededWidth(view, remark));

    QCOMPARE(tipOver(view, model), QString());
    QCOMPARE(tipOver(view, remark), kLongRemark);
    view->setColumnWidth(2, neededWidth(view, remark) + 4);
    // QTRY re-sends the tooltip event until no tip is shown. Widening to 4 pixels past the needed
    // width leaves the remark cell whole.
    QTRY_COMPARE(tipOver(view, remark), QString());
}

// The stock-in slip's model box shows the start of a long model once the
// focus leaves it, and when the program writes it; while it is typed in,
// the cursor stays where the typing is.
void TestReadableWidths::stockInModelBoxShowsItsStart() {
    QVERIFY(showMainWindowFor(QStringLiteral("手机入库")));
    Trukudan* slip = forms().rukudan;
    QVERIFY(m_shop->openDocked(forms().main->N14, slip));
    QComboBox* box = slip->ComboBox3;
    QLineEdit* edit = box->lineEdit();
    // Without this precondition the text would fit, and the check on the first character in view
    // could not tell scrolled text from unscrolled text.
    QVERIFY(textRoom(edit) < edit->fontMetrics().horizontalAdvance(kTypedModel));

    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    TypeAsPerson(slip, kTypedModel);
    QCOMPARE(box->currentText(), kTypedModel);
    // While typing, the cursor sits after the last character (kTypedModel.size()), and the view is
    // scrolled, so the start is out of sight.
    QCOMPARE(edit->cursorPosition(), kTypedModel.size());
    QVERIFY(firstCharacterInView(edit) > 0);
    QTest::keyClick(box, Qt::Key_Return);  // on to "配件"
    QTRY_VERIFY(!box->hasFocus());
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(firstCharacterInView(edit), 0);

    // Text written by the program must also show from its first character, even though the box has
    // just lost the focus.
    box->setEditText(kFoldModel);
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(firstCharacterInView(edit), 0);

    // Entering "进价" looks up the model's last prices, which writes the
    // model back into its box unchanged.
    slip->Edit4->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(slip->Edit4->hasFocus());
    QCOMPARE(box->currentText(), kFoldModel);
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(firstCharacterInView(edit), 0);
}

// The return and exchange dialogs show the chosen phone's model from its
// start in their read-only box, also when they show the same phone again.
void TestReadableWidths::returnDialogsShowTheStartOfTheModel_data() {
    // N60 and N61 pick s2, a stocked fold model phone, and N62 and N63 pick s4, a sold fold model
    // phone. Every row therefore expects kFoldModel in the dialog.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("serial");
    QTest::newRow("purchase return") << "N60" << kImei.left(14) + "2";
    QTest::newRow("purchase exchange") << "N61" << kImei.left(14) + "2";
    QTest::newRow("sales return") << "N62" << kImei.left(14) + "4";
    QTest::newRow("sales exchange") << "N63" << kImei.left(14) + "4";
}

void TestReadableWidths::returnDialogsShowTheStartOfTheModel() {
    QFETCH(QString, command);
    QFETCH(QString, serial);
    fillLongNames(*m_shop);
    m_shop->loginAs(kAdministrator);
    // Counts the dialogs actually opened, because a click that opened nothing would skip the
    // checks in the script.
    int opened = 0;
    whileShown(*m_shop, command, [&](QDialog* list) {
        auto* grid = list->findChild<ui::DataGrid*>(QStringLiteral("DBGridEh1"));
        ClickListedRow(grid, QStringLiteral("串码"), serial);
        for (int opening = 1; opening <= 2; ++opening) {
            // One script is queued per click on BitBtn5, so each opening of the dialog runs its
            // own checks. The second opening shows the same phone again.
            m_shop->seam.modalScripts << [&](QDialog* dialog) {
                ++opened;
                auto* model = dialog->findChild<QLineEdit*>(QStringLiteral("Edit2"));
                // QVERIFY and QCOMPARE expand to a bare return, which cannot compile inside the
                // script because it returns an int. The void lambda takes those returns, and the
                // script still returns 0 so the dialog closes.
                [&] {
                    QVERIFY(QTest::qWaitForWindowExposed(dialog));
                    QCOMPARE(model->text(), kFoldModel);
                    QVERIFY(textRoom(model) < model->fontMetrics().horizontalAdvance(kFoldModel));
                    QCOMPARE(model->cursorPosition(), 0);
                    QCOMPARE(firstCharacterInView(model), 0);
                }();
                return 0;
            };
            list->findChild<QPushButton*>(QStringLiteral("BitBtn5"))->click();
        }
    });
    QCOMPARE(opened, 2);
}

// At 1366 pixels the stock list shows long models whole and every column
// starts within the list; so do the goods list's names and the value box of
// "其他条件" with a long model chosen.
void TestReadableWidths::stockQueryShowsWholeModelsAndEveryColumn() {
    // The serials end in 0 and 1. The goods row gives the second page a long name to show.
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
    QVERIFY(showMainWindowFor(QStringLiteral("库存明细查询")));
    QVERIFY(m_shop->openDocked(forms().main->N17, forms().kucunchaxun));
    Tkucunchaxun* w = forms().kucunchaxun;
    ui::DataGrid* grid = w->DBGridEh1;
    QTRY_COMPARE(grid->model()->rowCount(), 2);
    const int model = columnOf(grid, QStringLiteral("机型"));
    for (int row = 0; row < 2; ++row)
        QTRY_VERIFY(shownWhole(grid, grid->model()->index(row, model)));
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        // Every column that is not hidden must start inside the viewport, so it can be seen at
        // 1366 pixels without scrolling.
        QVERIFY2(
            grid->horizontalHeader()->sectionViewportPosition(column) < grid->viewport()->width(),
            qPrintable(grid->fieldOfColumn(column)));
    }
    // 当前库 must lie fully inside the viewport, not just begin there.
    const int room = columnOf(grid, QStringLiteral("当前库"));
    QVERIFY(grid->horizontalHeader()->sectionViewportPosition(room) + grid->columnWidth(room) <=
            grid->viewport()->width());

    w->ComboBox3->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, because Qt emits that signal only for user choices.
    // It is emitted by hand so the window reacts as if 0 had been picked.
    emit w->ComboBox3->activated(0);
    w->ComboBox4->setCurrentIndex(w->ComboBox4->findText(kFoldModel));
    // findText returns -1 for text that is not in the list, which would clear the box. The
    // comparison proves the fold model was offered.
    QCOMPARE(w->ComboBox4->currentText(), kFoldModel);
    const QLineEdit* value = w->ComboBox4->lineEdit();
    QTRY_VERIFY2(textRoom(value) >= value->fontMetrics().horizontalAdvance(kFoldModel),
                 qPrintable(QString::number(textRoom(value))));

    // Switches to page 1 and clicks SpeedButton1, which fills DBGridEh2 with the goods row.
    w->RzPageControl1->setCurrentIndex(1);
    w->SpeedButton1->click();
    ui::DataGrid* goods = w->DBGridEh2;
    QTRY_COMPARE(goods->model()->rowCount(), 1);
    QTRY_VERIFY(
        shownWhole(goods, goods->model()->index(0, columnOf(goods, QStringLiteral("商品名称")))));
}

// A model of 300 characters takes no more than half the list: the columns
// beside it and their titles stay in view, and its tip shows it whole.
void TestReadableWidths::hugeModelLeavesTheOtherColumnsInView() {
    // kLongModel is repeated ten times and cut to at most 300 characters, giving one name far
    // wider than the list.
    const QString huge = QString(kLongModel).repeated(10).left(300);
    m_shop->exec(QStringLiteral("insert into 库存资料 (串码, 机型, 颜色, 配件, 供应商, 进价, 售价, "
                                "底价, 提成标准, 当前库, 入库日期, 入库原因, 备注) values (:s, "
                                ":m, '远峰蓝', '全套', '天音', 8999, 9999, 9500, 50, '门店', "
                                "'2024-03-01', '采购', '')"),
                 {{QStringLiteral("s"), kImei}, {QStringLiteral("m"), huge}});
    QVERIFY(showMainWindowFor(QStringLiteral("库存明细查询")));
    QVERIFY(m_shop->openDocked(forms().main->N17, forms().kucunchaxun));
    ui::DataGrid* grid = forms().kucunchaxun->DBGridEh1;
    QTRY_COMPARE(grid->model()->rowCount(), 1);
    const int model = columnOf(grid, QStringLiteral("机型"));
    // Capping the column at half the viewport width leaves the text cut, which the IsCellTextCut
    // check then confirms.
    QTRY_VERIFY(grid->columnWidth(model) <= grid->viewport()->width() / 2);
    QVERIFY(ui::IsCellTextCut(grid, grid->model()->index(0, model)));
    const QHeaderView* header = grid->horizontalHeader();
    // This is the column that comes next in the header's visual order, which may differ from the
    // model order.
    const int after = header->logicalIndex(header->visualIndex(model) + 1);
    QVERIFY2(header->sectionViewportPosition(after) + grid->columnWidth(after) <=
                 grid->viewport()->width(),
             qPrintable(grid->fieldOfColumn(after)));
}

// The sale slip's rows, its gift picker and its gift rows show long models
// and goods names whole at 1366 pixels.
void TestReadableWidths::saleSlipShowsWholeModelsAndGoods() {
    // kSlipModel is the longest model the slip's column widths leave room for, so it must show
    // whole without widening the slip.
    m_shop->exec(QStringLiteral("insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                                "售价, 当前库, 提成标准) values (:s, :m, '全套', '远峰蓝', '天音', "
                                "8999, 9500, 9999, '门店', 50)"),
                 {{QStringLiteral("s"), kImei}, {QStringLiteral("m"), kSlipModel}});
    m_shop->exec(
        QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, "
                       "数量) values ('6901234567892', '门店', :g, '张', 5, 30, 12)"),
        {{QStringLiteral("g"), kLongGoods}});
    QVERIFY(showMainWindowFor(QStringLiteral("手机出库(销售)")));
    Tchuku* slip = forms().chuku;
    QVERIFY(m_shop->openDocked(forms().main->N15, slip));
    slip->Edit6->setFocus();
    slip->Edit6->setText(kImei);
    // Return in Edit6 looks up the serial and fills the first entry row of AdvStringGrid1.
    QTest::keyClick(slip->Edit6, Qt::Key_Return);
    ui::EntryGrid* phones = slip->AdvStringGrid1;
    const QModelIndex model = phones->model()->index(phones->firstEntryRow(), Tchuku::kModel);
    QCOMPARE(model.data().toString(), kSlipModel);
    QTRY_VERIFY(shownWhole(phones, model));

    // BitBtn11 adds a gift row. Clicking the gift name cell opens GroupBox14, which contains the
    // picker DBGridEh3.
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
    // The double-click is emitted as a signal instead of being simulated with the mouse. The
    // chosen goods name must then land in the gift row's name cell.
    emit picker->doubleClicked(picker->currentIndex());
    QCOMPARE(name.data().toString(), kLongGoods);
    QTRY_VERIFY(shownWhole(gifts, name));
}

void TestReadableWidths::slipFieldsHoldTheirUsualValue_data() {
    // `window` selects the slip, `field` is a control's object name in it, and `value` is the
    // usual text from ui::usual that the control must show whole.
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
    // Only the two stock rights are granted. The repair window is shown directly instead of being
    // docked through an action.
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
    // The width the usual value needs in the field's own font is compared with the room the edit
    // has for text.
    const int needed = edit->fontMetrics().horizontalAdvance(value);
    QVERIFY2(textRoom(edit) >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(textRoom(edit)).arg(needed)));
    // Hiding the window keeps it from staying shown into the next data row.
    shown->hide();
}

void TestReadableWidths::pointsRateWordsStandApart() {
    Txinhuiyuan* w = forms().xinhuiyuan;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QList<QLabel*> words;
    // The four words of the points rate, in the order they are read from left to right.
    for (const char* text : {"消费", "元积", "1", "分"}) {
        QLabel* found = nullptr;
        for (QLabel* label : w->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(text) && label->isVisible()) found = label;
        QVERIFY2(found, text);
        words << found;
    }
    for (int i = 1; i < words.size(); ++i) {
        // Both rectangles are mapped into the window's coordinates, so labels with different
        // parents can be compared.
        const QRect before(words[i - 1]->mapTo(w, QPoint(0, 0)), words[i - 1]->size());
        const QRect after(words[i]->mapTo(w, QPoint(0, 0)), words[i]->size());
        QVERIFY(!before.intersects(after));
        // Each word must end strictly left of where the next one begins, so the words are neither
        // touching nor overlapping.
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
    // A height below two line spacings and a width that fits the text together mean the label
    // shows its text on one line.
    QVERIFY(footer->height() < 2 * footer->fontMetrics().lineSpacing());
    QVERIFY(footer->width() >= footer->fontMetrics().horizontalAdvance(footer->text()));
    w->hide();
}

SHOP_SCREEN_TEST_MAIN(TestReadableWidths)
#include "tst_readablewidths.moc"
