#pragma once

#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// The phones in repair (DM1.ADOQuery15): a search by one column, the pick-up
// of the chosen phone, the reminder SMS to its customer and the deletion of
// a repair by the administrator.
class Tquji : public ui::Form {
    Q_OBJECT
  public:
    explicit Tquji(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn9;
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N3;
    QAction* N1;
    QLineEdit* Edit11;  // the operator
    QTimer* Timerguanbi;

    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn9Click();
    void BitBtn1Click();
    void N3Click();

  protected:
    void FormShow() override;

  private:
    // The repair a command acts on, taken from the list when it starts.
    struct ChosenRepair {
        QString number;
        QString phone;
        QString customer;
    };

    void buildControls();
    void setUpGrid();
    void connectHandlers();
    bool chosenRepair(ChosenRepair* repair) const;
    void showWholeList();
    void fillPickUpDialog() const;
};
