#pragma once

#include "platform/usererror.h"

namespace db {

// A statement that failed. `message()` is the Chinese text shown to the
// user: what went wrong and on which value, never the engine's English;
// the engine's own words, where there are any, are the `detail()`.
class DbError : public platform::UserError {
  public:
    using UserError::UserError;
    const char* what() const noexcept override { return "database error"; }
};

}  // namespace db
