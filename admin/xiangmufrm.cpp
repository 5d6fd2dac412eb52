/*
 * A tabbed dialog for six basic lists: colours, suppliers, brand models, stock-in reasons,
 * stock-out reasons and accessories. Each tab holds a grid over the list's query and three
 * buttons: add, delete one and delete all. m_tabs and kControls are parallel, both indexed by tab
 * number. m_tabs gives the list, its word for messages and its add dialog, and kControls gives the
 * widget names and captions. FormShow opens every list. Delete one removes the grid's current row
 * after one question. Delete all is allowed only to the administrator, who must confirm three
 * times; it then empties the table and reloads the list.
 */
#include "admin/xiangmufrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/xinchuyuanfrm.h"
#include "admin/xinjgongyingfrm.h"
#include "admin/xinjpinpaifrm.h"
#include "admin/xinpeijianfrm.h"
#include "admin/xinruyuanfrm.h"
#include "admin/xinyansefrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

namespace {

// Per tab, in tab order: sheet caption, grid, buttons (name and caption) of
// add, delete one and delete all.
struct TabControls {
    // Every field is a UTF-8 literal, turned into a QString with QString::fromUtf8 where it is
    // used.
    const char* caption;
    const char* grid;
    const char* addName;
    const char* addCaption;
    const char* deleteName;
    const char* deleteCaption;
    const char* deleteAllName;
    const char* deleteAllCaption;
};

// Row i must describe the same tab as m_tabs[i], because makeTab reads kControls[number]. m_tabs
// may hold no more entries than the six rows here.
const TabControls kControls[] = {
    {"颜色", "DBGridEh2", "BitBtn1", "新增颜色", "BitBtn2", "删除单个颜色", "BitBtn13",
     "删除全部颜色"},
    {"供应商", "DBGridEh3", "BitBtn4", "新增供应商", "BitBtn3", "删除单个供应商", "BitBtn14",
     "删除全部供应商"},
    {"品牌型号", "DBGridEh1", "BitBtn6", "新增品牌型号", "BitBtn5", "删除单个品牌型号", "BitBtn15",
     "删除全部品牌型号"},
    {"入库原因", "DBGridEh4", "BitBtn7", "新增入库原因", "BitBtn8", "删除单个入库原因", "BitBtn16",
     "删除全部入库原因"},
    {"出库原因", "DBGridEh5", "BitBtn9", "新增出库原因", "BitBtn10", "删除单个出库原因", "BitBtn17",
     "删除全部出库原因"},
    {"配件设置", "DBGridEh6", "BitBtn11", "新增配件", "BitBtn12", "删除单个配件", "BitBtn18",
     "删除全部配件"},
};

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    return ui::Named<QPushButton>(parent, QString::fromUtf8(name), QString::fromUtf8(caption));
}

// Turns each dialog pointer into a ui::Form*, so the six lambdas, whose forms have different
// types, all return the same type.
template <class T>
ui::Form* formOf(T* form) {
    return form;
}

}  // namespace

