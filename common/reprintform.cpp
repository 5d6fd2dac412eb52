#include "common/reprintform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/keys.h"

ReprintForm::ReprintForm(QWidget* parent, const QString& name, const QString& title,
                         const QString& numberCaption)
    : ui::Form(parent, ui::WindowKind::Dialog) {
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
