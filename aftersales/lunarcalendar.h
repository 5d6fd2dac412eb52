#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The Chinese lunar calendar (农历) of the Gregorian years 1901 to 2050,
// computed from a table of the lunar months that each Gregorian year holds.
// Every routine is a pure function of the date; outside those years the code
// is 0 and the texts are empty.

// The day of the year, 1 for 1 January.
int SolarDayOfYear(const QDate& date);

// The lunar month × 100 + the lunar day, negated in a leap month (22 March
// 2023, the first day of leap month 2, gives -201); 0 outside 1901 to 2050.
int LunarDateCode(const QDate& date);

// "一月" … "十月", "冬月", "蜡月"; a leap month "闰" + its name ("闰二").
QString LunarMonthText(const QDate& date);
// "初一" … "三十".
QString LunarDayText(const QDate& date);
// The month text followed by the day text ("冬月十一").
QString LunarDateText(const QDate& date);

// The names of the months 1 to 12 ("一" … "冬", "蜡") and of the days 1 to 30.
const QStringList& LunarMonthNames();
const QStringList& LunarDayNames();
