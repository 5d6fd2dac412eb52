#pragma once

#include "admin/addvaluedialog.h"

// "新增库房": made for one use by the store-room window. Leaving the name
// field already tells when the name exists.
class Txinkufang : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinkufang(QWidget* parent = nullptr);

  private:
    void Edit1Exit();
};
