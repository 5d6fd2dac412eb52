// The data grid: grids on one data source share the current record however
// each one is sorted; the footer row; the find dialog.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// Two grids on DM1.DataSource19, over four goods.
struct GridFixture {
    ShopFixture shop;
    QWidget host;
    ui::DataGrid* a = nullptr;
    ui::DataGrid* b = nullptr;
    db::Query* query = nullptr;

    bool start() {
        if (!shop.start()) return false;
        const char* goods[][3] = {{"G1", "苹果充电器", "5"},
                                  {"G2", "华为耳机", "12.5"},
                                  {"G3", "苹果数据线", "1"},
                                  {"G4", "小米电池", "30"}};
        for (auto& g : goods)
            shop.exec("insert into 商品管理 (商品编号, 商品名称, 数量) values (:c, :n, :q)",
                      {{"c", QString::fromUtf8(g[0])},
                       {"n", QString::fromUtf8(g[1])},
                       {"q", QString::fromUtf8(g[2]).toDouble()}});
        query = DM1()->ADOQuery19;
        query->setSql("select 商品编号, 商品名称, 数量, 备注 from 商品管理 order by 商品编号");
        query->open();
        auto* layout = new QHBoxLayout(&host);
        for (ui::DataGrid** grid : {&a, &b}) {
            *grid = new ui::DataGrid(&host);
            (*grid)->setDataSource(DM1()->DataSource19);
            (*grid)->setColumns({{"商品编号", "编号"}, {"商品名称", {}}, {"数量", {}}});
            (*grid)->setTitleSort(true);
            (*grid)->setFindDialog(true);
            layout->addWidget(*grid);
        }
        host.resize(900, 400);
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
};

int columnOf(ui::DataGrid* grid, const QString& field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->fieldOfColumn(c) == field) return c;
    return -1;
}

QString codeAt(ui::DataGrid* grid, int row) {
    return grid->model()->index(row, columnOf(grid, "商品编号")).data().toString();
}

QString currentCode(ui::DataGrid* grid) { return codeAt(grid, grid->currentIndex().row()); }

QStringList codesInOrder(ui::DataGrid* grid) {
    QStringList codes;
    for (int row = 0; row < grid->model()->rowCount(); ++row) codes << codeAt(grid, row);
    return codes;
}

void clickTitle(ui::DataGrid* grid, const QString& field) {
    QHeaderView* header = grid->horizontalHeader();
    const int column = columnOf(grid, field);
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

void clickRow(ui::DataGrid* grid, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, columnOf(grid, "商品名称")));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// One grid with a footer row over a list of goods: goods n holds 数量 n, and
// "list n" lists the first n. Sized as the cashier report's summary grid at
// 1366×768, where three rows bring the scroll bar.
struct FooterFixture {
    ShopFixture shop;
    QWidget host;
    ui::DataGrid* grid = nullptr;
    db::Query* query = nullptr;
    int goods = 0;

    bool start(bool paged) {
        if (!shop.start()) return false;
        addGoods(60);
        query = DM1()->ADOQuery19;
        query->setPaged(paged);
        grid = new ui::DataGrid(&host);
        grid->setDataSource(DM1()->DataSource19);
        grid->setColumns({{"商品编号", {}}, {"商品名称", {}}, {"数量", {}}});
        grid->setTitleSort(true);
        grid->setFooterText("商品编号", "合计");
        grid->setFooterCount("商品名称");
        grid->setFooterSum("数量");
        resize(914, 134);
        return true;
    }

    void addGoods(int count) {
        for (int n = goods + 1; n <= goods + count; ++n)
            shop.exec("insert into 商品管理 (商品编号, 商品名称, 数量) values (:c, :n, :q)",
                      {{"c", QString("G%1").arg(n, 4, 10, QChar('0'))},
                       {"n", QString("商品%1").arg(n)},
                       {"q", n}});
        goods += count;
    }

