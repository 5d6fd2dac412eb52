// The cost of deriving the database key and of hashing operator passwords:
// the installation settings choose it, a database opens only with the cost
// it was made with, and a hash keeps its own.
#include <QProcess>
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/keycost.h"
#include "platform/db/query.h"
#include "shopfixture.h"

// Registering db::KeyCost as a metatype is what lets the data functions below add columns of that
// type and the tests read them back with QFETCH.
Q_DECLARE_METATYPE(db::KeyCost)

namespace {

// One password serves both for creating and for reopening the databases, so the key cost is the
// only thing that differs between two opens.
const QString kPassword = QStringLiteral("key-cost-test");

// "t=2,m=65536": Argon2id's passes and memory in KiB, as a hash string keeps them.
QString parameters(const db::KeyCost& cost) {
    // Memory is held in bytes and shown in KiB, so a cost of 67108864 bytes gives "m=65536";
    // comparing this text instead of the cost values makes a failing QCOMPARE print both costs
    // readably.
    return QStringLiteral("t=%1,m=%2").arg(cost.passes).arg(cost.memoryBytes / 1024);
}

// The same of a stored hash ("$argon2id$v=19$m=65536,t=2,p=1$salt$hash").
QString parametersOf(const QString& hash) {
    // A part that is not found stays empty, so a hash lacking t= or m= yields text such as ","
    // that cannot equal any cost.
    QString passes, memory;
    // Split on '$', section 0 is the empty text before the leading '$', then "argon2id", "v=19",
    // and section 3 holds "m=65536,t=2,p=1"; the p= part is dropped.
    for (const QString& part : hash.section(QLatin1Char('$'), 3, 3).split(QLatin1Char(','))) {
        if (part.startsWith(QLatin1String("t="))) passes = part;
        if (part.startsWith(QLatin1String("m="))) memory = part;
    }
    // The parts are rejoined as t first and m second, the order parameters() uses, so
    // "m=65536,t=2,p=1" becomes "t=2,m=65536".
    return passes + QLatin1Char(',') + memory;
}

// The file name is appended straight to folder, so callers pass a folder ending in '/'; a failed
// QVERIFY here returns from this helper only.
void writeSettings(const QString& folder, const QString& text) {
    QFile file(folder + QStringLiteral("shouji.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(text.toUtf8());
}

// Reads the stored hash of the operator named by name, for parametersOf to take apart.
QString storedPassword(ShopFixture& shop, const QString& name) {
    return shop.scalar("select 密码 from 操作员 where 操作员 = :n", {{"n", name}}).toString();
}

}  // namespace

class TestKeyDerivation : public QObject {
    Q_OBJECT
  private slots:
    void settingChoosesTheCost_data();
    void settingChoosesTheCost();
    void newPasswordHashTakesTheCost_data();
    void newPasswordHashTakesTheCost();
    void databaseOpensOnlyWithItsCost_data();
    void databaseOpensOnlyWithItsCost();
    void fixtureRunsAtItsCost();
    void builtInstallationKeepsTheStandardCost();
};

// Only the "minimum" row expects the minimum cost: a missing file, a missing key, an empty value,
// an unknown value and a commented-out line all leave the standard cost.
void TestKeyDerivation::settingChoosesTheCost_data() {
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<db::KeyCost>("cost");
    QTest::newRow("no settings file") << false << QString() << db::kStandardKeyCost;
    QTest::newRow("no key") << true << "DatabasePassword=x\nInitialAdminPassword=1\n"
                            << db::kStandardKeyCost;
    QTest::newRow("minimum") << true << "DatabasePassword=x\nKeyDerivationCost=minimum\n"
                             << db::kMinimumKeyCost;
    QTest::newRow("empty value") << true << "KeyDerivationCost=\n" << db::kStandardKeyCost;
    QTest::newRow("unknown value") << true << "KeyDerivationCost=low\n" << db::kStandardKeyCost;
    QTest::newRow("commented out") << true << "#KeyDerivationCost=minimum\n"
                                   << db::kStandardKeyCost;
}

void TestKeyDerivation::settingChoosesTheCost() {
    QFETCH(bool, withFile);
    QFETCH(QString, settings);
    QFETCH(db::KeyCost, cost);
    QTemporaryDir dir;
    // writeSettings joins the file name without a separator, hence the trailing '/'.
    const QString folder = dir.path() + QLatin1Char('/');
    if (withFile) writeSettings(folder, settings);
    installation::setProgramFolder(folder);

    // Costs are compared through parameters(), so passes and memory must both match.
    QCOMPARE(parameters(installation::KeyDerivationCost()), parameters(cost));
}

void TestKeyDerivation::newPasswordHashTakesTheCost_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<db::KeyCost>("cost");
    QTest::newRow("no key") << "DatabasePassword=x\n" << db::kStandardKeyCost;
    QTest::newRow("minimum") << "KeyDerivationCost=minimum\n" << db::kMinimumKeyCost;
}

// The hash keeps its cost: it is checked without the setting.
void TestKeyDerivation::newPasswordHashTakesTheCost() {
    QFETCH(QString, settings);
    QFETCH(db::KeyCost, cost);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    writeSettings(folder, settings);
    installation::setProgramFolder(folder);

    // The hash is made while the settings folder is in place, so it must carry the cost those
    // settings choose.
    const QString hash = HashPassword(QStringLiteral("pw"));
    QCOMPARE(parametersOf(hash), parameters(cost));
    // With the program folder cleared, the match below can only succeed by reading the passes and
    // memory stored in the hash itself.
    installation::setProgramFolder(QString());
    QVERIFY(PasswordMatches(QStringLiteral("pw"), hash));
}

// A database made at one cost must refuse the other in both directions and open only at its own.
void TestKeyDerivation::databaseOpensOnlyWithItsCost_data() {
    QTest::addColumn<db::KeyCost>("made");
    QTest::addColumn<db::KeyCost>("opened");
    QTest::addColumn<bool>("opens");
    QTest::newRow("standard, opened at minimum")
        << db::kStandardKeyCost << db::kMinimumKeyCost << false;
    QTest::newRow("minimum, opened at minimum")
        << db::kMinimumKeyCost << db::kMinimumKeyCost << true;
    QTest::newRow("minimum, opened at standard")
        << db::kMinimumKeyCost << db::kStandardKeyCost << false;
}

// Both the connection and the check before a restore.
void TestKeyDerivation::databaseOpensOnlyWithItsCost() {
    QFETCH(db::KeyCost, made);
    QFETCH(db::KeyCost, opened);
    QFETCH(bool, opens);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("made.mdb"));
    QString error;
    // On failure createDatabase fills error, which QVERIFY2 prints.
    QVERIFY2(
        db::Connection::createDatabase(path, kPassword, "create table 表 (a text);", &error, made),
        qPrintable(error));

