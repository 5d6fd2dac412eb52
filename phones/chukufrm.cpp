/*
 * The phone sale slip (出库单) window. Phones are added to AdvStringGrid1 by serial, either typed,
 * scanned, or chosen in DBGridEh1 when several match. Gifts are picked into AdvStringGrid2 from a
 * goods picker for one store room, and a member panel fills the customer and the points. The price
 * totals in Edit3, Edit4 and Edit1 are recomputed from the grid when a grid's current cell
 * changes, and each change of Edit4 recomputes the points in Edit13. SpeedButton4Click checks
 * everything, converts every number into PhoneLine and GiftLine, and only then lets writeSale
 * write the slip, its lines, the booking and the gifts in one transaction. After that it sends the
 * SMS, clears the slip and offers to print.
 */
#include "phones/chukufrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/documentnumbers.h"
#include "common/gridchecks.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/purchasesms.h"
#include "common/salebooking.h"
#include "common/settings.h"
#include "common/slipnumbers.h"
#include "common/stockrows.h"
#include "phones/chubudafrm.h"
#include "phones/printsaleslip.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// The number of entry rows in the phone grid; when every row has a serial, AddStockRow adds
// nothing and says nothing.
const int kPhoneRows = 1000;
const int kGiftRows = 1000;
// The save treats a slip as empty when none of its first eleven rows holds a serial.
const int kRowsLookedAtForEmpty = 11;

// Makes a named drop-down whose choices come from `fill`.
ui::DropDownBox* dropDownBox(QWidget* parent, const char* name, std::function<QStringList()> fill) {
    auto* box = ui::Named<ui::DropDownBox>(parent, name);
    box->setFill(std::move(fill));
    return box;
}

// Puts the fields side by side in a titled box with narrow margins; adding them to the box's
// layout makes the box their parent.
QGroupBox* captioned(const QString& caption, std::initializer_list<QWidget*> fields) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QWidget* field : fields) layout->addWidget(field);
    return box;
}

// The query is closed and rebound each time, and it keeps its rows afterwards, so later code can
// read them by row index.
void openQuery(db::Query* query, const QString& sql, const QVariantMap& params = {}) {
    query->close();
    query->setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query->bind(it.key(), it.value());
    query->open();
}

}  // namespace

// One phone row and one gift row as the save writes them: every number
// converted before the transaction begins.
struct Tchuku::PhoneLine {
    // The grid row the phone came from, so writeSale can still read its text cells (model, kit,
    // colour and the rest), which are not converted.
    int row;
    QString serial;
    // Converted prices; commission stays 0 when the cell was empty.
    double purchase, floor, sale, commission;
};

struct Tchuku::GiftLine {
    // room is the store room the gift is taken from; it and the code find the goods row to
    // subtract from.
    QString code, name, unit, room;
    double quantity;
};

Tchuku::Tchuku(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("chuku"));
    setWindowTitle(QStringLiteral("出库单(销售单)"));
    buildControls();
    setUpGrids();
    connectHandlers();
    FormCreate();
    // These three hidden fields are registered with the operator code.
    for (QLineEdit* field : {Edit2, Edit5, Edit15}) RegisterOperatorField(field);
}

