/*
 * Adds units to an item that a store room already stocks. The user picks a store room, types or
 * scans a code into Edit6, and the item's stock row loads into the two groups. Edit6Exit and
 * ScanCode both go through storeRoomChosen, findItem and showItem; refuseItem empties the loaded
 * item when the room does not hold the code. SpeedButton2Click looks the loaded code up again and
 * checks the numbers and their products. It writes through StockInMoreGoods in one transaction,
 * then clears the item and keeps the dialog open for the next code. The code that is saved is
 * Edit1's, not the one typed into Edit6.
 */
#include "goods_sim/zengjiashuliangfrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "goods_sim/goodslists.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

const QString kNoStoreRoom = QStringLiteral("请选择要增加商品数量的库房！");
const QString kNotInStock = QStringLiteral(
    "该库房的库存商品中没有该商品编号(条形码)，如果您要增加新商品，请点“增加新商品”按钮！");
// The same for a code read by a scanner, which the user has not seen typed.
const QString kReadNotInStock = QStringLiteral(
    "该库房的库存商品中没有商品编号(条形码)“%1”，如果您要增加新商品，请点“增加新商品”按钮！");

}  // namespace

Tzengjiashuliang::Tzengjiashuliang(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("zengjiashuliang"));
    setWindowTitle(QStringLiteral("增加商品库存数量"));
    buildControls();
    connectHandlers();
    // The timer is used only by AutoCloseTip after a successful save.
    Timerguanbi = ui::MakeTimerguanbi(this);
}

void Tzengjiashuliang::buildControls() {
    ComboBox3 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox3"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    Edit6 = ui::Named<QLineEdit>(this, QStringLiteral("Edit6"));
    Label12 = ui::Named<QLabel>(this, QStringLiteral("Label12"),
                                QStringLiteral("输入下一个商品编号(条形码)后回车，\n"
                                               "可以继续增加其他商品的库存数量。"));
    SpeedButton2 =
        ui::Named<QPushButton>(this, QStringLiteral("SpeedButton2"), QStringLiteral("保存"));
    SpeedButton1 =
        ui::Named<QPushButton>(this, QStringLiteral("SpeedButton1"), QStringLiteral("退出"));

    auto* head = ui::FieldGrid({{QStringLiteral("当前库房"), ComboBox3, {}},
                                {QStringLiteral("入库日期"), DateTimePicker1, {}},
                                {QStringLiteral("商品编号(条形码)"), Edit6, {}}});
    // Row 2 of the head grid is the code field's row (store room 0, date 1, code 2), so the hint
    // sits in column 2, beside the code.
    head->addWidget(Label12, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildItemGroup());
    groups->addWidget(buildEntryGroup());
    layout->addLayout(groups);
    layout->addLayout(ui::ButtonRow({SpeedButton2, SpeedButton1}));
}

QWidget* Tzengjiashuliang::buildItemGroup() {
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    Edit1 = ui::Named<QLineEdit>(group, QStringLiteral("Edit1"));
    // Only showItem and clearItem set this field; it is the code that entered() saves.
    Edit1->setReadOnly(true);
    Edit2 = ui::Named<QLineEdit>(group, QStringLiteral("Edit2"));
    ComboBox4 = ui::Named<ui::DropDownBox>(group, QStringLiteral("ComboBox4"));
    ComboBox1 = ui::Named<ui::DropDownBox>(group, QStringLiteral("ComboBox1"));
    Edit8 = ui::Named<QLineEdit>(group, QStringLiteral("Edit8"));
    // Shows the stock before this stock-in; entered() never reads it, so it is not saved.
    Edit8->setReadOnly(true);
    group->setLayout(ui::FieldGrid({{QStringLiteral("商品编号(条形码)"), Edit1, {}},
                                    {QStringLiteral("商品名称"), Edit2, {}},
                                    {QStringLiteral("商品类别"), ComboBox4, {}},
                                    {QStringLiteral("商品单位"), ComboBox1, {}},
                                    {QStringLiteral("库存数量"), Edit8, {}}}));
    return group;
}

QWidget* Tzengjiashuliang::buildEntryGroup() {
    auto* group = new QGroupBox(QStringLiteral("本次入库信息"), this);
    Edit3 = ui::Named<QLineEdit>(group, QStringLiteral("Edit3"));
    Edit4 = ui::Named<QLineEdit>(group, QStringLiteral("Edit4"));
    Edit7 = ui::Named<QLineEdit>(group, QStringLiteral("Edit7"));
    Edit5 = ui::Named<QLineEdit>(group, QStringLiteral("Edit5"));
    ComboBox2 = ui::Named<ui::DropDownBox>(group, QStringLiteral("ComboBox2"));
    group->setLayout(ui::FieldGrid({{QStringLiteral("进价"), Edit3, QStringLiteral("元")},
                                    {QStringLiteral("售价"), Edit4, QStringLiteral("元")},
                                    {QStringLiteral("设定提成"), Edit7, QStringLiteral("元")},
                                    {QStringLiteral("入库数量"), Edit5, {}},
                                    {QStringLiteral("备注"), ComboBox2, {}}}));
    return group;
}

