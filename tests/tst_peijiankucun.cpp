// The goods stock list docked in the main window's fourth tab: the search and
// its totals, the purchase-price switch, the administrator's commands and
// their refusals, the single delete by the answers to its questions, the
// delete of all goods, the export, the stock-in dialogs it opens, the
// refresh when its tab comes back or a dialog closes, and "进入商品销售".
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "goods_sim/peijiankucunfrm.h"
#include "goods_sim/xinshangpinfrm.h"
#include "goods_sim/xiugaikucunfrm.h"
#include "goods_sim/zengjiashuliangfrm.h"
#include "goods_sim/zhuanyishangpinfrm.h"
#include "listreading.h"
#include "phones/kucunchaxunfrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// The operator name the non-administrator tests log in as; dock() gives such a login only the
// rights it is passed.
const QString kOperator = "张三";
// Every administrator-only command must show exactly this text, as an error titled 提示, and change
// nothing.
const QString kRefusal = "只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！";
// The fourth question of a single delete; it comes only after three confirmations, and its answer
// alone decides whether the stock-in history goes.
const QString kHistoryQuestion =
    "库存商品删除成功！同时删除该商品的入库记录吗?点“确定”删除，点“取消”不删除！";
const QString kAllHistoryQuestion =
    "全部库存商品删除成功！同时删除全部商品的入库记录吗?点“确定”删除，点“取消”不删除！";

// Eight items; "门店" stands in the store room, the name, the category, the
// code or the unit of six of them. A100 and B200 have stock-in history, A100
// in two store rooms.
void fillGoods(ShopFixture& shop) {
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量, 备注) values "
        "('A100', '门店', '数据线', '配件', '条', 5, 10, 1, 20, '蓝色'), "
        "('A100', '仓库', '数据线', '配件', '条', 6, 12, 1, 30, '库存'), "
        "('B200', '门店', '耳机', '配件', '副', 30, 59.9, 2, 3, ''), "
        "('C300', '一分店', '门店贴膜', '贴膜', '张', 1, 5, 0, 100, ''), "
        "('D400', '仓库', '充电器', '门店赠品', '个', 10, 20, 0, 2, ''), "
        "('门店-9', '仓库', '挂绳', '配件', '根', 2, 3, 0, 10, ''), "
        "('F600', '二分店', '手机壳', '配件', '门店装', 4, 8, 0, 5, ''), "
        "('G700', '仓库', '耳机', '配件', '副', 30, 60, 0, 1, '')");
    shop.exec(
        "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 进价, 售价, 数量, 日期, 经手人) "
        "values ('A100', '门店', '数据线', 5, 10, 20, '2024-03-01', '李四'), "
        "('A100', '仓库', '数据线', 6, 12, 30, '2024-03-02', '李四'), "
        "('B200', '门店', '耳机', 30, 59.9, 3, '2024-03-03', '李四')");
}

// Every goods row as "code room", in the order both stored() and listed() produce, so an untouched
// list compares equal to it.
const QString kAllGoods =
    "A100 仓库,A100 门店,B200 门店,C300 一分店,D400 仓库,F600 二分店,G700 仓库,门店-9 仓库";

// The stored rows of a table as "code room", sorted, joined by commas.
QString stored(ShopFixture& shop, const QString& table) {
    // The ordered subquery sorts the rows before group_concat joins them, so two tables compare as
    // strings whatever order their rows were inserted in.
    return shop
        .scalar(QString("select group_concat(x, ',') from (select 商品编号 || ' ' || 当前库 as x "
                        "from %1 order by 商品编号, 当前库)")
                    .arg(table))
        .toString();
}

// The rows the list holds as "code room", sorted.
QStringList listed() {
    // The list's own query is read here, not the table, so the tests check what the window shows
    // rather than what is stored.
    db::Query* goods = DM1()->ADOQuery2;
    ReadWholeList(goods);
    QStringList rows;
    for (int row = 0; row < goods->recordCount(); ++row)
        rows << goods->value(row, "商品编号").toString() + " " +
                    goods->value(row, "当前库").toString();
    // The grid's order is not checked, only its contents; sorting makes the result comparable with
    // kAllGoods and stored().
    rows.sort();
    return rows;
}

