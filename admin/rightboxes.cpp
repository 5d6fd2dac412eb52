/*
 * Builds the rights check boxes from Rights() in box-number order and moves ticks between them and
 * the 权限清单 table. Rows are matched to boxes by the box caption. MakeRightBoxes lays the boxes out
 * in columns of twelve. ShowOperatorRights loads one operator's rights into the boxes, and
 * WriteOperatorRights inserts a row for each ticked box.
 */
#include "admin/rightboxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QSet>
#include <algorithm>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/rights.h"
#include "platform/db/query.h"

namespace {

constexpr int kRowsPerColumn = 12;

QList<Right> rightsInBoxOrder() {
    QList<Right> rights = Rights();
    std::sort(rights.begin(), rights.end(),
              [](const Right& a, const Right& b) { return a.box < b.box; });
    return rights;
}

}  // namespace

RightBoxes MakeRightBoxes(QWidget* group, const QString& prefix) {
    RightBoxes boxes;
    auto* layout = new QGridLayout;
    for (const Right& right : rightsInBoxOrder()) {
        auto* box = new QCheckBox(right.name, group);
        box->setObjectName(prefix + QString::number(right.box));
        const int index = int(boxes.size());
        // Boxes fill a column top to bottom and then move right. Indexes 0 to 11 go in column 0,
        // index 12 goes to row 0 of column 1, and index 25 goes to row 1 of column 2.
        layout->addWidget(box, index % kRowsPerColumn, index / kRowsPerColumn);
        boxes << box;
    }
    // When the group already has a box layout, such as one holding a button, the grid is added
    // under it; otherwise the grid becomes the group's layout.
    if (auto* outer = qobject_cast<QBoxLayout*>(group->layout()))
        outer->addLayout(layout);
    else
        group->setLayout(layout);
    return boxes;
}

void SetAllRights(const RightBoxes& boxes, bool checked) {
    for (QCheckBox* box : boxes) box->setChecked(checked);
}

void ShowOperatorRights(const RightBoxes& boxes, const QString& name) {
    db::Query held(DM1()->ADOConnection1, QStringLiteral("rights"));
    held.setSql(QStringLiteral("select quanxianming from 权限清单 where bianhao = :bianhao"));
    held.bind(QStringLiteral(":bianhao"), name);
    held.open();
    QSet<QString> names;
    for (held.first(); !held.eof(); held.next())
        names.insert(held.text(QStringLiteral("quanxianming")));
    // Every box is set, so ticks left from a previous operator are cleared; a name with no rows
    // clears all boxes.
    for (QCheckBox* box : boxes) box->setChecked(names.contains(box->text()));
}

void WriteOperatorRights(const RightBoxes& boxes, const QString& name) {
    for (QCheckBox* box : boxes) {
        if (!box->isChecked()) continue;
        // This only inserts; rows already held for name are left as they are.
        db::exec(
            DM1()->ADOConnection1,
            QStringLiteral("insert into 权限清单 (bianhao, quanxianming) "
                           "values (:bianhao, :quanxianming)"),
            {{QStringLiteral("bianhao"), name}, {QStringLiteral("quanxianming"), box->text()}});
    }
}
