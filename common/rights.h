#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The 35 rights an operator may hold (table `权限清单`), in the order the
// login tests them: the right's name, the number of its check box in the
// operator windows (`CheckBoxN`, `RzCheckBoxN`) and the main-window controls
// it enables.
struct Right {
    QString name;
    int box;
    QStringList controls;
};

const QList<Right>& Rights();
// The right whose check box carries `box`, or null.
const Right* RightOfBox(int box);