    void list(int count) {
        query->close();
        query->setSql(
            "select 商品编号, 商品名称, 数量 from 商品管理 where 数量 <= :n "
            "order by 商品编号");
        query->bind("n", count);
        query->open();
    }

    void resize(int width, int height) {
        host.resize(width, height);
        grid->resize(width, height);
    }

    // Runs one step: "show", "list n", "import n" (n goods more, then the
    // whole list again), "sort" or "resize w h".
    void run(const QString& step) {
        const QStringList words = step.split(' ');
        if (words[0] == "show") {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        } else if (words[0] == "list") {
            list(words[1].toInt());
        } else if (words[0] == "import") {
            addGoods(words[1].toInt());
            list(goods);
        } else if (words[0] == "sort") {
            clickTitle(grid, "数量");
        } else if (words[0] == "resize") {
            resize(words[1].toInt(), words[2].toInt());
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    // Whether the list scrolled to its end shows its last row whole above
    // the footer row.
    bool showsLastRow() {
        if (grid->model()->rowCount() == 0) return true;
        while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
        grid->scrollToBottom();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QModelIndex last = grid->model()->index(grid->model()->rowCount() - 1, 0);
        const QRect row = grid->visualRect(last);
        return row.isValid() && row.bottom() < grid->viewport()->height();
    }
};

}  // namespace

class TestDataGrid : public QObject {
    Q_OBJECT
  private slots:
    void readOnlyWholeRowsWithTitles();
    void sortingKeepsTheSharedCurrentRecord();
    void followingTheSharedRecordKeepsTheColumnsInView();
    void footerRow();
    void footerStaysAboveAScrollBarThatComesLater();
    void footerRowStaysWholeUnderTheRows_data();
    void footerRowStaysWholeUnderTheRows();
    void findMovesToTheNextRowHoldingTheText();
};

void TestDataGrid::readOnlyWholeRowsWithTitles() {
    GridFixture f;
    QVERIFY(f.start());
    QCOMPARE(f.a->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(f.a->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(!f.a->isFieldShown("备注"));
    QCOMPARE(f.a->model()->headerData(columnOf(f.a, "商品编号"), Qt::Horizontal).toString(),
             QStringLiteral("编号"));
    QCOMPARE(f.a->model()->headerData(columnOf(f.a, "数量"), Qt::Horizontal).toString(),
             QStringLiteral("数量"));
    // Unsorted until a title is clicked: the query's own order.
    QCOMPARE(codesInOrder(f.a), (QStringList{"G1", "G2", "G3", "G4"}));
    // The hidden column stays hidden after the query is opened again.
    f.query->close();
    f.query->open();
    QVERIFY(!f.a->isFieldShown("备注"));
    QVERIFY(f.a->isFieldShown("数量"));
}

void TestDataGrid::sortingKeepsTheSharedCurrentRecord() {
    GridFixture f;
    QVERIFY(f.start());
    clickTitle(f.a, "数量");
    QCOMPARE(codesInOrder(f.a), (QStringList{"G3", "G1", "G2", "G4"}));  // as numbers
    QCOMPARE(codesInOrder(f.b), (QStringList{"G1", "G2", "G3", "G4"}));

    clickRow(f.a, 0);
    QCOMPARE(currentCode(f.a), QStringLiteral("G3"));
    QCOMPARE(f.query->text("商品编号"), QStringLiteral("G3"));
    QCOMPARE(currentCode(f.b), QStringLiteral("G3"));
    QCOMPARE(f.b->currentIndex().row(), 2);

    clickTitle(f.b, "商品名称");
    clickTitle(f.b, "商品名称");  // the second click turns the order round
    QCOMPARE(f.b->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(currentCode(f.b), QStringLiteral("G3"));
    QCOMPARE(currentCode(f.a), QStringLiteral("G3"));

    clickRow(f.b, 0);
    const QString chosen = currentCode(f.b);
    QCOMPARE(currentCode(f.a), chosen);
    QCOMPARE(f.query->text("商品编号"), chosen);

    // The window moves the query: both grids follow.
    f.query->setCurrentRow(3);
    QCOMPARE(currentCode(f.a), QStringLiteral("G4"));
    QCOMPARE(currentCode(f.b), QStringLiteral("G4"));
}

void TestDataGrid::followingTheSharedRecordKeepsTheColumnsInView() {
    GridFixture f;
    QVERIFY(f.start());
    // The query's first column is shown last, out of view of a narrow grid.
    f.query->setSql("select 备注, 商品编号, 商品名称, 数量 from 商品管理 order by 商品编号");
    f.query->open();
    f.a->setColumns({{"商品编号", {}}, {"商品名称", {}}, {"数量", {}}, {"备注", {}}});
    f.host.resize(300, 400);
    QTRY_VERIFY(f.a->horizontalScrollBar()->maximum() > 0);
    f.query->setCurrentRow(3);
    QCOMPARE(currentCode(f.a), QStringLiteral("G4"));
    QCOMPARE(f.a->horizontalScrollBar()->value(), 0);

    // Nor does a current column of the grid's own that is out of view: a
    // narrow list of serials keeps its serials in sight as the record moves.
    f.a->selectionModel()->setCurrentIndex(f.a->model()->index(3, columnOf(f.a, "备注")),
                                           QItemSelectionModel::NoUpdate);
    f.a->horizontalScrollBar()->setValue(0);
    f.query->setCurrentRow(1);
    QCOMPARE(currentCode(f.a), QStringLiteral("G2"));
    QCOMPARE(f.a->horizontalScrollBar()->value(), 0);
}

void TestDataGrid::footerRow() {
    GridFixture f;
    QVERIFY(f.start());
    QVERIFY(!f.a->hasFooter());
    f.a->setFooterText("商品编号", "合计");
    f.a->setFooterCount("商品名称");
    f.a->setFooterSum("数量");
    QCOMPARE(f.a->footerText("商品编号"), QStringLiteral("合计"));
    QCOMPARE(f.a->footerText("商品名称"), QStringLiteral("4"));
    QCOMPARE(f.a->footerText("数量"), QStringLiteral("48.5"));
    QCOMPARE(f.a->footerTextOfColumn(columnOf(f.a, "数量")), QStringLiteral("48.5"));
    auto* bar = f.a->findChild<QWidget*>("footer");
    QVERIFY(bar && bar->isVisible());
    QVERIFY(bar->geometry().top() >= f.a->viewport()->geometry().bottom());

    clickTitle(f.a, "数量");
    QCOMPARE(f.a->footerText("数量"), QStringLiteral("48.5"));

    f.shop.exec("insert into 商品管理 (商品编号, 商品名称, 数量) values ('G5', '充电宝', 0.1)");
    f.query->requery();
    QCOMPARE(f.a->footerText("商品名称"), QStringLiteral("5"));
    QCOMPARE(f.a->footerText("数量"), QStringLiteral("48.6"));
    QVERIFY(!f.b->hasFooter());

    // A cell the window changed itself counts at once in a list read whole.
    f.query->setValue(0, "数量", 10.0);
    QCOMPARE(f.a->footerText("数量"), QStringLiteral("53.6"));
}

// Widening a column brings the horizontal scroll bar, which narrows the rows'
// area without resizing the grid: the footer row follows the rows' bottom.
void TestDataGrid::footerStaysAboveAScrollBarThatComesLater() {
    GridFixture f;
    QVERIFY(f.start());
    f.a->setFooterSum("数量");
    auto* bar = f.a->findChild<QWidget*>("footer");
    QVERIFY(bar && !f.a->horizontalScrollBar()->isVisible());
    f.a->horizontalHeader()->resizeSection(columnOf(f.a, "商品名称"), 2000);
    QTRY_VERIFY(f.a->horizontalScrollBar()->isVisible());
    QCOMPARE(bar->geometry().top(), f.a->viewport()->geometry().bottom() + 1);
    const QRect scrollBar(f.a->horizontalScrollBar()->mapTo(f.a, QPoint(0, 0)),
                          f.a->horizontalScrollBar()->size());
    QVERIFY(bar->geometry().bottom() < scrollBar.top());
}

// Whatever brings the vertical scroll bar or takes it away (the list's rows,
// the grid's size), the footer row keeps a row's height under the rows.
// `bars` tells, step by step, whether the rows scroll then.
void TestDataGrid::footerRowStaysWholeUnderTheRows_data() {
    QTest::addColumn<bool>("paged");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("bars");
    for (bool paged : {false, true}) {
        const auto row = [paged](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(QString(name) + (paged ? ", paged" : ""))) << paged;
        };
        row("opened with few rows") << QStringList{"list 2", "show"} << "--";
        row("opened with a scroll bar") << QStringList{"list 40", "show"} << "-+";
        row("listed once shown") << QStringList{"show", "list 40"} << "-+";
        row("a query brings the scroll bar") << QStringList{"list 2", "show", "list 3"} << "--+";
        row("a filter takes it away")
            << QStringList{"list 40", "show", "list 2", "list 11", "list 1"} << "-+-+-";
        row("an import") << QStringList{"list 2", "show", "import 200"} << "--+";
        row("a sort") << QStringList{"list 40", "show", "sort", "sort"} << "-+++";
        row("a resize") << QStringList{"list 3", "show", "resize 914 310", "resize 914 134",
                                       "resize 600 500"}
                        << "-+-+-";
    }
}

void TestDataGrid::footerRowStaysWholeUnderTheRows() {
    QFETCH(bool, paged);
    QFETCH(QStringList, steps);
    QFETCH(QString, bars);
    FooterFixture f;
    QVERIFY(f.start(paged));
    QString scrolled;
    for (const QString& step : steps) {
        f.run(step);
        if (QTest::currentTestFailed()) return;
        scrolled += f.grid->verticalScrollBar()->isVisible() ? '+' : '-';
        if (!f.host.isVisible()) continue;
        const QString fault = FooterRowFault(f.grid);
        QVERIFY2(fault.isEmpty(), qPrintable(step + ": " + fault));
        QVERIFY2(f.showsLastRow(), qPrintable(step + ": the last row stays under the footer"));
    }
    QCOMPARE(scrolled, bars);
}

void TestDataGrid::findMovesToTheNextRowHoldingTheText() {
    GridFixture f;
    QVERIFY(f.start());
    QCOMPARE(currentCode(f.a), QStringLiteral("G1"));

    f.shop.seam.inputs << "苹果";
    f.a->findDialog();
    QCOMPARE(currentCode(f.a), QStringLiteral("G3"));
    QCOMPARE(f.query->text("商品编号"), QStringLiteral("G3"));
    QCOMPARE(currentCode(f.b), QStringLiteral("G3"));

    f.shop.seam.inputs << "苹果";  // from the row after the current one, round to the top
    QTest::keyClick(f.a, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(currentCode(f.a), QStringLiteral("G1"));

    // In a sorted grid the search follows the rows as shown.
    clickTitle(f.a, "数量");  // G3, G1, G2, G4
    f.shop.seam.inputs << "电";
    f.a->findDialog();
    QCOMPARE(currentCode(f.a), QStringLiteral("G4"));
    f.shop.seam.inputs << "苹果";  // round to the top as shown: G3, not G1
    f.a->findDialog();
    QCOMPARE(currentCode(f.a), QStringLiteral("G3"));

    f.shop.seam.inputs << "三星";
    f.a->findDialog();
    QCOMPARE(currentCode(f.a), QStringLiteral("G3"));
    QCOMPARE(f.shop.seam.messages.size(), 1);

    f.shop.seam.inputs << "备注里才有";
    f.shop.exec("update 商品管理 set 备注 = '备注里才有' where 商品编号 = 'G2'");
    f.query->requery();
    f.a->findDialog();  // hidden columns are not searched
    QCOMPARE(f.shop.seam.messages.size(), 2);
}

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
