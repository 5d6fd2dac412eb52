// The reference lists, store rooms and salespeople: the add dialogs, deleting
// one value and emptying a list.
#include <QtTest>

#include "admin/kumingfrm.h"
#include "admin/xiangmufrm.h"
#include "admin/yewuyuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

QWidget* windowNamed(const QString& name) {
    if (name == QLatin1String("xiangmu")) return static_cast<QWidget*>(forms().xiangmu);
    if (name == QLatin1String("kuming")) return static_cast<QWidget*>(forms().kuming);
    return static_cast<QWidget*>(forms().yewuyuan);
}

// The window comes from forms() and is never deleted here; it is shown before the pointer is
// returned so later findChild calls and button clicks act on a visible window.
QWidget* showWindow(const QString& name) {
    QWidget* window = windowNamed(name);
    window->show();
    return window;
}

// QVERIFY2 returns only from this helper, which is why it returns void. When the button is
// missing, the test is marked failed with the button's name as the message, and the caller goes on
// past the click.
void click(QWidget* window, const QString& button) {
    auto* b = window->findChild<QPushButton*>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

// Reads every record of the query's current result in record order, taking the named column as
// text. An empty result gives an empty list. For example, after the add dialog saves "新值", query
// 20 gives {"新值"}.
QStringList listValues(int query, const QString& column) {
    QStringList values;
    db::Query* q = DM1()->ADOQuery(query);
    for (int row = 0; row < q->recordCount(); ++row) values << q->value(row, column).toString();
    return values;
}

// Selects the row of `value` in the window's grid, as a click would.
void selectInGrid(ui::DataGrid* grid, const QString& value) {
    // Scans row by row and then column by column, so the first matching cell wins and the current
    // index lands on that cell's own column. QFAIL returns only from this helper, so a caller that
    // goes on clicking acts on whatever row was current before.
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->index(row, column).data().toString() == value) {
                grid->setCurrentIndex(grid->model()->index(row, column));
                return;
            }
    QFAIL(qPrintable(QStringLiteral("not in the grid: ") + value));
}

// Starts the program with the eight lists empty (the delivered database has
// some seed values).
bool startWithEmptyLists(ShopFixture& shop) {
    // A failed start returns false before any delete runs, so the caller's QVERIFY stops the test.
    // Names are bracketed for the SQL and decoded with fromUtf8 because the literals are UTF-8
    // byte strings.
    if (!shop.start()) return false;
    for (const char* table :
         {"颜色", "商家", "机型", "入库原因", "出库原因", "配件类型", "库房名称", "业务员"})
        shop.exec(QStringLiteral("delete from [%1]").arg(QString::fromUtf8(table)));
    return true;
}

}  // namespace

// Every slot builds its own ShopFixture, so no rows or messages carry over from one slot or data
// row to the next.
class TestReferenceLists : public QObject {
    Q_OBJECT
  private slots:
    void addDialog_data();
    void addDialog();
    void brandAndModelPairs_data();
    void brandAndModelPairs();
    void storeRoomCheckedWhenLeavingTheField();
    void emptyingAList_data();
    void emptyingAList();
    void deletingAValueLeavesRowsThatNameIt_data();
    void deletingAValueLeavesRowsThatNameIt();
    void deletingFromAnEmptyList_data();
    void deletingFromAnEmptyList();
    void salespeopleSortAndFind();
    void listWindowsShowTheirColumns();
};