void Tzengjiashuliang::connectHandlers() {
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit7, Edit8})
        ui::InstallKeyFilter(number, ui::StrictNumberKeyFilter);
    // Enter in the code field moves on to 进价, and leaving the field loads the item.
    ui::EnterChain({ComboBox3, Edit6, Edit3, Edit4, Edit7, Edit5, ComboBox2, SpeedButton2});
    // This second chain lets Enter in the item group's fields also end on 进价.
    ui::EnterChain({DateTimePicker1, Edit2, ComboBox4, ComboBox1, Edit3});
    // Choosing a store room moves straight on to the code field.
    connect(ComboBox3, &QComboBox::activated, this, [this] { Edit6->setFocus(); });
    ComboBox3->setFill(StoreRoomNames);
    FillOnDropDown(ComboBox4, QStringLiteral("商品管理"), QStringLiteral("商品类别"));
    FillOnDropDown(ComboBox1, QStringLiteral("商品管理"), QStringLiteral("单位"));
    // Notes are offered from the stock-in records, not from 商品管理, because the note is saved with
    // this stock-in.
    FillOnDropDown(ComboBox2, QStringLiteral("商品入库记录"), QStringLiteral("备注"));
    // Leaving the code field loads its item, as Enter does, since Enter only moves the focus on.
    ui::OnFieldExit(Edit6, [this] { Edit6Exit(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &Tzengjiashuliang::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &QWidget::close);
    // Scanner reads go to ScanCode whichever field has the focus.
    ui::TakeScans(this, [this](const QString& read) { ScanCode(read); });
}

// The caller has written the store room and the code of the item to load.
void Tzengjiashuliang::FormShow() {
    // Stale item data from the last use is cleared first. Edit6Exit then loads the code the caller
    // wrote; with no code it returns, and nothing is loaded.
    clearItem();
    // The stock-in date starts at today on each show and after each save.
    DateTimePicker1->setDate(ui::Today());
    Edit6Exit();
    // The focus moves to 进价 only when an item was actually loaded.
    if (!Edit1->text().isEmpty()) Edit3->setFocus();
}

void Tzengjiashuliang::Edit6Exit() {
    Edit6->setText(Edit6->text().trimmed());
    // Without a store room the user is sent to ComboBox3; an empty code just returns.
    if (!storeRoomChosen() || Edit6->text().isEmpty()) return;
    std::optional<GoodsStockRow> item;
    // A false return means the look-up itself failed and RunStatements has already said so; the
    // fields stay as they were.
    if (!findItem(Edit6->text(), &item)) return;
    if (!item) {
        // The code exists nowhere in this store room: the loaded item and the code field are
        // emptied so another code can be entered.
        refuseItem(kNotInStock, QStringLiteral("错误"));
        return;
    }
    showItem(*item);
    Edit3->setFocus();
}

// The item of a code read loads as one typed into the code field; a code
// that the store room does not hold is named, and what was entered stays.
void Tzengjiashuliang::ScanCode(const QString& read) {
    const QString code = read.trimmed();
    std::optional<GoodsStockRow> item;
    // The store room is checked before the read is used, so a scan with no store room chosen only
    // sends the focus to ComboBox3.
    if (!storeRoomChosen() || !findItem(code, &item)) return;
    if (!item) {
        ui::ShowError(this, kReadNotInStock.arg(code), QStringLiteral("错误"));
        return;
    }
    // Edit6 takes the read only once the item is found; after a miss it keeps its earlier text,
    // unlike Edit6Exit, which clears it.
    Edit6->setText(code);
    showItem(*item);
    Edit3->setFocus();
}

bool Tzengjiashuliang::storeRoomChosen() {
    if (!ui::Trimmed(ComboBox3).isEmpty()) return true;
    ui::ShowError(this, kNoStoreRoom);
    ComboBox3->setFocus();
    return false;
}

// False when the look-up failed (said).
bool Tzengjiashuliang::findItem(const QString& code, std::optional<GoodsStockRow>* item) {
    // RunStatements' result tells a failed look-up from an empty one; when the room does not hold
    // the code, *item is left empty and true is returned.
    return ui::RunStatements(this,
                             [&] { *item = FindGoodsStockRow(code, ui::Trimmed(ComboBox3)); });
}

void Tzengjiashuliang::showItem(const GoodsStockRow& item) {
    // showItem writes neither Edit5 (入库数量) nor ComboBox2 (备注); only clearItem empties them.
    Edit1->setText(item.code.trimmed());
    Edit2->setText(item.name.trimmed());
    ComboBox1->setEditText(item.unit.trimmed());
    Edit3->setText(db::displayText(item.purchasePrice));
    Edit4->setText(db::displayText(item.salePrice));
    Edit7->setText(db::displayText(item.commission));
    Edit8->setText(db::displayText(item.quantity));
    // The store room field is rewritten with the row's own store room, trimmed.
    ComboBox3->setEditText(item.storeRoom.trimmed());
    ComboBox4->setEditText(item.category.trimmed());
}

// The item is not loaded: its fields and the code are emptied for another code.
void Tzengjiashuliang::refuseItem(const QString& text, const QString& title) {
    ui::ShowError(this, text, title);
    clearItem();
    Edit6->clear();
    Edit6->setFocus();
}

void Tzengjiashuliang::SpeedButton2Click() {
    trimFields();
    if (!storeRoomChosen()) return;
    // Edit1 is empty when no item has been loaded, for example after a refused code; text typed
    // into Edit6 alone is not enough.
    if (Edit1->text().isEmpty()) {
        refuseItem(QStringLiteral("请填写商品编号(条形码)后回车！"), QStringLiteral("提示"));
        return;
    }
    bool held = false;
    // The row is looked up again at save time, so an item removed since it loaded, or a store room
    // changed after loading, is refused.
    if (!ui::RunStatements(this, [&] {
            held = FindGoodsStockRow(Edit1->text(), ui::Trimmed(ComboBox3)).has_value();
        }))
        return;
    if (!held) {
        refuseItem(kNotInStock, QStringLiteral("错误"));
        return;
    }
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit7})
        if (number->text().isEmpty()) number->setText(QStringLiteral("0"));
    const QList<NumberField> numbers = numberFields();
    if (!CheckFieldNumbers(this, numbers)) return;
    // Indices follow numberFields: 进价 × 入库数量 is checked as 总进价 and 售价 × 入库数量 as 总售价. For example,
    // 12.5 × 4 gives a 总进价 of 50.
    if (!CheckFieldProducts(this, {{numbers[0], numbers[3], QStringLiteral("总进价")},
                                   {numbers[1], numbers[3], QStringLiteral("总售价")}}))
        return;
    const bool saved = ui::RunSave(this, [this] {
        db::SaveInTransaction save(DM1()->ADOConnection1);
        // The stock-in is written with the current operator; the transaction commits only if
        // StockInMoreGoods returns normally.
        StockInMoreGoods(entered(), CurrentOperator());
        save.commit();
    });
    // On a failed save everything entered stays, so it can be corrected and saved again.
    if (!saved) return;
    // The store room stays chosen and only the item is cleared, so the next code goes into the
    // same room.
    clearItem();
    DateTimePicker1->setDate(ui::Today());
    Edit6->clear();
    Edit6->setFocus();
    // The list refresh runs after the commit and outside the transaction; if it fails, the error
    // is shown and the stock-in stands.
    ui::RunStatements(this, [] { RefreshGoodsStockList(); });
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("商品增加数量成功！"));
}

