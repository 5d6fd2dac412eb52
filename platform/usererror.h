#pragma once

#include <QString>
#include <exception>

namespace platform {

// An error the user reads in a box: `message()` is its Chinese text, what
// went wrong and on which value; `detail()` is what lies behind it (the
// engine's own words, say), shown only in the box's details and often empty.
// The database, report and SOAP layers throw their own kinds of it, so a
// handler that runs any of them catches this one.
class UserError : public std::exception {
  public:
    explicit UserError(QString message, QString detail = {})
        : m_message(std::move(message)), m_detail(std::move(detail)) {}
    const QString& message() const { return m_message; }
    const QString& detail() const { return m_detail; }
    const char* what() const noexcept override { return "error shown to the user"; }

  private:
    QString m_message;
    QString m_detail;
};

}  // namespace platform
