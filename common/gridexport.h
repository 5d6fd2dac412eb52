#pragma once

#include <QString>

class QTableView;
class QTimer;

// The save dialog's filter: text, CSV, HTML, RTF and Excel, in that order.
extern const QString kExportFilter;

// The file name the export writes: `chosen` with "." + `extension`
// appended unless its last three characters already are the extension
// (ignoring case).
QString ExportFileName(const QString& chosen, const QString& extension);

// Exports every row of `grid` (its shown columns, with their titles) to a
// file chosen in the save dialog, preset to `defaultName` with Excel
// preselected. Cancel does nothing; a write error shows the error box;
// success shows `successText` in the window's auto-closing tip. Returns true
// when a file was written.
bool ExportGridToFile(QTableView* grid, const QString& defaultName, QTimer* Timerguanbi,
                      const QString& successText = QStringLiteral("导出数据成功！"));
