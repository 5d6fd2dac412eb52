#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QPushButton;
class QTableView;

namespace ui {
class CheckedRowsModel;
}

// The member picker of a group message ("请选择要发送短信的会员"): the members
// of DM1.ADOQuery57 (filled by the caller), each with a check box; "确定发送"
// sends the send point's text to the checked members' mobile numbers.
class Tduanxinhuiyuan : public ui::Form {
    Q_OBJECT
  public:
    explicit Tduanxinhuiyuan(QWidget* parent = nullptr);

    QTableView* DBAdvListView1;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

  protected:
    void FormShow() override;

  private:
    void CheckBox1Click(bool checked);
    void BitBtn1Click();
    void showMemberColumns();
    void fitToMembers();
    void checkAll(bool checked);

    ui::CheckedRowsModel* m_checks;
};
