/*
 * A docked stock lookup with three tabs. The phone tab works on DM1's ADOQuery26 over 库存资料. The
 * goods and SIM tabs work on ADOQuery2 and ADOQuery6 through shared helpers. FormShow resets the
 * filters and reloads every list each time the window is docked, while RefreshLists reruns the
 * lists and keeps the filter choices. The phone list can be searched, filtered, printed, exported,
 * summed by model, deleted, moved, edited or sold, by handing its current row to other forms. All
 * three deletions are for administrators only and need three confirmations.
 */
#include "phones/kucunchaxunfrm.h"

#include <QAbstractButton>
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
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/goodsstocklist.h"
#include "common/gridexport.h"
#include "common/listprint.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/simstock.h"
#include "goods_sim/haokaxiugaifrm.h"
#include "phones/huancangkufrm.h"
#include "phones/huizongfrm.h"
#include "phones/kucunxiugaifrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// The first entry FillAllBox puts in the room box, ahead of the rooms read from 库房名称.
const QString kAllRooms = QStringLiteral("全部库房");
// Shared by the three stock deletions.
const QString kDeleteRefusal = QStringLiteral("对不起，只有系统管理员有删除权限！");

// The new layout has no parent here; it is owned by the layout or group it gets added to.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets) layout->addWidget(widget);
    return layout;
}

// Empties a search box; its list follows even when it was empty already.
void emptySearch(QLineEdit* search, const std::function<void()>& follow) {
    // Clearing the box emits textChanged, which runs the search. An empty box emits nothing, so
    // the search is called directly instead, and the list is reloaded either way.
    if (search->text().isEmpty())
        follow();
    else
        search->clear();
}

// Administrator only: others get the refusal, titled "提示".
bool administratorOnly(QWidget* window, const QString& refusal) {
    // Administrators pass silently; everyone else sees the refusal and the caller stops.
    if (IsAdministrator()) return true;
    ui::ShowError(window, refusal);
    return false;
}

bool maySellPhones() {
    if (IsAdministrator()) return true;
    // The operator may sell when 权限清单 holds at least one row pairing their number with the right
    // "手机出库(销售)"; duplicate rows still pass.
    return db::scalar(DM1()->ADOConnection1,
                      QStringLiteral("select count(*) from 权限清单 where bianhao = :bianhao and "
                                     "quanxianming = :quanxianming"),
                      {{QStringLiteral("bianhao"), CurrentOperator()},
                       {QStringLiteral("quanxianming"), QStringLiteral("手机出库(销售)")}})
               .toInt() > 0;
}

// "直接出库/销售": the current phone of the list, sold in the direct
// stock-out; nothing happens while the list is empty.
void N1Click(QWidget* window) {
    // The current row of ADOQuery26 is the phone the grid has selected.
    const db::Query* phones = DM1()->ADOQuery26;
    if (phones->isEmpty()) return;
    bool allowed = false;
    // When the permission query fails inside RunStatements, nothing more happens.
    if (!ui::RunStatements(window, [&allowed] { allowed = maySellPhones(); })) return;
    if (!allowed) {
        ui::ShowError(window, QStringLiteral("对不起，您没有销售手机的权限！"));
        return;
    }
    Tzhijiechuku* stockOut = forms().zhijiechuku;
    // Each field is handed over as display text, so the prices reach the stock-out form as text,
    // not numbers.
    const auto text = [phones](const char* field) {
        return db::displayText(phones->field(QString::fromUtf8(field)));
    };
    stockOut->Edit1->setText(text("串码"));
    stockOut->Edit2->setText(text("机型"));
    stockOut->Edit3->setText(text("颜色"));
    stockOut->Edit4->setText(text("配件"));
    stockOut->Edit5->setText(text("供应商"));
    stockOut->Edit6->setText(text("底价"));
    stockOut->Edit8->setText(text("进价"));
    stockOut->Edit13->setText(text("当前库"));
    stockOut->ShowModal();
}

}  // namespace