void Tchuku::buildControls() {
    Label8 = ui::Named<QLabel>(this, "Label8");
    ComboBox3 = ui::Named<QComboBox>(this, "ComboBox3");
    ComboBox3->setEditable(true);
    // Reasons can be typed, but a typed reason is never added to the list.
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    Edit6 = ui::Named<QLineEdit>(this, "Edit6");
    Edit8 = ui::Named<QLineEdit>(this, "Edit8");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6");
    BitBtn6->setText(QStringLiteral("查找"));
    BitBtn6->setToolTip(QStringLiteral("模糊查找"));
    AdvStringGrid1 = new ui::EntryGrid(this, QStringLiteral("AdvStringGrid1"));

    ComboBox1 = dropDownBox(this, "ComboBox1", [] {
        return FirstColumnValues(QStringLiteral("select distinct 顾客名称 from 出库明细"));
    });
    ComboBox2 = dropDownBox(this, "ComboBox2", [] {
        return FirstColumnValues(QStringLiteral("select distinct 联系电话 from 出库明细"));
    });
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    Edit11->setToolTip(QStringLiteral("刷卡或者输入会员卡回车！"));
    BitBtn7 = ui::Named<QPushButton>(this, "BitBtn7");
    BitBtn7->setText(QStringLiteral("模糊查找会员"));
    Edit14 = ui::Named<QLineEdit>(this, "Edit14");
    Edit14->setReadOnly(true);
    Edit3 = ui::Named<QLineEdit>(this, "Edit3");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    Edit4 = ui::Named<QLineEdit>(this, "Edit4");
    Edit13 = ui::Named<QLineEdit>(this, "Edit13");
    // The totals are written only by RecomputeTotals and clearAfterSave.
    for (QLineEdit* total : {Edit3, Edit1, Edit4, Edit13}) {
        total->setReadOnly(true);
        total->setMaximumWidth(110);
    }
    // The chosen index is turned into an account name by PaymentAccountName when saving.
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"),
                                     {QStringLiteral("现金"), QStringLiteral("刷卡"),
                                      QStringLiteral("微信"), QStringLiteral("支付宝")},
                                     this, 4);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    ComboBox5 = dropDownBox(this, "ComboBox5", [] {
        QStringList names = FirstColumnValues(QStringLiteral("select distinct 业务员 from 业务员"));
        names.sort();
        return names;
    });
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1");
    CheckBox1->setText(QStringLiteral("出库单中显示进价"));
    BitBtn11 = ui::Named<QPushButton>(this, "BitBtn11");
    BitBtn11->setText(QStringLiteral("录入赠品"));
    SpeedButton4 = ui::Named<QToolButton>(this, "SpeedButton4");
    SpeedButton4->setText(QStringLiteral("保存出库(销售)单"));
    SpeedButton5 = ui::Named<QToolButton>(this, "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("删除一行"));
    SpeedButton6 = ui::Named<QToolButton>(this, "SpeedButton6");
    SpeedButton6->setText(QStringLiteral("出库(销售)单补打印"));
    SpeedButton3 = ui::Named<QToolButton>(this, "SpeedButton3");
    SpeedButton3->setText(QStringLiteral("退出"));
    Edit2 = ui::Named<QLineEdit>(this, "Edit2");
    Edit5 = ui::Named<QLineEdit>(this, "Edit5");
    Edit15 = ui::Named<QLineEdit>(this, "Edit15");
    Edit9 = ui::Named<QLineEdit>(this, "Edit9");
    Edit10 = ui::Named<QLineEdit>(this, "Edit10");
    Edit20 = ui::Named<QLineEdit>(this, "Edit20");
    Edit21 = ui::Named<QLineEdit>(this, "Edit21");
    // Hidden fields that carry values for the save: Edit2 takes the salesperson, Edit9 and Edit10
    // the slip title and address line, and Edit15 the handler written as 经手人. Edit5 decides
    // whether CheckBox1 is enabled.
    for (QLineEdit* hidden : {Edit2, Edit5, Edit15, Edit9, Edit10, Edit20, Edit21}) hidden->hide();

    MemberFields member;
    member.card = Edit11;
    member.name = ComboBox1;
    member.phone = ComboBox2;
    member.points = Edit14;
    // The panel works on the card, name, phone and points fields given here, and BitBtn7 opens its
    // search.
    m_members = new MemberPanel(this, BitBtn7, member);
    // A member found, the next read is the next phone, as at the counters.
    m_members->setFocusAfterLoad(Edit6);
    GroupBox7 = m_members->searchPanel;
    DBGridEh2 = m_members->grid;
    Edit12 = m_members->searchField;
    Button2 = m_members->closeButton;

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("出库单编号：")));
    head->addWidget(Label8);
    head->addWidget(captioned(QStringLiteral("选择出库原因"), {ComboBox3}));
    head->addWidget(new QLabel(QStringLiteral("扫描串码或者输入串码的一部分内容后回车")));
    head->addWidget(Edit6, 1);
    head->addWidget(captioned(QStringLiteral("模糊查找(品牌型号包含)"), {Edit8, BitBtn6}));

    auto* customerRow = new QHBoxLayout;
    const QList<std::pair<QString, QWidget*>> labelled = {
        {QStringLiteral("顾客姓名"), ComboBox1}, {QStringLiteral("电话"), ComboBox2},
        {QStringLiteral("会员刷卡"), Edit11},    {QString(), BitBtn7},
        {QStringLiteral("现有积分"), Edit14},    {QStringLiteral("出库日期"), DateTimePicker1},
        {QStringLiteral("业务员"), ComboBox5}};
    for (const auto& [label, field] : labelled) {
        if (!label.isEmpty()) customerRow->addWidget(new QLabel(label));
        customerRow->addWidget(field);
        ui::FitUsualValue(field, label);
    }
    customerRow->addStretch();

    auto* totals = new QHBoxLayout;
    totals->addWidget(
        captioned(QStringLiteral("合计进价"), {Edit3, new QLabel(QStringLiteral("元"))}));
    // captioned made the box Edit3's parent, so this is the whole "合计进价" box with its 元 label,
    // which the purchase-price switch hides together.
    m_purchaseTotal = static_cast<QWidget*>(Edit3->parentWidget());
    totals->addWidget(
        captioned(QStringLiteral("合计底价"), {Edit1, new QLabel(QStringLiteral("元"))}));
    totals->addWidget(
        captioned(QStringLiteral("合计售价"), {Edit4, new QLabel(QStringLiteral("元"))}));
    totals->addWidget(
        captioned(QStringLiteral("本次换算积分"), {Edit13, new QLabel(QStringLiteral("分"))}));
    totals->addWidget(RadioGroup1);
    totals->addStretch();

    auto* buttons = new QHBoxLayout;
    for (QWidget* button : std::initializer_list<QWidget*>{
             CheckBox1, BitBtn11, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton3})
        buttons->addWidget(button);
    buttons->addStretch();

    // The panels open side by side under the phones, so that the phones
    // and the buttons stay in view with all of them open.
    auto* panels = new QHBoxLayout;
    // Stretch 2:3:2 gives the gift panel, which holds two lists, the most room.
    panels->addWidget(buildSerialChoice(), 2);
    panels->addWidget(buildGiftPanel(), 3);
    panels->addWidget(GroupBox7, 2);

    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(AdvStringGrid1, 1);
    main->addLayout(panels);
    main->addLayout(customerRow);
    main->addLayout(totals);
    main->addLayout(buttons);
}

QWidget* Tchuku::buildSerialChoice() {
    GroupBox3 = ui::Named<QGroupBox>(this, "GroupBox3");
    GroupBox3->setTitle(QStringLiteral("请双击选中的串码"));
    DBGridEh1 = ui::Named<ui::DataGrid>(GroupBox3, "DBGridEh1");
    // TakeChosenSerial reads the chosen serial from ADOQuery12 by this grid's source row, so the
    // grid has to show that query's rows.
    DBGridEh1->setDataSource(DM1()->DataSource12);
    DBGridEh1->setColumns({{QStringLiteral("串码"), {}},
                           {QStringLiteral("机型"), {}},
                           {QStringLiteral("提成标准"), QStringLiteral("提成")}});
    SpeedButton2 = ui::Named<QToolButton>(GroupBox3, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("×"));
    auto* layout = new QHBoxLayout(GroupBox3);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(SpeedButton2, 0, Qt::AlignTop);
    GroupBox3->setMinimumHeight(150);
    // Shown only when a look-up finds more than one serial.
    GroupBox3->hide();
    return GroupBox3;
}

QWidget* Tchuku::buildGiftPanel() {
    GroupBox9 = ui::Named<QGroupBox>(this, "GroupBox9");
    GroupBox9->setTitle(QStringLiteral("录入赠品"));
    AdvStringGrid2 = new ui::EntryGrid(GroupBox9, QStringLiteral("AdvStringGrid2"));
    SpeedButton1 = ui::Named<QToolButton>(GroupBox9, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("×"));

    GroupBox14 = ui::Named<QGroupBox>(GroupBox9, "GroupBox14");
    DBGridEh3 = ui::Named<ui::DataGrid>(GroupBox14, "DBGridEh3");
    // TakeChosenGoods and ScanGift read ADOQuery48 by row, so this grid has to show that query's
    // rows.
    DBGridEh3->setDataSource(DM1()->DataSource48);
    DBGridEh3->setColumns({{QStringLiteral("商品编号"), QStringLiteral("商品编号(条形码)")},
                           {QStringLiteral("商品名称"), {}},
                           {QStringLiteral("单位"), {}},
                           {QStringLiteral("售价"), {}},
                           {QStringLiteral("数量"), QStringLiteral("库存数量")}});
    DBGridEh3->setToolTip(QStringLiteral("请双击选中的商品！"));
    ComboBox4 = ui::Named<QComboBox>(GroupBox14, "ComboBox4");
    Edit19 = ui::Named<QLineEdit>(GroupBox14, "Edit19");
    Button1 = ui::Named<QPushButton>(GroupBox14, "Button1");
    Button1->setText(QStringLiteral("关闭"));
    auto* filter =
        captioned(QStringLiteral("快速筛选"), {new QLabel(QStringLiteral("赠品名称包含")), Edit19});
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(captioned(QStringLiteral("赠品所在库房"), {ComboBox4}));
    pickerRow->addWidget(filter, 1);
    pickerRow->addWidget(Button1);
    auto* picker = new QVBoxLayout(GroupBox14);
    picker->addWidget(DBGridEh3, 1);
    picker->addLayout(pickerRow);
    GroupBox14->hide();

    // The picker opens over the gift list, in the list's own room: a gift
    // is picked into the row clicked, and the list shows again.
    GroupBox14->setAutoFillBackground(true);
    auto* gifts = new QGridLayout;
    gifts->addWidget(AdvStringGrid2, 0, 0);
    gifts->addWidget(GroupBox14, 0, 0);
    auto* layout = new QHBoxLayout(GroupBox9);
    layout->addLayout(gifts, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignTop);
    // Heights for the lists, not the panel: with the picker open the panel
    // needs more, and a fixed height would squeeze the picker's fields.
    AdvStringGrid2->setMinimumHeight(100);
    DBGridEh3->setMinimumHeight(75);
    GroupBox9->hide();
    return GroupBox9;
}

