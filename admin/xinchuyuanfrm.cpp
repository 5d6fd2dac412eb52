/*
 * Dialog that adds one stock-out reason to lists::StockOutReasons; AddValueDialog does all the
 * work from the texts, the single label and the list given here.
 */
#include "admin/xinchuyuanfrm.h"

Txinchuyuan::Txinchuyuan(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinchuyuan"),
              .caption = QStringLiteral("新增出库原因"),
              .groupTitle = {},
              .labels = {QStringLiteral("出库原因")},
              .list = &lists::StockOutReasons(),
              .emptyText = QStringLiteral("出库原因不能为空！"),
              .duplicateText = QStringLiteral("此出库原因已经存在！"),
              .successText = QStringLiteral("新增出库原因成功！"),
          },
          parent) {}
