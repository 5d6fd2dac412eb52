#pragma once

#include <QString>

// The operator who logged in, for the whole run.
const QString& CurrentOperator();
void setCurrentOperator(const QString& name);

// The administrator's fixed name.
inline const QString kAdministrator = QStringLiteral("系统管理员");

// True when the current operator is exactly the administrator.
bool IsAdministrator();
