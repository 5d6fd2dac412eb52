#pragma once

#include "platform/ui/form.h"

class QDateEdit;
class QPushButton;
class QTimer;

// Deletes the history before a chosen day; the day itself is kept.
class Tzhengli : public ui::Form {
    Q_OBJECT
  public:
    explicit Tzhengli(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

  private:
    void BitBtn1Click();
    void DeleteHistory();
};
