#pragma once

#include <functional>

#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QToolButton;

// Opens the data set of the printed slip (DM1.ADOQuery27) on one slip's rows.
void OpenSlipData(const QString& slipNumber);

// The phone stock-in slip: batches of phones are described, their serials
// scanned into the serial list, added to the slip grid and saved as one
// stock-in in one transaction.
class Trukudan : public ui::Form {
    Q_OBJECT
  public:
    explicit Trukudan(QWidget* parent = nullptr);

    // Slip fields.
    QLabel* Label8;
    QComboBox* ComboBox1;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit7;
    QLineEdit* Edit1;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QDateEdit* DateTimePicker2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QToolButton* SpeedButton1;
    QPushButton* BitBtn4;

    // Batch entry.
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox5;
    QComboBox* ComboBox4;
    QComboBox* ComboBox6;
    QComboBox* ComboBox7;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit8;
    QSpinBox* AdvSpinEdit1;
    QComboBox* ComboBox8;
    ui::EntryGrid* AdvStringGrid2;
    QMenu* PopupMenu1;
    QAction* EXCEL1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;

    ui::EntryGrid* AdvStringGrid1;
    QMenu* PopupMenu2;
    QAction* N1;

    // The slip grid's columns.
    enum Column {
        kSerial = 1,
        kBrand,
        kModel,
        kKit,
        kColour,
        kSupplier,
        kReason,
        kPurchase,
        kSale,
        kFloor,
        kCommission,
        kDate,
        kNote
    };

    void BitBtn1Click();
    void BitBtn5Click();
    // A scanner's read, wherever the focus was: the next serial of the serial list.
    void ScanSerial(const QString& read);
    // The slip's report RMReport1 over the 入库明细 rows of one slip number,
    // previewed or printed by the setting "预览"; errors are swallowed.
    bool PrintStockInSlip(QWidget* window, const QString& slipNumber);
    void BitBtn6Click();

  protected:
    void FormShow() override;
    void FormClose() override;
    void RefreshLists() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    QWidget* buildBatchPanel();
    void setUpGrids();
    void connectHandlers();
    void FormCreate();

    void fillLists();
    void readLists(const std::function<void(QComboBox*, const QStringList&)>& fill);
    QStringList modelItems();
    void fillModels();
    QString batchModel() const;
    void LookUpLastPrices();
    void SerialListEntered();
    bool RecomputeTotals();

    // The steps of the add.
    QStringList serialsOfList(int* failedRow);
    void addModelIfNew(const QString& brand, const QString& model);
    int freeRowCount() const;
    void fillSlipRows(const QStringList& serials);

    // The steps of the save.
    bool rowsComplete();
    bool slipEmpty() const;
    void writeSlip();
    void writeRow(int row, const QString& slipNumber);
    void printAfterSave(const QString& slipNumber);
    void clearAfterSave();

    // The model (brand and model) that 进价, 底价 and 售价 were last filled
    // for, by the look-up or by typing.
    QString m_pricedModel;
};
