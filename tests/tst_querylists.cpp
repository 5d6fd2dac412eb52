// The parts every query window is made of: the "全部…" boxes and their two
// rules, the field box, the stock filter over either phone table, the data
// grid's frozen first column and hidden fields, and the export of a list
// that is read in blocks.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/stockfilter.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

constexpr int kPhones = 3000;  // several blocks of a paged list

// Fills 库存资料 with kPhones rows in one transaction from a recursive counter i = 1..kPhones. The
// serial is printf('P%04d', i), so i = 7 gives P0007. The model is chosen by i % 3 and the room by
// i % 2. Cost is 1000 + i and price 1500.5 + i, so every price differs. The stock-in date is i %
// 400 days after 2023-01-01.
void fillPhones(ShopFixture& shop) {
    db::SaveInTransaction save(shop.connection());
    shop.exec(QStringLiteral(
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                  "insert into 库存资料 (串码, 机型, 进价, 售价, 当前库, 入库日期) "
                  "select printf('P%04d', i), case i % 3 when 0 then '华为P60' when 1 then "
                  "'小米14' else '苹果15' end, 1000 + i, 1500.5 + i, case i % 2 when 0 then "
                  "'门店' else '仓库' end, date('2023-01-01', '+' || (i % 400) || ' days') from n")
                  .arg(kPhones));
    save.commit();
}

// Reads an exported CSV back as rows of fields. A leading byte-order mark is dropped, lines are
// split on CRLF with empty lines skipped, and fields are split on every comma with no quoting,
// which the phone rows here never need. A file that cannot be opened gives no rows, so the
// row-count check then fails.
QList<QStringList> readDelimited(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    QList<QStringList> rows;
    for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts)) rows << line.split(',');
    return rows;
}

// A grid on DM1.DataSource26 over the paged phone list.
struct ListWindow {
    QWidget window;
    ui::DataGrid* grid = new ui::DataGrid(&window);
    QTimer* Timerguanbi = ui::MakeTimerguanbi(&window);

    // Columns pair a field with a title, and an empty title keeps the field's own name. The export
    // header check below shows this: 机型 is titled 型号 and 当前库 is titled 当前库房.
    ListWindow() {
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setDataSource(DM1()->DataSource26);
        grid->setColumns({{"串码", {}},
                          {"机型", "型号"},
                          {"进价", {}},
                          {"售价", {}},
                          {"当前库", "当前库房"},
                          {"入库日期", {}}});
        grid->setTitleSort(true);
        grid->setFooterCount("串码");
        // At 300 by 300 the shown grid has a real viewport, which the scrolling and clicks of the
        // frozen-column test use.
        window.resize(300, 300);
        window.show();
    }
};

}  // namespace

class TestQueryLists : public QObject {
    Q_OBJECT

  private slots:
    void allBoxRules_data();
    void allBoxRules();
    void fieldBoxNamesOnlyItsColumns();
    void stockFilterOverEitherTable_data();
    void stockFilterOverEitherTable();
    void distinctValuesAsOnePass_data();
    void distinctValuesAsOnePass();
    void exportWritesEveryRowOfAPagedList_data();
    void exportWritesEveryRowOfAPagedList();
    void exportOfAListThatFailsToReadWritesNoFile();
    void frozenFirstColumnStaysWhileTheGridScrolls();
    void hiddenFieldStaysHiddenThroughNewStatements();
};

// Each row gives the item chosen (or -1 to type), the text typed, and whether the box's filter is
// in force by its text and by its selection. The box holds 全部运营商, 电信 and 移动, so index 2 is 移动. The
// first item, chosen or typed, is not in force by text, but typed it is in force by selection.
void TestQueryLists::allBoxRules_data() {
    QTest::addColumn<int>("selected");  // -1: the text is typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byText");
    QTest::addColumn<bool>("bySelection");
    QTest::newRow("first item") << 0 << "" << false << false;
    QTest::newRow("another item") << 2 << "" << true << true;
    QTest::newRow("a typed value") << -1 << "联通" << true << true;
    QTest::newRow("the first item typed with blanks") << -1 << " 全部运营商 " << false << true;
    QTest::newRow("the first item typed") << -1 << "全部运营商" << false << true;
    QTest::newRow("emptied") << -1 << "" << true << true;
}

