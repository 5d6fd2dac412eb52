#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class DataSource;
class Query;
}  // namespace db

// The login window, the application's main form: it is shown until an
// operator logs in, and closing it ends the program.
class TForm1 : public ui::Form {
    Q_OBJECT
  public:
    explicit TForm1(QWidget* parent = nullptr);

    QLabel* Label3;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QComboBox* DBLookupComboBox1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QLabel* Label4;
    QLabel* Label16;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Bound to the data module's connection when the window is shown.
    db::Query* ADOTable1 = nullptr;
    db::DataSource* DataSource1 = nullptr;
    db::Query* ADOQuery1 = nullptr;

  protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void Label16Click();

    void ShowTip(bool show);
    void BindData();
    bool CheckLogin();
    void StoreHashedPassword(const QString& password);
    void ShowMainWindow();

    QString m_keyValue;  // the operator chosen in the list
};

// Enables the main window's commands that `CurrentOperator` holds a right
// to; the administrator gets every one of them and "数据恢复".
void ApplyRights();
