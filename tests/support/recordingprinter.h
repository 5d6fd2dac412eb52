#pragma once

#include <QList>

#include "platform/report/prepared.h"
#include "platform/report/printseam.h"

// The printer of the tests: keeps every report previewed or printed, and
// can play a machine without a printer. Installed while it lives.
class RecordingPrinter : public report::PrintSeam {
  public:
    RecordingPrinter();
    ~RecordingPrinter() override;
    RecordingPrinter(const RecordingPrinter&) = delete;
    RecordingPrinter& operator=(const RecordingPrinter&) = delete;

    QList<report::PreparedReport> previewed;
    QList<report::PreparedReport> printed;
    bool noPrinter = false;  // print() fails as on a machine without one

    void preview(const report::PreparedReport& report, QWidget* parent) override;
    void print(const report::PreparedReport& report) override;

    int count() const { return int(m_all.size()); }
    // The report shown or printed last.
    report::PreparedReport last() const;
    void clear();

  private:
    QList<report::PreparedReport> m_all;
};
