#pragma once

#include "common/printslip.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;
class MemberPanel;
struct SmsSettings;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class RadioGroup;
}

// What a counter sale window gives the shared shape: its names, its grid,
// its picker, its lists and what its save writes besides its own lines.
struct CounterSaleSetup {
    QString objectName;
    QString caption;
    int tab = 0;  // the main window's tab it docks into
    QString gridGroup;

    // The grid: its columns (column 0 the row numbers), the key column whose
    // Enter looks an item up, the column whose click opens the picker, the
    // column summed into "合计金额", the column whose Enter goes on to the
    // next row and the numeric columns read strictly before the save.
    QList<ui::EntryGrid::Column> columns;
    int entryRows = 0;
    int keyColumn = 1;
    int pickerColumn = 2;
    int totalColumn = 0;
    int rowEndColumn = -1;
    QList<int> numberColumns;
    // The cells a line computes: `result` is `left` times `right`.
    struct LineProduct {
        int result;
        int left;
        int right;
    };
    QList<LineProduct> lineProducts;
    // The numeric columns that hold quantities (the others hold money).
    QList<int> quantityColumns;
    // Refuses a scanner's read that names nothing in stock (%1: the read).
    QString readRefusal;

    // The names of the controls that differ between the windows.
    QString cardField;
    QString cardHint;
    QString searchButton;
    QString memberSearchField;
    QString pickerFilter;

    // The picker.
    db::DataSource* pickerSource = nullptr;
    QList<ui::DataGrid::Column> pickerColumns;
    QString pickerHint;
    QString pickerGroup;
    QString pickerLabel;

    // Where the name and telephone lists come from.
    QString nameListSql;
    QString phoneListSql;

    // The save: the table that numbers the sale (numbered inside the save's
    // transaction), whether the member's points are booked after the lines
    // (else right after the cash-book row), the booking's 类别 and ledger
    // note, the receipt's title word and the question after the commit.
    QString saleTable;
    bool pointsAfterLines = false;
    QString category;
    QString pointsNote;
    QString titleWord;
    QString savedQuestion;

    // The receipt.
    TemplateRule receiptRule = TemplateRule::A4Else120;
    SlipTemplates receipts;
    db::Query* receiptLines = nullptr;
};

// A counter sale: a grid of lines with a picker panel over a shared query of
// the data module, the member panel, the total and its points, salesperson,
// payment account and a date only the administrator may change. The save
// runs the window's checks, writes the sale booking and the window's lines in
// one transaction, then sends the purchase SMS, asks to print and resets.
class CounterSale : public ui::Form {
    Q_OBJECT
  public:
    CounterSale(QWidget* parent, const CounterSaleSetup& setup);

    ui::EntryGrid* AdvStringGrid1;
    QMenu* PopupMenu1;
    QAction* N1;

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Edit14;
    QLineEdit* Edit1;
    QLineEdit* Edit13;
    QComboBox* ComboBox5;
    ui::RadioGroup* RadioGroup1;
    QDateEdit* DateTimePicker1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Hidden fields: the member's card class, the operator, the receipt's
    // title and footer.
    QLineEdit* Edit15;
    QLineEdit* Edit2;
    QLineEdit* Edit9;
    QLineEdit* Edit10;

    // The picker.
    QGroupBox* GroupBox1;
    ui::DataGrid* DBGridEh1;
    QPushButton* Button1;

    // The member search.
    QGroupBox* GroupBox7;
    ui::DataGrid* DBGridEh2;
    QPushButton* Button2;

    void BitBtn1Click();

  protected:
    // The tab came back: an open picker shows the stock as it is now.
    void RefreshLists() override;

    // The window's own steps.
    // Enter in the key column: the key typed there looked up.
    virtual void LookUpKey(int row) = 0;
    // Whether items can be looked up now; else says why.
    virtual bool ReadyToLookUp() { return true; }
    // The item of `key` in stock onto row `row`, the cursor in its quantity
    // or price; false, with nothing written, when stock holds none. Throws
    // db::DbError.
    virtual bool TakeKey(int row, const QString& key) = 0;
    virtual void OpenPicker() { ShowPicker(); }
    virtual void FilterPicker(const QString& text) = 0;
    // Copies record `record` of the picker's query into grid row `row`.
    virtual void TakePicked(int record, int row) = 0;
    // The checks of the save before its numbers are read, in the window's order.
    virtual bool CheckSale() = 0;
    // The window's lines, inside the save's transaction, after the cash-book row.
    virtual void WriteLines() = 0;
    // What the window resets besides the shared fields.
    virtual void ResetSale() {}
    // The sale has its number.
    virtual void SaleNumbered() {}

    // The start of every sale: the shared fields emptied, the grid titled,
    // the date today (changeable by the administrator only).
    void StartSale();
    // The cursor waits in the first row's code cell and the grid has the
    // focus: a scanner types on into it, and its Enter clicks no button.
    void waitForFirstItem();
    void ShowPicker();
    // A code or number for the picker's row, as a double click on its record
    // takes it; refused, the picker stays. True when taken.
    bool TakeIntoPickerRow(const QString& key);
    bool RecomputeTotal();
    bool SaleEmpty() const;

    QLineEdit* cardField() const { return m_cardField; }
    QLineEdit* pickerFilter() const { return m_pickerFilter; }
    QLineEdit* memberSearchField() const;
    QPushButton* searchButton() const { return m_searchButton; }
    MemberPanel* members() const { return m_members; }
    QVBoxLayout* mainLayout() const { return m_mainLayout; }
    const CounterSaleSetup& setup() const { return m_setup; }
    const QString& saleNumber() const { return m_saleNumber; }
    QString account() const;
    double points() const { return m_points; }

  private:
    void buildControls();
    QWidget* buildPicker();
    void layOut(QWidget* picker);
    void setUpGrid();
    void connectHandlers();
    void takeRead(const QString& read);
    void refilterOpenPicker();
    int nextFreeRow(int from) const;
    void takePickedRecord();
    void writeSale();
    void sendPurchaseSms(const SmsSettings& settings);
    void printReceipt();
    void clearAfterSave();

    CounterSaleSetup m_setup;
    QLineEdit* m_cardField;
    QLineEdit* m_pickerFilter;
    QPushButton* m_searchButton;
    MemberPanel* m_members;
    QVBoxLayout* m_mainLayout;
    QString m_saleNumber;
    double m_points = 0;
};
