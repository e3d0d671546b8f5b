/*
 * Declares the object through which a program reaches one database: it registers tables, connects,
 * brings the stored layout up to date and runs statements. Tables are added first and their column
 * lists built; connect() or syncLayout() then creates the back end that the other calls rely on.
 * Errors come in two styles, so check the return type: methods returning an ErrorValue report
 * through it, while the execute() overloads, the conversions and syncLayout() throw one.
 */
#pragma once

#include "foundation/ErrorValue.h"
#include "kivodb/dal/DalBase.h"
#include "kivodb/db/Logger.h"

#include <map>
#include <string>
#include <vector>

namespace db
{
class Delete;
class Insert;
class ResultSet;
class Select;
class SelectCount;
class Update;
class UpdateOrInsert;
} // namespace db

namespace dbintern
{

class Column;
class Table;

// Fixed to int: a type number read from outside (settings, old files) may be any value and
// must reach the "Unkown type" error rather than be undefined.
enum DbType : int
{
    // Keep these numbers as they are, since they may be stored outside the program.
    DbMySql = 0,
    DbSqlite = 1,
    DbOracle = 2,
    DbPostgreSql = 3
};

// One database: its schema tables, its logger and, once connected, one back end.
class DataBase
{
public:
    DataBase(DbType type, const char* name);
    DataBase(const DataBase& other);
    DataBase& operator=(const DataBase& other);
    virtual ~DataBase();

    // Lists fewer types than the enum has: Oracle and PostgreSQL have no back end.
    static std::vector<DbType> supportedTypes();

    void setType(DbType type);
    DbType type() { return mType; }
    DbType type() const { return mType; }
    // Takes effect at the next connect(); an open connection stays with its database.
    void setName(const std::string& name) { mName = name; }
    std::string name() const { return mName; }
    const char* typeName() const;
    bool isConnected() const;
    bool supportsMultipleTablesInUpdate() const;
    db::Logger& logger() { return mLogger; }

    void addTable(Table* table);
    const std::map<std::string, Table*>& tables() const { return mTables; }
    Column* getColumnByName(std::string table, std::string column) const;
    void buildColumnLists();

    ErrorValue connect(const char* host, const char* user, const char* password, int port);
    ErrorValue disconnect();
    // Throws on failure, unlike connect(), which returns its error.
    void syncLayout(const char* host, const char* user, const char* password, int port);
    std::vector<std::string> getDatabaseList();
    dal::DalBase::DataBaseLayout dataBaseLayout();

    db::ResultSet* execute(const db::Select& select);
    int execute(const db::SelectCount& count);
    db::ResultSet* execute(db::Insert& insert);
    db::ResultSet* execute(const db::Update& update);
    db::ResultSet* execute(const db::Delete& del);
    db::ResultSet* execute(const db::UpdateOrInsert& updateOrInsert, bool* updated);
    db::ResultSet* executeSql(const std::string& sql) const;

    std::string escapeString(const char* data, unsigned long length, bool binary) const;
    std::string date2Sql(unsigned year, unsigned month, unsigned day) const;
    std::string time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const;
    std::string dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                             unsigned seconds) const;
    ErrorValue nullCompareOperator(bool equal, std::string& op) const;

    ErrorValue lockTable(const Table& table);
    ErrorValue unLockTable(const Table& table);
    ErrorValue truncateTable(const Table& table);
    ErrorValue truncateAll();
    ErrorValue insertTable(const Table& table);
    ErrorValue insertColumn(const Column& column);
    ErrorValue deleteTable(const Table& table);
    ErrorValue deleteColumn(const Column& column);
    ErrorValue currentSequenceValue(int& value, const Column& column);
    ErrorValue nextSequenceValue(int& value, const Column& column);

private:
    // Expects mBackEnd to be null, as it overwrites the pointer.
    ErrorValue createBackEnd();
    void copyBackEndFrom(const DataBase& other);
    db::ResultSet* run(const std::string& sql, const std::string& logText) const;
    db::ResultSet* runBound(const std::string& sql, const std::string& logText,
                            const std::vector<std::string>& parameters) const;
    dal::DalBase& backEnd() const;

    // Sorted by table name, which is also the order in which syncLayout() and truncateAll() work.
    // The tables belong to the caller.
    std::map<std::string, Table*> mTables;
    DbType mType;
    std::string mName;
    // Owned here. Null before the first connect and after disconnect(), so test it or go through
    // backEnd().
    dal::DalBase* mBackEnd;
    // createBackEnd() passes its address to the back end. The destructor deletes the back end
    // first, while this member still exists.
    db::Logger mLogger;
};

} // namespace dbintern
