// Lists in paged mode: rows are read in blocks as the grid scrolls, the
// footer counts and sums every row through one aggregate, a title click runs
// the statement in that order, and the grids on one data source keep one
// current record through a re-sort and a re-query. Writes, commits, rollbacks
// and backups go ahead while a list is open.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "schema/shopdatabase.h"
#include "shopfixture.h"

namespace {

// Number of sale lines written. readsInBlocksAsTheGridScrolls expects at least five full blocks to
// fit within it, because it moves the current row past four blocks and then expects exactly five
// blocks to have been read.
constexpr int kLines = 3000;

// Sale dates tie in threes. i * 7 % 1000 gives the same offset for i and i + 1000, so the order
// among equal dates is left to the database. Tests compare against the same statement run on the
// fixture's connection.
const char* const kAllLines = "select * from 出库明细 order by 出库日期";

// Sale lines with ties in date, model, room and purchase price, a unique sale
// price, members that are empty or missing, written in one transaction.
void fillSaleLines(ShopFixture& shop) {
    // The insert below runs inside this transaction, which the commit at the end closes.
    db::SaveInTransaction save(shop.connection());
    // The recursive CTE yields i = 0 … %1 (kLines - 1), one row each. Serials S00000… are unique,
    // and every three lines share an order number. For i = 13 the purchase price is 800 + 13 + 0.3
    // = 813.3. The sale price term i * 37 % 2999 repeats only at i = 2999, and (i % 4) / 4 then
    // adds .75, so every sale price differs. The member is null when i % 11 = 0, so i = 33 gives
    // null and not the empty string.
    shop.exec(QStringLiteral(
                  "with recursive n(i) as (select 0 union all select i + 1 from n where i < %1) "
                  "insert into 出库明细 (串码, 出库单号, 出库日期, 机型, 进价, 售价, 会员卡号, "
                  "业务员, 当前库, 备注) select printf('S%05d', i), printf('%010d', i / 3 + 1), "
                  "date('2021-01-01', '+' || (i * 7 % 1000) || ' days'), "
                  "case i % 7 when 0 then '华为P60' when 1 then '小米14' when 2 then '苹果15' "
                  "when 3 then 'OPPO Reno11' when 4 then 'vivo X100' when 5 then '荣耀90' "
                  "else '红米K70' end, 800 + i % 300 + (i % 10) / 10.0, "
                  "1000 + i * 37 % 2999 + (i % 4) / 4.0, "
                  "case when i % 11 = 0 then null when i % 3 = 0 then '' else 'VIP' || (i % 50) "
                  "end, case i % 5 when 0 then '王五' when 1 then '赵六' when 2 then '钱七' "
                  "when 3 then '孙八' else '周九' end, case i % 3 when 0 then '门店' "
                  "when 1 then '一分店' else '仓库' end, "
                  "case when i % 13 = 0 then '含 order by 的备注' end from n")
                  .arg(kLines - 1));
    save.commit();
}

// Two grids on DM1.DataSource45 over a paged query, with footers on the first.
struct ListFixture {
    // Must start before anything else is used. It owns the database connection and the seam queue
    // that the find dialog reads.
    ShopFixture shop;
    // Parent of the layout and both grids, so they are destroyed with it. a and b are plain
    // pointers into it.
    QWidget host;
    ui::DataGrid* a = nullptr;
    ui::DataGrid* b = nullptr;
    // Taken from DM1() in start(), and never deleted by the fixture. Both grids share this source,
    // so they share one current record.
    db::Query* query = nullptr;
    db::DataSource* source = nullptr;

    // Returns false when the shop fails to start or the window is never exposed. Paging is
    // switched on before any grid is attached and before any open.
    bool start() {
        if (!shop.start()) return false;
        fillSaleLines(shop);
        query = DM1()->ADOQuery45;
        source = DM1()->DataSource45;
        query->setPaged(true);
        // The layout is parented to host, and each addWidget reparents its grid there.
        auto* layout = new QHBoxLayout(&host);
        // Loops over pointers to the members so a and b get identical columns, title sort and
        // find. The model column is titled differently from its field, so tests find columns
        // through fieldOfColumn, never through titles.
        for (ui::DataGrid** grid : {&a, &b}) {
            *grid = new ui::DataGrid(&host);
            (*grid)->setDataSource(source);
            (*grid)->setColumns({{"串码", {}},
                                 {"出库日期", {}},
                                 {"机型", "型号"},
                                 {"进价", {}},
                                 {"售价", {}},
                                 {"会员卡号", {}},
                                 {"备注", {}}});
            (*grid)->setTitleSort(true);
            (*grid)->setFindDialog(true);
            layout->addWidget(*grid);
        }
        // Footers are set on a only. footersCountAndSumEveryRow checks that b has none.
        a->setFooterText("出库日期", "合计数量");
        a->setFooterCount("串码");
        a->setFooterSum("进价");
        a->setFooterSum("售价");
        // The grids are shown and the test waits for exposure, so header sections have geometry
        // for clickTitle and scrollToBottom has a viewport.
        host.resize(1000, 400);
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }

