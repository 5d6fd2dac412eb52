/*
 * Routes previewing and direct printing through a replaceable global PrintSeam. The default seam
 * opens the preview window modally, or prints on the system's default printer at high resolution.
 */
#include "platform/report/printseam.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/paint.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reporterror.h"

namespace report {

namespace {

class DesktopPrintSeam : public PrintSeam {
  public:
    void preview(const PreparedReport& report, QWidget* parent) override {
        PreviewWindow window(report, parent);
        window.ShowModal();
    }

    void print(const PreparedReport& report) override {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull()) throw ReportError(QStringLiteral("没有安装打印机，不能打印。"));
        QPrinter device(printer, QPrinter::HighResolution);
        PrintReport(device, report);
    }
};

DesktopPrintSeam g_desktop;
PrintSeam* g_seam = &g_desktop;

}  // namespace

PrintSeam& printSeam() { return *g_seam; }

// Null puts back the built-in desktop seam. An installed seam is not owned, so it must outlive its
// use.
void setPrintSeam(PrintSeam* seam) { g_seam = seam ? seam : &g_desktop; }

}  // namespace report
