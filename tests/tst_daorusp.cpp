// The goods import, driven through the real dialog with real workbooks: a
// new item where the store room lacks the code, more units where it holds
// it, blank codes skipped, and a sheet with a bad number refused whole.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "goods_sim/daoruspfrm.h"
#include "platform/db/query.h"
#include "platform/xls/workbookwriter.h"
#include "shopfixture.h"

namespace {

// Builds the path of a workbook in the fixtures' xls folder named by TEST_FIXTURES_DIR; the name
// is appended as given.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

const QString kImported = "从EXCEL批量导入商品成功!";
// The stock columns in the table's own order, read in insertion order, so whole rows can be
// compared.
const QString kStock =
    "select 商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, 数量, 备注 "
    "from 商品管理 order by rowid";

using Rows = QList<QVector<QVariant>>;

// A goods sheet of the template's columns.
QString writeGoodsSheet(const QTemporaryDir& dir, const Rows& rows) {
    // The header follows the import template, whose order differs from the table's: the type comes
    // after the unit and the commission setting after the quantity, so rows given by a test must
    // use this order.
    xls::SheetData sheet{"Sheet1", {}, {}};
    sheet.rows << QVector<QVariant>{"商品编号条形码", "商品名称", "单位",     "商品类别", "进价",
                                    "售价",           "数量",     "设定提成", "当前库房", "备注"};
    for (const QVector<QVariant>& row : rows) sheet.rows << row;
    const QString path = dir.filePath("goods.xls");
    // Returns an empty path if the workbook cannot be written.
    return xls::WriteWorkbook(path, {sheet}) ? path : QString();
}

}  // namespace

class TestDaorusp : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void threeRowsOfTheSampleSheet();
    void secondImportAddsQuantitiesAndTakesItsPrices();
    void sheetRows_data();
    void sheetRows();
    void badNumberWritesNothing();
    void dialogTexts();

  private:
    // Shows the dialog as the goods list does and starts the import of `path`.
    bool import(const QString& path);

    // Made in init and freed in cleanup, so every test function starts on its own shop.
    ShopFixture* m_shop = nullptr;
};

void TestDaorusp::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // The operator logged in here becomes the handler of every history row the import writes.
    m_shop->loginAs("张三");
    m_shop->seam.clear();
}

void TestDaorusp::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// The script clicks the select button, which takes the queued path, then the start button, and
// records whether the dialog ended accepted.
bool TestDaorusp::import(const QString& path) {
    bool accepted = false;
    m_shop->seam.openFiles = {path};
    m_shop->seam.modalScripts = {[&accepted](QDialog* dialog) {
        dialog->findChild<QPushButton*>("SpeedButton1")->click();  // "选择EXCEL表格"
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        accepted = dialog->result() == QDialog::Accepted;
        return dialog->result();
    }};
    // Opened directly with ShowModal; the seam answers that modal run with the script above.
    forms().daorusp->ShowModal();
    return accepted;
}

// A code typed as a number arrives as its digits; one code in two store
// rooms makes two stock rows.
void TestDaorusp::threeRowsOfTheSampleSheet() {
    // ADOQuery2 is opened on the stock table before the import; the final check shows it
    // afterwards holds the three new rows.
    DM1()->ADOQuery2->setSql("select * from 商品管理");
    DM1()->ADOQuery2->open();
    QVERIFY(import(fixture("goods_3.xls")));

    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QVERIFY(m_shop->seam.last().autoClose);
    // The code 6901234567892 in two store rooms makes two stock rows, each with its own price and
    // quantity.
    QCOMPARE(m_shop->rows(kStock),
             (QList<QStringList>{
                 {"6901234567892", "门店", "钢化膜", "贴膜", "张", "2.5", "20", "1", "100", ""},
                 {"CASE-001", "仓库", "硅胶手机壳", "手机壳", "个", "5", "25", "2", "40", "透明"},
                 {"6901234567892", "仓库", "钢化膜", "贴膜", "张", "2.8", "20", "1", "50", ""}}));
    // Totals are price times quantity: 2.5 x 100 = 250 and 20 x 100 = 2000 for the first row, 5 x
    // 40 = 200 for the second, 2.8 x 50 = 140 for the third.
    QCOMPARE(
        m_shop->rows("select 商品编号, 当前库, 进价, 售价, 数量, 总进价, 总售价, 日期, 经手人, "
                     "备注 from 商品入库记录 order by rowid"),
        (QList<QStringList>{
            {"6901234567892", "门店", "2.5", "20", "100", "250", "2000", "2024-3-7", "张三", ""},
            {"CASE-001", "仓库", "5", "25", "40", "200", "1000", "2024-3-7", "张三", "透明"},
            {"6901234567892", "仓库", "2.8", "20", "50", "140", "1000", "2024-3-7", "张三", ""}}));
    QCOMPARE(DM1()->ADOQuery2->recordCount(), 3);
}

