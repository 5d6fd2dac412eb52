#pragma once

#include <QString>
#include <QVariantMap>

namespace db {

// Turns an engine error into the Chinese text the user reads. `params` are the
// statement's bound values by name, so the text can name the offending value.
QString translateEngineError(int extendedCode, const QString& engineMessage,
                             const QVariantMap& params);

}  // namespace db
