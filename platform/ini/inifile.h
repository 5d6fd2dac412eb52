#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ini {

// A Windows-style settings file ("[section]" and "key=value" lines). Section
// and key names stay readable as written, Chinese included. A file in UTF-8
// or in code page 936 (GB18030) is read; files are written in UTF-8. Lines
// that are not ours (comments, other sections) are kept as they stand.
class IniFile {
  public:
    explicit IniFile(const QString& path);

    bool exists(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // True for a non-zero number ("1"/"0" as written by this program); a
    // value that is not a number gives the fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;
    int readInteger(const QString& section, const QString& key, int fallback) const;

    // A line break in `value` (CR, LF, CR LF, VT, FF, NEL, U+2028, U+2029) is
    // written as a space: an entry is one line.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);
    void writeInteger(const QString& section, const QString& key, int value);

    // Writes the file; false when it cannot be written.
    bool save() const;

  private:
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QString m_path;
    QStringList m_lines;
};

}  // namespace ini
