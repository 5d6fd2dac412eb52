#include "schema/upgrade.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/pagecache.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"

namespace schema {

namespace {

// The fields of an object as db::Connection::schema() lists it.
enum ObjectField { kType, kName, kTableName, kSql };
// The fields of a column as PRAGMA table_info lists it.
enum ColumnField { kPosition, kColumnName, kDeclaredType, kNotNull, kDefault, kKey };

using Objects = QList<QStringList>;
using Columns = QList<QStringList>;

const QString kTableType = QStringLiteral("table");
const QString kIndexType = QStringLiteral("index");
const QString kTriggerType = QStringLiteral("trigger");
const QString kStatisticsTable = QStringLiteral("sqlite_stat1");

QString quoted(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QList<QStringList> rowsOf(db::Connection& connection, const QString& sql) {
    db::Query query(&connection, QStringLiteral("upgrade"));
    query.setSql(sql);
    query.open();
    QList<QStringList> rows;
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList fields;
        for (int column = 0; column < query.fieldNames().size(); ++column)
            fields << query.value(row, column).toString();
        rows << fields;
    }
    return rows;
}

Columns columnsOf(db::Connection& connection, const QString& table) {
    return rowsOf(connection, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)));
}

// The planner's statistics as the database holds them, one row per index;
// none where the file has no statistics table yet.
QList<QStringList> statisticsOf(db::Connection& connection) {
    if (!db::scalar(&connection,
                    QStringLiteral("select count(*) from sqlite_master where name = :name"),
                    {{QStringLiteral("name"), kStatisticsTable}})
             .toBool())
        return {};
    return rowsOf(connection,
                  QStringLiteral("select tbl, idx, stat from sqlite_stat1 order by tbl, idx"));
}

struct Reference {
    Objects objects;
    QHash<QString, Columns> columns;  // by table
    QList<QStringList> statistics;
};

// The current scripts run in an empty database in memory, once a run.
const Reference& current() {
    static const Reference reference = [] {
        Reference made;
        db::Connection memory;
        if (!memory.openInMemory()) return made;
        memory.execScript(CreationScript());
        memory.execScript(StatisticsScript());
        made.statistics = statisticsOf(memory);
        made.objects = memory.schema();
        for (const QStringList& object : std::as_const(made.objects))
            if (object[kType] == kTableType)
                made.columns.insert(object[kName], columnsOf(memory, object[kName]));
        return made;
    }();
    return reference;
}

const QStringList* objectNamed(const Objects& objects, const QString& type, const QString& name) {
    for (const QStringList& object : objects)
        if (object[kType] == type && object[kName] == name) return &object;
    return nullptr;
}

QStringList namesOf(const Objects& objects, const QString& type) {
    QStringList names;
    for (const QStringList& object : objects)
        if (object[kType] == type) names << object[kName];
    return names;
}

// The tables that the engine makes and keeps itself: no upgrade copies them.
bool isEngineTable(const QString& name) { return name.startsWith(QLatin1String("sqlite_")); }

// The tables that make a file a shop's: the statistics table may still be
// missing, in a file made before the program wrote statistics.
QStringList shopTableNames(const Objects& objects) {
    QStringList names = namesOf(objects, kTableType);
    names.removeAll(kStatisticsTable);
    return names;
}

bool isEarlierTrigger(const QStringList& trigger) {
    const QString prefix = QStringLiteral("数字检查_") + trigger[kTableName];
    return trigger[kName] == prefix + QStringLiteral("_insert") ||
           trigger[kName] == prefix + QStringLiteral("_update");
}

// An index or trigger of a known name on the table that name belongs to. The
// earlier release's indexes all keep their names in the current script.
bool isKnown(const QStringList& object, const Objects& reference) {
    const QStringList* own = objectNamed(reference, object[kType], object[kName]);
    if (own) return (*own)[kTableName] == object[kTableName];
    return object[kType] == kTriggerType && isEarlierTrigger(object);
}

bool hasKnownShape(const QStringList& object, db::Connection& connection,
                   const Reference& reference) {
    if (object[kType] == kTableType)
        return columnsOf(connection, object[kName]) == reference.columns.value(object[kName]);
    if (object[kType] == kIndexType || object[kType] == kTriggerType)
        return isKnown(object, reference.objects);
    return false;
}

