#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

// Moves one phone in stock to another store room: its `库存资料` row only.
class Thuancangku : public ui::Form {
    Q_OBJECT
  public:
    explicit Thuancangku(QWidget* parent = nullptr);

    QLabel* Label5;  // serial
    QLabel* Label6;  // model
    QLabel* Label7;  // current store room
    QComboBox* ComboBox1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QTimer* Timerguanbi;

    void BitBtn2Click();

  protected:
    void FormShow() override;

  private:
    bool movePhone(const QString& target);
};
