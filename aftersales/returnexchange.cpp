/*
 * Shared parts of the phone return and exchange windows: a row written into the log 退换记录, a
 * cash-book booking, strict price parsing, and two form bases. ReturnDialog builds the read-only
 * phone fields, the note and the save and exit buttons. A subclass supplies BitBtn1Click and can
 * use describePhone and saveThenClose. ReturnList builds a list window from a Shape. The caption
 * of BitBtn5, set by SetMode, picks which Action's dialog opens on the current row. A scanned
 * serial fills the quick search, runs the subclass's Edit4Change and, when the serial is unique,
 * opens that dialog straight away.
 */
#include "aftersales/returnexchange.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operatorfields.h"
#include "common/salebooking.h"
#include "common/slipnumbers.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

// The date and time come from the moment of writing, not from the row. Every text column is
// written even when it is empty.
void WriteReturnLog(const ReturnLogRow& r) {
    db::insertRow(DM1()->ADOConnection1, QStringLiteral("退换记录"),
                  {{QStringLiteral("类别"), r.category},
                   {QStringLiteral("日期"), ui::Today()},
                   {QStringLiteral("时间"), BookingTime()},
                   {QStringLiteral("经手人"), r.operatorName},
                   {QStringLiteral("串码"), r.serial},
                   {QStringLiteral("机型"), r.model},
                   {QStringLiteral("配件"), r.kit},
                   {QStringLiteral("颜色"), r.colour},
                   {QStringLiteral("供应商"), r.supplier},
                   {QStringLiteral("进价"), r.purchasePrice},
                   {QStringLiteral("底价"), r.floorPrice},
                   {QStringLiteral("售价"), r.salePrice},
                   {QStringLiteral("当前库"), r.storeRoom},
                   {QStringLiteral("新串码"), r.newSerial},
                   {QStringLiteral("新机型"), r.newModel},
                   {QStringLiteral("新配件"), r.newKit},
                   {QStringLiteral("新颜色"), r.newColour},
                   {QStringLiteral("新供应商"), r.newSupplier},
                   {QStringLiteral("新进价"), r.newPurchasePrice},
                   {QStringLiteral("新底价"), r.newFloorPrice},
                   {QStringLiteral("新售价"), r.newSalePrice},
                   {QStringLiteral("会员卡号"), r.card},
                   {QStringLiteral("顾客名称"), r.customer},
                   {QStringLiteral("联系电话"), r.phone},
                   {QStringLiteral("备注"), r.note}});
}

// Fills one SaleBooking with today's date and the current booking time, then passes it to
// BookSale. The card is left at its default.
void BookReturnCash(const QString& category, double amount, const QString& account,
                    const QString& customer, const QString& operatorName) {
    SaleBooking cash;
    cash.category = category;
    cash.amount = amount;
    cash.account = account;
    cash.customer = customer;
    cash.date = ui::Today();
    cash.time = BookingTime();
    cash.operatorName = operatorName;
    // Without a card the booking changes no member's points.
    BookSale(cash);
}

// The trimmed text is parsed first, then checked by OversizeRefusal, which returns a non-empty
// message when the value is too large for money. The error quotes the text as given. For example,
// title 售价 with text "abc" throws "售价“abc”不是有效的数值。".
double PriceOf(const QString& text, const QString& title) {
    bool ok = false;
    const double value = db::toNumber(text.trimmed(), &ok);
    if (!ok) throw db::DbError(QStringLiteral("%1“%2”不是有效的数值。").arg(title, text));
    const QString oversize = OversizeRefusal(title, text.trimmed(), value, NumberSize::Money);
    if (!oversize.isEmpty()) throw db::DbError(oversize);
    return value;
}

QLineEdit* ReadOnlyField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

// Two fields go on each grid row, and each field takes two grid columns (label, then field). For
// example, field n=3 lands on row 1, column 2, and n=0 lands on row 0, column 0.
QGroupBox* FieldGroup(const QString& title, const QList<LabelledField>& fields) {
    auto* grid = new QGridLayout;
    for (int n = 0; n < fields.size(); ++n) {
        const int row = n / 2;
        const int column = (n % 2) * 2;
        ui::AddLabelledField(grid, row, column, QString::fromUtf8(fields[n].label),
                             fields[n].field);
    }
    return ui::Group(title, grid);
}