Tkucunchaxun::Tkucunchaxun(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("kucunchaxun"));
    setWindowTitle(QStringLiteral("库存明细查询"));
    RzPageControl1 = ui::Named<QTabWidget>(this, "RzPageControl1");
    RzPageControl1->addTab(buildPhoneTab(), QStringLiteral("手机库存查询"));
    RzPageControl1->addTab(buildGoodsTab(), QStringLiteral("商品库存查询"));
    RzPageControl1->addTab(buildSimTab(), QStringLiteral("号卡库存查询"));
    // One switch below the tabs serves all three grids.
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    Edit6 = ui::Named<QLineEdit>(this, "Edit6");
    Edit6->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RzPageControl1, 1);
    layout->addLayout(ui::LeftRow(CheckBox5));
    // setUpGrids and connectHandlers use widgets made by the three build functions, so they must
    // run after them.
    setUpGrids();
    connectHandlers();
    RegisterOperatorField(Edit6);
}

QWidget* Tkucunchaxun::buildPhoneTab() {
    auto* tab = new QWidget;
    Edit5 = ui::Named<QLineEdit>(tab, "Edit5");
    Edit5->setToolTip(QStringLiteral("输入串码后请回车！"));
    DateTimePicker1 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker2"));
    ComboBox1 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox1"));
    CheckBox1 = ui::Named<QCheckBox>(tab, "CheckBox1", "查询全部入库日期");
    ComboBox3 = ui::Named<QComboBox>(tab, "ComboBox3");
    ComboBox4 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox4"));
    CheckBox2 = ui::Named<QCheckBox>(tab, "CheckBox2", "查询全部其他条件");
    BitBtn1 = ui::Named<QPushButton>(tab, "BitBtn1", "查询");
    BitBtn4 = ui::Named<QPushButton>(tab, "BitBtn4", "打印");
    BitBtn5 = ui::Named<QPushButton>(tab, "BitBtn5", "导出到EXCEL");
    BitBtn17 = ui::Named<QPushButton>(tab, "BitBtn17", "删除库存");
    BitBtn18 = ui::Named<QPushButton>(tab, "BitBtn18", "按型号汇总查询");
    BitBtn6 = ui::Named<QPushButton>(tab, "BitBtn6", "退出");
    Edit9 = ui::Named<QLineEdit>(tab, "Edit9");
    Edit9->hide();
    DBGridEh1 = ui::Named<ui::DataGrid>(tab, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("请双击需要修改库存信息的手机！"));
    PopupMenu1 = ui::Named<QMenu>(tab, "PopupMenu1");
    N3 = ui::NamedAction(PopupMenu1, "N3", "更换库房");
    N1 = ui::NamedAction(PopupMenu1, "N1", "直接出库/销售");
    PopupMenu1->addSeparator();
    N9 = ui::NamedAction(PopupMenu1, "N9", "手机库存信息修改");
    N5 = ui::NamedAction(PopupMenu1, "N5", "手机库存删除");
    // Right-clicking the phone grid offers move, direct sale, edit and delete on the current row.
    ui::AttachMenu(DBGridEh1, PopupMenu1);

    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入部分串码、品牌、型号、库房模糊查询")));
    search->addWidget(Edit5);
    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2);
    auto* room = new QVBoxLayout;
    room->addWidget(ComboBox1);
    room->addWidget(CheckBox1);
    // ComboBox3 picks a stock field, ComboBox4 a value of that field, and CheckBox2 switches the
    // whole condition off.
    QLayout* other = ui::FieldRows(ComboBox3, ComboBox4, CheckBox2);
    auto* filters = new QHBoxLayout;
    filters->addLayout(search);
    filters->addWidget(ui::Group(QStringLiteral("入库日期"), dates));
    filters->addWidget(ui::Group(QStringLiteral("当前库房"), room));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(filters);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn4, BitBtn5, BitBtn17, BitBtn18, BitBtn6}));
    layout->addWidget(DBGridEh1, 1);
    return tab;
}

