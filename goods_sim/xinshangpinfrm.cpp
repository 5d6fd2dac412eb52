/*
 * Stocks a new goods item into a chosen store room from a dialog of fields, or from a barcode
 * read. The code is checked against that room's stock on leaving the code field, on a scan, and
 * again at save. Saving trims the fields, checks the required ones and the code, turns blank
 * numbers into 0 and checks the numbers and their products. It then runs StockInNewGoods inside a
 * SaveInTransaction. After a successful save, the entry is cleared except for the room and date,
 * the stock list is refreshed and an auto-closing tip is shown.
 */
#include "goods_sim/xinshangpinfrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "goods_sim/goodslists.h"
#include "platform/db/transaction.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// Shown when leaving the code field. kExistsAtSave is the message shown by the save.
const QString kExistsOnExit = QStringLiteral(
    "该库房库存里该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品"
    "增加库存数量”按钮！或者直接在商品表格里用右键菜单点“已有商品增加库存数量”！");
const QString kExistsAtSave = QStringLiteral(
    "该库房库存下该商品编号(条形码)已经存在！如果要对已有商品增加库存数量，请选择商品后点“已有商品"
    "增加库存数量”按钮！或者直接在商品表格里用右键菜单点“增加库存数量”！");
const QString kNoStoreRoom = QStringLiteral("请选择要入库商品的库房！");

}  // namespace

// Timerguanbi is used only for the tip after a successful save.
Txinshangpin::Txinshangpin(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("xinshangpin"));
    setWindowTitle(QStringLiteral("增加新商品"));
    buildControls();
    connectHandlers();
    Timerguanbi = ui::MakeTimerguanbi(this);
}

void Txinshangpin::buildControls() {
    ComboBox3 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox3"));
    // Editable with NoInsert: a typed room name is used as text but never added to the list.
    ComboBox3->setEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    ComboBox4 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox4"));
    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    ComboBox1 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox1"));
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit4 = ui::Named<QLineEdit>(this, QStringLiteral("Edit4"));
    Edit6 = ui::Named<QLineEdit>(this, QStringLiteral("Edit6"));
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    ComboBox2 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox2"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    QGridLayout* fields = ui::FieldGrid({
        {QStringLiteral("当前库房"), ComboBox3, {}},
        {QStringLiteral("入库日期"), DateTimePicker1, {}},
        {QStringLiteral("商品编号(条形码)"), Edit1, {}},
        {QStringLiteral("商品类别"), ComboBox4, {}},
        {QStringLiteral("商品名称"), Edit2, {}},
        {QStringLiteral("单位"), ComboBox1, {}},
        {QStringLiteral("进价"), Edit3, QStringLiteral("元")},
        {QStringLiteral("售价"), Edit4, QStringLiteral("元")},
        {QStringLiteral("设定提成"), Edit6, QStringLiteral("元")},
        {QStringLiteral("入库数量"), Edit5, {}},
        {QStringLiteral("备注"), ComboBox2, {}},
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}));
}

void Txinshangpin::connectHandlers() {
    // The price, commission and quantity fields accept numbers only.
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit6})
        ui::InstallKeyFilter(number, ui::StrictNumberKeyFilter);
    // Enter moves through the fields in this order, which differs from the layout: the name comes
    // before the category.
    ui::EnterChain({ComboBox3, Edit1, Edit2, ComboBox4, ComboBox1, Edit3, Edit4, Edit6, Edit5,
                    ComboBox2, BitBtn1});
    ui::EnterToNext(DateTimePicker1, Edit1);
    // The category, unit and note lists are filled from the named table and column when dropped
    // down.
    FillOnDropDown(ComboBox4, QStringLiteral("商品管理"), QStringLiteral("商品类别"));
    FillOnDropDown(ComboBox1, QStringLiteral("商品管理"), QStringLiteral("单位"));
    FillOnDropDown(ComboBox2, QStringLiteral("商品入库记录"), QStringLiteral("备注"));
    ui::OnFieldExit(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Txinshangpin::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    // Every scan reaches ScanCode, whatever field has the focus.
    ui::TakeScans(this, [this](const QString& read) { ScanCode(read); });
}

void Txinshangpin::FormShow() {
    ui::RunStatements(this, [this] {
        // The rooms are sorted case-insensitively, and the first one is chosen when there is any.
        QStringList rooms = StoreRoomNames();
        rooms.sort(Qt::CaseInsensitive);
        ComboBox3->clear();
        ComboBox3->addItems(rooms);
        if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
    });
    DateTimePicker1->setDate(ui::Today());
    // Cleared on every show, so an earlier entry does not carry over.
    clearEntry();
    ComboBox3->setFocus();
}

// Leaving the code field tells at once when the store room holds the code.
void Txinshangpin::Edit1Exit() { codeAccepted(); }