    // Closes first so the new text and bindings apply to a closed query. Parameters are bound by
    // name after setSql, and an empty map binds nothing.
    void open(const QString& sql, const QVariantMap& params = {}) {
        query->close();
        query->setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it) query->bind(it.key(), it.value());
        query->open();
    }

    // Fetches block by block until the query reports nothing more.
    void readAll() {
        while (query->canFetchMore()) query->fetchMore();
    }
};

// Matches on the field, not the title. Returns -1 when no column shows the field.
int columnOf(ui::DataGrid* grid, const QString& field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldOfColumn(c) == field) return c;
    return -1;
}

// Reads through the grid's model, so it reports what the grid shows. A current row of -1 gives an
// invalid index and an empty text.
QString serialAt(ui::DataGrid* grid, int row) {
    return grid->model()->index(row, columnOf(grid, "串码")).data().toString();
}

QString currentSerial(ui::DataGrid* grid) { return serialAt(grid, grid->currentIndex().row()); }

// Clicks the middle of the section. sectionViewportPosition is in viewport coordinates, matching
// the viewport that receives the click.
void clickTitle(ui::DataGrid* grid, const QString& field) {
    QHeaderView* header = grid->horizontalHeader();
    const int column = columnOf(grid, field);
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The display texts of one field over every row of the query.
QStringList fieldTexts(db::Query* query, const QString& field) {
    QStringList texts;
    for (int row = 0; row < query->recordCount(); ++row)
        texts << db::displayText(query->value(row, field));
    return texts;
}

// value(0) gives an empty string for a row with no columns.
QStringList firstColumn(const QList<QStringList>& rows) {
    QStringList texts;
    for (const QStringList& row : rows) texts << row.value(0);
    return texts;
}

}  // namespace

class TestPagedList : public QObject {
    Q_OBJECT
  private slots:
    void readsInBlocksAsTheGridScrolls();
    void eagerListReadsEveryRow();
    void footersCountAndSumEveryRow_data();
    void footersCountAndSumEveryRow();
    void footersFollowARequeryNotAFetch();
    void titleSortRunsTheStatementInThatOrder_data();
    void titleSortRunsTheStatementInThatOrder();
    void currentRecordFollowsResortAndRequery_data();
    void currentRecordFollowsResortAndRequery();
    void findReadsOnThroughTheList();
    void writesGoAheadWhileAListIsOpen();
    void reopenedConnectionEndsTheList();
};

void TestPagedList::readsInBlocksAsTheGridScrolls() {
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    // Size of the first block, which paged open reads by itself.
    const int block = f.query->recordCount();
    QVERIFY(block > 0 && block < kLines);
    QVERIFY(f.query->canFetchMore());
    QCOMPARE(f.a->model()->rowCount(), block);
    QCOMPARE(f.b->model()->rowCount(), block);
    QCOMPARE(f.query->currentRow(), 0);

    // An invalid parent index asks the source for exactly one more block.
    f.source->fetchMore({});
    QCOMPARE(f.query->recordCount(), 2 * block);
    QCOMPARE(f.a->model()->rowCount(), 2 * block);

    // Scrolled to the bottom, the grid asks for the next block.
    f.a->scrollToBottom();
    // QTRY because the scroll's request may be served on a later event.
    QTRY_COMPARE(f.query->recordCount(), 3 * block);

    // Moving the current row past the rows read reads on up to it.
    f.query->setCurrentRow(4 * block + 10);
    QCOMPARE(f.query->currentRow(), 4 * block + 10);
    QCOMPARE(f.query->recordCount(), 5 * block);
    // Grid b shows the record the query moved to.
    QCOMPARE(currentSerial(f.b), f.query->text("串码"));

    // Read to the end, the rows are those of the statement, once each.
    f.readAll();
    QVERIFY(!f.query->canFetchMore());
    QCOMPARE(f.query->recordCount(), kLines);
    // Compared with the statement run whole, every serial appears once and in the same order.
    QCOMPARE(
        fieldTexts(f.query, "串码"),
        firstColumn(f.shop.rows(QStringLiteral("select 串码 from 出库明细 order by 出库日期"))));
    // totals() counts the whole statement, not the rows read.
    QCOMPARE(f.query->totals().count, qint64(kLines));
}

