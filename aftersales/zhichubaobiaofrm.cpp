/*
 * Reports the daily income and expense entries of 日常支出记录 in a grid over DM1()->ADOQuery8, where a
 * positive 支出金额 is income and a negative one an expense. The query button narrows the list by
 * type, date range, note and person; the show-all button lists every entry. Both sort by person,
 * then date, and fill the hidden Edit1 and Edit2 with the range text that the printout shows
 * beside the title held in Edit9. Deleting is for administrators only: it removes the current
 * entry and books a cash reversal of it. Printing and export both work from the same list.
 */
#include "aftersales/zhichubaobiaofrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/deletereversal.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/printslip.h"
#include "common/salebooking.h"
#include "common/settings.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

const QString kAll = QStringLiteral("查询全部");
const QString kAllDates = QStringLiteral("全部日期");
const QString kEntries = QStringLiteral("日常支出记录");
// The stored row of each listed entry, for the delete.
const QString kEntryColumns = QStringLiteral("rowid as 记录号, *");
// Indexes of RadioGroup1's items; index 0 ("全部") adds no amount filter.
const int kIncome = 1;
const int kExpense = 2;

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* widget = ui::Named<QPushButton>(parent, QString::fromUtf8(name));
    widget->setText(QString::fromUtf8(text));
    return widget;
}

QLineEdit* hiddenField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, QString::fromUtf8(name));
    field->hide();
    return field;
}

QStringList distinctOf(const QString& column) {
    // The column is spliced into the SQL text; fillLists passes only fixed column names.
    return FirstColumnValues(QStringLiteral("select distinct %1 from 日常支出记录").arg(column));
}

}  // namespace

Tzhichubaobiao::Tzhichubaobiao(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("zhichubaobiao"));
    setWindowTitle(QStringLiteral("日常收入/支出报表"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("查询全部日期"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    RadioGroup1 = new ui::RadioGroup(
        QStringLiteral("类别"),
        {QStringLiteral("全部"), QStringLiteral("收入"), QStringLiteral("支出")}, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    BitBtn1 = button(this, "BitBtn1", "查询");
    BitBtn3 = button(this, "BitBtn3", "显示全部");
    BitBtn6 = button(this, "BitBtn6", "删除");
    BitBtn5 = button(this, "BitBtn5", "打印");
    BitBtn4 = button(this, "BitBtn4", "EXCEL");
    BitBtn2 = button(this, "BitBtn2", "退出");
    DBGridEh2 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh2"));
    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("删除记录"));
    N1->setObjectName(QStringLiteral("N1"));
    // These hidden fields carry print values: Edit9 the title, Edit1 and Edit2 the range text, and
    // Edit4 the preview setting.
    Edit9 = hiddenField(this, "Edit9");
    Edit1 = hiddenField(this, "Edit1");
    Edit2 = hiddenField(this, "Edit2");
    Edit4 = hiddenField(this, "Edit4");
    Timerguanbi = ui::MakeTimerguanbi(this);

    QLayout* range = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox1);
    auto* person = new QVBoxLayout;
    person->addWidget(ComboBox2);
    auto* note = new QVBoxLayout;
    note->addWidget(ComboBox1);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("查询条件"), range));
    filters->addWidget(ui::Group(QStringLiteral("提款人/交款人"), person));
    filters->addWidget(ui::Group(QStringLiteral("收入/支出说明"), note));
    filters->addWidget(RadioGroup1);
    filters->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn3, BitBtn6, BitBtn5, BitBtn4, BitBtn2}));
    layout->addWidget(new QLabel(QStringLiteral("注意：正数代表收入，负数代表支出！")));
    layout->addWidget(ui::Framed(QStringLiteral("日常收支报表"), DBGridEh2), 1);
    resize(960, 640);
    setUpGrid();
    connectHandlers();
}

void Tzhichubaobiao::setUpGrid() {
    DBGridEh2->setDataSource(DM1()->DataSource8);
    DBGridEh2->setColumns({{"日期", {}},
                           {"时间", {}},
                           {"支出金额", "收入/支出金额"},
                           {"提款人", "提款人/交款人"},
                           {"经手人", {}},
                           {"支出说明", "支出/收入说明"}});
    DBGridEh2->setTitleSort(true);
    DBGridEh2->setToolTip(QStringLiteral("单击列头可实现排序"));
    DBGridEh2->setFooterText("时间", "总金额");
    DBGridEh2->setFooterSum("支出金额");
    DBGridEh2->setFooterText("经手人", "合计笔数");
    DBGridEh2->setFooterCount("支出说明");
    DBGridEh2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh2, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh2->mapToGlobal(at)); });
}

void Tzhichubaobiao::connectHandlers() {
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn1, &QPushButton::clicked, this, run(&Tzhichubaobiao::BitBtn1Click));
    connect(BitBtn3, &QPushButton::clicked, this, run(&Tzhichubaobiao::BitBtn3Click));
    connect(BitBtn6, &QPushButton::clicked, this, &Tzhichubaobiao::BitBtn6Click);
    connect(N1, &QAction::triggered, this, &Tzhichubaobiao::BitBtn6Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tzhichubaobiao::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tzhichubaobiao::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

ui::DateRange Tzhichubaobiao::dates() const {
    // Built fresh over the three widgets on each call, so it always reflects their current state.
    return {DateTimePicker1, DateTimePicker2, CheckBox1};
}

void Tzhichubaobiao::FormShow() {
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                   QStringLiteral("收入/支出报表"));
    Edit4->setText(ReadSetting(setting::kPreview, setting::kPreviewDefault));
    // The note and person lists are refilled on each show, so values entered since the last show
    // appear.
    ui::RunStatements(this, [this] { fillLists(); });
    RadioGroup1->setItemIndex(0);
    // The pickers reset to today before everything is listed, so a later query starts from today's
    // range.
    dates().reset(ui::Today());
    ui::RunStatements(this, [this] { BitBtn3Click(); });
}