void TestQueryLists::allBoxRules() {
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(bool, byText);
    QFETCH(bool, bySelection);
    QComboBox box;
    box.setEditable(true);
    ui::FillAllBox(&box, "全部运营商", {"电信", "移动"});
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.count(), 3);
    // A negative index means typing: the line edit is cleared first, so an empty `typed` leaves
    // the box emptied.
    if (selected >= 0) {
        box.setCurrentIndex(selected);
    } else {
        box.lineEdit()->selectAll();
        QTest::keyClick(box.lineEdit(), Qt::Key_Delete);
        TypeKeys(box.lineEdit(), typed);
    }
    QCOMPARE(ui::InForceByText(&box), byText);
    QCOMPARE(ui::InForceBySelection(&box), bySelection);
    // TrimBack gives the chosen item's text when nothing was typed, and otherwise the typed text
    // without blanks, so " 全部运营商 " gives 全部运营商. The next check shows the box's own text is left
    // trimmed too.
    QCOMPARE(ui::TrimBack(&box),
             typed.trimmed().isEmpty() && selected >= 0 ? box.itemText(selected) : typed.trimmed());
    QCOMPARE(box.currentText(), box.currentText().trimmed());
}

void TestQueryLists::fieldBoxNamesOnlyItsColumns() {
    QComboBox box;
    // Each field pairs the title shown in the box with the column it names, so the first item 型号
    // names 机型.
    const ui::FieldList fields = {{"型号", "机型"}, {"串码", "串码"}};
    ui::FillFieldBox(&box, fields);
    QCOMPARE(box.count(), 2);
    QCOMPARE(ui::ColumnOf(&box, fields), QString("机型"));
    box.setCurrentIndex(1);
    QCOMPARE(ui::ColumnOf(&box, fields), QString("串码"));
    // A typed text names no column, whatever it says.
    box.setEditable(true);
    // With index -1 only the typed text is left, so ColumnOf has no item to map and gives an empty
    // string instead of the text.
    box.setEditText("备注 = 备注 or 1");
    box.setCurrentIndex(-1);
    QCOMPARE(ui::ColumnOf(&box, fields), QString());
}

// The counts come from the rows inserted below. 库存资料 in 门店 holds A and B (2). 入库明细 in 门店 holds A
// twice and B (3). Over all rooms on 2024-3-7 only, 入库明细 gives A and C and leaves out A's
// 2023-03-07 line (2).
void TestQueryLists::stockFilterOverEitherTable_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<int>("expected");
    QTest::newRow("stock, every date") << "库存资料"
                                       << "门店" << true << 2;
    QTest::newRow("stock-in lines, every date") << "入库明细"
                                                << "门店" << true << 3;
    QTest::newRow("stock-in lines, 2024-3-7 only") << "入库明细"
                                                   << "全部库房" << false << 2;
}

