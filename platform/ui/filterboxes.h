#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QDate;
class QDateEdit;

namespace db {
class Query;
}

namespace ui {

// The filter boxes of the query windows.

// A box whose first item ("全部库房", "全部运营商", ...) stands for "no
// condition", followed by `values`; the first item is selected.
void FillAllBox(QComboBox* box, const QString& allText, const QStringList& values);
// The same for a list that may be long: the values are the first column of
// `sql`, run on the paged query `values` (which the caller keeps for this
// box), and read in blocks as the box's list scrolls down.
void FillAllBoxInBlocks(QComboBox* box, const QString& allText, db::Query* values,
                        const QString& sql);
// The two rules of such a box. By text: its trimmed text is not the first
// item. By selection: its first item is not the selected one; a typed text
// counts as a value, even when it reads like the first item.
bool InForceByText(const QComboBox* box);
bool InForceBySelection(const QComboBox* box);

// Trims the box's text, writes it back and returns it.
QString TrimBack(QComboBox* box);

// A box of fixed entries, each standing for one column. The column is the
// one of the selected entry: a typed text never names a column.
struct FieldEntry {
    QString text;
    QString column;
};
using FieldList = QList<FieldEntry>;

// Fills `box` (a pick list) with the entries' texts and selects the first.
void FillFieldBox(QComboBox* box, const FieldList& fields);
// The column of the box's selected entry; empty when none is selected.
QString ColumnOf(const QComboBox* box, const FieldList& fields);

// Empties `box`, fills it with `items` and selects the first one.
void FillBox(QComboBox* box, const QStringList& items);

// Two date pickers, both days included, and the check box that asks for
// every date.
struct DateRange {
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    QCheckBox* allDates = nullptr;

    bool inForce() const;
    QDate first() const;
    QDate last() const;
    // Both pickers to `day`, every date asked for.
    void reset(const QDate& day) const;
};

}  // namespace ui
