#pragma once

#include "platform/ui/form.h"

class QLabel;
class QPushButton;

// The reminder at exit: another, manual backup now? `Answer` holds the choice:
// "备份", "不备份" (also when the window is closed otherwise) or "不提醒".
class Tbeifentishi : public ui::Form {
    Q_OBJECT
  public:
    explicit Tbeifentishi(QWidget* parent = nullptr);

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QString Answer;

    static inline const QString kBackup = QStringLiteral("备份");
    static inline const QString kNoBackup = QStringLiteral("不备份");
    static inline const QString kNoReminder = QStringLiteral("不提醒");

  protected:
    void FormShow() override;

  private:
    void answerWith(const QString& answer);
};
