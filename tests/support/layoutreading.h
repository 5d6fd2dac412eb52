#pragma once

#include <QStringList>

class QWidget;

// Reading how a window lays its controls out, as a test checks it.

// The row of the layout that holds `field`, in order: each shown label's
// text, and "|" where `field` stands.
QStringList TextsAround(const QWidget* field);
