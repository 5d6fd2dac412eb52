#pragma once

#include <QList>
#include <QString>

class QCheckBox;
class QWidget;

namespace db {
class Connection;
}

// The 35 check boxes of the rights, in box-number order, each captioned with
// its right's name: the caption is what `权限清单`.`quanxianming` holds.
using RightBoxes = QList<QCheckBox*>;

// Makes the boxes `<prefix><box number>` in `group` and lays them out in columns.
RightBoxes MakeRightBoxes(QWidget* group, const QString& prefix);
void SetAllRights(const RightBoxes& boxes, bool checked);
// Ticks the boxes of the rights `name` holds and clears the others.
void ShowOperatorRights(const RightBoxes& boxes, const QString& name);
// Inserts one `权限清单` row for each ticked box, in box-number order.
void WriteOperatorRights(const RightBoxes& boxes, const QString& name);
