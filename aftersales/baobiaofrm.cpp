/*
 * Reports the money taken per collector from 收支记录. BitBtn1Click builds one where clause from the
 * account chosen in RadioGroup1 and the date range, then reruns three queries with it: a sum per
 * collector and account for DBGridEh1, every row for DBGridEh2, and a grand total. It also writes
 * the account and the dates as text into hidden fields. BitBtn3Click prints those queries and
 * fields through PrintSlip. FormShow resets the filters to today and all accounts, then runs the
 * query once.
 */
#include "aftersales/baobiaofrm.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/printslip.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

// Index 0 means no account filter; every other entry is compared with 收款账户 exactly as written, and
// RadioGroup1 is built from this same list, so an index always picks its own text.
const QStringList kAccounts = {QStringLiteral("全部"), QStringLiteral("现金"),
                               QStringLiteral("刷卡"), QStringLiteral("微信"),
                               QStringLiteral("支付宝")};
const QString kAllDates = QStringLiteral("全部日期");

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* widget = ui::Named<QPushButton>(parent, QString::fromUtf8(name));
    widget->setText(QString::fromUtf8(text));
    return widget;
}

QLineEdit* hiddenField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, QString::fromUtf8(name));
    field->hide();
    return field;
}

// Closes the query before replacing its SQL and binding every entry of params by name, then opens
// it.
void run(db::Query* query, const QString& sql, const QVariantMap& params) {
    query->close();
    query->setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query->bind(it.key(), it.value());
    query->open();
}

}  // namespace

Tbaobiao::Tbaobiao(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("baobiao"));
    setWindowTitle(QStringLiteral("收款人员收款报表"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("查询全部日期"));
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"), kAccounts, this, 3);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    BitBtn1 = button(this, "BitBtn1", "查询");
    BitBtn3 = button(this, "BitBtn3", "打印");
    BitBtn2 = button(this, "BitBtn2", "退出");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    DBGridEh2 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh2"));
    // The hidden fields carry text for printing only: Edit9 is the slip's header field, and Edit1,
    // Edit11 and Edit12 are passed as window fields.
    Edit9 = hiddenField(this, "Edit9");
    Edit1 = hiddenField(this, "Edit1");
    Edit11 = hiddenField(this, "Edit11");
    Edit12 = hiddenField(this, "Edit12");

    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("日期条件"),
                                 ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox1)));
    filters->addWidget(RadioGroup1);
    filters->addStretch();
    filters->addLayout(ui::ButtonColumn({BitBtn1, BitBtn3, BitBtn2}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(ui::Framed(QStringLiteral("收款汇总报表"), DBGridEh1), 1);
    layout->addWidget(ui::Framed(QStringLiteral("收款明细"), DBGridEh2), 2);
    resize(960, 680);
    setUpGrids();

    // The query is wrapped in RunStatements, so a failing open is handled there instead of
    // escaping the click; FormShow does the same.
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { ui::RunStatements(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, &Tbaobiao::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tbaobiao::setUpGrids() {
    DBGridEh1->setDataSource(DM1()->DataSource9);
    DBGridEh1->setColumns({{"经手人", "收款员"}, {"收款账户", {}}, {"总金额", "金额(元)"}});
    DBGridEh1->setFooterText("收款账户", "总金额(元)");
    DBGridEh1->setFooterSum("总金额");
    DBGridEh2->setDataSource(DM1()->DataSource10);
    DBGridEh2->setColumns({{"经手人", "收款员"},
                           {"类别", {}},
                           {"日期", {}},
                           {"时间", {}},
                           {"金额", "金额(元)"},
                           {"收款账户", {}},
                           {"顾客姓名", {}}});
    DBGridEh2->setFooterText("经手人", "合计笔数");
    DBGridEh2->setFooterCount("类别");
    DBGridEh2->setFooterText("时间", "合计金额(元)");
    DBGridEh2->setFooterSum("金额");
}

ui::DateRange Tbaobiao::dates() const { return {DateTimePicker1, DateTimePicker2, CheckBox1}; }

void Tbaobiao::FormShow() {
    // All three queries are closed first: if an early one fails to open later, the grids show no
    // old result next to new ones.
    for (db::Query* query : {DM1()->ADOQuery9, DM1()->ADOQuery10, DM1()->ADOQuery11})
        query->close();
    dates().reset(ui::Today());
    CheckBox1->setChecked(false);
    RadioGroup1->setItemIndex(0);
    ui::RunStatements(this, [this] { BitBtn1Click(); });
}

void Tbaobiao::BitBtn1Click() {
    // For example, index 2 gives 刷卡: Edit1 shows 刷卡 and the where clause gets 收款账户 = :收款账户 with 刷卡
    // bound.
    const int account = RadioGroup1->itemIndex();
    Edit1->setText(account > 0 ? kAccounts[account] : QStringLiteral("全部账户"));
    QStringList conditions;
    QVariantMap params;
    if (account > 0) {
        conditions << QStringLiteral("收款账户 = :收款账户");
        params.insert(QStringLiteral("收款账户"), kAccounts[account]);
    }
    // between includes both ends, so rows dated on the first and on the last day are counted.
    if (dates().inForce()) {
        conditions << QStringLiteral("日期 between :从 and :到");
        params.insert(QStringLiteral("从"), dates().first());
        params.insert(QStringLiteral("到"), dates().last());
    }
    // With no filter %1 becomes empty; with both filters it is " where 收款账户 = :收款账户 and 日期 between
    // :从 and :到".
    const QString where =
        conditions.isEmpty() ? QString()
                             : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // All three queries get the same params, which fits because each one takes the same where
    // clause.
    run(DM1()->ADOQuery9,
        QStringLiteral("select 经手人, 收款账户, sum(金额) as 总金额 from 收支记录%1 group by "
                       "经手人, 收款账户 order by 经手人, 收款账户")
            .arg(where),
        params);
    run(DM1()->ADOQuery10,
        QStringLiteral("select * from 收支记录%1 order by 日期, 经手人, 收款账户, 类别").arg(where),
        params);
    run(DM1()->ADOQuery11, QStringLiteral("select sum(金额) as jine from 收支记录%1").arg(where),
        params);
    // When the date range is not in force, both date fields show 全部日期 instead of the days.
    const bool allDates = !dates().inForce();
    Edit11->setText(allDates ? kAllDates : db::dateText(dates().first()));
    Edit12->setText(allDates ? kAllDates : db::dateText(dates().last()));
}

// "规格" other than "A4" or "120" prints nothing.
void Tbaobiao::BitBtn3Click() {
    SlipPrint print;
    print.rule = TemplateRule::A4Or120Or241;
    print.templates.a4 = QStringLiteral(":/reports/baobiao_A4.xml");
    print.templates.roll120 = QStringLiteral(":/reports/baobiao_120.xml");
    print.headerField = Edit9;
    print.titleWord = QStringLiteral("收款报表");
    print.windowFields = {Edit1, Edit11, Edit12};
    // Before printing, the detail query is read as a whole through ReadWholeList.
    print.openDataSets = [] { ReadWholeList(DM1()->ADOQuery10); };
    // Each report data set name is tied to one of the three queries filled by BitBtn1Click, so
    // printing shows the last query run.
    print.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery9},
                      {QStringLiteral("RMDBDataSet2"), DM1()->ADOQuery10},
                      {QStringLiteral("RMDBDataSet3"), DM1()->ADOQuery11}};
    PrintSlip(this, print);
}
