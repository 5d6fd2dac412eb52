/*
 * Sizes dialog fields from a sample text and lays out rows of label, field and unit in a grid.
 * FitText measures the sample in the field's font and turns that into a whole field width, working
 * out the frame, padding and buttons for each widget kind. It only ever raises the minimum width.
 * FitUsualValue takes the sample from UsualValueOf, and AddLabelledField and FieldGrid apply it to
 * each field they place.
 */
#include "platform/ui/fieldgrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

#include "platform/ui/usualvalues.h"

namespace ui {

namespace {

// The line edit's own margins around its text, and room for the cursor.
constexpr int kTextMargins = 2 * 2 + 2;

// Passes the text width, both kinds of margin and the frame width through the style's line-edit
// size, so the style's own padding is counted too.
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
    // The arrow and the frame are added by the style's CT_ComboBox size, not by this inner size.
    const QSize inner(textWidth + kTextMargins, combo->fontMetrics().height());
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, inner, combo).width();
}

int spinBoxWidth(const QAbstractSpinBox* box, int textWidth) {
    // The buttons take the rest of the box's own hint beyond its text.
    const int own = box->sizeHint().width();
    // The part of the box's own size hint beyond the width of its shown text is taken as buttons
    // and frame. For example, a hint of 80 px over a shown text of 10 px leaves 70 px, so a 50 px
    // sample asks for 50 + 6 + 70 = 126 px. An empty box is measured as if it showed "0".
    return textWidth + kTextMargins +
           qMax(0, own - box->fontMetrics().horizontalAdvance(
                             box->text().isEmpty() ? QStringLiteral("0") : box->text()));
}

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
    // The width only grows, so a larger minimum set earlier is kept. A widget of another kind gets
    // 0 and is left as it is.
    if (wanted > field->minimumWidth()) field->setMinimumWidth(wanted);
}

void FitUsualValue(QWidget* field, const QString& label) {
    const QString sample = UsualValueOf(label);
    // With no usual value, the field keeps its width.
    if (!sample.isEmpty()) FitText(field, sample);
}

void AddLabelledField(QGridLayout* grid, int row, int column, const QString& label,
                      QWidget* field) {
    grid->addWidget(new QLabel(label), row, column);
    grid->addWidget(field, row, column + 1);
    FitUsualValue(field, label);
}

QGridLayout* FieldGrid(const QList<LabelledField>& rows) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        const LabelledField& row = rows[i];
        AddLabelledField(grid, i, 0, row.label, row.field);
        // The unit goes in column 2 only when one is given.
        if (!row.unit.isEmpty()) grid->addWidget(new QLabel(row.unit), i, 2);
    }
    return grid;
}

}  // namespace ui
