/*
 * Builds the reprint window: a number field and two buttons in a grid, where Enter in the field
 * moves to the print button. A click trims the typed number and looks it up through the subclass's
 * SlipExists. On success it writes the found number back into the field and hands it to
 * PrintSlipNumber. FormShow empties the field each time the window is shown.
 */
#include "common/reprintform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/documentnumbers.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// Only ASCII '0' to '9' count, and an empty text is not digits, so "" and "12a" both fail.
bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

ReprintForm::ReprintForm(QWidget* parent, const QString& name, const QString& title,
                         const QString& numberCaption, const QString& slipName)
    : ui::Form(parent, ui::WindowKind::Dialog), m_slipName(slipName) {
    setObjectName(name);
    setWindowTitle(title);
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("补打印"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(numberCaption), 0, 0);
    layout->addWidget(Edit1, 0, 1, 1, 2);
    layout->addWidget(BitBtn1, 1, 1);
    layout->addWidget(BitBtn2, 1, 2);

    ui::EnterToNext(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void ReprintForm::FormShow() {
    Edit1->clear();
    Edit1->setFocus();
}

void ReprintForm::BitBtn1Click() {
    const QString typed = Edit1->text().trimmed();
    // The field shows the trimmed text before the search, so the not-found message names the
    // number exactly as it was searched.
    Edit1->setText(typed);
    std::optional<QString> number;
    try {
        number = findSlip(typed);
    } catch (...) {
        return;
    }
    if (!number) {
        ui::ShowError(this, QStringLiteral("没有找到单号为“%1”的%2。").arg(typed, m_slipName));
        return;
    }
    Edit1->setText(*number);
    PrintSlipNumber(*number);
}

// The slip as typed, else the typed digits widened to a whole slip number.
std::optional<QString> ReprintForm::findSlip(const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    if (SlipExists(typed)) return typed;
    // Text with a non-digit, or text already as long as a whole number, has nothing to widen, and
    // it was not found as typed.
    if (!allDigits(typed) || typed.size() >= kDocumentNumberDigits) return std::nullopt;
    const QString whole = typed.rightJustified(kDocumentNumberDigits, QLatin1Char('0'));
    if (SlipExists(whole)) return whole;
    return std::nullopt;
}
