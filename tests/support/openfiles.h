#pragma once

#include <QString>

// True when process `pid` holds the file `path` open.
bool HoldsOpen(qint64 pid, const QString& path);
