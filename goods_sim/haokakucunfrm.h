#pragma once

#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// The SIM stock list: the cards in stock (DM1.ADOQuery6, shared with the
// stock query's SIM tab) by operator and store room, their export, the
// delete of one card or of the whole SIM stock, and the record window.
class Thaokakucun : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokakucun(QWidget* parent = nullptr);

    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;  // "修改库存号卡信息/更换仓库"
    QAction* N2;  // "删除本条库存信息"
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn3;
    QPushButton* BitBtn5;
    QPushButton* BitBtn2;
    QPushButton* BitBtn6;
    QPushButton* BitBtn1;
    QCheckBox* CheckBox5;
    QLineEdit* Edit1;  // the operator
    QTimer* Timerguanbi;

    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn6Click();
    void N1Click();

  protected:
    void FormShow() override;

  private:
    void buildLayout();
    void setUpGrid();
    void connectHandlers();
};