void TestPagedList::eagerListReadsEveryRow() {
    ListFixture f;
    QVERIFY(f.start());
    // Paging is switched off before open, so open reads every row at once.
    f.query->setPaged(false);
    f.open(kAllLines);
    QCOMPARE(f.query->recordCount(), kLines);
    QVERIFY(!f.query->canFetchMore());
    QCOMPARE(f.a->model()->rowCount(), kLines);
    QCOMPARE(f.a->footerText("串码"), QString::number(kLines));
}

void TestPagedList::footersCountAndSumEveryRow_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("params");
    // A where clause picking the same rows as sql with its parameters, used for an independent
    // count and totals.
    QTest::addColumn<QString>("condition");  // the same rows for the full scan

    QTest::newRow("every line") << kAllLines << QVariantMap{} << "1 = 1";
    QTest::newRow("date range")
        << "select * from 出库明细 where 出库日期 between :从 and :到 order by 出库日期"
        << QVariantMap{{"从", QDate(2021, 6, 1)}, {"到", QDate(2022, 2, 28)}}
        << "出库日期 between '2021-06-01' and '2022-02-28'";
    QTest::newRow("date range and a text")
        << "select * from 出库明细 where 出库日期 >= :从 and 机型 like :机型 order by 出库日期"
        << QVariantMap{{"从", QDate(2022, 1, 1)}, {"机型", "%米%"}}
        << "出库日期 >= '2022-01-01' and 机型 like '%米%'";
    // No matching model. The footers must then equal the scan's count and totals over zero rows.
    QTest::newRow("no rows") << "select * from 出库明细 where 机型 = :机型"
                             << QVariantMap{{"机型", "诺基亚"}} << "机型 = '诺基亚'";
    // The footers cover the 700 rows the limit keeps, not the table.
    QTest::newRow("limited by the statement")
        << "select * from 出库明细 order by 售价 desc limit 700" << QVariantMap{}
        << "串码 in (select 串码 from 出库明细 order by 售价 desc limit 700)";
}

void TestPagedList::footersCountAndSumEveryRow() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, params);
    QFETCH(QString, condition);
    ListFixture f;
    QVERIFY(f.start());
    f.open(sql, params);
    const QList<QStringList> scan = f.shop.rows(
        QStringLiteral("select count(*), total(进价), total(售价) from 出库明细 where ") +
        condition);
    // A paged open reads at most what the statement yields. In the empty case both are 0.
    QVERIFY(f.query->recordCount() <= scan[0][0].toInt());
    QCOMPARE(f.a->footerText("出库日期"), QStringLiteral("合计数量"));
    // The footers match the full scan even though only one block may have been read.
    QCOMPARE(f.a->footerText("串码"), scan[0][0]);
    QCOMPARE(f.a->footerText("进价"), scan[0][1]);
    QCOMPARE(f.a->footerText("售价"), scan[0][2]);
    QVERIFY(!f.b->hasFooter());

    // The same as the footer of the list read whole.
    f.query->setPaged(false);
    f.query->requery();
    QCOMPARE(f.a->footerText("串码"), scan[0][0]);
    QCOMPARE(f.a->footerText("进价"), scan[0][1]);
    QCOMPARE(f.a->footerText("售价"), scan[0][2]);
}

