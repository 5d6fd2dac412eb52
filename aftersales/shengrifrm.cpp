/*
 * Reminder window with three tabs. The first lists members whose Gregorian or lunar birthday falls
 * within one, three or five days. The second lists phones stocked longer than a month count, and
 * the third lists goods at or below a stock threshold. Each list is a data-module query shown in
 * its grid and can be exported to a file. The auto-show switch, the month count and the threshold
 * are read when the window shows and written when it closes. A hidden check-list over the birthday
 * list feeds the birthday SMS: when the SMS settings enable it, every listed member is ticked,
 * their mobiles go out in batches, and the day is recorded only after every batch is sent.
 */
#include "aftersales/shengrifrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "aftersales/lunarcalendar.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/memberbirthday.h"
#include "common/settings.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/checkedrows.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "sms/duanxinfrm.h"
#include "sms/smssettings.h"
#include "sms/smstexts.h"

namespace {

// The columns the hidden check-list keeps visible. The first, 会员卡号, is where the tick goes.
const QStringList kCheckListFields = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"),
                                      QStringLiteral("卡类别"),   QStringLiteral("手机"),
                                      QStringLiteral("积分"),     QStringLiteral("起用日期")};

// One placeholder for each value (":g1, :g2"), its value put into `params`.
QString placeholders(const QString& prefix, const QStringList& values, QVariantMap* params) {
    QStringList names;
    for (const QString& value : values) {
        // Numbers start at 1 and follow the list order. For prefix g and two values this gives
        // ":g1, :g2", with params ":g1" and ":g2" bound to them.
        names << QStringLiteral(":%1%2").arg(prefix).arg(names.size() + 1);
        params->insert(names.last(), value);
    }
    return names.join(QStringLiteral(", "));
}

// Widgets left to right, then a stretch so they stay packed at the left.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets) layout->addWidget(widget);
    layout->addStretch();
    return layout;
}

// A stock list that fails stays empty and says nothing.
void runQuietly(db::Query* list, const std::function<void()>& open) {
    try {
        open();
    } catch (...) {
        // Closing the query after any exception leaves the grid empty rather than showing stale
        // rows.
        list->close();
    }
}

// Written on the connection itself: the last batch may be taken while a
// window is using the data module's queries.
void recordGreetedDay() {
    try {
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("insert into 生日短信记录 (日期) values (:日期)"),
                 {{QStringLiteral("日期"), ui::Today()}});
    } catch (...) {
    }
}

}  // namespace

// The grids and the check-list are set up after the tabs are built, because they use widgets the
// tab builders create. Handlers are connected last, once every widget exists.
Tshengri::Tshengri(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("shengri"));
    setWindowTitle(QStringLiteral("提醒"));
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "软件启动后自动显示该提示");
    RzPageControl1 = ui::Named<QTabWidget>(this, "RzPageControl1");
    TabSheet1 = buildBirthdayTab();
    TabSheet2 = buildPhoneTab();
    TabSheet3 = buildGoodsTab();
    RzPageControl1->addTab(TabSheet1, QStringLiteral("会员生日提醒"));
    RzPageControl1->addTab(TabSheet2, QStringLiteral("手机入库时间提醒"));
    RzPageControl1->addTab(TabSheet3, QStringLiteral("商品库存数量警戒提醒"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckBox1);
    layout->addWidget(RzPageControl1, 1);
    resize(1000, 600);
    setUpGrids();
    setUpCheckList();
    connectHandlers();
}

