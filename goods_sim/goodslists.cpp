/*
 * Thin wrappers over ColumnValues and DistinctNonBlankValues for the stock-in dialogs' store-room
 * list and their drop-down boxes.
 */
#include "goods_sim/goodslists.h"

#include "common/liststatement.h"
#include "platform/ui/dropdownbox.h"

QStringList StoreRoomNames() {
    return ColumnValues(QStringLiteral("库房名称"), QStringLiteral("库房名称"),
                        QStringLiteral("id"));
}

void FillOnDropDown(ui::DropDownBox* box, const QString& table, const QString& column) {
    box->setFill([=] { return DistinctNonBlankValues(table, column); });
}
