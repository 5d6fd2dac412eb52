/*
 * Registers a phone brought in for repair. When the serial field is left, the window looks in 返修记录
 * for a row of that serial with no pick-up date. If one exists, it refuses and empties the phone
 * fields; otherwise it fills model, colour, supplier, accessory and customer from the serial's
 * earliest line in 出库明细, or leaves them empty to be typed in. Saving trims the serial, repeats the
 * open-repair check, and inserts one row marked N under a new document number inside a
 * transaction. It then offers the repair slip and clears the form for the next phone. The hidden
 * Edit6 carries the saved number from writeRepair to the slip's query.
 */
#include "aftersales/songxiufrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/documentnumbers.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/printslip.h"
#include "common/settings.h"
#include "common/slipnumbers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

// The look-up on leaving the serial and the check repeated at save time both show this same
// message.
const QString kInRepair = QStringLiteral("对不起，该手机正在维修！");

// An editable list that reloads the distinct values of one column each time
// it drops down.
QComboBox* distinctList(QWidget* parent, const char* name, const char* table, const char* column) {
    // Each box refills from the distinct values of its column whenever it drops down, so the lists
    // never need loading when the form opens.
    auto* box = ui::Named<ui::DropDownBox>(parent, name);
    // The capture turns the names into QStrings, so the fill keeps its own copies of the table and
    // column text.
    box->setFill([table = QString::fromUtf8(table), column = QString::fromUtf8(column)] {
        return DistinctValues(table, column);
    });
    return box;
}

// Both the loaded items and any typed text are removed; the items come back on the next drop-down.
void emptyList(QComboBox* box) {
    box->clear();
    box->clearEditText();
}

}  // namespace

// Builds the controls before wiring them, because connectHandlers refers to every field and
// button.
Tsongxiu::Tsongxiu(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("songxiu"));
    setWindowTitle(QStringLiteral("手机送修登记"));
    buildControls();
    connectHandlers();
    // Edit5 stays hidden, and writeRepair saves its text as 送修经手人.
    RegisterOperatorField(Edit5);
}

void Tsongxiu::buildControls() {
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    ComboBox1 = distinctList(this, "ComboBox1", "出库明细", "机型");
    ComboBox2 = distinctList(this, "ComboBox2", "出库明细", "颜色");
    ComboBox4 = distinctList(this, "ComboBox4", "商家", "供应商家");
    ComboBox5 = distinctList(this, "ComboBox5", "配件类型", "配件类型");
    Edit2 = ui::Named<QLineEdit>(this, "Edit2");
    Edit3 = ui::Named<QLineEdit>(this, "Edit3");
    ComboBox3 = distinctList(this, "ComboBox3", "返修记录", "故障现象");
    Edit7 = ui::Named<QLineEdit>(this, "Edit7");
    // The quote is the only numeric entry. An empty quote is turned into 0 at save time, before it
    // is read as a number.
    ui::InstallKeyFilter(Edit7, ui::SignedNumberKeyFilter);
    Edit4 = ui::Named<QLineEdit>(this, "Edit4");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("保存"));
    SpeedButton1 = ui::Named<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("退出"));
    Edit5 = ui::Named<QLineEdit>(this, "Edit5");
    Edit6 = ui::Named<QLineEdit>(this, "Edit6");
    Edit9 = ui::Named<QLineEdit>(this, "Edit9");
    Edit10 = ui::Named<QLineEdit>(this, "Edit10");
    // These four never take input: Edit5 holds the operator, Edit6 the number just saved, and
    // Edit9 and Edit10 the slip's title and footer.
    for (QLineEdit* hidden : {Edit5, Edit6, Edit9, Edit10}) hidden->hide();

    auto* serial = new QGridLayout;
    ui::AddLabelledField(serial, 0, 0, QStringLiteral("手机串码"), Edit1);
    ui::AddLabelledField(serial, 0, 2, QStringLiteral("日期"), DateTimePicker1);
    auto* phone = new QGridLayout;
    ui::AddLabelledField(phone, 0, 0, QStringLiteral("机型"), ComboBox1);
    ui::AddLabelledField(phone, 0, 2, QStringLiteral("颜色"), ComboBox2);
    ui::AddLabelledField(phone, 1, 0, QStringLiteral("供应商"), ComboBox4);
    ui::AddLabelledField(phone, 1, 2, QStringLiteral("配件"), ComboBox5);
    auto* customer = new QGridLayout;
    ui::AddLabelledField(customer, 0, 0, QStringLiteral("顾客姓名"), Edit2);
    ui::AddLabelledField(customer, 0, 2, QStringLiteral("电话"), Edit3);
    auto* repair = new QGridLayout;
    ui::AddLabelledField(repair, 0, 0, QStringLiteral("故障现象"), ComboBox3);
    auto* quote = new QHBoxLayout;
    quote->addWidget(Edit7);
    quote->addWidget(new QLabel(QStringLiteral("元")));
    repair->addWidget(new QLabel(QStringLiteral("维修费报价")), 1, 0);
    repair->addLayout(quote, 1, 1);
    ui::AddLabelledField(repair, 2, 0, QStringLiteral("备注"), Edit4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("输入串码后回车，即可调出手机历史资料，也可以逐条输入！")));
    layout->addLayout(serial);
    layout->addWidget(ui::Group(QStringLiteral("手机信息"), phone));
    layout->addWidget(ui::Group(QStringLiteral("顾客信息"), customer));
    layout->addLayout(repair);
    layout->addLayout(ui::ButtonRow({BitBtn1, SpeedButton1}));
}

