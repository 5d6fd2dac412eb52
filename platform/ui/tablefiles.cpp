/*
 * Turns what a QTableView shows into a file. GridContent first reads the view's underlying model
 * to its end, then copies the titles, a width in characters and each cell's display text for the
 * visible columns, in on-screen order. It also keeps the number of a cell whose value is numeric.
 * WriteTableFile takes that TableContent and picks a builder by format: tab text, CSV, HTML and
 * RTF become one byte array for WriteFileBytes, while Excel goes through xls::WriteWorkbook. Only
 * the HTML and Excel paths use a cell's number.
 */
#include "platform/ui/tablefiles.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QSaveFile>
#include <QTableView>

#include "platform/xls/workbookwriter.h"

namespace ui {

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");
// GridContent divides a column's pixel width by this to get characters: a 100-pixel column gives
// 14.
constexpr int kPixelsPerCharacter = 7;

// The text is what the view displays. The number comes from the edit value and is kept only when
// the shown text is non-empty and xls::IsNumberCell accepts the value, so a cell that looks blank
// stays text.
TableCell cellOf(const QModelIndex& index) {
    TableCell cell;
    cell.text = index.data(Qt::DisplayRole).toString();
    const QVariant value = index.data(Qt::EditRole);
    if (!cell.text.isEmpty() && xls::IsNumberCell(value)) {
        cell.isNumber = true;
        cell.number = value.toDouble();
    }
    return cell;
}

// Walks header positions in visual order and maps each to its logical column, so a column dragged
// to the front comes first in the file.
QVector<int> shownColumns(const QTableView* grid) {
    QVector<int> columns;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!grid->isColumnHidden(logical) && grid->columnWidth(logical) > 0) columns << logical;
    }
    return columns;
}

// Left bare unless it holds a comma, a quote or a line break, or starts or ends with whitespace a
// reader could trim. Otherwise it is quoted with inner quotes doubled: a"b becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        text.trimmed() == text)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Tab text has no quoting, so tabs and line breaks inside a cell become spaces rather than
// splitting it into extra fields or rows.
QString textField(const QString& text) {
    QString plain = text;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return plain;
}

// Titles make the first line, then one line per row of display text. Every line, the last one
// included, ends in CR LF, and field escapes each cell for the separator.
QByteArray delimited(const TableContent& content, QChar separator,
                     QString (*field)(const QString&)) {
    QString out;
    const auto line = [&](const QStringList& cells) {
        QStringList fields;
        for (const QString& c : cells) fields << field(c);
        out += fields.join(separator) + QStringLiteral("\r\n");
    };
    line(content.titles);
    for (const auto& row : content.rows) {
        QStringList cells;
        for (const TableCell& c : row) cells << c.text;
        line(cells);
    }
    return kUtf8Mark + out.toUtf8();
}

QByteArray html(const TableContent& content) {
    QString out = QStringLiteral(
        "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n</head>\r\n<body>\r\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\r\n<tr>");
    for (const QString& title : content.titles)
        out += QStringLiteral("<th>") + title.toHtmlEscaped() + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\r\n");
    for (const auto& row : content.rows) {
        out += QStringLiteral("<tr>");
        for (const TableCell& c : row)
            out += (c.isNumber ? QStringLiteral("<td align=\"right\">") : QStringLiteral("<td>")) +
                   c.text.toHtmlEscaped() + QStringLiteral("</td>");
        out += QStringLiteral("</tr>\r\n");
    }
    out += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
    return out.toUtf8();
}

QString rtfText(const QString& text) {
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\line ");
        else if (u < 0x20)
            continue;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(u));
    }
    return out;
}