void TestQueryLists::stockFilterOverEitherTable() {
    QFETCH(QString, table);
    QFETCH(QString, room);
    QFETCH(bool, allDates);
    QFETCH(int, expected);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec(
        "insert into 库存资料 (串码, 机型, 当前库, 入库日期) values "
        "('A', '小米14', '门店', '2024-03-07'), ('B', '小米14', '门店', '2024-03-06'), "
        "('C', '小米14', '仓库', '2024-03-07')");
    shop.exec(
        "insert into 入库明细 (串码, 机型, 当前库, 入库日期) values "
        "('A', '小米14', '门店', '2024-03-07'), ('A', '小米14', '门店', '2023-03-07'), "
        "('B', '小米14', '门店', '2024-03-06'), ('C', '小米14', '仓库', '2024-03-07')");
    QWidget window;
    auto* rooms = new QComboBox(&window);
    rooms->setEditable(true);
    auto* field = new QComboBox(&window);
    auto* value = new QComboBox(&window);
    value->setEditable(true);
    auto* allOther = new QCheckBox(&window);
    auto* from = new QDateEdit(&window);
    auto* to = new QDateEdit(&window);
    auto* allDatesBox = new QCheckBox(&window);
    // The same widgets drive FillValueList and FilterStockRows, so the room and field boxes are
    // filled before either call.
    const StockFilter filter{table,    StockFields(),          rooms, field, value,
                             allOther, {from, to, allDatesBox}};
    ui::FillAllBox(rooms, "全部库房", {"仓库", "门店"});
    rooms->setCurrentIndex(rooms->findText(room));
    ui::FillFieldBox(field, StockFields());
    FillValueList(filter);
    // Every inserted row has model 小米14, so the value box comes up showing it.
    QCOMPARE(value->currentText(), QString("小米14"));
    allOther->setChecked(false);
    filter.dates.reset(QDate(2024, 3, 7));
    allDatesBox->setChecked(allDates);
    // The filter runs on DM1's ADOQuery27. The loop then checks that rows come back in ascending
    // stock-in date order.
    db::Query* list = DM1()->ADOQuery27;
    FilterStockRows(list, filter);
    QCOMPARE(list->recordCount(), expected);
    for (int row = 1; row < list->recordCount(); ++row)
        QVERIFY(list->value(row - 1, "入库日期").toDate() <= list->value(row, "入库日期").toDate());
}

// The value lists seek from value to value where an index allows it: the
// list must be exactly what one pass over every row gives.
void TestQueryLists::distinctValuesAsOnePass_data() {
    // Each row names the column whose values are listed and the count of models. The counter runs
    // to models * 6, so 5 models give 30 rows and 1200 give 7200.
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("models");
    QTest::newRow("indexed, a few values with blank and null") << "机型" << 5;
    QTest::newRow("indexed, more values than are sought") << "机型" << 1200;
    QTest::newRow("no index") << "颜色" << 5;
    QTest::newRow("indexed dates") << "入库日期" << 5;
}

void TestQueryLists::distinctValuesAsOnePass() {
    QFETCH(QString, column);
    QFETCH(int, models);
    ShopFixture shop;
    QVERIFY(shop.start());
    // i % 7 spreads blank, null, and values such as ab3 and AB3 that differ only in case. Colours
    // cycle through 黑, null and blank, and dates fall within `models` days from 2024-01-01.
    shop.exec(QStringLiteral(
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                  "insert into 入库明细 (串码, 机型, 颜色, 入库日期) select 'S' || i, "
                  "case i % 7 when 0 then '' when 1 then null when 2 then 'ab' || (i % %2) "
                  "when 3 then 'AB' || (i % %2) else '型号' || (i % %2) end, "
                  "case i % 3 when 0 then '黑' when 1 then null else '' end, "
                  "date('2024-01-01', '+' || (i % %2) || ' days') from n")
                  .arg(models * 6)
                  .arg(models));
    const QStringList onePass = FirstColumnValues(
        QStringLiteral("select distinct %1 from 入库明细 order by %1").arg(column));
    // Requiring more than two values makes the comparison cover real values, not only blank and
    // null.
    QVERIFY(onePass.size() > 2);
    // Values equal but for case are one value; which spelling stands for it is the engine's.
    const auto folded = [](QStringList values) {
        for (QString& value : values) value = value.toLower();
        return values;
    };
    QCOMPARE(folded(DistinctValues("入库明细", column)), folded(onePass));
}

// Each row names the save dialog's filter, which picks the file kind, and whether the list is
// re-sorted by a title before export.
void TestQueryLists::exportWritesEveryRowOfAPagedList_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("sorted");
    QTest::newRow("Excel") << "EXCEL表格 (*.XLS)"
                           << "xls" << false;
    QTest::newRow("CSV") << "CSV (*.CSV)"
                         << "csv" << false;
    QTest::newRow("Excel, sorted by a title") << "EXCEL表格 (*.XLS)"
                                              << "xls" << true;
}

