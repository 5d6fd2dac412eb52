#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QTimer;

namespace ui {
class DataGrid;
}

// The summary by model: shows what its caller put into DM1.ADOQuery37
// (fields 机型, 总数量, 总进价, 总底价, 总售价) under the caller's caption.
class Thuizong : public ui::Form {
    Q_OBJECT
  public:
    explicit Thuizong(QWidget* parent = nullptr);

    ui::DataGrid* DBGridEh1;
    QCheckBox* CheckBox5;
    QLineEdit* Edit11;  // the operator
    QTimer* Timerguanbi;
};