QWidget* Tkucunchaxun::buildGoodsTab() {
    auto* tab = new QWidget;
    Edit2 = ui::Named<QLineEdit>(tab, "Edit2");
    SpeedButton1 = ui::Named<QToolButton>(tab, "SpeedButton1", "显示全部商品");
    Edit3 = ui::Named<QLineEdit>(tab, "Edit3");
    Edit4 = ui::Named<QLineEdit>(tab, "Edit4");
    // The two totals are output only, filled by the goods search and SumGoodsStock.
    for (QLineEdit* total : {Edit3, Edit4}) total->setReadOnly(true);
    BitBtn9 = ui::Named<QPushButton>(tab, "BitBtn9", "删除库存记录");
    BitBtn16 = ui::Named<QPushButton>(tab, "BitBtn16", "导出到EXCEL");
    BitBtn10 = ui::Named<QPushButton>(tab, "BitBtn10", "退出");
    DBGridEh2 = ui::Named<ui::DataGrid>(tab, "DBGridEh2");
    DBGridEh2->setToolTip(QStringLiteral("双击表格导出到EXCEL"));
    PopupMenu2 = ui::Named<QMenu>(tab, "PopupMenu2");
    N6 = ui::NamedAction(PopupMenu2, "N6", "删除本条商品库存");
    ui::AttachMenu(DBGridEh2, PopupMenu2);

    auto* search = new QVBoxLayout;
    search->addWidget(
        new QLabel(QStringLiteral("输入部分商品编号(条形码)、商品名称、单位、商品类别或库房查询")));
    search->addLayout(row({Edit2, SpeedButton1}));
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("快速检索"), search));
    head->addWidget(ui::Group(QStringLiteral("合计总进价"), row({Edit3})));
    head->addWidget(ui::Group(QStringLiteral("合计总售价"), row({Edit4})));
    head->addStretch();
    auto* note = new QLabel(QStringLiteral(
        "新增商品、增加库存数量、修改商品资料和在库房之间转移商品，请到“商品库存管理”"
        "中进行。"));
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn9, BitBtn16, BitBtn10}));
    layout->addWidget(note);
    layout->addWidget(DBGridEh2, 1);
    return tab;
}

QWidget* Tkucunchaxun::buildSimTab() {
    auto* tab = new QWidget;
    ComboBox2 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox2"));
    ComboBox5 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox5"));
    BitBtn13 = ui::Named<QPushButton>(tab, "BitBtn13", "查询");
    BitBtn14 = ui::Named<QPushButton>(tab, "BitBtn14", "显示全部");
    BitBtn15 = ui::Named<QPushButton>(tab, "BitBtn15", "导出到EXCEL");
    BitBtn11 = ui::Named<QPushButton>(tab, "BitBtn11", "删除库存记录");
    BitBtn12 = ui::Named<QPushButton>(tab, "BitBtn12", "退出");
    DBGridEh3 = ui::Named<ui::DataGrid>(tab, "DBGridEh3");
    DBGridEh3->setToolTip(QStringLiteral("双击需要修改的号卡信息"));
    PopupMenu3 = ui::Named<QMenu>(tab, "PopupMenu3");
    MenuItem1 = ui::NamedAction(PopupMenu3, "MenuItem1", "修改库存号卡信息/更换仓库");
    PopupMenu3->addSeparator();
    N8 = ui::NamedAction(PopupMenu3, "N8", "删除本条号卡库存");
    ui::AttachMenu(DBGridEh3, PopupMenu3);

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("运营商")));
    head->addWidget(ComboBox2);
    head->addWidget(new QLabel(QStringLiteral("当前库房")));
    head->addWidget(ComboBox5);
    head->addLayout(ui::ButtonRow({BitBtn13, BitBtn14, BitBtn15, BitBtn11, BitBtn12}));
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addWidget(DBGridEh3, 1);
    return tab;
}

void Tkucunchaxun::setUpGrids() {
    // Each pair is field name and title; an empty title keeps the field name, so 当前库 shows as
    // 当前库房.
    DBGridEh1->setUpList(DM1()->DataSource26, {{"串码", {}},
                                               {"机型", "型号"},
                                               {"颜色", {}},
                                               {"配件", {}},
                                               {"供应商", {}},
                                               {"进价", {}},
                                               {"售价", {}},
                                               {"底价", {}},
                                               {"提成标准", "设定提成"},
                                               {"入库日期", {}},
                                               {"入库原因", {}},
                                               {"当前库", "当前库房"},
                                               {"备注", {}}});
    DBGridEh1->setFrozenFirstColumn(true);
    DBGridEh1->setFooterText("串码", "合计数量");
    DBGridEh1->setFooterCount("机型");
    // The footer shows "合计数量" under 串码 and the row count under 机型, labels the sums at 供应商, and
    // sums the four price columns.
    ui::FooterTotals(DBGridEh1, QStringLiteral("供应商"), {"进价", "售价", "底价", "提成标准"});

    SetUpGoodsStockGrid(DBGridEh2);
    SetUpSimStockGrid(DBGridEh3);
    // The one CheckBox5 covers all three grids and the goods purchase total Edit3.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示101"), true,
                            {{}, {Edit3}, HidingFields({DBGridEh1, DBGridEh2, DBGridEh3})});
}