// Each \cellx is a cell's right edge from the row's left, so rightEdges must be cumulative and
// rising. The title row is wrapped in bold.
QString rtfRow(const QStringList& cells, const QVector<int>& rightEdges, bool bold) {
    QString out = QStringLiteral("\\trowd\\trgaph60");
    for (int edge : rightEdges)
        out += QStringLiteral(
                   "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx%1")
                   .arg(edge);
    out += QStringLiteral("\r\n");
    for (const QString& cell : cells)
        out += QStringLiteral("\\pard\\intbl") +
               (bold ? QStringLiteral("\\b ") : QStringLiteral(" ")) + rtfText(cell) +
               (bold ? QStringLiteral("\\b0") : QString()) + QStringLiteral("\\cell\r\n");
    return out + QStringLiteral("\\row\r\n");
}

QByteArray rtf(const TableContent& content) {
    QVector<int> edges;
    int edge = 0;
    for (int i = 0; i < content.titles.size(); ++i) {
        // Widths below 4 count as 4 and a missing width as 10: widths 12 and 2 give edges 1440 and
        // 1920.
        edge += 120 * qMax(4, content.widths.value(i, 10));  // twips per character
        edges << edge;
    }
    QString out = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n"
        "\\uc1\\f0\\fs20\r\n");
    out += rtfRow(content.titles, edges, true);
    for (const auto& row : content.rows) {
        QStringList cells;
        for (const TableCell& c : row) cells << c.text;
        out += rtfRow(cells, edges, false);
    }
    out += QStringLiteral("\\pard\\par\r\n}\r\n");
    // Everything rtfText emits is ASCII, so nothing is lost here.
    return out.toLatin1();
}

bool writeExcel(const QString& path, const TableContent& content, QString* error) {
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, content.widths};
    sheet.rows.reserve(content.rows.size() + 1);
    QVector<QVariant> titles;
    for (const QString& t : content.titles) titles << t;
    sheet.rows << titles;
    for (const auto& row : content.rows) {
        QVector<QVariant> cells;
        cells.reserve(row.size());
        for (const TableCell& c : row)
            cells << (c.isNumber ? QVariant(c.number) : QVariant(c.text));
        sheet.rows << cells;
    }
    return xls::WriteWorkbook(path, {sheet}, error);
}

// A list read in blocks as it scrolls is read to its end first, from the
// model that reads it: a view's proxy shows a failed read and ends the list
// quietly, which would write part of the list as if it were all of it. Here
// the failure reaches the caller.
void readWholeModel(const QAbstractItemModel* model) {
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(model))
        model = proxy->sourceModel();
    auto* rows = const_cast<QAbstractItemModel*>(model);
    while (rows->canFetchMore({})) {
        const int before = rows->rowCount();
        rows->fetchMore({});
        if (rows->rowCount() == before) break;
    }
}

}  // namespace

TableContent GridContent(const QTableView* grid) {
    TableContent content;
    const QAbstractItemModel* model = grid->model();
    if (!model) return content;
    // Must run before rowCount, which would otherwise count only the rows fetched so far.
    readWholeModel(model);
    const QVector<int> columns = shownColumns(grid);
    for (int c : columns) {
        content.titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        content.widths << qMax(1, grid->columnWidth(c) / kPixelsPerCharacter);
    }
    const int rows = model->rowCount();
    content.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<TableCell> row;
        row.reserve(columns.size());
        for (int c : columns) row << cellOf(model->index(r, c));
        content.rows << row;
    }
    return content;
}

bool WriteTableFile(const QString& path, TableFormat format, const TableContent& content,
                    QString* error) {
    switch (format) {
        case TableFormat::Text:
            return WriteFileBytes(path, delimited(content, QLatin1Char('\t'), textField), error);
        case TableFormat::Csv:
            return WriteFileBytes(path, delimited(content, QLatin1Char(','), csvField), error);
        case TableFormat::Html:
            return WriteFileBytes(path, html(content), error);
        case TableFormat::Rtf:
            return WriteFileBytes(path, rtf(content), error);
        case TableFormat::Excel:
            return writeExcel(path, content, error);
    }
    // Reached only for a value outside the enum; error is then left unset.
    return false;
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile replaces path only on commit, so a failed open, a short write or a failed commit
    // leaves any earlier file untouched.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error) *error = QStringLiteral("无法写入文件“%1”：%2").arg(path, file.errorString());
    return false;
}

}  // namespace ui
