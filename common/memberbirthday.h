#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The month and day of 会员生日: "M-d", without leading zeros (5 August is
// "8-5"). The reminders compare this text with today's.
QString MemberBirthdayText(const QDate& date);

// The same text computed by the database from a date column (ISO text), for
// statements over many members; null where the column holds no date.
QString MemberBirthdaySql(const QString& dateColumn);

// The earliest date the birthday field holds (a date field's own minimum).
inline const QDate kEarliestBirthday(1752, 9, 14);

// The birthday written in an identity number: an 18-character number holds
// "yyyyMMdd" from its 7th character, a 15-character one "yyMMdd" of a year
// 19yy (those numbers were issued to people born in the 1900s only). Other
// lengths hold none: nothing. Digits that form no date, or one before
// kEarliestBirthday: an invalid date and `error` says why.
std::optional<QDate> BirthdayOfIdentityNumber(const QString& number, QString* error);