// The text of a copy that the new table's checks refused ("CHECK
// constraint failed: 数字_进价" from the engine).
QString refusedRowsText(const QString& table, const db::DbError& error) {
    static const QRegularExpression check(QStringLiteral("(数字|范围|日期)_(\\S+)"));
    const auto m = check.match(error.detail());
    if (!m.hasMatch())
        return QStringLiteral("表“%1”的数据不能转入新的格式：%2").arg(table, error.message());
    if (m.captured(1) == QStringLiteral("范围"))
        return QStringLiteral("表“%1”的“%2”中有超出可以计算的范围的数据，不能转入新的格式。")
            .arg(table, m.captured(2));
    return QStringLiteral("表“%1”的“%2”中有不是%3的数据，不能转入新的格式。")
        .arg(table, m.captured(2), m.captured(1));
}

// A table whose one INTEGER PRIMARY KEY column is its row id.
bool keyIsRowId(const Columns& columns) {
    int keys = 0;
    bool integerKey = false;
    for (const QStringList& column : columns) {
        if (column[kKey] == QLatin1String("0")) continue;
        ++keys;
        integerKey =
            column[kDeclaredType].compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    return keys == 1 && integerKey;
}

// Every row, column by column and under its row id: windows address the rows
// of a keyless table by their row ids.
void copyRows(db::Connection& connection, const QString& from, const QString& to,
              const Columns& columns) {
    QStringList names;
    if (!keyIsRowId(columns)) names << QStringLiteral("rowid");
    for (const QStringList& column : columns) names << quoted(column[kColumnName]);
    const QString list = names.join(QStringLiteral(", "));
    try {
        db::exec(&connection, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                                  .arg(quoted(to), list, quoted(from)));
    } catch (const db::DbError& error) {
        throw db::DbError(refusedRowsText(from, error), error.detail());
    }
}

// The AUTOINCREMENT counter goes with its table when the table is dropped:
// it is put back, so no number that was ever given is given again.
QVariant counterOf(db::Connection& connection, const QString& table) {
    return db::scalar(&connection,
                      QStringLiteral("select seq from sqlite_sequence where name = :name"),
                      {{QStringLiteral("name"), table}});
}

void restoreCounter(db::Connection& connection, const QString& table, const QVariant& counter) {
    const QVariantMap params = {{QStringLiteral("name"), table},
                                {QStringLiteral("seq"), counter.toLongLong()}};
    if (db::exec(
            &connection,
            QStringLiteral("update sqlite_sequence set seq = max(seq, :seq) where name = :name"),
            params) == 0)
        db::exec(&connection,
                 QStringLiteral("insert into sqlite_sequence (name, seq) values (:name, :seq)"),
                 params);
}

void rebuildTable(db::Connection& connection, const QStringList& table, const Columns& columns) {
    const QString name = table[kName];
    const QString head = QStringLiteral("CREATE TABLE ") + quoted(name);
    if (!table[kSql].startsWith(head))
        throw db::DbError(QStringLiteral("表“%1”的定义无法读出。").arg(name));
    const QString made = QStringLiteral("升级_") + name;
    connection.execScript(QStringLiteral("CREATE TABLE ") + quoted(made) +
                          table[kSql].mid(head.size()));
    copyRows(connection, name, made, columns);
    const bool counted = table[kSql].contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    const QVariant counter = counted ? counterOf(connection, name) : QVariant();
    connection.execScript(QStringLiteral("DROP TABLE %1; ALTER TABLE %2 RENAME TO %1")
                              .arg(quoted(name), quoted(made)));
    if (!counter.isNull()) restoreCounter(connection, name, counter);
}

QString sqlOf(const Objects& objects, const QString& type, const QString& name) {
    const QStringList* object = objectNamed(objects, type, name);
    return object ? (*object)[kSql] : QString();
}

void rebuildChangedTables(db::Connection& connection, const Reference& reference) {
    const Objects before = connection.schema();
    for (const QStringList& table : reference.objects)
        if (table[kType] == kTableType && !isEngineTable(table[kName]) &&
            sqlOf(before, kTableType, table[kName]) != table[kSql])
            rebuildTable(connection, table, reference.columns.value(table[kName]));
}

// Drops each object of `type` that the script does not create as it stands.
void dropOthers(db::Connection& connection, const QString& type, const Objects& reference) {
    for (const QStringList& object : connection.schema())
        if (object[kType] == type && !object[kSql].isEmpty() &&
            sqlOf(reference, type, object[kName]) != object[kSql])
            connection.execScript(
                QStringLiteral("DROP %1 %2").arg(type.toUpper(), quoted(object[kName])));
}

void createMissing(db::Connection& connection, const QString& type, const Objects& reference) {
    const Objects present = connection.schema();
    for (const QStringList& object : reference)
        if (object[kType] == type && !objectNamed(present, type, object[kName]))
            connection.execScript(object[kSql]);
}

// The columns where the earlier release's arithmetic let infinities in, each
// with the columns that name a row of its table to the owner.
struct InfinityColumn {
    QString table;
    QString column;
    QStringList keys;
};

const QList<InfinityColumn>& infinityColumns() {
    static const QList<InfinityColumn> columns = {
        {QStringLiteral("会员卡信息"), QStringLiteral("积分"), {QStringLiteral("会员卡号")}},
        {QStringLiteral("流水记录"),
         QStringLiteral("增减积分"),
         {QStringLiteral("出库单号"), QStringLiteral("会员卡号")}},
    };
    return columns;
}

// Infinity minus itself has no value (NULL), where every finite number gives 0.
QString notFinite(const QString& column) {
    return QStringLiteral("typeof(%1) = 'real' AND %1 - %1 IS NOT 0").arg(quoted(column));
}

// The row's key values that it has, each named by its column.
QString keyText(const QStringList& keys, const QStringList& values) {
    QStringList parts;
    for (int i = 0; i < keys.size(); ++i)
        if (!values.value(i).isEmpty()) parts << QStringLiteral("%1“%2”").arg(keys[i], values[i]);
    return parts.isEmpty() ? QStringLiteral("没有编号的一行") : parts.join(QStringLiteral("，"));
}

void setNonFiniteToZero(db::Connection& connection) {
    for (const InfinityColumn& column : infinityColumns())
        db::exec(&connection,
                 QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3")
                     .arg(quoted(column.table), quoted(column.column), notFinite(column.column)));
}

}  // namespace

