#pragma once

#include "common/salesfilters.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// The SIM sales query: the SIM sales (DM1.ADOQuery7, shared with the SIM tab
// of the flexible sales query) by a date range and one chosen field, their
// gross profit, the export and the return of one sale.
class Thaokaxiaoshouchaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokaxiaoshouchaxun(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker5;
    QDateEdit* DateTimePicker6;
    QCheckBox* CheckBox8;
    QComboBox* ComboBox8;
    QComboBox* ComboBox6;
    QCheckBox* CheckBox4;
    QPushButton* BitBtn3;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QLineEdit* Edit1;  // the profit
    QCheckBox* CheckBox5;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QLineEdit* Edit11;  // the operator
    QTimer* Timerguanbi;

    // The window's filter boxes, for FilterSimSales.
    SimSalesFilter Filter() const;

    void BitBtn3Click();
    void BitBtn4Click();
    void ComboBox8Select();
    void BitBtn5Click();
    void BitBtn2Click();

  protected:
    void FormShow() override;

  private:
    void buildLayout();
    void setUpGrid();
    void connectHandlers();
};
