/*
 * Sets up one test's shop. It makes a temporary program folder with a settings file and a copy of
 * a database built once per test program, and installs the scripted seam and fixed clock globally.
 * start() runs the real form creation on that folder. loginAs then drives the login window, or
 * only sets the current operator when there is none. The SQL helpers all use the data module's
 * connection.
 */
#include "shopfixture.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QTextStream>

#include "app/denglufrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/operator.h"
#include "common/passwords.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "schema/shopdatabase.h"

namespace {

// One database made from the schema per test program; each fixture copies it.
QString templateDatabase() {
    // The template is built on first use; the static directory lasts until the program exits, and
    // a build failure aborts the run.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.path() + QStringLiteral("/template.mdb");
        QString error;
        if (!schema::CreateShopDatabase(file, QString::fromLatin1(ShopFixture::kDatabasePassword),
                                        QString::fromLatin1(ShopFixture::kAdminPassword), &error,
                                        ShopFixture::kKeyCost))
            qFatal("cannot make the test database: %s", qPrintable(error));
        return file;
    }();
    return path;
}

}  // namespace

ShopFixture::ShopFixture() {
    QFile conf(folder() + QStringLiteral("shouji.conf"));
    if (conf.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream out(&conf);
        out << "DatabasePassword=" << kDatabasePassword << "\n"
            << "InitialAdminPassword=" << kAdminPassword << "\n"
            << "KeyDerivationCost=minimum\n";
    }
    // The fixture's folder is new, so the copy target cannot already exist; a failed copy aborts.
    if (!QFile::copy(templateDatabase(), databasePath())) qFatal("cannot copy the test database");
    QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Hashes made before start() follow this installation's settings too.
    installation::setProgramFolder(folder());
    ui::setSeam(&seam);
    ui::setClock(&clock);
}

ShopFixture::~ShopFixture() {
    // Forms are destroyed while the seam and clock are still installed.
    DestroyForms();
    setCurrentOperator(QString());
    ui::setSeam(nullptr);
    ui::setClock(nullptr);
}

bool ShopFixture::start() { return CreateForms(folder()); }

QString ShopFixture::folder() const { return m_dir.path() + QLatin1Char('/'); }

QString ShopFixture::databasePath() const { return folder() + QStringLiteral("shouji.mdb"); }

db::Connection* ShopFixture::connection() const { return DM1()->ADOConnection1; }

QVariant ShopFixture::scalar(const QString& sql, const QVariantMap& params) const {
    return db::scalar(connection(), sql, params);
}

int ShopFixture::exec(const QString& sql, const QVariantMap& params) const {
    return db::exec(connection(), sql, params);
}

int ShopFixture::count(const QString& table, const QString& where,
                       const QVariantMap& params) const {
    // For 操作员 with "操作员 = :n" this gives "select count(*) from [操作员] where 操作员 = :n".
    QString sql = QStringLiteral("select count(*) from [%1]").arg(table);
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    return scalar(sql, params).toInt();
}

QList<QStringList> ShopFixture::rows(const QString& sql, const QVariantMap& params) const {
    db::Query query(connection(), QStringLiteral("fixture"));
    query.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query.bind(it.key(), it.value());
    query.open();
    QList<QStringList> result;
    for (int r = 0; r < query.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < query.fieldNames().size(); ++c)
            row << db::displayText(query.value(r, c));
        result << row;
    }
    return result;
}

QList<QStringList> ShopFixture::rowsOfEach(const QStringList& selects) const {
    QList<QStringList> result;
    for (const QString& sql : selects) result += rows(sql);
    return result;
}

void ShopFixture::loginAs(const QString& name, const QStringList& rights) {
    // An existing operator keeps its password, while `rights` are inserted on every call.
    if (count(QStringLiteral("操作员"), QStringLiteral("操作员 = :n"), {{"n", name}}) == 0)
        exec(QStringLiteral("insert into 操作员 (操作员, 密码) values (:n, :p)"),
             {{"n", name}, {"p", HashPassword(QString::fromLatin1(kOperatorPassword), kKeyCost)}});
    for (const QString& right : rights)
        exec(QStringLiteral("insert into 权限清单 (bianhao, quanxianming) values (:n, :r)"),
             {{"n", name}, {"r", right}});
    TForm1* login = forms().Form1;
    if (!login || !forms().main) {
        setCurrentOperator(name);
        return;
    }
    login->hide();
    // Showing the window again makes it reload its operators before one is picked by name.
    login->show();  // reads the list of operators again
    login->DBLookupComboBox1->setCurrentIndex(login->DBLookupComboBox1->findText(name));
    login->Edit1->setText(
        QString::fromLatin1(name == kAdministrator ? kAdminPassword : kOperatorPassword));
    login->BitBtn1->click();
    // A refused login aborts the whole test program, not just one test.
    if (CurrentOperator() != name || !forms().main->isVisible())
        qFatal("loginAs: the login window refused %s", qPrintable(name));
    forms().main->Timer1->stop();
    forms().main->Timer2->stop();
}

void ShopFixture::loginHolding(const QString& name, const QString& right) {
    if (name == kAdministrator)
        loginAs(name);
    else
        loginAs(name, {right});
}

bool ShopFixture::openDocked(QAction* command, QWidget* window) {
    command->trigger();
    // Both waits use QTest's default timeout. The seam is cleared whether or not the window
    // showed.
    const bool shown = QTest::qWaitForWindowActive(window->window()) &&
                       QTest::qWaitFor([window] { return window->isVisible(); });
    seam.clear();
    return shown;
}

void ShopFixture::whileShown(const std::function<void()>& open,
                             const std::function<void()>& inside) {
    seam.clear();
    // The script's 0 becomes the window's result, and it queues behind any scripts already
    // waiting.
    seam.modalScripts << [inside](QDialog*) {
        inside();
        return 0;
    };
    open();
}
