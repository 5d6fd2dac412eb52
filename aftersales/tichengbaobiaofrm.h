#pragma once

#include "platform/ui/filterboxes.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class DataGrid;
}

// The salespeople's commissions: the sums of 提成 by 业务员 in the phone,
// goods and SIM sales (DM1.ADOQuery42, 43, 53) and the rows behind them
// (ADOQuery54 to 56) for the detail window.
class Ttichengbaobiao : public ui::Form {
    Q_OBJECT
  public:
    explicit Ttichengbaobiao(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    ui::DataGrid* DBGridEh1;  // phones
    ui::DataGrid* DBGridEh3;  // goods
    ui::DataGrid* DBGridEh4;  // SIM cards
    QMenu* PopupMenu1;
    QAction* N1;
    QMenu* PopupMenu2;
    QAction* N2;
    QMenu* PopupMenu3;
    QAction* N3;
    QTimer* Timerguanbi;

    void BitBtn3Click();
    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    ui::DateRange dates() const;
    void setUpGrid(ui::DataGrid* grid, db::DataSource* source, QMenu* menu, QAction* exportItem,
                   const QString& fileName);
    void sumCommissions(db::Query* sums, const QString& table, const QString& dateColumn);
    void listSales(db::Query* rows, const QString& table, const QString& columns,
                   const QString& dateColumn);
};
