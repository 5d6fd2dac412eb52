#pragma once

#include "admin/operatoreditform.h"

// "新增操作人员": adds an operator with a password and rights in one save.
// The ticks and "全选"/"全清" stay as they were for the next operator.
class Txincaozuo : public OperatorEditForm {
    Q_OBJECT
  public:
    explicit Txincaozuo(QWidget* parent = nullptr);

  protected:
    void FormShow() override;
    void BitBtn4Click() override;

  private:
    void Edit1Exit();
    bool OperatorExists(const QString& name);
};
