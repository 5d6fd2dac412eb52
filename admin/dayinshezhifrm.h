#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
namespace ui {
class RadioGroup;
}

// The shop-wide settings: shop name, scrolling text, the slip foot, paper,
// preview and the two tips. A save re-titles the main window.
class Tdayinshezhi : public ui::Form {
    Q_OBJECT
  public:
    explicit Tdayinshezhi(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    ui::RadioGroup* RadioGroup1;
    ui::RadioGroup* RadioGroup2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
    bool WriteKeys();
};