void selectRow(const QString& code, const QString& room) {
    // The key "code:room" is matched against both fields, since a code alone such as A100 names
    // two rows.
    SelectListedLine(DM1()->ADOQuery2, {"商品编号", "当前库"}, code + ":" + room);
}

QString currentRow() {
    db::Query* goods = DM1()->ADOQuery2;
    return goods->text("商品编号") + " " + goods->text("当前库");
}

// A question box runs `beforeAnswer` first, as another window would while
// the question waits.
class InterruptingSeam : public ScriptedSeam {
  public:
    std::function<void()> beforeAnswer;
    bool message(QWidget* parent, const ui::Message& m) override {
        // Only questions are interrupted; errors and notices pass straight to the scripted answers
        // without running the hook.
        if (m.kind == ui::MessageKind::Question && beforeAnswer) beforeAnswer();
        return ScriptedSeam::message(parent, m);
    }
};

}  // namespace

class TestPeijiankucun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void dockingListsEveryItem();
    void searchAndTotals_data();
    void searchAndTotals();
    void purchasePriceSwitch();
    void refusals_data();
    void refusals();
    void singleDelete_data();
    void singleDelete();
    void singleDeleteTakesTheRowChosenAtTheStart();
    void singleDeleteOfAnEmptyList();
    void deleteAll_data();
    void deleteAll();
    void exportReadsBack();
    void commandsOpenTheirDialogs_data();
    void commandsOpenTheirDialogs();
    void aClosingDialogRefreshesTheListAndTotals();
    void theTabComingBackRefreshesTheList();
    void paintingKeepsTheChosenRow();
    void goodsSale_data();
    void goodsSale();

  private:
    void dock(const QString& name = kAdministrator, const QStringList& rights = {});
    void run(const QString& command);
    Tpeijiankucun* w = nullptr;
    // Owns the database and the scripted message seam; init() creates it for every test and
    // cleanup() deletes it.
    ShopFixture* m_shop = nullptr;
};

void TestPeijiankucun::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillGoods(*m_shop);
    // The stock list is a single shared form, so `w` stays valid across tests while only the
    // fixture is recreated.
    w = forms().peijiankucun;
}

void TestPeijiankucun::cleanup() {
    // The tab is undocked before the fixture goes, so the form does not keep a list over a
    // database that is about to be deleted.
    if (forms().main) forms().main->Undock(4);
    delete m_shop;
    m_shop = nullptr;
}

void TestPeijiankucun::dock(const QString& name, const QStringList& rights) {
    // The administrator needs no rights list; any other name gets the stock-management right plus
    // `rights`, which is what lets it open this tab at all.
    if (name == kAdministrator)
        m_shop->loginAs(name);
    else
        m_shop->loginAs(name, QStringList{"商品库存管理"} + rights);
    forms().main->N35->trigger();
    QTRY_VERIFY(w->isVisible());
    // Messages from the login and the docking are dropped so each test sees only the ones its own
    // commands raise.
    m_shop->seam.clear();
}

void TestPeijiankucun::run(const QString& command) {
    // The grid has no button or action to trigger, so its double-click edit is driven by emitting
    // the signal on the current index.
    if (command == "DBGridEh1") {
        emit w->DBGridEh1->doubleClicked(w->DBGridEh1->currentIndex());
    } else if (auto* button = w->findChild<QPushButton*>(command)) {
        button->click();
    } else {
        auto* action = w->findChild<QAction*>(command);
        QVERIFY2(action, qPrintable(command));
        action->trigger();
    }
}

