/*
 * Prints a query window's list through PrintSlip with one fixed template: the list is read whole
 * first and becomes the report's only data set, and errors are shown.
 */
#include "common/listprint.h"

#include "common/liststatement.h"
#include "common/printslip.h"

bool PrintList(QWidget* window, const ListPrint& print) {
    SlipPrint slip;
    slip.rule = TemplateRule::OneTemplate;
    slip.templates.one = print.templatePath;
    slip.headerField = print.titleField;
    slip.titleWord = print.titleWord;
    db::Query* list = print.list;
    slip.openDataSets = [list] { ReadWholeList(list); };
    slip.dataSets = {{print.dataSetName, list}};
    slip.errors = PrintErrors::Shown;
    return PrintSlip(window, slip);
}
