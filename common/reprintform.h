#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

// A small window that reprints a saved slip by its number: the number field
// `Edit1`, "补打印" (`BitBtn1`, also reached by Enter) and "退出" (`BitBtn2`).
// Other windows drive it without showing it: they set Edit1 and click BitBtn1.
class ReprintForm : public ui::Form {
    Q_OBJECT
  public:
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    virtual void BitBtn1Click() = 0;

  protected:
    ReprintForm(QWidget* parent, const QString& name, const QString& title,
                const QString& numberCaption);
    void FormShow() override;
};
