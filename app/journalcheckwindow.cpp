/*
 * Shows a small dialog with a label and a percentage bar while the database layer checks a journal
 * during an open. The constructor installs this window as the journal-check listener, and the
 * destructor puts the previous listener back, so the window must live for as long as the open it
 * watches. The check calls checkStarted, then checkAdvanced as pages are read, then checkEnded.
 */
#include "app/journalcheckwindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/form.h"

JournalCheckWindow::JournalCheckWindow()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("journalCheck"));
    setWindowTitle(QStringLiteral("检查数据库"));
    auto* layout = new QVBoxLayout(this);
    Label1 = ui::Named<QLabel>(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral(
        "上次保存数据时程序被意外中断，正在检查数据库并恢复到保存前的状态，请稍候……"));
    Label1->setWordWrap(true);
    ProgressBar1 = ui::Named<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    setFixedWidth(420);
    // The listener that was in place before is kept here, and the destructor restores it.
    m_before = db::setJournalCheckListener(this);
}

JournalCheckWindow::~JournalCheckWindow() { db::setJournalCheckListener(m_before); }

void JournalCheckWindow::checkStarted() {
    ProgressBar1->setValue(0);
    show();
    // Painted before the check holds the start for a while.
    QApplication::processEvents();
}

// The check reads each page about once; the playback after it is short.
void JournalCheckWindow::checkAdvanced(qint64 pagesRead, qint64 pages) {
    // Guards the division below: a zero or negative page count leaves the bar as it is.
    if (pages <= 0) return;
    // Capped at 99 so the bar reaches 100 only in checkEnded; for example, 250 of 300 pages gives
    // 25000 / 300 = 83.
    const int percent = int(std::min<qint64>(99, pagesRead * 100 / pages));
    // Returning on an unchanged value limits the repaint through processEvents to about one per
    // percent.
    if (percent == ProgressBar1->value()) return;
    ProgressBar1->setValue(percent);
    QApplication::processEvents();
}

void JournalCheckWindow::checkEnded() {
    ProgressBar1->setValue(100);
    hide();
}
