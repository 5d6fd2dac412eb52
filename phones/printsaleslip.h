#pragma once

#include <QString>

class QWidget;

// The printing of a phone sale slip with the templates of Tchuku (its
// RMReport1 ... RMReport203), by the setting "规格" ("A4", "120" or "241";
// any other value prints nothing) and by whether the slip has gifts.
// The caller has put the slip's title and footer into Tchuku's Edit9 and
// Edit10. Every error is swallowed: true when a report was shown or printed.
bool PrintSaleSlip(const QString& slipNumber, const QString& card);

// Opens DM1.ADOQuery28 on the sale lines of one slip (the reprint reads the
// member's card from its first line).
void OpenSaleLines(const QString& slipNumber);
