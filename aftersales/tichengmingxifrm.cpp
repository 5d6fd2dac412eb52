/*
 * Shows the rows behind the commission report in three tabs: phone lines, goods sales and SIM
 * sales. They come from the DM1 queries that Ttichengbaobiao fills. Each tab's context menu can
 * export its grid or change the 提成 of the current row. A change asks for confirmation and a new
 * value, then updates that one row by its key. After that it re-reads the list and the report's
 * sums query of the same kind, so the detail and the report agree. The CommissionList given to
 * each tab ties together the word used in the question, the list query, the table, the key column,
 * the list field holding the key, and the sums query.
 */
#include "aftersales/tichengmingxifrm.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

const QString kCommission = QStringLiteral("提成");

QAction* item(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

// The answer of the input box: trimmed, empty for 0; a text that is no
// number is refused.
double commissionOf(const QString& answer) {
    // Blank or all-space input counts as "0". Text that is no number, such as "abc", throws before
    // any update, so the row keeps its old value.
    const QString text = answer.trimmed().isEmpty() ? QStringLiteral("0") : answer.trimmed();
    bool ok = false;
    const double value = db::toNumber(text, &ok);
    if (!ok) throw db::DbError(QStringLiteral("“%1”不是有效的数值，提成没有修改。").arg(text));
    return value;
}

}  // namespace

Ttichengmingxi::Ttichengmingxi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("tichengmingxi"));
    setWindowTitle(QStringLiteral("业务员提成明细"));
    RzPageControl1 = ui::Named<QTabWidget>(this, QStringLiteral("RzPageControl1"));
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    DBGridEh2 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh2"));
    DBGridEh3 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh3"));
    // Each grid sits alone on a page of its own, in the order phones, goods, SIM cards.
    RzPageControl1->addTab(tab(DBGridEh1), QStringLiteral("手机出库/销售提成明细"));
    RzPageControl1->addTab(tab(DBGridEh2), QStringLiteral("商品销售提成明细"));
    RzPageControl1->addTab(tab(DBGridEh3), QStringLiteral("号卡销售提成明细"));
    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N1 = item(PopupMenu1, "N1", QStringLiteral("导出到EXCEL"));
    N2 = item(PopupMenu1, "N2", QStringLiteral("修改手机销售提成"));
    PopupMenu2 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu2"));
    N3 = item(PopupMenu2, "N3", QStringLiteral("导出到EXCEL"));
    N4 = item(PopupMenu2, "N4", QStringLiteral("修改商品销售提成"));
    PopupMenu3 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu3"));
    N5 = item(PopupMenu3, "N5", QStringLiteral("导出到EXCEL"));
    N6 = item(PopupMenu3, "N6", QStringLiteral("修改号卡销售提成"));
    // Every export in this window uses this timer.
    Timerguanbi = ui::MakeTimerguanbi(this);
    (new QVBoxLayout(this))->addWidget(RzPageControl1);
    resize(1100, 600);
    setUpGrids();

    const TDM1* dm = DM1();
    // Phone lines are keyed by their 编号 in both the table and the list. Goods and SIM lines share
    // a sale's number, so they are matched by rowid, which the list carries under the alias 记录号.
    setUpMenu(DBGridEh1, PopupMenu1, N1, N2, QStringLiteral("业务员手机销售提成明细"),
              {QStringLiteral("手机"), dm->ADOQuery54, QStringLiteral("出库明细"),
               QStringLiteral("编号"), QStringLiteral("编号"), dm->ADOQuery42});
    setUpMenu(DBGridEh2, PopupMenu2, N3, N4, QStringLiteral("业务员商品销售提成明细"),
              {QStringLiteral("商品"), dm->ADOQuery55, QStringLiteral("商品销售记录"),
               QStringLiteral("rowid"), QStringLiteral("记录号"), dm->ADOQuery43});
    setUpMenu(DBGridEh3, PopupMenu3, N5, N6, QStringLiteral("业务员号卡销售提成明细"),
              {QStringLiteral("号卡"), dm->ADOQuery56, QStringLiteral("号卡销售记录"),
               QStringLiteral("rowid"), QStringLiteral("记录号"), dm->ADOQuery53});
}

QWidget* Ttichengmingxi::tab(ui::DataGrid* grid) {
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(grid);
    return page;
}

