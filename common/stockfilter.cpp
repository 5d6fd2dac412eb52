/*
 * Builds the field lists for the phone-list filters and turns a StockFilter's boxes into either
 * one ListStatement run on a query or the value box's choices. FilterStockRows trims the boxes
 * first, so the texts it reads are the ones written back into them.
 */
#include "common/stockfilter.h"

#include <QCheckBox>
#include <QComboBox>

#include "common/liststatement.h"

const ui::FieldList& StockFields() {
    static const ui::FieldList fields = {
        {QStringLiteral("机型"), QStringLiteral("机型")},
        {QStringLiteral("串码"), QStringLiteral("串码")},
        {QStringLiteral("供应商"), QStringLiteral("供应商")},
        {QStringLiteral("入库原因"), QStringLiteral("入库原因")},
    };
    return fields;
}

const ui::FieldList& StockInLineFields() {
    // Built once from StockFields, so the stock-in lines keep the same four entries first and add
    // one after them.
    static const ui::FieldList fields =
        StockFields() + ui::FieldList{{QStringLiteral("经手人"), QStringLiteral("经手人")}};
    return fields;
}

void FilterStockRows(db::Query* list, const StockFilter& filter) {
    const QString room = ui::TrimBack(filter.storeRoom);
    // Trimmed only for the text written back into the field box; the column is looked up from the
    // box itself below.
    ui::TrimBack(filter.field);
    const QString value = ui::TrimBack(filter.value);
    ListStatement statement(filter.table);
    const QString column = ui::ColumnOf(filter.field, filter.fields);
    // When ColumnOf gives an empty column, no value condition is added, so the value alone never
    // filters.
    if (!filter.allOther->isChecked() && !column.isEmpty()) statement.equals(column, value);
    if (ui::InForceByText(filter.storeRoom)) statement.equals(QStringLiteral("当前库"), room);
    if (filter.dates.inForce())
        statement.between(QStringLiteral("入库日期"), filter.dates.first(), filter.dates.last());
    statement.orderBy(QStringLiteral("入库日期"));
    statement.runOn(list);
}

void FillValueList(const StockFilter& filter) {
    const QString column = ui::ColumnOf(filter.field, filter.fields);
    // With no column the box is filled from an empty list and no query runs.
    ui::FillBox(filter.value,
                column.isEmpty() ? QStringList() : DistinctValues(filter.table, column));
}
