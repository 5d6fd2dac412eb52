#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class CounterSale;
class QLineEdit;

namespace db {
class Query;
}

// What a shop assistant does on a counter sale, for the tests.

// Types `key` into `column` of the grid's row `row` and presses Enter.
void EnterInCell(CounterSale* sale, int row, int column, const QString& key);

// Clicks `column` of row `row`, which opens the picker; types `text` into the
// picker's `filter`, which must leave one row in `list`, and takes that row
// by a double click. Fails the test where the picker does otherwise.
void PickTheOnlyRow(CounterSale* sale, int row, int column, QLineEdit* filter, const QString& text,
                    db::Query* list);

// Types `text` into `field` and presses Enter.
void TypeAndEnter(QLineEdit* field, const QString& text);

// Types `keys` key after key into whatever has the focus, as a person or a
// scanner does (an entry grid opens its cell's editor at the first key).
void Type(const QString& keys);

// What a bar-code scanner does: types `code` key after key into whatever has
// the focus, then presses Enter there.
void Scan(const QString& code);

// Presses Enter `times` times on whatever has the focus.
void PressEnter(int times);

class ShopFixture;

// A scan into the cell the cursor waits in after a look-up (the goods
// quantity, the SIM price): the columns of a table of such cases. `typed` is
// typed there without Enter, then `scanned` is typed with Enter; `lines` are
// the key and that cell of each line, `messages` what Enter said, `cursor`
// the sale row and column after it, `refusal` what the save said (none: it
// booked), `booked`, `cash` and `stock` what the save wrote.
void AddScanCellColumns();

// What the grid and the save showed in such a case.
struct ScanCellSeen {
    QStringList messages;
    QList<QStringList> lines;
    QPoint cursor;
    QStringList saveMessages;
};

// Scans `first` into the first line's key cell, checks that the cursor waits
// in `scanColumn`, types `typed` and scans `scanned`, then clicks "保存" and
// answers no to printing.
ScanCellSeen ScanIntoWaitingCell(ShopFixture& shop, CounterSale* sale, int keyColumn,
                                 int scanColumn, const QString& first, const QString& typed,
                                 const QString& scanned);
