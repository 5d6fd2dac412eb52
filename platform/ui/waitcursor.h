#pragma once

#include <QApplication>

namespace ui {

// Shows the wait cursor for as long as it lives: around work that keeps the
// user waiting (a password hashed or checked, the database opened). Every way
// out of the scope brings the cursor back; keep message boxes outside it.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
