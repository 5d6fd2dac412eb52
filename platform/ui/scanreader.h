#pragma once

#include <QString>
#include <functional>

class QAbstractItemView;
class QModelIndex;
class QWidget;

namespace ui {

// A bar-code scanner types like a keyboard, but it sends the characters of a
// code back to back and ends them with Enter; a person does not. A read is a
// burst of at least kShortestRead characters, each arriving within
// kReadKeyGapMs of the one before, ended by an Enter that comes within
// kReadEnterGapMs of the last character (some scanners pause before their
// Enter, and a busy computer may pass it on late) in the field that took the
// last character. A key at a person's pace between the characters and the
// Enter makes them typing.
//
// Keys are timed as they arrive, on a steady clock: by the keyboard's own
// time stamp when the platform gives one, else by when the program gets them
// (measured from the end of the key before, so that a slow field does not
// stretch a scanner's pace). Keys that only hold a modifier (Shift for a
// capital letter) are not counted.
inline constexpr int kReadKeyGapMs = 50;
inline constexpr int kReadEnterGapMs = 500;
inline constexpr int kShortestRead = 3;

// Every read made while the focus is inside `area` (a window, or a panel of
// one: the innermost area wins) goes to `take` instead of the focused field.
// The field gets back what it held when the read began, so a read never
// becomes a field's text, nor a cell's; its Enter reaches no field, no
// Enter chain and no button. Keys at a person's pace are left alone, and so
// are the keys of a dialog or message box opened over the area.
void TakeScans(QWidget* area, std::function<void(const QString& read)> take);

// A read made in `field` stays there as typed, and its Enter does what Enter
// does there (the member card field takes a swiped card).
void LetScansType(QWidget* field);
// The same for the cells of `view` for which `holdsCodes` is true: a read
// into such a cell (or its open editor) stays in it.
void LetScansTypeInCells(QAbstractItemView* view,
                         std::function<bool(const QModelIndex& cell)> holdsCodes);

// Wherever no area takes it, a read never presses a button nor answers a
// box: its Enter reaches neither a button with the focus nor a dialog's
// default button, and a read made while a message box or a button has the
// focus is dropped with a beep. A read into a number field (a key filter of
// numbers, a spin box, a date) is dropped the same way and the field keeps
// what it held. In any other field the read stays as typed and its Enter
// does what Enter does there, but a chain of Enter that ends on a button
// only moves the focus to it (see `EnterEndsARead`).
void WatchScans();

// Whether the Enter being handled now ends a read: the Enter handlers that
// would click a button only move the focus to it then.
bool EnterEndsARead();

}  // namespace ui
