#pragma once

#include "aftersales/returnexchange.h"

// "采购退货操作": the current phone of the purchase list goes back to its
// supplier; its stock row goes and the log keeps the return.
class Tcaigoutuihuo : public ReturnDialog {
    Q_OBJECT
  public:
    explicit Tcaigoutuihuo(QWidget* parent = nullptr);

    void BitBtn1Click() override;

  protected:
    void FormShow() override;

  private:
    void writeReturn();
};
