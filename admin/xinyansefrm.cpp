/*
 * Dialog that adds one colour to lists::Colours; AddValueDialog does all the work from the texts,
 * the single label and the list given here.
 */
#include "admin/xinyansefrm.h"

Txinyanse::Txinyanse(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinyanse"),
              .caption = QStringLiteral("新增颜色"),
              .groupTitle = {},
              .labels = {QStringLiteral("颜色")},
              .list = &lists::Colours(),
              .emptyText = QStringLiteral("颜色不能为空！"),
              .duplicateText = QStringLiteral("此颜色已经存在！"),
              .successText = QStringLiteral("新增颜色成功！"),
          },
          parent) {}
