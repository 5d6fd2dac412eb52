#pragma once

#include "common/slipnumbers.h"
#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DropDownBox;
}

// "修改库存商品信息": the data of one item in one store room, as the goods
// stock list wrote it into the fields. The code, the store room and the
// quantity stay as they are.
class Txiugaikucun : public ui::Form {
    Q_OBJECT
  public:
    explicit Txiugaikucun(QWidget* parent = nullptr);

    QLineEdit* Edit1;            // "商品编号(条形码)"
    QComboBox* ComboBox3;        // the store room of the row (hidden)
    ui::DropDownBox* ComboBox4;  // "商品类别"
    QLineEdit* Edit2;            // "商品名称"
    ui::DropDownBox* ComboBox1;  // "商品单位"
    QLineEdit* Edit3;            // "进价"
    QLineEdit* Edit4;            // "售价"
    QLineEdit* Edit5;            // "设定提成"
    ui::DropDownBox* ComboBox2;  // "备注"
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void connectHandlers();
    void trimFields();
    QList<NumberField> numberFields() const;
    void saveItem();
};
