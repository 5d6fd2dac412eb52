#pragma once

#include "aftersales/memberentry.h"

// "修改会员信息": the member of the member list's current row, changed in
// place. Rows of other tables keep the card number they were written with.
class Txiugaihuiyuan : public MemberEntryForm {
    Q_OBJECT
  public:
    explicit Txiugaihuiyuan(QWidget* parent = nullptr);

    QLineEdit* Edit4;  // 地址

    void Edit1Exit();
    void BitBtn1Click();

  protected:
    void FormShow() override;
    QString addressText() const override;

  private:
    void showMember(const db::Query* list);
    bool requiredFieldsFilled();
    bool changesAccepted();

    // The card and identity number shown, for the checks and the update.
    QString m_shownCard;
    QString m_shownIdentity;
};
