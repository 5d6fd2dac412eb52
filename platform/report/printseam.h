#pragma once

class QWidget;

namespace report {

struct PreparedReport;

// Printing and previewing go through this seam, so that tests receive the
// prepared report instead of a printer or a window.
class PrintSeam {
  public:
    virtual ~PrintSeam() = default;
    // Shows the report in the preview window, modally.
    virtual void preview(const PreparedReport& report, QWidget* parent) = 0;
    // Prints at once on the default printer, without a dialog. Throws
    // ReportError when there is no printer or it refuses the job.
    virtual void print(const PreparedReport& report) = 0;
};

PrintSeam& printSeam();
// Installs `seam` (not owned); null restores the desktop implementation.
void setPrintSeam(PrintSeam* seam);

}  // namespace report