// Each row gives the list window, the button that opens the add dialog, that dialog's object name
// and save button, the table and column written, the query index whose records the window's list
// reads, and the three expected message texts. In the 库房 row, BitBtn4 is both the add button and
// the save button.
void TestReferenceLists::addDialog_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("addButton");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("saveButton");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("query");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("duplicateText");
    QTest::addColumn<QString>("successText");

    QTest::newRow("颜色") << "xiangmu"
                          << "BitBtn1"
                          << "xinyanse"
                          << "BitBtn1"
                          << "颜色"
                          << "颜色" << 20 << "颜色不能为空！"
                          << "此颜色已经存在！"
                          << "新增颜色成功！";
    QTest::newRow("供应商") << "xiangmu"
                            << "BitBtn4"
                            << "xinjgongying"
                            << "BitBtn1"
                            << "商家"
                            << "供应商家" << 21 << "供应商不能为空！"
                            << "此供应商已经存在！"
                            << "新增供应商成功！";
    QTest::newRow("入库原因") << "xiangmu"
                              << "BitBtn7"
                              << "xinruyuan"
                              << "BitBtn1"
                              << "入库原因"
                              << "入库原因" << 23 << "入库原因不能为空！"
                              << "此入库原因已经存在！"
                              << "新增入库原因成功！";
    QTest::newRow("出库原因") << "xiangmu"
                              << "BitBtn9"
                              << "xinchuyuan"
                              << "BitBtn1"
                              << "出库原因"
                              << "出库原因" << 24 << "出库原因不能为空！"
                              << "此出库原因已经存在！"
                              << "新增出库原因成功！";
    QTest::newRow("配件") << "xiangmu"
                          << "BitBtn11"
                          << "xinpeijian"
                          << "BitBtn1"
                          << "配件类型"
                          << "配件类型" << 25 << "配件类型不能为空！"
                          << "此配件类型已经存在！"
                          << "新增配件类型成功！";
    QTest::newRow("库房") << "kuming"
                          << "BitBtn4"
                          << "xinkufang"
                          << "BitBtn4"
                          << "库房名称"
                          << "库房名称" << 18 << "库房名称不能为空！"
                          << "该库房名称已经存在！请重新设定一个新的库房名称！"
                          << "新增库房名称成功！";
    QTest::newRow("业务员") << "yewuyuan"
                            << "BitBtn1"
                            << "xinyewu"
                            << "BitBtn1"
                            << "业务员"
                            << "业务员" << 52 << "业务员不能为空！"
                            << "此业务员已经存在！"
                            << "新增业务员成功！";
}

// Blanks count as empty, the value is stored trimmed, the list shows it at
// once, and the same value with blanks is a duplicate.
void TestReferenceLists::addDialog() {
    QFETCH(QString, window);
    QFETCH(QString, addButton);
    QFETCH(QString, dialog);
    QFETCH(QString, saveButton);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, query);
    QFETCH(QString, emptyText);
    QFETCH(QString, duplicateText);
    QFETCH(QString, successText);

    // The lists start empty, so every count below is measured from zero.
    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    QWidget* list = showWindow(window);
    // `ran` proves the script was actually used. If the dialog never opened, none of the checks
    // inside would run, and the test would pass with nothing checked.
    bool ran = false;
    // The script has to be queued before the click at the end of this test, because that click
    // opens the dialog the script receives as `d`.
    shop.seam.modalScripts << [&](QDialog* d) {
        ran = true;
        // The checks sit in an immediately called lambda because QCOMPARE and QVERIFY return from
        // the enclosing function on failure. A failure therefore leaves only this block, and the
        // script still reaches its return.
        [&] {
            QCOMPARE(d->objectName(), dialog);
            auto* edit1 = d->findChild<QLineEdit*>("Edit1");
            auto* save = d->findChild<QPushButton*>(saveButton);
            QVERIFY(edit1 && save);
            QCOMPARE(save->text(), QStringLiteral("保存"));

            // Three spaces alone must be refused as empty, with an error under the title "提示", and
            // nothing must be written to the table.
            edit1->setText("   ");
            save->click();
            QCOMPARE(shop.seam.last().text, emptyText);
            QCOMPARE(shop.seam.last().title, QStringLiteral("提示"));
            QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
            QCOMPARE(shop.count(table), 0);

            // The value "  新值 " is stored as "新值". The window's query must already show it, and
            // the edit is cleared after a successful save.
            edit1->setText("  新值 ");
            QTest::keyClick(edit1, Qt::Key_Return);  // Enter saves
            QCOMPARE(shop.seam.last().text, successText);
            QVERIFY(shop.seam.last().autoClose);
            QCOMPARE(shop.rows(QStringLiteral("select [%1] from [%2]").arg(column, table)),
                     QList<QStringList>{{"新值"}});
            QCOMPARE(listValues(query, column), QStringList{"新值"});
            QVERIFY(edit1->text().isEmpty());

            // "新值 " trims to the stored "新值", so it is refused as a duplicate. The count stays at
            // 1, and the edit is cleared after the refusal too.
            edit1->setText("新值 ");
            save->click();
            QCOMPARE(shop.seam.last().text, duplicateText);
            QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
            QCOMPARE(shop.count(table), 1);
            QVERIFY(edit1->text().isEmpty());
        }();
        // The return is outside the checking lambda, so it happens even when a check failed.
        return int(QDialog::Rejected);
    };
    click(list, addButton);
    QVERIFY(ran);
}

