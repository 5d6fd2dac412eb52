#include "goods_sim/goodslists.h"

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/query.h"
#include "platform/ui/dropdowncombo.h"
#include "platform/ui/messages.h"

namespace {

QStringList columnOf(const QString& sql, const QString& column) {
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(sql);
    query->open();
    QStringList items;
    for (query->first(); !query->eof(); query->next()) items << query->text(column);
    query->close();
    return items;
}

}  // namespace

QStringList StoreRoomNames() {
    return columnOf(QStringLiteral("select 库房名称 from 库房名称 order by id"),
                    QStringLiteral("库房名称"));
}

QStringList DistinctValues(const QString& table, const QString& column) {
    return columnOf(QStringLiteral("select distinct %1 from %2 where trim(%1) <> '' order by %1")
                        .arg(column, table),
                    column);
}

void FillOnDropDown(QWidget* window, ui::DropDownComboBox* box, const QString& table,
                    const QString& column) {
    QObject::connect(box, &ui::DropDownComboBox::droppingDown, window, [=] {
        ui::RunStatements(window, [=] { box->setItems(DistinctValues(table, column)); });
    });
}
