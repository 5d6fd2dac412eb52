#pragma once

#include "platform/ui/entrygrid.h"
#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

// "号卡入库": up to 20 SIM cards of one store room enter stock at once, each
// keyed by its phone number. Numbers repeated in the batch or already in
// stock refuse the batch before anything is written.
class Thaokaruku : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokaruku(QWidget* parent = nullptr);

    QComboBox* ComboBox1;  // "当前库房"
    ui::EntryGrid* AdvStringGrid1;
    QMenu* PopupMenu1;
    QAction* N1;  // "删除本行"
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QLineEdit* Edit1;  // hidden: the operator, written as 经手人
    QTimer* Timerguanbi;

    enum Column {
        kNumber = 1,
        kCardNumber,
        kPurchase,
        kSale,
        kCommissionAmount,
        kCommission,
        kCarrier,
        kNote
    };

    void BitBtn1Click();
    // A scanner's read, wherever the focus was: the number of the next card.
    void ScanNumber(const QString& read);

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void setUpGrid();
    void connectHandlers();

    // The steps of the save.
    bool rowsComplete();
    bool batchEmpty() const;
    bool numbersNotRepeatedOrStored();
    void writeBatch();
};