// Each field shows the display text of its named column in the list's current row.
void FillFromCurrentRow(const db::Query* list, const QList<FieldSource>& fields) {
    for (const FieldSource& source : fields)
        source.field->setText(db::displayText(list->field(QString::fromUtf8(source.column))));
}

// Whitespace-only text counts as empty and gives a null QVariant. Any other text goes through
// PriceOf and can throw the same errors.
QVariant PriceOrNull(const QString& text, const QString& title) {
    if (text.trimmed().isEmpty()) return {};
    return PriceOf(text, title);
}

// Only Edit18 is editable. Edit6 and Edit8 are hidden but can still be filled and read by
// subclasses. Enter in Edit18 moves focus to the save button and does not save.
ReturnDialog::ReturnDialog(QWidget* parent, const char* name, const char* title,
                           const char* saveCaption)
    : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QString::fromUtf8(name));
    setWindowTitle(QString::fromUtf8(title));
    Edit1 = ReadOnlyField(this, "Edit1");
    Edit2 = ReadOnlyField(this, "Edit2");
    Edit3 = ReadOnlyField(this, "Edit3");
    Edit4 = ReadOnlyField(this, "Edit4");
    Edit5 = ReadOnlyField(this, "Edit5");
    Edit9 = ReadOnlyField(this, "Edit9");
    Edit6 = ReadOnlyField(this, "Edit6");
    Edit8 = ReadOnlyField(this, "Edit8");
    Edit6->hide();
    Edit8->hide();
    Edit18 = ui::Named<QLineEdit>(this, "Edit18");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", saveCaption);
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "退出");
    Timerguanbi = ui::MakeTimerguanbi(this);
    ui::EnterToNext(Edit18, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);
}

// Call this after the subclass has built its groups. They are stacked in the given order above the
// note row and the button row.
void ReturnDialog::layOut(std::initializer_list<QWidget*> groups) {
    auto* note = new QHBoxLayout;
    note->addWidget(new QLabel(QStringLiteral("备注")));
    note->addWidget(Edit18, 1);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* group : groups) layout->addWidget(group);
    layout->addLayout(note);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn4}));
}

// Trimmed strips each field's text, while AsShown copies it unchanged. Either way the note from
// Edit18 is included.
void ReturnDialog::describePhone(ReturnLogRow& log, Texts texts) const {
    const auto text = [texts](const QLineEdit* field) {
        return texts == Texts::Trimmed ? ui::Trimmed(field) : field->text();
    };
    log.serial = text(Edit1);
    log.model = text(Edit2);
    log.kit = text(Edit3);
    log.colour = text(Edit4);
    log.supplier = text(Edit5);
    log.storeRoom = text(Edit9);
    log.note = text(Edit18);
}

// When RunSave reports failure the dialog stays open and nothing else runs. After a successful
// save, a failed refresh of the list is reported by RunStatements, but the tip still shows and the
// dialog still closes.
void ReturnDialog::saveThenClose(const std::function<void()>& write, ReturnList* list,
                                 const QString& tip) {
    if (!ui::RunSave(this, write)) return;
    ui::RunStatements(this, [list] { list->Refresh(); });
    ui::AutoCloseTip(this, Timerguanbi, tip);
    close();
}

// The refresh button and the operator field take their object names from the shape. The operator
// field is hidden and passed to RegisterOperatorField. Its text is what OperatorName returns.
ReturnList::ReturnList(QWidget* parent, const Shape& shape)
    : ui::Form(parent, ui::WindowKind::Sizeable), m_shape(shape) {
    setObjectName(QString::fromUtf8(shape.name));
    setWindowTitle(QString::fromUtf8(shape.caption));
    Edit4 = ui::Named<QLineEdit>(this, "Edit4");
    Edit4->setToolTip(QString::fromUtf8(shape.searchHint));
    Edit4->setPlaceholderText(QString::fromUtf8(shape.searchHint));
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "查询");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", shape.caption);
    m_refresh = ui::Named<QPushButton>(this, shape.refreshName, "刷新");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6", "退出");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", shape.caption);
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    m_operator = ui::Named<QLineEdit>(this, shape.operatorName);
    m_operator->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    connectHandlers();
    RegisterOperatorField(m_operator);
}

