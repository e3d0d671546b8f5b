/*
 * Puts one interface over the SQLite and MySQL back ends. connect() or syncLayout() builds the
 * back end that mType names; statements then reach it through backEnd(), which throws when there
 * is none. The execute() overloads take SQL, log text and bound values from a statement object,
 * pass them to run() or runBound() and add context to an ErrorValue thrown on the way. Calls such
 * as insertTable() and nextSequenceValue() return an ErrorValue instead. syncLayout() uses both
 * kinds to create a missing database, tables and columns.
 */
#include "kivodb/dbintern/DataBase.h"

#include "kivodb/dal/dalmysql/DalMysql.h"
#include "kivodb/dal/dalsqlite/DalSqlite.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "kivodb/db/UpdateOrInsert.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <algorithm>

namespace dbintern
{
namespace
{

// Shared by both error styles: backEnd() throws it, while methods that return an ErrorValue hand
// it back.
ErrorValue notConnected()
{
    return ErrorValue(5, "Not connected to database");
}

// Database names come from settings: only plain identifiers are accepted.
bool isPlainIdentifier(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
    {
        // A backtick fails this test, so an accepted name cannot end the quoted part of CREATE
        // DATABASE in syncLayout(). For example, "shop_1" passes and "my-shop" fails on the '-'.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
        if (!ok)
            return false;
    }
    return true;
}

// Resets the masked statement text even when the statement throws.
struct LogTextScope
{
    // Held by reference, so the back end must outlive the scope; run() and runBound() keep the
    // scope for one statement.
    dal::DalBase& backEnd;
    LogTextScope(dal::DalBase& b, const std::string& text) : backEnd(b) { backEnd.setStatementLogText(text); }
    ~LogTextScope() { backEnd.clearStatementLogText(); }
};

} // namespace

// A null name becomes an empty one. No back end exists until connect() or syncLayout() builds it.
DataBase::DataBase(DbType type, const char* name) : mType(type), mName(name ? name : ""), mBackEnd(nullptr) {}

// Takes over type, name and a back end of the same class; the table map starts empty, so tables
// must be added to the copy itself.
DataBase::DataBase(const DataBase& other) : mType(other.mType), mName(other.mName), mBackEnd(nullptr)
{
    copyBackEndFrom(other);
}

DataBase& DataBase::operator=(const DataBase& other)
{
    // Without this test, self-assignment would delete the back end that copyBackEndFrom() is about
    // to read. The tables and the logger of the target stay as they are.
    if (this != &other)
    {
        mType = other.mType;
        mName = other.mName;
        delete mBackEnd;
        mBackEnd = nullptr;
        copyBackEndFrom(other);
    }
    return *this;
}

DataBase::~DataBase()
{
    // Deletes the back end too; an error from closing the connection is dropped here.
    disconnect();
}

// Overwrites mBackEnd without deleting it, so callers must have set it to null first. The concrete
// class is found by dynamic_cast, so a further back end class needs its own branch here as well as
// a case in createBackEnd().
void DataBase::copyBackEndFrom(const DataBase& other)
{
    if (!other.mBackEnd)
        return;
    if (auto s = dynamic_cast<dal::DalSqlite*>(other.mBackEnd))
        mBackEnd = new dal::DalSqlite(s);
    else if (auto m = dynamic_cast<dal::DalMysql*>(other.mBackEnd))
        mBackEnd = new dal::DalMysql(m);
}

std::vector<DbType> DataBase::supportedTypes()
{
    // Keep in step with the cases of createBackEnd() that build a back end.
    return {DbMySql, DbSqlite};
}

void DataBase::setType(DbType type)
{
    // Setting the same type again keeps the present back end and its connection. A real change
    // drops it, and connect() has to follow before the next statement.
    if (type == mType)
        return;
    delete mBackEnd;
    mBackEnd = nullptr;
    mType = type;
}

const char* DataBase::typeName() const
{
    // The text comes from the back end and not from mType, so it is null before connecting and
    // after disconnect().
    return mBackEnd ? mBackEnd->type() : nullptr;
}

bool DataBase::isConnected() const
{
    return mBackEnd && mBackEnd->isConnected();
}

bool DataBase::supportsMultipleTablesInUpdate() const
{
    return mBackEnd && mBackEnd->supportsMultipleTablesInUpdate();
}

void DataBase::addTable(Table* table)
{
    // Keyed by the name the table has now; a second table of the same name replaces the first. The
    // pointer is not owned and must stay valid as long as this object uses it.
    mTables[table->name()] = table;
}

Column* DataBase::getColumnByName(std::string table, std::string column) const
{
    auto t = mTables.find(table);
    if (t == mTables.end())
        return nullptr;
    // Columns are compared by full name: table "orders" and column "id" look for "orders.id". An
    // unknown table or column gives null.
    const std::string full = table + "." + column;
    for (Column* c : t->second->columns)
        if (c->name(false) == full)
            return c;
    return nullptr;
}

// Run this once, after the tables and their columns are complete: Table::buildColumnList() appends
// to the key lists and would enter the keys twice on a second run.
void DataBase::buildColumnLists()
{
    for (auto& t : mTables)
        t.second->buildColumnList();
}

ErrorValue DataBase::createBackEnd()
{
    switch (mType)
    {
        case DbMySql:
            // mBackEnd is set before init() runs, so that a caller can name the back end in its
            // message when init() fails. For a type without a back end it stays null and the
            // message says "unknown".
            mBackEnd = new dal::DalMysql(&mLogger);
            return mBackEnd->init();
        case DbSqlite:
            mBackEnd = new dal::DalSqlite(&mLogger);
            return mBackEnd->init();
        case DbOracle:
            return ErrorValue("No Oracle support compiled in.");
        case DbPostgreSql:
            return ErrorValue("No POSTGRESQL support compiled in.");
    }
    // Reached by a number outside the enumerators: type 7 ends up here and is shown as 7.
    return ErrorValue("Cannot connect to DB: Unkown type %d specified.", static_cast<int>(mType));
}

ErrorValue DataBase::connect(const char* host, const char* user, const char* password, int port)
{
    // An existing back end is used again, so createBackEnd() runs just for the first connect or
    // after disconnect() or a change of type.
    if (!mBackEnd)
    {
        ErrorValue err = createBackEnd();
        if (err.isError())
            return err.propagate("Cannot initialize %s subsystem", mBackEnd ? mBackEnd->type() : "unknown");
    }
    ErrorValue err = mBackEnd->connect(host, mName.c_str(), user, password, port);
    // A null host is shown as an empty string, because passing null for %s is undefined.
    return err.propagate("Cannot connect to %s DB on host '%s' on port %d.", mBackEnd->type(), host ? host : "", port);
}

ErrorValue DataBase::disconnect()
{
    // Having no back end counts as success, so repeated calls and the destructor need no check of
    // their own.
    if (!mBackEnd)
        return ErrorValue();
    // The result is saved before the back end is deleted. The object goes even if closing failed,
    // so the next connect() starts with a new one.
    ErrorValue err = mBackEnd->disconnect();
    delete mBackEnd;
    mBackEnd = nullptr;
    return err;
}

// Works in two stages: with a host it makes sure that the database exists and connects to it; then
// it adds the tables and columns that the schema has and the database lacks. Nothing is dropped or
// altered. With a null host it uses the current back end as it stands. Errors are thrown, with the
// database name added.
void DataBase::syncLayout(const char* host, const char* user, const char* password, int port)
{
    try
    {
        if (!mBackEnd)
        {
            ErrorValue err = createBackEnd();
            if (err.isError())
                throw err.propagate("Cannot initialize %s subsystem", mBackEnd ? mBackEnd->type() : "unknown");
        }
        if (host)
        {
            // No database name is passed yet, since the database may not exist and naming it could
            // make the connection fail.
            ErrorValue err = mBackEnd->connect(host, nullptr, user, password, port);
            if (err.isError())
                throw err;
            // SQLite has no CREATE DATABASE statement, so this step is left out for it.
            if (mType != DbSqlite)
            {
                std::vector<std::string> names = getDatabaseList();
                if (std::find(names.begin(), names.end(), mName) == names.end())
                {
                    if (!isPlainIdentifier(mName))
                        throw ErrorValue("Invalid database name '%s'", mName.c_str());
                    mLogger.log(db::Logger::eSchema, "Database " + mName + " does not exist, creating it");
                    // The backticks matter for names that pass the check but are no plain word in
                    // MySQL, such as "2024". The _bin collation makes text comparisons
                    // case-sensitive by default.
                    executeSql("CREATE DATABASE `" + mName + "` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin");
                }
            }
            // The first connection was opened without a database. disconnect() also deletes the
            // back end, so connect() builds a new one and this time passes mName.
            err = disconnect();
            if (err.isError())
                throw err;
            err = connect(host, user, password, port);
            if (err.isError())
                throw err;
        }
        // Read once for the whole loop. Tables created below are not in it, which does no harm
        // because each table is visited once.
        dal::DalBase::DataBaseLayout layout = dataBaseLayout();
        for (auto& entry : mTables)
        {
            Table* table = entry.second;
            if (std::find(layout.tables.begin(), layout.tables.end(), table->name()) == layout.tables.end())
            {
                mLogger.log(db::Logger::eSchema, "Table " + table->name() + " missing in DB, creating it");
                ErrorValue err = insertTable(*table);
                if (err.isError())
                    throw err.propagate("Creating table '%s' failed", table->name().c_str());
            }
            else
            {
                // An existing table is compared column by column; it throws on failure, where
                // insertTable() returns its error.
                table->syncLayout(layout);
            }
        }
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Syncing database '%s' failed", mName.c_str());
    }
}

std::vector<std::string> DataBase::getDatabaseList()
{
    try
    {
        return backEnd().dataBaseList();
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Retrieving database list failed");
    }
}

dal::DalBase::DataBaseLayout DataBase::dataBaseLayout()
{
    try
    {
        return backEnd().dataBaseLayout();
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Retrieving database layout failed");
    }
}

// Turns a missing back end into an exception, so callers can use the reference without a null
// test. It does not check that the connection is open.
dal::DalBase& DataBase::backEnd() const
{
    if (!mBackEnd)
        throw notConnected();
    return *mBackEnd;
}

// The log text is set for just this one statement and cleared on return or exception.
db::ResultSet* DataBase::run(const std::string& sql, const std::string& logText) const
{
    dal::DalBase& be = backEnd();
    LogTextScope scope(be, logText);
    return be.execute(sql);
}

db::ResultSet* DataBase::runBound(const std::string& sql, const std::string& logText,
                                  const std::vector<std::string>& parameters) const
{
    dal::DalBase& be = backEnd();
    LogTextScope scope(be, logText);
    // The values travel beside the SQL text instead of inside it.
    return be.executeBound(sql, parameters);
}

db::ResultSet* DataBase::execute(const db::Select& select)
{
    try
    {
        // Called for its exception alone: with no back end, the error comes before any SQL is
        // built.
        backEnd();
        if (!select.parameters().empty())
            return runBound(select.sql(), select.logSql(), select.parameters());
        return run(select.sql(), select.logSql());
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Select failed");
    }
}

int DataBase::execute(const db::SelectCount& count)
{
    try
    {
        backEnd();
        db::ResultSet* rs = count.parameters().empty() ? run(count.sql(), count.logSql())
                                                       : runBound(count.sql(), count.logSql(), count.parameters());
        // A count is one row. Any other number of rows, such as none or three, gives 0.
        if (rs->rowCount() != 1)
            return 0;
        // A temporary column for reading the result. Its name has no dot, so name(true) and
        // name(false) both give "count".
        IntColumn countColumn("count", count.table(), false, false, "", true, 0, "", nullptr);
        return rs->getRow(0)->getData(countColumn);
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Select failed");
    }
}

db::ResultSet* DataBase::execute(db::Insert& insert)
{
    try
    {
        backEnd();
        std::string log;
        std::vector<std::string> parameters;
        // One call yields the SQL, its log text and the values to bind, so the three belong
        // together.
        std::string sql = insert.sql(&log, &parameters);
        return parameters.empty() ? run(sql, log) : runBound(sql, log, parameters);
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Insert failed");
    }
}

db::ResultSet* DataBase::execute(const db::Update& update)
{
    try
    {
        backEnd();
        // An update may touch several tables, and each must have been registered with addTable();
        // otherwise nothing is sent.
        for (const std::string& t : update.affectedTables())
            if (mTables.find(t) == mTables.end())
                throw ErrorValue("internal error");
        if (!update.parameters().empty())
            return runBound(update.sql(), update.logSql(), update.parameters());
        return run(update.sql(), update.logSql());
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Update failed");
    }
}

db::ResultSet* DataBase::execute(const db::Delete& del)
{
    try
    {
        backEnd();
        // Without bound values the plain path is enough, as in the other overloads.
        if (!del.parameters().empty())
            return runBound(del.sql(), del.logSql(), del.parameters());
        return run(del.sql(), del.logSql());
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Delete failed");
    }
}

// Tries the update first and inserts if it changed no row. With changedRows() of 1 the update's
// result is returned and *updated is true; with 0 the insert runs and *updated is false. The flag
// is set before each statement, so read it after a normal return and not after an exception. It
// may be null.
db::ResultSet* DataBase::execute(const db::UpdateOrInsert& uoi, bool* updated)
{
    try
    {
        backEnd();
        if (updated)
            *updated = true;
        db::ResultSet* rs = uoi.updateParameters().empty()
                                ? run(uoi.sqlUpdate(), uoi.logUpdate())
                                : runBound(uoi.sqlUpdate(), uoi.logUpdate(), uoi.updateParameters());
        if (rs->changedRows() > 0)
            return rs;
        if (updated)
            *updated = false;
        std::string log;
        std::vector<std::string> parameters;
        std::string sql = uoi.sqlInsert(&log, &parameters);
        return parameters.empty() ? run(sql, log) : runBound(sql, log, parameters);
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Update failed");
    }
}

// Sets no log text and adds no context to errors, unlike the execute() overloads.
db::ResultSet* DataBase::executeSql(const std::string& sql) const
{
    return backEnd().execute(sql);
}

// Escaping depends on the back end, so this and the date and time conversions below throw when
// there is none.
std::string DataBase::escapeString(const char* data, unsigned long length, bool binary) const
{
    return backEnd().escapeString(data, length, binary);
}

std::string DataBase::date2Sql(unsigned year, unsigned month, unsigned day) const
{
    return backEnd().date2Sql(year, month, day);
}

std::string DataBase::time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const
{
    return backEnd().time2Sql(hour, minutes, seconds);
}

std::string DataBase::dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                                   unsigned seconds) const
{
    return backEnd().dateTime2Sql(year, month, day, hour, minutes, seconds);
}

