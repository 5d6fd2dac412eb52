/*
 * Fills and reads the combo boxes and date range of a filter. A box is filled either from a string
 * list with an "all" item first, or from a paged query through AllBoxModel. AllBoxModel puts the
 * all text at row 0 and the query's rows after it, and turns the query's change and append signals
 * into model resets and row insertions. The InForce functions tell whether a box holds something
 * other than its first item.
 */
#include "platform/ui/filterboxes.h"

#include <QAbstractListModel>
#include <QCheckBox>
#include <QCompleter>
#include <QDateEdit>
#include <QIdentityProxyModel>
#include <QLineEdit>

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"

namespace ui {

namespace {

// The items of a box filled in blocks: its "全部…" item, then the rows of its
// paged query, read as the box's list scrolls down.
class AllBoxModel : public QAbstractListModel {
  public:
    AllBoxModel(const QString& allText, db::Query* values, QObject* parent)
        : QAbstractListModel(parent), m_allText(allText), m_values(values) {
        connect(values, &db::Query::aboutToChange, this, [this] { beginResetModel(); });
        connect(values, &db::Query::changed, this, [this] { endResetModel(); });
        connect(values, &db::Query::aboutToAppend, this,
                [this](int first, int last) { beginInsertRows({}, first + 1, last + 1); });
        connect(values, &db::Query::appended, this, [this] { endInsertRows(); });
    }

    db::Query* values() const { return m_values; }
    void setAllText(const QString& text) { m_allText = text; }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 1 + m_values->recordCount();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        if (index.row() == 0) return m_allText;
        return db::displayText(m_values->value(index.row() - 1, 0));
    }

    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && m_values->canFetchMore();
    }

    void fetchMore(const QModelIndex& parent) override {
        if (parent.isValid()) return;
        try {
            m_values->fetchMore();
        } catch (const db::DbError&) {
            // the list keeps the values read so far
        }
    }

  private:
    QString m_allText;
    db::Query* m_values;
};

// What the completer of such a box sees: the values read so far. Over the
// box's own model it would read the whole list at every change.
class ReadRowsOnly : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;
    bool canFetchMore(const QModelIndex&) const override { return false; }
    void fetchMore(const QModelIndex&) override {}
};

void completeFromRowsRead(QComboBox* box, QAbstractItemModel* model) {
    QCompleter* completer = box->completer();
    if (!completer) return;
    auto* rowsRead = new ReadRowsOnly(completer);
    rowsRead->setSourceModel(model);
    completer->setModel(rowsRead);
}

}  // namespace

void FillAllBoxInBlocks(QComboBox* box, const QString& allText, db::Query* values,
                        const QString& sql) {
    // A box already showing this query keeps its model. Otherwise a new model, a child of the box,
    // replaces the old one, and the completer is set to read through it.
    auto* model = dynamic_cast<AllBoxModel*>(box->model());
    if (!model || model->values() != values) {
        model = new AllBoxModel(allText, values, box);
        box->setModel(model);
        completeFromRowsRead(box, model);
    }
    model->setAllText(allText);
    // The query is closed and reopened with the new SQL on every call, even when the model is
    // kept. The box then shows the all item.
    values->close();
    values->setSql(sql);
    values->open();
    box->setCurrentIndex(0);
}

void FillAllBox(QComboBox* box, const QString& allText, const QStringList& values) {
    FillBox(box, QStringList{allText} + values);
}

bool InForceByText(const QComboBox* box) {
    // The trimmed text is compared with item 0, so typing the first item's text with extra spaces
    // counts as not in force. An empty box counts as in force.
    return box->count() == 0 || box->currentText().trimmed() != box->itemText(0);
}

bool InForceBySelection(const QComboBox* box) {
    // A different index, a different text or a typed edit all count, even an edit whose text
    // matches item 0's.
    return box->count() == 0 || box->currentIndex() != 0 ||
           box->currentText() != box->itemText(0) ||
           (box->lineEdit() && box->lineEdit()->isModified());
}

QString TrimBack(QComboBox* box) {
    const QString text = box->currentText().trimmed();
    if (box->isEditable() && box->currentText() != text) box->setEditText(text);
    return text;
}

void FillFieldBox(QComboBox* box, const FieldList& fields) {
    QStringList texts;
    for (const FieldEntry& field : fields) texts << field.text;
    FillBox(box, texts);
}

QString ColumnOf(const QComboBox* box, const FieldList& fields) {
    const int index = box->currentIndex();
    // The box must hold the fields' texts in the same order as FillFieldBox puts them. With no
    // selection, or an index past the list, the result is an empty column.
    if (index < 0 || index >= fields.size()) return {};
    return fields[index].column;
}

void FillBox(QComboBox* box, const QStringList& items) {
    box->clear();
    box->addItems(items);
    if (box->count() > 0) box->setCurrentIndex(0);
}

bool DateRange::inForce() const { return !allDates->isChecked(); }

QDate DateRange::first() const { return from->date(); }

QDate DateRange::last() const { return to->date(); }

void DateRange::reset(const QDate& day) const {
    from->setDate(day);
    to->setDate(day);
    // Resetting checks "all dates", so the range is not in force until the user unchecks it.
    allDates->setChecked(true);
}

}  // namespace ui
