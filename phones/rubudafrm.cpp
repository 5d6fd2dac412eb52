#include "phones/rubudafrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/forms.h"
#include "phones/rukudanfrm.h"
#include "platform/ui/keys.h"

Trubuda::Trubuda(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("rubuda"));
    setWindowTitle(QStringLiteral("入库单补打印"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("补打印"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("入库单号")), 0, 0);
    layout->addWidget(Edit1, 0, 1, 1, 2);
    layout->addWidget(BitBtn1, 1, 1);
    layout->addWidget(BitBtn2, 1, 2);

    ui::EnterToNext(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Trubuda::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Trubuda::FormShow() {
    Edit1->clear();
    Edit1->setFocus();
}

// Reprinting never reports an error: whatever fails, nothing is printed.
void Trubuda::BitBtn1Click() {
    Edit1->setText(Edit1->text().trimmed());
    forms().rukudan->PrintStockInSlip(this, Edit1->text());
}
