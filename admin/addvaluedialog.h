#pragma once

#include <QStringList>

#include "common/referencelists.h"
#include "platform/ui/form.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

// What one add dialog says and where it writes.
struct AddValueTexts {
    QString instance;  // objectName
    QString caption;
    QString groupTitle;  // the group box's caption (mostly none)
    QStringList labels;  // one label per field
    const ReferenceList* list;
    QString emptyText;
    QString duplicateText;
    QString successText;
    QString saveButton = QStringLiteral("BitBtn1");
    QString exitButton = QStringLiteral("BitBtn3");
};

// The add dialog of a reference list: one field (two for brand and model),
// "保存" and "退出". A save stores the trimmed value once, reloads the list
// and leaves the dialog open for the next value.
class AddValueDialog : public ui::Form {
    Q_OBJECT
  public:
    explicit AddValueDialog(AddValueTexts texts, QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;  // brand and model only
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* exitButton = nullptr;
    QTimer* Timerguanbi = nullptr;

  protected:
    void FormShow() override;
    void SaveClick();
    void ClearAndFocus();
    const AddValueTexts& texts() const { return m_texts; }
    // True when the list already holds `values` (one per column).
    bool valueExists(const QStringList& values) const;

  private:
    QList<QLineEdit*> fields() const;
    QStringList trimFields();
    void insertValue(const QStringList& values);

    AddValueTexts m_texts;
};
