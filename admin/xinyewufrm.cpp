/*
 * Dialog that adds one salesperson to lists::Salespeople; AddValueDialog does all the work from
 * the texts, the single label and the list given here.
 */
#include "admin/xinyewufrm.h"

Txinyewu::Txinyewu(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinyewu"),
              .caption = QStringLiteral("新增业务员"),
              .groupTitle = {},
              .labels = {QStringLiteral("业务员")},
              .list = &lists::Salespeople(),
              .emptyText = QStringLiteral("业务员不能为空！"),
              .duplicateText = QStringLiteral("此业务员已经存在！"),
              .successText = QStringLiteral("新增业务员成功！"),
          },
          parent) {}
