#pragma once

#include <QList>

#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class MemberPanel;
struct SmsSettings;

namespace ui {
class DataGrid;
class RadioGroup;
}  // namespace ui

// The phone sale slip: phones leave stock by serial, with the customer or a
// member, gifts of goods, the salesperson and the payment account; one save
// writes the slip, its lines, the cash book, the member's points and the
// gifts in one transaction, then sends the purchase SMS and offers to print.
class Tchuku : public ui::Form {
    Q_OBJECT
  public:
    explicit Tchuku(QWidget* parent = nullptr);

    QLabel* Label8;
    QComboBox* ComboBox3;
    QLineEdit* Edit6;
    QLineEdit* Edit8;
    QPushButton* BitBtn6;
    ui::EntryGrid* AdvStringGrid1;
    QMenu* PopupMenu1;
    QAction* N1;

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Edit11;
    QPushButton* BitBtn7;
    QLineEdit* Edit14;
    QLineEdit* Edit3;
    QLineEdit* Edit1;
    QLineEdit* Edit4;
    QLineEdit* Edit13;
    ui::RadioGroup* RadioGroup1;
    QDateEdit* DateTimePicker1;
    QComboBox* ComboBox5;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn11;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton3;

    // Hidden fields: the salesperson, the operator, and the printed slip's
    // title, footer, total and total in capitals.
    QLineEdit* Edit2;
    QLineEdit* Edit5;
    QLineEdit* Edit15;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit20;
    QLineEdit* Edit21;

    // The serial choice.
    QGroupBox* GroupBox3;
    ui::DataGrid* DBGridEh1;
    QToolButton* SpeedButton2;

    // The member search.
    QGroupBox* GroupBox7;
    ui::DataGrid* DBGridEh2;
    QLineEdit* Edit12;
    QPushButton* Button2;

    // The gifts and their goods picker.
    QGroupBox* GroupBox9;
    ui::EntryGrid* AdvStringGrid2;
    QMenu* PopupMenu2;
    QAction* MenuItem1;
    QToolButton* SpeedButton1;
    QGroupBox* GroupBox14;
    ui::DataGrid* DBGridEh3;
    QComboBox* ComboBox4;
    QLineEdit* Edit19;
    QPushButton* Button1;

    // The phone grid's columns.
    enum Column {
        kSerial = 1,
        kModel,
        kKit,
        kColour,
        kSupplier,
        kPurchase,
        kFloor,
        kSale,
        kReason,
        kStoreRoom,
        kCommission,
        kNote
    };
    // The gift grid's columns.
    enum GiftColumn { kGiftCode = 1, kGiftName, kGiftUnit, kGiftQuantity, kGiftRoom };

    void LookupSerial();
    void AddStockRow(const QString& serial);
    // A scanner's read, wherever the focus was: a serial typed into the scan
    // field and looked up, or, in the goods picker, the gift of that code.
    void ScanSerial(const QString& read);
    void ScanGift(const QString& read);
    void BitBtn6Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

  protected:
    void FormShow() override;
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct PhoneLine;
    struct GiftLine;

    void buildControls();
    QWidget* buildSerialChoice();
    QWidget* buildGiftPanel();
    void setUpGrids();
    void connectHandlers();
    void FormCreate();

    static QStringList giftStoreRooms();
    static QStringList reasons();
    bool reasonGiven();
    void lookUpSerial(const QString& notFound);
    void showSerialChoice();
    void TakeChosenSerial();
    bool RecomputeTotals();
    void CustomerChosen();
    void ShowGoodsPicker();
    void FilterGoods(const QString& text);
    void TakeChosenGoods();

    // The steps of the save.
    bool rowsComplete();
    bool slipEmpty() const;
    bool giftsComplete();
    bool convertLines(QList<PhoneLine>* phones, QList<GiftLine>* gifts, double* points);
    void writeSale(const QList<PhoneLine>& phones, const QList<GiftLine>& gifts, double points);
    void writeGift(const GiftLine& gift, const QString& slipNumber);
    void sendPurchaseSms(const SmsSettings& settings);
    void clearAfterSave();

    MemberPanel* m_members;
    QWidget* m_purchaseTotal = nullptr;  // "合计进价" and its "元"
    bool m_lookingUp = false;
};
