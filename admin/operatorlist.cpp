/*
 * Both functions close and reopen the shared query DM1()->ADOQuery4 on every operator except
 * "系统管理员". The reload sets that SQL only when the query has none, and otherwise keeps whatever SQL
 * it holds.
 */
#include "admin/operatorlist.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"

namespace {

const QString kOperatorListSql = QStringLiteral("select * from 操作员 where 操作员<>'系统管理员'");

}  // namespace

void OpenOperatorList() {
    db::Query* list = DM1()->ADOQuery4;
    list->close();
    list->setSql(kOperatorListSql);
    list->open();
}

void ReloadOperatorList() {
    db::Query* list = DM1()->ADOQuery4;
    list->close();
    if (list->sql().isEmpty()) list->setSql(kOperatorListSql);
    list->open();
}
