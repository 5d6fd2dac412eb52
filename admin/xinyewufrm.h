/*
 * Declares the salesperson dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增业务员"
class Txinyewu : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinyewu(QWidget* parent = nullptr);
};
