#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

// The lists that the work windows choose from, each kept in its own table
// and read by a query of the data module with a fixed statement.
struct ReferenceList {
    QString table;
    QStringList columns;  // the stored value; brand and model for `机型`
    int query;            // DM1.ADOQueryN, shown through DM1.DataSourceN
    QString statement() const { return QStringLiteral("select * from ") + table; }
};

namespace lists {
const ReferenceList& Colours();
const ReferenceList& Suppliers();
const ReferenceList& Models();
const ReferenceList& StockInReasons();
const ReferenceList& StockOutReasons();
const ReferenceList& AccessoryTypes();
const ReferenceList& StoreRooms();
const ReferenceList& Salespeople();
}  // namespace lists

db::Query* ListQuery(const ReferenceList& list);
// Closes and opens the list's query with its statement.
void OpenList(const ReferenceList& list);
// Closes and reopens the list's query (with its statement when it has none).
void ReloadList(const ReferenceList& list);
