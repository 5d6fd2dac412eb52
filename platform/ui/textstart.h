#pragma once

class QLineEdit;
class QWidget;

namespace ui {

// A single-line box that is not being edited shows the start of its text: a
// text the program writes into it while it has no focus, and a text the
// focus leaves behind, are shown from their first character. (The box would
// keep its cursor at the end, which scrolls the start of a long model or
// name out of view.) While the box has the focus its cursor stays where the
// user puts it; a menu or a window of its own coming up does not end the
// editing.
void ShowTextStart(QLineEdit* edit);

// The same for every single-line box in `window`, each taken once; the
// boxes of date pickers keep the cursor on the part being set.
void ShowTextStartOfBoxes(QWidget* window);

}  // namespace ui
