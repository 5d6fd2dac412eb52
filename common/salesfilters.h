#pragma once

#include <QString>

#include "platform/ui/filterboxes.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class DataGrid;
class RadioGroup;
}  // namespace ui

// The filters of the goods and SIM sales lists: the list with its gross
// profit (takings − purchase cost) over the rows it shows. The goods lines
// are listed in DM1.ADOQuery3, the SIM sales in DM1.ADOQuery7, by every
// window that shows them.

// The goods sales filter: the sale category, a field and its value, the dates.
struct GoodsSalesFilter {
    ui::RadioGroup* category;  // "全部", "正常销售", "赠送"
    QComboBox* field;          // the field box
    QComboBox* value;          // its value
    QCheckBox* allOther;       // "查询全部其他条件"
    ui::DateRange dates;       // of `日期`, with "查询全部日期"
    QLineEdit* profit;         // sum of `总售价` − sum of `总进价`
};

// The SIM sales filter: the dates, a field and its value.
struct SimSalesFilter {
    ui::DateRange dates;  // of `日期`, with "查询全部日期"
    QComboBox* field;     // the field box
    QComboBox* value;     // its value
    QCheckBox* allOther;  // "查询全部其他条件"
    QLineEdit* profit;    // sum of `售价` − sum of `进价` (`佣金` does not count)
};

// The field boxes' entries: "顾客姓名" (`会员姓名`), "业务员", "商品类别",
// "商品名称", "库房" (`当前库`); "运营商", "业务员", "库房" (`当前库`).
const ui::FieldList& GoodsSaleFields();
const ui::FieldList& SimSaleFields();

// Every filter back to its start: both pickers on `today`, every date and no
// field condition, the first field with its value list, category "全部",
// the profit empty.
void ResetGoodsSalesFilter(const GoodsSalesFilter& filter, const QDate& today);
void ResetSimSalesFilter(const SimSalesFilter& filter, const QDate& today);

// Trims the value box (writing it back) and lists the lines that meet the
// conditions in force, ordered by `日期`, with their profit. Goods: the
// category ("正常销售": `类别` is not "赠送"), the chosen column equals the
// value unless "查询全部其他条件" is ticked, `日期` within the two days unless
// "查询全部日期" is ticked. SIM: the dates, then the field.
void FilterGoodsSales(const GoodsSalesFilter& filter);
void FilterSimSales(const SimSalesFilter& filter);

// Every line, ordered by `日期`, with the profit of the whole table; the
// filter boxes stay as they are.
void ShowAllGoodsSales(QLineEdit* profit);
void ShowAllSimSales(QLineEdit* profit);

// Every SIM sale whose `号码` contains `text` (as typed), in no particular
// order, with their profit.
void SearchSimSalesByNumber(const QString& text, QLineEdit* profit);

// The columns of a grid of the goods sales list (DM1.DataSource3), its
// footers ("合计", the sums of 数量, 总进价, 总售价 and 提成), sorting and find.
void SetUpGoodsSalesGrid(ui::DataGrid* grid);
// The same for the SIM sales list (DM1.DataSource7): "合计" and the sums of
// 进价, 售价, 佣金 and 提成.
void SetUpSimSalesGrid(ui::DataGrid* grid);

// Refills the value box with the distinct values of the field box's column,
// in ascending order, the first one selected.
void FillGoodsSaleValues(const GoodsSalesFilter& filter);
void FillSimSaleValues(const SimSalesFilter& filter);
