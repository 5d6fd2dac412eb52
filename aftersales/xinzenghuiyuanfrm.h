#pragma once

#include "aftersales/memberentry.h"

// "新增会员": one member after another; after a save the next entry keeps
// the sex, the address, both dates and the birthday choice.
class Txinzenghuiyuan : public MemberEntryForm {
    Q_OBJECT
  public:
    explicit Txinzenghuiyuan(QWidget* parent = nullptr);

    ui::DropDownBox* ComboBox4;  // 地址

    void Edit1Exit();
    void Edit3Exit();
    void BitBtn1Click();

  protected:
    void FormShow() override;
    QString addressText() const override;

  private:
    void trimFields();
    bool cardAccepted();
    bool identityBirthdayAccepted();
    void clearEntry();
};
