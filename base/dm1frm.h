/*
 * Declares the shared data module, created at start-up after the login window and before the main
 * window. Every pointer below is null until the constructor runs and then points at an object made
 * there. The public fields and the numbered accessors lead to the same objects, so either form may
 * be used. Data sources exist for numbers 1 to 26 and 32 to 60 only.
 */
#pragma once

#include <QObject>

#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"

// The data module: the one connection, the general queries, the numbered
// queries and their data sources. Windows set a query's text, open or run
// it, and bind their grids to its data source.
class TDM1 : public QObject {
    Q_OBJECT
  public:
    // Builds every object in its body; the named fields are filled at its end, after the arrays.
    explicit TDM1(QObject* parent = nullptr);

    // The numbered query or data source `n` (null where none exists).
    db::Query* ADOQuery(int n) const;
    // Returns null for numbers outside 1 to 60 and for 27 to 31, which have no data source.
    db::DataSource* DataSource(int n) const;

    // The one connection on which every query here, general or numbered, is built.
    db::Connection* ADOConnection1 = nullptr;
    // General queries; the constructor gives them no fixed statement and no paging.
    db::Query* ADOall = nullptr;
    db::Query* ADO123 = nullptr;
    db::Query* ADO456 = nullptr;

    // ADOQueryN is the object at ADOQuery(N); 8 to 11, 26 to 31 and 45 carry a fixed statement,
    // and the twenty-eight listed in the constructor read rows in blocks.
    db::Query* ADOQuery1 = nullptr;
    db::Query* ADOQuery2 = nullptr;
    db::Query* ADOQuery3 = nullptr;
    db::Query* ADOQuery4 = nullptr;
    db::Query* ADOQuery5 = nullptr;
    db::Query* ADOQuery6 = nullptr;
    db::Query* ADOQuery7 = nullptr;
    db::Query* ADOQuery8 = nullptr;
    db::Query* ADOQuery9 = nullptr;
    db::Query* ADOQuery10 = nullptr;
    db::Query* ADOQuery11 = nullptr;
    db::Query* ADOQuery12 = nullptr;
    db::Query* ADOQuery13 = nullptr;
    db::Query* ADOQuery14 = nullptr;
    db::Query* ADOQuery15 = nullptr;
    db::Query* ADOQuery16 = nullptr;
    db::Query* ADOQuery17 = nullptr;
    db::Query* ADOQuery18 = nullptr;
    db::Query* ADOQuery19 = nullptr;
    db::Query* ADOQuery20 = nullptr;
    db::Query* ADOQuery21 = nullptr;
    db::Query* ADOQuery22 = nullptr;
    db::Query* ADOQuery23 = nullptr;
    db::Query* ADOQuery24 = nullptr;
    db::Query* ADOQuery25 = nullptr;
    db::Query* ADOQuery26 = nullptr;
    db::Query* ADOQuery27 = nullptr;
    db::Query* ADOQuery28 = nullptr;
    db::Query* ADOQuery29 = nullptr;
    db::Query* ADOQuery30 = nullptr;
    db::Query* ADOQuery31 = nullptr;
    db::Query* ADOQuery32 = nullptr;
    db::Query* ADOQuery33 = nullptr;
    db::Query* ADOQuery34 = nullptr;
    db::Query* ADOQuery35 = nullptr;
    db::Query* ADOQuery36 = nullptr;
    db::Query* ADOQuery37 = nullptr;
    db::Query* ADOQuery38 = nullptr;
    db::Query* ADOQuery39 = nullptr;
    db::Query* ADOQuery40 = nullptr;
    db::Query* ADOQuery41 = nullptr;
    db::Query* ADOQuery42 = nullptr;
    db::Query* ADOQuery43 = nullptr;
    db::Query* ADOQuery44 = nullptr;
    db::Query* ADOQuery45 = nullptr;
    db::Query* ADOQuery46 = nullptr;
    db::Query* ADOQuery47 = nullptr;
    db::Query* ADOQuery48 = nullptr;
    db::Query* ADOQuery49 = nullptr;
    db::Query* ADOQuery50 = nullptr;
    db::Query* ADOQuery51 = nullptr;
    db::Query* ADOQuery52 = nullptr;
    db::Query* ADOQuery53 = nullptr;
    db::Query* ADOQuery54 = nullptr;
    db::Query* ADOQuery55 = nullptr;
    db::Query* ADOQuery56 = nullptr;
    db::Query* ADOQuery57 = nullptr;
    db::Query* ADOQuery58 = nullptr;
    db::Query* ADOQuery59 = nullptr;
    db::Query* ADOQuery60 = nullptr;

