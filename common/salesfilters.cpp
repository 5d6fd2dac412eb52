/*
 * Builds the statements behind the goods and SIM sales lists and writes the gross profit of the
 * rows they list. Each filter, show-all or search call builds a ListStatement on its sales table,
 * adds its conditions, and hands it to listWithProfit. listWithProfit runs it on the data module's
 * query that every window showing that list shares. It then reads the takings, the cost and the
 * footer columns in one totals call. The value box lists the distinct values of the field box's
 * current column, so it must be refilled after the field box changes.
 */
#include "common/salesfilters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/radiogroup.h"

namespace {

const QString kGoodsSales = QStringLiteral("商品销售记录");
const QString kSimSales = QStringLiteral("号卡销售记录");
const QString kDate = QStringLiteral("日期");
const QString kGift = QStringLiteral("赠送");

// Compared with the radio group's item index, so the order must follow its items: 0 for all sales,
// 1 for normal sales, 2 for gifts.
enum GoodsCategory { AllSales, NormalSales, GiftSales };

// The takings and purchase cost of one kind of sale, and the other sums of
// the footers of its grids: one aggregate statement serves them all.
struct ProfitColumns {
    QString takings;
    QString cost;
    // Summed in the same totals call as takings and cost, though the profit does not use them.
    QStringList footers;
};

// Takings, cost and footers together are exactly the four columns the goods grid sums in its
// footer (数量, 总进价, 总售价, 提成), so one totals request covers both.
const ProfitColumns kGoodsProfit = {QStringLiteral("总售价"),
                                    QStringLiteral("总进价"),
                                    {QStringLiteral("数量"), QStringLiteral("提成")}};
// 佣金 is summed only for the footer; the profit is 售价 minus 进价 alone.
const ProfitColumns kSimProfit = {QStringLiteral("售价"),
                                  QStringLiteral("进价"),
                                  {QStringLiteral("佣金"), QStringLiteral("提成")}};

// Opens the list and writes the profit of all its rows (from the list's
// totals, which its grid's footers share).
void listWithProfit(const ListStatement& statement, db::Query* list, const ProfitColumns& columns,
                    QLineEdit* profit) {
    // The totals are taken after the statement has run, so they cover the rows now listed and not
    // the previous query.
    statement.runOn(list);
    const db::Query::Totals& totals =
        list->totals(QStringList{columns.takings, columns.cost} + columns.footers);
    // The profit comes from the sums, not the rows on screen: takings 1500 and cost 1200 write the
    // text of 300.
    profit->setText(
        db::numberText(totals.sums.value(columns.takings) - totals.sums.value(columns.cost)));
}

void addFieldCondition(ListStatement& statement, QComboBox* field, QComboBox* value,
                       const QCheckBox* allOther, const ui::FieldList& fields) {
    // Read before the check below, so the value box is trimmed even when no field condition
    // applies.
    const QString text = ui::TrimBack(value);
    const QString column = ui::ColumnOf(field, fields);
    // A field box entry that maps to no column adds no condition, just like ticking "查询全部其他条件".
    if (!allOther->isChecked() && !column.isEmpty()) statement.equals(column, text);
}

void addDateCondition(ListStatement& statement, const ui::DateRange& dates) {
    // With the range not in force ("查询全部日期" ticked) every date is listed.
    if (dates.inForce()) statement.between(kDate, dates.first(), dates.last());
}

void fillValues(const QString& table, QComboBox* field, QComboBox* value,
                const ui::FieldList& fields) {
    const QString column = ui::ColumnOf(field, fields);
    // An unmapped field leaves the value box empty rather than querying a column it does not have.
    ui::FillBox(value, column.isEmpty() ? QStringList() : DistinctValues(table, column));
}

}  // namespace

const ui::FieldList& GoodsSaleFields() {
    // Pairs of the box's label and its column; "顾客姓名" reads 会员姓名 and "库房" reads 当前库. Being static,
    // the same list is returned by reference on every call.
    static const ui::FieldList fields = {
        {QStringLiteral("顾客姓名"), QStringLiteral("会员姓名")},
        {QStringLiteral("业务员"), QStringLiteral("业务员")},
        {QStringLiteral("商品类别"), QStringLiteral("商品类别")},
        {QStringLiteral("商品名称"), QStringLiteral("商品名称")},
        {QStringLiteral("库房"), QStringLiteral("当前库")},
    };
    return fields;
}

const ui::FieldList& SimSaleFields() {
    static const ui::FieldList fields = {
        {QStringLiteral("运营商"), QStringLiteral("运营商")},
        {QStringLiteral("业务员"), QStringLiteral("业务员")},
        {QStringLiteral("库房"), QStringLiteral("当前库")},
    };
    return fields;
}