QWidget* Tshengri::buildBirthdayTab() {
    auto* tab = ui::Named<QWidget>(RzPageControl1, "TabSheet1");
    BitBtn6 = ui::Named<QPushButton>(tab, "BitBtn6", "当天(默认)");
    BitBtn1 = ui::Named<QPushButton>(tab, "BitBtn1", "三日内");
    BitBtn2 = ui::Named<QPushButton>(tab, "BitBtn2", "五日内");
    BitBtn5 = ui::Named<QPushButton>(tab, "BitBtn5", "导出到EXCEL表格");
    BitBtn3 = ui::Named<QPushButton>(tab, "BitBtn3", "退出");
    Label3 = ui::Named<QLabel>(tab, "Label3");
    Label4 = ui::Named<QLabel>(tab, "Label4");
    DBGridEh1 = ui::Named<ui::DataGrid>(tab, "DBGridEh1");
    SpeedButton1 = ui::Named<QPushButton>(tab, "SpeedButton1", "生日短信");
    SpeedButton1->hide();
    DBAdvListView1 = ui::Named<QTableView>(tab, "DBAdvListView1");
    DBAdvListView1->hide();
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(row({BitBtn6, BitBtn1, BitBtn2, BitBtn5, BitBtn3}));
    layout->addLayout(row({new QLabel(QStringLiteral("今日公历日期：")), Label3,
                           new QLabel(QStringLiteral("今日农历日期：")), Label4}));
    layout->addWidget(DBGridEh1, 1);
    return tab;
}

QWidget* Tshengri::buildPhoneTab() {
    auto* tab = ui::Named<QWidget>(RzPageControl1, "TabSheet2");
    // The month count is an editable box, so the user can type a count that is not in the 1 to 12
    // list.
    ComboBox1 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox1"));
    BitBtn4 = ui::Named<QPushButton>(tab, "BitBtn4", "导出到EXCEL表格");
    BitBtn8 = ui::Named<QPushButton>(tab, "BitBtn8", "退出");
    DBGridEh2 = ui::Named<ui::DataGrid>(tab, "DBGridEh2");
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(row({new QLabel(QStringLiteral("入库后超过")), ComboBox1,
                           new QLabel(QStringLiteral("个月未销售的手机列表")), BitBtn4, BitBtn8}));
    layout->addWidget(DBGridEh2, 1);
    return tab;
}

QWidget* Tshengri::buildGoodsTab() {
    auto* tab = ui::Named<QWidget>(RzPageControl1, "TabSheet3");
    Edit5 = ui::Named<QLineEdit>(tab, "Edit5");
    // The key filter limits the threshold to unsigned number keys.
    ui::InstallKeyFilter(Edit5, ui::UnsignedNumberKeyFilter);
    BitBtn7 = ui::Named<QPushButton>(tab, "BitBtn7", "导出到EXCEL表格");
    BitBtn9 = ui::Named<QPushButton>(tab, "BitBtn9", "退出");
    DBGridEh3 = ui::Named<ui::DataGrid>(tab, "DBGridEh3");
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(row({new QLabel(QStringLiteral("库存数量低于")), Edit5,
                           new QLabel(QStringLiteral("的商品列表")), BitBtn7, BitBtn9}));
    layout->addWidget(DBGridEh3, 1);
    return tab;
}

