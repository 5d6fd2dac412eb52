/*
 * Edits one in-stock phone, the current row of DM1()->ADOQuery26. FormShow copies that row into
 * the fields. BitBtn1Click fills empty prices with 0 and runs writePhone inside ui::RunSave, which
 * updates the phone's 库存资料 row and then every 入库明细 line with the same serial in one transaction.
 * The serial field is read-only and serves only as the key. After a successful save the phone list
 * is requeried, and the dialog closes with accept, or with reject when the phone had left stock.
 */
#include "phones/kucunxiugaifrm.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

// Any field that is not a QLineEdit is read as a combo box's current text; both kinds are trimmed.
QString textOf(const QWidget* field) {
    if (auto* edit = qobject_cast<const QLineEdit*>(field)) return edit->text().trimmed();
    return static_cast<const QComboBox*>(field)->currentText().trimmed();
}

// A price as typed: empty is 0, anything but a number stops the save.
double priceOf(const QLineEdit* field, const QString& title) {
    bool ok = false;
    // Empty text never reaches here from BitBtn1Click, which has already turned empty prices into
    // "0".
    const double value = db::toNumber(field->text().trimmed(), &ok);
    // The exception ends writePhone before any update statement has run.
    if (!ok) throw db::DbError(QStringLiteral("%1“%2”不是有效的数值。").arg(title, field->text()));
    return value;
}

// A phone may have no stock-in date: the picker then holds its lowest date,
// shown as an empty text, and its calendar opens on today's month.
void allowEmptyDate(QDateEdit* picker) {
    picker->setSpecialValueText(QStringLiteral(" "));
    QCalendarWidget* calendar = picker->calendarWidget();
    // The picker's lowest date stands for "no date", so opening the calendar on it would show that
    // remote month instead of a useful one.
    QObject::connect(
        calendar, &QCalendarWidget::currentPageChanged, picker,
        [picker, calendar](int year, int month) {
            const QDate lowest = picker->minimumDate();
            // Redirect only while the picker holds the lowest date and the calendar is turning to
            // that date's own month; any other page turn is left alone.
            if (picker->date() != lowest || year != lowest.year() || month != lowest.month())
                return;
            calendar->setCurrentPage(ui::Today().year(), ui::Today().month());
        });
}

// True exactly when the special value text is shown, that is, when there is no stock-in date.
bool holdsEmptyDate(const QDateEdit* picker) { return picker->date() == picker->minimumDate(); }

}  // namespace

Tkucunxiugai::Tkucunxiugai(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("kucunxiugai"));
    setWindowTitle(QStringLiteral("手机库存信息修改"));
    const auto edit = [this](const char* name) {
        return ui::Named<QLineEdit>(this, QString::fromUtf8(name));
    };
    // Each drop-down offers the distinct values already stored in its column of 库存资料.
    const auto box = [this](const char* name, const char* column) {
        auto* combo = ui::Named<ui::DropDownBox>(this, QString::fromUtf8(name));
        const QString col = QString::fromUtf8(column);
        combo->setFill([col] { return DistinctValues(QStringLiteral("库存资料"), col); });
        return combo;
    };
    Edit1 = edit("Edit1");
    Edit1->setReadOnly(true);
    ComboBox1 = box("ComboBox1", "机型");
    Edit2 = edit("Edit2");
    Edit4 = edit("Edit4");
    Edit3 = edit("Edit3");
    Edit5 = edit("Edit5");
    ComboBox2 = box("ComboBox2", "配件");
    ComboBox3 = box("ComboBox3", "颜色");
    ComboBox4 = box("ComboBox4", "供应商");
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    allowEmptyDate(DateTimePicker1);
    ComboBox5 = box("ComboBox5", "入库原因");
    ComboBox6 = box("ComboBox6", "当前库");
    ComboBox7 = box("ComboBox7", "备注");
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QGridLayout(this);
    // Each row is the label, the field, and whether to add a "元" unit label in a third column; the
    // four money fields set that flag.
    const QList<std::tuple<QString, QWidget*, bool>> rows = {
        {QStringLiteral("串码"), Edit1, false},
        {QStringLiteral("型号"), ComboBox1, false},
        {QStringLiteral("进价"), Edit2, true},
        {QStringLiteral("售价"), Edit4, true},
        {QStringLiteral("底价"), Edit3, true},
        {QStringLiteral("提成"), Edit5, true},
        {QStringLiteral("配件"), ComboBox2, false},
        {QStringLiteral("颜色"), ComboBox3, false},
        {QStringLiteral("供应商"), ComboBox4, false},
        {QStringLiteral("入库日期"), DateTimePicker1, false},
        {QStringLiteral("入库原因"), ComboBox5, false},
        {QStringLiteral("当前库房"), ComboBox6, false},
        {QStringLiteral("备注"), ComboBox7, false}};
    for (int row = 0; row < rows.size(); ++row) {
        const auto& [title, field, price] = rows[row];
        layout->addWidget(new QLabel(title, this), row, 0);
        layout->addWidget(field, row, 1);
        if (price) layout->addWidget(new QLabel(QStringLiteral("元"), this), row, 2);
    }
    // The button row goes under the last field row and spans all three columns.
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}), int(rows.size()), 0, 1, 3);

    ui::EnterChain({Edit1, ComboBox1, Edit2, Edit4, Edit3, Edit5, ComboBox2, ComboBox3, ComboBox4,
                    DateTimePicker1, ComboBox5, ComboBox6, ComboBox7});
    // Enter on the last box moves to the save button rather than wrapping around.
    ui::EnterToNext(ComboBox7, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tkucunxiugai::BitBtn1Click);
    // Exit closes without writing anything.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tkucunxiugai::FormShow() {
    // The fields are refilled on every show, so edits left from an earlier opening are discarded.
    fillFromPhone();
    // The serial box is read-only, so focus starts on the model.
    ComboBox1->setFocus();
}

