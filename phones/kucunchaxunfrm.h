#pragma once

#include "common/stockfilter.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
}

// The stock query: phones (DM1.ADOQuery26), goods (ADOQuery2) and SIM cards
// (ADOQuery6) in stock, one tab each, with the upkeep of single phones. It
// is docked into the main window's third tab and resets itself each time it
// is docked.
class Tkucunchaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Tkucunchaxun(QWidget* parent = nullptr);

    QTabWidget* RzPageControl1;

    // Tab "手机库存查询".
    QLineEdit* Edit5;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn17;
    QPushButton* BitBtn18;
    QPushButton* BitBtn6;
    QLineEdit* Edit9;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N3;
    QAction* N1;
    QAction* N9;
    QAction* N5;

    // Tab "商品库存查询".
    QLineEdit* Edit2;
    QToolButton* SpeedButton1;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* BitBtn9;
    QPushButton* BitBtn16;
    QPushButton* BitBtn10;
    ui::DataGrid* DBGridEh2;
    QMenu* PopupMenu2;
    QAction* N6;

    // Tab "号卡库存查询".
    QComboBox* ComboBox2;
    QComboBox* ComboBox5;
    QPushButton* BitBtn13;
    QPushButton* BitBtn14;
    QPushButton* BitBtn15;
    QPushButton* BitBtn11;
    QPushButton* BitBtn12;
    ui::DataGrid* DBGridEh3;
    QMenu* PopupMenu3;
    QAction* MenuItem1;
    QAction* N8;

    QCheckBox* CheckBox5;
    QLineEdit* Edit6;  // the operator
    QTimer* Timerguanbi;

    // The phone list's filter boxes, for FilterStockRows.
    StockFilter PhoneFilter() const;

    void Edit5Change();
    void BitBtn1Click();
    void ComboBox3Select();
    void Edit2Change();
    void SumGoodsStock();
    void BitBtn13Click();
    void BitBtn14Click();
    void BitBtn4Click();
    void BitBtn17Click();
    void BitBtn9Click();
    void BitBtn11Click();
    void MenuItem1Click();
    void BitBtn18Click();
    void N3Click();
    void N9Click();

  protected:
    void FormShow() override;
    void RefreshLists() override;

  private:
    QWidget* buildPhoneTab();
    QWidget* buildGoodsTab();
    QWidget* buildSimTab();
    void setUpGrids();
    void connectHandlers();
    void exitTab();
    void fillRoomBox();
    void fillSimBoxes();
};
