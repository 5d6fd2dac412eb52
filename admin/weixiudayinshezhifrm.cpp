/*
 * Edits the repair slip's note kept in the settings. FormShow loads the stored text, or the
 * default when none is stored. Each edit is cut to the maximum length. Saving writes the text back
 * as one line and shows a tip that Timerguanbi closes, or an error.
 */
#include "admin/weixiudayinshezhifrm.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/settings.h"
#include "platform/ui/messages.h"

Tweixiudayinshezhi::Tweixiudayinshezhi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("weixiudayinshezhi"));
    setWindowTitle(QStringLiteral("维修打印设置"));
    Memo1 = ui::Named<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tweixiudayinshezhi::KeepMaxLength);
    connect(BitBtn1, &QPushButton::clicked, this, &Tweixiudayinshezhi::BitBtn1Click);
}

void Tweixiudayinshezhi::FormShow() {
    Memo1->setPlainText(ReadSetting(setting::kRepairNote, setting::kRepairNoteDefault));
}

void Tweixiudayinshezhi::KeepMaxLength() {
    const QString text = Memo1->toPlainText();
    // setPlainText fires textChanged again, and that second call returns here because the text now
    // fits.
    if (text.size() <= setting::kRepairNoteMaxLength) return;
    Memo1->setPlainText(text.left(setting::kRepairNoteMaxLength));
    // Replacing the whole text moves the cursor, so it is put back at the end, where typing
    // usually happens.
    Memo1->moveCursor(QTextCursor::End);
}

void Tweixiudayinshezhi::BitBtn1Click() {
    // One line in the settings file: the memo's line breaks cannot be kept there.
    QString text = Memo1->toPlainText();
    // Only line feeds are replaced: two lines "a" and "b" are saved as "a b".
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (WriteSetting(setting::kRepairNote, text))
        ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("保存成功！"));
    else
        ui::ShowError(this, QStringLiteral("保存失败！"));
}