void TestPeijiankucun::dockingListsEveryItem() {
    dock();
    QCOMPARE(forms().main->RzPageControl1->tabText(forms().main->RzPageControl1->currentIndex()),
             QString("商品库存管理"));
    QCOMPARE(listed().join(','), kAllGoods);
    // 560 and 1409.7 are the purchase and sale totals worked out above fillGoods.
    QCOMPARE(w->Edit1->text(), QString("560"));
    QCOMPARE(w->Edit2->text(), QString("1409.7"));
    QCOMPARE(w->DBGridEh1->footerText("商品名称"), QString("8"));
    QCOMPARE(w->DBGridEh1->footerText("数量"), QString("171"));
    QCOMPARE(w->DBGridEh1->columnTitle("商品编号"), QString("商品编号(条形码)"));
    QCOMPARE(w->DBGridEh1->columnTitle("提成标准"), QString("设定提成"));
    QCOMPARE(w->DBGridEh1->columnTitle("数量"), QString("库存数量"));
    QCOMPARE(w->DBGridEh1->columnTitle("当前库"), QString("当前库房"));
    // Docked again after its exit button, it starts with a fresh search.
    w->Edit3->setText("耳机");
    w->BitBtn2->click();
    QVERIFY(!forms().main->TabDocked(4));
    forms().main->N35->trigger();
    // The search typed before the exit would have left two rows; an empty box and all 8 rows show
    // that docking again starts a new search.
    QCOMPARE(w->Edit3->text(), QString());
    QCOMPARE(listed().size(), 8);
}

void TestPeijiankucun::searchAndTotals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");  // "code room", sorted
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("sale");
    // Each of the six rows holds "门店" in a different field; purchase 100+90+100+20+20+20 = 350,
    // sale 200+179.7+500+40+40+30 = 989.7.
    QTest::newRow("room, name, category, code or unit")
        << "门店"
        << "A100 门店,B200 门店,C300 一分店,D400 仓库,F600 二分店,门店-9 仓库"
        << "350"
        << "989.7";
    QTest::newRow("one name in two rooms") << "耳机"
                                           << "B200 门店,G700 仓库"
                                           << "120"
                                           << "239.7";
    // The spaces around the text are trimmed; without that the search would find nothing.
    QTest::newRow("trimmed") << " 仓库 "
                             << "A100 仓库,D400 仓库,G700 仓库,门店-9 仓库"
                             << "250"
                             << "490";
    // An empty list totals 0 rather than leaving the previous figures in place.
    QTest::newRow("nothing found") << "没有"
                                   << ""
                                   << "0"
                                   << "0";
}

void TestPeijiankucun::searchAndTotals() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(QString, purchase);
    QFETCH(QString, sale);
    // An operator without any extra rights may still search, so nothing here depends on
    // administrator rights.
    dock(kOperator);
    w->Edit3->setText(typed);
    // The search applies as the text changes; no button is pressed before the list is read.
    QCOMPARE(listed().join(','), expected);
    QCOMPARE(w->Edit1->text(), purchase);
    QCOMPARE(w->Edit2->text(), sale);
    // The stock query's goods tab shows the same list.
    QCOMPARE(forms().kucunchaxun->DBGridEh2->dataSource(), w->DBGridEh1->dataSource());
    // The clear button empties the box and brings back the whole list and its totals.
    w->SpeedButton1->click();
    QCOMPARE(w->Edit3->text(), QString());
    QCOMPARE(listed().join(','), kAllGoods);
    QCOMPARE(w->Edit1->text(), QString("560"));
}

