/*
 * Holds the text of a message for the caller to read back after the modal dialog closes. Only the
 * 确定 button sets SendConfirmed, so closing the dialog any other way reads as cancelled.
 */
#include "sms/duanxinneirongfrm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tduanxinneirong::Tduanxinneirong(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("duanxinneirong"));
    setWindowTitle(QStringLiteral("短信内容"));
    Memo1 = ui::Named<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    auto* buttons = ui::ButtonRow({BitBtn1});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void Tduanxinneirong::FormShow() {
    // Reset on each showing, so a confirmation from an earlier opening does not carry over.
    SendConfirmed = false;
    Memo1->setFocus();
}

void Tduanxinneirong::BitBtn1Click() {
    SendConfirmed = true;
    accept();
}
