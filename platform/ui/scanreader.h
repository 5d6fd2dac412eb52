#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ui {

// A bar-code scanner types like a keyboard, but it sends the characters of a
// code back to back and ends them with Enter; a person does not. A read is a
// burst of at least kShortestRead characters, each arriving within
// kReadKeyGapMs of the one before, whose Enter also comes within that gap.
//
// Keys are timed as they arrive, on a steady clock: by the keyboard's own
// time stamp when the platform gives one, else by when the program gets them
// (measured from the end of the key before, so that a slow field does not
// stretch a scanner's pace).
inline constexpr int kReadKeyGapMs = 50;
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

}  // namespace ui