void ResetGoodsSalesFilter(const GoodsSalesFilter& filter, const QDate& today) {
    filter.dates.reset(today);
    filter.allOther->setChecked(true);
    // The field box is filled before its values, because FillGoodsSaleValues reads the column of
    // the field box's current entry.
    ui::FillFieldBox(filter.field, GoodsSaleFields());
    FillGoodsSaleValues(filter);
    filter.category->setItemIndex(AllSales);
    // Only the profit is cleared; the list itself is not reopened here.
    filter.profit->clear();
}

void ResetSimSalesFilter(const SimSalesFilter& filter, const QDate& today) {
    filter.dates.reset(today);
    filter.allOther->setChecked(true);
    ui::FillFieldBox(filter.field, SimSaleFields());
    FillSimSaleValues(filter);
    filter.profit->clear();
}

void FilterGoodsSales(const GoodsSalesFilter& filter) {
    ListStatement lines(kGoodsSales);
    const int category = filter.category->itemIndex();
    // Normal sales are matched by inequality, so any 类别 other than "赠送" counts as normal; AllSales
    // adds no category condition at all.
    if (category == NormalSales) lines.differs(QStringLiteral("类别"), kGift);
    if (category == GiftSales) lines.equals(QStringLiteral("类别"), kGift);
    addFieldCondition(lines, filter.field, filter.value, filter.allOther, GoodsSaleFields());
    addDateCondition(lines, filter.dates);
    lines.orderBy(kDate);
    listWithProfit(lines, DM1()->ADOQuery3, kGoodsProfit, filter.profit);
}

void FilterSimSales(const SimSalesFilter& filter) {
    ListStatement sales(kSimSales);
    addDateCondition(sales, filter.dates);
    addFieldCondition(sales, filter.field, filter.value, filter.allOther, SimSaleFields());
    sales.orderBy(kDate);
    listWithProfit(sales, DM1()->ADOQuery7, kSimProfit, filter.profit);
}

// No conditions and the filter boxes are left as they are, so the profit covers the whole table.
void ShowAllGoodsSales(QLineEdit* profit) {
    ListStatement lines(kGoodsSales);
    lines.orderBy(kDate);
    listWithProfit(lines, DM1()->ADOQuery3, kGoodsProfit, profit);
}

void ShowAllSimSales(QLineEdit* profit) {
    ListStatement sales(kSimSales);
    sales.orderBy(kDate);
    listWithProfit(sales, DM1()->ADOQuery7, kSimProfit, profit);
}

void SearchSimSalesByNumber(const QString& text, QLineEdit* profit) {
    ListStatement sales(kSimSales);
    // A substring match on 号码 alone, with no ordering added, so rows come in whatever order the
    // database returns.
    sales.containsAny({QStringLiteral("号码")}, text);
    listWithProfit(sales, DM1()->ADOQuery7, kSimProfit, profit);
}

void FillGoodsSaleValues(const GoodsSalesFilter& filter) {
    fillValues(kGoodsSales, filter.field, filter.value, GoodsSaleFields());
}

void FillSimSaleValues(const SimSalesFilter& filter) {
    fillValues(kSimSales, filter.field, filter.value, SimSaleFields());
}

void SetUpGoodsSalesGrid(ui::DataGrid* grid) {
    grid->setUpList(DM1()->DataSource3, {{"商品编号", "商品编号(条形码)"},
                                         {"商品名称", {}},
                                         {"单位", {}},
                                         {"商品类别", {}},
                                         {"进价", {}},
                                         {"售价", {}},
                                         {"数量", {}},
                                         {"总进价", {}},
                                         {"总售价", {}},
                                         {"当前库", "当前库房"},
                                         {"会员卡号", {}},
                                         {"会员姓名", "顾客姓名"},
                                         {"联系电话", {}},
                                         {"业务员", {}},
                                         {"提成", {}},
                                         {"日期", {}},
                                         {"经手人", {}},
                                         {"类别", {}},
                                         {"收款账户", {}},
                                         {"备注", {}}});
    // 商品编号 carries the footer caption and the four named columns their sums, the same columns
    // kGoodsProfit totals.
    ui::FooterTotals(grid, QStringLiteral("商品编号"), {"数量", "总进价", "总售价", "提成"});
}

void SetUpSimSalesGrid(ui::DataGrid* grid) {
    grid->setUpList(DM1()->DataSource7, {{"号码", {}},
                                         {"卡号", {}},
                                         {"进价", {}},
                                         {"售价", {}},
                                         {"佣金", {}},
                                         {"运营商", {}},
                                         {"业务员", {}},
                                         {"提成", {}},
                                         {"姓名", "机主姓名"},
                                         {"住址", "机主住址"},
                                         {"会员卡号", {}},
                                         {"会员姓名", "顾客姓名"},
                                         {"联系电话", {}},
                                         {"当前库", "当前库房"},
                                         {"经手人", "经办人"},
                                         {"日期", {}},
                                         {"收款账户", {}},
                                         {"备注", {}}});
    // Same pattern for SIM sales, matching the columns kSimProfit totals.
    ui::FooterTotals(grid, QStringLiteral("号码"), {"进价", "售价", "佣金", "提成"});
}
