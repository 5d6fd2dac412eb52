/*
 * Lists the phones in stock for a purchase return or exchange. The constructor gives ReturnList
 * its names, the data source, the two modes with getters for their dialogs, and the not-found
 * message; it then builds the filter groups and the grid. PhoneFilter bundles the store box, the
 * field and value boxes and the date range. Refresh, field change and show all pass it to
 * FilterStockRows or FillValueList, so they read the same widgets. Edit4Change is a quick search
 * that ignores those filters.
 */
#include "aftersales/caituihuanfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "aftersales/caigouhuanhuofrm.h"
#include "aftersales/caigoutuihuofrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// One table name shared by the filter, the store list and the quick search.
const QString kStock = QStringLiteral("库存资料");

}  // namespace

Tcaituihuan::Tcaituihuan(QWidget* parent)
    : ReturnList(parent, {"caituihuan",
                          "采购退换货",
                          "输入部分串码、品牌、型号库房查询库存手机",
                          "库存手机列表",
                          "BitBtn8",
                          "Edit3",
                          DM1()->DataSource39,
                          {{QStringLiteral("采购换货"), [] { return forms().caigouhuanhuo; }},
                           {QStringLiteral("采购退货"), [] { return forms().caigoutuihuo; }}},
                          true,
                          "库存资料",
                          "库存中无串码“%1”，请仔细核对！"}) {
    // The refresh button and operator field come from ReturnList under the names passed above,
    // "BitBtn8" and "Edit3".
    BitBtn8 = refreshButton();
    Edit3 = operatorField();
    layOut(buildFilters());
    setUpGrid();
    // QComboBox::activated fires only on a user's choice, so filling ComboBox3 in FormShow does
    // not trigger this refill.
    connect(ComboBox3, &QComboBox::activated, this,
            [this] { ui::RunStatements(this, [this] { ComboBox3Select(); }); });
}

QLayout* Tcaituihuan::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "查询全部入库日期");
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    ComboBox3 = ui::Named<QComboBox>(this, "ComboBox3");
    ComboBox4 = ui::NamedEditableBox(this, QStringLiteral("ComboBox4"));
    CheckBox2 = ui::Named<QCheckBox>(this, "CheckBox2", "查询全部其他条件");
    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox1);
    auto* room = new QVBoxLayout;
    room->addWidget(ComboBox1);
    QLayout* other = ui::FieldRows(ComboBox3, ComboBox4, CheckBox2);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("入库日期"), dates));
    filters->addWidget(ui::Group(QStringLiteral("当前库房"), room));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addStretch();
    return filters;
}

void Tcaituihuan::setUpGrid() {
    DBGridEh1->setUpList(DM1()->DataSource39, {{"串码", {}},
                                               {"机型", "型号"},
                                               {"颜色", {}},
                                               {"配件", {}},
                                               {"供应商", {}},
                                               {"进价", {}},
                                               {"底价", {}},
                                               {"售价", {}},
                                               {"入库日期", {}},
                                               {"入库原因", {}},
                                               {"当前库", "当前库房"}});
    // Purchase and floor prices stay in the data but are hidden from view. The footer counts rows
    // under 机型 and sums 售价.
    DBGridEh1->setFieldHidden(QStringLiteral("进价"), true);
    DBGridEh1->setFieldHidden(QStringLiteral("底价"), true);
    DBGridEh1->setFooterText(QStringLiteral("串码"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("机型"));
    DBGridEh1->setFooterText(QStringLiteral("供应商"), QStringLiteral("合计进/底价"));
    DBGridEh1->setFooterSum(QStringLiteral("售价"));
}

StockFilter Tcaituihuan::PhoneFilter() const {
    // Built anew on each call from the same widgets, so it always reflects what is currently
    // entered.
    return {kStock,
            StockFields(),
            ComboBox1,
            ComboBox3,
            ComboBox4,
            CheckBox2,
            {DateTimePicker1, DateTimePicker2, CheckBox1}};
}

void Tcaituihuan::FormShow() {
    // The whole show sequence runs in one RunStatements, so a failure in any step skips the steps
    // after it.
    ui::RunStatements(this, [this] {
        ui::FillAllBox(ComboBox1, QStringLiteral("全部库房"),
                       DistinctValues(kStock, QStringLiteral("当前库")));
        // The dates part wraps the two pickers and CheckBox1, so resetting it sets those widgets
        // to today.
        PhoneFilter().dates.reset(ui::Today());
        // With all other conditions on, the first listing is not narrowed by field or value.
        CheckBox2->setChecked(true);
        ui::FillFieldBox(ComboBox3, StockFields());
        // Runs after FillFieldBox, so the value list matches the field just chosen.
        FillValueList(PhoneFilter());
        // The quick search is cleared before the filtered listing replaces ADOQuery39's rows.
        Edit4->clear();
        BitBtn1Click();
    });
}

void Tcaituihuan::BitBtn1Click() { FilterStockRows(DM1()->ADOQuery39, PhoneFilter()); }

void Tcaituihuan::Edit4Change() {
    // The trimmed text is matched against 串码, 机型 and 当前库 of 库存资料, and the result replaces the rows
    // of ADOQuery39.
    ListStatement phones(kStock);
    phones.containsAny({QStringLiteral("串码"), QStringLiteral("机型"), QStringLiteral("当前库")},
                       Edit4->text().trimmed());
    phones.runOn(DM1()->ADOQuery39);
}

void Tcaituihuan::ComboBox3Select() { FillValueList(PhoneFilter()); }