void TestPeijiankucun::purchasePriceSwitch() {
    dock();
    QVERIFY(w->CheckBox5->isEnabled());
    QVERIFY(w->CheckBox5->isChecked());
    QVERIFY(w->DBGridEh1->isFieldShown("进价"));
    w->CheckBox5->click();
    // The switch is kept as a setting; the default of true in the check only matters if the
    // setting is missing, and then the check fails.
    QVERIFY(!ReadSettingBool("显示1001", true));
    QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
    QVERIFY(w->DBGridEh1->isFieldShown("售价"));
    // The purchase total hides with the purchase column, while the sale total stays.
    QVERIFY(w->Edit1->isHidden());
    QVERIFY(!w->Edit2->isHidden());
    // Another operator sees it off and cannot switch it on.
    forms().main->Undock(4);
    dock(kOperator);
    QVERIFY(!w->CheckBox5->isEnabled());
    // A real mouse click on the disabled box must leave it unchecked; click() would bypass the
    // disabled state.
    QTest::mouseClick(w->CheckBox5, Qt::LeftButton);
    QVERIFY(!w->CheckBox5->isChecked());
    QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
    QVERIFY(w->Edit1->isHidden());
    // The operator sees the administrator's stored choice, and the setting still reads false
    // afterwards.
    QVERIFY(!ReadSettingBool("显示1001", true));
}

void TestPeijiankucun::refusals_data() {
    QTest::addColumn<QString>("command");
    // Edit, its menu item and double click, single delete by button and menu, delete all, import
    // and export: each must be refused to an operator.
    for (const char* command :
         {"BitBtn8", "N3", "DBGridEh1", "BitBtn1", "N2", "BitBtn9", "BitBtn3", "EXCEL1"})
        QTest::newRow(command) << command;
}

void TestPeijiankucun::refusals() {
    QFETCH(QString, command);
    dock(kOperator);
    selectRow("A100", "门店");
    const QString goods = stored(*m_shop, "商品管理");
    const QString history = stored(*m_shop, "商品入库记录");
    // A file name is queued for the save dialog so that an export which got through would leave a
    // file behind and fail the check on QFile::exists.
    m_shop->seam.saveFiles << m_shop->folder() + "goods.xls";
    run(command);
    QCOMPARE(m_shop->seam.texts(), QStringList{kRefusal});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    // Neither a dialog nor a save dialog may open before the refusal.
    QCOMPARE(m_shop->seam.modalShown, QStringList());
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList());
    QVERIFY(!QFile::exists(m_shop->folder() + "goods.xls"));
    QCOMPARE(stored(*m_shop, "商品管理"), goods);
    QCOMPARE(stored(*m_shop, "商品入库记录"), history);
}

void TestPeijiankucun::singleDelete_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QString>("goodsLeft");
    QTest::addColumn<QString>("historyLeft");

    const QString allGoods =
        "A100 仓库,A100 门店,B200 门店,C300 一分店,D400 仓库,F600 二分店,"
        "G700 仓库,门店-9 仓库";
    const QString goodsWithout =
        "A100 仓库,B200 门店,C300 一分店,D400 仓库,F600 二分店,"
        "G700 仓库,门店-9 仓库";
    const QString allHistory = "A100 仓库,A100 门店,B200 门店";
    // The rows below stop at each question in turn; only four "yes" answers remove the history of
    // A100 in both rooms, leaving only B200's.
    QTest::newRow("cancel at the first question")
        << "BitBtn1" << QList<bool>{false} << 1 << allGoods << allHistory;
    QTest::newRow("cancel at the second question")
        << "N2" << QList<bool>{true, false} << 2 << allGoods << allHistory;
    QTest::newRow("cancel at the third question")
        << "BitBtn1" << QList<bool>{true, true, false} << 3 << allGoods << allHistory;
    QTest::newRow("the history goes too, in every room")
        << "BitBtn1" << QList<bool>{true, true, true, true} << 4 << goodsWithout << "B200 门店";
    QTest::newRow("the history stays")
        << "N2" << QList<bool>{true, true, true, false} << 4 << goodsWithout << allHistory;
}

