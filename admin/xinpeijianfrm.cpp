/*
 * Dialog that adds one accessory type to lists::AccessoryTypes; AddValueDialog does all the work
 * from the texts, the single label and the list given here.
 */
#include "admin/xinpeijianfrm.h"

Txinpeijian::Txinpeijian(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinpeijian"),
              .caption = QStringLiteral("新增配件"),
              .groupTitle = {},
              .labels = {QStringLiteral("配件")},
              .list = &lists::AccessoryTypes(),
              .emptyText = QStringLiteral("配件类型不能为空！"),
              .duplicateText = QStringLiteral("此配件类型已经存在！"),
              .successText = QStringLiteral("新增配件类型成功！"),
          },
          parent) {}
