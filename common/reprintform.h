#pragma once

#include <optional>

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

    // "补打印": the number is trimmed; digits short of a whole slip number
    // are the number without its leading zeros ("1" is "0000000001"). The
    // slip found goes back into Edit1 and is printed; a number that finds no
    // slip is said so and nothing prints. A failing look-up prints nothing
    // and says nothing, like a failing print.
    void BitBtn1Click();

  protected:
    // `slipName` names the slip in the message of a number not found.
    ReprintForm(QWidget* parent, const QString& name, const QString& title,
                const QString& numberCaption, const QString& slipName);
    void FormShow() override;

    // Whether slip `number` has lines; may throw a database error.
    virtual bool SlipExists(const QString& number) = 0;
    // Prints slip `number`, swallowing every error.
    virtual void PrintSlipNumber(const QString& number) = 0;

  private:
    std::optional<QString> findSlip(const QString& typed);

    QString m_slipName;
};