void Ttichengmingxi::setUpGrids() {
    DBGridEh1->setDataSource(DM1()->DataSource54);
    DBGridEh1->setColumns({{"当前库", {}},
                           {"出库单号", {}},
                           {"出库日期", {}},
                           {"串码", {}},
                           {"机型", "型号"},
                           {"配件", {}},
                           {"售价", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"出库原因", {}},
                           {"会员卡号", {}},
                           {"顾客名称", "顾客姓名"},
                           {"联系电话", {}},
                           {"业务员", {}},
                           {"提成", {}},
                           {"备注", {}}});
    // The phone footer counts the serials and sums both the price and the commission.
    DBGridEh1->setFooterText("出库日期", "合计数量");
    DBGridEh1->setFooterCount("串码");
    DBGridEh1->setFooterText("配件", "合计");
    DBGridEh1->setFooterSum("售价");
    DBGridEh1->setFooterSum("提成");

    DBGridEh2->setDataSource(DM1()->DataSource55);
    DBGridEh2->setColumns({{"商品编号", "商品编号(条形码)"},
                           {"商品名称", {}},
                           {"单位", {}},
                           {"售价", {}},
                           {"数量", {}},
                           {"总售价", {}},
                           {"日期", {}},
                           {"会员卡号", {}},
                           {"会员姓名", "顾客姓名"},
                           {"联系电话", {}},
                           {"业务员", {}},
                           {"提成", {}},
                           {"备注", {}}});
    DBGridEh2->setFooterText("商品编号", "合计");
    // The goods footer sums the quantity, the total price and the commission.
    for (const char* field : {"数量", "总售价", "提成"})
        DBGridEh2->setFooterSum(QString::fromUtf8(field));

    DBGridEh3->setDataSource(DM1()->DataSource56);
    DBGridEh3->setColumns({{"号码", {}},
                           {"卡号", {}},
                           {"售价", {}},
                           {"姓名", {}},
                           {"住址", {}},
                           {"运营商", {}},
                           {"业务员", {}},
                           {"提成", {}},
                           {"日期", {}},
                           {"备注", {}},
                           {"经手人", "经办人"}});
    DBGridEh3->setFooterText("号码", "合计");
    DBGridEh3->setFooterSum("售价");
    DBGridEh3->setFooterSum("提成");
}

void Ttichengmingxi::setUpMenu(ui::DataGrid* grid, QMenu* menu, QAction* exportItem,
                               QAction* changeItem, const QString& fileName,
                               const CommissionList& list) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the clicked point, mapped from grid to screen coordinates.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    connect(exportItem, &QAction::triggered, this, [this, grid, fileName] {
        ExportGridToFile(grid, fileName, Timerguanbi, QStringLiteral("数据导出成功！"));
    });
    // The list is captured by value, so each change item keeps its own table, keys and queries.
    connect(changeItem, &QAction::triggered, this, [this, list] { ChangeCommission(list); });
}

// Every showing opens on the phone tab.
void Ttichengmingxi::FormShow() { RzPageControl1->setCurrentIndex(0); }

// On an empty list nothing happens. The row is written back alone (the
// key of a phone line, the rowid of a goods or SIM line); the list shows its
// new value and the report's sum of that kind is read again.
void Ttichengmingxi::ChangeCommission(const CommissionList& list) {
    db::Query* rows = list.rows;
    // A closed list or one with no current row offers nothing to change, so no question is asked.
    if (!rows->active() || rows->eof()) return;
    if (!ui::Ask(this, QStringLiteral("请您确认：确实要修改%1销售提成吗？").arg(list.kind),
                 QStringLiteral("询问")))
        return;
    // The current commission is offered as the starting text of the input.
    QString answer = db::displayText(rows->field(kCommission));
    ui::seam().inputText(this, QStringLiteral("请输入"),
                         QStringLiteral("请输入新的提成") + QString(10, QLatin1Char(' ')), &answer);
    ui::RunStatements(this, [&] {
        const double commission = commissionOf(answer);
        // The table and the key column are put into the SQL text, while the new value and the
        // row's key are bound as parameters.
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("update %1 set 提成 = :提成 where %2 = :key")
                     .arg(list.table, list.keyColumn),
                 {{QStringLiteral("提成"), commission},
                  {QStringLiteral("key"), rows->field(list.keyField)}});
        // The list is re-read to show the new value, and the sums query is reopened with its
        // existing SQL so the report's total follows the change.
        rows->requery();
        list.sums->close();
        list.sums->open();
    });
}