void TestQueryLists::exportWritesEveryRowOfAPagedList() {
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    QFETCH(bool, sorted);
    ShopFixture shop;
    QVERIFY(shop.start());
    fillPhones(shop);
    ListWindow list;
    db::Query* query = DM1()->ADOQuery26;
    // These checks show the export begins with only the first block read: the list is paged, more
    // rows remain, and the model holds fewer than kPhones rows.
    QVERIFY(query->paged());
    ListStatement phones("库存资料");
    phones.orderBy("入库日期, 串码");
    phones.runOn(query);
    // Prices are 1500.5 + i and all distinct, so a descending sort has exactly one order, the same
    // as the stored order used below.
    if (sorted) query->sortBy("售价", Qt::DescendingOrder);
    QVERIFY(query->canFetchMore());
    QVERIFY(list.grid->model()->rowCount() < kPhones);

    // The queued file path and filter answer, in that order, the save dialog that the export
    // opens.
    const QString path = shop.folder() + "phones." + extension;
    shop.seam.saveFiles << path;
    shop.seam.selectedFilters << filter;
    QVERIFY(ExportGridToFile(list.grid, "手机库存信息", list.Timerguanbi));
    const QList<QStringList> rows = extension == "xls" ? ReadExcelRows(path) : readDelimited(path);
    // The file holds kPhones data rows plus one header row of grid titles.
    QCOMPARE(rows.size(), kPhones + 1);
    QCOMPARE(rows[0], QStringList({"串码", "型号", "进价", "售价", "当前库房", "入库日期"}));
    const QString order = sorted ? "售价 desc" : "入库日期, 串码";
    const QList<QStringList> stored = shop.rows(
        "select 串码, 机型, 进价, 售价, 当前库, 入库日期 from 库存资料 order by " + order);
    QCOMPARE(rows.mid(1), stored);
}

void TestQueryLists::exportOfAListThatFailsToReadWritesNoFile() {
    ShopFixture shop;
    QVERIFY(shop.start());
    fillPhones(shop);
    ListWindow list;
    db::Query* query = DM1()->ADOQuery26;
    // The first block reads; the statement fails on a later row (abs of the
    // smallest integer overflows), as a damaged page would.
    query->close();
    // Only the abs column differs from the paged list. Ordering by rowid puts the failing rows,
    // rowid above 600, after the first block.
    query->setSql(
        "select 串码, 机型, 进价, 售价, 当前库, 入库日期, abs(case when rowid > 600 then "
        "-9223372036854775807 - 1 else 0 end) as 溢出 from 库存资料 order by rowid");
    query->open();
    QVERIFY(query->canFetchMore());

    const QString path = shop.folder() + "phones.csv";
    shop.seam.saveFiles << path;
    shop.seam.selectedFilters << "CSV (*.CSV)";
    // The failed read makes the export return false, leave no file at the path and report exactly
    // one error message.
    QVERIFY(!ExportGridToFile(list.grid, "手机库存信息", list.Timerguanbi));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
}

