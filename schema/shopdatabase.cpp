/*
 * Assembles the shop database's SQL from three Qt resource scripts and creates a new database file
 * from it. The creation script passes through WithTypeChecks, which scans it line by line and
 * appends CHECK constraints to each REAL, BOOLEAN or DATE column definition inside a CREATE TABLE.
 * CreateShopDatabase runs the creation, seed and statistics scripts together, then inserts the
 * administrator with a hashed password. If that insert fails, it deletes the file again.
 */
#include "schema/shopdatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "common/operator.h"
#include "common/passwords.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace schema {

namespace {

// A resource that cannot be opened yields an empty string, which the callers use as an empty
// script.
QString readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// A check sees the value as bound, before the column's type converts a
// numeric text; the comparison with its own CAST converts it the same way,
// so "12.5" passes and "abc" or "12abc" do not. The range check refuses an
// infinity, bound or reached by the statement's arithmetic: infinity minus
// itself has no value (NULL), where every finite number gives 0.
QString numberCheck(const QString& column) {
    return QStringLiteral(
               "CONSTRAINT \"数字_%1\" CHECK (\"%1\" IS NULL OR typeof(\"%1\") IN ('integer', "
               "'real') OR \"%1\" = CAST(\"%1\" AS REAL)) "
               "CONSTRAINT \"范围_%1\" CHECK (\"%1\" IS NULL OR \"%1\" - \"%1\" IS 0)")
        .arg(column);
}

QString yesNoCheck(const QString& column) {
    return QStringLiteral("CONSTRAINT \"数字_%1\" CHECK (\"%1\" IN (-1, 0, 1))").arg(column);
}

// The GLOB fixes the shape, and the round trip through julianday refuses dates that do not exist:
// "2023-13-01" has no Julian day, so date() gives NULL and the IS comparison fails.
QString dateCheck(const QString& column) {
    return QStringLiteral(
               "CONSTRAINT \"日期_%1\" CHECK (\"%1\" IS NULL OR (typeof(\"%1\") = 'text' AND "
               "\"%1\" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND "
               "date(julianday(\"%1\")) IS \"%1\"))")
        .arg(column);
}

// The captured type word must match exactly; any other type, such as INTEGER or TEXT, gets no
// check.
QString typeCheck(const QString& column, const QString& type) {
    if (type == QLatin1String("REAL")) return numberCheck(column);
    if (type == QLatin1String("BOOLEAN")) return yesNoCheck(column);
    if (type == QLatin1String("DATE")) return dateCheck(column);
    return {};
}

// `"name" TYPE rest` with an optional closing comma.
QString withCheck(const QString& line) {
    // Group 1 is the definition without its closing comma, 2 the column name, 3 the uppercase type
    // word and 4 the comma. Example: `"进价" REAL,` becomes `"进价" REAL CONSTRAINT "数字_进价" ...
    // CONSTRAINT "范围_进价" ...,`. A lowercase type does not match, and the line stays as it was.
    static const QRegularExpression column(
        QStringLiteral("^(\\s*\"([^\"]+)\"\\s+([A-Z]+)\\b.*?)(,?)\\s*$"));
    const auto m = column.match(line);
    if (!m.hasMatch()) return line;
    const QString check = typeCheck(m.captured(2), m.captured(3));
    if (check.isEmpty()) return line;
    return m.captured(1) + QLatin1Char(' ') + check + m.captured(4);
}

}  // namespace

QString WithTypeChecks(const QString& tables) {
    QStringList lines = tables.split(QLatin1Char('\n'));
    bool inTable = false;
    // Only lines strictly between a line starting with CREATE TABLE and one starting with ')' are
    // treated as column definitions; the CREATE TABLE line itself and the index statements stay as
    // written.
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("CREATE TABLE")))
            inTable = true;
        else if (line.startsWith(QLatin1Char(')')))
            inTable = false;
        else if (inTable)
            line = withCheck(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString CreationScript() {
    return WithTypeChecks(readResource(QStringLiteral(":/schema/shouji.sql")));
}

QString SeedScript() { return readResource(QStringLiteral(":/schema/seed.sql")); }

QString StatisticsScript() { return readResource(QStringLiteral(":/schema/statistics.sql")); }

const QStringList& ShopTables() {
    static const QStringList tables = {
        QStringLiteral("操作员"),       QStringLiteral("权限清单"),
        QStringLiteral("短信设置"),     QStringLiteral("积分比例"),
        QStringLiteral("生日短信记录"), QStringLiteral("库房名称"),
        QStringLiteral("入库原因"),     QStringLiteral("出库原因"),
        QStringLiteral("颜色"),         QStringLiteral("商家"),
        QStringLiteral("配件类型"),     QStringLiteral("机型"),
        QStringLiteral("业务员"),       QStringLiteral("库存资料"),
        QStringLiteral("入库单"),       QStringLiteral("入库明细"),
        QStringLiteral("出库单"),       QStringLiteral("出库明细"),
        QStringLiteral("赠送配件"),     QStringLiteral("商品管理"),
        QStringLiteral("商品入库记录"), QStringLiteral("商品销售记录"),
        QStringLiteral("号卡管理"),     QStringLiteral("号卡入库记录"),
        QStringLiteral("号卡销售记录"), QStringLiteral("退换记录"),
        QStringLiteral("返修记录"),     QStringLiteral("会员卡信息"),
        QStringLiteral("流水记录"),     QStringLiteral("收支记录"),
        QStringLiteral("日常支出记录"), QStringLiteral("重复")};
    return tables;
}

bool CreateShopDatabase(const QString& path, const QString& databasePassword,
                        const QString& adminPassword, QString* error, db::KeyCost keyCost) {
    // The three scripts run as one text, joined by newlines, in creation, seed, statistics order.
    const QString script = CreationScript() + QLatin1Char('\n') + SeedScript() + QLatin1Char('\n') +
                           StatisticsScript();
    if (!db::Connection::createDatabase(path, databasePassword, script, error, keyCost))
        return false;
    db::Connection connection;
    if (!connection.open(path, databasePassword, error, keyCost)) return false;
    // The administrator row is inserted through a second connection once the file exists. If that
    // insert fails, the connection is closed first and the file is then removed, so nothing
    // half-made stays at `path`.
    try {
        db::exec(&connection,
                 QStringLiteral("insert into 操作员 ([操作员],[密码]) values (:操作员, :密码)"),
                 {{QStringLiteral("操作员"), kAdministrator},
                  {QStringLiteral("密码"), HashPassword(adminPassword, keyCost)}});
    } catch (const db::DbError& e) {
        if (error) *error = e.message();
        connection.close();
        QFile::remove(path);
        return false;
    }
    return true;
}

}  // namespace schema