void TestPeijiankucun::singleDelete() {
    QFETCH(QString, command);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(QString, goodsLeft);
    QFETCH(QString, historyLeft);
    dock();
    selectRow("A100", "门店");
    m_shop->seam.answers = answers;
    run(command);
    const QString question = "确实要删除该商品的库存？该操作不可恢复！";
    const QStringList texts = {question, "为了防止错误操作，第二次进行核对：" + question,
                               "为了防止错误操作，第三次进行核对：" + question, kHistoryQuestion};
    const QStringList titles = {"提示", "再次核对", "再次核对", "询问"};
    // The number of questions shown proves where the delete stopped; a "no" ends it without asking
    // again.
    QCOMPARE(m_shop->seam.texts(), texts.mid(0, questions));
    for (int i = 0; i < questions; ++i) {
        QCOMPARE(m_shop->seam.messages[i].title, titles[i]);
        QCOMPARE(m_shop->seam.messages[i].kind, ui::MessageKind::Question);
    }
    QCOMPARE(stored(*m_shop, "商品管理"), goodsLeft);
    QCOMPARE(stored(*m_shop, "商品入库记录"), historyLeft);
    // The list and its totals show what is stored.
    QCOMPARE(listed().join(','), goodsLeft);
    // Deleting A100 in 门店 removes 5*20 = 100 from the purchase total: 560 - 100 = 460.
    QCOMPARE(w->Edit1->text(), QString(questions == 4 ? "460" : "560"));
}

void TestPeijiankucun::singleDeleteTakesTheRowChosenAtTheStart() {
    dock();
    selectRow("A100", "门店");
    InterruptingSeam seam;
    // While the questions wait the list is refreshed and the tab leaves and
    // comes back; the current row moves to the last one.
    QTabWidget* tabs = forms().main->RzPageControl1;
    const int tab = tabs->currentIndex();
    // The hook runs before every one of the four questions, so a refresh and a tab switch happen
    // between each pair of answers.
    seam.beforeAnswer = [&] {
        w->BitBtn7->click();
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(tab);
    };
    seam.answers = {true, true, true, false};
    ui::setSeam(&seam);
    w->BitBtn1->click();
    ui::setSeam(&m_shop->seam);
    QCOMPARE(seam.texts().size(), 4);
    // Only the row chosen before the first question goes, not the row that is current when the
    // last answer comes; 8 - 1 = 7 rows are left.
    QCOMPARE(m_shop->count("商品管理", "商品编号 = 'A100' and 当前库 = '门店'"), 0);
    QCOMPARE(m_shop->count("商品管理"), 7);
}

void TestPeijiankucun::singleDeleteOfAnEmptyList() {
    dock();
    w->Edit3->setText("没有");
    run("BitBtn1");
    // An empty list gets its own error and no questions at all.
    QCOMPARE(m_shop->seam.texts(), QStringList{"没有选中的记录，无法删除。"});
    QCOMPARE(m_shop->count("商品管理"), 8);
}

void TestPeijiankucun::deleteAll_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("goodsLeft");
    QTest::addColumn<int>("historyLeft");
    QTest::newRow("cancel at the third question") << QList<bool>{true, true, false} << 3 << 8 << 3;
    // With every answer yes, the 8 goods rows and the 3 stock-in rows all go.
    QTest::newRow("the history goes too") << QList<bool>{true, true, true, true} << 4 << 0 << 0;
    QTest::newRow("the history stays") << QList<bool>{true, true, true, false} << 4 << 0 << 3;
}

void TestPeijiankucun::deleteAll() {
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(int, goodsLeft);
    QFETCH(int, historyLeft);
    dock();
    // A search lists some rows; every row goes all the same.
    w->Edit3->setText("耳机");
    m_shop->seam.answers = answers;
    w->BitBtn9->click();
    const QString question = "确实要删除全部商品的库存？该操作不可恢复！";
    const QStringList texts = {question, "为了防止错误操作，第二次进行核对：" + question,
                               "为了防止错误操作，第三次进行核对：" + question,
                               kAllHistoryQuestion};
    const QStringList titles = {"提示", "再次核对", "再次核对", "询问"};
    QCOMPARE(m_shop->seam.texts(), texts.mid(0, questions));
    for (int i = 0; i < questions; ++i) QCOMPARE(m_shop->seam.messages[i].title, titles[i]);
    QCOMPARE(m_shop->count("商品管理"), goodsLeft);
    QCOMPARE(m_shop->count("商品入库记录"), historyLeft);
    // The list becomes empty only when the goods are gone, and then the purchase total reads 0.
    QCOMPARE(listed().isEmpty(), goodsLeft == 0);
    if (goodsLeft == 0) QCOMPARE(w->Edit1->text(), QString("0"));
}