void TestQueryLists::frozenFirstColumnStaysWhileTheGridScrolls() {
    ShopFixture shop;
    QVERIFY(shop.start());
    fillPhones(shop);
    ListWindow list;
    // Eight columns make the grid wider than its 300-pixel window, so it can scroll sideways.
    list.grid->setColumns({{"串码", {}},
                           {"机型", {}},
                           {"进价", {}},
                           {"售价", {}},
                           {"当前库", {}},
                           {"入库日期", {}},
                           {"备注", {}},
                           {"配件", {}}});
    list.grid->setFrozenFirstColumn(true);
    QVERIFY(QTest::qWaitForWindowExposed(&list.window));
    ListStatement phones("库存资料");
    phones.orderBy("串码");
    phones.runOn(DM1()->ADOQuery26);
    QCoreApplication::processEvents();
    // The frozen view shows only the serial's column, and its width matches that column in the
    // grid.
    QTableView* frozen = list.grid->frozenColumn();
    QVERIFY(frozen);
    QVERIFY(frozen->isVisible());
    // Finds the model column that shows 串码, or -1 if there is none.
    const int serial = [&] {
        for (int c = 0; c < list.grid->model()->columnCount(); ++c)
            if (list.grid->fieldOfColumn(c) == "串码") return c;
        return -1;
    }();
    QCOMPARE(frozen->width(), list.grid->columnWidth(serial));
    for (int c = 0; c < frozen->model()->columnCount(); ++c)
        QCOMPARE(frozen->isColumnHidden(c), c != serial);

    // Scrolled to the right and down, the serials stay at the left edge and
    // follow the rows.
    list.grid->scrollTo(list.grid->model()->index(200, serial));
    list.grid->horizontalScrollBar()->setValue(list.grid->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QVERIFY(list.grid->horizontalScrollBar()->value() > 0);
    QCOMPARE(frozen->x(), list.grid->viewport()->x());
    const QModelIndex top = frozen->indexAt(QPoint(5, 5));
    QCOMPARE(top.row(), list.grid->indexAt(QPoint(5, 5)).row());
    QVERIFY(top.row() > 100);
    // Rows are ordered by 串码, so row r holds P followed by r + 1 padded to four digits: row 150
    // holds P0151.
    QCOMPARE(top.data().toString(), QString("P%1").arg(top.row() + 1, 4, 10, QChar('0')));

    // A click on a frozen cell makes its row current; a double click is the grid's.
    QSignalSpy doubleClicks(list.grid, &QAbstractItemView::doubleClicked);
    const QRect cell = frozen->visualRect(top);
    QTest::mouseClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
    // The click lands on the frozen view, yet it moves ADOQuery26's current row.
    QCOMPARE(DM1()->ADOQuery26->currentRow(), top.row());
    QTest::mouseDClick(frozen->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(doubleClicks.size(), 1);
    // A right click there opens the grid's popup menu.
    list.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menus(list.grid, &QWidget::customContextMenuRequested);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, cell.center(),
                                 frozen->viewport()->mapToGlobal(cell.center()));
    // sendEvent delivers the event straight to the frozen viewport. One customContextMenuRequested
    // from the grid shows the event is passed on.
    QCoreApplication::sendEvent(frozen->viewport(), &rightClick);
    QCOMPARE(menus.size(), 1);

    // The first column hidden, the next one is frozen.
    list.grid->setFieldHidden("串码", true);
    QVERIFY(frozen->isColumnHidden(serial));
    // Once 串码 is hidden, the frozen view's header at x = 2 shows 机型, the next field.
    QCOMPARE(frozen->model()
                 ->headerData(frozen->horizontalHeader()->logicalIndexAt(2), Qt::Horizontal)
                 .toString(),
             QString("机型"));
}

// Hides 进价 while it carries a footer sum, then runs two new statements on the list. 进价 stays
// hidden and 售价 stays shown. Shown again, 进价's footer equals total(进价) over the table.
void TestQueryLists::hiddenFieldStaysHiddenThroughNewStatements() {
    ShopFixture shop;
    QVERIFY(shop.start());
    fillPhones(shop);
    ListWindow list;
    list.grid->setFooterSum("进价");
    list.grid->setFieldHidden("进价", true);
    for (const char* order : {"串码", "售价"}) {
        ListStatement phones("库存资料");
        phones.orderBy(order);
        phones.runOn(DM1()->ADOQuery26);
        QVERIFY(!list.grid->isFieldShown("进价"));
        QVERIFY(list.grid->isFieldShown("售价"));
    }
    list.grid->setFieldHidden("进价", false);
    QVERIFY(list.grid->isFieldShown("进价"));
    QCOMPARE(list.grid->footerText("进价"),
             shop.rows("select total(进价) from 库存资料").value(0).value(0));
}

QTEST_MAIN(TestQueryLists)
#include "tst_querylists.moc"
