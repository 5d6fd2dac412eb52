/*
 * Builds the goods stock window: a searchable list of stock rows read through DM1()->ADOQuery2,
 * purchase and sale totals in Edit1 and Edit2, and buttons and a context menu that open the
 * stock-in, edit and move dialogs, delete rows or export the grid. Every dialog opens through
 * showModalThenRefresh, which counts it in m_commandsRunning while it is modal and requeries the
 * list once it closes. The deletes and the export hold the same count through a CommandRunning
 * guard. RefreshLists skips its requery while that count is above zero, so the current row stays
 * put while a command runs. The edit, the deletes and the export first require IsAdministrator.
 */
#include "goods_sim/peijiankucunfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/goodsstock.h"
#include "common/goodsstocklist.h"
#include "common/gridexport.h"
#include "common/operator.h"
#include "common/purchaseprice.h"
#include "goods_sim/daoruspfrm.h"
#include "goods_sim/xinshangpinfrm.h"
#include "goods_sim/xiugaikucunfrm.h"
#include "goods_sim/zengjiashuliangfrm.h"
#include "goods_sim/zhuanyishangpinfrm.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"

namespace {

// Shown by administratorOnly when the operator is not an administrator.
const QString kAdministratorOnly =
    QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！");
// %1 takes the ordinal, "第二次" or "第三次", so the second and third questions read as checks of the
// first.
const QString kAgain = QStringLiteral("为了防止错误操作，%1进行核对：");
const QString kAgainTitle = QStringLiteral("再次核对");

// Returns true for an administrator; otherwise it shows the error and returns false, and every
// caller then returns at once.
bool administratorOnly(QWidget* window) {
    if (IsAdministrator()) return true;
    ui::ShowError(window, kAdministratorOnly);
    return false;
}

// The three questions before a delete, the second and third as checks.
bool confirmDelete(QWidget* window, const QString& question) {
    // The three texts and the three titles are given in matching order. The first question stands
    // alone and the next two carry the kAgain prefix. Callers treat false as a cancel.
    return ui::ConfirmThreeTimes(window,
                                 {question, kAgain.arg(QStringLiteral("第二次")) + question,
                                  kAgain.arg(QStringLiteral("第三次")) + question},
                                 {QStringLiteral("提示"), kAgainTitle, kAgainTitle});
}

// Keeps the list as it is while one of the window's commands runs.
class CommandRunning {
  public:
    // Holds a reference to the window's m_commandsRunning. Each guard adds one and removes one, so
    // nested guards add up, and the count is zero only while no guard is alive.
    explicit CommandRunning(int& running) : m_running(running) { ++m_running; }
    ~CommandRunning() { --m_running; }
    // Copying is deleted because a copy would decrement the shared count a second time.
    CommandRunning(const CommandRunning&) = delete;
    CommandRunning& operator=(const CommandRunning&) = delete;

  private:
    int& m_running;
};

// A field of the goods list's current row, trimmed, as the dialogs show it.
QString currentText(const char* field) {
    // Reads the named field of ADOQuery2's current row as display text and trims it, so a code
    // stored as "  6901 " reaches the dialog as "6901".
    return db::displayText(DM1()->ADOQuery2->field(QString::fromUtf8(field))).trimmed();
}

}  // namespace

// Widgets are made before the layout that places them. setUpGrid and connectHandlers run last
// because both use members created above.
Tpeijiankucun::Tpeijiankucun(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("peijiankucun"));
    setWindowTitle(QStringLiteral("商品库存管理"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("双击表格修改商品信息！"));
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "已有商品增加库存数量");
    N3 = ui::NamedAction(PopupMenu1, "N3", "修改商品信息");
    N2 = ui::NamedAction(PopupMenu1, "N2", "删除单个库存商品");
    EXCEL1 = ui::NamedAction(PopupMenu1, "EXCEL1", "导出到EXCEL");
    PopupMenu1->addSeparator();
    N5 = ui::NamedAction(PopupMenu1, "N5", "库房之间转移商品");
    // The grid's context menu repeats five of the button commands; connectHandlers routes each
    // action to the same handler as its button.
    ui::AttachMenu(DBGridEh1, PopupMenu1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHead());
    // Stretch 1 gives the grid all spare height, so the head and the button row keep their natural
    // size.
    layout->addWidget(ui::Framed(QStringLiteral("库存商品列表(请鼠标双击要修改的商品)"), DBGridEh1),
                      1);
    layout->addWidget(buildButtons());
    setUpGrid();
    connectHandlers();
}

