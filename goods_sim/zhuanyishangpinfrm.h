#pragma once

#include "common/goodsstock.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

// "库房之间转移商品": units of the goods list's current item moved from its
// store room into another one. The target gets a row of its own with the
// item's prices, or adds the units to the row it has; the source may go
// below zero. A move writes no history.
class Tzhuanyishangpin : public ui::Form {
    Q_OBJECT
  public:
    explicit Tzhuanyishangpin(QWidget* parent = nullptr);

    QLineEdit* Edit1;      // "商品编号(条形码)"
    QLineEdit* Edit2;      // "商品名称"
    QLineEdit* Edit3;      // "当前库房"
    QLineEdit* Edit4;      // the quantity in that store room
    QComboBox* ComboBox1;  // the target store room
    QLineEdit* Edit5;      // "转出数量"
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QTimer* Timerguanbi;

    void BitBtn2Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void connectHandlers();
    void trimFields();
    bool checkFields();
    void moveUnits(double quantity);

    GoodsStockRow m_moved;  // the list's row as the dialog opened
};
