/*
 * Declares the flexible sales query window as a ui::Form whose controls are all public pointer
 * members, grouped below by tab; each tab pairs date pickers, combo boxes and check boxes with
 * query buttons, one or more ui::DataGrid views and a popup menu. The private build and set-up
 * methods, connectHandlers and the fill helpers are declared alongside the public handler methods
 * that answer clicks, text changes and selections.
 */
#pragma once

#include "common/salesfilters.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
class RadioGroup;
}  // namespace ui

// The flexible sales query: phone sale lines (DM1.ADOQuery45), goods sale
// lines (ADOQuery3) and SIM sales (ADOQuery7), one tab each, filtered and
// totalled with their gross profit; the gift list and the reprint of a phone
// sale slip; the returns of goods and SIM sale lines.
class Tchukulinghuochaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Tchukulinghuochaxun(QWidget* parent = nullptr);

    // Every control pointer is public, so other code can read or set these widgets directly.
    // PageControl1 is the one tab widget, and CheckBox5 is declared outside the per-tab groups.
    QTabWidget* PageControl1;
    QCheckBox* CheckBox5;

    // Tab "手机出库/销售情况查询".
    QWidget* TabSheet1;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox6;
    QComboBox* ComboBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox2;
    QComboBox* ComboBox4;
    QComboBox* ComboBox9;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn18;
    QPushButton* BitBtn6;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit1;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit13;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu4;
    QAction* N6;
    QAction* N8;
    QGroupBox* GroupBox14;
    ui::DataGrid* DBGridEh4;
    QToolButton* SpeedButton1;
    QLabel* Label35;
    QLineEdit* Edit11;  // the operator
    QLineEdit* Edit14;  // the report title

    // Tab "商品销售情况查询".
    QWidget* TabSheet2;
    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QCheckBox* CheckBox7;
    QComboBox* ComboBox7;
    QComboBox* ComboBox5;
    QCheckBox* CheckBox3;
    ui::RadioGroup* RadioGroup1;
    QPushButton* BitBtn11;
    QPushButton* BitBtn14;
    QPushButton* BitBtn15;
    QPushButton* BitBtn9;
    QPushButton* BitBtn3;
    QLineEdit* Edit6;
    ui::DataGrid* DBGridEh2;
    QMenu* PopupMenu3;
    QAction* MenuItem6;

    // Tab "号卡销售情况查询".
    QWidget* TabSheet3;
    QDateEdit* DateTimePicker5;
    QDateEdit* DateTimePicker6;
    QCheckBox* CheckBox8;
    QComboBox* ComboBox8;
    QComboBox* ComboBox6;
    QCheckBox* CheckBox4;
    QPushButton* BitBtn12;
    QPushButton* BitBtn13;
    QLineEdit* Edit12;
    QPushButton* BitBtn8;
    QPushButton* BitBtn10;
    QPushButton* BitBtn7;
    QLineEdit* Edit7;
    ui::DataGrid* DBGridEh3;
    QMenu* PopupMenu1;
    QAction* N1;

    QTimer* Timerguanbi;

    // Both return the filter types from common/salesfilters.h and are const, so building a filter
    // cannot change the form's members.
    GoodsSalesFilter GoodsFilter() const;
    SimSalesFilter SimFilter() const;

    // The handlers are ordinary member functions, not declared slots, so only function-pointer or
    // lambda connects can reach them; string-based SIGNAL/SLOT connects cannot.
    void BitBtn1Click();
    void Edit13Change();
    void BitBtn2Click();
    void BitBtn18Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void N6Click();
    void SpeedButton1Click();
    void N8Click();
    void BitBtn11Click();
    void BitBtn14Click();
    void ComboBox7Select();
    void BitBtn15Click();
    void BitBtn9Click();
    void BitBtn12Click();
    void BitBtn13Click();
    void Edit12Change();
    void ComboBox8Select();
    void BitBtn8Click();
    void BitBtn10Click();

  protected:
    // These override ui::Form's hooks and are protected, so outside code goes through the form
    // rather than calling them itself.
    void FormShow() override;
    void FormClose() override;

  private:
    // The build helpers return a new widget or layout for their caller to place in the window.
    QWidget* buildPhoneTab();
    QLayout* buildPhoneFilters();
    QLayout* buildTotals();
    QWidget* buildGoodsTab();
    QWidget* buildSimTab();
    void setUpGrids();
    void setUpPurchasePriceSwitch();
    void connectHandlers();
    void fillPhoneLists();
    void showOtherTakings();
};
