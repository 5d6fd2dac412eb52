#pragma once

#include "common/goodsstock.h"
#include "common/slipnumbers.h"
#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class DropDownBox;
}

// "增加商品库存数量": more units of items that a store room holds. An item is
// loaded by its code; its prices start from the stock row's and may be
// changed. The dialog stays open after a save for the next code.
class Tzengjiashuliang : public ui::Form {
    Q_OBJECT
  public:
    explicit Tzengjiashuliang(QWidget* parent = nullptr);

    ui::DropDownBox* ComboBox3;  // "当前库房"
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit6;  // "商品编号(条形码)": the code to look up
    QLabel* Label12;   // the hint beside it
    // "商品信息"
    QLineEdit* Edit1;  // the code of the loaded item
    QLineEdit* Edit2;
    ui::DropDownBox* ComboBox4;
    ui::DropDownBox* ComboBox1;
    QLineEdit* Edit8;
    // "本次入库信息"
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit7;
    QLineEdit* Edit5;
    ui::DropDownBox* ComboBox2;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton1;
    QTimer* Timerguanbi;

    void Edit6Exit();
    void SpeedButton2Click();
    // A scanner's read, wherever the focus was: the code of the next item.
    void ScanCode(const QString& read);

  protected:
    void FormShow() override;

  private:
    void buildControls();
    QWidget* buildItemGroup();
    QWidget* buildEntryGroup();
    void connectHandlers();
    void trimFields();
    bool storeRoomChosen();
    bool findItem(const QString& code, std::optional<GoodsStockRow>* item);
    void showItem(const GoodsStockRow& item);
    void refuseItem(const QString& text, const QString& title);
    void clearItem();
    QList<NumberField> numberFields() const;
    GoodsStockIn entered() const;
};
