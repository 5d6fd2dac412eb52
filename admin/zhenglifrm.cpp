#include "admin/zhenglifrm.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/pagecache.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

struct DatedTable {
    const char* table;
    const char* dateColumn;
};

// The dated history tables and their date columns, in the order of deletion.
constexpr DatedTable kHistory[] = {
    {"入库明细", "入库日期"}, {"入库单", "进货日期"},   {"出库明细", "出库日期"},
    {"出库单", "日期"},       {"商品销售记录", "日期"}, {"返修记录", "送修日期"},
    {"号卡入库记录", "日期"}, {"号卡销售记录", "日期"}, {"流水记录", "日期"},
    {"商品入库记录", "日期"}, {"日常支出记录", "日期"}, {"收支记录", "日期"},
    {"退换记录", "日期"},
};

}  // namespace

Tzhengli::Tzhengli(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("zhengli"));
    setWindowTitle(QStringLiteral("历史数据删除"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setDate(ui::Today());
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* day = new QHBoxLayout;
    day->addWidget(new QLabel(QStringLiteral("删除"), this));
    day->addWidget(DateTimePicker1);
    day->addWidget(new QLabel(QStringLiteral("之前的历史数据"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("历史数据删除（请谨慎操作）"), this));
    layout->addLayout(day);
    layout->addWidget(new QLabel(QStringLiteral("删除之前建议进行数据库备份"), this));
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &Tzhengli::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tzhengli::BitBtn1Click() {
    if (!ui::RunStatements(this, [this] { DeleteHistory(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("历史记录删除成功!"));
    accept();
}

// Each statement stands alone: a failure ends the deletion, what ran before stays done.
// Years of rows go from large tables and from each of their indexes: a larger
// page cache keeps the pages they share in memory until each commit.
void Tzhengli::DeleteHistory() {
    const QDate day = DateTimePicker1->date();
    db::LargerPageCache cache(*DM1()->ADOConnection1);
    for (const DatedTable& history : kHistory) {
        const QString table = QString::fromUtf8(history.table);
        const QString column = QString::fromUtf8(history.dateColumn);
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("delete from %1 where %2 < :%2").arg(table, column),
                 {{column, day}});
    }
}
