/*
 * Installs itself as the report print seam for its lifetime. m_all keeps the previews and prints
 * in one order, so count() and last() span both lists.
 */
#include "recordingprinter.h"

#include "platform/report/reporterror.h"

RecordingPrinter::RecordingPrinter() { report::setPrintSeam(this); }

RecordingPrinter::~RecordingPrinter() { report::setPrintSeam(nullptr); }

void RecordingPrinter::preview(const report::PreparedReport& report, QWidget*) {
    previewed.append(report);
    m_all.append(report);
}

void RecordingPrinter::print(const report::PreparedReport& report) {
    // With noPrinter set, print throws before recording, so the report lands in no list.
    if (noPrinter) throw report::ReportError(QStringLiteral("没有安装打印机，不能打印。"));
    printed.append(report);
    m_all.append(report);
}

report::PreparedReport RecordingPrinter::last() const {
    return m_all.isEmpty() ? report::PreparedReport() : m_all.last();
}

void RecordingPrinter::clear() {
    previewed.clear();
    printed.clear();
    m_all.clear();
}
