/*
 * Writes an amount in Chinese capital numerals. The amount is first rounded to whole fen, then
 * right-justified into 15 positions that line up with kUnits, so the last digit always meets 分.
 * Each digit is paired with its unit, zeroRules collapses the zero runs, and a final step settles
 * 角 and 分.
 */
#include "common/amountwords.h"

#include <QStringList>
#include <cfenv>
#include <cmath>

#include "platform/usererror.h"

namespace {

// Thirteen yuan positions plus 角 and 分. This matches the limit of amounts below 10^13.
const int kPositions = 15;
const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kUnits = QStringLiteral("万仟佰拾亿仟佰拾万仟佰拾元角分");

// Each pair replaces every occurrence, one pair after the other, in order.
const QList<std::pair<QString, QString>>& zeroRules() {
    static const QList<std::pair<QString, QString>> rules = {
        {QStringLiteral("零元"), QStringLiteral("元")},
        {QStringLiteral("零拾"), QStringLiteral("零")},
        {QStringLiteral("零佰"), QStringLiteral("零")},
        {QStringLiteral("零仟"), QStringLiteral("零")},
        {QStringLiteral("零万"), QStringLiteral("万")},
        {QStringLiteral("零亿"), QStringLiteral("亿")},
        {QStringLiteral("亿万"), QStringLiteral("亿")},
        {QStringLiteral("零零零"), QStringLiteral("零")},
        {QStringLiteral("零零"), QStringLiteral("零")},
        {QStringLiteral("零万"), QStringLiteral("万")},
        {QStringLiteral("零亿"), QStringLiteral("亿")},
        {QStringLiteral("亿万"), QStringLiteral("亿")},
        {QStringLiteral("零元"), QStringLiteral("元")},
    };
    return rules;
}

// The amount in fen, rounded half to even.
qint64 wholeFen(double amount) {
    // The caller's rounding mode is saved and restored, so it neither alters the result nor is
    // lost. Under FE_TONEAREST, 0.125 gives 12.5 fen, which rounds to 12.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double fen = std::nearbyint(amount * 100);
    std::fesetround(mode);
    return qint64(fen);
}

}  // namespace

QString AmountInCapitals(double amount) {
    if (!std::isfinite(amount) || amount < 0 || amount >= 1e13)
        throw platform::UserError(
            QStringLiteral("金额“%1”无法写成大写。").arg(QString::number(amount, 'f', 2)));
    // Trace for 1001: 100100 fen is padded with nine spaces. The loop builds 壹仟零佰零拾壹元零角零分, the
    // rules reduce it to 壹仟零壹元零角零分, and the tail gives 壹仟零壹元整.
    const QString digits = QString::number(wholeFen(amount)).rightJustified(kPositions, u' ');
    QString words;
    for (int i = 0; i < kPositions; ++i) {
        // Padding spaces are skipped, so no leading zeros appear.
        if (!digits[i].isDigit()) continue;
        words += kDigits[digits[i].digitValue()];
        words += kUnits[i];
    }
    // Order matters: the later repeats clean up the patterns that the earlier replacements create.
    for (const auto& [pattern, replacement] : zeroRules()) words.replace(pattern, replacement);
    // If 零分 follows, the amount is whole yuan and 整 ends it. Otherwise a zero stays before the fen
    // digit: 1.05 gives 壹元零伍分. An amount of 0 leaves only 零分, which is removed, giving the empty
    // text.
    words.replace(QStringLiteral("零角"), words.contains(QStringLiteral("零分"))
                                              ? QStringLiteral("整")
                                              : QStringLiteral("零"));
    words.remove(QStringLiteral("零分"));
    return words;
}
