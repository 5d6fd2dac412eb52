/*
 * Shows the members of DM1's ADOQuery57 through a check-box proxy so the user can tick who gets a
 * group message, then sends to the ticked members' mobile numbers. The proxy wraps DataSource57,
 * and each reset of it hides all but the member columns, orders them and resizes the window to
 * fit. The caller therefore fills the query before the picker opens. The select-all box ticks
 * every row and is also stored as a setting, which sets the starting state of the next opening.
 */
#include "sms/duanxinhuiyuanfrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/soap/soapclient.h"
#include "platform/ui/checkedrows.h"
#include "platform/ui/messages.h"
#include "sms/smstexts.h"

namespace {
const QStringList kMemberColumns = {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"),
                                    QStringLiteral("手机"), QStringLiteral("积分"),
                                    QStringLiteral("起用日期")};
constexpr int kRowHeight = 20;
constexpr int kShownRows = 15;  // members in view when the picker opens
}  // namespace

Tduanxinhuiyuan::Tduanxinhuiyuan(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("duanxinhuiyuan"));
    setWindowTitle(QStringLiteral("请选择要发送短信的会员"));
    DBAdvListView1 = ui::Named<QTableView>(this, QStringLiteral("DBAdvListView1"));
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("全选"));
    CheckBox1->setToolTip(QStringLiteral("全选/全不选"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("确定发送"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("取消发送"));

    m_checks = new ui::CheckedRowsModel(this);
    m_checks->setSourceModel(DM1()->DataSource57);
    DBAdvListView1->setModel(m_checks);
    DBAdvListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBAdvListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBAdvListView1->verticalHeader()->hide();
    DBAdvListView1->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Column visibility, order and sizes are applied again after every reset of the model, so
    // refilling the query keeps the same layout.
    connect(m_checks, &QAbstractItemModel::modelReset, this, [this] {
        showMemberColumns();
        fitToMembers();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBAdvListView1);
    layout->addLayout(buttons);

    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool checked) { CheckBox1Click(checked); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

// Shows the member columns in their order, the check box in the first.
void Tduanxinhuiyuan::showMemberColumns() {
    const db::Query* members = DM1()->ADOQuery57;
    QHeaderView* header = DBAdvListView1->horizontalHeader();
    // Columns are matched by field name, so any query column outside kMemberColumns is hidden,
    // whatever its position.
    for (int c = 0; c < members->fieldNames().size(); ++c)
        DBAdvListView1->setColumnHidden(c, !kMemberColumns.contains(members->fieldNames()[c]));
    int visual = 0;
    for (const QString& name : kMemberColumns) {
        // A listed column that the query lacks is skipped without taking a place, so the shown
        // columns stay contiguous from the left. The first one found, 会员卡号 when present, carries
        // the check box.
        const int column = members->fieldIndex(name);
        if (column < 0) continue;
        if (visual == 0) m_checks->setCheckColumn(column);
        header->moveSection(header->visualIndex(column), visual++);
    }
}

// The caller fills the list before it shows the picker: the picker then
// opens wide enough for every column whole (names and mobile numbers as long
// as the list holds them) and a good number of members high.
void Tduanxinhuiyuan::fitToMembers() {
    // Columns are sized to their contents first, so the header's length is the width that every
    // column needs to show whole.
    DBAdvListView1->resizeColumnsToContents();
    const int frame = 2 * DBAdvListView1->frameWidth();
    // Height is the header, plus kShownRows rows of kRowHeight, plus the frame. With a 24-pixel
    // header and a 1-pixel frame: 24 + 15 × 20 + 2 = 326.
    const QSize list(
        DBAdvListView1->horizontalHeader()->length() +
            DBAdvListView1->verticalScrollBar()->sizeHint().width() + frame,
        DBAdvListView1->horizontalHeader()->sizeHint().height() + kShownRows * kRowHeight + frame);
    const QMargins margins = layout()->contentsMargins();
    // The space the window needs besides the list, such as the button row, is the difference of
    // the two size hints and is added to the list's height. The width never falls below the
    // window's own hint.
    const QSize around = sizeHint() - DBAdvListView1->sizeHint();
    resize(qMax(sizeHint().width(), list.width() + margins.left() + margins.right()),
           list.height() + around.height());
}

bool Tduanxinhuiyuan::isChecked(int row) const { return m_checks->isChecked(row); }

void Tduanxinhuiyuan::setChecked(int row, bool checked) { m_checks->setChecked(row, checked); }

void Tduanxinhuiyuan::checkAll(bool checked) { m_checks->checkAll(checked); }

void Tduanxinhuiyuan::FormShow() {
    showMemberColumns();
    const bool selectAll =
        ReadSetting(setting::kSmsSelectAll, setting::kSmsSelectAllDefault) == setting::kYes;
    // All rows are unchecked first, so a selection left from an earlier opening never survives.
    // Setting the box by code emits no clicked signal, so the stored setting is not written back
    // here.
    checkAll(false);
    CheckBox1->setChecked(false);
    if (selectAll) {
        checkAll(true);
        CheckBox1->setChecked(true);
    }
}

void Tduanxinhuiyuan::CheckBox1Click(bool checked) {
    checkAll(checked);
    WriteSetting(setting::kSmsSelectAll, checked ? setting::kYes : setting::kNo);
}

void Tduanxinhuiyuan::BitBtn1Click() {
    const db::Query* members = DM1()->ADOQuery57;
    QStringList numbers;
    // Numbers are gathered in row order, from ticked rows only.
    for (int row = 0; row < members->recordCount(); ++row)
        if (isChecked(row)) numbers << members->value(row, QStringLiteral("手机")).toString();
    try {
        // The picker stays open when the send fails, so the user can retry without ticking again;
        // it closes only after SendSmsBatches returns.
        SendSmsBatches(numbers);
    } catch (const soap::SoapError& e) {
        ui::ShowError(this, e.message());
        return;
    }
    close();
}
