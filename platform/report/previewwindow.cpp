/*
 * Shows a prepared report in a scrollable, zoomable window and drives find, page setup, printing,
 * saving, loading and Excel export from it. PageView paints the pages stacked vertically with a
 * fixed pixel gap, scaling millimetres by zoom times the screen's logical DPI over 25.4, and holds
 * only a pointer to the report. PreviewWindow owns the report that pointer refers to, so loading a
 * file assigns into it and showReport must then re-point the view and reset the find state. The
 * zoom box feeds ZoomChange, which hands a fixed factor or the page-width fit to
 * PageView::setZoom; that resizes the view so the scroll area can scroll it.
 */
#include "platform/report/previewwindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/report/paint.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace report {

namespace {

constexpr int kGap = 12;         // pixels around and between pages
// Zero is never a real zoom, so fitsWidth can tell the page-width entry from the percentages by
// its data alone.
constexpr double kFitWidth = 0;  // the zoom box's value for "the page's width"

const QString kReportFilter = QStringLiteral("报表文件 (*.prp)");
const QString kXlsFilter = QStringLiteral("Excel文件 (*.xls)");

// Appends the suffix only when the path lacks it in any letter case: "a" becomes "a.prp", while
// "a.PRP" stays as it is.
QString withSuffix(QString path, const QString& suffix) {
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
    return path;
}

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Pages")); }

void PageView::setReport(const PreparedReport* report) {
    // The marks are cleared because their page and text indices belong to the previous report.
    m_report = report;
    m_markedPage = m_markedText = -1;
    resizeToPages();
}

void PageView::setZoom(double zoom) {
    m_zoom = zoom;
    resizeToPages();
}

void PageView::setMarked(int page, int text) {
    m_markedPage = page;
    m_markedText = text;
    update();
}

// At zoom 1 and 96 DPI this is 96 / 25.4 ≈ 3.78 pixels per millimetre, so a 210 mm page is about
// 794 pixels wide.
double PageView::pixelsPerMm() const { return m_zoom * logicalDpiX() / 25.4; }

QPointF PageView::pageOrigin(int page) const {
    // Adds each earlier page's scaled height plus one gap; with two 100-pixel pages, page 2 starts
    // at 12 + 112 + 112 = 236.
    double y = kGap;
    for (int p = 0; p < page; ++p) y += m_report->pages[p].size.height() * pixelsPerMm() + kGap;
    return QPointF(kGap, y);
}

QRect PageView::textRect(int page, int text) const {
    // An out-of-range page or text gives an empty rect, which paints nothing; this is what index
    // -1 yields when nothing is marked.
    if (!m_report || page < 0 || page >= m_report->pages.size()) return {};
    const auto& texts = m_report->pages[page].texts;
    if (text < 0 || text >= texts.size()) return {};
    const QRectF mm = texts[text].rect;
    const double scale = pixelsPerMm();
    return QRectF(pageOrigin(page) + mm.topLeft() * scale, mm.size() * scale).toAlignedRect();
}

void PageView::resizeToPages() {
    double width = 0;
    for (const auto& page : m_report ? m_report->pages : QList<PreparedPage>())
        width = qMax(width, page.size.width() * pixelsPerMm());
    const int pages = m_report ? int(m_report->pages.size()) : 0;
    // pageOrigin(pages) is the top of a page past the last one, so the height includes the gap
    // below the final page; the fixed size is what lets the scroll area scroll.
    setFixedSize(int(width) + 2 * kGap, int(pageOrigin(pages).y()));
    update();
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    if (!m_report) return;
    for (int p = 0; p < m_report->pages.size(); ++p) {
        const auto& page = m_report->pages[p];
        const QPointF origin = pageOrigin(p);
        painter.fillRect(QRectF(origin, page.size * pixelsPerMm()), Qt::white);
        // The highlight is filled before PaintPage so that the text is drawn over it.
        if (p == m_markedPage) painter.fillRect(textRect(p, m_markedText), QColor(255, 230, 0));
        PaintPage(painter, page, origin, pixelsPerMm());
    }
}

PreviewWindow::PreviewWindow(const PreparedReport& report, QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable),
      m_report(report),
      m_printer(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("打印预览"));
    buildControls();
    showReport();
    resize(900, 700);
}

