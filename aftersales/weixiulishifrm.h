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
class QToolButton;

namespace db {
class Query;
}

namespace ui {
class DataGrid;
struct DateRange;
}  // namespace ui

// The history of the repairs: the phones not picked up yet
// (DM1.ADOQuery16, 标志 "N") and those picked up (ADOQuery17, 标志 "Y"),
// filtered by serial, supplier and registration date; the administrator's
// deletes and the exports of both lists.
class Tweixiulishi : public ui::Form {
    Q_OBJECT
  public:
    explicit Tweixiulishi(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox3;
    QLineEdit* Edit1;
    QCheckBox* CheckBox2;
    QComboBox* ComboBox3;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn3;
    QAction* N3;
    QAction* N4;
    QAction* N1;
    QAction* N2;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N5;
    ui::DataGrid* DBGridEh2;
    QMenu* PopupMenu2;
    QAction* N6;
    QLineEdit* Edit11;  // the operator
    QTimer* Timerguanbi;

    void BitBtn4Click();
    void BitBtn5Click();
    void N3Click();
    void N4Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    QLayout* buildFilters();
    void setUpGrids();
    void connectHandlers();
    ui::DateRange dates() const;
    void listRepairs(db::Query* list, const QString& flag, bool filtered);
    bool administratorConfirms(const QString& question);

    // The menu buttons "删除记录" (N3, N4) and "导出到EXCEL" (N1, N2).
    QToolButton* m_deleteButton;
    QToolButton* m_exportButton;
};
