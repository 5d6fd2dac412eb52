#include "goods_sim/haokaxiaoshouchaxunfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "common/gridexport.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/salereturns.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

Thaokaxiaoshouchaxun::Thaokaxiaoshouchaxun(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("haokaxiaoshouchaxun"));
    setWindowTitle(QStringLiteral("号卡销售明细查询"));
    DateTimePicker5 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker5"));
    DateTimePicker6 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker6"));
    CheckBox8 = ui::Named<QCheckBox>(this, "CheckBox8", "查询全部日期");
    ComboBox8 = ui::Named<QComboBox>(this, "ComboBox8");
    ComboBox6 = ui::NamedEditableBox(this, QStringLiteral("ComboBox6"));
    CheckBox4 = ui::Named<QCheckBox>(this, "CheckBox4", "查询全部其他条件");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "查询");
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "显示全部");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "导出到EXCEL");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "退货(删除记录)");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    Edit1->setReadOnly(true);
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("双击表格可导出到EXCEL"));
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条号卡销售记录(退货)");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    Edit11->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildLayout();
    resize(1000, 640);
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit11);
}

void Thaokaxiaoshouchaxun::buildLayout() {
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("从")), 0, 0);
    dates->addWidget(DateTimePicker5, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("到")), 1, 0);
    dates->addWidget(DateTimePicker6, 1, 1);
    dates->addWidget(CheckBox8, 2, 0, 1, 2);
    auto* other = new QGridLayout;
    other->addWidget(ComboBox8, 0, 0);
    other->addWidget(new QLabel(QStringLiteral("=")), 0, 1);
    other->addWidget(ComboBox6, 0, 2);
    other->addWidget(CheckBox4, 1, 0, 1, 3);
    auto* profit = new QVBoxLayout;
    profit->addWidget(Edit1);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    head->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    head->addWidget(ui::Group(QStringLiteral("利润(元)"), profit));
    head->addStretch();
    auto* list = new QVBoxLayout;
    list->addWidget(DBGridEh1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox5);
    bottom->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn3, BitBtn4, BitBtn5, BitBtn2, BitBtn1}));
    layout->addWidget(ui::Group(QStringLiteral("号卡销售明细"), list), 1);
    layout->addLayout(bottom);
}

void Thaokaxiaoshouchaxun::setUpGrid() {
    DBGridEh1->setUpList(DM1()->DataSource7, {{"号码", {}},
                                              {"卡号", {}},
                                              {"进价", {}},
                                              {"售价", {}},
                                              {"佣金", {}},
                                              {"运营商", {}},
                                              {"业务员", {}},
                                              {"提成", {}},
                                              {"姓名", "机主姓名"},
                                              {"住址", "机主住址"},
                                              {"会员卡号", {}},
                                              {"会员姓名", "顾客姓名"},
                                              {"联系电话", {}},
                                              {"当前库", "当前库房"},
                                              {"经手人", "经办人"},
                                              {"日期", {}},
                                              {"收款账户", {}},
                                              {"备注", {}}});
    DBGridEh1->setFooterText(QStringLiteral("号码"), QStringLiteral("合计"));
    for (const char* field : {"进价", "售价", "佣金", "提成"})
        DBGridEh1->setFooterSum(QString::fromUtf8(field));
    ui::DataGrid* grid = DBGridEh1;
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示3"), true,
                            {{}, {Edit1}, [grid](bool shown) {
                                 grid->setFieldHidden(QStringLiteral("进价"), !shown);
                             }});
}

void Thaokaxiaoshouchaxun::connectHandlers() {
    const auto run = [this](void (Thaokaxiaoshouchaxun::*handler)()) {
        return
            [this, handler] { ui::RunStatements(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(BitBtn3, &QPushButton::clicked, this, run(&Thaokaxiaoshouchaxun::BitBtn3Click));
    connect(BitBtn4, &QPushButton::clicked, this, run(&Thaokaxiaoshouchaxun::BitBtn4Click));
    connect(ComboBox8, &QComboBox::activated, this, run(&Thaokaxiaoshouchaxun::ComboBox8Select));
    connect(BitBtn5, &QPushButton::clicked, this, &Thaokaxiaoshouchaxun::BitBtn5Click);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this,
            &Thaokaxiaoshouchaxun::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Thaokaxiaoshouchaxun::BitBtn2Click);
    connect(N1, &QAction::triggered, this, &Thaokaxiaoshouchaxun::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

SimSalesFilter Thaokaxiaoshouchaxun::Filter() const {
    return {{DateTimePicker5, DateTimePicker6, CheckBox8}, ComboBox8, ComboBox6, CheckBox4, Edit1};
}

void Thaokaxiaoshouchaxun::FormShow() {
    ui::RunStatements(this, [this] {
        ResetSimSalesFilter(Filter(), ui::Today());
        BitBtn3Click();
    });
}

void Thaokaxiaoshouchaxun::BitBtn3Click() { FilterSimSales(Filter()); }

void Thaokaxiaoshouchaxun::BitBtn4Click() { ShowAllSimSales(Edit1); }

void Thaokaxiaoshouchaxun::ComboBox8Select() { FillSimSaleValues(Filter()); }

void Thaokaxiaoshouchaxun::BitBtn5Click() {
    ExportGridToFile(DBGridEh1, QStringLiteral("号卡销售明细"), Timerguanbi);
}

// The sale leaves the list; the profit stays as the last query left it.
void Thaokaxiaoshouchaxun::BitBtn2Click() { ReturnSimSale(this, Timerguanbi); }