ErrorValue DataBase::nullCompareOperator(bool equal, std::string& op) const
{
    if (!mBackEnd)
        return notConnected();
    // op is written on success alone; without a back end it keeps its old value.
    op = mBackEnd->nullCompareOperator(equal);
    return ErrorValue();
}

ErrorValue DataBase::lockTable(const Table& table)
{
    return mBackEnd ? mBackEnd->lockTable(table.name()) : notConnected();
}

ErrorValue DataBase::unLockTable(const Table& table)
{
    return mBackEnd ? mBackEnd->unLockTable(table.name()) : notConnected();
}

ErrorValue DataBase::truncateTable(const Table& table)
{
    return mBackEnd ? mBackEnd->truncateTable(table) : notConnected();
}

ErrorValue DataBase::truncateAll()
{
    if (!mBackEnd)
        return notConnected();
    // Goes through the tables in name order, not in foreign key order, and stops at the first
    // error. Tables before that one stay emptied.
    for (auto& t : mTables)
    {
        ErrorValue err = mBackEnd->truncateTable(*t.second);
        if (err.isError())
            return err;
    }
    return ErrorValue();
}

ErrorValue DataBase::insertTable(const Table& table)
{
    return mBackEnd ? mBackEnd->insertTable(table) : notConnected();
}

ErrorValue DataBase::insertColumn(const Column& column)
{
    return mBackEnd ? mBackEnd->insertColumn(column) : notConnected();
}

ErrorValue DataBase::deleteTable(const Table&)
{
    return mBackEnd ? ErrorValue("Not yet implemented") : notConnected();
}

ErrorValue DataBase::deleteColumn(const Column&)
{
    return ErrorValue("not yet implemented");
}

ErrorValue DataBase::currentSequenceValue(int& value, const Column& column)
{
    if (!mBackEnd)
        return notConnected();
    // The back end reports failure by throwing. It is turned into a returned ErrorValue here, and
    // value keeps its old content.
    try
    {
        value = mBackEnd->currentSequenceValue(column);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error retrieving current value from sequence for column '%s'", column.name(false).c_str());
    }
    return ErrorValue();
}

ErrorValue DataBase::nextSequenceValue(int& value, const Column& column)
{
    if (!mBackEnd)
        return notConnected();
    try
    {
        // Same error handling as currentSequenceValue(): value is assigned only if the back end
        // call returns.
        value = mBackEnd->nextSequenceValue(column);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error retrieving next value from sequence for column '%s'", column.name(false).c_str());
    }
    return ErrorValue();
}

} // namespace dbintern
