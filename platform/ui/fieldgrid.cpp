#include "platform/ui/fieldgrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace ui {

namespace {

// The line edit's own margins around its text, and room for the cursor.
constexpr int kTextMargins = 2 * 2 + 2;

int lineEditWidth(const QLineEdit* edit, int textWidth) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QMargins text = edit->textMargins();
    const QMargins contents = edit->contentsMargins();
    const QSize inner(
        textWidth + kTextMargins + text.left() + text.right() + contents.left() + contents.right(),
        edit->fontMetrics().height());
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, inner, edit).width();
}

int comboWidth(const QComboBox* combo, int textWidth) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QSize inner(textWidth + kTextMargins, combo->fontMetrics().height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, inner, combo).width();
}

int spinBoxWidth(const QAbstractSpinBox* box, int textWidth) {
    // The buttons take the rest of the box's own hint beyond its text.
    const int own = box->sizeHint().width();
    return textWidth + kTextMargins +
           qMax(0, own - box->fontMetrics().horizontalAdvance(
                             box->text().isEmpty() ? QStringLiteral("0") : box->text()));
}

struct UsualValue {
    const char* word;
    const QString* sample;
};

}  // namespace

void FitText(QWidget* field, const QString& sample) {
    const int text = field->fontMetrics().horizontalAdvance(sample);
    int wanted = 0;
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        wanted = lineEditWidth(edit, text);
    else if (const auto* combo = qobject_cast<const QComboBox*>(field))
        wanted = comboWidth(combo, text);
    else if (const auto* box = qobject_cast<const QAbstractSpinBox*>(field))
        wanted = spinBoxWidth(box, text);
    if (wanted > field->minimumWidth()) field->setMinimumWidth(wanted);
}

void FitUsualValue(QWidget* field, const QString& label) {
    static const UsualValue values[] = {
        {"串码", &usual::kSerial},    {"电话", &usual::kMobile},      {"手机号", &usual::kMobile},
        {"号码", &usual::kMobile},    {"供应商", &usual::kSupplier},  {"供货商", &usual::kSupplier},
        {"机型", &usual::kModel},     {"型号", &usual::kModel},       {"条码", &usual::kBarCode},
        {"条形码", &usual::kBarCode}, {"商品编号", &usual::kBarCode}, {"卡号", &usual::kSimCard},
    };
    for (const UsualValue& value : values)
        if (label.contains(QString::fromUtf8(value.word))) {
            FitText(field, *value.sample);
            return;
        }
}

QGridLayout* FieldGrid(const QList<LabelledField>& rows) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        const LabelledField& row = rows[i];
        grid->addWidget(new QLabel(row.label), i, 0);
        grid->addWidget(row.field, i, 1);
        FitUsualValue(row.field, row.label);
        if (!row.unit.isEmpty()) grid->addWidget(new QLabel(row.unit), i, 2);
    }
    return grid;
}

}  // namespace ui
