#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ui {
class DropDownBox;
class RadioGroup;
}  // namespace ui

// The daily income and expense entry: one entry of 日常支出记录 and its row
// of the cash book 收支记录, saved together.
class Tchichu : public ui::Form {
    Q_OBJECT
  public:
    explicit Tchichu(QWidget* parent = nullptr);

    ui::RadioGroup* RadioGroup1;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit1;
    ui::DropDownBox* ComboBox1;
    QPlainTextEdit* Memo1;
    QLabel* Label2;  // the amount
    QLabel* Label3;  // the person
    QLabel* Label4;  // the note
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

    void RadioGroup1Click();
    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    bool isExpense() const;
    void showLabelsOfKind();
    void emptyFields();
    bool fieldsGiven();
    void saveEntry();
};
