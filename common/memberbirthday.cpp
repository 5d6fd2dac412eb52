/*
 * Turns birthdays into the "M-d" text the reminders compare, both in C++ and in SQL, and reads a
 * birth date out of an identity number.
 */
#include "common/memberbirthday.h"

QString MemberBirthdayText(const QDate& date) {
    return QStringLiteral("%1-%2").arg(date.month()).arg(date.day());
}

QString MemberBirthdaySql(const QString& dateColumn) {
    // strftime gives "08" and "05"; the cast to integer drops the leading zero, so the database
    // yields "8-5", the same as MemberBirthdayText.
    return QStringLiteral(
               "cast(strftime('%m', %1) as integer) || '-' || cast(strftime('%d', %1) as integer)")
        .arg(dateColumn);
}

namespace {

int digitsAt(const QString& number, int position, int count, bool* ok) {
    bool converted = false;
    const QStringView digits = QStringView(number).mid(position, count);
    bool allDigits = true;
    // toInt would also accept a sign, so each character is tested as a digit as well; once ok is
    // false it stays false for the later fields.
    for (QChar c : digits) allDigits = allDigits && c.isDigit();
    const int value = digits.toInt(&converted);
    *ok = *ok && converted && allDigits;
    return value;
}

}  // namespace

std::optional<QDate> BirthdayOfIdentityNumber(const QString& number, QString* error) {
    const bool longNumber = number.size() == 18;
    if (!longNumber && number.size() != 15) return std::nullopt;
    bool ok = true;
    const int year = longNumber ? digitsAt(number, 6, 4, &ok) : 1900 + digitsAt(number, 6, 2, &ok);
    const int first = longNumber ? 10 : 8;
    const int month = digitsAt(number, first, 2, &ok);
    const int day = digitsAt(number, first + 2, 2, &ok);
    QDate date = ok ? QDate(year, month, day) : QDate();
    // A date before kEarliestBirthday is treated like digits that form no date: it becomes invalid
    // and gets the same message.
    if (date < kEarliestBirthday) date = QDate();
    if (!date.isValid() && error)
        *error = QStringLiteral("身份证号“%1”中的出生日期“%2”不是有效的日期。")
                     .arg(number, number.mid(6, longNumber ? 8 : 6));
    return date;
}