void Tshengri::setUpGrids() {
    // DataSource58, 59 and 60 sit over ADOQuery58, 59 and 60, which listBirthdays,
    // ListOverduePhones and ListLowStock reopen.
    DBGridEh1->setDataSource(DM1()->DataSource58);
    DBGridEh1->setColumns({{QStringLiteral("会员卡号"), {}},
                           {QStringLiteral("会员姓名"), {}},
                           {QStringLiteral("生日类型"), {}},
                           {QStringLiteral("会员生日"), {}},
                           {QStringLiteral("积分"), {}},
                           {QStringLiteral("固定电话"), {}},
                           {QStringLiteral("手机"), {}}});

    DBGridEh2->setDataSource(DM1()->DataSource59);
    DBGridEh2->setColumns({{QStringLiteral("串码"), {}},
                           {QStringLiteral("机型"), QStringLiteral("型号")},
                           {QStringLiteral("颜色"), {}},
                           {QStringLiteral("配件"), {}},
                           {QStringLiteral("供应商"), {}},
                           {QStringLiteral("售价"), {}},
                           {QStringLiteral("入库日期"), {}},
                           {QStringLiteral("入库原因"), {}},
                           {QStringLiteral("当前库"), QStringLiteral("当前库房")},
                           {QStringLiteral("备注"), {}}});
    // The footer sits under the grid: a count of phones under 机型 and the sum of 售价 under their
    // labels.
    DBGridEh2->setFooterText(QStringLiteral("串码"), QStringLiteral("合计数量"));
    DBGridEh2->setFooterCount(QStringLiteral("机型"));
    DBGridEh2->setFooterText(QStringLiteral("供应商"), QStringLiteral("合计"));
    DBGridEh2->setFooterSum(QStringLiteral("售价"));

    DBGridEh3->setDataSource(DM1()->DataSource60);
    DBGridEh3->setColumns({{QStringLiteral("商品编号"), QStringLiteral("商品编号(条形码)")},
                           {QStringLiteral("商品名称"), {}},
                           {QStringLiteral("单位"), {}},
                           {QStringLiteral("商品类别"), {}},
                           {QStringLiteral("售价"), {}},
                           {QStringLiteral("数量"), QStringLiteral("库存数量")},
                           {QStringLiteral("当前库"), QStringLiteral("当前库房")}});
    DBGridEh3->setFooterText(QStringLiteral("商品类别"), QStringLiteral("合计"));
    DBGridEh3->setFooterSum(QStringLiteral("数量"));
}

// The check-list view of today's birthday members, never shown: the
// greetings go to the rows it has ticked.
void Tshengri::setUpCheckList() {
    // The model wraps the same birthday data source, so it resets whenever ADOQuery58 is reopened.
    m_checks = new ui::CheckedRowsModel(this);
    m_checks->setSourceModel(DM1()->DataSource58);
    DBAdvListView1->setModel(m_checks);
    connect(m_checks, &QAbstractItemModel::modelReset, this, [this] {
        // On each reset, every column whose field is not in kCheckListFields is hidden. The tick
        // column is the index of 会员卡号, or column 0 when that field is absent.
        const QStringList& fields = DM1()->ADOQuery58->fieldNames();
        for (int c = 0; c < fields.size(); ++c)
            DBAdvListView1->setColumnHidden(c, !kCheckListFields.contains(fields[c]));
        m_checks->setCheckColumn(std::max(0, int(fields.indexOf(kCheckListFields.first()))));
    });
}

void Tshengri::connectHandlers() {
    // Only the three birthday buttons are wrapped, so their query errors are reported. The month
    // and threshold lists handle failures themselves through runQuietly.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn6, &QPushButton::clicked, this, run(&Tshengri::BitBtn6Click));
    connect(BitBtn1, &QPushButton::clicked, this, run(&Tshengri::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, run(&Tshengri::BitBtn2Click));
    connect(SpeedButton1, &QPushButton::clicked, this, &Tshengri::SpeedButton1Click);
    // The overdue list is rebuilt on every edit of the month text and on every pick from the list.
    connect(ComboBox1, &QComboBox::editTextChanged, this, &Tshengri::ListOverduePhones);
    connect(ComboBox1, &QComboBox::activated, this, &Tshengri::ListOverduePhones);
    connect(Edit5, &QLineEdit::textChanged, this, &Tshengri::ListLowStock);
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh1, QStringLiteral("会员生日提醒"), Timerguanbi); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        ExportGridToFile(DBGridEh2, QStringLiteral("手机入库时间提醒"), Timerguanbi);
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        ExportGridToFile(DBGridEh3, QStringLiteral("库存商品数量警戒提醒"), Timerguanbi);
    });
    for (QPushButton* exit : {BitBtn3, BitBtn8, BitBtn9})
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