void Tzhichubaobiao::fillLists() {
    ui::FillAllBox(ComboBox1, kAll, distinctOf(QStringLiteral("支出说明")));
    ui::FillAllBox(ComboBox2, kAll, distinctOf(QStringLiteral("提款人")));
}

void Tzhichubaobiao::BitBtn3Click() {
    ListStatement entries(kEntries, kEntryColumns);
    entries.orderBy(QStringLiteral("提款人,日期"));
    entries.runOn(DM1()->ADOQuery8);
    // With no filter in force, the printout's range reads "全部日期" at both ends.
    Edit1->setText(kAllDates);
    Edit2->setText(kAllDates);
}

// An amount of 0 is both an income and an expense.
void Tzhichubaobiao::BitBtn1Click() {
    const QString note = ui::TrimBack(ComboBox1);
    const QString person = ui::TrimBack(ComboBox2);
    ListStatement entries(kEntries, kEntryColumns);
    // Signs decide the type. For example, -50 matches only the expense filter, while 0 matches
    // both filters.
    if (RadioGroup1->itemIndex() == kIncome) entries.atLeast(QStringLiteral("支出金额"), 0);
    if (RadioGroup1->itemIndex() == kExpense) entries.atMost(QStringLiteral("支出金额"), 0);
    if (dates().inForce()) entries.between(QStringLiteral("日期"), dates().first(), dates().last());
    // Each box filters only when ui::InForceByText says its text is in force; the trimmed text is
    // then matched whole.
    if (ui::InForceByText(ComboBox1)) entries.equals(QStringLiteral("支出说明"), note);
    if (ui::InForceByText(ComboBox2)) entries.equals(QStringLiteral("提款人"), person);
    entries.orderBy(QStringLiteral("提款人,日期"));
    entries.runOn(DM1()->ADOQuery8);
    // The pickers' dates even when every date was listed.
    Edit1->setText(db::dateText(dates().first()));
    Edit2->setText(db::dateText(dates().last()));
}

void Tzhichubaobiao::BitBtn6Click() {
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
        return;
    }
    // An empty list returns silently, without a message.
    if (DM1()->ADOQuery8->eof()) return;
    if (!ui::ConfirmThreeTimes(this,
                               QStringLiteral("确实删除日常收入支出历史记录？该操作不可恢复！"),
                               QStringLiteral("提示")))
        return;
    bool deleted = false;
    // If RunSave fails, the method returns before the requery and no tip is shown.
    if (!ui::RunSave(this, [this, &deleted] { deleted = deleteCurrentEntry(); })) return;
    // The list is requeried after a successful RunSave even when DeleteWithReversal returned
    // false; the tip appears only on true.
    ui::RunStatements(this, [] { DM1()->ADOQuery8->requery(); });
    if (deleted)
        ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("日常收入支出历史记录删除完毕！"));
}

// The entry goes and its reversal is booked on the entry's own date and
// time, in one save.
bool Tzhichubaobiao::deleteCurrentEntry() {
    const db::Query* entries = DM1()->ADOQuery8;
    // The values are read from the current row before the delete and captured by value, so the
    // reversal booking does not depend on the row still being there.
    const double amount = entries->number(QStringLiteral("支出金额"));
    const QDate date = entries->field(QStringLiteral("日期")).toDate();
    const QString time = entries->text(QStringLiteral("时间"));
    return DeleteWithReversal(
        {kEntries,
         QStringLiteral("rowid = :rowid"),
         {{QStringLiteral("rowid"), entries->field(QStringLiteral("记录号"))}}},
        [amount, date, time] {
            SaleBooking reversal;
            reversal.category = QStringLiteral("收入/支出记录删除");
            // The reversal books the opposite sign of the entry, in cash. For example, deleting an
            // expense of -200 books +200 on the entry's own date and time.
            reversal.amount = -amount;
            reversal.account = QStringLiteral("现金");
            reversal.date = date;
            reversal.time = time;
            reversal.operatorName = CurrentOperator();
            BookSale(reversal);
        });
}

void Tzhichubaobiao::BitBtn5Click() {
    SlipPrint print;
    print.templates.one = QStringLiteral(":/reports/zhichubaobiao_A4.xml");
    print.previewField = Edit4;
    // The title and the two range texts are passed to the printout as window fields, and Edit4
    // decides whether a preview is shown.
    print.windowFields = {Edit9, Edit1, Edit2};
    // The whole list is read before printing, so every row reaches the report data set.
    print.openDataSets = [] { ReadWholeList(DM1()->ADOQuery8); };
    print.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery8}};
    PrintSlip(this, print);
}

void Tzhichubaobiao::BitBtn4Click() {
    ExportGridToFile(DBGridEh2, QStringLiteral("日常收入支出报表"), Timerguanbi);
}
