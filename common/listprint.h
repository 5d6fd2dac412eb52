#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace db {
class Query;
}

// The print of a query window's list: the title field := "店铺名称" + the
// window's word, every row of the list (read whole first) as the template's
// data set, previewed or printed at once by "预览"; errors are shown.
struct ListPrint {
    QString templatePath;  // ":/reports/..."
    QLineEdit* titleField = nullptr;
    QString titleWord;
    QString dataSetName;  // the template's name of the list, e.g. "RMDBDataSet1"
    db::Query* list = nullptr;
};

bool PrintList(QWidget* window, const ListPrint& print);
