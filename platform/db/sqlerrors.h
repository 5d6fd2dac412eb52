#pragma once

#include <QString>
#include <QVariantMap>

#include "platform/db/dberror.h"

namespace db {

// Turns an engine error into the Chinese text the user reads. `params` are the
// statement's bound values by name, so the text can name the offending value.
QString translateEngineError(int extendedCode, const QString& engineMessage,
                             const QVariantMap& params);

// The refusal of a value of `column` that is no finite number: an infinity
// bound, or the result of a statement's arithmetic.
QString outOfRangeText(const QString& column);

// The closing words of the text of a save that kept nothing.
QString nothingSaved();
// `failure` followed by those words, unless it says so already.
QString withNothingSaved(const QString& failure);

// The error to throw for a failed statement: the Chinese text, with the
// engine's own words as its detail.
DbError engineError(int extendedCode, const QString& engineMessage, const QVariantMap& params);

}  // namespace db
