#pragma once

#include <QString>
#include <exception>

namespace report {

// A report that cannot be made or printed: a template that does not load, a
// printer that is missing or refuses the job, a file that cannot be written.
// `message()` is the Chinese text for the user.
class ReportError : public std::exception {
  public:
    explicit ReportError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "report error"; }

  private:
    QString m_message;
};

}  // namespace report
