#pragma once

#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace report {

// A laid-out report: pages of positioned texts and lines, in millimetres
// from the page's top-left corner. It paints on any device, is saved and
// loaded as a file and turns into a table for a workbook.

struct PreparedText {
    QRectF rect;
    QString text;
    QString fontFamily;
    double fontSize = 10;  // points
    bool bold = false;
    bool italic = false;
    int alignment = 0;  // Qt::Alignment
    bool operator==(const PreparedText&) const = default;
};

struct PreparedLine {
    QLineF line;
    double width = 0.2;
    bool operator==(const PreparedLine&) const = default;
};

struct PreparedPage {
    QSizeF size;  // millimetres
    QList<PreparedText> texts;
    QList<PreparedLine> lines;
    bool operator==(const PreparedPage&) const = default;
    QStringList textList() const;
};

struct PreparedReport {
    QList<PreparedPage> pages;
    bool operator==(const PreparedReport&) const = default;
    // Every text of every page, in page order.
    QStringList texts() const;
};

// Prepared-report files: each page compressed with zlib. Both throw
// ReportError on failure.
void SavePrepared(const PreparedReport& report, const QString& path);
PreparedReport LoadPrepared(const QString& path);

// The report's texts as a table: one row per line of text (same page, same
// top), one column per left edge, pages one after the other.
QList<QList<QVariant>> CellTable(const PreparedReport& report);

// Saves the cell table as an Excel workbook; throws ReportError when the
// file cannot be written.
void SaveAsXls(const PreparedReport& report, const QString& path);

}  // namespace report
