#pragma once

#include <QString>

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
