#pragma once

#include "platform/usererror.h"

namespace report {

// A report that cannot be made or printed: a template that does not load, a
// printer that is missing or refuses the job, a file that cannot be written.
// `message()` is the Chinese text for the user.
class ReportError : public platform::UserError {
  public:
    using UserError::UserError;
    const char* what() const noexcept override { return "report error"; }
};

}  // namespace report
