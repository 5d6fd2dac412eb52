#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class MemberPanel;
struct SmsSettings;

namespace ui {
class DataGrid;
class DropDownBox;
class RadioGroup;
}  // namespace ui

// The direct stock-out: one phone of the stock query's list (DM1.ADOQuery26)
// sold without a sale slip. The stock query fills the phone's fields and
// shows the window; one save writes a one-line slip, takes the phone out of
// stock, books the money and the member's points, then sends the purchase
// SMS and offers to print the slip with the sale window's templates.
class Tzhijiechuku : public ui::Form {
    Q_OBJECT
  public:
    explicit Tzhijiechuku(QWidget* parent = nullptr);

    // The phone, filled by the stock query.
    QLineEdit* Edit1;   // 串码
    QLineEdit* Edit2;   // 机型
    QLineEdit* Edit3;   // 颜色
    QLineEdit* Edit4;   // 配件
    QLineEdit* Edit5;   // 供应商
    QLineEdit* Edit6;   // 底价
    QLineEdit* Edit8;   // 进价 (hidden)
    QLineEdit* Edit13;  // 当前库

    QLineEdit* Edit7;  // 售价
    QComboBox* ComboBox1;
    QDateEdit* DateTimePicker1;
    ui::RadioGroup* RadioGroup1;
    QLineEdit* Edit9;  // the operator (hidden)
    QLabel* Label18;   // the slip number of the save (hidden)

    // Group "会员刷卡".
    QLineEdit* Edit11;
    QPushButton* BitBtn7;
    ui::DropDownBox* ComboBox2;
    ui::DropDownBox* ComboBox3;
    QLineEdit* Edit14;
    QLineEdit* Edit10;
    ui::DropDownBox* ComboBox5;

    // The member search.
    QGroupBox* GroupBox7;
    QLineEdit* Edit12;
    ui::DataGrid* DBGridEh2;
    QPushButton* Button1;

    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    struct Sale;

    void buildControls();
    QWidget* buildPhoneGroup();
    QWidget* buildMemberGroup();
    void connectHandlers();

    // The steps of the save.
    bool cardOfMember();
    bool priceGiven();
    void writeSale(const Sale& sale);
    void sendPurchaseSms(const SmsSettings& settings);
    bool printSlip();

    MemberPanel* m_members;
};
