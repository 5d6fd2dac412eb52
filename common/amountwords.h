#pragma once

#include <QString>

// An amount of money in Chinese capital numerals, as printed on a sale slip
// ("壹仟零壹元整"). `amount` must lie in [0, 10^13); it is first rounded to
// whole fen (a half to the even neighbour). 0 gives the empty text. A
// negative or larger amount throws platform::UserError.
QString AmountInCapitals(double amount);
