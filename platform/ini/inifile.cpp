/*
 * Holds a settings file as the list of its text lines. The constructor reads the list once, and
 * save() writes it back whole. Each read and write searches these lines afresh for a "[section]"
 * line and then a "key=" line below it, matching both names without regard to case. A write
 * changes only one entry line, appends a section, or inserts an entry, so every other line
 * survives as read. A missing or unreadable file gives an empty list, and writes then build the
 * file from nothing.
 */
#include "platform/ini/inifile.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace ini {

namespace {

// Reads the bytes as UTF-8 when they decode without error; otherwise it reads them as GB18030, or
// with the system codec when no GB18030 decoder is available.
QString decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder gb(QStringDecoder::System);
    QStringDecoder gb18030("GB18030");
    if (gb18030.isValid()) return gb18030.decode(bytes);
    return gb.decode(bytes);
}

bool isSectionLine(const QString& line) {
    const QString t = line.trimmed();
    return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}

QString sectionName(const QString& line) {
    const QString t = line.trimmed();
    // Strips the bracket at each end, then the spaces inside: "[ Print ]" gives "Print".
    return t.mid(1, t.size() - 2).trimmed();
}

// A value keeps to its line: a line break in it would end the entry there
// and could start another one.
QString singleLine(const QString& value) {
    static const QRegularExpression lineBreak(
        QStringLiteral("\\r\\n|[\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    QString text = value;
    return text.replace(lineBreak, QStringLiteral(" "));
}

// The key is the text before the first '=', trimmed; a line without '=' (a comment or a blank
// line) gives an empty key.
QString keyOf(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

}  // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QString text = decode(file.readAll());
    // Drops a leading byte order mark so it does not become part of the first line's text.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Files with CR LF and files with LF split into the same lines; save() writes CR LF again.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Splitting after a final line break leaves an empty last item; the loop below drops every
    // trailing empty line, and save() adds one closing line break back.
    m_lines = text.split(QLatin1Char('\n'));
    while (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

// Returns the first matching section line, so with a duplicated section only its first copy is
// ever read or written; -1 when absent.
int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i]) &&
            sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Scans only from below the section line to the next section line. A negative sectionLine (section
// not found) gives -1 at once, so callers can pass findSection's result straight in.
int IniFile::findKey(int sectionLine, const QString& key) const {
    if (sectionLine < 0) return -1;
    for (int i = sectionLine + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i)
        if (keyOf(m_lines[i]).compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool IniFile::exists(const QString& section, const QString& key) const {
    return findKey(findSection(section), key) >= 0;
}

QString IniFile::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    const int line = findKey(findSection(section), key);
    if (line < 0) return fallback;
    const QString& text = m_lines[line];
    // Everything after the first '=' is the value, so a value may itself contain '=': "a = b=c"
    // gives "b=c".
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    bool isNumber = false;
    // An absent key reads as an empty string, which is not a number, so the fallback applies;
    // "0.0" gives false and "2" gives true.
    const double number = readString(section, key, QString()).toDouble(&isNumber);
    return isNumber ? number != 0 : fallback;
}

int IniFile::readInteger(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    // Only a whole decimal number in int range is accepted; "12abc", "1.5" or an overflowing value
    // gives the fallback.
    const int value = readString(section, key, QString()).toInt(&ok);
    return ok ? value : fallback;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    // The value is flattened to one line before it is stored, so no entry in m_lines ever holds a
    // line break.
    const QString entry = key + QLatin1Char('=') + singleLine(value);
    int sectionLine = findSection(section);
    if (sectionLine < 0) {
        // A missing section goes at the end of the file, together with its first entry.
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        return;
    }
    const int line = findKey(sectionLine, key);
    if (line >= 0) {
        m_lines[line] = entry;
        return;
    }
    // The new entry goes after the section's last non-blank line, ahead of the blank lines before
    // the next section. For "[A]", "x=1", "", "[B]", end stops at 3, steps back to 2, and the
    // entry lands before the blank.
    int end = sectionLine + 1;
    while (end < m_lines.size() && !isSectionLine(m_lines[end])) ++end;
    while (end > sectionLine + 1 && m_lines[end - 1].trimmed().isEmpty()) --end;
    m_lines.insert(end, entry);
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

// QSaveFile replaces the target only on commit, so a failed write leaves the old file as it was.
bool IniFile::save() const {
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Lines are joined by CR LF, with one more CR LF at the end, all in UTF-8 whatever encoding
    // the file was read in.
    file.write(m_lines.join(QStringLiteral("\r\n")).toUtf8());
    file.write("\r\n");
    return file.commit();
}

}  // namespace ini
