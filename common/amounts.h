#pragma once

#include <QString>

class QLineEdit;

// `x` rounded half-up to two decimals. The decision is taken on the fraction
// written with 15 significant digits, not on its exact binary value: 2.995
// gives 3, and 2.005 gives 2 (its fraction reads 0.00499999999999989).
double RoundTo2Decimals(double x);

// The value of the single row of 积分比例; a missing or zero ratio throws
// db::DbError. Read each time, on the connection itself.
double ShopPointsRatio();

// Recomputes a sale window's points field from its total field: total
// divided by the shop's 积分比例, rounded to two decimals. An emptied total
// becomes "0". A total that is no number or a missing or zero ratio shows
// the error box and leaves the points field as it was. The ratio is read
// each time, without a query of the data module.
void PointsForAmount(QLineEdit* total, QLineEdit* points);

// The save of a sale books the points of the total it saves: its points
// field is worked out again from its total field, whatever it showed
// before (a sale window shown again empties its points but keeps its rows).
// False after the error box when the total is no number or the ratio is
// missing or zero; the save then stops.
bool PointsOfSaleTotal(QLineEdit* total, QLineEdit* points);

// The text of the window's radio group "收款账户" for `index`.
QString PaymentAccountName(int index);
