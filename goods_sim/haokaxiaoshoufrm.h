#pragma once

#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class MemberPanel;
struct SmsSettings;

namespace db {
class Query;
}

namespace ui {
class DataGrid;
class RadioGroup;
}  // namespace ui

// The SIM counter sale: SIM cards leave stock by phone number, to a customer
// or a member; one save writes the cash book, one sale row per card at its
// purchase price of the moment, takes the cards out of stock and raises the
// member's points, then sends the purchase SMS and offers a receipt.
class Thaokaxiaoshou : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokaxiaoshou(QWidget* parent = nullptr);

    ui::EntryGrid* AdvStringGrid1;
    QMenu* PopupMenu1;
    QAction* N1;

    QLineEdit* Edit11;
    QPushButton* BitBtn7;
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

    // Hidden fields: the member's card class, the operator, the sale number
    // and the receipt's title and footer.
    QLineEdit* Edit15;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit9;
    QLineEdit* Edit10;

    // The SIM picker.
    QGroupBox* GroupBox1;
    ui::DataGrid* DBGridEh1;
    QLineEdit* Edit4;
    QPushButton* Button1;

    // The member search.
    QGroupBox* GroupBox7;
    ui::DataGrid* DBGridEh2;
    QLineEdit* Edit12;
    QPushButton* Button2;

    enum Column {
        kNumber = 1,
        kCardSerial,
        kPrice,
        kCommission,
        kSalesperson,
        kBonus,
        kCarrier,
        kStoreRoom,
        kHolder,
        kAddress,
        kNote
    };

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    QWidget* buildSimPicker();
    void setUpGrid();
    void connectHandlers();
    void writeTitles();

    void LookupNumber(int row);
    void CopyCard(int row, const db::Query& card, int record);
    void ShowSimPicker();
    void FilterSims(const QString& text);
    void TakePickedSim();
    bool RecomputeTotal();

    // The steps of the save.
    bool rowsComplete();
    bool saleEmpty() const;
    bool numbersInStock();
    bool numbersUnique();
    void writeSale(double points);
    void writeCard(int row);
    void sendPurchaseSms(const SmsSettings& settings);
    void printReceipt();
    void clearAfterSave();

    MemberPanel* m_members;
};
