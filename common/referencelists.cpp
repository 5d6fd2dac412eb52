/*
 * Names the fixed reference lists, each a table read with a plain select into a numbered query of
 * the data module. Each list is built once, on its first call, and then shared by reference.
 * OpenList always installs the list's statement, while ReloadList keeps whatever statement the
 * query already holds and only fills it in when it is blank.
 */
#include "common/referencelists.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"

namespace lists {

const ReferenceList& Colours() {
    static const ReferenceList list{QStringLiteral("颜色"), {QStringLiteral("颜色")}, 20};
    return list;
}

const ReferenceList& Suppliers() {
    static const ReferenceList list{QStringLiteral("商家"), {QStringLiteral("供应商家")}, 21};
    return list;
}

const ReferenceList& Models() {
    static const ReferenceList list{
        QStringLiteral("机型"), {QStringLiteral("机型"), QStringLiteral("型号")}, 22};
    return list;
}

const ReferenceList& StockInReasons() {
    static const ReferenceList list{QStringLiteral("入库原因"), {QStringLiteral("入库原因")}, 23};
    return list;
}

const ReferenceList& StockOutReasons() {
    static const ReferenceList list{QStringLiteral("出库原因"), {QStringLiteral("出库原因")}, 24};
    return list;
}

const ReferenceList& AccessoryTypes() {
    static const ReferenceList list{QStringLiteral("配件类型"), {QStringLiteral("配件类型")}, 25};
    return list;
}

const ReferenceList& StoreRooms() {
    static const ReferenceList list{QStringLiteral("库房名称"), {QStringLiteral("库房名称")}, 18};
    return list;
}

const ReferenceList& Salespeople() {
    static const ReferenceList list{QStringLiteral("业务员"), {QStringLiteral("业务员")}, 52};
    return list;
}

}  // namespace lists

// The number picks the data module's query, so Colours() gives ADOQuery(20).
db::Query* ListQuery(const ReferenceList& list) { return DM1()->ADOQuery(list.query); }

void OpenList(const ReferenceList& list) {
    db::Query* query = ListQuery(list);
    query->close();
    query->setSql(list.statement());
    query->open();
}

void ReloadList(const ReferenceList& list) {
    db::Query* query = ListQuery(list);
    query->close();
    // A statement that a window has put on the query survives the reload, and only an empty one is
    // replaced by the list's select.
    if (query->sql().isEmpty()) query->setSql(list.statement());
    query->open();
}