const QList<QStringList>& CurrentSchema() { return current().objects; }

bool HasShopShape(db::Connection& connection) {
    const Reference& reference = current();
    const Objects objects = connection.schema();
    if (reference.objects.isEmpty() || shopTableNames(objects) != shopTableNames(reference.objects))
        return false;
    for (const QStringList& object : objects)
        if (!hasKnownShape(object, connection, reference)) return false;
    return true;
}

bool NeedsUpgrade(db::Connection& connection) {
    return connection.schema() != current().objects ||
           statisticsOf(connection) != current().statistics;
}

QList<CorrectedValue> ValuesToCorrect(db::Connection& connection) {
    QList<CorrectedValue> values;
    if (!NeedsUpgrade(connection)) return values;
    for (const InfinityColumn& column : infinityColumns()) {
        QStringList keys;
        for (const QString& key : column.keys) keys << quoted(key);
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                                .arg(keys.join(QStringLiteral(", ")), quoted(column.table),
                                     notFinite(column.column));
        for (const QStringList& row : rowsOf(connection, sql))
            values << CorrectedValue{column.table, keyText(column.keys, row), column.column};
    }
    return values;
}

bool UpgradeShopDatabase(db::Connection& connection) {
    const Reference& reference = current();
    if (reference.objects.isEmpty())
        throw db::DbError(QStringLiteral("本程序的数据库结构无法读出。"));
    if (!NeedsUpgrade(connection)) return false;
    // The copies and index builds of a large table go through many pages.
    db::LargerPageCache cache(connection);
    db::SaveInTransaction save(&connection);
    dropOthers(connection, kTriggerType, reference.objects);
    setNonFiniteToZero(connection);
    rebuildChangedTables(connection, reference);
    dropOthers(connection, kIndexType, reference.objects);
    createMissing(connection, kIndexType, reference.objects);
    createMissing(connection, kTriggerType, reference.objects);
    connection.execScript(StatisticsScript());
    if (connection.schema() != reference.objects)
        throw db::DbError(QStringLiteral("数据库中有本程序不使用的表、视图或其他对象，无法升级。"));
    save.commit();
    return true;
}

}  // namespace schema
