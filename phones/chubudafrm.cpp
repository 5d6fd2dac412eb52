#include "phones/chubudafrm.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "common/settings.h"
#include "phones/chukufrm.h"
#include "phones/printsaleslip.h"
#include "platform/db/query.h"
#include "platform/ui/keys.h"

Tchubuda::Tchubuda(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("chubuda"));
    setWindowTitle(QStringLiteral("出库单补打印"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("补打印"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("出库单号")), 0, 0);
    layout->addWidget(Edit1, 0, 1, 1, 2);
    layout->addWidget(BitBtn1, 1, 1);
    layout->addWidget(BitBtn2, 1, 2);

    ui::EnterToNext(Edit1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tchubuda::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tchubuda::FormShow() {
    Edit1->clear();
    Edit1->setFocus();
}

// Reprinting never reports an error: whatever fails, nothing is printed.
void Tchubuda::BitBtn1Click() {
    try {
        Tchuku* chuku = forms().chuku;
        chuku->Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                              QStringLiteral("销售单"));
        chuku->Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
        Edit1->setText(Edit1->text().trimmed());
        OpenSaleLines(Edit1->text());
        const QString card =
            DM1()->ADOQuery28->value(0, QStringLiteral("会员卡号")).toString().trimmed();
        PrintSaleSlip(Edit1->text(), card);
    } catch (...) {
    }
}
