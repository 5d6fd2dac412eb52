/*
 * Moves units of one goods stock row into another store room. FormShow copies the goods list's
 * current row from DM1()->ADOQuery2 into m_moved and the read-only fields, and refills the target
 * store rooms. BitBtn2Click trims and checks the target and the quantity. It then runs moveUnits
 * and the list refresh in one transaction, commits, closes and shows a tip. moveUnits first adds
 * to the target, inserting a copy of the row when the target has none, then subtracts from the
 * source. A source subtraction that touches anything but one row throws, so neither write is
 * committed.
 */
#include "goods_sim/zhuanyishangpinfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/slipnumbers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// Text columns are trimmed display text; listValue keeps the raw value, so numbers go into the
// insert with their own type.
QString listText(const char* field) {
    return db::displayText(DM1()->ADOQuery2->field(QString::fromUtf8(field))).trimmed();
}

QVariant listValue(const char* field) { return DM1()->ADOQuery2->field(QString::fromUtf8(field)); }

}  // namespace

Tzhuanyishangpin::Tzhuanyishangpin(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("zhuanyishangpin"));
    setWindowTitle(QStringLiteral("库房之间转移商品"));
    buildControls();
    connectHandlers();
    Timerguanbi = ui::MakeTimerguanbi(this);
}

void Tzhuanyishangpin::buildControls() {
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit4 = ui::Named<QLineEdit>(this, QStringLiteral("Edit4"));
    // These four only show the moved row; the save reads the code from Edit1 and the source store
    // room from Edit3.
    for (QLineEdit* shown : {Edit1, Edit2, Edit3, Edit4}) shown->setReadOnly(true);
    // Editable, so a target can be typed as well as chosen; the save uses the trimmed text as it
    // stands.
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("保存"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("退出"));

    QGridLayout* fields = ui::FieldGrid({
        {QStringLiteral("商品编号(条形码)"), Edit1, {}},
        {QStringLiteral("商品名称"), Edit2, {}},
        {QStringLiteral("当前库房"), Edit3, {}},
        {QStringLiteral("库存数量"), Edit4, {}},
        {QStringLiteral("转移到"), ComboBox1, {}},
        {QStringLiteral("转出数量"), Edit5, {}},
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::ButtonRow({BitBtn2, BitBtn1}));
}

void Tzhuanyishangpin::connectHandlers() {
    ui::InstallKeyFilter(Edit5, ui::StrictNumberKeyFilter);
    ui::EnterChain({ComboBox1, Edit5, BitBtn2});
    // Picking a target from the list moves straight on to the quantity.
    connect(ComboBox1, &QComboBox::activated, this, [this] { Edit5->setFocus(); });
    connect(BitBtn2, &QPushButton::clicked, this, &Tzhuanyishangpin::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void Tzhuanyishangpin::FormShow() {
    // The target list is refilled on each show, and the first store room is preselected when there
    // is one.
    ui::RunStatements(this, [this] {
        ComboBox1->clear();
        ComboBox1->addItems(ColumnValues(QStringLiteral("库房名称"), QStringLiteral("库房名称"),
                                         QStringLiteral("库房名称")));
        if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    });
    // The row is copied when the dialog shows, so a later move of the list's current row does not
    // change what is saved. The braces fill GoodsStockRow in its member order.
    m_moved = {listText("商品编号"), listText("当前库"),    listText("商品名称"),
               listText("商品类别"), listText("单位"),      listValue("进价"),
               listValue("售价"),    listValue("提成标准"), listValue("数量"),
               listText("备注")};
    Edit1->setText(m_moved.code);
    Edit2->setText(m_moved.name);
    Edit3->setText(m_moved.storeRoom);
    // The stock quantity shown is the list's display text, not m_moved's value.
    Edit4->setText(listText("数量"));
    // The quantity starts empty on each show, so a previous move's amount is never reused.
    Edit5->clear();
    ComboBox1->setFocus();
}

// The dialog closes, and the tip shows, once the move is committed.
void Tzhuanyishangpin::BitBtn2Click() {
    // Trimming first makes a target of only spaces count as empty, and lets " A" match a source
    // store room "A".
    trimFields();
    if (!checkFields()) return;
    const NumberField quantityField{Edit5, QStringLiteral("转出数量")};
    if (!CheckFieldNumbers(this, {quantityField})) return;
    const bool saved = ui::RunSave(this, [&] {
        db::SaveInTransaction save(DM1()->ADOConnection1);
        // The number checked just above is converted once and used for both the target and the
        // source.
        moveUnits(FieldNumber(quantityField));
        RefreshGoodsStockList();
        save.commit();
    });
    if (!saved) return;
    // Closing happens only after the commit; a failed save leaves the dialog open with its
    // entries.
    close();
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("库房之间商品转移成功！"));
}

void Tzhuanyishangpin::trimFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5})
        field->setText(field->text().trimmed());
    ComboBox1->setEditText(ComboBox1->currentText().trimmed());
}