void Tchuku::setUpGrids() {
    // The price and commission columns take signed numbers; SumColumn and convertLines still check
    // each cell when summing or saving.
    const auto number = ui::EntryGrid::SignedNumberColumn;
    AdvStringGrid1->setColumns({
        {QString(), 35},
        {QStringLiteral("串码"), 130},
        {QStringLiteral("型号"), 130},
        {QStringLiteral("配件"), 95},
        {QStringLiteral("颜色"), 80},
        {QStringLiteral("供应商"), 120},
        number("进价", 60),
        number("底价", 60),
        number("售价", 60),
        {QStringLiteral("出库原因"), 90},
        {QStringLiteral("当前库房"), 80},
        number("提成", 60),
        {QStringLiteral("备注"), 85},
    });
    AdvStringGrid1->setEntryRowCount(kPhoneRows);
    AdvStringGrid1->setBanner(QStringLiteral("手机出库(销售)单"), QFont(QStringLiteral("黑体"), 20),
                              Qt::blue, 30);
    // With every panel open, two phones stay in view.
    AdvStringGrid1->setMinimumHeight(AdvStringGrid1->heightForRows(2));
    PopupMenu1 = AdvStringGrid1->popupMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = AdvStringGrid1->deleteRowAction();
    N1->setObjectName(QStringLiteral("N1"));

    AdvStringGrid2->setColumns({{QStringLiteral("序号"), 35},
                                {QStringLiteral("赠品编号(条形码)"), 120},
                                {QStringLiteral("赠品名(鼠标单击)"), 120},
                                {QStringLiteral("单位"), 60},
                                {QStringLiteral("赠送数量"), 70},
                                {QStringLiteral("当前库房"), 70}});
    AdvStringGrid2->setEntryRowCount(kGiftRows);
    PopupMenu2 = AdvStringGrid2->popupMenu();
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    MenuItem1 = AdvStringGrid2->deleteRowAction();
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
}

