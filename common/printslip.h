#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace db {
class Query;
}

// Printing or previewing one report of a window.

// Which template a window prints, by the setting "规格".
enum class TemplateRule {
    OneTemplate,  // always `one`; "规格" is not read
    A4Else120,    // "A4" the A4 template, any other value the 120 mm one
    A4Or120Or241  // each of "A4", "120", "241" its own; any other value prints nothing
};

// After a save and in the slip reprints every error is swallowed without a
// word; list prints show it in the error box.
enum class PrintErrors { Swallowed, Shown };

struct SlipTemplates {
    QString one;  // resource paths, e.g. ":/reports/rukudan_A4.xml"
    QString a4;
    QString roll120;
    QString roll241;
};

struct SlipPrint {
    TemplateRule rule = TemplateRule::OneTemplate;
    SlipTemplates templates;
    QLineEdit* headerField = nullptr;  // := "店铺名称" + titleWord
    QLineEdit* footerField = nullptr;  // := "地址电话"
    QString titleWord;
    // The window's copy of "预览", read when it was shown; null: the setting
    // is read at printing.
    const QLineEdit* previewField = nullptr;
    // Opens the report's data sets with the window's statements.
    std::function<void()> openDataSets;
    // The queries behind the template's data sets, by the template's names.
    QMap<QString, const db::Query*> dataSets;
    // Further fields of the window that the template reads; each is handed
    // in under its objectName, as are the header and footer fields.
    QList<const QLineEdit*> windowFields;
    // Further window texts the template reads, by the name it reads them under.
    QMap<QString, QString> windowTexts;
    PrintErrors errors = PrintErrors::Swallowed;
};

// Reads the settings, fills the header and footer fields, opens the data
// sets, picks the template and previews it ("预览" exactly "是") or prints
// it at once on the default printer. True when a report was shown or printed.
bool PrintSlip(QWidget* window, const SlipPrint& slip);

// The template that `rule` picks for the value of "规格"; empty when
// nothing is to print.
QString ChooseTemplate(TemplateRule rule, const SlipTemplates& templates, const QString& size);