void TestPeijiankucun::exportReadsBack() {
    dock();
    w->Edit3->setText("耳机");
    const QString path = m_shop->folder() + "goods.xls";
    // The queued file name answers the save dialog, which must be the one named "商品库存查询".
    m_shop->seam.saveFiles << path;
    w->EXCEL1->trigger();
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"商品库存查询"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    xls::WorkbookReader book;
    xls::SheetTable sheet;
    QVERIFY(book.open(path));
    QVERIFY(book.readSheet(0, &sheet));
    QCOMPARE(sheet.titles.value(0), QString("商品编号(条形码)"));
    // Only the two listed rows are written, so the export follows the search and not the whole
    // table.
    QCOMPARE(sheet.rows.size(), 2);
    QStringList codes;
    for (const auto& line : sheet.rows) codes << xls::cellText(line.value(0));
    // The row order in the sheet is not checked, only which codes it holds.
    codes.sort();
    QCOMPARE(codes, QStringList({"B200", "G700"}));
}

void TestPeijiankucun::commandsOpenTheirDialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    // A field missing from the dialog reads "name=?", so a renamed control fails the comparison
    // rather than being skipped.
    QTest::addColumn<QStringList>("fields");  // "name=text" of the dialog's controls
    QTest::newRow("new item") << "BitBtn4"
                              << "xinshangpin" << QStringList{};
    QTest::newRow("more units") << "BitBtn5"
                                << "zengjiashuliang"
                                << QStringList{"ComboBox3=仓库", "Edit6=A100", "Edit1=A100"};
    QTest::newRow("more units, menu")
        << "N1"
        << "zengjiashuliang" << QStringList{"ComboBox3=仓库", "Edit6=A100"};
    QTest::newRow("import") << "BitBtn11"
                            << "daorusp" << QStringList{};
    QTest::newRow("edit") << "BitBtn8"
                          << "xiugaikucun"
                          << QStringList{"Edit1=A100",   "ComboBox3=仓库", "ComboBox4=配件",
                                         "Edit2=数据线", "ComboBox1=条",   "Edit3=6",
                                         "Edit4=12",     "Edit5=1",        "ComboBox2=库存"};
    QTest::newRow("edit, menu") << "N3"
                                << "xiugaikucun" << QStringList{"Edit1=A100"};
    QTest::newRow("edit, double click") << "DBGridEh1"
                                        << "xiugaikucun" << QStringList{"Edit1=A100"};
    QTest::newRow("move") << "BitBtn10"
                          << "zhuanyishangpin"
                          << QStringList{"Edit1=A100", "Edit2=数据线", "Edit3=仓库", "Edit4=30",
                                         "Edit5="};
    QTest::newRow("move, menu") << "N5"
                                << "zhuanyishangpin" << QStringList{"Edit3=仓库"};
}

void TestPeijiankucun::commandsOpenTheirDialogs() {
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QStringList, fields);
    dock();
    // The search leaves both A100 rows listed, so selecting the 仓库 row tests that the dialog takes
    // the chosen row and not just the first with that code.
    w->Edit3->setText("数据线");
    selectRow("A100", "仓库");
    QStringList seen;
    // The script reads the fields while the dialog is modal and returns 0 to close it, so nothing
    // is written.
    m_shop->seam.modalScripts << [&](QDialog* shown) {
        for (const QString& field : fields) {
            const QString name = field.section('=', 0, 0);
            if (auto* edit = shown->findChild<QLineEdit*>(name))
                seen << name + "=" + edit->text();
            else if (auto* box = shown->findChild<QComboBox*>(name))
                seen << name + "=" + box->currentText();
            else
                seen << name + "=?";
        }
        return 0;
    };
    run(command);
    QCOMPARE(m_shop->seam.modalShown, QStringList{dialog});
    QCOMPARE(seen, fields);
    // A new item starts from every item listed.
    if (command == "BitBtn4") QCOMPARE(w->Edit3->text(), QString());
}

