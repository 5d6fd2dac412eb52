/*
 * Looks for a link under /proc/<pid>/fd whose target is exactly `path`.
 */
#include "openfiles.h"

#include <QDir>
#include <QFileInfo>

bool HoldsOpen(qint64 pid, const QString& path) {
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor :
         descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (descriptor.symLinkTarget() == path) return true;
    return false;
}
