#include "platform/xls/workbookreader.h"

#include <freexl.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cmath>

#include "platform/db/values.h"

namespace xls {

namespace {

// Integer-valued numbers up to this size are kept as integers: beyond 2^53
// a double no longer holds every integer exactly.
constexpr double kLargestExactInteger = 9007199254740992.0;

const char kCompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

// Why a file FreeXL refused cannot be read, told from its first bytes.
QString openErrorText(const QString& path, int code) {
    if (code == FREEXL_FILE_NOT_FOUND || !QFileInfo(path).isFile())
        return QStringLiteral("找不到Excel文件“%1”。").arg(path);
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly)) head = file.read(8);
    if (head.startsWith("PK"))
        return QStringLiteral(
                   "文件“%1”是Excel 2007及以后版本的格式，不是.xls工作簿。"
                   "请用Excel把它另存为“Excel 97-2003 工作簿(*.xls)”后再导入。")
            .arg(fileName(path));
    if (head != QByteArray(kCompoundSignature, 8))
        return QStringLiteral("文件“%1”不是Excel工作簿(*.xls)，无法打开。").arg(fileName(path));
    return QStringLiteral("无法打开Excel文件“%1”：文件已损坏或格式不受支持（错误%2）。")
        .arg(fileName(path))
        .arg(code);
}

QVariant numberCell(double value) {
    if (std::isfinite(value) && value == std::floor(value) &&
        std::fabs(value) <= kLargestExactInteger)
        return QVariant(qint64(value));
    return QVariant(value);
}

QVariant dateTimeCell(int type, const char* text) {
    const QString t = QString::fromUtf8(text);
    switch (type) {
        case FREEXL_CELL_DATE:
            return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        case FREEXL_CELL_DATETIME:
            return QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        default:
            return QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    }
}

}  // namespace

int SheetTable::column(const QString& title) const {
    const QString wanted = title.trimmed();
    for (int i = 0; i < titles.size(); ++i)
        if (titles[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString cellText(const QVariant& cell) {
    if (cell.isNull() || !cell.isValid()) return {};
    switch (cell.typeId()) {
        case QMetaType::LongLong:
            return QString::number(cell.toLongLong());
        case QMetaType::Double:
            return db::numberText(cell.toDouble());
        case QMetaType::QDate:
            return db::dateText(cell.toDate());
        case QMetaType::QDateTime:
            return cell.toDateTime().toString(QStringLiteral("yyyy-M-d H:mm:ss"));
        case QMetaType::QTime:
            return cell.toTime().toString(QStringLiteral("H:mm:ss"));
        default:
            return cell.toString();
    }
}

WorkbookReader::~WorkbookReader() { close(); }

bool WorkbookReader::open(const QString& path, QString* error) {
    close();
    const void* handle = nullptr;
    const int code = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (code != FREEXL_OK) {
        if (handle) freexl_close(handle);
        if (error) *error = openErrorText(path, code);
        return false;
    }
    m_handle = handle;
    m_path = path;
    if (!readNames(error)) {
        close();
        return false;
    }
    return true;
}

void WorkbookReader::close() {
    if (m_handle) freexl_close(m_handle);
    m_handle = nullptr;
    m_sheets.clear();
}

bool WorkbookReader::readNames(QString* error) {
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        if (error) *error = QStringLiteral("无法读取Excel文件“%1”的工作表。").arg(fileName(m_path));
        return false;
    }
    for (unsigned short i = 0; i < count; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, i, &name) != FREEXL_OK) name = "";
        m_sheets << QString::fromUtf8(name ? name : "");
    }
    return true;
}

int WorkbookReader::findSheet(const QString& name) const {
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant WorkbookReader::cell(unsigned row, unsigned short column, bool* ok) const {
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, row, column, &value) != FREEXL_OK) {
        *ok = false;
        return {};
    }
    switch (value.type) {
        case FREEXL_CELL_INT:
            return QVariant(qint64(value.value.int_value));
        case FREEXL_CELL_DOUBLE:
            return numberCell(value.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
            return QVariant(QString::fromUtf8(value.value.text_value));
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME:
            return dateTimeCell(value.type, value.value.text_value);
        default:
            return {};
    }
}

bool WorkbookReader::readSheet(int index, SheetTable* table, QString* error) {
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("无法读取Excel文件“%1”的工作表“%2”。")
                         .arg(fileName(m_path), m_sheets.value(index));
        return false;
    };
    if (!m_handle || index < 0 || index >= m_sheets.size()) return fail();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK ||
        freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        return fail();
    *table = SheetTable{};
    table->name = m_sheets[index];
    table->rows.reserve(rows > 0 ? int(rows - 1) : 0);
    bool ok = true;
    for (unsigned r = 0; r < rows; ++r) {
        QVector<QVariant> line(columns);
        for (unsigned short c = 0; c < columns; ++c) line[c] = cell(r, c, &ok);
        if (!ok) return fail();
        if (r == 0) {
            for (const QVariant& title : line) table->titles << cellText(title);
        } else {
            table->rows.append(std::move(line));
        }
    }
    return true;
}

}  // namespace xls
