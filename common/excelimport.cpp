/*
 * A dialog that imports one sheet of an .xls workbook into the shop database, shaped by
 * ExcelImportSetup. ExcelRow reads cells of the loaded SheetTable by column title and turns them
 * into numbers. ImportFromExcel trims the inputs, then OpenWorkbook reads the whole sheet and
 * checks its columns and number cells. The key checks run next when the setup has them, then
 * AcceptRows. Finally WriteRows writes every keyed row in one transaction through BeforeRows,
 * WriteRow and AfterRows, and AfterCommit and a closing tip follow. The workbook connection
 * ADOConnection1 stays open through these checks.
 */
#include "common/excelimport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/gongzuobiaofrm.h"
#include "common/importtemplates.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/sqlerrors.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

// Emits only for a left-button release still inside the label, so dragging off the label cancels
// the click.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// ---- ExcelRow ----

QString NonFiniteNumberName(const QVariant& cell) {
    // Only Double cells can be NaN or infinite. Any other type, LongLong included, gives the empty
    // name.
    if (cell.typeId() != QMetaType::Double) return {};
    const double number = cell.toDouble();
    if (std::isnan(number)) return QStringLiteral("非数字");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("正无穷大") : QStringLiteral("负无穷大");
    return {};
}

// A missing column, or a row shorter than the column index, gives a null QVariant.
QVariant ExcelRow::value(const QString& title) const {
    const int column = m_sheet->column(title);
    const QVariant cell = column < 0 ? QVariant() : m_sheet->rows[m_index].value(column);
    // A number that is not finite is handed on as its text, which every
    // number column refuses.
    if (!NonFiniteNumberName(cell).isEmpty()) return xls::cellText(cell);
    return cell;
}

QString ExcelRow::text(const QString& title) const { return xls::cellText(value(title)); }

// Numeric cells come back as double and anything else as trimmed text. A blank cell becomes 0.0,
// so an empty cell counts as zero while other text is left for the caller to judge.
QVariant ExcelRow::numberOrZero(const QString& title) const {
    const QVariant cell = value(title);
    switch (cell.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
            return cell.toDouble();
        default:
            break;
    }
    const QString text = xls::cellText(cell).trimmed();
    return text.isEmpty() ? QVariant(0.0) : QVariant(text);
}

// Text is parsed with db::toNumber; nullopt means that parse refused it.
std::optional<double> ExcelRow::number(const QString& title) const {
    const QVariant cell = numberOrZero(title);
    if (cell.typeId() == QMetaType::Double) return cell.toDouble();
    bool ok = false;
    const double value = db::toNumber(cell.toString(), &ok);
    if (!ok) return std::nullopt;
    return value;
}

double ExcelRow::checkedNumber(const QString& title) const {
    const std::optional<double> value = number(title);
    if (!value) throw db::DbError(QStringLiteral("“%1”不是有效的数值。").arg(trimmed(title)));
    return *value;
}

// ---- the dialog ----

ExcelImportDialog::ExcelImportDialog(ExcelImportSetup setup, QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Dialog), m_setup(std::move(setup)) {
    setObjectName(m_setup.objectName);
    setWindowTitle(m_setup.caption);
    buildControls();
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Label3, &LinkLabel::clicked, this, [this] { Label3Click(); });
    connect(Label4, &LinkLabel::clicked, this, [this] { Label4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

// Controls are built and named here, before the constructor connects their signals.
void ExcelImportDialog::buildControls() {
    GroupBox1 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"), QStringLiteral("选择EXCEL文件"));
    Edit2 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit2"));
    SpeedButton1 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("SpeedButton1"),
                                          QStringLiteral("选择EXCEL表格"));
    Edit1 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit1"));
    SpeedButton2 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("SpeedButton2"),
                                          QStringLiteral("什么是工作表名？"));
    auto* fields = new QGridLayout(GroupBox1);
    fields->addWidget(new QLabel(QStringLiteral("文件路径"), GroupBox1), 0, 0);
    fields->addWidget(Edit2, 0, 1);
    fields->addWidget(SpeedButton1, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("工作表名称"), GroupBox1), 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(SpeedButton2, 1, 2);

    GroupBox2 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox2"), QStringLiteral("说明"));
    Label1 = ui::Named<QLabel>(GroupBox2, QStringLiteral("Label1"),
                               m_setup.instructions.join(QLatin1Char('\n')));
    Label3 = ui::Named<LinkLabel>(GroupBox2, QStringLiteral("Label3"), m_setup.helpLinkText);
    Label4 = ui::Named<LinkLabel>(GroupBox2, QStringLiteral("Label4"),
                                  QStringLiteral("打开表格格式文件所在目录"));
    for (LinkLabel* link : {Label3, Label4}) {
        link->setCursor(Qt::PointingHandCursor);
        link->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    }
    auto* notes = new QVBoxLayout(GroupBox2);
    notes->addWidget(Label1);
    auto* links = new QHBoxLayout;
    links->addWidget(Label3);
    links->addStretch();
    links->addWidget(Label4);
    notes->addLayout(links);

    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), m_setup.startCaption);
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    auto* buttons = ui::ButtonRow({BitBtn1, BitBtn2});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    // Timerguanbi is the timer that ui::AutoCloseTip uses for the success tip.
    Timerguanbi = ui::MakeTimerguanbi(this);
}

