/*
 * A fixed dialog that moves one phone in stock to another store room. The caller fills Label5 to
 * Label7 with the phone's serial, model and current room before ShowModal. FormShow offers the
 * room names from 库房名称. The save checks the target and updates the 当前库 field in a transaction. It
 * then requeries DM1's phone list and either confirms the move or says the phone has gone.
 */
#include "phones/huancangkufrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"

Thuancangku::Thuancangku(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("huancangku"));
    setWindowTitle(QStringLiteral("更换库房"));
    Label5 = ui::Named<QLabel>(this, QStringLiteral("Label5"));
    Label6 = ui::Named<QLabel>(this, QStringLiteral("Label6"));
    Label7 = ui::Named<QLabel>(this, QStringLiteral("Label7"));
    ComboBox1 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The box stays editable so a room can be typed, but a typed name is never added to the list;
    // BitBtn2Click is what checks it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("保存"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QGridLayout(this);
    const QList<std::pair<QString, QWidget*>> rows = {{QStringLiteral("串码："), Label5},
                                                      {QStringLiteral("型号："), Label6},
                                                      {QStringLiteral("当前库房："), Label7},
                                                      {QStringLiteral("目标库房"), ComboBox1}};
    for (int row = 0; row < rows.size(); ++row) {
        layout->addWidget(new QLabel(rows[row].first, this), row, 0);
        layout->addWidget(rows[row].second, row, 1);
    }
    // The buttons go in the row after the four field rows (row 4), spanning both columns.
    layout->addLayout(ui::ButtonRow({BitBtn2, BitBtn1}), int(rows.size()), 0, 1, 2);

    connect(BitBtn2, &QPushButton::clicked, this, &Thuancangku::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void Thuancangku::FormShow() {
    ui::RunStatements(this, [this] {
        ui::FillBox(ComboBox1, ColumnValues(QStringLiteral("库房名称"), QStringLiteral("库房名称"),
                                            QStringLiteral("id")));
    });
}

void Thuancangku::BitBtn2Click() {
    const QString target = ComboBox1->currentText().trimmed();
    if (target.isEmpty()) {
        ui::ShowError(this, QStringLiteral("请选择目标库房！"));
        ComboBox1->setFocus();
        return;
    }
    // Both sides are trimmed, so " A " and "A" count as the same room.
    if (target == Label7->text().trimmed()) {
        ui::ShowError(this, QStringLiteral("当前库房和目标库房不可以重复！"));
        ComboBox1->setFocus();
        return;
    }
    bool moved = false;
    // When RunSave reports failure, the dialog stays open and the list is not requeried.
    if (!ui::RunSave(this, [&] { moved = movePhone(target); })) return;
    // The list is requeried before the outcome is checked, so a phone that has gone also leaves
    // the list behind this dialog.
    ui::RunStatements(this, [] { DM1()->ADOQuery26->requery(); });
    if (!moved) {
        // The list was older than the stock: the phone has gone meanwhile.
        ui::ShowError(this, QStringLiteral("对不起！该手机已不在库存中！"));
        reject();
        return;
    }
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("更换库房成功！"));
    accept();
}

// The target is written trimmed, as the checks compare it: a padded name
// would hide the phone from every store-room filter.
bool Thuancangku::movePhone(const QString& target) {
    db::SaveInTransaction save(DM1()->ADOConnection1);
    const int changed =
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("update 库存资料 set 当前库 = :当前库 where 串码 = :串码"),
                 {{QStringLiteral("当前库"), target}, {QStringLiteral("串码"), Label5->text()}});
    // Exactly one row must change: 0 means the serial is no longer in 库存资料, and only then is the
    // commit skipped.
    if (changed != 1) return false;  // rolled back by the scope
    save.commit();
    return true;
}
