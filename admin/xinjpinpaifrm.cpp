/*
 * Dialog that adds a brand and model pair to lists::Models; the two labels give AddValueDialog two
 * fields, and the empty text covers either one.
 */
#include "admin/xinjpinpaifrm.h"

Txinjpinpai::Txinjpinpai(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinjpinpai"),
              .caption = QStringLiteral("新增品牌型号"),
              .groupTitle = {},
              .labels = {QStringLiteral("品牌"), QStringLiteral("型号")},
              .list = &lists::Models(),
              .emptyText = QStringLiteral("品牌或型号不能为空！"),
              .duplicateText = QStringLiteral("此品牌型号已经存在！"),
              .successText = QStringLiteral("新增品牌型号成功！"),
          },
          parent) {}
