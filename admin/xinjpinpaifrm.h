/*
 * Declares the brand and model dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增品牌型号"
class Txinjpinpai : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinjpinpai(QWidget* parent = nullptr);
};
