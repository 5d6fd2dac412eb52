/*
 * Edits one goods stock row, found by its code in Edit1 and its store room in the hidden
 * ComboBox3; the caller fills both before showing the dialog. The save updates the prices,
 * commission, name, unit, category and note, and never writes the code, the store room or the
 * quantity. BitBtn1Click trims the fields, turns empty numbers into 0 and checks them. It then
 * runs saveItem and the list refresh in one transaction under RunSave, and closes only when that
 * succeeds. saveItem throws unless exactly one row changed, so no commit is reached for a row that
 * no longer matches.
 */
#include "goods_sim/xiugaikucunfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/goodsstock.h"
#include "goods_sim/goodslists.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

Txiugaikucun::Txiugaikucun(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("xiugaikucun"));
    setWindowTitle(QStringLiteral("修改库存商品信息"));
    buildControls();
    connectHandlers();
}

void Txiugaikucun::buildControls() {
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    // Read-only because the code is a key of the update's where clause; changing it here would aim
    // the update at another row.
    Edit1->setReadOnly(true);
    ComboBox3 = ui::NamedEditableBox(this, QStringLiteral("ComboBox3"));
    // Hidden, but it holds the row's store room, the second key of the where clause, so it must be
    // filled before a save.
    ComboBox3->hide();
    ComboBox4 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox4"));
    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    ComboBox1 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox1"));
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit4 = ui::Named<QLineEdit>(this, QStringLiteral("Edit4"));
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    ComboBox2 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox2"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    QGridLayout* fields = ui::FieldGrid({
        {QStringLiteral("商品编号(条形码)"), Edit1, {}},
        {QStringLiteral("商品类别"), ComboBox4, {}},
        {QStringLiteral("商品名称"), Edit2, {}},
        {QStringLiteral("商品单位"), ComboBox1, {}},
        {QStringLiteral("进价"), Edit3, QStringLiteral("元")},
        {QStringLiteral("售价"), Edit4, QStringLiteral("元")},
        {QStringLiteral("设定提成"), Edit5, QStringLiteral("元")},
        {QStringLiteral("备注"), ComboBox2, {}},
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}));
}

void Txiugaikucun::connectHandlers() {
    for (QLineEdit* number : {Edit3, Edit4, Edit5})
        ui::InstallKeyFilter(number, ui::StrictNumberKeyFilter);
    // Enter walks the fields in this order and ends on the save button; the focus starts on Edit2,
    // since Edit1 cannot be edited.
    ui::EnterChain({Edit1, Edit2, ComboBox4, ComboBox1, Edit3, Edit4, Edit5, ComboBox2, BitBtn1});
    // Each drop-down takes its choices from the named column of the 商品管理 table.
    FillOnDropDown(ComboBox4, QStringLiteral("商品管理"), QStringLiteral("商品类别"));
    FillOnDropDown(ComboBox1, QStringLiteral("商品管理"), QStringLiteral("单位"));
    FillOnDropDown(ComboBox2, QStringLiteral("商品管理"), QStringLiteral("备注"));
    connect(BitBtn1, &QPushButton::clicked, this, &Txiugaikucun::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Txiugaikucun::FormShow() { Edit2->setFocus(); }

// The dialog closes once the change is committed; on an error it stays open.
void Txiugaikucun::BitBtn1Click() {
    // Trimming comes first, so a field of only spaces counts as empty below and no padding reaches
    // the database.
    trimFields();
    for (QLineEdit* number : {Edit3, Edit4, Edit5})
        if (number->text().isEmpty()) number->setText(QStringLiteral("0"));
    // A refused number returns here with nothing written, and the dialog stays open for a
    // correction.
    if (!CheckFieldNumbers(this, numberFields())) return;
    const bool saved = ui::RunSave(this, [this] {
        // saveItem and the refresh share this transaction; commit is reached only if neither of
        // them threw.
        db::SaveInTransaction save(DM1()->ADOConnection1);
        saveItem();
        RefreshGoodsStockList();
        save.commit();
    });
    if (saved) close();
}

void Txiugaikucun::saveItem() {
    // saveItem reads numbers by index, so the order in numberFields decides the columns: 0 is 进价,
    // 1 is 售价 and 2 is 提成标准.
    const QList<NumberField> numbers = numberFields();
    const int changed = db::exec(
        DM1()->ADOConnection1,
        QStringLiteral("update 商品管理 set 进价 = :进价, 售价 = :售价, 提成标准 = :提成标准, "
                       "商品名称 = :商品名称, 单位 = :单位, 商品类别 = :商品类别, 备注 = :备注 "
                       "where 商品编号 = :商品编号 and 当前库 = :当前库"),
        {{QStringLiteral("进价"), FieldNumber(numbers[0])},
         {QStringLiteral("售价"), FieldNumber(numbers[1])},
         {QStringLiteral("提成标准"), FieldNumber(numbers[2])},
         {QStringLiteral("商品名称"), Edit2->text()},
         {QStringLiteral("单位"), ui::Trimmed(ComboBox1)},
         {QStringLiteral("商品类别"), ui::Trimmed(ComboBox4)},
         {QStringLiteral("备注"), ui::Trimmed(ComboBox2)},
         {QStringLiteral("商品编号"), Edit1->text()},
         {QStringLiteral("当前库"), ui::Trimmed(ComboBox3)}});
    // A count of 0 means no row has this code in this store room any more, for example one deleted
    // since the list was read. The throw keeps the transaction from committing, and RunSave
    // reports the text.
    if (changed != 1)
        throw db::DbError(QStringLiteral("库房“%1”的库存里没有商品编号(条形码)“%2”。")
                              .arg(ui::Trimmed(ComboBox3), Edit1->text()));
}

void Txiugaikucun::trimFields() {
    // Edit1 is trimmed too, and the where clause uses its trimmed text.
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5})
        field->setText(field->text().trimmed());
    for (QComboBox* box : {ComboBox3, static_cast<QComboBox*>(ComboBox4),
                           static_cast<QComboBox*>(ComboBox1), static_cast<QComboBox*>(ComboBox2)})
        box->setEditText(ui::Trimmed(box));
}

// The order is relied on by index in saveItem; each entry pairs a field with the name used in its
// error text.
QList<NumberField> Txiugaikucun::numberFields() const {
    return {{Edit3, QStringLiteral("进价")},
            {Edit4, QStringLiteral("售价")},
            {Edit5, QStringLiteral("设定提成")}};
}