// Every row runs against one seeded pair, 华为/P60, and `pairs` is the expected row count
// afterwards. The rows show that blanks are trimmed and that letter case is ignored ("p60" counts
// as a duplicate), while the same model under another brand is new.
void TestReferenceLists::brandAndModelPairs_data() {
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pairs");

    QTest::newRow("second model of a known brand") << "华为"
                                                   << "Mate60"
                                                   << "新增品牌型号成功！" << 2;
    QTest::newRow("same model under another brand") << "小米"
                                                    << "P60"
                                                    << "新增品牌型号成功！" << 2;
    QTest::newRow("existing pair, with blanks") << " 华为"
                                                << "P60 "
                                                << "此品牌型号已经存在！" << 1;
    QTest::newRow("existing pair, other case") << "华为"
                                               << "p60"
                                               << "此品牌型号已经存在！" << 1;
    QTest::newRow("no model") << "华为"
                              << "  "
                              << "品牌或型号不能为空！" << 1;
    QTest::newRow("no brand") << ""
                              << "P70"
                              << "品牌或型号不能为空！" << 1;
}

void TestReferenceLists::brandAndModelPairs() {
    QFETCH(QString, brand);
    QFETCH(QString, model);
    QFETCH(QString, message);
    QFETCH(int, pairs);

    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    // The single existing pair that the duplicate rows collide with.
    shop.exec("insert into 机型 (机型, 型号) values ('华为', 'P60')");
    QWidget* list = showWindow("xiangmu");
    shop.seam.modalScripts << [&](QDialog* d) {
        auto* edit1 = d->findChild<QLineEdit*>("Edit1");
        auto* edit2 = d->findChild<QLineEdit*>("Edit2");
        edit1->setText(brand);
        // Return in the brand edit only moves on to the model edit; Return in the model edit is
        // what saves.
        QTest::keyClick(edit1, Qt::Key_Return);  // on to the model
        edit2->setText(model);
        QTest::keyClick(edit2, Qt::Key_Return);  // saves
        return int(QDialog::Rejected);
    };
    click(list, "BitBtn6");
    QCOMPARE(shop.seam.last().text, message);
    QCOMPARE(shop.count("机型"), pairs);
    // The window's query must match the table at once, with no reopen.
    QCOMPARE(DM1()->ADOQuery22->recordCount(), pairs);
    // Only on success, checks that exactly one row holds the trimmed pair. For example, 小米 with
    // "P60" adds one 小米/P60 row beside 华为/P60.
    if (pairs == 2)
        QCOMPARE(shop.count("机型", "机型 = :b and 型号 = :m",
                            {{"b", brand.trimmed()}, {"m", model.trimmed()}}),
                 1);
}

// The store room name is checked when the edit loses focus, before any save button is pressed.
void TestReferenceLists::storeRoomCheckedWhenLeavingTheField() {
    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    shop.exec("insert into 库房名称 (库房名称) values ('一号库')");
    QWidget* list = showWindow("kuming");
    shop.seam.modalScripts << [&](QDialog* d) {
        auto* edit1 = d->findChild<QLineEdit*>("Edit1");
        edit1->setText("二号库");
        // A synthetic FocusOut with a Tab reason is sent straight to the edit, so no real focus
        // change is needed. The same event object is sent twice.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit1, &leave);
        // A new name gives no message at all. The check is wrapped in a lambda so that a failure
        // still lets the script return.
        [&] { QVERIFY(shop.seam.messages.isEmpty()); }();
        edit1->setText("一号库");
        QCoreApplication::sendEvent(edit1, &leave);
        [&] {
            QCOMPARE(shop.seam.last().text,
                     QStringLiteral("该库房名称已经存在！请重新设定一个新的库房名称！"));
            // A name that already exists is reported and then wiped from the edit.
            QVERIFY(edit1->text().isEmpty());
        }();
        return int(QDialog::Rejected);
    };
    click(list, "BitBtn4");
    // The script rejects the dialog without clicking save, so only the seeded 一号库 remains.
    QCOMPARE(shop.count("库房名称"), 1);
}

