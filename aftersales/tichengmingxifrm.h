#pragma once

#include "platform/ui/form.h"

class QAction;
class QMenu;
class QTabWidget;
class QTimer;

namespace db {
class Query;
}

namespace ui {
class DataGrid;
}

// The sale rows behind the commission sums, one tab each for phones
// (DM1.ADOQuery54), goods (ADOQuery55) and SIM cards (ADOQuery56), where
// the commission of one row can be changed.
class Ttichengmingxi : public ui::Form {
    Q_OBJECT
  public:
    explicit Ttichengmingxi(QWidget* parent = nullptr);

    QTabWidget* RzPageControl1;
    ui::DataGrid* DBGridEh1;
    ui::DataGrid* DBGridEh2;
    ui::DataGrid* DBGridEh3;
    QMenu* PopupMenu1;
    QAction* N1;  // export
    QAction* N2;  // change
    QMenu* PopupMenu2;
    QAction* N3;
    QAction* N4;
    QMenu* PopupMenu3;
    QAction* N5;
    QAction* N6;
    QTimer* Timerguanbi;

    // Where a tab's changed commission is written and which sum follows it.
    struct CommissionList {
        QString kind;  // "手机", "商品", "号卡"
        db::Query* rows;
        QString table;
        QString keyColumn;  // in the table
        QString keyField;   // in the list
        db::Query* sums;
    };
    void ChangeCommission(const CommissionList& list);

  protected:
    void FormShow() override;

  private:
    QWidget* tab(ui::DataGrid* grid);
    void setUpGrids();
    void setUpMenu(ui::DataGrid* grid, QMenu* menu, QAction* exportItem, QAction* changeItem,
                   const QString& fileName, const CommissionList& list);
};