void Tchuku::connectHandlers() {
    // Enter in the reason goes to the serial field, and Enter in the serial field runs the
    // look-up.
    ui::EnterToNext(ComboBox3, Edit6);
    ui::EnterToNext(Edit6, [this] { LookupSerial(); });
    ui::EnterToSearch(Edit8, BitBtn6);
    ui::EnterToNext(ComboBox1, ComboBox2);
    ui::EnterToNext(DateTimePicker1, ComboBox5);
    ui::EnterToNext(DBGridEh1, [this] { TakeChosenSerial(); });
    // Scans on the window are phone serials; scans while the picker has them are gift codes.
    ui::TakeScans(this, [this](const QString& read) { ScanSerial(read); });
    ui::TakeScans(GroupBox14, [this](const QString& read) { ScanGift(read); });
    ui::LetScansType(Edit11);
    // Edit6's focus events go to eventFilter below.
    Edit6->installEventFilter(this);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { TakeChosenSerial(); });
    connect(SpeedButton2, &QToolButton::clicked, GroupBox3, &QWidget::hide);
    connect(BitBtn6, &QPushButton::clicked, this, &Tchuku::BitBtn6Click);
    // Both grids recompute the totals when their current cell changes, so an edited price shows in
    // the totals once the cursor leaves the cell.
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this] { RecomputeTotals(); });
    connect(AdvStringGrid2, &QTableWidget::currentCellChanged, this, [this] { RecomputeTotals(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { CustomerChosen(); });

    connect(BitBtn11, &QPushButton::clicked, GroupBox9, &QWidget::show);
    connect(SpeedButton1, &QToolButton::clicked, GroupBox9, &QWidget::hide);
    connect(AdvStringGrid2, &QTableWidget::cellClicked, this, [this](int, int column) {
        // The clicked cell becomes the gift grid's current cell, and TakeChosenGoods writes into
        // that row.
        if (column == kGiftCode || column == kGiftName) ShowGoodsPicker();
    });
    connect(Edit19, &QLineEdit::textChanged, this, &Tchuku::FilterGoods);
    connect(ComboBox4, &QComboBox::activated, this, [this] {
        // The blocker stops the clear from running FilterGoods through textChanged, so only the
        // explicit call below queries the newly chosen store room, once.
        const QSignalBlocker quiet(Edit19);
        Edit19->clear();
        FilterGoods(QString());
    });
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this, [this] { TakeChosenGoods(); });
    connect(Button1, &QPushButton::clicked, GroupBox14, &QWidget::hide);
    ui::CloseOnEscape(GroupBox14, AdvStringGrid2);

    connect(SpeedButton4, &QToolButton::clicked, this, &Tchuku::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &Tchuku::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, [] { forms().chubuda->ShowModal(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [] { desk()->Undock(2); });
}

void Tchuku::FormCreate() {
    // CheckBox1 shows or hides the purchase-price column (60 wide) and its total box. When the
    // column is hidden, serial and model widen from 130 to 160, which takes up the 60 the column
    // gave up, 30 each.
    ShowPurchasePriceSwitch(CheckBox1, setting::kShowPriceSale, setting::kShowPriceSaleDefault,
                            {.columns = {{AdvStringGrid1, kPurchase, 60}},
                             .widgets = {m_purchaseTotal},
                             .alsoApply = [this](bool shown) {
                                 for (int column : {int(kSerial), int(kModel)})
                                     AdvStringGrid1->setColumnWidth(column, shown ? 130 : 160);
                             }});
    // The totals are cleared before the points are tied to Edit4, so this clearing computes no
    // points.
    for (QLineEdit* total : {Edit3, Edit4, Edit1}) total->clear();
    AdvStringGrid1->writeTitles();
    // Connected after the totals were cleared: each change of the sale
    // total from now on recomputes the points of the sale.
    connect(Edit4, &QLineEdit::textChanged, this, [this] { PointsForAmount(Edit4, Edit13); });
}

// What the slip holds (its phones and gifts, the customer, the member and
// his points, the salesperson) stays while the window is closed, until a
// save empties it; only the look-up fields start empty.
void Tchuku::FormShow() {
    // The gift store rooms are refilled with the earlier choice kept, so a picker store room
    // survives closing the window.
    ui::RunStatements(this, [this] { ui::RefillKeepingChoice(ComboBox4, giftStoreRooms()); });
    AdvStringGrid2->writeTitles();
    // The account goes back to the first one, 现金, on each show, even though the slip itself stays.
    RadioGroup1->setItemIndex(0);
    // The reason is emptied and then refilled, with the first reason preselected when the list is
    // not empty.
    ComboBox3->clearEditText();
    for (QLineEdit* field : {Edit6, Edit8}) field->clear();
    GroupBox14->hide();
    ui::RunStatements(this, [this] {
        ui::ReplaceItems(ComboBox3, reasons());
        if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
    });
    // Purchase prices can be switched only by the administrator, and only the current operator
    // being the administrator may change the date.
    CheckBox1->setEnabled(Edit5->text() == kAdministrator);
    DateTimePicker1->setDate(ui::Today());
    DateTimePicker1->setEnabled(CurrentOperator() == kAdministrator);
    ui::RunStatements(this,
                      [this] { Label8->setText(NextDocumentNumber(QStringLiteral("出库单"))); });
    // The first column shows row numbers, since no title is given for it.
    AdvStringGrid1->renumber();
    Edit6->setFocus();
    // The member search panel starts hidden, though the member's fields keep their values.
    GroupBox7->hide();
}

// The tab came back: goods taken into stock meanwhile have their store room
// among the gifts', a reason added meanwhile is offered, and the slip number
// follows the slips saved elsewhere. The slip and its gifts stay.
void Tchuku::RefreshLists() {
    ui::RunStatements(this, [this] {
        ui::RefillKeepingChoice(ComboBox4, giftStoreRooms());
        ui::RefillKeepingChoice(ComboBox3, reasons());
        Label8->setText(NextDocumentNumber(QStringLiteral("出库单")));
    });
    // The picker is refiltered only when it is open and has a store room; the filter text is kept.
    if (GroupBox14->isVisible() && !ComboBox4->currentText().isEmpty()) FilterGoods(Edit19->text());
}

QStringList Tchuku::giftStoreRooms() {
    // The gift store rooms are those that hold goods in 商品管理, not a separate list of store rooms.
    return FirstColumnValues(
        QStringLiteral("select distinct 当前库 from 商品管理  order by 当前库 "));
}

QStringList Tchuku::reasons() {
    // Reasons keep their stored order, so index 0, which FormShow preselects, is the first reason
    // by id.
    return FirstColumnValues(QStringLiteral("select 出库原因 from 出库原因 order by id"));
}

// The serial field looks up what it holds when it is left; entering it
// hides the serial choice.
bool Tchuku::eventFilter(QObject* watched, QEvent* event) {
    // Coming back to the serial field hides a choice left open.
    if (watched == Edit6 && event->type() == QEvent::FocusIn) GroupBox3->hide();
    if (watched == Edit6 && event->type() == QEvent::FocusOut) {
        // Losing focus to another window or to a popup does not look up; an empty field does not
        // look up either.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !ui::Trimmed(Edit6).isEmpty())
            LookupSerial();
    }
    return ui::Form::eventFilter(watched, event);
}

// ---- Phones onto the slip --------------------------------------------------

bool Tchuku::reasonGiven() {
    // Each phone row stores the current reason in its reason cell, so no row is added without one.
    if (!ui::Trimmed(ComboBox3).isEmpty()) return true;
    ui::ShowError(this, QStringLiteral("对不起！请填写出库原因！"));
    ComboBox3->setFocus();
    return false;
}

void Tchuku::LookupSerial() { lookUpSerial(QStringLiteral("对不起！库存中无类似串码！")); }

// A read never becomes the text of the field or cell it was typed into: it
// is the serial of the next phone, and one that finds nothing is named.
void Tchuku::ScanSerial(const QString& read) {
    // The field shows the read before the look-up, so the message and a later edit work on the
    // same serial.
    Edit6->setText(read.trimmed());
    lookUpSerial(QStringLiteral("对不起！库存中无类似串码“%1”！").arg(read.trimmed()));
}

// Leaving the field after a look-up by Enter would look it up again.
void Tchuku::lookUpSerial(const QString& notFound) {
    // During a look-up the focus leaves Edit6, for example when showSerialChoice focuses
    // DBGridEh1. eventFilter then calls back here, and this flag makes that inner call return.
    if (m_lookingUp) return;
    m_lookingUp = true;
    Edit6->setText(ui::Trimmed(Edit6));
    if (reasonGiven()) {
        ui::RunStatements(this, [this, &notFound] {
            // ContainsPattern with the escape clause matches the typed text anywhere in a serial;
            // stock serials "A123" and "B1230" both match "123".
            openQuery(DM1()->ADOQuery12,
                      QStringLiteral("select * from 库存资料 where 串码 like :串码 escape '\\'"),
                      {{QStringLiteral("串码"), ContainsPattern(Edit6->text())}});
            db::Query* found = DM1()->ADOQuery12;
            // Nothing matched: the serial and model fields are emptied for a new try.
            if (found->isEmpty()) {
                ui::ShowError(this, notFound);
                Edit6->setFocus();
                Edit6->clear();
                Edit8->clear();
            } else if (found->recordCount() == 1) {
                AddStockRow(found->value(0, QStringLiteral("串码")).toString());
            } else {
                showSerialChoice();
            }
        });
    }
    // The flag is reset after RunStatements returns, and that happens on a failed statement too.
    m_lookingUp = false;
}

void Tchuku::BitBtn6Click() {
    if (!reasonGiven()) return;
    ui::RunStatements(this, [this] {
        // The model search uses the same containing match on 机型; no match shows nothing and
        // changes nothing.
        openQuery(DM1()->ADOQuery12,
                  QStringLiteral("select * from 库存资料 where 机型 like :机型 escape '\\'"),
                  {{QStringLiteral("机型"), ContainsPattern(Edit8->text())}});
        if (!DM1()->ADOQuery12->isEmpty()) showSerialChoice();
    });
}

void Tchuku::showSerialChoice() {
    GroupBox3->show();
    DBGridEh1->setFocus();
}

void Tchuku::TakeChosenSerial() {
    // A negative row means nothing is chosen; the choice then stays open.
    const int row = DBGridEh1->currentSourceRow();
    if (row < 0) return;
    GroupBox3->hide();
    ui::RunStatements(this, [this, row] {
        AddStockRow(DM1()->ADOQuery12->value(row, QStringLiteral("串码")).toString());
    });
}

void Tchuku::AddStockRow(const QString& serial) {
    ui::EntryGrid* grid = AdvStringGrid1;
    // Serials are compared trimmed and ignoring case, so "abc123" and "ABC123 " count as the same
    // phone.
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        if (grid->cell(row, kSerial).trimmed().compare(serial.trimmed(), Qt::CaseInsensitive) ==
            0) {
            ui::ShowError(this, QStringLiteral("对不起！出库单中已有此串码！"));
            Edit6->setFocus();
            return;
        }
    }
    // A query of its own, matching the serial exactly, so ADOQuery12 keeps the matches the choice
    // grid shows.
    db::Query stock(DM1()->ADOConnection1, QStringLiteral("stockRow"));
    stock.setSql(QStringLiteral("select * from 库存资料 where 串码 = :串码"));
    stock.bind(QStringLiteral("串码"), serial);
    stock.open();
    // A serial gone from stock since the look-up is dropped without a message.
    if (stock.isEmpty()) return;
    int row = grid->firstEntryRow();
    while (row <= grid->lastEntryRow() && !grid->cell(row, kSerial).trimmed().isEmpty()) ++row;
    if (row > grid->lastEntryRow()) return;
    const QList<std::pair<int, QString>> copied = {
        {kSerial, QStringLiteral("串码")},      {kModel, QStringLiteral("机型")},
        {kKit, QStringLiteral("配件")},         {kColour, QStringLiteral("颜色")},
        {kSupplier, QStringLiteral("供应商")},  {kPurchase, QStringLiteral("进价")},
        {kFloor, QStringLiteral("底价")},       {kSale, QStringLiteral("售价")},
        {kStoreRoom, QStringLiteral("当前库")}, {kCommission, QStringLiteral("提成标准")}};
    for (const auto& [column, field] : copied)
        grid->setCell(row, column, db::displayText(stock.field(field)));
    // The reason is taken from the box at the moment the phone is added, so rows of one slip may
    // have different reasons.
    grid->setCell(row, kReason, ComboBox3->currentText());
    RecomputeTotals();
    Edit6->clear();
    Edit8->clear();
    Edit6->setFocus();
}

void Tchuku::SpeedButton5Click() { AdvStringGrid1->deleteCurrentRow(); }

namespace {

// The sum of a price column over the slip, or the text that names the cell
// that is not a number.
struct ColumnSum {
    double sum = 0;
    QString error;
};

// Empty cells are skipped. Row numbers in the message count from the first entry row, so grid row
// firstEntryRow + 2 is reported as 第3行. A sum that overflows to infinity is refused at the cell
// where it happened.
ColumnSum SumColumn(const ui::EntryGrid* grid, int column, const QString& title) {
    ColumnSum result;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        const QString text = grid->cell(row, column).trimmed();
        if (text.isEmpty()) continue;
        bool ok = false;
        result.sum += db::toNumber(text, &ok);
        if (!ok || !std::isfinite(result.sum)) {
            result.error = QStringLiteral("第%1行的%2“%3”不是有效的数值，无法计算合计%2。")
                               .arg(row - grid->firstEntryRow() + 1)
                               .arg(title, text);
            return result;
        }
    }
    return result;
}

}  // namespace

