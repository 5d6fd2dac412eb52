/*
 * Holds the logged-in operator's name in one process-wide string and compares it with the
 * administrator's fixed name.
 */
#include "common/operator.h"

namespace {
QString g_operator;
}

const QString& CurrentOperator() { return g_operator; }

void setCurrentOperator(const QString& name) { g_operator = name; }

bool IsAdministrator() { return g_operator == kAdministrator; }
