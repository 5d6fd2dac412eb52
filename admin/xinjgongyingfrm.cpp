/*
 * Dialog that adds one supplier to lists::Suppliers; AddValueDialog does all the work from the
 * texts, the single label and the list given here.
 */
#include "admin/xinjgongyingfrm.h"

Txinjgongying::Txinjgongying(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinjgongying"),
              .caption = QStringLiteral("新增供应商"),
              .groupTitle = {},
              .labels = {QStringLiteral("供应商")},
              .list = &lists::Suppliers(),
              .emptyText = QStringLiteral("供应商不能为空！"),
              .duplicateText = QStringLiteral("此供应商已经存在！"),
              .successText = QStringLiteral("新增供应商成功！"),
          },
          parent) {}
