/*
 * Tells from a title whether a column holds identifying values, and how wide such a column must be
 * to show one of them whole.
 */
#include "platform/ui/datagridcolumns.h"

#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace ui {

bool NamesAnIdentifier(const QString& name) {
    // The list is built once, on the first call. A name matches when any of the words appears
    // anywhere in it.
    static const QStringList words = {QStringLiteral("串码"),     QStringLiteral("条码"),
                                      QStringLiteral("条形码"),   QStringLiteral("商品编号"),
                                      QStringLiteral("商品编码"), QStringLiteral("号码"),
                                      QStringLiteral("卡号")};
    for (const QString& word : words)
        if (name.contains(word)) return true;
    return false;
}

int IdentifierColumnWidth(const QWidget* view) {
    // Adds each side's focus-frame margin plus one, doubles that, and adds four pixels.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
    return view->fontMetrics().horizontalAdvance(QStringLiteral("868123456789012")) + margins;
}

}  // namespace ui
