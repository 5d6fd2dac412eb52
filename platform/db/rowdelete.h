#pragma once

#include <QString>
#include <optional>

namespace db {

class Query;

// Deletes the query's current row from `table`, the table the query reads,
// the way a data-aware grid deletes its selected record: the one stored row
// whose columns hold the current row's values. The query is then re-read and
// keeps its position where it can. With no current row it throws DbError.
void DeleteCurrentRow(Query* query, const QString& table);

// The rowid of that stored row (the first of equal ones), or none when no
// stored row holds the current row's values any longer. With no current row
// it throws DbError.
std::optional<qint64> CurrentRowId(Query* query, const QString& table);

}  // namespace db
