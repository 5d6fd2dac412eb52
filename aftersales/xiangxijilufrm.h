#pragma once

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

// "会员积分增减历史记录": the points ledger 流水记录 (DM1.ADOQuery38) by date
// range and by a text in one column, its export, and the delete of a
// redemption row, whose points go back to the member in the same save.
class Txiangxijilu : public ui::Form {
    Q_OBJECT
  public:
    explicit Txiangxijilu(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn6;
    QPushButton* BitBtn3;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QTimer* Timerguanbi;

    void BitBtn2Click();
    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void setUpGrid();
    void connectHandlers();
    bool deletionAllowed();
    bool deleteCurrentRow();
};
