/*
 * Exports a table view to a file in one of five formats, chosen through the filter of the save
 * dialog. One table of kinds supplies the filter text, the extension and the writer format, so the
 * filter the user picks finds its format by comparing text. The grid's content is gathered under
 * RunStatements, then written to the file; the result is shown either as the error box or as the
 * auto-closing tip.
 */
#include "common/gridexport.h"

#include <QTableView>

#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "platform/ui/tablefiles.h"

namespace {

struct ExportKind {
    QString filter;
    QString extension;
    ui::TableFormat format;
};

const QList<ExportKind>& exportKinds() {
    static const QList<ExportKind> kinds = {
        {QStringLiteral("文本 (*.TXT)"), QStringLiteral("txt"), ui::TableFormat::Text},
        {QStringLiteral("CSV (*.CSV)"), QStringLiteral("csv"), ui::TableFormat::Csv},
        {QStringLiteral("HTML (*.HTM)"), QStringLiteral("htm"), ui::TableFormat::Html},
        {QStringLiteral("RTF (*.RTF)"), QStringLiteral("rtf"), ui::TableFormat::Rtf},
        {QStringLiteral("EXCEL表格 (*.XLS)"), QStringLiteral("xls"), ui::TableFormat::Excel},
    };
    return kinds;
}

QString joinedFilter() {
    QStringList filters;
    for (const ExportKind& kind : exportKinds()) filters << kind.filter;
    return filters.join(QStringLiteral(";;"));
}

// The format of the chosen filter; Excel, the preselected one, when unknown.
const ExportKind& kindOf(const QString& filter) {
    for (const ExportKind& kind : exportKinds())
        if (kind.filter == filter) return kind;
    // An unknown filter falls back to the last kind, Excel.
    return exportKinds().last();
}

}  // namespace

// Built during static initialisation; exportKinds builds its list on first call, so the list is
// ready here.
const QString kExportFilter = joinedFilter();

QString ExportFileName(const QString& chosen, const QString& extension) {
    // For example "a" with "xls" gives "a.xls", and "a.XLS" stays as it is. "a.txt" with "csv"
    // gives "a.txt.csv". The three-character test fits because every extension here has three
    // letters.
    if (chosen.right(3).toUpper() != extension.toUpper())
        return chosen + QLatin1Char('.') + extension;
    return chosen;
}

bool ExportGridToFile(QTableView* grid, const QString& defaultName, QTimer* Timerguanbi,
                      const QString& successText) {
    // Presets the dialog to the Excel filter. The dialog writes the user's pick back into
    // `selected`.
    QString selected = exportKinds().last().filter;
    const QString chosen =
        ui::seam().saveFileName(grid->window(), QString(), defaultName, kExportFilter, &selected);
    if (chosen.isEmpty()) return false;
    const ExportKind& kind = kindOf(selected);
    ui::TableContent content;
    // A failure while reading the grid stops the export before any file is written.
    if (!ui::RunStatements(grid->window(), [&] { content = ui::GridContent(grid); })) return false;
    QString error;
    if (!ui::WriteTableFile(ExportFileName(chosen, kind.extension), kind.format, content, &error)) {
        ui::ShowStatementError(grid->window(), error);
        return false;
    }
    ui::AutoCloseTip(grid->window(), Timerguanbi, successText);
    return true;
}
