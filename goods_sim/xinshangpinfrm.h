#pragma once

#include "common/goodsstock.h"
#include "common/slipnumbers.h"
#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class DropDownBox;
}

// "增加新商品": a new item enters the stock of one store room with its first
// units. The same code may stand in other store rooms, never twice in one.
class Txinshangpin : public ui::Form {
    Q_OBJECT
  public:
    explicit Txinshangpin(QWidget* parent = nullptr);

    QComboBox* ComboBox3;  // "当前库房"
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit1;            // "商品编号(条形码)"
    ui::DropDownBox* ComboBox4;  // "商品类别"
    QLineEdit* Edit2;            // "商品名称"
    ui::DropDownBox* ComboBox1;  // "单位"
    QLineEdit* Edit3;            // "进价"
    QLineEdit* Edit4;            // "售价"
    QLineEdit* Edit6;            // "设定提成"
    QLineEdit* Edit5;            // "入库数量"
    ui::DropDownBox* ComboBox2;  // "备注"
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

    void Edit1Exit();
    void BitBtn1Click();
    // A scanner's read, wherever the focus was: the new item's code.
    void ScanCode(const QString& read);

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void connectHandlers();
    bool codeAccepted();
    void trimFields();
    bool requiredFieldsFilled();
    bool codeInStoreRoom(bool* found);
    QList<NumberField> numberFields() const;
    GoodsStockIn entered() const;
    void clearEntry();
};