void Tkucunchaxun::connectHandlers() {
    // Wraps a member handler with ui::RunningStatements before it is connected. The handlers
    // connected plainly below do their own checks or wrap their own statements.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(Edit5, &QLineEdit::textChanged, this, run(&Tkucunchaxun::Edit5Change));
    connect(BitBtn1, &QPushButton::clicked, this, run(&Tkucunchaxun::BitBtn1Click));
    connect(ComboBox3, &QComboBox::activated, this, run(&Tkucunchaxun::ComboBox3Select));
    connect(Edit2, &QLineEdit::textChanged, this, run(&Tkucunchaxun::Edit2Change));
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this, run] { emptySearch(Edit2, run(&Tkucunchaxun::Edit2Change)); });
    connect(BitBtn13, &QPushButton::clicked, this, run(&Tkucunchaxun::BitBtn13Click));
    connect(BitBtn14, &QPushButton::clicked, this, run(&Tkucunchaxun::BitBtn14Click));

    connect(BitBtn4, &QPushButton::clicked, this, &Tkucunchaxun::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh1, QStringLiteral("手机库存信息"), Timerguanbi); });
    const auto exportGoods = [this] {
        ExportGridToFile(DBGridEh2, QStringLiteral("商品库存信息"), Timerguanbi);
    };
    connect(BitBtn16, &QPushButton::clicked, this, exportGoods);
    // A double click on the goods grid exports the same file as its button.
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this, exportGoods);
    connect(BitBtn15, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh3, QStringLiteral("号卡库存信息"), Timerguanbi); });

    connect(BitBtn17, &QPushButton::clicked, this, &Tkucunchaxun::BitBtn17Click);
    // The button and the menu item share each deletion: BitBtn17 with N5, BitBtn9 with N6, and
    // BitBtn11 with N8.
    connect(N5, &QAction::triggered, this, &Tkucunchaxun::BitBtn17Click);
    connect(BitBtn9, &QPushButton::clicked, this, &Tkucunchaxun::BitBtn9Click);
    connect(N6, &QAction::triggered, this, &Tkucunchaxun::BitBtn9Click);
    connect(BitBtn11, &QPushButton::clicked, this, &Tkucunchaxun::BitBtn11Click);
    connect(N8, &QAction::triggered, this, &Tkucunchaxun::BitBtn11Click);
    connect(MenuItem1, &QAction::triggered, this, &Tkucunchaxun::MenuItem1Click);
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this, &Tkucunchaxun::MenuItem1Click);
    connect(BitBtn18, &QPushButton::clicked, this, &Tkucunchaxun::BitBtn18Click);
    connect(N3, &QAction::triggered, this, &Tkucunchaxun::N3Click);
    connect(N9, &QAction::triggered, this, &Tkucunchaxun::N9Click);
    connect(N1, &QAction::triggered, this, [this] { N1Click(this); });
    // A double click on a phone opens the edit, which N9Click limits to administrators.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Tkucunchaxun::N9Click);
    for (QPushButton* exit : {BitBtn6, BitBtn10, BitBtn12})
        connect(exit, &QPushButton::clicked, this, [] { desk()->Undock(3); });
}

StockFilter Tkucunchaxun::PhoneFilter() const {
    // Built anew on each call from the live widgets, so a filter always reflects the boxes and
    // pickers as they stand now.
    return {QStringLiteral("库存资料"),
            StockFields(),
            ComboBox1,
            ComboBox3,
            ComboBox4,
            CheckBox2,
            {DateTimePicker1, DateTimePicker2, CheckBox1}};
}

// ---- Set-up on every docking ----------------------------------------------

void Tkucunchaxun::FormShow() {
    // The order matters. Emptying the search loads the unfiltered list, then the dates and "all
    // other conditions" are reset. The field box is filled before its value list, because the
    // values depend on the chosen field. Finally BitBtn1Click replaces the list with the filtered
    // result.
    ui::RunStatements(this, [this] {
        fillRoomBox();
        emptySearch(Edit5, [this] { Edit5Change(); });
        // The filter is a temporary, but it holds the two pickers and CheckBox1, so resetting it
        // sets those widgets to today.
        PhoneFilter().dates.reset(ui::Today());
        CheckBox2->setChecked(true);
        ui::FillFieldBox(ComboBox3, StockFields());
        FillValueList(PhoneFilter());
        BitBtn1Click();
        emptySearch(Edit2, [this] { Edit2Change(); });
        fillSimBoxes();
        BitBtn14Click();
    });
    RzPageControl1->setCurrentIndex(0);
    // The price switch can only be changed by administrators; others keep whatever state it has.
    CheckBox5->setEnabled(IsAdministrator());
}

