/*
 * Declares the supplier dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增供应商"
class Txinjgongying : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinjgongying(QWidget* parent = nullptr);
};
