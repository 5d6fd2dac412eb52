#include "phones/rubudafrm.h"

#include <QLineEdit>

#include "app/forms.h"
#include "phones/rukudanfrm.h"

Trubuda::Trubuda(QWidget* parent)
    : ReprintForm(parent, QStringLiteral("rubuda"), QStringLiteral("入库单补打印"),
                  QStringLiteral("入库单号")) {}

// Reprinting never reports an error: whatever fails, nothing is printed.
void Trubuda::BitBtn1Click() {
    Edit1->setText(Edit1->text().trimmed());
    forms().rukudan->PrintStockInSlip(this, Edit1->text());
}
