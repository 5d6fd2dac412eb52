#pragma once

#include "admin/operatoreditform.h"

class QComboBox;

// "修改操作人员": renames the selected operator, replaces the password when
// a new one is typed and rewrites the rights, in one save.
class Txiugaicaozuoyuan : public OperatorEditForm {
    Q_OBJECT
  public:
    explicit Txiugaicaozuoyuan(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;  // holds LoadedOperatorName
    QString LoadedOperatorName;

  protected:
    void FormShow() override;
    void BitBtn4Click() override;

  private:
    bool NameTakenByOther(const QString& name);
    void SaveOperator(const QString& name, const QString& password);
};
