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
// Whether `field` takes only what a key filter lets through.
bool HasKeyFilter(const QWidget* field);

// Enter in `field` moves the focus to `next`, or clicks it when it is a
// button; a scanner's Enter only moves the focus to the button.
void EnterToNext(QWidget* field, QWidget* next);
// Enter in the search field `field` clicks its `search` button, a scanner's
// Enter too: a code read into the field is searched for.
void EnterToSearch(QWidget* field, QWidget* search);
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