// "合计进价", "合计售价" and "合计底价" from the grid; false when a cell is no number.
bool Tchuku::RecomputeTotals() {
    const QList<std::tuple<int, QString, QLineEdit*>> totals = {
        {kPurchase, QStringLiteral("进价"), Edit3},
        {kSale, QStringLiteral("售价"), Edit4},
        {kFloor, QStringLiteral("底价"), Edit1}};
    for (const auto& [column, title, field] : totals) {
        const ColumnSum sum = SumColumn(AdvStringGrid1, column, title);
        if (!sum.error.isEmpty()) {
            // The first column with a bad cell stops the recomputation; totals not reached yet
            // keep their old text.
            ui::ShowStatementError(this, sum.error);
            return false;
        }
        field->setText(db::numberText(sum.sum));
    }
    return true;
}

// ---- Customer and gifts ----------------------------------------------------

void Tchuku::CustomerChosen() {
    ui::RunStatements(this, [this] {
        // The customer's latest phone number is taken, by 出库日期 and then by 编号; when there is none,
        // the phone field ends up empty.
        const QVariant phone =
            db::scalar(DM1()->ADOConnection1,
                       QStringLiteral("select 联系电话 from 出库明细 where 顾客名称 = :顾客名称 "
                                      "order by 出库日期 desc, 编号 desc limit 1"),
                       {{QStringLiteral("顾客名称"), ComboBox1->currentText()}});
        ComboBox2->setEditText(phone.toString());
    });
}

// The picker opens on all the goods of the chosen store room.
void Tchuku::ShowGoodsPicker() {
    GroupBox14->show();
    {
        // The blocker lives only in this block, so the clear fires no textChanged filter, and the
        // one below queries once.
        const QSignalBlocker quiet(Edit19);
        Edit19->clear();
    }
    // With no store room chosen, the picker opens unfiltered and without a message; FilterGoods
    // gives the message once the user types.
    if (!ComboBox4->currentText().isEmpty()) FilterGoods(QString());
    Edit19->setFocus();
}

void Tchuku::FilterGoods(const QString& text) {
    if (ComboBox4->currentText().isEmpty()) {
        ui::ShowError(this, QStringLiteral("请选择要销售商品的库房！"));
        ComboBox4->setFocus();
        return;
    }
    ui::RunStatements(this, [this, &text] {
        // The same containing pattern is matched against both name and code.
        const QString pattern = ContainsPattern(text.trimmed());
        openQuery(DM1()->ADOQuery48,
                  QStringLiteral("select * from 商品管理 where 当前库 = :当前库 and (商品名称 like "
                                 ":商品名称 escape '\\' or 商品编号 like :商品编号 escape '\\') "
                                 "order by 商品编号, 商品名称"),
                  {{QStringLiteral("当前库"), ComboBox4->currentText()},
                   {QStringLiteral("商品名称"), pattern},
                   {QStringLiteral("商品编号"), pattern}});
    });
}