void Tsongxiu::connectHandlers() {
    // Enter in the serial only leaves it: the look-up on leaving decides
    // where the focus ends.
    ui::EnterToNext(Edit1, Edit2);
    // A hidden window looks nothing up: the focus also leaves the field while
    // the window is taken down.
    ui::OnFieldExit(Edit1, [this] {
        if (isVisible()) Edit1Exit();
    });
    // Enter walks the fields in this order, from the date to the remark.
    ui::EnterChain({DateTimePicker1, ComboBox1, ComboBox2, ComboBox4, ComboBox5, Edit2, Edit3,
                    ComboBox3, Edit7, Edit4});
    // Enter in the remark goes to the save button instead of saving at once.
    ui::EnterToNext(Edit4, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tsongxiu::BitBtn1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &QWidget::close);
}

// Runs on every showing, so each opening starts from an empty form dated today.
void Tsongxiu::FormShow() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit7}) field->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) emptyList(box);
    DateTimePicker1->setDate(ui::Today());
    Edit1->setFocus();
    // Only an administrator may change the date; everyone else registers with today's date.
    DateTimePicker1->setEnabled(IsAdministrator());
}

// ---- The serial look-up ----------------------------------------------------

void Tsongxiu::emptyPhoneFields() {
    // The serial itself is left in place, so the user can correct it.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) emptyList(box);
    for (QLineEdit* field : {Edit2, Edit3, Edit4}) field->clear();
}

// A serial is in repair while a row of it has no pick-up date.
bool Tsongxiu::serialInRepair(bool* inRepair) {
    // The returned bool is the one RunStatements gives back, and both callers give up when it is
    // false. The count is above 0 when at least one row of the serial has a null 取机日期.
    return ui::RunStatements(this, [this, inRepair] {
        *inRepair = db::scalar(DM1()->ADOConnection1,
                               QStringLiteral("select count(*) from 返修记录 where 串码 = :串码 "
                                              "and 取机日期 is null"),
                               {{QStringLiteral("串码"), Edit1->text()}})
                        .toInt() > 0;
    });
}

void Tsongxiu::Edit1Exit() {
    // Trimming first keeps leading or trailing spaces from missing the stored serial.
    Edit1->setText(Edit1->text().trimmed());
    bool inRepair = false;
    if (!serialInRepair(&inRepair)) return;
    if (inRepair) {
        ui::ShowError(this, kInRepair);
        // Back once the focus has reached the control it was going to.
        QTimer::singleShot(0, Edit1, [this] { Edit1->setFocus(); });
        // The phone fields are emptied so no data from an earlier serial stays next to the refused
        // one.
        emptyPhoneFields();
        return;
    }
    // The sale-line look-up also runs under RunStatements, the same way as the repair check.
    ui::RunStatements(this, [this] { fillFromSaleLine(); });
}

// The phone's data from its first sale line, or empty fields to type it in.
void Tsongxiu::fillFromSaleLine() {
    // ADOall is a shared query of DM1, so it is closed and given new SQL before each use.
    db::Query* lookUp = DM1()->ADOall;
    lookUp->close();
    // Ordering by 编号 makes the first row the earliest sale line of the serial, and only that row
    // is read.
    lookUp->setSql(QStringLiteral("select * from 出库明细 where 串码 = :串码 order by 编号"));
    lookUp->bind(QStringLiteral("串码"), Edit1->text());
    lookUp->open();
    // A serial never sold here leaves everything to be typed, starting at the model.
    if (lookUp->isEmpty()) {
        emptyPhoneFields();
        ComboBox1->setFocus();
        return;
    }
    const auto text = [lookUp](const char* field) {
        return db::displayText(lookUp->field(QString::fromUtf8(field)));
    };
    ComboBox1->setEditText(text("机型"));
    ComboBox2->setEditText(text("颜色"));
    ComboBox4->setEditText(text("供应商"));
    ComboBox5->setEditText(text("配件"));
    Edit2->setText(text("顾客名称"));
    Edit3->setText(text("联系电话"));
    // The phone fields are already filled, so the focus goes to the customer's name.
    Edit2->setFocus();
}

