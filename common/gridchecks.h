#pragma once

#include <QString>

class QAbstractItemModel;
class QWidget;

// Before a grid save: the trimmed, non-blank keys of column `keyColumn`
// from row `firstRow` on go through the scratch table 重复; a key that
// occurs more than once (regardless of case) refuses the save with the
// warning "请您认真核对，表格中" + keyWord + "重复的是：" ... + closingText.
// Returns true when no key repeats; the keys then stay in 重复 for the
// caller's next look at them.
//
// 重复 is a temporary table of the connection in memory, which hides the
// file's table of that name: the check writes nothing to the file, so it
// costs the save no disk flush, inside a save's transaction or before it.
// It uses no query of the data module. Throws db::DbError when a statement
// fails.
bool CheckGridDuplicates(QWidget* parent, const QAbstractItemModel* grid, int keyColumn,
                         int firstRow, const QString& keyWord, const QString& closingText);

// After CheckGridDuplicates passed: each key of 重复 that `table`.`column`
// holds already (trimmed, regardless of case) is listed, each followed by
// "。", in the warning "请您认真核对，表格中" + keyWord + "在软件中已经存在的是："
// + list + closingText, and the save stops. True when no key is stored.
// `table` and `column` are the window's own names, never typed text. Uses
// no query of the data module; throws db::DbError when a statement fails.
bool CheckKeysNotStored(QWidget* parent, const QString& table, const QString& column,
                        const QString& keyWord, const QString& closingText);