// A code read in the picker takes the gift of that code from the chosen
// store room at once, into the gift row the picker was opened for; the
// filter keeps what it held.
void Tchuku::ScanGift(const QString& read) {
    const QString code = read.trimmed();
    // Filtering by the read fills ADOQuery48 with every containing match. Only a code equal to the
    // read, ignoring case, is taken: a read "69" does not take "6901".
    FilterGoods(code);
    db::Query* goods = DM1()->ADOQuery48;
    for (int row = 0; row < goods->recordCount(); ++row) {
        if (goods->value(row, QStringLiteral("商品编号"))
                .toString()
                .trimmed()
                .compare(code, Qt::CaseInsensitive) != 0)
            continue;
        // TakeChosenGoods takes the row that DBGridEh3 reports as current.
        goods->setCurrentRow(row);
        TakeChosenGoods();
        // The quantity may be typed over.
        AdvStringGrid2->setFocus();
        // After taking the gift, the cursor goes to its quantity cell, which TakeChosenGoods set
        // to 1.
        AdvStringGrid2->setCurrentCell(AdvStringGrid2->currentRow(), kGiftQuantity);
        return;
    }
    // With no store room FilterGoods has already shown its message, so none is added here.
    if (ComboBox4->currentText().isEmpty()) return;
    ui::ShowError(this, QStringLiteral("“%1”库房中没有商品编号(条形码)为“%2”的商品！")
                            .arg(ComboBox4->currentText(), code));
    FilterGoods(Edit19->text());
}

void Tchuku::TakeChosenGoods() {
    const int source = DBGridEh3->currentSourceRow();
    const int row = AdvStringGrid2->currentRow();
    // A negative source means no goods row is chosen; the gift grid's current row must be an entry
    // row, not the title.
    if (source < 0 || !AdvStringGrid2->isEntryRow(row)) return;
    const db::Query* goods = DM1()->ADOQuery48;
    const auto field = [&](const char* name) {
        return db::displayText(goods->value(source, QString::fromUtf8(name)));
    };
    AdvStringGrid2->setCell(row, kGiftCode, field("商品编号"));
    AdvStringGrid2->setCell(row, kGiftName, field("商品名称"));
    AdvStringGrid2->setCell(row, kGiftUnit, field("单位"));
    // The quantity starts at 1, and the store room is the picker's, which writeGift uses to find
    // the stock row.
    AdvStringGrid2->setCell(row, kGiftQuantity, QStringLiteral("1"));
    AdvStringGrid2->setCell(row, kGiftRoom, ui::Trimmed(ComboBox4));
    GroupBox14->hide();
}

// ---- Save ------------------------------------------------------------------

void Tchuku::SpeedButton4Click() {
    // The title and address are set before any check, so they are current even if the save is
    // refused.
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                   QStringLiteral("销售单"));
    Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    // The salesperson is copied into Edit2, which writeSale writes for each phone.
    Edit2->setText(ui::Trimmed(ComboBox5));
    Edit11->setText(ui::Trimmed(Edit11));
    SmsSettings sms;
    // SMS settings are read before anything is written; if that read fails, nothing is saved.
    if (!ui::RunStatements(this, [&] { sms = PrepareSendPoint(ComboBox2->currentText()); })) return;
    if (!m_members->checkCardOfMember()) return;
    // Points default to "0" so convertLines can convert the field.
    if (ui::Trimmed(Edit13).isEmpty()) Edit13->setText(QStringLiteral("0"));
    // The checks run in a fixed order: incomplete rows, then the empty slip, incomplete gifts,
    // duplicate serials, totals and points. The first failure returns with nothing written.
    if (!rowsComplete()) return;
    if (slipEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return;
    }
    if (!giftsComplete()) return;
    bool unique = false;
    ui::RunStatements(this, [this, &unique] {
        unique = CheckGridDuplicates(
            this, AdvStringGrid1->model(), kSerial, AdvStringGrid1->firstEntryRow(),
            QStringLiteral("串码"),
            QStringLiteral("请把重复的删除，只保留一个，保证串码没有重复，然后重新出库(销售)。"));
    });
    // The points of the recomputed total are worked out once, just below.
    const auto totalsRecomputed = [this] {
        const QSignalBlocker quiet(Edit4);
        return RecomputeTotals();
    };
    // || stops at the first failure, so after duplicate serials the totals are not recomputed.
    if (!unique || !totalsRecomputed() || !PointsOfSaleTotal(Edit4, Edit13)) return;
    QList<PhoneLine> phones;
    QList<GiftLine> gifts;
    double points = 0;
    // Every number is converted here, outside the transaction, so a bad cell stops the save before
    // anything is written.
    if (!convertLines(&phones, &gifts, &points)) return;
    // A failed save leaves the slip as it was, so it can be corrected and saved again.
    if (!ui::RunSave(this, [&] { writeSale(phones, gifts, points); })) return;

    // Both are read now: Label8 holds the number just saved and is replaced after the print
    // question, and Edit11 is cleared at the end.
    const QString slipNumber = Label8->text();
    const QString card = ui::Trimmed(Edit11);
    // The SMS goes before clearAfterSave, which empties the customer, total and points fields it
    // reads.
    sendPurchaseSms(sms);
    clearAfterSave();
    if (ui::Ask(
            this,
            QStringLiteral("手机出库(销售)保存成功！打印销售单吗？点“确定”打印，点“取消”不打印。"),
            QStringLiteral("询问")))
        PrintSaleSlip(slipNumber, card);
    // The next slip number is shown only after the print, which used the saved number taken above.
    ui::RunStatements(this,
                      [this] { Label8->setText(NextDocumentNumber(QStringLiteral("出库单"))); });
    Edit11->clear();
}

namespace {

// Whether the cells of `columns` in `row` are all filled or all empty.
bool allOrNone(const ui::EntryGrid* grid, int row, const QList<int>& columns) {
    // A row with a serial but no 售价 has 3 of 4 filled and is refused; a row with all four empty is
    // simply unused.
    int filled = 0;
    for (int column : columns)
        if (!grid->cell(row, column).trimmed().isEmpty()) ++filled;
    return filled == 0 || filled == int(columns.size());
}

}  // namespace

// A phone without a commission standard (one a customer brought back, for
// example) sells with commission 0: its commission cell may stay empty.
bool Tchuku::rowsComplete() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // The commission cell is not required; convertLines leaves an empty one at 0.
        const QList<int> required = {kSerial, kPurchase, kSale, kFloor};
        if (allOrNone(grid, row, required)) continue;
        RefuseGridRow(this, grid, row, required, QStringLiteral("请将表格填写完整！"));
        return false;
    }
    return true;
}

