#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include "platform/report/prepared.h"
#include "platform/report/template.h"

namespace report {

class DataSet;

// What a template is filled with: its data sets by the names its bands use,
// the window fields the caller hands in, and the moment of printing.
struct ReportInput {
    QMap<QString, const DataSet*> dataSets;
    QMap<QString, QString> windowFields;
    QDateTime printTime;  // the clock's date and time when left invalid
};

// Lays the template out into pages: the title once, the page header at the
// top of every page, the page footer at the foot of every page (on a roll
// once, after the content), each master data band once per row of its data set
// followed by its footer, the summary at the end. A roll paper is one page
// as long as its content.
PreparedReport Prepare(const Template& report, const ReportInput& input);

}  // namespace report
