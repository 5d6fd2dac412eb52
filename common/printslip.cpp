/*
 * Prints slips from report templates. PrintSlip reads the shop settings and writes the header and
 * footer fields. prepareAndShow then fills the template chosen by ChooseTemplate with the data
 * sets and window fields, and previews or prints it as the setting says. An empty template choice
 * ends the print with false, and errors are either shown or swallowed as the slip asks.
 */
#include "common/printslip.h"

#include <QLineEdit>

#include "common/settings.h"
#include "platform/db/dberror.h"
#include "platform/report/dataset.h"
#include "platform/report/engine.h"
#include "platform/report/printseam.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"

namespace {

struct SlipSettings {
    QString shopName;
    QString addressPhone;
    QString preview;
    QString size;
};

SlipSettings readSettings(TemplateRule rule) {
    SlipSettings settings;
    settings.shopName = ReadSetting(setting::kShopName, setting::kShopNameDefault);
    settings.addressPhone = ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault);
    settings.preview = ReadSetting(setting::kPreview, setting::kPreviewDefault);
    // The paper size only matters to rules that have more than one template.
    if (rule != TemplateRule::OneTemplate)
        settings.size = ReadSetting(setting::kPaper, setting::kPaperDefault);
    return settings;
}

void addField(QMap<QString, QString>& fields, const QLineEdit* field) {
    if (field) fields.insert(field->objectName(), field->text());
}

bool prepareAndShow(QWidget* window, const SlipPrint& slip, const SlipSettings& settings) {
    // The data sets are opened first (a list is read whole) so the report finds their rows.
    if (slip.openDataSets) slip.openDataSets();
    const QString path = ChooseTemplate(slip.rule, slip.templates, settings.size);
    if (path.isEmpty()) return false;

    // The vector owns the data sets while input only points into them, so they stay alive until
    // the preview or print returns.
    std::vector<std::unique_ptr<report::QueryDataSet>> sets;
    report::ReportInput input;
    for (auto it = slip.dataSets.begin(); it != slip.dataSets.end(); ++it) {
        sets.push_back(std::make_unique<report::QueryDataSet>(it.value()));
        input.dataSets.insert(it.key(), sets.back().get());
    }
    addField(input.windowFields, slip.headerField);
    addField(input.windowFields, slip.footerField);
    for (const QLineEdit* field : slip.windowFields) addField(input.windowFields, field);
    // Inserted last, a window text overrides a field of the same name.
    input.windowFields.insert(slip.windowTexts);

    const report::PreparedReport prepared = report::Prepare(report::LoadTemplate(path), input);
    // Only the exact text "是" previews; any other value prints directly.
    if (settings.preview == QStringLiteral("是"))
        report::printSeam().preview(prepared, window);
    else
        report::printSeam().print(prepared);
    return true;
}

}  // namespace

QString ChooseTemplate(TemplateRule rule, const SlipTemplates& templates, const QString& size) {
    switch (rule) {
        case TemplateRule::OneTemplate:
            return templates.one;
        case TemplateRule::A4Else120:
            // Any size other than "A4", an empty one included, takes the 120 roll.
            return size == QStringLiteral("A4") ? templates.a4 : templates.roll120;
        case TemplateRule::A4Or120Or241:
            if (size == QStringLiteral("A4")) return templates.a4;
            if (size == QStringLiteral("120")) return templates.roll120;
            if (size == QStringLiteral("241")) return templates.roll241;
            // An unknown size gives an empty path, which PrintSlip returns as false without a
            // message.
            return {};
    }
    return {};
}

bool PrintSlip(QWidget* window, const SlipPrint& slip) {
    SlipSettings settings = readSettings(slip.rule);
    if (slip.previewField) settings.preview = slip.previewField->text();
    // The header is written before the report is prepared, because addField reads the field's
    // text.
    if (slip.headerField) slip.headerField->setText(settings.shopName + slip.titleWord);
    if (slip.footerField) slip.footerField->setText(settings.addressPhone);

    // Swallowed turns every exception into false. Shown reports database and report errors, and
    // lets any other exception through.
    if (slip.errors == PrintErrors::Swallowed) {
        try {
            return prepareAndShow(window, slip, settings);
        } catch (...) {
            return false;
        }
    }
    try {
        return prepareAndShow(window, slip, settings);
    } catch (const db::DbError& error) {
        ui::ShowStatementError(window, error.message());
        return false;
    } catch (const report::ReportError& error) {
        ui::ShowStatementError(window, error.message());
        return false;
    }
}