QWidget* Tpeijiankucun::buildHead() {
    Edit3 = ui::Named<QLineEdit>(this, "Edit3");
    SpeedButton1 = ui::Named<QToolButton>(this, "SpeedButton1", "显示全部商品");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    Edit2 = ui::Named<QLineEdit>(this, "Edit2");
    // Both totals are computed by the search and the refresh, so they are read-only.
    for (QLineEdit* total : {Edit1, Edit2}) total->setReadOnly(true);
    BitBtn7 = ui::Named<QPushButton>(this, "BitBtn7", "刷新");

    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral(
        "输入部分商品编号(条形码)、商品名称、单位、\n商品类别或库房，列出含有它的商品")));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit3);
    searchRow->addWidget(SpeedButton1);
    search->addLayout(searchRow);
    auto* totals = new QHBoxLayout;
    totals->addWidget(Edit1);
    totals->addWidget(new QLabel(QStringLiteral("--")));
    totals->addWidget(Edit2);

    auto* head = new QWidget(this);
    auto* layout = new QHBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::Group(QStringLiteral("快速检索"), search));
    layout->addWidget(CheckBox5);
    layout->addWidget(ui::Group(QStringLiteral("合计进价(元)--合计售价(元)"), totals));
    layout->addWidget(BitBtn7);
    layout->addStretch();
    return head;
}

QWidget* Tpeijiankucun::buildButtons() {
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "增加新商品");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "已有商品增加库存数量");
    BitBtn11 = ui::Named<QPushButton>(this, "BitBtn11", "批量导入商品库存");
    BitBtn8 = ui::Named<QPushButton>(this, "BitBtn8", "修改商品信息");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "删除单个商品");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "导出到EXCEL");
    BitBtn9 = ui::Named<QPushButton>(this, "BitBtn9", "删除全部商品");
    BitBtn10 = ui::Named<QPushButton>(this, "BitBtn10", "库房之间转移商品");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6", "进入商品销售");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "退出");

    auto* stockIn = new QHBoxLayout;
    for (QPushButton* button : {BitBtn4, BitBtn5, BitBtn11}) stockIn->addWidget(button);
    auto* upkeep = new QHBoxLayout;
    for (QPushButton* button : {BitBtn8, BitBtn1, BitBtn3, BitBtn9}) upkeep->addWidget(button);
    auto* buttons = new QWidget(this);
    auto* layout = new QHBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ui::Group(QStringLiteral("商品操作"), stockIn));
    layout->addWidget(ui::Group(QStringLiteral("库存操作"), upkeep));
    layout->addStretch();
    layout->addWidget(BitBtn10);
    layout->addWidget(BitBtn6);
    layout->addWidget(BitBtn2);
    return buttons;
}

void Tpeijiankucun::setUpGrid() {
    SetUpGoodsStockGrid(DBGridEh1);
    // Passes CheckBox5, the setting name "显示1001" and the widgets that follow the switch: the
    // purchase total Edit1 and the fields HidingFields picks in DBGridEh1.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示1001"), true,
                            {{}, {Edit1}, HidingFields({DBGridEh1})});
}

