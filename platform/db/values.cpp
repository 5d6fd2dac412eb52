/*
 * Converts between stored values and the text the user sees or types. The formatters show dates
 * without leading zeros, and show numbers as plain decimals with at most 15 significant digits and
 * never an exponent. The parsers accept only text that is wholly a finite number or a date in the
 * two accepted forms.
 */
#include "platform/db/values.h"

#include <QRegularExpression>
#include <cmath>

namespace db {

QString numberText(double value) {
    // 15 significant digits hide binary noise: 0.1+0.2 shows "0.3".
    QString text = QString::number(value, 'g', 15);
    // The 'g' form uses an exponent for very small or large values. For 1e-05, the 'f' form gives
    // "0.000010000000000", which trims to "0.00001".
    if (text.contains(QLatin1Char('e'))) {
        // Plain decimal form, never an exponent.
        text = QString::number(value, 'f', 15);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0'))) text.chop(1);
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        }
        // Keep 15 significant digits.
        const QString rounded = QString::number(text.toDouble(), 'g', 15);
        // The re-rounded text replaces it only when it has no exponent, so 1e20 stays
        // "100000000000000000000".
        if (!rounded.contains(QLatin1Char('e'))) text = rounded;
    }
    // A tiny negative value such as -1e-20 trims to "-0", which shows as "0".
    if (text == QStringLiteral("-0")) text = QStringLiteral("0");
    return text;
}

QString dateText(const QDate& date) {
    // An invalid date shows as empty text.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-M-d")) : QString();
}

QString displayText(const QVariant& value) {
    // Null and invalid values show as empty text.
    if (value.isNull() || !value.isValid()) return {};
    switch (value.typeId()) {
        case QMetaType::QDate:
            return dateText(value.toDate());
        case QMetaType::Double:
        case QMetaType::Float:
            return numberText(value.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        default:
            return value.toString();
    }
}

double toNumber(const QString& text, bool* ok) {
    const QString trimmed = text.trimmed();
    bool converted = false;
    const double value = trimmed.toDouble(&converted);
    // "inf", "nan" and numbers beyond the range of a double are refused.
    const bool number = converted && !trimmed.isEmpty() && std::isfinite(value);
    if (ok) *ok = number;
    return number ? value : 0.0;
}

QDate toDate(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    // A day that does not exist in its month gives an invalid QDate.
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

}  // namespace db
