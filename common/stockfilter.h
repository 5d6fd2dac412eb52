#pragma once

#include <QString>

#include "platform/ui/filterboxes.h"

class QCheckBox;
class QComboBox;

namespace db {
class Query;
}

// The filter of the phone lists (phones in stock, stock-in lines): a field
// and its value, the store room and the stock-in dates.
struct StockFilter {
    QString table;         // `库存资料`, `入库明细`
    ui::FieldList fields;  // the entries of the field box and their columns
    QComboBox* storeRoom;  // "全部库房" and the store rooms
    QComboBox* field;      // the field box
    QComboBox* value;      // its value
    QCheckBox* allOther;   // "查询全部其他条件"
    ui::DateRange dates;   // of `入库日期`, with "查询全部入库日期"
};

// The field box's entries of the phone lists: "机型", "串码", "供应商", "入库原因".
const ui::FieldList& StockFields();
// The same with "经手人", for the stock-in lines.
const ui::FieldList& StockInLineFields();

// Trims the three boxes (writing the texts back) and runs on `list` the
// table's rows that meet the conditions that apply, in this order: the
// chosen column equals the value (unless "查询全部其他条件" is ticked), `当前库`
// equals the store room (unless it is "全部库房"), `入库日期` within the two
// days (unless "查询全部入库日期" is ticked); ordered by `入库日期`.
void FilterStockRows(db::Query* list, const StockFilter& filter);

// Refills the value box with the distinct values of the field box's column
// in the table, in ascending order, the first one selected.
void FillValueList(const StockFilter& filter);
