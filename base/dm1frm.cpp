/*
 * Builds the data module: one connection, three general queries and sixty numbered queries on that
 * connection, with a data source over each numbered query except 27 to 31. The numbered objects
 * live in arrays indexed by their number, and the named fields copy those pointers, so accessors
 * and fields reach the same objects. Eleven queries get a fixed statement and twenty-eight read
 * their rows in blocks; the others get neither here.
 */
#include "base/dm1frm.h"

namespace {

// Pairs a query number with the statement setFixedSql gives it.
struct FixedSql {
    int query;
    QString sql;
};

// The numbered queries that carry a statement of their own.
const FixedSql kFixedSql[] = {
    {8, QStringLiteral("SELECT  *  FROM   日常支出记录")},
    {9, QStringLiteral("SELECT   经手人,sum(金额) as 总金额  FROM   收支记录 group by 经手人 ")},
    {10, QStringLiteral("SELECT  *  FROM   收支记录 ")},
    {11, QStringLiteral("SELECT  sum(金额) as jine  FROM   收支记录 ")},
    {26, QStringLiteral("select *  from 库存资料")},
    {27, QStringLiteral("select *  from 入库明细")},
    {28, QStringLiteral(
             "select 出库单号,经手人,出库日期,串码,机型,进价 ,售价 as "
             "shoujia,配件,颜色,供应商,出库原因,底价 as dijia ,顾客名称,联系电话 from 出库明细")},
    {29, QStringLiteral("select * from 号卡销售记录")},
    {30, QStringLiteral("select *  from 返修记录")},
    {31, QStringLiteral("select * from 商品销售记录")},
    {45, QStringLiteral("select * from  出库明细")},
};

// Queries 27 to 31 get no data source: hasDataSource(26) and hasDataSource(32) are true,
// hasDataSource(27) through hasDataSource(31) false, so those m_sources slots stay null.
bool hasDataSource(int n) { return n < 27 || n > 31; }

}  // namespace

