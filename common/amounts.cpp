/*
 * Computes a sale's points from its total and rounds money to two decimals. writePointsOf parses
 * the total field, divides it by ShopPointsRatio (read fresh from 积分比例 on each call), rounds with
 * RoundTo2Decimals and writes the points field. Any failure is thrown as db::DbError, and the two
 * public entry points hand it to ui::RunStatements. PointsForAmount also keeps a static run
 * counter to notice when it is re-entered. PaymentAccountName maps a radio index to an account
 * name.
 */
#include "common/amounts.h"

#include <QLineEdit>
#include <cmath>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/slipnumbers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"

namespace {

// Digit i of the fraction's decimals, or 0 past their end or at a non-digit. For "5" (from 0.5)
// this gives 5, 0, 0.
int digitAt(const QString& decimals, int i) {
    return i < decimals.size() && decimals[i].isDigit() ? decimals[i].digitValue() : 0;
}

// Only ever called here with whole numbers (a trunc result or that plus one), so the zero-decimal
// format drops nothing.
QString integerText(double value) { return QString::number(value, 'f', 0); }

void writePointsOf(const QLineEdit* total, QLineEdit* points) {
    bool ok = false;
    const double amount = db::toNumber(total->text(), &ok);
    if (!ok) throw db::DbError(QStringLiteral("“%1”不是有效的数字。").arg(total->text()));
    const double ratio = ShopPointsRatio();
    // ShopPointsRatio has already refused a zero ratio, but a huge total or a tiny ratio can still
    // overflow to infinity, which is caught next.
    const double earned = amount / ratio;
    if (!std::isfinite(earned))
        throw db::DbError(OutOfRangeRefusal(
            {QStringLiteral("金额"), total->text().trimmed(), amount}, QStringLiteral("积分")));
    points->setText(db::numberText(RoundTo2Decimals(earned)));
}

}  // namespace

// Read each time, on the connection itself: a window may be reading the
// data module's shared queries while its total changes.
double ShopPointsRatio() {
    const QVariant ratio =
        db::scalar(DM1()->ADOConnection1, QStringLiteral("select 积分比例 from 积分比例"));
    if (ratio.isNull()) throw db::DbError(QStringLiteral("没有设置积分比例，无法计算积分。"));
    if (ratio.toDouble() == 0) throw db::DbError(QStringLiteral("积分比例为0，无法计算积分。"));
    return ratio.toDouble();
}

double RoundTo2Decimals(double x) {
    // Negatives mirror positives, so halves round away from zero: -2.995 gives -3.
    if (x < 0) return -RoundTo2Decimals(-x);
    const double whole = std::trunc(x);
    // Trace for 2.995: whole is 2 and the fraction reads "0.995", so d1=9, d2=9, d3=5. hundredths
    // is 99 and must carry, so the result is 3.
    const QString fraction = db::numberText(x - whole);
    const QString decimals = fraction.section(QLatin1Char('.'), 1);
    const int d1 = digitAt(decimals, 0), d2 = digitAt(decimals, 1), d3 = digitAt(decimals, 2);
    int hundredths = 10 * d1 + d2;
    if (d3 >= 5) {
        // A carry out of .99 goes into the whole part.
        if (hundredths == 99) return (integerText(whole + 1)).toDouble();
        ++hundredths;
    }
    // Trace for 1.234: hundredths is 23 and d3 is 4, giving "1.23". hundredths 5 is padded to
    // "05", so 7.05 stays 7.05.
    const QString text = integerText(whole) + QLatin1Char('.') +
                         QStringLiteral("%1").arg(hundredths, 2, 10, QLatin1Char('0'));
    return text.toDouble();
}

void PointsForAmount(QLineEdit* total, QLineEdit* points) {
    // One counter shared by every window and every call.
    static int runs = 0;
    ++runs;
    if (total->text().trimmed().isEmpty()) {
        // setText can trigger a handler that calls this function again for the new "0". If the
        // counter moved, that inner call has already computed (or reported) the points.
        const int before = runs;
        total->setText(QStringLiteral("0"));
        // A window that recomputes on every change of its total has just
        // run this again for the "0": a second run would repeat its error.
        if (runs != before) return;
    }
    ui::RunStatements(total->window(), [&] { writePointsOf(total, points); });
}

// No rewrite of an empty total here: the field's text goes to writePointsOf as it is. The answer
// is RunStatements's, false after an error box.
bool PointsOfSaleTotal(QLineEdit* total, QLineEdit* points) {
    return ui::RunStatements(total->window(), [&] { writePointsOf(total, points); });
}

// Index 0 and any index outside 1..3 give 现金.
QString PaymentAccountName(int index) {
    switch (index) {
        case 1:
            return QStringLiteral("刷卡");
        case 2:
            return QStringLiteral("微信");
        case 3:
            return QStringLiteral("支付宝");
        default:
            return QStringLiteral("现金");
    }
}