void TestPeijiankucun::aClosingDialogRefreshesTheListAndTotals() {
    dock();
    m_shop->seam.modalScripts << [](QDialog*) {
        Txinshangpin* newItem = forms().xinshangpin;
        newItem->ComboBox3->setCurrentText("门店");
        newItem->Edit1->setText("H800");
        newItem->Edit2->setText("支架");
        newItem->Edit3->setText("10");
        newItem->Edit4->setText("15");
        newItem->Edit5->setText("4");
        // Saving the new item H800 adds 10*4 = 40 to the purchase total and 15*4 = 60 to the sale
        // total.
        newItem->BitBtn1->click();
        return 0;
    };
    w->BitBtn4->click();
    QCOMPARE(m_shop->count("商品管理", "商品编号 = 'H800'"), 1);
    QVERIFY(listed().contains("H800 门店"));
    // 560 + 40 = 600 and 1409.7 + 60 = 1469.7, read once the dialog has closed, with no refresh
    // clicked.
    QCOMPARE(w->Edit1->text(), QString("600"));
    QCOMPARE(w->Edit2->text(), QString("1469.7"));
}

void TestPeijiankucun::theTabComingBackRefreshesTheList() {
    dock();
    QTabWidget* tabs = forms().main->RzPageControl1;
    const int tab = tabs->currentIndex();
    // The stored quantity changes behind the list's back, going from 20 to 40, which adds 5*20 =
    // 100 to the purchase total.
    m_shop->exec("update 商品管理 set 数量 = 40 where 商品编号 = 'A100' and 当前库 = '门店'");
    tabs->setCurrentIndex(0);
    // Leaving the tab does not refresh the list, so the old total still shows.
    QCOMPARE(w->Edit1->text(), QString("560"));
    tabs->setCurrentIndex(tab);
    // Coming back refreshes: purchase 560 + 100 = 660, sale 1409.7 + 10*20 = 1609.7.
    QCOMPARE(w->Edit1->text(), QString("660"));
    QCOMPARE(w->Edit2->text(), QString("1609.7"));
}

void TestPeijiankucun::paintingKeepsTheChosenRow() {
    dock();
    selectRow("B200", "门店");
    m_shop->exec("update 商品管理 set 数量 = 40 where 商品编号 = 'A100' and 当前库 = '门店'");
    // Repainting must neither requery nor move the current row; the total still shows the old 560.
    w->repaint();
    w->DBGridEh1->viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(currentRow(), QString("B200 门店"));
    QCOMPARE(w->Edit1->text(), QString("560"));
}

void TestPeijiankucun::goodsSale_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("docked");
    QTest::newRow("with the right") << QStringList{"商品销售"} << true;
    QTest::newRow("without it") << QStringList{} << false;
}

void TestPeijiankucun::goodsSale() {
    QFETCH(QStringList, rights);
    QFETCH(bool, docked);
    dock(kOperator, rights);
    w->BitBtn6->click();
    // With the 商品销售 right the sale tab docks and becomes current; without it the stock tab stays
    // current and nothing docks.
    QCOMPARE(forms().main->TabDocked(5), docked);
    QTabWidget* tabs = forms().main->RzPageControl1;
    QCOMPARE(tabs->tabText(tabs->currentIndex()),
             docked ? QString("商品销售") : QString("商品库存管理"));
    // cleanup() undocks only tab 4, so the sale tab is undocked here.
    forms().main->Undock(5);
}

QTEST_MAIN(TestPeijiankucun)
#include "tst_peijiankucun.moc"