// A read fills the code field as if typed there, never a price or the
// quantity, and moves on to the name as Enter in the code field does. The
// code is checked as leaving the code field checks it: from the code field
// the move itself does.
void Txinshangpin::ScanCode(const QString& read) {
    // Read before setText, since the focus decides which path checks the code.
    const bool inCodeField = Edit1->hasFocus();
    Edit1->setText(read.trimmed());
    if (inCodeField || codeAccepted()) Edit2->setFocus();
}

bool Txinshangpin::codeAccepted() {
    // Written back trimmed, so the query and the save see the same code.
    Edit1->setText(Edit1->text().trimmed());
    if (ui::Trimmed(ComboBox3).isEmpty()) {
        ui::ShowError(this, kNoStoreRoom);
        if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
        ComboBox3->setFocus();
        return false;
    }
    bool found = false;
    // On a query failure the code stays and the answer is false.
    if (!codeInStoreRoom(&found)) return false;
    if (!found) return true;
    ui::ShowError(this, kExistsOnExit);
    Edit1->clear();
    Edit1->setFocus();
    return false;
}

// The code is checked again here because the room may have changed since the code field was left.
void Txinshangpin::BitBtn1Click() {
    trimFields();
    if (!requiredFieldsFilled()) return;
    bool found = false;
    if (!codeInStoreRoom(&found)) return;
    if (found) {
        ui::ShowError(this, kExistsAtSave);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit6})
        if (number->text().isEmpty()) number->setText(QStringLiteral("0"));
    const QList<NumberField> numbers = numberFields();
    if (!CheckFieldNumbers(this, numbers)) return;
    // numbers[0] is 进价, numbers[1] is 售价 and numbers[3] is 入库数量. For example, 12.5 × 4 gives a 总进价
    // of 50.
    if (!CheckFieldProducts(this, {{numbers[0], numbers[3], QStringLiteral("总进价")},
                                   {numbers[1], numbers[3], QStringLiteral("总售价")}}))
        return;
    const bool saved = ui::RunSave(this, [this] {
        // commit is reached only after StockInNewGoods has returned.
        db::SaveInTransaction save(DM1()->ADOConnection1);
        StockInNewGoods(entered(), CurrentOperator());
        save.commit();
    });
    if (!saved) return;
    // Only after a successful save. The room and the date stay for the next item.
    clearEntry();
    Edit1->setFocus();
    ui::RunStatements(this, [] { RefreshGoodsStockList(); });
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("新增商品成功！"));
}

void Txinshangpin::trimFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        field->setText(field->text().trimmed());
    for (QComboBox* box : {ComboBox3, static_cast<QComboBox*>(ComboBox4),
                           static_cast<QComboBox*>(ComboBox1), static_cast<QComboBox*>(ComboBox2)})
        box->setEditText(ui::Trimmed(box));
}

// Checked in the order room, code, name. The first empty one is reported and gets the focus.
bool Txinshangpin::requiredFieldsFilled() {
    const QList<std::tuple<bool, QString, QWidget*>> checks = {
        {ui::Trimmed(ComboBox3).isEmpty(), kNoStoreRoom, ComboBox3},
        {Edit1->text().isEmpty(), QStringLiteral("请填写商品编号(条形码)！"), Edit1},
        {Edit2->text().isEmpty(), QStringLiteral("请填写商品名称！"), Edit2},
    };
    for (const auto& [empty, text, field] : checks) {
        if (!empty) continue;
        ui::ShowError(this, text);
        field->setFocus();
        return false;
    }
    return true;
}

// Returns whether the statement ran. *found holds the answer only when this returns true.
bool Txinshangpin::codeInStoreRoom(bool* found) {
    return ui::RunStatements(this, [&] {
        *found = FindGoodsStockRow(Edit1->text().trimmed(), ui::Trimmed(ComboBox3)).has_value();
    });
}

// BitBtn1Click and entered index this list by position: 0 purchase, 1 sale, 2 commission (Edit6),
// 3 quantity (Edit5).
QList<NumberField> Txinshangpin::numberFields() const {
    return {{Edit3, QStringLiteral("进价"), NumberSize::Money},
            {Edit4, QStringLiteral("售价"), NumberSize::Money},
            {Edit6, QStringLiteral("设定提成"), NumberSize::Money},
            {Edit5, QStringLiteral("入库数量"), NumberSize::Quantity}};
}

// Called after trimFields and the zero fill, so the code and name are already trimmed.
GoodsStockIn Txinshangpin::entered() const {
    const QList<NumberField> numbers = numberFields();
    GoodsStockIn goods;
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
    goods.date = DateTimePicker1->date();
    return goods;
}

// Every field but the store room and the date.
void Txinshangpin::clearEntry() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) field->clear();
    for (QComboBox* box : {static_cast<QComboBox*>(ComboBox4), static_cast<QComboBox*>(ComboBox1),
                           static_cast<QComboBox*>(ComboBox2)})
        box->setEditText(QString());
}
