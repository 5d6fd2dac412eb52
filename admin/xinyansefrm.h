/*
 * Declares the colour dialog, which its constructor configures entirely.
 */
#pragma once

#include "admin/addvaluedialog.h"

// "新增颜色"
class Txinyanse : public AddValueDialog {
    Q_OBJECT
  public:
    explicit Txinyanse(QWidget* parent = nullptr);
};
