#pragma once

#include <QString>

class QAbstractItemModel;
class QWidget;

// Before a grid save: the trimmed, non-blank keys of column `keyColumn`
// from row `firstRow` on go through the scratch table 重复; a key that
// occurs more than once (regardless of case) refuses the save with the
// warning "请您认真核对，表格中" + keyWord + "重复的是：" ... + closingText.
// Returns true when no key repeats. Runs before the save's transaction (the
// scratch rows are written in one of their own); throws
// db::DbError when a statement fails.
bool CheckGridDuplicates(QWidget* parent, const QAbstractItemModel* grid, int keyColumn,
                         int firstRow, const QString& keyWord, const QString& closingText);
