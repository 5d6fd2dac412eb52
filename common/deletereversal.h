#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

// One stored row that a delete command removes: the table and a condition
// that picks it (a key or its rowid), with the condition's parameters.
struct RowToDelete {
    QString table;
    QString condition;  // e.g. "编号 = :编号" or "rowid = :rowid"
    QVariantMap params;
};

// Deletes one row and books what undoes it, as one save on the data
// module's connection: the row goes first (one row only, even when two
// stored rows are equal), then bookReversal runs inside the same
// transaction. Answers false, with nothing written, when no stored row
// matches any longer (deleted or changed meanwhile). A failing statement
// throws db::DbError and nothing is kept, neither the delete nor the
// reversal; a caller's tip belongs after this returns true.
bool DeleteWithReversal(const RowToDelete& row, const std::function<void()>& bookReversal);
