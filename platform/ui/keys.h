#pragma once

#include <QChar>
#include <functional>

class QWidget;

namespace ui {

// Key filters of numeric fields: true lets the character through.
bool SignedNumberKeyFilter(QChar c);
bool UnsignedNumberKeyFilter(QChar c);
bool StrictNumberKeyFilter(QChar c);

using KeyFilter = bool (*)(QChar);
// Drops every typed character that `filter` refuses (and input-method text).
void InstallKeyFilter(QWidget* field, KeyFilter filter);

// Enter in `field` moves the focus to `next`, or clicks it when it is a button.
void EnterToNext(QWidget* field, QWidget* next);
// Enter in `field` runs `action` (a look-up, a save).
void EnterToNext(QWidget* field, std::function<void()> action);
// Escape in `panel` (a picker or a search inside a window) or in a control of
// it hides the panel and hands the focus to `next`; the window and what is
// typed in it stay.
void CloseOnEscape(QWidget* panel, QWidget* next);
// A chain: Enter in each field moves to the following one; the last one is
// usually the window's main button.
void EnterChain(std::initializer_list<QWidget*> chain);

}  // namespace ui
