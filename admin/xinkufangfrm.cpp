#include "admin/xinkufangfrm.h"

#include <QLineEdit>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/query.h"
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
    ui::RunStatements(this, [&] {
        exists =
            db::scalar(DM1()->ADOConnection1,
                       QStringLiteral("select count(*) from 库房名称 where 库房名称 = :库房名称"),
                       {{QStringLiteral("库房名称"), Edit1->text()}})
                .toInt() > 0;
    });
    if (!exists) return;
    ui::ShowError(this, texts().duplicateText);
    Edit1->clear();
    Edit1->setFocus();
}
