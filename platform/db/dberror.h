#pragma once

#include <QString>
#include <exception>

namespace db {

// A statement that failed. `message()` is the Chinese text shown to the
// user: what went wrong and on which value, never the engine's English alone.
class DbError : public std::exception {
  public:
    explicit DbError(QString message) : m_message(std::move(message)) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "database error"; }

  private:
    QString m_message;
};

}  // namespace db
