#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace db {

// How stored values are shown: dates "yyyy-M-d", numbers as plain decimals
// with at most 15 significant digits and no trailing zeros.
QString displayText(const QVariant& value);
QString numberText(double value);
QString dateText(const QDate& date);

// Strict conversion of what the user typed; `ok` is false for anything that
// is not wholly a number or a date. A number must be finite; what is refused
// converts to 0.
double toNumber(const QString& text, bool* ok);
// Accepts "yyyy-M-d" and "yyyy-MM-dd" (and "/" as separator).
QDate toDate(const QString& text);

}  // namespace db
