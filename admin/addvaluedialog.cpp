/*
 * A dialog that adds one value, or a pair of values, to a reference list table whose name and
 * columns come from the AddValueTexts it is built with. It shows one or two line edits, and the
 * field at position i fills column i. Save trims the fields and refuses any empty one. It then
 * counts rows matching every column to refuse duplicates, inserts inside a transaction and reloads
 * the list. Afterwards the fields are cleared so the next value can be typed without reopening.
 */
#include "admin/addvaluedialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// Joins one equality test per column with "and", each bound to a parameter named after the column;
// for columns {"a","b"} the result is "[a] = :a and [b] = :b".
QString columnsCondition(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns) parts << QStringLiteral("[%1] = :%1").arg(column);
    return parts.join(QStringLiteral(" and "));
}

// Pairs columns with values by position; a column with no value at its index gets an empty string
// from QStringList::value.
QVariantMap columnsParams(const QStringList& columns, const QStringList& values) {
    QVariantMap params;
    for (int i = 0; i < columns.size(); ++i) params.insert(columns[i], values.value(i));
    return params;
}

}  // namespace

AddValueDialog::AddValueDialog(AddValueTexts texts, QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Dialog), m_texts(std::move(texts)) {
    KeepEntriesOnEscape();
    setObjectName(m_texts.instance);
    setWindowTitle(m_texts.caption);
    GroupBox1 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"), m_texts.groupTitle);
    auto* form = new QFormLayout(GroupBox1);
    Edit1 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit1"));
    form->addRow(m_texts.labels.value(0), Edit1);
    // A second field exists only when at least two labels are given; labels beyond the second are
    // ignored.
    if (m_texts.labels.size() > 1) {
        Edit2 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit2"));
        form->addRow(m_texts.labels.value(1), Edit2);
    }
    saveButton = ui::Named<QPushButton>(this, m_texts.saveButton, QStringLiteral("保存"));
    exitButton = ui::Named<QPushButton>(this, m_texts.exitButton, QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* buttons = ui::ButtonRow({saveButton, exitButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Enter moves from field to field and finally to the save button.
    if (Edit2)
        ui::EnterChain({Edit1, Edit2, saveButton});
    else
        ui::EnterToNext(Edit1, saveButton);
    connect(saveButton, &QPushButton::clicked, this, &AddValueDialog::SaveClick);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);
}

// The order here is the column order: trimFields returns values in this order and columnsParams
// matches them to columns by index.
QList<QLineEdit*> AddValueDialog::fields() const {
    QList<QLineEdit*> list{Edit1};
    if (Edit2) list << Edit2;
    return list;
}

// Every showing starts with empty fields and the cursor in the first one.
void AddValueDialog::FormShow() { ClearAndFocus(); }

void AddValueDialog::ClearAndFocus() {
    for (QLineEdit* field : fields()) field->clear();
    Edit1->setFocus();
}

QStringList AddValueDialog::trimFields() {
    QStringList values;
    for (QLineEdit* field : fields()) {
        // The trimmed text is written back into the field, so the field shows exactly what is
        // checked and stored.
        field->setText(field->text().trimmed());
        values << field->text();
    }
    return values;
}

bool AddValueDialog::valueExists(const QStringList& values) const {
    const QStringList& columns = m_texts.list->columns;
    const QString sql = QStringLiteral("select count(*) from [%1] where %2")
                            .arg(m_texts.list->table, columnsCondition(columns));
    return db::scalar(DM1()->ADOConnection1, sql, columnsParams(columns, values)).toInt() > 0;
}

void AddValueDialog::insertValue(const QStringList& values) {
    const QStringList& columns = m_texts.list->columns;
    QStringList names, params;
    for (const QString& column : columns) {
        names << QStringLiteral("[%1]").arg(column);
        params << QLatin1Char(':') + column;
    }
    const QString sql =
        QStringLiteral("insert into [%1] (%2) values (%3)")
            .arg(m_texts.list->table, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    db::exec(DM1()->ADOConnection1, sql, columnsParams(columns, values));
}

void AddValueDialog::SaveClick() {
    const QStringList values = trimFields();
    // After trimming, a field holding only spaces counts as empty.
    if (values.contains(QString())) {
        ui::ShowError(this, m_texts.emptyText);
        Edit1->setFocus();
        return;
    }
    bool exists = false;
    // When the count query fails, the save stops here and nothing is inserted.
    if (!ui::RunStatements(this, [&] { exists = valueExists(values); })) return;
    if (exists) {
        ui::ShowError(this, m_texts.duplicateText);
        ClearAndFocus();
        return;
    }
    // The commit is reached only after insertValue returns, so a failing insert never commits.
    const bool saved = ui::RunSave(this, [&] {
        db::SaveInTransaction save(DM1()->ADOConnection1);
        insertValue(values);
        save.commit();
    });
    if (!saved) return;
    ui::AutoCloseTip(this, Timerguanbi, m_texts.successText);
    // A failed reload does not undo the stored value, and the dialog stays open either way.
    ui::RunStatements(this, [&] { ReloadList(*m_texts.list); });
    ClearAndFocus();
}