// ---- The save --------------------------------------------------------------

void Tsongxiu::BitBtn1Click() {
    // The slip's title and footer are read from the settings on every save, so changes to the
    // settings show on the next slip.
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                   QStringLiteral("维修单"));
    Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    // An empty quote is saved as 0 rather than failing the number conversion in writeRepair.
    if (Edit7->text().trimmed().isEmpty()) Edit7->setText(QStringLiteral("0"));
    Edit1->setText(Edit1->text().trimmed());
    if (Edit1->text().isEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起，串码不能为空！"));
        Edit1->setFocus();
        return;
    }
    bool inRepair = false;
    // The check is repeated because the look-up on leaving the field does not run while the window
    // is hidden.
    if (!serialInRepair(&inRepair)) return;
    if (inRepair) {
        ui::ShowError(this, kInRepair);
        Edit1->setFocus();
        return;
    }
    // If the save fails, the form keeps its entries and no slip is offered.
    if (!ui::RunSave(this, [this] { writeRepair(); })) return;
    if (ui::Ask(this, QStringLiteral("手机送修登记成功！打印维修单吗？确定打印，取消不打印！"),
                QStringLiteral("询问")))
        PrintRepairSlip();
    // Only the serial, the lists, customer, remark and quote are cleared; the date and the
    // operator stay for the next phone.
    resetForNextPhone();
}

// The number is taken inside the save, so that no other save can take it
// between the count and the insert.
void Tsongxiu::writeRepair() {
    db::Connection* connection = DM1()->ADOConnection1;
    // The transaction covers both the numbering and the insert. Anything thrown before commit
    // leaves the commit unreached.
    db::SaveInTransaction save(connection);
    // The quote is converted before the number is taken, so a bad quote stops the save before any
    // numbering.
    const double quote = FieldNumber({Edit7, QStringLiteral("维修费报价")});
    // The number goes into Edit6 because PrintRepairSlip selects the saved row by that field's
    // text.
    Edit6->setText(NextDocumentNumber(QStringLiteral("返修记录")));
    db::insertRow(connection, QStringLiteral("返修记录"),
                  {{QStringLiteral("维修费"), quote},
                   {QStringLiteral("编号"), Edit6->text()},
                   {QStringLiteral("供应商"), ComboBox4->currentText()},
                   {QStringLiteral("配件"), ComboBox5->currentText()},
                   {QStringLiteral("备注"), Edit4->text()},
                   {QStringLiteral("标志"), QStringLiteral("N")},
                   {QStringLiteral("送修日期"), DateTimePicker1->date()},
                   {QStringLiteral("串码"), Edit1->text()},
                   {QStringLiteral("机型"), ComboBox1->currentText()},
                   {QStringLiteral("颜色"), ComboBox2->currentText()},
                   {QStringLiteral("顾客姓名"), Edit2->text()},
                   {QStringLiteral("联系电话"), Edit3->text()},
                   {QStringLiteral("故障现象"), ComboBox3->currentText()},
                   {QStringLiteral("送修经手人"), Edit5->text()}});
    save.commit();
}

void Tsongxiu::PrintRepairSlip() {
    SlipPrint slip;
    slip.rule = TemplateRule::A4Else120;
    slip.templates.a4 = QStringLiteral(":/reports/songxiu_A4.xml");
    slip.templates.roll120 = QStringLiteral(":/reports/songxiu_120.xml");
    slip.headerField = Edit9;
    slip.footerField = Edit10;
    slip.titleWord = QStringLiteral("维修单");
    // The slip's query is reopened at print time, holding just the row saved under Edit6's number.
    slip.openDataSets = [this] {
        db::Query* repair = DM1()->ADOQuery30;
        repair->close();
        repair->setSql(QStringLiteral("select * from 返修记录 where 编号 = :编号"));
        repair->bind(QStringLiteral("编号"), Edit6->text());
        repair->open();
    };
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery30}};
    slip.errors = PrintErrors::Swallowed;
    PrintSlip(this, slip);
}

void Tsongxiu::resetForNextPhone() {
    Edit1->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5}) emptyList(box);
    for (QLineEdit* field : {Edit2, Edit3, Edit4, Edit7}) field->clear();
    Edit1->setFocus();
}
