#pragma once

// The seam of the benchmarks: no box is shown and no dialog waits.
#include <QString>
#include <cstdio>

#include "platform/ui/seam.h"

// Answers every question with `answer` (Cancel unless set: nothing is
// printed), counts the boxes and, when `tellBoxes` is set, writes the text
// of every other box to stderr.
class QuietSeam : public ui::Seam {
  public:
    int messages = 0;
    bool answer = false;
    bool tellBoxes = false;

    bool message(QWidget*, const ui::Message& message) override {
        ++messages;
        if (tellBoxes && message.kind != ui::MessageKind::Question)
            std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return answer;
    }
    void autoCloseTip(QWidget*, QTimer*, const QString&) override { ++messages; }
    int execModal(QDialog*) override { return 0; }
    bool inputText(QWidget*, const QString&, const QString&, QString*) override { return false; }
    void shellOpen(const QString&) override {}

  protected:
    QString showOpenDialog(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    QString showSaveDialog(QWidget*, const QString&, const QString&, const QString&, const QString&,
                           QString*) override {
        return {};
    }
};