TDM1::TDM1(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DM1"));
    ADOConnection1 = new db::Connection(this);
    ADOConnection1->setObjectName(QStringLiteral("ADOConnection1"));
    ADOall = new db::Query(ADOConnection1, QStringLiteral("ADOall"), this);
    ADO123 = new db::Query(ADOConnection1, QStringLiteral("ADO123"), this);
    ADO456 = new db::Query(ADOConnection1, QStringLiteral("ADO456"), this);
    // Numbers run 1 to 60 so each query sits at its own index, leaving slot 0 of both arrays null.
    // Each query is made before the data source that wraps it.
    for (int n = 1; n <= 60; ++n) {
        m_queries[n] = new db::Query(ADOConnection1, QStringLiteral("ADOQuery%1").arg(n), this);
        if (hasDataSource(n))
            m_sources[n] =
                new db::DataSource(m_queries[n], QStringLiteral("DataSource%1").arg(n), this);
    }
    // This runs after the loop, so every numbered query already exists; each number in kFixedSql
    // must lie between 1 and 60. Query 28's statement renames two columns to shoujia and dijia, so
    // anything bound to it reads those names.
    for (const FixedSql& fixed : kFixedSql) m_queries[fixed.query]->setFixedSql(fixed.sql);
    // The lists of the query windows read their rows in blocks as they scroll.
    for (int n : {2,  3,  6,  7,  8,  10, 13, 14, 15, 16, 17, 26, 34, 37,
                  38, 39, 40, 41, 44, 45, 46, 47, 54, 55, 56, 58, 59, 60})
        m_queries[n]->setPaged(true);

    // The named fields hold the same pointers as m_queries, so ADOQuery7 and ADOQuery(7) are the
    // same object.
    ADOQuery1 = m_queries[1];
    ADOQuery2 = m_queries[2];
    ADOQuery3 = m_queries[3];
    ADOQuery4 = m_queries[4];
    ADOQuery5 = m_queries[5];
    ADOQuery6 = m_queries[6];
    ADOQuery7 = m_queries[7];
    ADOQuery8 = m_queries[8];
    ADOQuery9 = m_queries[9];
    ADOQuery10 = m_queries[10];
    ADOQuery11 = m_queries[11];
    ADOQuery12 = m_queries[12];
    ADOQuery13 = m_queries[13];
    ADOQuery14 = m_queries[14];
    ADOQuery15 = m_queries[15];
    ADOQuery16 = m_queries[16];
    ADOQuery17 = m_queries[17];
    ADOQuery18 = m_queries[18];
    ADOQuery19 = m_queries[19];
    ADOQuery20 = m_queries[20];
    ADOQuery21 = m_queries[21];
    ADOQuery22 = m_queries[22];
    ADOQuery23 = m_queries[23];
    ADOQuery24 = m_queries[24];
    ADOQuery25 = m_queries[25];
    ADOQuery26 = m_queries[26];
    ADOQuery27 = m_queries[27];
    ADOQuery28 = m_queries[28];
    ADOQuery29 = m_queries[29];
    ADOQuery30 = m_queries[30];
    ADOQuery31 = m_queries[31];
    ADOQuery32 = m_queries[32];
    ADOQuery33 = m_queries[33];
    ADOQuery34 = m_queries[34];
    ADOQuery35 = m_queries[35];
    ADOQuery36 = m_queries[36];
    ADOQuery37 = m_queries[37];
    ADOQuery38 = m_queries[38];
    ADOQuery39 = m_queries[39];
    ADOQuery40 = m_queries[40];
    ADOQuery41 = m_queries[41];
    ADOQuery42 = m_queries[42];
    ADOQuery43 = m_queries[43];
    ADOQuery44 = m_queries[44];
    ADOQuery45 = m_queries[45];
    ADOQuery46 = m_queries[46];
    ADOQuery47 = m_queries[47];
    ADOQuery48 = m_queries[48];
    ADOQuery49 = m_queries[49];
    ADOQuery50 = m_queries[50];
    ADOQuery51 = m_queries[51];
    ADOQuery52 = m_queries[52];
    ADOQuery53 = m_queries[53];
    ADOQuery54 = m_queries[54];
    ADOQuery55 = m_queries[55];
    ADOQuery56 = m_queries[56];
    ADOQuery57 = m_queries[57];
    ADOQuery58 = m_queries[58];
    ADOQuery59 = m_queries[59];
    ADOQuery60 = m_queries[60];

    // DataSource27 to DataSource31 are absent here, matching the null slots hasDataSource leaves.
    DataSource1 = m_sources[1];
    DataSource2 = m_sources[2];
    DataSource3 = m_sources[3];
    DataSource4 = m_sources[4];
    DataSource5 = m_sources[5];
    DataSource6 = m_sources[6];
    DataSource7 = m_sources[7];
    DataSource8 = m_sources[8];
    DataSource9 = m_sources[9];
    DataSource10 = m_sources[10];
    DataSource11 = m_sources[11];
    DataSource12 = m_sources[12];
    DataSource13 = m_sources[13];
    DataSource14 = m_sources[14];
    DataSource15 = m_sources[15];
    DataSource16 = m_sources[16];
    DataSource17 = m_sources[17];
    DataSource18 = m_sources[18];
    DataSource19 = m_sources[19];
    DataSource20 = m_sources[20];
    DataSource21 = m_sources[21];
    DataSource22 = m_sources[22];
    DataSource23 = m_sources[23];
    DataSource24 = m_sources[24];
    DataSource25 = m_sources[25];
    DataSource26 = m_sources[26];
    DataSource32 = m_sources[32];
    DataSource33 = m_sources[33];
    DataSource34 = m_sources[34];
    DataSource35 = m_sources[35];
    DataSource36 = m_sources[36];
    DataSource37 = m_sources[37];
    DataSource38 = m_sources[38];
    DataSource39 = m_sources[39];
    DataSource40 = m_sources[40];
    DataSource41 = m_sources[41];
    DataSource42 = m_sources[42];
    DataSource43 = m_sources[43];
    DataSource44 = m_sources[44];
    DataSource45 = m_sources[45];
    DataSource46 = m_sources[46];
    DataSource47 = m_sources[47];
    DataSource48 = m_sources[48];
    DataSource49 = m_sources[49];
    DataSource50 = m_sources[50];
    DataSource51 = m_sources[51];
    DataSource52 = m_sources[52];
    DataSource53 = m_sources[53];
    DataSource54 = m_sources[54];
    DataSource55 = m_sources[55];
    DataSource56 = m_sources[56];
    DataSource57 = m_sources[57];
    DataSource58 = m_sources[58];
    DataSource59 = m_sources[59];
    DataSource60 = m_sources[60];
}

// Numbers outside 1 to 60, including 0 and 61, give null rather than reading past the array.
db::Query* TDM1::ADOQuery(int n) const { return n >= 1 && n <= 60 ? m_queries[n] : nullptr; }

// Within range this can still be null: DataSource(29) returns null because query 29 has no data
// source.
db::DataSource* TDM1::DataSource(int n) const { return n >= 1 && n <= 60 ? m_sources[n] : nullptr; }