void Tkucunchaxun::fillSimBoxes() { FillSimStockBoxes(ComboBox2, ComboBox5); }

// The tab came back: sales, stock-ins and moves made meanwhile show in the
// three lists, each with the search it had; the filter boxes keep their
// choice and offer what was added.
void Tkucunchaxun::RefreshLists() {
    ui::RunStatements(this, [this] {
        // The room box and the value box are refilled while KeepChoice puts back the entries they
        // showed before.
        ui::KeepChoice({ComboBox1, ComboBox4}, [this] {
            fillRoomBox();
            FillValueList(PhoneFilter());
        });
        DM1()->ADOQuery26->requery();
        // The goods list is searched again with the text still in Edit2, and its totals are
        // recomputed.
        Edit2Change();
        ui::KeepChoice({ComboBox2, ComboBox5}, [this] { fillSimBoxes(); });
        DM1()->ADOQuery6->requery();
    });
}

void Tkucunchaxun::fillRoomBox() {
    // The room names come from 库房名称, each listed once.
    ui::FillAllBox(ComboBox1, kAllRooms,
                   DistinctValues(QStringLiteral("库房名称"), QStringLiteral("库房名称")));
}

// ---- The phone list ---------------------------------------------------------

void Tkucunchaxun::Edit5Change() {
    ListStatement phones(QStringLiteral("库存资料"));
    // A row matches when any of 串码, 机型 or 当前库 contains the trimmed text; the rows are ordered by
    // 入库日期.
    phones.containsAny({QStringLiteral("串码"), QStringLiteral("机型"), QStringLiteral("当前库")},
                       Edit5->text().trimmed());
    phones.orderBy(QStringLiteral("入库日期"));
    phones.runOn(DM1()->ADOQuery26);
}

void Tkucunchaxun::BitBtn1Click() { FilterStockRows(DM1()->ADOQuery26, PhoneFilter()); }

// Choosing another field refills ComboBox4 with that field's values.
void Tkucunchaxun::ComboBox3Select() { FillValueList(PhoneFilter()); }

void Tkucunchaxun::BitBtn4Click() {
    ListPrint print;
    // A checked price switch prints the layout that includes purchase prices.
    print.templatePath = CheckBox5->isChecked()
                             ? QStringLiteral(":/reports/kucunchaxun_A4_jinjia.xml")
                             : QStringLiteral(":/reports/kucunchaxun_A4.xml");
    // The title is built from the hidden Edit9 together with the word "库存明细".
    print.titleField = Edit9;
    print.titleWord = QStringLiteral("库存明细");
    print.dataSetName = QStringLiteral("RMDBDataSet1");
    print.list = DM1()->ADOQuery26;
    PrintList(this, print);
}

// The phone's stock-in lines stay: they are its history.
void Tkucunchaxun::BitBtn17Click() {
    if (!administratorOnly(this, kDeleteRefusal)) return;
    const QString question = QStringLiteral("确实删除手机库存记录？该操作不可恢复！");
    // The same question is asked three times under the title "提示"; declining any of them cancels.
    if (!ui::ConfirmThreeTimes(this, question, QStringLiteral("提示"))) return;
    int deleted = 0;
    try {
        db::Query* phones = DM1()->ADOQuery26;
        // Deletes by the current row's serial; exec returns how many rows went, and that count
        // decides whether the tip shows.
        deleted = db::exec(DM1()->ADOConnection1,
                           QStringLiteral("delete from 库存资料 where 串码 = :串码"),
                           {{QStringLiteral("串码"), phones->field(QStringLiteral("串码"))}});
        // The list is requeried so the deleted phone leaves the grid.
        phones->requery();
    } catch (const db::DbError&) {
        return;  // left without a word, as the shop knows it
    }
    // An empty list, or a phone sold since the list was read: nothing went.
    if (deleted == 0) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("手机库存信息删除成功！"));
}

