/*
 * Dialog that adds a store room to lists::StoreRooms through AddValueDialog, with a group title
 * and named save and exit buttons. It also checks the name as soon as Edit1 is left: valueExists
 * runs under RunStatements, and a taken name is reported with the same duplicate text the save
 * uses before the field is emptied.
 */
#include "admin/xinkufangfrm.h"

#include <QLineEdit>

#include "platform/ui/fieldexit.h"
#include "platform/ui/messages.h"

Txinkufang::Txinkufang(QWidget* parent)
    : AddValueDialog(
          {
              .instance = QStringLiteral("xinkufang"),
              .caption = QStringLiteral("新增库房"),
              .groupTitle = QStringLiteral("库房名称"),
              .labels = {QStringLiteral("库房名称")},
              .list = &lists::StoreRooms(),
              .emptyText = QStringLiteral("库房名称不能为空！"),
              .duplicateText = QStringLiteral("该库房名称已经存在！请重新设定一个新的库房名称！"),
              .successText = QStringLiteral("新增库房名称成功！"),
              .saveButton = QStringLiteral("BitBtn4"),
              .exitButton = QStringLiteral("BitBtn5"),
          },
          parent) {
    ui::OnFieldExit(Edit1, [this] { Edit1Exit(); });
}

void Txinkufang::Edit1Exit() {
    bool exists = false;
    // If the lookup fails, exists stays false and leaving the field passes silently.
    ui::RunStatements(this, [&] { exists = valueExists({Edit1->text()}); });
    if (!exists) return;
    ui::ShowError(this, texts().duplicateText);
    Edit1->clear();
    Edit1->setFocus();
}
