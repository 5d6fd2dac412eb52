#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/ui/form.h"

class QAction;
class QGroupBox;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class DataGrid;
}

// What the phone returns and exchanges share: the row each of them writes
// into the log 退换记录, the strict reading of a price, and the shape of
// their two lists.

// One row of 退换记录. A price left null is not written; texts are written
// as given.
struct ReturnLogRow {
    QString category;  // 类别
    QString serial;    // 串码 ... 当前库: the phone returned or given back
    QString model;
    QString kit;
    QString colour;
    QString supplier;
    QVariant purchasePrice;  // 进价
    QVariant floorPrice;     // 底价
    QVariant salePrice;      // 售价
    QString storeRoom;
    QString newSerial;  // 新串码 ... 新售价: the phone taken in exchange
    QString newModel;
    QString newKit;
    QString newColour;
    QString newSupplier;
    QVariant newPurchasePrice;
    QVariant newFloorPrice;
    QVariant newSalePrice;
    QString card;      // 会员卡号
    QString customer;  // 顾客名称
    QString phone;     // 联系电话
    QString note;      // 备注
    QString operatorName;
};

// Writes the row dated today at the time of day now, inside the caller's
// save; throws db::DbError when the statement fails.
void WriteReturnLog(const ReturnLogRow& row);

// The cash-book row of a sales return or exchange (收支记录, today, now),
// inside the caller's save. The member's points are booked apart.
void BookReturnCash(const QString& category, double amount, const QString& account,
                    const QString& customer, const QString& operatorName);

// The number `text` stands for; an empty text, one that is no number or one
// larger than a shop books throws db::DbError naming the field `title` and
// the text.
double PriceOf(const QString& text, const QString& title);
// The same, but an empty text stands for no price (null).
QVariant PriceOrNull(const QString& text, const QString& title);

// The fields of the dialogs: a labelled field, a group of them in two
// columns, and fields filled from the current row of a list.
struct LabelledField {
    const char* label;
    QLineEdit* field;
};
QLineEdit* ReadOnlyField(QWidget* parent, const char* name);
QGroupBox* FieldGroup(const QString& title, const QList<LabelledField>& fields);
struct FieldSource {
    QLineEdit* field;
    const char* column;
};
void FillFromCurrentRow(const db::Query* list, const QList<FieldSource>& fields);

class ReturnList;

// The frame of the return and exchange dialogs: the phone's read-only
// fields (Edit1 串码, Edit2 机型, Edit3 配件, Edit4 颜色, Edit5 供应商, Edit9
// 当前库, with 进价 Edit6 and 底价 Edit8 hidden), the note Edit18 (Enter
// goes to the save button), the save BitBtn1 and BitBtn4 "退出".
class ReturnDialog : public ui::Form {
    Q_OBJECT
  public:
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit9;
    QLineEdit* Edit6;  // 进价
    QLineEdit* Edit8;  // 底价
    QLineEdit* Edit18;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QTimer* Timerguanbi;

    virtual void BitBtn1Click() = 0;

  protected:
    ReturnDialog(QWidget* parent, const char* name, const char* title, const char* saveCaption);

    // The groups of fields from the top, then the note and the buttons.
    void layOut(std::initializer_list<QWidget*> groups);
    // The phone's texts and the note into `log`: the purchase side writes
    // them trimmed, the sales side as the sale line holds them.
    enum class Texts { Trimmed, AsShown };
    void describePhone(ReturnLogRow& log, Texts texts) const;
    // Runs `write` as one save; after its commit reopens `list`, shows `tip`
    // and closes. A failed save leaves the dialog open.
    void saveThenClose(const std::function<void()>& write, ReturnList* list, const QString& tip);
};

// The list of a return or exchange: a list query of the data module shown
// in DBGridEh1, the window's own filters and "查询" (BitBtn1), a quick
// search in Edit4, a refresh with the last statement, and the action button
// BitBtn5 (also the grid's popup item N1), whose caption is the mode the
// main window set: each mode opens its own dialog on the current row; a
// serial read by a scanner opens it at once on that phone. The hidden
// operator field gives the dialogs their 经手人.
class ReturnList : public ui::Form {
    Q_OBJECT
  public:
    QLineEdit* Edit4;
    QPushButton* BitBtn1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QTimer* Timerguanbi;

    // The caption, BitBtn5 and N1 read `mode`, one of the two modes.
    void SetMode(const QString& mode);
    QString OperatorName() const;
    // Reopens the list with its last statement and parameters.
    void Refresh();

    virtual void BitBtn1Click() = 0;
    virtual void Edit4Change() = 0;
    void BitBtn5Click();
    // A scanner's read, wherever the focus was: the quick search finds the
    // phone of that serial and the mode's dialog opens on it at once.
    void ScanSerial(const QString& read);

  protected:
    struct Action {
        QString mode;
        std::function<ui::Form*()> dialog;
    };
    struct Shape {
        const char* name;     // objectName of the window
        const char* caption;  // the design caption, before a mode is set
        const char* searchHint;
        const char* listTitle;
        const char* refreshName;   // BitBtn8, BitBtn2
        const char* operatorName;  // Edit3, Edit2
        db::DataSource* source;
        QList<Action> actions;
        bool onlyWithCurrentRow;  // the action does nothing on an empty list
        const char* table;        // the table listed, whose 串码 a scanned serial names
        const char* scanRefusal;  // names a serial read that the table does not hold
    };

    ReturnList(QWidget* parent, const Shape& shape);

    QPushButton* refreshButton() const { return m_refresh; }
    QLineEdit* operatorField() const { return m_operator; }
    db::Query* list() const;
    // Filters at the top, then the buttons, the quick search and the grid.
    void layOut(QLayout* filters);

  private:
    void connectHandlers();

    Shape m_shape;
    QPushButton* m_refresh;
    QLineEdit* m_operator;
};
