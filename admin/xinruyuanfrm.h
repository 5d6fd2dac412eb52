/*
 * Declares the stock-in reason dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增入库原因"
class Txinruyuan : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinruyuan(QWidget* parent = nullptr);
};
