#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTimer;

// "采购退货操作": the current phone of the purchase list goes back to its
// supplier; its stock row goes and the log keeps the return.
class Tcaigoutuihuo : public ui::Form {
    Q_OBJECT
  public:
    explicit Tcaigoutuihuo(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit9;
    QLineEdit* Edit6;  // 进价
    QLineEdit* Edit8;  // 底价
    QLineEdit* Edit18;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QTimer* Timerguanbi;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void writeReturn();
};