void Tshengri::FormShow() {
    // Settings are read with signals blocked, so no list runs on half-read values. Today's
    // birthdays are listed next, then the month box is filled, then the other two lists run once
    // explicitly. Finally the first tab is shown.
    readSettings();
    const QDate today = ui::Today();
    Label3->setText(MemberBirthdayText(today));
    Label4->setText(LunarDateText(today));
    ui::RunStatements(this, [this] { BitBtn6Click(); });
    fillMonthCounts();
    ListOverduePhones();
    ListLowStock();
    RzPageControl1->setCurrentIndex(0);
}

// The lists follow when the window has read everything.
void Tshengri::readSettings() {
    const QSignalBlocker months(ComboBox1);
    const QSignalBlocker threshold(Edit5);
    CheckBox1->setChecked(ReadSettingBool(setting::kReminders, setting::kRemindersDefault));
    ComboBox1->setEditText(ReadSetting(setting::kStockAgeMonths, setting::kStockAgeMonthsDefault));
    Edit5->setText(ReadSetting(setting::kStockAlarm, setting::kStockAlarmDefault));
}

// "1" to "12"; the text read from the settings stays, listed or not.
void Tshengri::fillMonthCounts() {
    const QSignalBlocker months(ComboBox1);
    // clear() would also empty the edit text, so the text is kept first and put back afterwards,
    // even if it is not one of "1" to "12".
    const QString kept = ComboBox1->currentText();
    ComboBox1->clear();
    for (int month = 1; month <= 12; ++month) ComboBox1->addItem(QString::number(month));
    ComboBox1->setEditText(kept);
}