void Tkucunxiugai::fillFromPhone() {
    const db::Query* phone = DM1()->ADOQuery26;
    const auto text = [phone](const char* field) {
        return db::displayText(phone->field(QString::fromUtf8(field)));
    };
    Edit1->setText(text("串码"));
    ComboBox1->setEditText(text("机型"));
    Edit2->setText(text("进价"));
    Edit4->setText(text("售价"));
    Edit3->setText(text("底价"));
    // The commission field shows 提成标准, which writePhone saves only to 库存资料.
    Edit5->setText(text("提成标准"));
    ComboBox2->setEditText(text("配件"));
    ComboBox3->setEditText(text("颜色"));
    ComboBox4->setEditText(text("供应商"));
    const QDate stockedIn = phone->field(QStringLiteral("入库日期")).toDate();
    // A null or invalid date becomes the minimum, which allowEmptyDate displays as blank.
    DateTimePicker1->setDate(stockedIn.isValid() ? stockedIn : DateTimePicker1->minimumDate());
    ComboBox5->setEditText(text("入库原因"));
    ComboBox6->setEditText(text("当前库"));
    ComboBox7->setEditText(text("备注"));
}

void Tkucunxiugai::BitBtn1Click() {
    for (QLineEdit* price : {Edit2, Edit3, Edit4, Edit5})
        if (price->text().trimmed().isEmpty()) price->setText(QStringLiteral("0"));
    bool inStock = false;
    // If the save fails, the dialog stays open and nothing is requeried.
    if (!ui::RunSave(this, [this, &inStock] { inStock = writePhone(); })) return;
    // The requery runs even when the phone was not found, so the list stops showing a phone that
    // has been sold.
    ui::RunStatements(this, [] { DM1()->ADOQuery26->requery(); });
    if (!inStock) {
        // The list was older than the stock: the phone has been sold meanwhile.
        ui::ShowError(this, QStringLiteral("对不起！该手机已不在库存中！"));
        reject();
        return;
    }
    ui::AutoCloseTip(this, Timerguanbi,
                     QStringLiteral("手机库存信息修改成功！与之对应的入库明细也相应改动完毕！"));
    accept();
}

// The phone's `库存资料` row and all its stock-in lines, in one save; false
// (nothing written) when the phone is no longer in stock.
bool Tkucunxiugai::writePhone() {
    // These values serve both updates. 串码 is only the WHERE key and never appears in `columns`, so
    // the serial itself is not changed.
    QVariantMap values = {
        {QStringLiteral("串码"), Edit1->text().trimmed()},
        {QStringLiteral("机型"), textOf(ComboBox1)},
        {QStringLiteral("进价"), priceOf(Edit2, QStringLiteral("进价"))},
        {QStringLiteral("售价"), priceOf(Edit4, QStringLiteral("售价"))},
        {QStringLiteral("底价"), priceOf(Edit3, QStringLiteral("底价"))},
        {QStringLiteral("配件"), textOf(ComboBox2)},
        {QStringLiteral("颜色"), textOf(ComboBox3)},
        {QStringLiteral("供应商"), textOf(ComboBox4)},
        {QStringLiteral("入库原因"), textOf(ComboBox5)},
        {QStringLiteral("当前库"), textOf(ComboBox6)},
        {QStringLiteral("备注"), textOf(ComboBox7)},
    };
    QString columns = QStringLiteral(
        "机型 = :机型, 进价 = :进价, 售价 = :售价, 底价 = :底价, 配件 = :配件, "
        "颜色 = :颜色, 供应商 = :供应商, 入库原因 = :入库原因, 当前库 = :当前库, "
        "备注 = :备注");
    // A phone without a stock-in date keeps it empty, and its stock-in lines
    // keep theirs, unless the user picked one.
    if (!holdsEmptyDate(DateTimePicker1)) {
        values.insert(QStringLiteral("入库日期"), DateTimePicker1->date());
        columns += QStringLiteral(", 入库日期 = :入库日期");
    }
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // Only the 库存资料 update gets 提成标准, because the 入库明细 statement's columns do not name it.
    QVariantMap stock = values;
    stock.insert(QStringLiteral("提成标准"), priceOf(Edit5, QStringLiteral("提成")));
    const int changed = db::exec(DM1()->ADOConnection1,
                                 QStringLiteral("update 库存资料 set 提成标准 = :提成标准, %1 "
                                                "where 串码 = :串码")
                                     .arg(columns),
                                 stock);
    // No matching row means the serial has left 库存资料. Any count other than one also stops here,
    // before the lines are touched.
    if (changed != 1) return false;  // rolled back by the scope
    // All stock-in lines of the serial are changed, and their count is not checked.
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("update 入库明细 set %1 where 串码 = :串码").arg(columns), values);
    save.commit();
    return true;
}
