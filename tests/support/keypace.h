#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {
class EntryGrid;
}

// The pace of the keyboard in the tests. The program takes a burst of keys
// back to back, ended by Enter, for a bar-code scanner's read; a person's
// keys come further apart.

// How far apart a person's keys come.
inline constexpr int kPersonKeyGapMs = 150;

// Presses `keys` one after another, each `gapMs` after the one before, into
// the field `focus` gives at that moment; "\r" is Enter, and a character
// without a key of its own comes as an input method's would.
void PressKeys(const std::function<QWidget*()>& focus, const QString& keys, int gapMs);

// Types `keys` as a person does, each key kPersonKeyGapMs after the one
// before; "\r" in `keys` is Enter. Each key goes to the focus field of
// `window` at that moment (the first key into a grid opens its cell's
// editor, which takes the rest), whether or not the window is active.
void TypeAsPerson(QWidget* window, const QString& keys);

// What a scanner does, a person's pause after the key before: the keys of
// `code` back to back, then Enter, into the focus field of `window`.
void ScanInto(QWidget* window, const QString& code);

// Puts the focus where a case types: on the child of `window` named
// `where`, else on the cell of `grid`'s entry row `entryRow` (0 the first)
// in the column titled `where`. Returns the field, or null for a cell.
QWidget* FocusOn(QWidget* window, ui::EntryGrid* grid, const QString& where, int entryRow = 0);
