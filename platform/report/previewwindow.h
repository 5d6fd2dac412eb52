#pragma once

#include <QPrinter>
#include <QWidget>

#include "platform/report/prepared.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace report {

// The pages of a prepared report, one under the other, at a zoom.
class PageView : public QWidget {
    Q_OBJECT
  public:
    explicit PageView(QWidget* parent = nullptr);
    void setReport(const PreparedReport* report);
    void setZoom(double zoom);
    // The text to mark (page, index of the text), or -1 for none.
    void setMarked(int page, int text);
    // Where a text stands in the view, in pixels.
    QRect textRect(int page, int text) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double pixelsPerMm() const;
    QPointF pageOrigin(int page) const;
    void resizeToPages();

    const PreparedReport* m_report = nullptr;
    double m_zoom = 1.0;
    int m_markedPage = -1;
    int m_markedText = -1;
};

// The preview: zoom (a page wider than the window opens at its width), find
// a text, page setup, print, save and load the prepared report, save it as
// an Excel file.
class PreviewWindow : public ui::Form {
    Q_OBJECT
  public:
    explicit PreviewWindow(const PreparedReport& report, QWidget* parent = nullptr);

    const PreparedReport& report() const { return m_report; }
    double zoom() const { return m_zoom; }
    // The last text found: page and index, -1 when none.
    int foundPage() const { return m_foundPage; }
    int foundText() const { return m_foundText; }
    QPrinter& printer() { return m_printer; }

    void ZoomChange();
    void FindClick();
    void PageSetupClick();
    void PrintClick();
    void SaveClick();
    void OpenClick();
    void XlsClick();

  protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void buildControls();
    bool fitsWidth() const;
    double pageWidthZoom() const;
    void showReport();
    bool findFrom(int page, int text, const QString& wanted);

    PreparedReport m_report;
    QPrinter m_printer;
    bool m_paperChosen = false;
    double m_zoom = 1.0;
    int m_foundPage = -1;
    int m_foundText = -1;

    QComboBox* ZoomBox = nullptr;
    QLineEdit* FindEdit = nullptr;
    QPushButton* FindButton = nullptr;
    QPushButton* PageSetupButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* XlsButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* PageLabel = nullptr;
    QScrollArea* PageArea = nullptr;
    PageView* Pages = nullptr;
};

}  // namespace report
