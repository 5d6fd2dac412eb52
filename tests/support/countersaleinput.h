#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include "keypace.h"

class CounterSale;
class QLineEdit;
class QWidget;

namespace db {
class Query;
}

// What a shop assistant does on a counter sale, for the tests.

// Types `key` into `column` of the grid's row `row` and presses Enter.
void EnterInCell(CounterSale* sale, int row, int column, const QString& key);

// Clicks `column` of row `row`, which opens the picker; fails the test when
// the picker does not open.
void OpenPickerAt(CounterSale* sale, int row, int column);

// Clicks `column` of row `row`, which opens the picker; types `text` into the
// picker's `filter`, which must leave one row in `list`, and takes that row
// by a double click. Fails the test where the picker does otherwise.
void PickTheOnlyRow(CounterSale* sale, int row, int column, QLineEdit* filter, const QString& text,
                    db::Query* list);

// Types `text` into `field` and presses Enter.
void TypeAndEnter(QLineEdit* field, const QString& text);

// Types `keys` key after key into whatever has the focus, `gapMs` apart (an
// entry grid opens its cell's editor at the first key).
void Type(const QString& keys, int gapMs = 0);

// Types `keys` at a person's pace into whatever has the focus.
void TypeAsAPerson(const QString& keys);

// What a bar-code scanner does: after a pause (the scanner is raised), types
// `code` back to back into whatever has the focus, then presses Enter there.
void Scan(const QString& code);

// Presses Enter `times` times on whatever has the focus.
void PressEnter(int times);

// `keys` and Enter: typed at a person's pace `byHand`, else a scanner's read.
void TypeOrScan(const QString& keys, bool byHand);

class ShopFixture;

// A counter sale in a table of cases of keys: the first item's key, scanned
// into the first line (the cursor then waits in `waitColumn`), the columns
// of each line the table shows, the save's question and the selects of what
// it books (sale lines) and of the stock afterwards (one column).
struct CounterCase {
    QString first;
    int waitColumn;
    QList<int> columns;
    QString saved;
    QString bookedSql;
    QString stockSql;
};

// The columns of such a table. After the first item's look-up a person
// presses Enter `enters` times (the cursor walks on from the quantity or the
// price) or clicks into the control named `field`, types `typed` there at a
// person's pace without Enter, then `keys` come with Enter: a scanner's read,
// or typed `byHand` at a person's pace. `lines` are the lines of the grid
// afterwards, `messages` what the keys said, `cursor` the sale row and
// column where the cursor waits, `refusal` what the save said (none: it
// booked), `booked`, `cash` (the cash-book amount; none: no row) and `stock`
// what the save wrote.
void AddCounterKeysColumns();

// Runs the current case of such a table on `sale` and checks it; a read
// leaves the field it was made in as it was.
void RunCounterKeys(ShopFixture& shop, CounterSale* sale, const CounterCase& counter);

// A table of cards swiped into the card field: the `card`, what its look-up
// said (`messages`) and the `member`'s name it brought: VIP001 of 王五, and
// a card no member has.
void AddCardSwipeCases();

// Swipes the current case's card into `cardField` of `sale`, which has its
// first line: the field keeps the card as swiped, its Enter looks the member
// up, the focus goes on to `focusAfterMember` when one is found, and no line
// of the grid changes.
void RunCardSwipe(ShopFixture& shop, CounterSale* sale, QLineEdit* cardField,
                  QWidget* focusAfterMember);