void Tpeijiankucun::connectHandlers() {
    // Each keystroke reruns the search inside RunStatements, like the window's other queries.
    connect(Edit3, &QLineEdit::textChanged, this,
            [this] { ui::RunStatements(this, [this] { Edit3Change(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { showAllGoods(); });
    connect(BitBtn7, &QPushButton::clicked, this, &Tpeijiankucun::BitBtn7Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tpeijiankucun::BitBtn4Click);
    // Pairs each button or menu action with its handler, so a command reached both ways shares one
    // method and its checks.
    const QList<std::pair<QObject*, void (Tpeijiankucun::*)()>> commands = {
        {BitBtn5, &Tpeijiankucun::BitBtn5Click},   {N1, &Tpeijiankucun::BitBtn5Click},
        {BitBtn11, &Tpeijiankucun::BitBtn11Click}, {BitBtn8, &Tpeijiankucun::BitBtn8Click},
        {N3, &Tpeijiankucun::BitBtn8Click},        {BitBtn10, &Tpeijiankucun::BitBtn10Click},
        {N5, &Tpeijiankucun::BitBtn10Click},       {BitBtn1, &Tpeijiankucun::BitBtn1Click},
        {N2, &Tpeijiankucun::BitBtn1Click},        {BitBtn9, &Tpeijiankucun::BitBtn9Click},
        {BitBtn3, &Tpeijiankucun::BitBtn3Click},   {EXCEL1, &Tpeijiankucun::BitBtn3Click},
        {BitBtn6, &Tpeijiankucun::BitBtn6Click},
    };
    // The qobject_cast to QPushButton chooses between clicked and triggered. Every other sender in
    // the list is a QAction, so the second cast finds a match for each entry.
    for (const auto& [sender, handler] : commands) {
        if (auto* button = qobject_cast<QPushButton*>(sender))
            connect(button, &QPushButton::clicked, this, handler);
        else
            connect(qobject_cast<QAction*>(sender), &QAction::triggered, this, handler);
    }
    // A double click opens the same edit as BitBtn8, with the same administrator check.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Tpeijiankucun::BitBtn8Click);
    // Exit undocks the fourth tab instead of closing the window.
    connect(BitBtn2, &QPushButton::clicked, this, [] { desk()->Undock(4); });
}

// ---- Docking and the refresh ------------------------------------------------

void Tpeijiankucun::FormShow() {
    // Each show starts from the full list with focus in the search. Only an administrator may
    // toggle the purchase prices.
    showAllGoods();
    Edit3->setFocus();
    CheckBox5->setEnabled(IsAdministrator());
}

// The tab came to the front again: the list shows what is stored now.
void Tpeijiankucun::RefreshLists() {
    // Requerying would move ADOQuery2's current row, which BitBtn1Click reads after its questions.
    // Every command refreshes the list itself when it ends, so skipping here loses nothing.
    if (m_commandsRunning == 0) BitBtn7Click();
}

// Empties the search; the list follows even when it was empty already.
void Tpeijiankucun::showAllGoods() {
    // Clearing an already empty box emits no textChanged, so the search runs directly. Otherwise
    // clear() emits textChanged, which runs Edit3Change through the connection.
    if (Edit3->text().isEmpty())
        ui::RunStatements(this, [this] { Edit3Change(); });
    else
        Edit3->clear();
}

// Lists the goods matching the search text and writes their totals into Edit1 and Edit2.
void Tpeijiankucun::Edit3Change() { SearchGoodsStock(Edit3->text(), {Edit1, Edit2}); }

void Tpeijiankucun::BitBtn7Click() {
    // The totals are summed after the requery, so they match the rows now shown.
    ui::RunStatements(this, [this] {
        RefreshGoodsStockList();
        SumGoodsStock({Edit1, Edit2});
    });
}

void Tpeijiankucun::showModalThenRefresh(ui::Form* window) {
    {
        // The braces end the guard as soon as the dialog closes. The refresh below runs whatever
        // the count is.
        const CommandRunning running(m_commandsRunning);
        window->ShowModal();
    }
    BitBtn7Click();
}

// ---- The stock-in dialogs ---------------------------------------------------

void Tpeijiankucun::BitBtn4Click() {
    // Clears the search first, so the refreshed list shows every item, including the one just
    // added.
    showAllGoods();
    showModalThenRefresh(forms().xinshangpin);
}

void Tpeijiankucun::BitBtn5Click() {
    // Prefills the dialog's store room and goods code from the list's current row.
    Tzengjiashuliang* moreUnits = forms().zengjiashuliang;
    moreUnits->ComboBox3->setEditText(currentText("当前库"));
    moreUnits->Edit6->setText(currentText("商品编号"));
    showModalThenRefresh(moreUnits);
}

void Tpeijiankucun::BitBtn11Click() { showModalThenRefresh(forms().daorusp); }

// ---- Edit and move ------------------------------------------------------------

void Tpeijiankucun::BitBtn8Click() {
    // The administrator check comes before the empty-list check, so a non-administrator sees the
    // error even when no row is shown.
    if (!administratorOnly(this)) return;
    // With no current row there is nothing to edit; it returns silently.
    if (DM1()->ADOQuery2->eof()) return;
    Txiugaikucun* edit = forms().xiugaikucun;
    edit->ComboBox4->setEditText(currentText("商品类别"));
    edit->ComboBox3->setEditText(currentText("当前库"));
    edit->Edit1->setText(currentText("商品编号"));
    edit->Edit2->setText(currentText("商品名称"));
    edit->ComboBox1->setEditText(currentText("单位"));
    edit->Edit3->setText(currentText("进价"));
    edit->Edit4->setText(currentText("售价"));
    edit->Edit5->setText(currentText("提成标准"));
    edit->ComboBox2->setEditText(currentText("备注"));
    showModalThenRefresh(edit);
}

// The dialog takes the list's current row as it opens.
void Tpeijiankucun::BitBtn10Click() {
    // Returns silently when the list is empty. The move dialog reads the current row itself as it
    // opens.
    if (DM1()->ADOQuery2->eof()) return;
    showModalThenRefresh(forms().zhuanyishangpin);
}

// ---- Deletes ------------------------------------------------------------------

// The row chosen when the command started goes, whatever the list shows by
// now; the question about the history follows once it is gone.
void Tpeijiankucun::BitBtn1Click() {
    if (!administratorOnly(this)) return;
    const CommandRunning running(m_commandsRunning);
    db::Query* goods = DM1()->ADOQuery2;
    std::optional<qint64> chosen;
    // The rowid is read before any question is asked. If reading it fails, nothing is asked and
    // nothing is deleted.
    if (!ui::RunStatements(this,
                           [&] { chosen = db::CurrentRowId(goods, QStringLiteral("商品管理")); }))
        return;
    // The goods code is kept now, because the stock-in history question comes after the row is
    // gone.
    const QVariant code = goods->field(QStringLiteral("商品编号"));
    if (!confirmDelete(this, QStringLiteral("确实要删除该商品的库存？该操作不可恢复！"))) return;
    int deleted = 0;
    if (!ui::RunStatements(this, [&] {
            // When no rowid was found, no statement runs and deleted stays 0, so the history
            // question is skipped.
            if (chosen)
                deleted = db::exec(DM1()->ADOConnection1,
                                   QStringLiteral("delete from 商品管理 where rowid = :id"),
                                   {{QStringLiteral("id"), *chosen}});
        }))
        return;
    // The history question is asked only when exec reported at least one deleted row.
    if (deleted > 0 &&
        ui::Ask(this,
                QStringLiteral("库存商品删除成功！同时删除该商品的入库记录吗?点“确定”删除，点“取消”"
                               "不删除！"),
                QStringLiteral("询问")))
        ui::RunStatements(this, [&] {
            // The statement has no store room condition, so it deletes the code's stock-in records
            // of every store room.
            db::exec(DM1()->ADOConnection1,
                     QStringLiteral("delete from 商品入库记录 where 商品编号 = :商品编号"),
                     {{QStringLiteral("商品编号"), code}});
        });
    // Runs on every path past the confirmation, including when the history question is declined.
    // The guard is still alive here, but BitBtn7Click does not check the count.
    BitBtn7Click();
}

void Tpeijiankucun::BitBtn9Click() {
    if (!administratorOnly(this)) return;
    const CommandRunning running(m_commandsRunning);
    if (!confirmDelete(this, QStringLiteral("确实要删除全部商品的库存？该操作不可恢复！"))) return;
    // deleted is RunStatements' success flag, not a row count, so the history question also
    // follows when the table was already empty.
    const bool deleted = ui::RunStatements(
        this, [] { db::exec(DM1()->ADOConnection1, QStringLiteral("delete from 商品管理")); });
    if (deleted &&
        ui::Ask(this,
                QStringLiteral("全部库存商品删除成功！同时删除全部商品的入库记录吗?点“确定”删除，"
                               "点“取消”不删除！"),
                QStringLiteral("询问")))
        ui::RunStatements(this, [] {
            db::exec(DM1()->ADOConnection1, QStringLiteral("delete from 商品入库记录"));
        });
    BitBtn7Click();
}

// ---- Export and the counter sale ------------------------------------------------

void Tpeijiankucun::BitBtn3Click() {
    if (!administratorOnly(this)) return;
    const CommandRunning running(m_commandsRunning);
    // The grid is exported under the title "商品库存查询"; the guard keeps the list from being requeried
    // during the export.
    ExportGridToFile(DBGridEh1, QStringLiteral("商品库存查询"), Timerguanbi);
}

// Hands over to the sale window by asking the desk to click its "N34" command.
void Tpeijiankucun::BitBtn6Click() { desk()->ClickCommand(QStringLiteral("N34")); }
