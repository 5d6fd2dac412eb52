/*
 * Declares the accessory type dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增配件"
class Txinpeijian : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinpeijian(QWidget* parent = nullptr);
};
