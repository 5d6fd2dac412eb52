/*
 * Finds the usual longest value for a label or column title by checking whether the name contains
 * one of a fixed set of words. The same table marks which names are identifiers. CellTextWidth
 * turns such a sample into the pixel width a cell needs.
 */
#include "platform/ui/usualvalues.h"

#include <QStyle>
#include <QWidget>

namespace ui {

namespace {

struct NamedValue {
    const char* word;  // a word of the label or column title
    const QString* sample;
    bool identifier;
};

// Searched in order, and the first word found wins, so a name holding two words takes the earlier
// entry's sample.
const NamedValue kNamedValues[] = {
    {"串码", &usual::kSerial, true},      {"条码", &usual::kBarCode, true},
    {"条形码", &usual::kBarCode, true},   {"商品编号", &usual::kBarCode, true},
    {"商品编码", &usual::kBarCode, true}, {"卡号", &usual::kSimCard, true},
    {"号码", &usual::kMobile, true},      {"电话", &usual::kMobile, false},
    {"手机号", &usual::kMobile, false},   {"供应商", &usual::kSupplier, false},
    {"供货商", &usual::kSupplier, false}, {"机型", &usual::kModel, false},
    {"型号", &usual::kModel, false},
};

bool names(const QString& name, const NamedValue& value) {
    return name.contains(QString::fromUtf8(value.word));
}

}  // namespace

QString UsualValueOf(const QString& name) {
    for (const NamedValue& value : kNamedValues)
        if (names(name, value)) return *value.sample;
    return {};
}

bool NamesAnIdentifier(const QString& name) {
    for (const NamedValue& value : kNamedValues)
        if (value.identifier && names(name, value)) return true;
    return false;
}

bool NamesALongText(const QString& name) {
    for (const char* word : {"机型", "型号", "商品名", "赠品名", "故障现象"})
        if (name.contains(QString::fromUtf8(word))) return true;
    return false;
}

int CellTextWidth(const QWidget* view, const QString& text) {
    // Two focus-frame margins, one pixel more each, plus 4: a 2-pixel margin gives 2 × 3 + 4 = 10.
    const int margins =
        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
    return view->fontMetrics().horizontalAdvance(text) + margins;
}

int IdentifierColumnWidth(const QWidget* view) { return CellTextWidth(view, usual::kSerial); }

}  // namespace ui