bool Tzhuanyishangpin::checkFields() {
    // The checks run in this order, and the first that fails shows its text and focuses its field.
    // A target equal to Edit3, for example, gives the duplicate message with the focus on
    // ComboBox1.
    const QString target = ComboBox1->currentText();
    const QList<std::tuple<bool, QString, QWidget*>> checks = {
        {target.isEmpty(), QStringLiteral("请选择转移目标库房！"), ComboBox1},
        {target == Edit3->text(), QStringLiteral("转移目标库房不能与当前库房重复！"), ComboBox1},
        {Edit5->text().isEmpty(), QStringLiteral("请填写转出数量！"), Edit5},
    };
    for (const auto& [refused, text, field] : checks) {
        if (!refused) continue;
        ui::ShowError(this, text);
        field->setFocus();
        return false;
    }
    return true;
}

// The target first, then the source, whose row must still be stored.
void Tzhuanyishangpin::moveUnits(double quantity) {
    db::Connection* connection = DM1()->ADOConnection1;
    const QString code = Edit1->text();
    const QString target = ComboBox1->currentText();
    // Whether the target already stocks this code decides between inserting a new row and adding
    // to the existing one.
    const std::optional<GoodsStockRow> held = FindGoodsStockRow(code, target);
    if (!held) {
        // The new target row copies the source's category, commission, unit, prices and note from
        // m_moved and holds only the moved units.
        db::insertRow(connection, QStringLiteral("商品管理"),
                      {{QStringLiteral("当前库"), target},
                       {QStringLiteral("商品编号"), code},
                       {QStringLiteral("商品名称"), Edit2->text()},
                       {QStringLiteral("数量"), quantity},
                       {QStringLiteral("商品类别"), m_moved.category},
                       {QStringLiteral("提成标准"), m_moved.commission},
                       {QStringLiteral("单位"), m_moved.unit},
                       {QStringLiteral("进价"), m_moved.purchasePrice},
                       {QStringLiteral("售价"), m_moved.salePrice},
                       {QStringLiteral("备注"), m_moved.note}});
    } else {
        // coalesce counts an empty quantity as 0: a target row with no quantity that receives 3
        // units ends at 3. Its note is combined with the source's by CombinedNote.
        db::exec(
            connection,
            QStringLiteral("update 商品管理 set 数量 = coalesce(数量, 0) + :数量, 备注 = :备注 "
                           "where 商品编号 = :商品编号 and 当前库 = :当前库"),
            {{QStringLiteral("数量"), quantity},
             {QStringLiteral("备注"), CombinedNote(held->note, m_moved.note)},
             {QStringLiteral("商品编号"), code},
             {QStringLiteral("当前库"), target}});
    }
    // The source may go below zero: 2 in stock and 5 moved leaves −3.
    const int changed =
        db::exec(connection,
                 QStringLiteral("update 商品管理 set 数量 = coalesce(数量, 0) - :数量 "
                                "where 商品编号 = :商品编号 and 当前库 = :当前库"),
                 {{QStringLiteral("数量"), quantity},
                  {QStringLiteral("商品编号"), code},
                  {QStringLiteral("当前库"), Edit3->text()}});
    // The throw happens inside the transaction, so the target write made above is not committed
    // either.
    if (changed != 1)
        throw db::DbError(
            QStringLiteral("库房“%1”的库存里没有商品编号(条形码)“%2”。").arg(Edit3->text(), code));
}