    // No fields exist for 27 to 31; DataSourceN is the object at DataSource(N).
    db::DataSource* DataSource1 = nullptr;
    db::DataSource* DataSource2 = nullptr;
    db::DataSource* DataSource3 = nullptr;
    db::DataSource* DataSource4 = nullptr;
    db::DataSource* DataSource5 = nullptr;
    db::DataSource* DataSource6 = nullptr;
    db::DataSource* DataSource7 = nullptr;
    db::DataSource* DataSource8 = nullptr;
    db::DataSource* DataSource9 = nullptr;
    db::DataSource* DataSource10 = nullptr;
    db::DataSource* DataSource11 = nullptr;
    db::DataSource* DataSource12 = nullptr;
    db::DataSource* DataSource13 = nullptr;
    db::DataSource* DataSource14 = nullptr;
    db::DataSource* DataSource15 = nullptr;
    db::DataSource* DataSource16 = nullptr;
    db::DataSource* DataSource17 = nullptr;
    db::DataSource* DataSource18 = nullptr;
    db::DataSource* DataSource19 = nullptr;
    db::DataSource* DataSource20 = nullptr;
    db::DataSource* DataSource21 = nullptr;
    db::DataSource* DataSource22 = nullptr;
    db::DataSource* DataSource23 = nullptr;
    db::DataSource* DataSource24 = nullptr;
    db::DataSource* DataSource25 = nullptr;
    db::DataSource* DataSource26 = nullptr;
    db::DataSource* DataSource32 = nullptr;
    db::DataSource* DataSource33 = nullptr;
    db::DataSource* DataSource34 = nullptr;
    db::DataSource* DataSource35 = nullptr;
    db::DataSource* DataSource36 = nullptr;
    db::DataSource* DataSource37 = nullptr;
    db::DataSource* DataSource38 = nullptr;
    db::DataSource* DataSource39 = nullptr;
    db::DataSource* DataSource40 = nullptr;
    db::DataSource* DataSource41 = nullptr;
    db::DataSource* DataSource42 = nullptr;
    db::DataSource* DataSource43 = nullptr;
    db::DataSource* DataSource44 = nullptr;
    db::DataSource* DataSource45 = nullptr;
    db::DataSource* DataSource46 = nullptr;
    db::DataSource* DataSource47 = nullptr;
    db::DataSource* DataSource48 = nullptr;
    db::DataSource* DataSource49 = nullptr;
    db::DataSource* DataSource50 = nullptr;
    db::DataSource* DataSource51 = nullptr;
    db::DataSource* DataSource52 = nullptr;
    db::DataSource* DataSource53 = nullptr;
    db::DataSource* DataSource54 = nullptr;
    db::DataSource* DataSource55 = nullptr;
    db::DataSource* DataSource56 = nullptr;
    db::DataSource* DataSource57 = nullptr;
    db::DataSource* DataSource58 = nullptr;
    db::DataSource* DataSource59 = nullptr;
    db::DataSource* DataSource60 = nullptr;

  private:
    // Sized 61 so a query number indexes directly; slot 0 stays null and ADOQuery guards the
    // range.
    db::Query* m_queries[61] = {};
    // Null at 0 and at 27 to 31; every other slot holds the data source over the query of the same
    // number.
    db::DataSource* m_sources[61] = {};
};
