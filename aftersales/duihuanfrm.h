#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
}

// "会员积分兑换": a member found by card or by a search spends points; the
// member's 积分 and the ledger row are one save.
class Tduihuan : public ui::Form {
    Q_OBJECT
  public:
    explicit Tduihuan(QWidget* parent = nullptr);

    QLineEdit* Edit1;  // 会员卡号
    QLineEdit* Edit2;  // 会员姓名
    QLineEdit* Edit3;  // 手机
    QLineEdit* Edit6;  // 固定电话
    QLineEdit* Edit4;  // 现有积分
    QToolButton* SpeedButton1;
    QLineEdit* Edit5;  // 兑换积分
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    QToolButton* SpeedButton2;
    QGroupBox* GroupBox6;
    ui::DataGrid* DBGridEh5;
    QLineEdit* Edit13;
    QPushButton* BitBtn10;
    QTimer* Timerguanbi;

    void LoadRedemptionMember();
    void SpeedButton1Click();
    void Edit13Change();
    void DBGridEh5DblClick();
    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    QWidget* buildMember();
    QWidget* buildRedemption();
    void buildSearchPanel();
    void connectHandlers();
    void clearMember();
    bool redemptionAllowed();
    void bookRedemption();
};
