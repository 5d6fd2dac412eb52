/*
 * Declares the stock-out reason dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增出库原因"
class Txinchuyuan : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinchuyuan(QWidget* parent = nullptr);
};
