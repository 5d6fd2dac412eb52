/*
 * Dialog that adds one stock-in reason to lists::StockInReasons; AddValueDialog does all the work
 * from the texts, the single label and the list given here.
 */
#include "admin/xinruyuanfrm.h"

Txinruyuan::Txinruyuan(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinruyuan"),
              .caption = QStringLiteral("新增入库原因"),
              .groupTitle = {},
              .labels = {QStringLiteral("入库原因")},
              .list = &lists::StockInReasons(),
              .emptyText = QStringLiteral("入库原因不能为空！"),
              .duplicateText = QStringLiteral("此入库原因已经存在！"),
              .successText = QStringLiteral("新增入库原因成功！"),
          },
          parent) {}
