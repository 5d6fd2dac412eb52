#pragma once

#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
}

// "会员档案信息管理": the member list (DM1.ADOQuery34) with its quick search,
// the new-member, modify and import windows, the delete of one member, the
// export, the points rate and the SMS to one or to picked members.
class Txinhuiyuan : public ui::Form {
    Q_OBJECT
  public:
    explicit Txinhuiyuan(QWidget* parent = nullptr);

    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N3;  // "单个会员发送短信"
    QAction* N4;  // "多个会员群发短信"
    QAction* N5;  // "修改会员信息"
    QAction* N6;  // "删除会员"
    QComboBox* ComboBox3;
    QLabel* Label10;
    QLineEdit* Edit7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QPushButton* BitBtn6;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QLineEdit* Edit2;  // the points rate
    QPushButton* BitBtn7;
    QToolButton* RzMenuButton1;
    QMenu* RzMenu1;
    QAction* N1;
    QAction* N2;
    QLineEdit* Edit1;  // the operator
    QTimer* Timerguanbi;

    void ComboBox3Select();
    void Edit7Change();
    void BitBtn8Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void N1Click();
    void N2Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildSearch();
    QLayout* buildCommands();
    void setUpGrid();
    void connectHandlers();
    bool administratorOnly();
    void listMembers(const QString& order);
    void deleteCurrentMember();
};