    db::Connection connection;
    QCOMPARE(connection.open(path, kPassword, &error, opened), opens);
    // A refused open reports the same text for a damaged file as for a wrong password; it is not
    // told apart from a wrong cost.
    if (!opens) QCOMPARE(error, QString("数据库文件无法打开（文件损坏或密码不对）"));
    connection.close();
    // Reopened at the cost it was made with, which must always work, to read the schema that
    // isShopDatabase checks.
    QVERIFY(connection.open(path, kPassword, &error, made));
    const QList<QStringList> objects = connection.schema();
    connection.close();
    // The restore check must agree with the connection: it accepts the file only at the cost it
    // was made with.
    QCOMPARE(db::Connection::isShopDatabase(path, kPassword, objects, {}, opened), opens);
}

// The test installation: its database and every password hash at the minimum.
void TestKeyDerivation::fixtureRunsAtItsCost() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The data module's connection being open shows the fixture database opened at the fixture's
    // cost.
    QVERIFY(DM1()->ADOConnection1->connected());
    QCOMPARE(parameters(installation::KeyDerivationCost()), parameters(ShopFixture::kKeyCost));
    QCOMPARE(parametersOf(storedPassword(shop, "系统管理员")), parameters(ShopFixture::kKeyCost));
    shop.loginAs("张三");
    // After loginAs, the operator's stored hash must carry the fixture cost as well, not only the
    // administrator's.
    QCOMPARE(parametersOf(storedPassword(shop, "张三")), parameters(ShopFixture::kKeyCost));

    // A second, independent connection to the same file, given no error string, must open with the
    // fixture's password and cost.
    db::Connection second;
    QVERIFY(second.open(shop.databasePath(), ShopFixture::kDatabasePassword, nullptr,
                        ShopFixture::kKeyCost));
}

// The build's program folder: no cost in its settings, the database and the
// administrator's hash at the standard cost.
void TestKeyDerivation::builtInstallationKeepsTheStandardCost() {
    const QString build = qEnvironmentVariable("SHOUJI_BUILD_DIR");
    // Outside CTest the variable is unset and the test is skipped rather than failed.
    if (build.isEmpty()) QSKIP("run through CTest: the build folder holds shouji-makedb");
    QTemporaryDir dir;
    QProcess makedb;
    // shouji-makedb is given the temporary folder and builds an installation there; the run may
    // take up to 60 seconds.
    makedb.start(build + QStringLiteral("/shouji-makedb"), {dir.path()});
    QVERIFY(makedb.waitForFinished(60000));
    QCOMPARE(makedb.exitCode(), 0);

    const QString folder = dir.path() + QLatin1Char('/');
    QFile settings(folder + QStringLiteral("shouji.conf"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // The settings written must not name the key at all, so the standard cost below comes from the
    // fallback shown in settingChoosesTheCost.
    QVERIFY(!settings.readAll().contains("KeyDerivationCost"));
    installation::setProgramFolder(folder);
    QCOMPARE(parameters(installation::KeyDerivationCost()), parameters(db::kStandardKeyCost));

    db::Connection connection;
    // A refusal at the minimum cost shows the database was not made at the minimum.
    QVERIFY(!connection.open(installation::DatabasePath(), installation::DatabasePassword(),
                             nullptr, db::kMinimumKeyCost));
    QVERIFY(connection.open(installation::DatabasePath(), installation::DatabasePassword()));
    const QString admin =
        db::scalar(&connection, QStringLiteral("select 密码 from 操作员")).toString();
    QCOMPARE(parametersOf(admin), parameters(db::kStandardKeyCost));
    // The hash must still match the initial administrator password set up by the installation.
    QVERIFY(PasswordMatches(installation::InitialAdminPassword(), admin));
}

QTEST_MAIN(TestKeyDerivation)
#include "tst_keyderivation.moc"
