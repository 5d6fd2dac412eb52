#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Typing into a window's fields as a user does, for the tests.

// Sends `text` to `field` key by key, as the keyboard or an input method would.
void TypeKeys(QWidget* field, const QString& text);
// Replaces the editable box's text key by key.
void TypeInto(QComboBox* box, const QString& text);
// Picks `text` when the box lists it, else types it.
void PickOrType(QComboBox* box, const QString& text);
// Whether `field` is its window's focus field (whether or not the offscreen
// window is active).
bool HasWindowFocus(const QWidget* field);