// Each showing clears the path and restores the default sheet name.
void ExcelImportDialog::FormShow() {
    Edit2->clear();
    Edit2->setFocus();
    Edit1->setText(QStringLiteral("sheet1"));
}

void ExcelImportDialog::SpeedButton1Click() {
    const QString file = ui::seam().openFileName(this, QStringLiteral("请选择相应的Excel文件"),
                                                 QStringLiteral("Excel(*.xls)"));
    if (!file.isEmpty()) Edit2->setText(file);
}

void ExcelImportDialog::SpeedButton2Click() { forms().gongzuobiao->ShowModal(); }

void ExcelImportDialog::Label3Click() {
    ui::seam().shellOpen(installation::ProgramFolder() + kConversionGuideName);
}

void ExcelImportDialog::Label4Click() { ui::seam().shellOpen(installation::ProgramFolder()); }

void ExcelImportDialog::BitBtn2Click() { close(); }

void ExcelImportDialog::BitBtn1Click() { ImportFromExcel(); }

// Order: path required, sheet defaulted, workbook opened, key checks, AcceptRows, write. Each
// refusal before the write closes the workbook.
bool ExcelImportDialog::ImportFromExcel() {
    Edit2->setText(Edit2->text().trimmed());
    Edit1->setText(Edit1->text().trimmed());
    if (Edit2->text().isEmpty()) {
        ui::ShowWarning(this, QStringLiteral("请正确选择相关EXCEL文件的路径！"),
                        QStringLiteral("警告"));
        Edit2->setFocus();
        return false;
    }
    if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("sheet1"));
    if (!OpenWorkbook()) return false;
    // Short-circuit: CheckStoredKeys queries the database only when no key repeats in the sheet,
    // and AcceptRows runs only when the key checks passed or none are set.
    if ((m_setup.keyCheck && (!CheckRepeatedKeys() || !CheckStoredKeys())) ||
        !AcceptRows(KeyedSheetRows())) {
        ADOConnection1.close();
        return false;
    }
    // A failing statement rolls the whole import back; the dialog and the
    // workbook stay open.
    if (!ui::RunStatements(this, [this] { WriteRows(); })) return false;
    // Runs only after the commit. The workbook is closed only after the tip.
    AfterCommit();
    ui::AutoCloseTip(this, Timerguanbi, m_setup.successText);
    ADOConnection1.close();
    accept();
    return true;
}

// Opens the workbook and reads the sheet whole; any failure shows its
// reason and leaves the workbook closed.
bool ExcelImportDialog::OpenWorkbook() {
    // Clears any earlier sheet so a second attempt starts fresh. fail closes the workbook, shows
    // its text and returns false, so each `return fail(...)` ends the open.
    ADOConnection1.close();
    ADOQuery1 = xls::SheetTable{};
    QString error;
    const auto fail = [&](const QString& text) {
        ADOConnection1.close();
        ui::ShowStatementError(this, text);
        return false;
    };
    if (!ADOConnection1.open(Edit2->text(), &error)) return fail(error);
    const int sheet = ADOConnection1.findSheet(Edit1->text());
    if (sheet < 0)
        return fail(
            QStringLiteral("Excel文件中没有名为“%1”的工作表。这个文件的工作表是：%2。")
                .arg(Edit1->text(), ADOConnection1.sheetNames().join(QStringLiteral("、"))));
    if (!ADOConnection1.readSheet(sheet, &ADOQuery1, &error)) return fail(error);
    for (const QString& column : m_setup.columns)
        if (ADOQuery1.column(column) < 0)
            return fail(
                QStringLiteral("工作表“%1”中没有“%2”列，请按表格格式文件的格式编辑后再导入。")
                    .arg(ADOQuery1.name, column));
    // The key column is required even when it is not in columns; keyedRows reads m_keyColumn.
    m_keyColumn = ADOQuery1.column(m_setup.keyColumn);
    if (m_keyColumn < 0)
        return fail(QStringLiteral("工作表“%1”中没有“%2”列，请按表格格式文件的格式编辑后再导入。")
                        .arg(ADOQuery1.name, m_setup.keyColumn));
    // CheckNumberCells has already shown its own message, so only the close is needed here.
    if (!CheckNumberCells()) {
        ADOConnection1.close();
        return false;
    }
    return true;
}

// Excel never shows a number that is not finite, but a workbook can hold
// one: such a cell in a column the import reads refuses the sheet before
// anything is written.
bool ExcelImportDialog::CheckNumberCells() {
    // The key column is always checked too, even if columns already lists it.
    QStringList titles = m_setup.columns;
    titles << m_setup.keyColumn;
    // Rows without a key are skipped, since WriteRows never writes them. Index 0 is reported as
    // row 2.
    for (const ExcelRow& row : KeyedSheetRows()) {
        for (const QString& title : std::as_const(titles)) {
            const int column = ADOQuery1.column(title);
            const QString name = NonFiniteNumberName(ADOQuery1.rows[row.index()].value(column));
            if (name.isEmpty()) continue;
            ui::ShowError(this, QStringLiteral("表格第%1行“%2”列不是有效的数值（%3）。"
                                               "没有导入任何数据，请改正后重新导入。")
                                    .arg(row.index() + 2)
                                    .arg(title, name));
            return false;
        }
    }
    return true;
}

