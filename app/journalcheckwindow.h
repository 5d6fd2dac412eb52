#pragma once

#include <QWidget>

#include "platform/db/hotjournal.h"

class QLabel;
class QProgressBar;

// A small window that shows, while the start checks the journal that an
// interrupted save left beside the database, that the program is working and
// how far the check has come. It shows only while a check runs and is never
// left open: the login window follows its close.
class JournalCheckWindow : public QWidget, public db::JournalCheckListener {
    Q_OBJECT
  public:
    // Listens to the checks of the opens made while it lives.
    JournalCheckWindow();
    ~JournalCheckWindow() override;

    void checkStarted() override;
    void checkAdvanced(qint64 pagesRead, qint64 pages) override;
    void checkEnded() override;

    QLabel* Label1;
    QProgressBar* ProgressBar1;

  private:
    db::JournalCheckListener* m_before;
};