void TestDaorusp::secondImportAddsQuantitiesAndTakesItsPrices() {
    QVERIFY(import(fixture("goods_3.xls")));
    QTemporaryDir dir;
    // Same code and store room as a row of the first import, with a new name, unit, type, prices,
    // quantity 10 and commission 3.
    const QString second = writeGoodsSheet(
        dir, {{"CASE-001", "手机壳", "只", "保护套", 6.0, 30.0, 10.0, 3.0, "仓库", "新批"}});
    m_shop->seam.clear();

    QVERIFY(import(second));

    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    // Name, type, unit and prices are replaced by the second sheet's, the quantity is 40 + 10 =
    // 50, and the new remark is joined after the old one with a blank.
    QCOMPARE(m_shop->rows("select 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, 数量, 备注 from "
                          "商品管理 where 商品编号 = 'CASE-001'"),
             (QList<QStringList>{{"手机壳", "保护套", "只", "6", "30", "3", "50", "透明 新批"}}));
    // History keeps a row per imported line: three from the first sheet plus one.
    QCOMPARE(m_shop->count("商品入库记录"), 4);
}

void TestDaorusp::sheetRows_data() {
    QTest::addColumn<Rows>("sheet");
    QTest::addColumn<QList<QStringList>>("stock");  // 商品编号, 当前库, 进价, 数量, 备注
    QTest::addColumn<int>("historyRows");
    // The second row differs only in the case of its code and has blanks around the store room,
    // yet joins the first: price 12 from the later row, quantity 4 + 6 = 10, and the remark, the
    // same in both rows, kept once; both rows still enter history.
    QTest::newRow("same code and store room twice: created, then added to")
        << Rows{{"G1", "耳机", "副", "配件", 10.0, 30.0, 4.0, 1.0, "门店", "样品"},
                {"g1", "耳机", "副", "配件", 12.0, 35.0, 6.0, 1.0, " 门店 ", "样品"}}
        << QList<QStringList>{{"G1", "门店", "12", "10", "样品"}} << 2;
    // A code of blanks writes nothing at all, and blanks around a code are dropped; the remaining
    // row has price 3 and quantity 2.
    QTest::newRow("code of blanks skipped")
        << Rows{{"   ", "空", "个", "配件", 1.0, 2.0, 3.0, 0.0, "门店", ""},
                {" G2 ", "数据线", "条", "配件", 3.0, 15.0, 2.0, 0.0, "门店", ""}}
        << QList<QStringList>{{"G2", "门店", "3", "2", ""}} << 1;
    // A store room missing from the list of store rooms is stored as written.
    QTest::newRow("store room the list lacks")
        << Rows{{"G3", "充电器", "个", "配件", 8.0, 20.0, 5.0, 1.0, "二号仓", ""}}
        << QList<QStringList>{{"G3", "二号仓", "8", "5", ""}} << 1;
    // Null, empty and blank cells in number columns become 0 instead of refusing the row.
    QTest::newRow("empty numbers are 0")
        << Rows{{"G4", "挂绳", "条", "配件", QVariant(), "", QVariant(), " ", "门店", ""}}
        << QList<QStringList>{{"G4", "门店", "0", "0", ""}} << 1;
}

void TestDaorusp::sheetRows() {
    QFETCH(Rows, sheet);
    QFETCH(QList<QStringList>, stock);
    QFETCH(int, historyRows);
    QTemporaryDir dir;

    QVERIFY(import(writeGoodsSheet(dir, sheet)));

    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QCOMPARE(m_shop->rows("select 商品编号, 当前库, 进价, 数量, 备注 from 商品管理 order by rowid"),
             stock);
    QCOMPARE(m_shop->count("商品入库记录"), historyRows);
}

// A bad number in a later row refuses the whole sheet: a corrected sheet
// imported again adds no quantity twice.
void TestDaorusp::badNumberWritesNothing() {
    // The third row's price is text; the valid row before it is not written either.
    QVERIFY(!import(fixture("goods_bad_price.xls")));

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"表格第3行商品编号条形码“G-0002”的“售价”不是有效的数值：二十。没有导入任何"
                         "商品，请改正后重新导入。"});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->count("商品管理"), 0);
    QCOMPARE(m_shop->count("商品入库记录"), 0);
}

void TestDaorusp::dialogTexts() {
    Tdaorusp* dialog = forms().daorusp;
    // Clears the path and starts the import, which must refuse to run without a file.
    m_shop->seam.modalScripts = {[](QDialog* d) {
        d->findChild<QLineEdit*>("Edit1")->clear();
        d->findChild<QPushButton*>("BitBtn1")->click();  // no path
        // The dialog stays unaccepted, and the script reports it rejected.
        return int(QDialog::Rejected);
    }};
    dialog->ShowModal();
    QCOMPARE(dialog->windowTitle(), QString("导入商品信息"));
    QVERIFY(dialog->Label1->text().contains("商品导入格式.xls"));
    QCOMPARE(dialog->Label3->text(), QString("如何导入用EXCEL2007(2010)等编辑的表格?"));
    QCOMPARE(m_shop->seam.texts(), QStringList{"请正确选择相关EXCEL文件的路径！"});
    // A missing path is a warning under its own title, unlike the import's hints.
    QCOMPARE(m_shop->seam.last().title, QString("警告"));
}

QTEST_MAIN(TestDaorusp)
#include "tst_daorusp.moc"