// Each row gives the empty-list button on the xiangmu window, the table, the word used inside the
// question and result texts, and the query index that shows the list.
void TestReferenceLists::emptyingAList_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("query");

    QTest::newRow("颜色") << "BitBtn13"
                          << "颜色"
                          << "颜色" << 20;
    QTest::newRow("供应商") << "BitBtn14"
                            << "商家"
                            << "供应商" << 21;
    QTest::newRow("品牌型号") << "BitBtn15"
                              << "机型"
                              << "品牌型号" << 22;
    QTest::newRow("入库原因") << "BitBtn16"
                              << "入库原因"
                              << "入库原因" << 23;
    QTest::newRow("出库原因") << "BitBtn17"
                              << "出库原因"
                              << "出库原因" << 24;
    QTest::newRow("配件") << "BitBtn18"
                          << "配件类型"
                          << "配件" << 25;
}

// Refused to others before any question; the administrator is asked three
// times, and a Cancel at the third keeps the list.
void TestReferenceLists::emptyingAList() {
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, word);
    QFETCH(int, query);

    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    // The stored column differs from the table name only for 商家, whose column is 供应商家. For
    // example, 入库原因 maps to 入库原因.
    const QString column = table == "商家" ? "供应商家" : table == "机型" ? "机型" : table;
    for (const char* value : {"甲", "乙"})
        shop.exec(QStringLiteral("insert into [%1] ([%2]) values (:v)").arg(table, column),
                  {{"v", QString::fromUtf8(value)}});
    QWidget* list = showWindow("xiangmu");

    // A user who holds the 手机基本信息设置 right but is not the administrator gets only the refusal. No
    // question is asked and both rows stay.
    shop.loginAs("张三", {"手机基本信息设置"});
    click(list, button);
    QCOMPARE(shop.seam.texts(),
             QStringList{"只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！"});
    QCOMPARE(shop.seam.last().title, QStringLiteral("提示"));
    QCOMPARE(shop.count(table), 2);

    shop.seam.clear();
    shop.loginAs(kAdministrator);
    // The answers are used in order: yes, yes, then no at the third question. So all three
    // questions appear, each prefixed differently, and nothing is deleted.
    shop.seam.answers = {true, true, false};
    click(list, button);
    const QString question = QStringLiteral("确实要删除全部%1？该操作不可恢复！").arg(word);
    QCOMPARE(shop.seam.texts(),
             (QStringList{question, "再次询问：" + question, "第三次询问：" + question}));
    for (const RecordedMessage& m : shop.seam.messages) {
        QCOMPARE(m.title, QStringLiteral("删除询问"));
        QCOMPARE(m.kind, ui::MessageKind::Question);
    }
    QCOMPARE(shop.count(table), 2);
    // The window's query still holds both rows, so the cancelled path did not refresh it into a
    // wrong state.
    QCOMPARE(DM1()->ADOQuery(query)->recordCount(), 2);

    // Still logged in as the administrator, a second click with no answers queued must run through
    // to the end. It must empty both the table and the window's query and report with an
    // Information message.
    shop.seam.clear();
    click(list, button);
    QCOMPARE(shop.seam.last().text, word + "全部删除！");
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Information);
    QCOMPARE(shop.count(table), 0);
    QCOMPARE(DM1()->ADOQuery(query)->recordCount(), 0);
}

