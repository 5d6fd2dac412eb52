#pragma once

#include <QTemporaryDir>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "platform/db/keycost.h"
#include "recordingprinter.h"
#include "scriptedseam.h"

class QAction;
class QWidget;

namespace db {
class Connection;
}

// A fresh program folder for one test: the installation settings (test
// passwords, the lowest key derivation cost), a database made from the
// schema, the scripted seam and a fixed clock (2024-3-7 10:30:15) and the
// recording printer. `start()` runs the real start-up.
class ShopFixture {
  public:
    static constexpr const char* kDatabasePassword = "test-database-key";
    // The database key and every password hash of a test are made at this
    // cost ("KeyDerivationCost=minimum"), so a test does not spend its time
    // on them.
    static constexpr db::KeyCost kKeyCost = db::kMinimumKeyCost;
    static constexpr const char* kAdminPassword = "1";
    // The password of the operators that loginAs adds.
    static constexpr const char* kOperatorPassword = "pw";

    ShopFixture();
    ~ShopFixture();
    ShopFixture(const ShopFixture&) = delete;
    ShopFixture& operator=(const ShopFixture&) = delete;

    bool start();
    QString folder() const;  // with a trailing "/"
    QString databasePath() const;

    ScriptedSeam seam;
    FixedClock clock;
    RecordingPrinter printer;

    db::Connection* connection() const;
    QVariant scalar(const QString& sql, const QVariantMap& params = {}) const;
    int exec(const QString& sql, const QVariantMap& params = {}) const;
    int count(const QString& table, const QString& where = {},
              const QVariantMap& params = {}) const;
    // The rows of a select as lists of display texts, for compact comparisons.
    QList<QStringList> rows(const QString& sql, const QVariantMap& params = {}) const;
    // The rows of each select in turn: a snapshot of several tables.
    QList<QStringList> rowsOfEach(const QStringList& selects) const;

    // Logs in through the login window (after start()): picks the operator,
    // types the password, clicks "登陆". Adds the operator (password
    // kOperatorPassword) with `rights` when missing. The main window's
    // start-up jobs are stopped, so they do not run into the test.
    void loginAs(const QString& name, const QStringList& rights = {});
    // Logs in as `name`: the administrator as he is, an operator holding just
    // `right`.
    void loginHolding(const QString& name, const QString& right);

    // Runs the main window's `command`, which docks `window`, and waits until
    // it shows; then clears what the seam recorded. False when it never shows.
    bool openDocked(QAction* command, QWidget* window);

    // Clears what the seam recorded, then runs `open`, which shows a window
    // modally, and runs `inside` while that window is shown.
    void whileShown(const std::function<void()>& open, const std::function<void()>& inside);

  private:
    QTemporaryDir m_dir;
};
