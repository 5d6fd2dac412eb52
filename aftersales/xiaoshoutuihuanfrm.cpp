/*
 * Lists the sold lines of 出库明细 into DM1.ADOQuery40, and the exchange and return dialogs named in
 * the constructor read the current row of that query. FormShow fills the four filter boxes, resets
 * the date range and lists the lines with the filters. The supplier and customer boxes fill in
 * blocks through paged queries of their own, which FormClose closes; the reasons and salespeople
 * are read at once through ADOQuery2. Edit4Change relists by a text found in any of four columns,
 * leaving the boxes and dates out.
 */
#include "aftersales/xiaoshoutuihuanfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "aftersales/xiaoshouhuanhuofrm.h"
#include "aftersales/xiaoshoutuihuofrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

const QString kLines = QStringLiteral("出库明细");

// The distinct values of `column` through `query`, which is closed again.
QStringList distinctThrough(db::Query* query, const QString& column) {
    // The query is closed first so that it can take new SQL even when an earlier call left it
    // open. fillLists uses the same ADOQuery2 twice in a row.
    query->close();
    query->setSql(DistinctIndexedValuesSql(kLines, column));
    query->open();
    QStringList values;
    // Only the first column of each row is read, as text.
    for (int row = 0; row < query->recordCount(); ++row) values << query->value(row, 0).toString();
    query->close();
    return values;
}

}  // namespace

// The two actions map each mode to the dialog that acts on the current line.
Txiaoshoutuihuan::Txiaoshoutuihuan(QWidget* parent)
    : ReturnList(parent, {"xiaoshoutuihuan",
                          "销售退换货",
                          "输入部分串码、品牌、型号、业务员、顾客姓名模糊查询",
                          "已出库商品列表",
                          "BitBtn2",
                          "Edit2",
                          DM1()->DataSource40,
                          {{QStringLiteral("销售换货"), [] { return forms().xiaoshouhuanhuo; }},
                           {QStringLiteral("销售退货"), [] { return forms().xiaoshoutuihuo; }}},
                          false,
                          "出库明细",
                          "已出库的手机中没有串码“%1”，请仔细核对！"}) {
    // The base list's refresh button and operator field are kept under the names the rest of the
    // program uses.
    BitBtn2 = refreshButton();
    Edit2 = operatorField();
    ADOQuery2 = new db::Query(DM1()->ADOConnection1, QStringLiteral("ADOQuery2"), this);
    // The lists of suppliers and customers may be long: each box reads its
    // values in blocks through a paged query of its own.
    m_suppliers = new db::Query(DM1()->ADOConnection1, QStringLiteral("ComboBox3Values"), this);
    m_customers = new db::Query(DM1()->ADOConnection1, QStringLiteral("ComboBox4Values"), this);
    for (db::Query* values : {m_suppliers, m_customers}) values->setPaged(true);
    layOut(buildFilters());
    setUpGrid();
}

QLayout* Txiaoshoutuihuan::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox3 = ui::Named<QCheckBox>(this, "CheckBox3", "查询全部日期");
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    ComboBox3 = ui::NamedEditableBox(this, QStringLiteral("ComboBox3"));
    ComboBox4 = ui::NamedEditableBox(this, QStringLiteral("ComboBox4"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("日期从")), 0, 0);
    grid->addWidget(DateTimePicker1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到")), 0, 2);
    grid->addWidget(DateTimePicker2, 0, 3);
    grid->addWidget(CheckBox3, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("出库原因")), 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("业务员")), 1, 2);
    grid->addWidget(ComboBox2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("供应商")), 2, 0);
    grid->addWidget(ComboBox3, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("顾客姓名")), 2, 2);
    grid->addWidget(ComboBox4, 2, 3);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("设置查询条件"), grid));
    filters->addStretch();
    return filters;
}

