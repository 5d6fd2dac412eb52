/*
 * Turns a failed SQLite statement into the Chinese text a user reads, naming the table, column or
 * bound value where the engine message and parameters allow. Constraint codes are matched exactly
 * first. Other codes are matched by their primary code. What remains is treated as a fault in the
 * statement, with a special text for a missing table or column. engineError pairs the text with
 * the engine's message as detail, and withNothingSaved appends the closing words.
 */
#include "platform/db/sqlerrors.h"

#include <sqlcipher/sqlite3.h>

#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {

// Finds a value only when the parameter carries the column's own name; an unbound column and a
// bound empty text both give empty, which callers read as "no value to quote".
QString valueText(const QVariantMap& params, const QString& column) {
    const auto it = params.constFind(column);
    if (it == params.constEnd()) return {};
    return it->toString();
}

// "UNIQUE constraint failed: 机型.机型, 机型.型号" names the table and its key columns.
QString uniqueText(const QString& engineMessage, const QVariantMap& params) {
    // Each "table.column" pair is matched from "failed:" onward, so the words before it are
    // skipped: "UNIQUE constraint failed: 机型.机型, 机型.型号" gives table 机型 and columns 机型 and 型号.
    static const QRegularExpression re(QStringLiteral("([^\\s:.,]+)\\.([^\\s,]+)"));
    const int at = engineMessage.indexOf(QStringLiteral("failed:"));
    QString table;
    QStringList columns, values;
    for (auto it = re.globalMatch(engineMessage, at < 0 ? 0 : at); it.hasNext();) {
        const auto m = it.next();
        table = m.captured(1);
        columns << m.captured(2);
        const QString value = valueText(params, m.captured(2));
        // Only columns whose bound value is non-empty are quoted.
        if (!value.isEmpty()) values << QStringLiteral("“%1”为“%2”").arg(m.captured(2), value);
    }
    if (columns.isEmpty()) return QStringLiteral("保存失败：数据重复，该记录已经存在。");
    // If any key column lacks a value, the text names the columns rather than quoting a partial
    // set of values.
    if (values.size() < columns.size())
        return QStringLiteral("保存失败：表“%1”中“%2”的值重复，该记录已经存在。")
            .arg(table, columns.join(QStringLiteral("”“")));
    return QStringLiteral("保存失败：表“%1”中已经有%2的记录，不能重复。")
        .arg(table, values.join(QStringLiteral("、")));
}

// Our checks name themselves "数字_<column>", "范围_<column>" and "日期_<column>".
QString checkText(const QString& engineMessage, const QVariantMap& params) {
    // The column is everything after the underscore up to the first whitespace.
    static const QRegularExpression re(QStringLiteral("(数字|范围|日期)_(\\S+)"));
    const auto m = re.match(engineMessage);
    if (!m.hasMatch()) return QStringLiteral("保存失败：数据不符合要求。");
    const QString column = m.captured(2);
    // A range failure says the value is beyond what can be computed, without quoting it.
    if (m.captured(1) == QStringLiteral("范围")) return outOfRangeText(column);
    const QString value = valueText(params, column);
    const QString what =
        m.captured(1) == QStringLiteral("数字") ? QStringLiteral("数字") : QStringLiteral("日期");
    if (value.isEmpty()) return QStringLiteral("保存失败：“%1”必须是%2。").arg(column, what);
    return QStringLiteral("保存失败：“%1”必须是%2，“%3”不是%2。").arg(column, what, value);
}

// A table or column that the file lacks: a damaged or foreign database, or
// a statement that names it wrong.
QString missingText(const QString& engineMessage) {
    // Anchored at both ends, so only a message that is wholly this form matches.
    static const QRegularExpression re(QStringLiteral("^no such (table|column): (.+)$"));
    const auto m = re.match(engineMessage);
    if (!m.hasMatch()) return {};
    const QString what =
        m.captured(1) == QLatin1String("table") ? QStringLiteral("表") : QStringLiteral("列");
    return QStringLiteral("数据库中找不到%1“%2”，操作没有完成。").arg(what, m.captured(2));
}

}  // namespace

QString translateEngineError(int extendedCode, const QString& engineMessage,
                             const QVariantMap& params) {
    // Exact extended codes come first, because they tell the constraint kinds apart.
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return uniqueText(engineMessage, params);
        case SQLITE_CONSTRAINT_CHECK:
        case SQLITE_CONSTRAINT_TRIGGER:
            return checkText(engineMessage, params);
        case SQLITE_CONSTRAINT_NOTNULL:
            return QStringLiteral("保存失败：必填的数据为空。");
        default:
            break;
    }
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ (266) & 0xff gives
    // SQLITE_IOERR (10).
    switch (extendedCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("数据库正忙，请稍后再试。");
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满，数据没有保存。");
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return QStringLiteral("数据库文件无法写入，数据没有保存。");
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return QStringLiteral("数据库文件已损坏。");
        case SQLITE_IOERR:
            return QStringLiteral("读写数据库文件出错，数据没有保存。");
        case SQLITE_NOMEM:
            return QStringLiteral("内存不足，数据库操作没有完成。");
        case SQLITE_TOOBIG:
            return QStringLiteral("保存失败：数据太长。");
        // Constraint kinds not matched above, such as foreign keys, get the general text.
        case SQLITE_CONSTRAINT:
        case SQLITE_MISMATCH:
            return QStringLiteral("保存失败：数据不符合要求。");
        default:
            break;
    }
    // A fault in the statement itself; its English words go to the detail.
    const QString missing = missingText(engineMessage);
    return missing.isEmpty() ? QStringLiteral("数据库操作出错，操作没有完成。") : missing;
}

QString outOfRangeText(const QString& column) {
    return QStringLiteral("保存失败：“%1”超出了可以计算的范围。").arg(column);
}

QString nothingSaved() { return QStringLiteral("本次数据没有保存。"); }

QString withNothingSaved(const QString& failure) {
    // Several texts above already say nothing was saved; this keeps the closing words from
    // appearing twice.
    if (failure.contains(QStringLiteral("没有保存"))) return failure;
    return failure + nothingSaved();
}

DbError engineError(int extendedCode, const QString& engineMessage, const QVariantMap& params) {
    // The user text and the engine's own words travel together in one DbError.
    return DbError(translateEngineError(extendedCode, engineMessage, params), engineMessage);
}

}  // namespace db
