/*
 * Lists the import templates, each a workbook file name with its column titles, and builds an RTF
 * guide to converting workbooks to the .xls format. WriteImportTemplates writes each template that
 * is missing from a folder as a one-sheet workbook holding only its title row, then writes the
 * guide if it is missing.
 */
#include "common/importtemplates.h"

#include <QDir>
#include <QFile>

#include "platform/ui/tablefiles.h"
#include "platform/xls/workbookwriter.h"

const QString kConversionGuideName = QStringLiteral("转换表格为2003格式.DOC");

const ImportTemplate& PhoneImportTemplate() {
    // Built on first use. ImportTemplates copies each template into the list it returns.
    static const ImportTemplate t{QStringLiteral("手机导入格式.xls"),
                                  {"串码", "品牌", "型号", "配件", "颜色", "供应商", "入库原因",
                                   "进价", "售价", "底价", "设定提成", "当前库房", "备注"}};
    return t;
}

const ImportTemplate& SerialImportTemplate() {
    static const ImportTemplate t{QStringLiteral("串码信息.xls"), {"串码"}};
    return t;
}

const ImportTemplate& GoodsImportTemplate() {
    static const ImportTemplate t{QStringLiteral("商品导入格式.xls"),
                                  {"商品编号条形码", "商品名称", "单位", "商品类别", "进价", "售价",
                                   "数量", "设定提成", "当前库房", "备注"}};
    return t;
}

const ImportTemplate& SimImportTemplate() {
    static const ImportTemplate t{
        QStringLiteral("号卡导入格式.xls"),
        {"号码", "卡号", "进价", "售价", "佣金", "设定提成", "运营商", "当前库房", "备注"}};
    return t;
}

const ImportTemplate& MemberImportTemplate() {
    static const ImportTemplate t{QStringLiteral("会员导入格式.xls"),
                                  {"会员卡号", "性别", "生日类型", "会员姓名", "身份证号", "生日",
                                   "积分", "地址", "固定电话", "手机"}};
    return t;
}

QList<ImportTemplate> ImportTemplates() {
    return {PhoneImportTemplate(), SerialImportTemplate(), GoodsImportTemplate(),
            SimImportTemplate(), MemberImportTemplate()};
}

namespace {

QString rtfEscaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

const char* const kGuideLines[] = {
    "如何把用EXCEL2007(2010)等编辑的表格转换为EXCEL 97-2003格式(*.xls)",
    "",
    "软件只能导入EXCEL "
    "97-2003格式的表格文件(扩展名为.xls)。用EXCEL2007、EXCEL2010或更高版本编辑的表格"
    "默认保存为.xlsx格式，导入前请先按下面的步骤转换：",
    "1、用EXCEL打开要导入的表格文件。",
    "2、点击“文件”菜单(EXCEL2007为左上角的Office按钮)，选择“另存为”。",
    "3、在“另存为”窗口的“保存类型”中选择“Excel 97-2003 工作簿(*.xls)”。",
    "4、输入文件名，点击“保存”；如果出现兼容性检查的提示，点击“继续”。",
    "5、导入时选择刚才保存的.xls文件。",
    "",
    "注意：只把文件的扩展名从.xlsx改为.xls并不能转换格式，软件仍然无法导入。",
    "WPS表格：点击“文件”→“另存为”，文件类型选择“Microsoft Excel 97/2000/XP/2003 文件(*.xls)”。",
};

}  // namespace

QByteArray ConversionGuideDocument() {
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\r\n"
        "\\uc1\\f0\\fs24\r\n");
    // Only the first line is set bold and larger, as the title.
    bool title = true;
    for (const char* line : kGuideLines) {
        const QString text = rtfEscaped(QString::fromUtf8(line));
        rtf += title ? QStringLiteral("{\\b\\fs28 ") + text + QStringLiteral("}\\par\r\n")
                     : text + QStringLiteral("\\par\r\n");
        title = false;
    }
    rtf += QStringLiteral("}\r\n");
    // rtfEscaped left only ASCII, so the Latin-1 conversion loses nothing.
    return rtf.toLatin1();
}

bool WriteImportTemplates(const QString& folder, QString* error) {
    const QDir dir(folder);
    for (const ImportTemplate& t : ImportTemplates()) {
        const QString path = dir.filePath(t.fileName);
        // A template already in the folder is kept as it is, never overwritten.
        if (QFile::exists(path)) continue;
        QVector<QVariant> titles;
        for (const QString& column : t.columns) titles << column;
        // Each column is 14 wide. The sheet "Sheet1" holds the titles as its only row.
        QVector<int> widths(t.columns.size(), 14);
        // The first failure stops the loop, leaving later templates and the guide unwritten;
        // `error` is filled in by WriteWorkbook.
        if (!xls::WriteWorkbook(path, {{QStringLiteral("Sheet1"), {titles}, widths}}, error))
            return false;
    }
    const QString guide = dir.filePath(kConversionGuideName);
    // The guide is written only when missing. The result is false only when that write fails.
    return QFile::exists(guide) || ui::WriteFileBytes(guide, ConversionGuideDocument(), error);
}
