#pragma once

#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QShowEvent;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
}

// "商品库存管理": the goods in stock (DM1.ADOQuery2, shared with the stock
// query's goods tab), their search and totals, and every change of goods
// stock outside a sale: the stock-in dialogs, the edit, the move between
// store rooms and the deletes. Docked into the main window's fourth tab.
//
// The list is queried again when its tab comes to the front and when a
// window it opened closes, never while one of its commands runs; each
// command takes the list's current row when it starts.
class Tpeijiankucun : public ui::Form {
    Q_OBJECT
  public:
    explicit Tpeijiankucun(QWidget* parent = nullptr);

    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N3;
    QAction* N2;
    QAction* EXCEL1;
    QAction* N5;
    QLineEdit* Edit3;  // the search
    QToolButton* SpeedButton1;
    QCheckBox* CheckBox5;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn11;
    QPushButton* BitBtn8;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn9;
    QPushButton* BitBtn10;
    QPushButton* BitBtn6;
    QLineEdit* Edit1;  // the purchase total
    QLineEdit* Edit2;  // the sale total
    QPushButton* BitBtn7;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

    void Edit3Change();
    void BitBtn7Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn11Click();
    void BitBtn8Click();
    void BitBtn10Click();
    void BitBtn1Click();
    void BitBtn9Click();
    void BitBtn3Click();
    void BitBtn6Click();

  protected:
    void FormShow() override;
    void RefreshLists() override;

  private:
    QWidget* buildHead();
    QWidget* buildButtons();
    void setUpGrid();
    void showAllGoods();
    void connectHandlers();
    void showModalThenRefresh(ui::Form* window);

    int m_commandsRunning = 0;
};