Txiangmu::Txiangmu(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("xiangmu"));
    setWindowTitle(QStringLiteral("手机基本信息设置"));
    // Each entry holds the list, the word used in messages, and a function that looks up the add
    // dialog in forms() at click time rather than here.
    m_tabs = {
        {&lists::Colours(), QStringLiteral("颜色"), [] { return formOf(forms().xinyanse); }},
        {&lists::Suppliers(), QStringLiteral("供应商"),
         [] { return formOf(forms().xinjgongying); }},
        {&lists::Models(), QStringLiteral("品牌型号"), [] { return formOf(forms().xinjpinpai); }},
        {&lists::StockInReasons(), QStringLiteral("入库原因"),
         [] { return formOf(forms().xinruyuan); }},
        {&lists::StockOutReasons(), QStringLiteral("出库原因"),
         [] { return formOf(forms().xinchuyuan); }},
        {&lists::AccessoryTypes(), QStringLiteral("配件"),
         [] { return formOf(forms().xinpeijian); }},
    };
    PageControl1 = ui::Named<QTabWidget>(this, QStringLiteral("PageControl1"));
    for (int i = 0; i < m_tabs.size(); ++i)
        PageControl1->addTab(makeTab(m_tabs[i], i), QString::fromUtf8(kControls[i].caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(560, 420);
}

QWidget* Txiangmu::makeTab(const Tab& tab, int number) {
    const TabControls& controls = kControls[number];
    auto* sheet = new QWidget(this);
    // Sheets are numbered from 1, from TabSheet1 to TabSheet6.
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number + 1));
    auto* grid = ui::Named<ui::DataGrid>(sheet, QString::fromUtf8(controls.grid));
    grid->setDataSource(DM1()->DataSource(tab.list->query));
    QList<ui::DataGrid::Column> columns;
    for (const QString& column : tab.list->columns)
        columns << ui::DataGrid::Column{
            column, column == QStringLiteral("机型") ? QStringLiteral("品牌") : QString()};
    grid->setColumns(columns);

    auto* add = makeButton(sheet, controls.addName, controls.addCaption);
    auto* deleteOne = makeButton(sheet, controls.deleteName, controls.deleteCaption);
    auto* deleteAll = makeButton(sheet, controls.deleteAllName, controls.deleteAllCaption);
    // The lambdas capture the tab number and look up m_tabs[number] when clicked, so the entry is
    // read as it stands then.
    connect(add, &QPushButton::clicked, this, [this, number] { AddClick(m_tabs[number]); });
    connect(deleteOne, &QPushButton::clicked, this,
            [this, number] { DeleteOneClick(m_tabs[number]); });
    connect(deleteAll, &QPushButton::clicked, this,
            [this, number] { DeleteAllClick(m_tabs[number]); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(deleteOne);
    buttons->addWidget(deleteAll);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(sheet);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return sheet;
}

void Txiangmu::FormShow() {
    ui::RunStatements(this, [this] {
        // Every tab's list is opened each time the dialog is shown, and then the first tab is
        // selected.
        for (const Tab& tab : m_tabs) OpenList(*tab.list);
    });
    PageControl1->setCurrentIndex(0);
}

void Txiangmu::AddClick(const Tab& tab) { tab.dialog()->ShowModal(); }

void Txiangmu::DeleteOneClick(const Tab& tab) {
    if (!ui::Ask(this, QStringLiteral("确实要删除选中的%1？该操作不可恢复！").arg(tab.word),
                 QStringLiteral("删除询问")))
        return;
    // This removes the grid's current row from tab.list->table; unlike delete all, no reload runs
    // here.
    ui::RunStatements(this, [&] { db::DeleteCurrentRow(ListQuery(*tab.list), tab.list->table); });
}

void Txiangmu::DeleteAllClick(const Tab& tab) {
    // The administrator check comes first, so other operators are never asked the three questions.
    if (!IsAdministrator()) {
        ui::ShowError(
            this, QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行此操作！"));
        return;
    }
    if (!ui::ConfirmThreeTimes(this,
                               QStringLiteral("确实要删除全部%1？该操作不可恢复！").arg(tab.word),
                               QStringLiteral("删除询问"), QStringLiteral("再次询问："),
                               QStringLiteral("第三次询问：")))
        return;
    const bool done = ui::RunStatements(this, [&] {
        // ADOall is shared, so it is closed before it gets the delete statement. The table name
        // comes from the tab's list, not from anything the user typed.
        DM1()->ADOall->close();
        DM1()->ADOall->setSql(QStringLiteral("delete from ") + tab.list->table);
        DM1()->ADOall->execSql();
    });
    // When the delete does not complete, both the message and the reload are skipped.
    if (!done) return;
    ui::ShowInfo(this, tab.word + QStringLiteral("全部删除！"));
    // The reload is a separate step after the message, and a failure there cannot undo the delete
    // that has already run.
    ui::RunStatements(this, [&] { ReloadList(*tab.list); });
}
