#pragma once

#include <QString>

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTimer;

namespace ui {
class CheckedRowsModel;
class DataGrid;
}  // namespace ui

// "提醒": the members whose Gregorian or lunar birthday falls today or in the
// next days (DM1.ADOQuery58), the phones in stock for longer than a number
// of months (ADOQuery59) and the goods at or below a stock threshold
// (ADOQuery60). Its hidden button "生日短信" sends today's birthday greetings
// without waiting for the SMS service and records the day once they went
// out; the main window clicks it after start-up, also while the window was
// never shown.
class Tshengri : public ui::Form {
    Q_OBJECT
  public:
    explicit Tshengri(QWidget* parent = nullptr);

    QTabWidget* RzPageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QCheckBox* CheckBox1;
    QTimer* Timerguanbi;

    // Tab "会员生日提醒".
    QPushButton* BitBtn6;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn5;
    QPushButton* BitBtn3;
    QLabel* Label3;
    QLabel* Label4;
    ui::DataGrid* DBGridEh1;
    QPushButton* SpeedButton1;
    QTableView* DBAdvListView1;

    // Tab "手机入库时间提醒".
    QComboBox* ComboBox1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn8;
    ui::DataGrid* DBGridEh2;

    // Tab "商品库存数量警戒提醒".
    QLineEdit* Edit5;
    QPushButton* BitBtn7;
    QPushButton* BitBtn9;
    ui::DataGrid* DBGridEh3;

    // The "M-d" text of 会员生日 for a lunar month text and day text as
    // LunarMonthText and LunarDayText give them; a leap month counts as its
    // plain month. Empty when either text names nothing.
    QString LunarTextToMonthDay(const QString& monthText, const QString& dayText) const;

    void BitBtn6Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void ListOverduePhones();
    void ListLowStock();
    void SpeedButton1Click();

    bool isChecked(int row) const;

  protected:
    void FormShow() override;
    void FormClose() override;

  private:
    QWidget* buildBirthdayTab();
    QWidget* buildPhoneTab();
    QWidget* buildGoodsTab();
    void setUpGrids();
    void setUpCheckList();
    void connectHandlers();
    void readSettings();
    void fillMonthCounts();
    void listBirthdays(int days);
    void sendBirthdayGreetings();

    ui::CheckedRowsModel* m_checks;
};