// Filters from the subclass go on top, then the buttons, the quick search and the grid. Only the
// grid group stretches.
void ReturnList::layOut(QLayout* filters) {
    auto* search = new QHBoxLayout;
    search->addWidget(Edit4, 1);
    auto* listBox = new QVBoxLayout;
    listBox->addWidget(DBGridEh1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn5, m_refresh, BitBtn6}));
    layout->addLayout(search);
    layout->addWidget(ui::Group(QString::fromUtf8(m_shape.listTitle), listBox), 1);
    resize(1000, 640);
}

// Handlers wrapped by run report their errors through RunStatements. Edit4Change therefore runs on
// every text change of the quick search. BitBtn5 and N1 call BitBtn5Click directly.
void ReturnList::connectHandlers() {
    const auto run = [this](const std::function<void()>& handler) {
        return [this, handler] { ui::RunStatements(this, handler); };
    };
    connect(Edit4, &QLineEdit::textChanged, this, run([this] { Edit4Change(); }));
    connect(BitBtn1, &QPushButton::clicked, this, run([this] { BitBtn1Click(); }));
    connect(m_refresh, &QPushButton::clicked, this, run([this] { Refresh(); }));
    connect(BitBtn5, &QPushButton::clicked, this, &ReturnList::BitBtn5Click);
    connect(N1, &QAction::triggered, this, &ReturnList::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QWidget::close);
    ui::TakeScans(this, [this](const QString& read) { ScanSerial(read); });
}

db::Query* ReturnList::list() const { return m_shape.source->dataSet(); }

// BitBtn5's text is the key BitBtn5Click matches against each Action's mode. A mode that equals no
// Action's mode leaves the button doing nothing.
void ReturnList::SetMode(const QString& mode) {
    setWindowTitle(mode);
    BitBtn5->setText(mode);
    N1->setText(mode);
}

QString ReturnList::OperatorName() const { return m_operator->text(); }

void ReturnList::Refresh() { list()->requery(); }

// A serial that the listed table does not hold is named and the list
// stays; several lines of one serial are listed for the user to choose from.
void ReturnList::ScanSerial(const QString& read) {
    // If the count query fails, RunStatements reports the error and the scan stops with held still
    // 0.
    const QString serial = read.trimmed();
    const QString table = QString::fromUtf8(m_shape.table);
    int held = 0;
    const bool counted = ui::RunStatements(this, [&] {
        held = db::scalar(DM1()->ADOConnection1,
                          QStringLiteral("select count(*) from %1 where 串码 = :串码").arg(table),
                          {{QStringLiteral("串码"), serial}})
                   .toInt();
    });
    if (!counted) return;
    if (held == 0) {
        ui::ShowError(this, QString::fromUtf8(m_shape.scanRefusal).arg(serial));
        return;
    }
    {
        // Signals are blocked so setting the text does not fire Edit4Change through the connected
        // handler. It is then run once, explicitly, so that a failure can end the scan.
        const QSignalBlocker quiet(Edit4);
        Edit4->setText(serial);
    }
    if (!ui::RunStatements(this, [this] { Edit4Change(); })) return;
    DBGridEh1->setFocus();
    db::Query* rows = list();
    // The loop only runs when the table holds exactly one line of the serial. With held = 2 it is
    // skipped, and the filtered rows stay in the focused grid for the user to pick from. Serials
    // match without regard to case.
    for (int row = 0; row < rows->recordCount() && held == 1; ++row) {
        if (rows->value(row, QStringLiteral("串码"))
                .toString()
                .compare(serial, Qt::CaseInsensitive) == 0) {
            rows->setCurrentRow(row);
            BitBtn5Click();
            return;
        }
    }
}

void ReturnList::BitBtn5Click() {
    // When onlyWithCurrentRow is set, an empty list (eof) opens nothing. Otherwise the first
    // Action whose mode equals the button text gets a fresh call to its dialog factory, and the
    // result is shown modally.
    if (m_shape.onlyWithCurrentRow && list()->eof()) return;
    for (const Action& action : m_shape.actions)
        if (BitBtn5->text() == action.mode) {
            action.dialog()->ShowModal();
            return;
        }
}