void PreviewWindow::buildControls() {
    ZoomBox = ui::Named<QComboBox>(this, QStringLiteral("ZoomBox"));
    for (int percent : {50, 75, 100, 150, 200})
        ZoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    ZoomBox->addItem(QStringLiteral("页宽"), kFitWidth);
    // Index 2 is the 100% entry.
    ZoomBox->setCurrentIndex(2);
    FindEdit = ui::Named<QLineEdit>(this, QStringLiteral("FindEdit"));
    FindButton = ui::Named<QPushButton>(this, QStringLiteral("FindButton"), QStringLiteral("查找"));
    PageSetupButton =
        ui::Named<QPushButton>(this, QStringLiteral("PageSetupButton"), QStringLiteral("页面设置"));
    PrintButton =
        ui::Named<QPushButton>(this, QStringLiteral("PrintButton"), QStringLiteral("打印"));
    OpenButton = ui::Named<QPushButton>(this, QStringLiteral("OpenButton"), QStringLiteral("打开"));
    SaveButton = ui::Named<QPushButton>(this, QStringLiteral("SaveButton"), QStringLiteral("保存"));
    XlsButton =
        ui::Named<QPushButton>(this, QStringLiteral("XlsButton"), QStringLiteral("另存为Excel"));
    CloseButton =
        ui::Named<QPushButton>(this, QStringLiteral("CloseButton"), QStringLiteral("关闭"));
    PageLabel = ui::Named<QLabel>(this, QStringLiteral("PageLabel"));
    PageArea = ui::Named<QScrollArea>(this, QStringLiteral("PageArea"));
    // Created without a parent; setWidget hands it to the scroll area.
    Pages = new PageView;
    PageArea->setWidget(Pages);
    PageArea->setAlignment(Qt::AlignHCenter);

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ZoomBox, FindEdit, FindButton, PageSetupButton, PrintButton, OpenButton, SaveButton,
             XlsButton, PageLabel, CloseButton})
        tools->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(PageArea, 1);

    connect(ZoomBox, &QComboBox::currentIndexChanged, this, &PreviewWindow::ZoomChange);
    connect(FindButton, &QPushButton::clicked, this, &PreviewWindow::FindClick);
    connect(FindEdit, &QLineEdit::returnPressed, this, &PreviewWindow::FindClick);
    connect(PageSetupButton, &QPushButton::clicked, this, &PreviewWindow::PageSetupClick);
    connect(PrintButton, &QPushButton::clicked, this, &PreviewWindow::PrintClick);
    connect(OpenButton, &QPushButton::clicked, this, &PreviewWindow::OpenClick);
    connect(SaveButton, &QPushButton::clicked, this, &PreviewWindow::SaveClick);
    connect(XlsButton, &QPushButton::clicked, this, &PreviewWindow::XlsClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PreviewWindow::showReport() {
    m_foundPage = m_foundText = -1;
    Pages->setReport(&m_report);
    PageLabel->setText(QStringLiteral("共 %1 页").arg(m_report.pages.size()));
}

// A slip wider than the window (241 mm paper) opens at the page's width, so
// that its lines are read without scrolling sideways.
void PreviewWindow::FormShow() {
    // findData picks the page-width entry; changing the index fires ZoomChange through the
    // connection.
    if (Pages->width() > PageArea->viewport()->width())
        ZoomBox->setCurrentIndex(ZoomBox->findData(kFitWidth));
}

void PreviewWindow::resizeEvent(QResizeEvent* event) {
    ui::Form::resizeEvent(event);
    // In page-width mode the zoom depends on the view's width, so every resize recomputes it.
    if (fitsWidth()) ZoomChange();
}

bool PreviewWindow::fitsWidth() const { return ZoomBox->currentData().toDouble() == kFitWidth; }

// The zoom at which the widest page fills the width of the view, beside the
// view's scroll bar.
double PreviewWindow::pageWidthZoom() const {
    double widest = 0;
    for (const auto& page : m_report.pages) widest = qMax(widest, page.size.width());
    // The scroll bar's width is always taken off, so the fit holds whether or not a vertical bar
    // shows. With a 900-pixel area, a 1-pixel frame and a 17-pixel bar, room is 900 - 2 - 17 - 24
    // = 857; a 241 mm page at 96 DPI is about 911 pixels, which gives a zoom of about 0.94.
    const int room = PageArea->width() - 2 * PageArea->frameWidth() -
                     PageArea->verticalScrollBar()->sizeHint().width() - 2 * kGap;
    // No pages or no room falls back to 100%.
    if (widest <= 0 || room <= 0) return 1.0;
    return room / (widest * Pages->logicalDpiX() / 25.4);
}

void PreviewWindow::ZoomChange() {
    m_zoom = fitsWidth() ? pageWidthZoom() : ZoomBox->currentData().toDouble();
    Pages->setZoom(m_zoom);
}

bool PreviewWindow::findFrom(int page, int text, const QString& wanted) {
    for (int p = page; p < m_report.pages.size(); ++p) {
        const auto& texts = m_report.pages[p].texts;
        // Only the starting page begins at `text`; later pages are searched from their first text.
        for (int t = p == page ? text : 0; t < texts.size(); ++t) {
            if (!texts[t].text.contains(wanted, Qt::CaseInsensitive)) continue;
            m_foundPage = p;
            m_foundText = t;
            Pages->setMarked(p, t);
            const QRect at = Pages->textRect(p, t);
            // Passing the rect's size as the margins keeps the whole text in view, not just its
            // centre.
            PageArea->ensureVisible(at.center().x(), at.center().y(), at.width(), at.height());
            return true;
        }
    }
    return false;
}

// Each click finds the next occurrence; after the last one it starts over.
void PreviewWindow::FindClick() {
    const QString wanted = FindEdit->text();
    if (wanted.isEmpty()) return;
    // The first search starts at the top and later ones start just after the last find. Matches at
    // (page 0, text 3) and (page 2, text 1) give (0,3), then (2,1), then a restart from the top
    // finds (0,3) again.
    const int page = qMax(0, m_foundPage);
    if (findFrom(page, m_foundPage < 0 ? 0 : m_foundText + 1, wanted)) return;
    // The restart is tried only after an earlier find, because a search that began at the top has
    // already covered everything.
    if (m_foundPage >= 0 && findFrom(0, 0, wanted)) return;
    // Nothing found anywhere clears the find state and the highlight.
    m_foundPage = m_foundText = -1;
    Pages->setMarked(-1, -1);
    ui::ShowInfo(this, QStringLiteral("没有找到“%1”。").arg(wanted));
}

void PreviewWindow::PageSetupClick() {
    QPageSetupDialog dialog(&m_printer, this);
    // m_printer is a member, so choices made here carry into the print dialog. Once this dialog is
    // accepted, printing passes PaperChoice::Printer instead of PaperChoice::EachPage.
    if (ui::seam().execModal(&dialog) == QDialog::Accepted) m_paperChosen = true;
}

void PreviewWindow::PrintClick() {
    QPrintDialog dialog(&m_printer, this);
    if (ui::seam().execModal(&dialog) != QDialog::Accepted) return;
    try {
        PrintReport(m_printer, m_report,
                    m_paperChosen ? PaperChoice::Printer : PaperChoice::EachPage);
    } catch (const ReportError& error) {
        ui::ShowError(this, error.message());
    }
}

void PreviewWindow::SaveClick() {
    const QString path = ui::seam().saveFileName(this, QStringLiteral("保存报表"), QString(),
                                                 kReportFilter, nullptr);
    if (path.isEmpty()) return;
    try {
        SavePrepared(m_report, withSuffix(path, QStringLiteral(".prp")));
    } catch (const ReportError& error) {
        ui::ShowError(this, error.message());
    }
}

void PreviewWindow::OpenClick() {
    const QString path = ui::seam().openFileName(this, QStringLiteral("打开报表"), kReportFilter);
    if (path.isEmpty()) return;
    try {
        // If LoadPrepared throws, m_report is left as it was; on success showReport re-points the
        // view and clears the previous find.
        m_report = LoadPrepared(path);
        showReport();
        // The new report's pages may have another width, so a page-width zoom is recomputed.
        if (fitsWidth()) ZoomChange();
    } catch (const ReportError& error) {
        ui::ShowError(this, error.message());
    }
}

void PreviewWindow::XlsClick() {
    const QString path = ui::seam().saveFileName(this, QStringLiteral("另存为Excel"), QString(),
                                                 kXlsFilter, nullptr);
    if (path.isEmpty()) return;
    try {
        SaveAsXls(m_report, withSuffix(path, QStringLiteral(".xls")));
    } catch (const ReportError& error) {
        ui::ShowError(this, error.message());
    }
}

}  // namespace report