void Tzengjiashuliang::trimFields() {
    // Read-only fields are trimmed too, so Edit1's code is saved without padding.
    for (QLineEdit* field : {Edit6, Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8})
        field->setText(field->text().trimmed());
    for (QComboBox* box : {ComboBox3, ComboBox4, ComboBox1, ComboBox2})
        box->setEditText(ui::Trimmed(box));
}

// The item and the entry of this stock-in.
void Tzengjiashuliang::clearItem() {
    // The store room, the date and Edit6 are left alone; callers reset those where they need to.
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit7, Edit8}) field->clear();
    for (QComboBox* box : {ComboBox4, ComboBox1, ComboBox2}) box->setEditText(QString());
}

QList<NumberField> Tzengjiashuliang::numberFields() const {
    // SpeedButton2Click and entered() read this list by index: 0 is 进价, 1 售价, 2 设定提成, 3 入库数量. The
    // prices are checked as money, the quantity as a quantity.
    return {{Edit3, QStringLiteral("进价"), NumberSize::Money},
            {Edit4, QStringLiteral("售价"), NumberSize::Money},
            {Edit7, QStringLiteral("设定提成"), NumberSize::Money},
            {Edit5, QStringLiteral("入库数量"), NumberSize::Quantity}};
}

GoodsStockIn Tzengjiashuliang::entered() const {
    const QList<NumberField> numbers = numberFields();
    GoodsStockIn goods;
    // The saved code is the loaded one in Edit1, so a code typed into Edit6 and not yet loaded is
    // never saved.
    goods.code = Edit1->text();
    goods.storeRoom = ui::Trimmed(ComboBox3);
    goods.name = Edit2->text();
    goods.category = ui::Trimmed(ComboBox4);
    goods.unit = ui::Trimmed(ComboBox1);
    goods.purchasePrice = FieldNumber(numbers[0]);
    goods.salePrice = FieldNumber(numbers[1]);
    goods.commission = FieldNumber(numbers[2]);
    goods.quantity = FieldNumber(numbers[3]);
    goods.note = ui::Trimmed(ComboBox2);
    // The date is the picker's, which starts at today but can be changed before the save.
    goods.date = DateTimePicker1->date();
    return goods;
}