// Each row says where the grid sits (the tab sheet is empty when the grid is directly on the
// window), which button deletes, the question and its title, and an optional follow-up tip. It
// also gives a work table and column holding one row that names the deleted value. An empty `tip`
// means the question must be the only message.
void TestReferenceLists::deletingAValueLeavesRowsThatNameIt_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("usingTable");
    QTest::addColumn<QString>("usingColumn");

    const QString ask = "删除询问";
    QTest::newRow("颜色") << "xiangmu"
                          << "TabSheet1"
                          << "DBGridEh2"
                          << "BitBtn2"
                          << "颜色"
                          << "颜色"
                          << "确实要删除选中的颜色？该操作不可恢复！" << ask << ""
                          << "库存资料"
                          << "颜色";
    QTest::newRow("供应商") << "xiangmu"
                            << "TabSheet2"
                            << "DBGridEh3"
                            << "BitBtn3"
                            << "商家"
                            << "供应商家"
                            << "确实要删除选中的供应商？该操作不可恢复！" << ask << ""
                            << "库存资料"
                            << "供应商";
    QTest::newRow("品牌型号") << "xiangmu"
                              << "TabSheet3"
                              << "DBGridEh1"
                              << "BitBtn5"
                              << "机型"
                              << "机型"
                              << "确实要删除选中的品牌型号？该操作不可恢复！" << ask << ""
                              << "库存资料"
                              << "机型";
    QTest::newRow("入库原因") << "xiangmu"
                              << "TabSheet4"
                              << "DBGridEh4"
                              << "BitBtn8"
                              << "入库原因"
                              << "入库原因"
                              << "确实要删除选中的入库原因？该操作不可恢复！" << ask << ""
                              << "库存资料"
                              << "入库原因";
    QTest::newRow("出库原因") << "xiangmu"
                              << "TabSheet5"
                              << "DBGridEh5"
                              << "BitBtn10"
                              << "出库原因"
                              << "出库原因"
                              << "确实要删除选中的出库原因？该操作不可恢复！" << ask << ""
                              << "出库明细"
                              << "出库原因";
    QTest::newRow("配件") << "xiangmu"
                          << "TabSheet6"
                          << "DBGridEh6"
                          << "BitBtn12"
                          << "配件类型"
                          << "配件类型"
                          << "确实要删除选中的配件？该操作不可恢复！" << ask << ""
                          << "库存资料"
                          << "配件";
    QTest::newRow("库房") << "kuming"
                          << ""
                          << "DBGridEh1"
                          << "BitBtn3"
                          << "库房名称"
                          << "库房名称"
                          << "确实删除选中的库房？该操作不可恢复！"
                          << "删除提示"
                          << "删除库房成功！"
                          << "库存资料"
                          << "当前库";
    QTest::newRow("业务员") << "yewuyuan"
                            << ""
                            << "DBGridEh1"
                            << "BitBtn2"
                            << "业务员"
                            << "业务员"
                            << "确实删除该业务员？该操作不可恢复！" << ask << "删除成功！"
                            << "出库明细"
                            << "业务员";
}

// The selected value goes; rows of the work tables that name it stay as they were.
void TestReferenceLists::deletingAValueLeavesRowsThatNameIt() {
    QFETCH(QString, window);
    QFETCH(QString, tab);
    QFETCH(QString, grid);
    QFETCH(QString, button);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(QString, tip);
    QFETCH(QString, usingTable);
    QFETCH(QString, usingColumn);

    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    // Three values are inserted in order, so rowid order is 甲, 乙, 丙 and the selected value sits in
    // the middle.
    for (const char* value : {"甲", "乙", "丙"})
        shop.exec(QStringLiteral("insert into [%1] ([%2]) values (:v)").arg(table, column),
                  {{"v", QString::fromUtf8(value)}});
    // A work-table row with 串码 860001 that names 乙 in the row's column.
    shop.exec(QStringLiteral("insert into [%1] (串码, [%2]) values ('860001', '乙')")
                  .arg(usingTable, usingColumn));
    QWidget* list = showWindow(window);
    // The xiangmu grids sit inside tab sheets, while the other two windows hold their grid
    // directly.
    QWidget* parent = tab.isEmpty() ? list : list->findChild<QWidget*>(tab);
    QVERIFY(parent);
    auto* view = parent->findChild<ui::DataGrid*>(grid);
    QVERIFY(view);
    selectInGrid(view, "乙");

    // The first click is answered No, so all three values must survive.
    shop.seam.answers = {false};
    click(list, button);
    QCOMPARE(shop.count(table), 3);

    shop.seam.clear();
    // The second click must ask the row's question with the row's title, then delete 乙.
    click(list, button);
    QCOMPARE(shop.seam.messages.first().text, question);
    QCOMPARE(shop.seam.messages.first().title, title);
    if (tip.isEmpty())
        QCOMPARE(shop.seam.messages.size(), 1);
    else
        QCOMPARE(shop.seam.last().text, tip);
    // Ordering by rowid keeps insertion order, so the survivors are exactly 甲 then 丙.
    QCOMPARE(shop.rows(QStringLiteral("select [%1] from [%2] order by rowid").arg(column, table)),
             (QList<QStringList>{{"甲"}, {"丙"}}));
    // The grid must reload to the two remaining values without being reopened.
    QCOMPARE(view->model()->rowCount(), 2);
    // The referencing row still names 乙, so deleting a value never touches the rows that use it.
    QCOMPARE(shop.rows(QStringLiteral("select [%1] from [%2]").arg(usingColumn, usingTable)),
             QList<QStringList>{{"乙"}});
}