void TestPagedList::footersFollowARequeryNotAFetch() {
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    QCOMPARE(f.a->footerText("串码"), QString::number(kLines));
    const QString sales = f.a->footerText("售价");
    // Reading another block leaves the footers unchanged, since they already cover every row.
    f.source->fetchMore({});
    QCOMPARE(f.a->footerText("串码"), QString::number(kLines));
    QCOMPARE(f.a->footerText("售价"), sales);

    // A footer asked for after the aggregate ran is served from it: a write
    // shows only after the re-query.
    f.shop.exec(
        "insert into 出库明细 (串码, 出库日期, 售价, 进价) values "
        "('NEW1', '2020-01-01', 0.5, 0.25)");
    // Asked for again before a re-query, the sum comes from the aggregate already held, so the
    // inserted line is not counted yet.
    f.a->setFooterSum("售价");
    QCOMPARE(f.a->footerText("串码"), QString::number(kLines));
    f.query->requery();
    QCOMPARE(f.a->footerText("串码"), QString::number(kLines + 1));
    // The new line adds one to the count and 0.5 to the sale total.
    QCOMPARE(f.a->footerText("售价"), db::numberText(sales.toDouble() + 0.5));
    // Compared with a fresh scan rather than the old text plus 0.25, so both sides are formatted
    // the same way.
    QCOMPARE(f.a->footerText("进价"),
             f.shop.rows("select total(进价) from 出库明细").value(0).value(0));

    // A closed list shows "0" for both the count and the sum.
    f.query->close();
    QCOMPARE(f.a->footerText("串码"), QStringLiteral("0"));
    QCOMPARE(f.a->footerText("售价"), QStringLiteral("0"));
}

void TestPagedList::titleSortRunsTheStatementInThatOrder_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("field");
    // One click sorts ascending, two sort descending.
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("expected");  // the same rows in the expected order

    QTest::newRow("sale price up")
        << kAllLines << "售价" << 1 << "select 售价 from 出库明细 order by 售价";
    QTest::newRow("sale price down")
        << kAllLines << "售价" << 2 << "select 售价 from 出库明细 order by 售价 desc";
    QTest::newRow("model, with ties")
        << kAllLines << "机型" << 1 << "select 机型 from 出库明细 order by 机型";
    // Empty and null members both sort here, in the database's own order.
    QTest::newRow("member, empty and missing")
        << kAllLines << "会员卡号" << 2 << "select 会员卡号 from 出库明细 order by 会员卡号 desc";
    QTest::newRow("date of a statement without order")
        << "select * from 出库明细 where 业务员 = '王五'"
        << "出库日期" << 2
        << "select 出库日期 from 出库明细 where 业务员 = '王五' order by 出库日期 desc";
    // "order by" appears in a string literal and a line comment, and a semicolon ends the
    // statement. The sort must still apply to 进价.
    QTest::newRow("order by in a text, a comment and a semicolon")
        << "select * from 出库明细 where 备注 is null or 备注 <> 'order by 售价' -- order by\n"
           "order by 出库日期 ;"
        << "进价" << 1 << "select 进价 from 出库明细 order by 进价";
    // The sort applies to the 500 rows the statement picks, not to the 500 highest sale prices.
    QTest::newRow("statement with a limit keeps its rows")
        << "select * from 出库明细 order by 出库日期, 串码 limit 500"
        << "售价" << 2
        << "select 售价 from (select * from 出库明细 order by 出库日期, 串码 limit 500) "
           "order by 售价 desc";
}

void TestPagedList::titleSortRunsTheStatementInThatOrder() {
    QFETCH(QString, sql);
    QFETCH(QString, field);
    QFETCH(int, clicks);
    QFETCH(QString, expected);
    ListFixture f;
    QVERIFY(f.start());
    f.open(sql);
    const QString count = f.a->footerText("串码");
    // Clicks go to b, yet the query and both headers must show the sort.
    for (int click = 0; click < clicks; ++click) clickTitle(f.b, field);
    const Qt::SortOrder order = clicks == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    QCOMPARE(f.query->sortField(), field);
    QCOMPARE(f.query->sortOrder(), order);
    for (ui::DataGrid* grid : {f.a, f.b}) {
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), columnOf(grid, field));
        QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), order);
    }
    // The re-sorted list is paged again. Its count equals kLines only once nothing more can be
    // fetched.
    QVERIFY(f.query->recordCount() < kLines || !f.query->canFetchMore());
    f.readAll();
    QCOMPARE(fieldTexts(f.query, field), firstColumn(f.shop.rows(expected)));
    // Sorting changes neither the set of rows nor the count footer.
    QCOMPARE(f.a->footerText("串码"), count);
    // The window's statement text stays as it set it.
    QCOMPARE(f.query->sql(), sql);

    // A new statement starts in its own order.
    f.open(sql);
    QCOMPARE(f.query->sortField(), QString());
    QCOMPARE(f.a->horizontalHeader()->sortIndicatorSection(), -1);
}