bool Tchuku::slipEmpty() const {
    const int first = AdvStringGrid1->firstEntryRow();
    // Only the first kRowsLookedAtForEmpty rows are looked at.
    for (int row = first; row < first + kRowsLookedAtForEmpty; ++row)
        if (!AdvStringGrid1->cell(row, kSerial).trimmed().isEmpty()) return false;
    return true;
}

bool Tchuku::giftsComplete() {
    ui::EntryGrid* grid = AdvStringGrid2;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // A gift's unit and store room are not required.
        const QList<int> required = {kGiftCode, kGiftName, kGiftQuantity};
        if (allOrNone(grid, row, required)) continue;
        RefuseGridRow(this, grid, row, required, QStringLiteral("请将赠品表格填写完整！"));
        return false;
    }
    return true;
}

namespace {

// A number the user typed, or the error box naming where it stands.
struct CellReader {
    QWidget* window;
    // Only the first refusal shows a message; later calls still return their values, and `ok`
    // stays false.
    bool ok = true;
    // A field's number: a text that is no number is refused.
    double operator()(const QString& text, const QString& where) {
        bool converted = false;
        const double value = db::toNumber(text.trimmed(), &converted);
        if (!converted && ok) {
            ok = false;
            ui::ShowError(window, notANumber(text, where));
        }
        return value;
    }
    // A cell's number: a text that is no number, or a number larger than a
    // shop books, is refused, and the cursor goes to the cell.
    double operator()(ui::EntryGrid* grid, int row, int column, const QString& where,
                      NumberSize size) {
        const QString text = grid->cell(row, column).trimmed();
        bool converted = false;
        const double value = db::toNumber(text, &converted);
        // A converted number still goes through OversizeRefusal; an empty refusal means the value
        // is accepted.
        const QString refusal =
            converted ? OversizeRefusal(where, text, value, size) : notANumber(text, where);
        if (!refusal.isEmpty() && ok) {
            ok = false;
            RefuseGridCell(window, grid, row, column, refusal);
        }
        return value;
    }
    static QString notANumber(const QString& text, const QString& where) {
        return QStringLiteral("%1“%2”不是有效的数值，请改正后再保存。").arg(where, text.trimmed());
    }
};

}  // namespace

// Prices, commissions, points and gift quantities are converted before the
// transaction, so that a cell that is no number writes nothing.
bool Tchuku::convertLines(QList<PhoneLine>* phones, QList<GiftLine>* gifts, double* points) {
    CellReader number{this};
    ui::EntryGrid* grid = AdvStringGrid1;
    // `number.ok` ends the loops at the first refusal, so only one error is shown.
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow() && number.ok; ++row) {
        const QString serial = grid->cell(row, kSerial).trimmed();
        if (serial.isEmpty()) continue;
        const QString at = QStringLiteral("第%1行的").arg(row - grid->firstEntryRow() + 1);
        const auto money = [&](int column, const char* title) {
            return number(grid, row, column, at + QString::fromUtf8(title), NumberSize::Money);
        };
        PhoneLine line{row, serial, 0, 0, 0, 0};
        line.purchase = money(kPurchase, "进价");
        line.floor = money(kFloor, "底价");
        line.sale = money(kSale, "售价");
        // Only a filled commission cell is checked and converted; an empty one keeps the 0 from
        // the initializer.
        if (!grid->cell(row, kCommission).trimmed().isEmpty())
            line.commission = money(kCommission, "提成");
        *phones << line;
    }
    ui::EntryGrid* giftGrid = AdvStringGrid2;
    for (int row = giftGrid->firstEntryRow(); row <= giftGrid->lastEntryRow() && number.ok; ++row) {
        const auto cell = [&](int column) { return giftGrid->cell(row, column).trimmed(); };
        // Gift rows with no code or no quantity are skipped; the name and unit are taken
        // untrimmed.
        if (cell(kGiftCode).isEmpty() || cell(kGiftQuantity).isEmpty()) continue;
        const QString at = QStringLiteral("赠品第%1行的").arg(row - giftGrid->firstEntryRow() + 1);
        *gifts << GiftLine{cell(kGiftCode), giftGrid->cell(row, kGiftName),
                           giftGrid->cell(row, kGiftUnit), cell(kGiftRoom),
                           number(giftGrid, row, kGiftQuantity, at + QStringLiteral("赠送数量"),
                                  NumberSize::Quantity)};
    }
    // Points are converted only when every cell passed, so their error never covers a cell's.
    if (number.ok) *points = number(Edit13->text(), QStringLiteral("本次换算积分"));
    return number.ok;
}

void Tchuku::writeSale(const QList<PhoneLine>& phones, const QList<GiftLine>& gifts,
                       double points) {
    // Everything below runs in this transaction; commit is the last step, so a throw anywhere
    // writes none of the slip.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    db::Connection* connection = DM1()->ADOConnection1;
    const QDate date = DateTimePicker1->date();
    const QString account = PaymentAccountName(RadioGroup1->itemIndex());
    // A fresh number is taken inside the transaction and shown in Label8, and SpeedButton4Click
    // prints with that saved number.
    Label8->setText(NextDocumentNumber(QStringLiteral("出库单")));
    const QString slipNumber = Label8->text();
    db::exec(
        connection,
        QStringLiteral("insert into 出库单 ([编号], [合计进价], [合计售价], [合计底价], [日期], "
                       "[经手人]) values (:编号, :合计进价, :合计售价, :合计底价, :日期, :经手人)"),
        {{QStringLiteral("编号"), slipNumber},
         {QStringLiteral("合计进价"), Edit3->text().toDouble()},
         {QStringLiteral("合计售价"), Edit4->text().toDouble()},
         {QStringLiteral("合计底价"), Edit1->text().toDouble()},
         {QStringLiteral("日期"), date},
         {QStringLiteral("经手人"), Edit15->text()}});
    ui::EntryGrid* grid = AdvStringGrid1;
    for (const PhoneLine& line : phones) {
        // The text says the serial is no longer in stock and the slip was not saved; it is given
        // for the case where the phone has left stock since it was added.
        TakeOutOfStock(line.serial, QStringLiteral("对不起！串码") + line.serial +
                                        QStringLiteral("已不在库存中，本单没有保存！"));
        const auto cell = [&](int column) { return grid->cell(line.row, column); };
        // Numbers come from the converted line; the text cells are read straight from the phone's
        // grid row.
        WriteSaleLine({.slipNumber = slipNumber,
                       .date = date,
                       .serial = line.serial,
                       .model = cell(kModel),
                       .kit = cell(kKit),
                       .colour = cell(kColour),
                       .supplier = cell(kSupplier),
                       .purchasePrice = line.purchase,
                       .floorPrice = line.floor,
                       .salePrice = line.sale,
                       .reason = cell(kReason),
                       .storeRoom = cell(kStoreRoom),
                       .commission = line.commission,
                       .salesperson = Edit2->text(),
                       .note = cell(kNote),
                       .account = account,
                       .card = Edit11->text(),
                       .customer = ComboBox1->currentText(),
                       .phone = ComboBox2->currentText(),
                       .operatorName = CurrentOperator()});
    }
    // The booked amount is the 售价 total recomputed during the checks; the points are the converted
    // Edit13.
    BookSale({.slipNumber = slipNumber,
              .category = QStringLiteral("手机销售"),
              .amount = Edit4->text().toDouble(),
              .account = account,
              .customer = ui::Trimmed(ComboBox1),
              .card = ui::Trimmed(Edit11),
              .memberName = ComboBox1->currentText(),
              .phone = ComboBox2->currentText(),
              .points = points,
              .pointsReason = QStringLiteral("购物消费"),
              .pointsNote = QStringLiteral("购物消费增加积分"),
              .date = date,
              .time = BookingTime(),
              .operatorName = Edit15->text()});
    // Gifts are written last, each with this slip's number.
    for (const GiftLine& gift : gifts) writeGift(gift, slipNumber);
    save.commit();
}