// Stops at the first refused cell, row by row and then title by title. itemWord names what was not
// imported.
bool ExcelImportDialog::RowNumbersValid(const QList<ExcelRow>& rows, const QStringList& titles,
                                        const QString& itemWord) {
    for (const ExcelRow& row : rows) {
        for (const QString& title : titles) {
            if (row.number(title)) continue;
            ui::ShowError(this, QStringLiteral("表格第%1行%2“%3”的“%4”不是有效的数值：%5。"
                                               "没有导入任何%6，请改正后重新导入。")
                                    .arg(row.index() + 2)
                                    .arg(m_setup.keyColumn, row.trimmed(m_setup.keyColumn), title,
                                         row.trimmed(title), itemWord));
            return false;
        }
    }
    return true;
}

// The sheet rows whose key, trimmed, is not empty, in sheet order.
QList<int> ExcelImportDialog::keyedRows() const {
    QList<int> rows;
    for (int i = 0; i < ADOQuery1.rows.size(); ++i)
        if (!xls::cellText(ADOQuery1.rows[i].value(m_keyColumn)).trimmed().isEmpty()) rows << i;
    return rows;
}

QList<ExcelRow> ExcelImportDialog::KeyedSheetRows() const {
    QList<ExcelRow> rows;
    for (int i : keyedRows()) rows.append(ExcelRow(&ADOQuery1, i));
    return rows;
}

bool ExcelImportDialog::CheckRepeatedKeys() {
    // Keys compare trimmed and regardless of case, as the stored keys do.
    QMap<QString, QPair<QString, int>> keys;
    // Trace: "A1" and "a1 " both trim and fold to "a1", so the count is 2 and "A1", the first
    // spelling met, is reported. QMap lists repeats in folded-key order, not sheet order.
    for (int i : keyedRows()) {
        const QString key = xls::cellText(ADOQuery1.rows[i].value(m_keyColumn)).trimmed();
        auto& entry = keys[key.toCaseFolded()];
        if (entry.second++ == 0) entry.first = key;
    }
    QStringList repeated;
    for (const auto& entry : keys)
        if (entry.second > 1) repeated << entry.first;
    if (repeated.isEmpty()) return true;
    const ImportKeyCheck& check = *m_setup.keyCheck;
    ui::ShowKeysWarning(
        this, QStringLiteral("请您认真核对，表格中") + check.keyWord + QStringLiteral("重复的是："),
        repeated,
        QStringLiteral("请把重复的删除，只保留一个，保证") + check.repeatWord +
            QStringLiteral("没有重复，然后重新导入。"));
    return false;
}

bool ExcelImportDialog::CheckStoredKeys() {
    const ImportKeyCheck& check = *m_setup.keyCheck;
    QStringList stored;
    // One count query per keyed row, inside RunStatements, so an engine error shows a box and
    // returns false. The key is compared trimmed but reported as written in the sheet.
    const bool ran = ui::RunStatements(this, [&] {
        // Table and column are the dialog's own names, never the sheet's.
        const QString sql =
            QStringLiteral("select count(*) from %1 where %2 = :%2").arg(check.table, check.column);
        for (int i : keyedRows()) {
            const QString key = xls::cellText(ADOQuery1.rows[i].value(m_keyColumn));
            if (db::scalar(DM1()->ADOConnection1, sql, {{check.column, key.trimmed()}}).toInt() > 0)
                stored << key;
        }
    });
    if (!ran) return false;
    if (stored.isEmpty()) return true;
    ui::ShowKeysWarning(this,
                        QStringLiteral("请您认真核对，表格中") + check.keyWord +
                            QStringLiteral("在软件中已经存在的是："),
                        stored,
                        QStringLiteral("请把重复的删除，保证表格里的") + check.keyWord +
                            QStringLiteral("跟软件原有的") + check.keyWord +
                            QStringLiteral("没有重复，然后重新导入。"));
    return false;
}

// The rows are one save. Every cell was checked before the first write, so
// a statement that fails comes from the engine (a full disk, a locked file):
// the whole import is rolled back, which the message says, and the corrected
// sheet imports again without leftovers.
void ExcelImportDialog::WriteRows() {
    // save lives inside the try, so it is destroyed during unwinding before the handler rethrows.
    // The new error keeps the detail and carries the withNothingSaved text.
    try {
        db::SaveInTransaction save(DM1()->ADOConnection1);
        BeforeRows();
        for (const ExcelRow& row : KeyedSheetRows()) WriteRow(row);
        AfterRows();
        save.commit();
    } catch (const db::DbError& error) {
        throw db::DbError(db::withNothingSaved(error.message()), error.detail());
    }
}