void TestPagedList::currentRecordFollowsResortAndRequery_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("clicks");
    // Index of the chosen serial when the table is ordered by the field, with ties broken by
    // rowid.
    QTest::addColumn<int>("position");  // of the current record in the new order
    QTest::addColumn<bool>("found");

    QTest::newRow("sale price, first") << "售价" << 1 << 0 << true;
    QTest::newRow("sale price down, far down") << "售价" << 2 << 1500 << true;
    QTest::newRow("model, with ties") << "机型" << 1 << 40 << true;
    QTest::newRow("member down, empty and missing") << "会员卡号" << 2 << 1200 << true;
    // Not looked for past the first rows of the new order: the first row is current.
    QTest::newRow("sale price, last") << "售价" << 1 << kLines - 1 << false;
}

void TestPagedList::currentRecordFollowsResortAndRequery() {
    QFETCH(QString, field);
    QFETCH(int, clicks);
    QFETCH(int, position);
    QFETCH(bool, found);
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    const QString order = clicks == 1 ? QString() : QStringLiteral(" desc");
    // Picks the serial at that position in the new order from the fixture's connection,
    // independent of the list.
    const QString chosen = f.shop.rows(
        QStringLiteral("select 串码 from 出库明细 order by %1%2, rowid limit 1 offset %3")
            .arg(field, order)
            .arg(position))[0][0];
    // Queued as the find dialog's answer. Searching from b moves the shared current record, which
    // a must show.
    f.shop.seam.inputs << chosen;
    f.b->findDialog();
    QCOMPARE(f.query->text("串码"), chosen);
    QCOMPARE(currentSerial(f.a), chosen);

    for (int click = 0; click < clicks; ++click) clickTitle(f.a, field);
    const QString current = found ? chosen : serialAt(f.a, 0);
    QCOMPARE(f.query->text("串码"), current);
    QCOMPARE(currentSerial(f.a), current);
    QCOMPARE(currentSerial(f.b), current);
    // Only the sale price is unique, so only there does the position fix the row. With ties, the
    // chosen record may sit elsewhere in its group.
    if (found && field == QStringLiteral("售价")) QCOMPARE(f.query->currentRow(), position);
    // The record was followed without reading the whole list, even at position 1500.
    QVERIFY(f.query->recordCount() < kLines);

    // Another record chosen in the other grid, then the list is run again
    // with two new lines before it.
    const QModelIndex next = f.b->model()->index(f.b->currentIndex().row() + 1, 0);
    f.b->selectionModel()->setCurrentIndex(
        next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString second = f.query->text("串码");
    QCOMPARE(currentSerial(f.a), second);
    // Both new lines sort before every other line in the current order. Ascending sale price 0,
    // descending 99999, an empty model, or descending member 'ZZZ' all come first. The chosen
    // record therefore shifts down by two rows.
    f.shop.exec(
        "insert into 出库明细 (串码, 出库日期, 机型, 售价, 会员卡号) values "
        "('NEW1', '2020-01-01', '', :p, :m), ('NEW2', '2020-01-01', '', :p, :m)",
        {{"p", clicks == 1 ? 0 : 99999}, {"m", clicks == 1 ? QVariant("") : QVariant("ZZZ")}});
    // The re-query keeps the sort and finds the same record at its new row.
    f.query->requery();
    QCOMPARE(f.query->text("串码"), second);
    QCOMPARE(currentSerial(f.a), second);
    QCOMPARE(currentSerial(f.b), second);
    QCOMPARE(f.query->sortField(), field);

    // The current record gone, the same row stays current.
    const int at = f.query->currentRow();
    f.shop.exec("delete from 出库明细 where 串码 = :s", {{"s", second}});
    f.query->requery();
    QCOMPARE(f.query->currentRow(), at);
    QCOMPARE(currentSerial(f.b), f.query->text("串码"));
    QVERIFY(f.query->text("串码") != second);
}

void TestPagedList::findReadsOnThroughTheList() {
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    const int block = f.query->recordCount();
    // The serial on the latest date, with the highest serial breaking ties. Finding it needs rows
    // past the first block.
    const QString last =
        f.shop.rows("select 串码 from 出库明细 order by 出库日期 desc, 串码 desc limit 1")[0][0];
    f.shop.seam.inputs << last;
    f.a->findDialog();
    QCOMPARE(currentSerial(f.a), last);
    QCOMPARE(currentSerial(f.b), last);
    QVERIFY(f.query->recordCount() > block);

    // The search continues past the end and round to the first row.
    f.shop.seam.inputs << "S00000";  // round to the top
    f.a->findDialog();
    QCOMPARE(currentSerial(f.a), QStringLiteral("S00000"));

    // A missing text shows one message and leaves the whole list read.
    f.shop.seam.inputs << "没有这个";
    f.a->findDialog();
    QCOMPARE(f.shop.seam.texts(), QStringList{"没有找到“没有这个”。"});
    QCOMPARE(f.query->recordCount(), kLines);
}

void TestPagedList::writesGoAheadWhileAListIsOpen() {
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    QVERIFY(f.query->canFetchMore());
    const int block = f.query->recordCount();

    // An autocommitted update while the open list still has rows to fetch.
    f.shop.exec("update 出库明细 set 备注 = '改过' where 串码 = 'S00001'");
    {
        db::SaveInTransaction save(f.shop.connection());
        f.shop.exec("insert into 出库明细 (串码, 出库日期) values ('SAVED', '2030-01-01')");
        save.commit();
    }
    // The invalid 30 February must throw DbError, from an exec or the commit. Otherwise the test
    // fails.
    try {
        db::SaveInTransaction failed(f.shop.connection());
        f.shop.exec("insert into 出库明细 (串码, 出库日期) values ('ROLLED', '2030-01-01')");
        f.shop.exec("insert into 出库明细 (串码, 出库日期) values ('BAD', '2030-02-30')");
        failed.commit();
        QFAIL("the wrong date was stored");
    } catch (const db::DbError&) {
    }
    // Only SAVED is stored. ROLLED went with the failed transaction, and BAD was never stored.
    QCOMPARE(f.shop.count("出库明细", "串码 in ('SAVED', 'ROLLED', 'BAD')"), 1);
    QCOMPARE(f.shop.count("出库明细", "备注 = '改过'"), 1);

    // The backup is the database as written, and the list reads on after it.
    const QString backup = f.shop.folder() + QStringLiteral("open-list.bak");
    // The backup must pass the same password, schema and key-cost check as a shop database, and
    // must hold the committed line.
    QVERIFY(f.shop.connection()->backupTo(backup));
    QVERIFY(db::Connection::isShopDatabase(backup, ShopFixture::kDatabasePassword,
                                           f.shop.connection()->schema(), {},
                                           ShopFixture::kKeyCost));
    db::Connection copy;
    QVERIFY(copy.open(backup, ShopFixture::kDatabasePassword, nullptr, ShopFixture::kKeyCost));
    QCOMPARE(db::scalar(&copy, "select count(*) from 出库明细 where 串码 = 'SAVED'").toInt(), 1);
    copy.close();
    // After the backup the open list still reads its next block.
    f.source->fetchMore({});
    QCOMPARE(f.query->recordCount(), 2 * block);

    // Read to its end, the list holds no lock: another connection can write.
    f.readAll();
    db::Connection other;
    QVERIFY(other.open(f.shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                       ShopFixture::kKeyCost));
    // A second connection can delete while the list, read to its end, stays open. exec returns the
    // one row changed.
    QCOMPARE(db::exec(&other, "delete from 出库明细 where 串码 = 'SAVED'"), 1);
    // Closed part-way, neither.
    f.open(kAllLines);
    QVERIFY(f.query->canFetchMore());
    f.query->close();
    QCOMPARE(db::exec(&other, "delete from 出库明细 where 串码 = 'S00002'"), 1);
}

void TestPagedList::reopenedConnectionEndsTheList() {
    ListFixture f;
    QVERIFY(f.start());
    f.open(kAllLines);
    const int block = f.query->recordCount();
    db::Connection* connection = f.shop.connection();
    // Reopens the same connection object under the open list.
    connection->close();
    QVERIFY(connection->open(f.shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                             ShopFixture::kKeyCost));
    // The statement from before the reopen yields nothing more. The rows already read stay.
    f.source->fetchMore({});
    QVERIFY(!f.query->canFetchMore());
    QCOMPARE(f.query->recordCount(), block);
    // The statement of the closed connection is not used again.
    f.open(kAllLines);
    QCOMPARE(f.query->recordCount(), block);
    f.readAll();
    QCOMPARE(f.query->recordCount(), kLines);
}

QTEST_MAIN(TestPagedList)
#include "tst_pagedlist.moc"