// On an empty list, 颜色 and 业务员 still ask, and then surface an error from below the window. The 库房
// window shows nothing at all.
void TestReferenceLists::deletingFromAnEmptyList_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("messages");

    QTest::newRow("颜色: question, then the data layer's error") << "xiangmu"
                                                                 << "BitBtn2" << 2;
    QTest::newRow("业务员: question, then the data layer's error") << "yewuyuan"
                                                                   << "BitBtn2" << 2;
    QTest::newRow("库房: nothing asked") << "kuming"
                                         << "BitBtn3" << 0;
}

void TestReferenceLists::deletingFromAnEmptyList() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, messages);

    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    click(showWindow(window), button);
    QCOMPARE(shop.seam.messages.size(), messages);
    // Kinds are only checked when messages are expected: the first must be the question and the
    // last the error.
    if (messages > 0) {
        QCOMPARE(shop.seam.messages.first().kind, ui::MessageKind::Question);
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    }
}

// A click on the title sorts the salespeople; the row selected in the sorted
// grid is the one deleted, and Ctrl+F finds a name.
void TestReferenceLists::salespeopleSortAndFind() {
    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    // The names are inserted in the reverse of the order expected after sorting. Shown unsorted,
    // they would not match the later comparison.
    for (const char* name : {"王五", "李四", "张三"})
        shop.exec("insert into 业务员 (业务员) values (:v)", {{"v", QString::fromUtf8(name)}});
    QWidget* window = showWindow("yewuyuan");
    auto* grid = window->findChild<ui::DataGrid*>("DBGridEh1");
    QVERIFY(grid);
    QCOMPARE(grid->toolTip(), QStringLiteral("单击列头可实现排序"));
    // Walks the grid's columns from 0 until one shows the 业务员 field, so that field must be present
    // in the grid.
    int column = 0;
    while (grid->fieldOfColumn(column) != QStringLiteral("业务员")) ++column;
    QHeaderView* header = grid->horizontalHeader();
    // The click lands 5 pixels inside the section's left edge, at half the header's height, on the
    // header viewport, as a mouse click on the title would.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    // Reads the names in the grid's display order, not the table's order.
    auto shown = [&] {
        QStringList names;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            names << grid->model()->index(row, column).data().toString();
        return names;
    };
    QCOMPARE(shown(), (QStringList{"张三", "李四", "王五"}));

    // The queued input "王" answers the find prompt that Ctrl+F opens, and the current cell moves
    // to 王五.
    shop.seam.inputs << "王";
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("王五"));

    // Row 0 of the sorted grid is 张三, the last one inserted. Its deletion shows that the sorted
    // row, not the row at the same position in the table, is removed.
    grid->setCurrentIndex(grid->model()->index(0, column));
    click(window, "BitBtn2");
    QCOMPARE(shop.seam.last().text, QStringLiteral("删除成功！"));
    // In rowid order, 王五 then 李四 remain, while the grid keeps its sort and shows 李四 before 王五.
    QCOMPARE(shop.rows("select 业务员 from 业务员 order by rowid"),
             (QList<QStringList>{{"王五"}, {"李四"}}));
    QCOMPARE(shown(), (QStringList{"李四", "王五"}));
}

// The xiangmu window opens on its first tab, the third tab is titled 品牌型号, and the model grid's
// first two headers read 品牌 and 型号. The store room grid shows its name field and hides id.
void TestReferenceLists::listWindowsShowTheirColumns() {
    ShopFixture shop;
    QVERIFY(startWithEmptyLists(shop));
    shop.exec("insert into 库房名称 (库房名称) values ('一号库')");
    QWidget* xiangmu = showWindow("xiangmu");
    auto* tabs = xiangmu->findChild<QTabWidget*>("PageControl1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(2), QStringLiteral("品牌型号"));
    auto* models = xiangmu->findChild<ui::DataGrid*>("DBGridEh1");
    QCOMPARE(models->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("品牌"));
    QCOMPARE(models->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("型号"));

    auto* rooms = showWindow("kuming")->findChild<ui::DataGrid*>("DBGridEh1");
    QVERIFY(rooms->isFieldShown("库房名称"));
    QVERIFY(!rooms->isFieldShown("id"));
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReferenceLists)
#include "tst_referencelists.moc"