void Txiaoshoutuihuan::setUpGrid() {
    DBGridEh1->setUpList(DM1()->DataSource40, {{"编号", {}},
                                               {"当前库", "当前库房"},
                                               {"出库日期", {}},
                                               {"串码", {}},
                                               {"机型", "型号"},
                                               {"进价", {}},
                                               {"配件", {}},
                                               {"售价", {}},
                                               {"颜色", {}},
                                               {"底价", {}},
                                               {"供应商", {}},
                                               {"出库原因", {}},
                                               {"会员卡号", {}},
                                               {"顾客名称", {}},
                                               {"联系电话", {}},
                                               {"业务员", {}},
                                               {"收款账户", {}},
                                               {"备注", {}}});
    // Purchase and floor prices stay hidden in the grid. The footer counts serials and sums sale
    // prices, with labels in the neighbouring columns.
    DBGridEh1->setFieldHidden(QStringLiteral("进价"), true);
    DBGridEh1->setFieldHidden(QStringLiteral("底价"), true);
    DBGridEh1->setFooterText(QStringLiteral("出库日期"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("串码"));
    DBGridEh1->setFooterText(QStringLiteral("机型"), QStringLiteral("合计进价"));
    DBGridEh1->setFooterText(QStringLiteral("配件"), QStringLiteral("合计售价"));
    DBGridEh1->setFooterSum(QStringLiteral("售价"));
    DBGridEh1->setFooterText(QStringLiteral("颜色"), QStringLiteral("合计底价"));
}

void Txiaoshoutuihuan::FormShow() {
    // The order matters: the boxes and the date range are set before BitBtn1Click reads them, and
    // the search text is cleared afterwards.
    ui::RunStatements(this, [this] {
        fillLists();
        BitBtn1Click();
        Edit4->clear();
    });
}

// A list box's statement stays open while its values are not all read: it
// ends when the window closes.
void Txiaoshoutuihuan::FormClose() {
    for (db::Query* values : {m_suppliers, m_customers}) values->close();
}

void Txiaoshoutuihuan::fillLists() {
    ui::FillAllBoxInBlocks(ComboBox3, QStringLiteral("全部供应商"), m_suppliers,
                           DistinctIndexedValuesSql(kLines, QStringLiteral("供应商")));
    ui::FillAllBoxInBlocks(ComboBox4, QStringLiteral("全部顾客"), m_customers,
                           DistinctIndexedValuesSql(kLines, QStringLiteral("顾客名称")));
    // The date range is reset to today on every show, before the list runs.
    ui::DateRange{DateTimePicker1, DateTimePicker2, CheckBox3}.reset(ui::Today());
    ui::FillAllBox(ComboBox1, QStringLiteral("全部出库原因"),
                   distinctThrough(ADOQuery2, QStringLiteral("出库原因")));
    ui::FillAllBox(ComboBox2, QStringLiteral("全部业务员"),
                   distinctThrough(ADOQuery2, QStringLiteral("业务员")));
}

void Txiaoshoutuihuan::BitBtn1Click() {
    ListStatement lines(kLines);
    // Each box adds an equality on its column only when ui::InForceBySelection accepts its state,
    // and it compares the trimmed text.
    const std::pair<QComboBox*, const char*> filters[] = {{ComboBox4, "顾客名称"},
                                                          {ComboBox2, "业务员"},
                                                          {ComboBox3, "供应商"},
                                                          {ComboBox1, "出库原因"}};
    for (const auto& [box, column] : filters)
        if (ui::InForceBySelection(box))
            lines.equals(QString::fromUtf8(column), box->currentText().trimmed());
    const ui::DateRange dates{DateTimePicker1, DateTimePicker2, CheckBox3};
    // The date range applies only while it is in force, from its first day to its last.
    if (dates.inForce()) lines.between(QStringLiteral("出库日期"), dates.first(), dates.last());
    lines.orderBy(QStringLiteral("出库日期"));
    lines.runOn(DM1()->ADOQuery40);
}

void Txiaoshoutuihuan::Edit4Change() {
    ListStatement lines(kLines);
    // This search ignores the boxes and the date range: the trimmed text may appear in the serial,
    // model, salesperson or customer name.
    lines.containsAny({QStringLiteral("串码"), QStringLiteral("机型"), QStringLiteral("业务员"),
                       QStringLiteral("顾客名称")},
                      Edit4->text().trimmed());
    lines.orderBy(QStringLiteral("出库日期"));
    lines.runOn(DM1()->ADOQuery40);
}