// A gift leaves its store room's goods stock (which may go below zero) as a
// goods sale of price 0 at the room's purchase price; an item missing from
// the room is still recorded, at purchase price 0.
void Tchuku::writeGift(const GiftLine& gift, const QString& slipNumber) {
    db::Connection* connection = DM1()->ADOConnection1;
    db::Query goods(connection, QStringLiteral("giftGoods"));
    goods.setSql(QStringLiteral(
        "select 进价, 商品类别 from 商品管理 where 商品编号 = :商品编号 and 当前库 = :当前库"));
    goods.bind(QStringLiteral("商品编号"), gift.code);
    goods.bind(QStringLiteral("当前库"), gift.room);
    goods.open();
    const double purchase = goods.number(QStringLiteral("进价"));
    const QString category = goods.text(QStringLiteral("商品类别"));
    // The gift's quantity is taken off the goods row of its code in its store room.
    db::exec(
        connection,
        QStringLiteral("update 商品管理 set 数量 = 数量 - :数量 where 商品编号 = :商品编号 and "
                       "当前库 = :当前库"),
        {{QStringLiteral("数量"), gift.quantity},
         {QStringLiteral("商品编号"), gift.code},
         {QStringLiteral("当前库"), gift.room}});
    const QDate date = DateTimePicker1->date();
    // Each gift gets its own 商品销售记录 number. 总进价 is purchase × quantity, so 2 units at 15 give 30,
    // and 总售价 and 售价 are 0.
    db::exec(connection,
             QStringLiteral(
                 "insert into 商品销售记录 ([商品类别], [单号], [当前库], [收款账户], [会员卡号], "
                 "[商品编号], [类别], [编号], [会员姓名], [联系电话], [总进价], [总售价], "
                 "[商品名称], [单位], [进价], [售价], [数量], [日期], [经手人]) values (:商品类别, "
                 ":单号, :当前库, :收款账户, :会员卡号, :商品编号, :类别, :编号, :会员姓名, "
                 ":联系电话, :总进价, :总售价, :商品名称, :单位, :进价, :售价, :数量, :日期, "
                 ":经手人)"),
             {{QStringLiteral("商品类别"), category},
              {QStringLiteral("单号"), slipNumber},
              {QStringLiteral("当前库"), gift.room},
              {QStringLiteral("收款账户"), PaymentAccountName(RadioGroup1->itemIndex())},
              {QStringLiteral("会员卡号"), Edit11->text()},
              {QStringLiteral("商品编号"), gift.code},
              {QStringLiteral("类别"), QStringLiteral("赠送")},
              {QStringLiteral("编号"), NextDocumentNumber(QStringLiteral("商品销售记录"))},
              {QStringLiteral("会员姓名"), ui::Trimmed(ComboBox1)},
              {QStringLiteral("联系电话"), ui::Trimmed(ComboBox2)},
              {QStringLiteral("总进价"), purchase * gift.quantity},
              {QStringLiteral("总售价"), 0},
              {QStringLiteral("商品名称"), gift.name},
              {QStringLiteral("单位"), gift.unit},
              {QStringLiteral("进价"), purchase},
              {QStringLiteral("售价"), 0},
              {QStringLiteral("数量"), gift.quantity},
              {QStringLiteral("日期"), date},
              {QStringLiteral("经手人"), CurrentOperator()}});
    // The gift is also recorded with the customer in 赠送配件.
    db::exec(connection,
             QStringLiteral("insert into 赠送配件 ([单号], [顾客名称], [联系电话], [商品名称], "
                            "[单位], [数量], [日期]) values (:单号, :顾客名称, :联系电话, "
                            ":商品名称, :单位, :数量, :日期)"),
             {{QStringLiteral("单号"), slipNumber},
              {QStringLiteral("顾客名称"), ui::Trimmed(ComboBox1)},
              {QStringLiteral("联系电话"), ui::Trimmed(ComboBox2)},
              {QStringLiteral("商品名称"), gift.name},
              {QStringLiteral("单位"), gift.unit},
              {QStringLiteral("数量"), gift.quantity},
              {QStringLiteral("日期"), date}});
}

void Tchuku::sendPurchaseSms(const SmsSettings& settings) {
    // The customer name is trimmed in the box itself before the SMS reads it.
    ComboBox1->setEditText(ui::Trimmed(ComboBox1));
    SendPurchaseSms(settings, {.memberName = ComboBox1->currentText(),
                               .card = ui::Trimmed(Edit11),
                               .total = Edit4->text(),
                               .points = Edit13->text()});
}

void Tchuku::clearAfterSave() {
    AdvStringGrid2->clearEntries(1);
    // The picker's store room goes back to the first one in the list.
    if (ComboBox4->count() > 0) ComboBox4->setCurrentIndex(0);
    Edit14->clear();
    Edit13->clear();
    for (QComboBox* box : {ComboBox5, ComboBox1, ComboBox2}) {
        // Salesperson, customer and phone lose both their list and their text; the lists refill
        // from their fill functions.
        box->clear();
        box->clearEditText();
    }
    AdvStringGrid1->clearEntries(1);
    for (QLineEdit* total : {Edit4, Edit3, Edit1}) total->clear();
    Edit6->setFocus();
    GroupBox14->hide();
    // The picker and gift panel are hidden, so the next slip starts with only the phone grid.
    GroupBox9->hide();
}