// Every phone is read: one pass over the table and a sort (the unary plus
// keeps the engine off the model index, which would fetch each phone's row
// on its own) gives the same groups, sums and order.
void Tkucunchaxun::BitBtn18Click() {
    ui::RunStatements(this, [] {
        db::Query* summary = DM1()->ADOQuery37;
        summary->close();
        summary->setSql(QStringLiteral(
            "select COUNT(*) as 总数量,机型,sum(进价) as 总进价,sum(底价) as 总底价,sum(售价) as "
            "总售价 from 库存资料 group by +机型"));
        summary->open();
    });
    // The summary form shows the caption its caller sets, so it is set before every showing.
    forms().huizong->setWindowTitle(QStringLiteral("库存按型号汇总查询结果"));
    forms().huizong->ShowModal();
}

void Tkucunchaxun::N3Click() {
    db::Query* phones = DM1()->ADOQuery26;
    // An empty list opens nothing.
    if (phones->isEmpty()) return;
    Thuancangku* move = forms().huancangku;
    move->Label5->setText(phones->text(QStringLiteral("串码")));
    move->Label6->setText(phones->text(QStringLiteral("机型")));
    // The move dialog's labels are filled from the current row; its save then requeries this same
    // list.
    move->Label7->setText(phones->text(QStringLiteral("当前库")));
    move->ShowModal();
}

void Tkucunchaxun::N9Click() {
    // The edit form is opened as it is; nothing from the current row is passed here.
    if (!administratorOnly(this, QStringLiteral("对不起，只有系统管理员有修改权限！"))) return;
    forms().kucunxiugai->ShowModal();
}

// ---- The goods list ---------------------------------------------------------

void Tkucunchaxun::Edit2Change() { SearchGoodsStock(Edit2->text(), {Edit3, Edit4}); }

// The leading :: calls the free function of the same name; without it this member would call
// itself.
void Tkucunchaxun::SumGoodsStock() { ::SumGoodsStock({Edit3, Edit4}); }

void Tkucunchaxun::BitBtn9Click() {
    if (!administratorOnly(this, kDeleteRefusal)) return;
    const QString again =
        QStringLiteral("为了防止错误操作，%1进行核对：确实要删除该商品的库存？该操作不可恢复！");
    // The three confirmations ask different questions under different titles; declining any of
    // them cancels.
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除该商品的库存记录？该操作不可恢复！"),
             again.arg(QStringLiteral("第二次")), again.arg(QStringLiteral("第三次"))},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("再次核对")}))
        return;
    try {
        // Deletes ADOQuery2's current row, passing "商品管理"; the totals are then summed again so
        // they match the shorter list.
        db::DeleteCurrentRow(DM1()->ADOQuery2, QStringLiteral("商品管理"));
    } catch (const db::DbError&) {
        return;  // left without a word, as the shop knows it
    }
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("商品库存信息删除成功！"));
    SumGoodsStock();
}

// ---- The SIM list -----------------------------------------------------------

void Tkucunchaxun::BitBtn13Click() { FilterSimStock(ComboBox2, ComboBox5); }

// Shows the whole SIM stock, ignoring the operator and room boxes.
void Tkucunchaxun::BitBtn14Click() { ShowAllSimStock(); }

void Tkucunchaxun::MenuItem1Click() {
    const db::Query* cards = DM1()->ADOQuery6;
    // An empty SIM list opens nothing.
    if (cards->isEmpty()) return;
    Thaokaxiugai* record = forms().haokaxiugai;
    // The edit form gets only the trimmed number of the current card.
    record->Edit1->setText(cards->text(QStringLiteral("号码")).trimmed());
    record->ShowModal();
}

void Tkucunchaxun::BitBtn11Click() {
    if (!administratorOnly(this, kDeleteRefusal)) return;
    const QString again =
        QStringLiteral("为了防止错误操作，%1进行核对：确实要删除该号卡的库存？该操作不可恢复！");
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除号卡库存记录？该操作不可恢复！"),
             again.arg(QStringLiteral("第二次")), again.arg(QStringLiteral("第三次"))},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("再次核对")}))
        return;
    // The success tip shows only when the deletion ran without error.
    if (ui::RunStatements(
            this, [] { db::DeleteCurrentRow(DM1()->ADOQuery6, QStringLiteral("号卡管理")); }))
        ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("号卡库存信息删除成功！"));
}
