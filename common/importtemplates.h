#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The template workbooks of the worksheet imports and the guide for saving
// a workbook as .xls: files of the program folder that the import dialogs
// point the user to.
struct ImportTemplate {
    QString fileName;
    QStringList columns;
};

// Phones, serial numbers, goods, SIM cards, members.
const ImportTemplate& PhoneImportTemplate();
const ImportTemplate& SerialImportTemplate();
const ImportTemplate& GoodsImportTemplate();
const ImportTemplate& SimImportTemplate();
const ImportTemplate& MemberImportTemplate();
QList<ImportTemplate> ImportTemplates();

extern const QString kConversionGuideName;  // "转换表格为2003格式.DOC"

// The guide's text (an RTF document, which word processors open as .DOC).
QByteArray ConversionGuideDocument();

// Writes every template and the guide into `folder`, leaving files that
// exist alone. False with `error` set when one cannot be written.
bool WriteImportTemplates(const QString& folder, QString* error);
