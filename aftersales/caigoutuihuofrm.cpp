#include "aftersales/caigoutuihuofrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "aftersales/caituihuanfrm.h"
#include "aftersales/returnexchange.h"
#include "app/dm1frm.h"
#include "app/forms.h"
#include "common/stockrows.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

QString trimmed(const QLineEdit* field) { return field->text().trimmed(); }

}  // namespace

Tcaigoutuihuo::Tcaigoutuihuo(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    setObjectName(QStringLiteral("caigoutuihuo"));
    setWindowTitle(QStringLiteral("采购退货操作"));
    Edit1 = ReadOnlyField(this, "Edit1");
    Edit2 = ReadOnlyField(this, "Edit2");
    Edit3 = ReadOnlyField(this, "Edit3");
    Edit4 = ReadOnlyField(this, "Edit4");
    Edit5 = ReadOnlyField(this, "Edit5");
    Edit9 = ReadOnlyField(this, "Edit9");
    Edit6 = ReadOnlyField(this, "Edit6");
    Edit8 = ReadOnlyField(this, "Edit8");
    Edit6->hide();
    Edit8->hide();
    Edit18 = ui::Named<QLineEdit>(this, "Edit18");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "确定退货");
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "退出");
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("备注")));
    note->addWidget(Edit18, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FieldGroup(QStringLiteral("采购退货手机信息"), {{"串码", Edit1},
                                                                      {"机型", Edit2},
                                                                      {"配件", Edit3},
                                                                      {"颜色", Edit4},
                                                                      {"供应商", Edit5},
                                                                      {"当前库房", Edit9}}));
    layout->addLayout(note);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn4}));

    ui::EnterToNext(Edit18, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tcaigoutuihuo::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);
}

void Tcaigoutuihuo::FormShow() {
    FillFromCurrentRow(DM1()->ADOQuery39, {{Edit1, "串码"},
                                           {Edit2, "机型"},
                                           {Edit3, "配件"},
                                           {Edit4, "颜色"},
                                           {Edit5, "供应商"},
                                           {Edit6, "进价"},
                                           {Edit8, "底价"},
                                           {Edit9, "当前库"}});
    Edit18->clear();
    Edit18->setFocus();
}

void Tcaigoutuihuo::BitBtn1Click() {
    if (!ui::RunSave(this, [this] { writeReturn(); })) return;
    ui::RunStatements(this, [] { forms().caituihuan->Refresh(); });
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("采购退货成功！"));
    close();
}

void Tcaigoutuihuo::writeReturn() {
    db::SaveInTransaction save(DM1()->ADOConnection1);
    ReturnLogRow log;
    log.category = QStringLiteral("采购退货");
    log.note = trimmed(Edit18);
    log.serial = trimmed(Edit1);
    log.model = trimmed(Edit2);
    log.kit = trimmed(Edit3);
    log.colour = trimmed(Edit4);
    log.supplier = trimmed(Edit5);
    log.purchasePrice = PriceOf(Edit6->text(), QStringLiteral("进价"));
    log.floorPrice = PriceOf(Edit8->text(), QStringLiteral("底价"));
    log.storeRoom = trimmed(Edit9);
    log.operatorName = forms().caituihuan->OperatorName();
    TakeOutOfStock(Edit1->text());
    WriteReturnLog(log);
    save.commit();
}