void Tshengri::FormClose() {
    // The switch is stored as "1" or "0", and the month count and threshold are stored trimmed, as
    // typed, whether or not they are valid.
    WriteSettings(
        {{setting::kReminders, CheckBox1->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
         {setting::kStockAgeMonths, ComboBox1->currentText().trimmed()},
         {setting::kStockAlarm, Edit5->text().trimmed()}});
}

QString Tshengri::LunarTextToMonthDay(const QString& monthText, const QString& dayText) const {
    // A leading "闰" is removed; otherwise a trailing "月" is chopped. The remaining name is then
    // looked up in LunarMonthNames.
    QString monthName = monthText.trimmed();
    if (monthName.startsWith(QStringLiteral("闰")))
        monthName.remove(0, 1);
    else if (monthName.endsWith(QStringLiteral("月")))
        monthName.chop(1);
    // indexOf gives -1 for an unknown name, which becomes 0 and yields an empty result. For
    // example, month index 2 and day index 14 give "3-15".
    const int month = int(LunarMonthNames().indexOf(monthName)) + 1;
    const int day = int(LunarDayNames().indexOf(dayText.trimmed())) + 1;
    if (month == 0 || day == 0) return {};
    return QStringLiteral("%1-%2").arg(month).arg(day);
}

void Tshengri::BitBtn6Click() { listBirthdays(1); }

void Tshengri::BitBtn1Click() { listBirthdays(3); }

void Tshengri::BitBtn2Click() { listBirthdays(5); }

// The members whose birthday, Gregorian or lunar as their 生日类型 says, falls
// on one of `days` days from today.
void Tshengri::listBirthdays(int days) {
    QStringList gregorian;
    QStringList lunar;
    // For days = 3 this collects the texts for today and the next two days. A lunar day whose name
    // is not recognised is left out, so the lunar list can be shorter or empty.
    for (int d = 0; d < days; ++d) {
        const QDate day = ui::Today().addDays(d);
        gregorian << MemberBirthdayText(day);
        const QString lunarText = LunarTextToMonthDay(LunarMonthText(day), LunarDayText(day));
        if (!lunarText.isEmpty()) lunar << lunarText;
    }
    QVariantMap params;
    QString sql =
        QStringLiteral("select * from 会员卡信息 where (生日类型 = '公历' and 会员生日 in (%1))")
            .arg(placeholders(QStringLiteral("g"), gregorian, &params));
    // The lunar clause is added only when some lunar day was recognised. The Gregorian list always
    // has at least one placeholder when days is at least 1.
    if (!lunar.isEmpty())
        sql += QStringLiteral(" or (生日类型 = '农历' and 会员生日 in (%1))")
                   .arg(placeholders(QStringLiteral("n"), lunar, &params));
    db::Query* members = DM1()->ADOQuery58;
    members->close();
    members->setSql(sql);
    // The parameter keys already include the leading colon, matching the placeholder names in the
    // statement.
    for (auto it = params.begin(); it != params.end(); ++it) members->bind(it.key(), it.value());
    members->open();
}

// The phones stocked in before today moved back by the month count.
void Tshengri::ListOverduePhones() {
    db::Query* phones = DM1()->ADOQuery59;
    runQuietly(phones, [&] {
        phones->close();
        // A count that is not a whole number leaves the query closed, so the grid is empty.
        bool whole = false;
        const int months = ComboBox1->currentText().trimmed().toInt(&whole);
        if (!whole) return;
        phones->setSql(
            QStringLiteral("select * from 库存资料 where 入库日期 < :日期 order by 入库日期"));
        // For a count of 3, only phones stocked in more than three months before today are listed,
        // oldest first.
        phones->bind(QStringLiteral(":日期"), ui::Today().addMonths(-months));
        phones->open();
    });
}

// The goods whose stock is at or below the threshold.
void Tshengri::ListLowStock() {
    db::Query* goods = DM1()->ADOQuery60;
    runQuietly(goods, [&] {
        goods->close();
        bool isNumber = false;
        const double threshold = db::toNumber(Edit5->text().trimmed(), &isNumber);
        if (!isNumber) return;
        // With threshold 5, goods holding 5 are listed and goods holding 6 are not. Text that is
        // not a number leaves the list closed and empty.
        goods->setSql(QStringLiteral(
            "select * from 商品管理 where 数量 - :警戒 <= 0 order by 商品名称, 单位"));
        goods->bind(QStringLiteral(":警戒"), threshold);
        goods->open();
    });
}

bool Tshengri::isChecked(int row) const { return m_checks->isChecked(row); }

// "生日短信": today's birthday members are greeted once the switch is on.
void Tshengri::SpeedButton1Click() {
    bool birthdaySend = false;
    // If greetings are switched off in the SMS settings, nothing is filled and nothing is sent. If
    // they are on, the send window gets the account, password and text, and today's birthday list
    // is reopened.
    const bool ready = ui::RunStatements(this, [&] {
        const SmsSettings sms = LoadSmsSettings();
        birthdaySend = sms.birthdaySend;
        if (!birthdaySend) return;
        Tduanxin* sendPoint = forms().duanxin;
        sendPoint->Edit1->setText(sms.account.trimmed());
        sendPoint->edit2->setText(sms.password.trimmed());
        sendPoint->Edit4->setText(BirthdaySmsText(sms));
        BitBtn6Click();
    });
    // Nothing is sent if the preparation failed, the switch is off, or no member has a birthday
    // today. Errors raised while starting the sending are dropped silently.
    if (!ready || !birthdaySend || DM1()->ADOQuery58->isEmpty()) return;
    try {
        sendBirthdayGreetings();
    } catch (...) {
    }
}

// The greetings go out without holding any window; the day is recorded once
// the service has taken every batch. A failed batch, or a program that ends
// first, leaves the day unrecorded, so the next start tries again.
void Tshengri::sendBirthdayGreetings() {
    db::Query* members = DM1()->ADOQuery58;
    // The whole list is read before ticking, so every member's row counts and not only the rows
    // fetched so far.
    ReadWholeList(members);
    m_checks->checkAll(true);
    QStringList numbers;
    // The mobile number of each ticked row is collected in list order. Empty numbers are passed on
    // as they are.
    for (int row = 0; row < members->recordCount(); ++row)
        if (isChecked(row)) numbers << members->value(row, QStringLiteral("手机")).toString();
    StartSmsBatches(numbers, this, [](bool allSent) {
        if (allSent) recordGreetedDay();
    });
}
