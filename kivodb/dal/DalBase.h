#pragma once

#include "foundation/ErrorValue.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace db
{
class Logger;
class ResultSet;
} // namespace db

namespace dbintern
{
class Column;
class Table;
} // namespace dbintern

namespace Kivo
{
class Bench;
} // namespace Kivo

namespace dal
{

// Time since the watch started, in seconds with fraction, as the statement logs show it.
std::string secondsText(const Kivo::Bench& watch);

bool startsWith(const std::string& s, const char* prefix);

// Everything that depends on the database product: connection, statements,
// DDL, sequences, literals and the stored layout.
class DalBase
{
public:
    struct ConnectionInfo
    {
        std::string host;
        std::string database;
        std::string user;
        std::string password;
        int port = 0;
    };

    struct ColumnLayout
    {
        std::string name;
        std::string type;
        std::string defaultValue;
        std::vector<std::string> enumValues;
        bool nullable = false;
        bool primaryKey = false;
        uint32_t length = 0;
        std::string comment;
        bool autoIncrement = false;
        std::string sequenceName;
        bool unique = false;
        bool binary = false;
        bool operator==(const std::string& name) const;
    };

    struct TableLayout
    {
        std::string name;
        std::vector<ColumnLayout> columns;
        std::map<std::string, std::pair<bool, std::vector<std::string>>> indexes;
        std::string comment;
        bool operator==(const std::string& name) const;
    };

    struct DataBaseLayout
    {
        std::string name;
        std::string type;
        std::vector<TableLayout> tables;
    };

    explicit DalBase(db::Logger* logger);
    virtual ~DalBase();
    DalBase(const DalBase&) = delete;
    DalBase& operator=(const DalBase&) = delete;

    virtual const char* type() = 0;
    virtual ErrorValue init() = 0;
    virtual ErrorValue connect(const char* host, const char* database, const char* user, const char* password,
                               int port) = 0;
    virtual bool isConnected() = 0;
    virtual ErrorValue disconnect() = 0;
    virtual bool supportsMultipleTablesInUpdate() = 0;
    virtual db::ResultSet* execute(const std::string& sql) = 0;
    // Runs a statement whose "?" markers take the given texts as bound parameters.
    virtual db::ResultSet* executeBound(const std::string& sql, const std::vector<std::string>& parameters);
    virtual ErrorValue lockTable(const std::string& table) = 0;
    virtual ErrorValue unLockTable(const std::string& table) = 0;
    virtual ErrorValue truncateTable(const dbintern::Table& table) = 0;
    virtual ErrorValue insertColumn(const dbintern::Column& column) = 0;
    virtual ErrorValue insertTable(const dbintern::Table& table) = 0;
    virtual int currentSequenceValue(const dbintern::Column& column) = 0;
    virtual int nextSequenceValue(const dbintern::Column& column) = 0;
    virtual std::string escapeString(const char* data, unsigned long length, bool binary) const = 0;
    virtual std::string nullCompareOperator(bool equal) const = 0;
    virtual std::string date2Sql(unsigned year, unsigned month, unsigned day) const = 0;
    virtual std::string time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const = 0;
    virtual std::string dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                                     unsigned seconds) const = 0;
    virtual DataBaseLayout dataBaseLayout() = 0;
    virtual std::vector<std::string> dataBaseList() = 0;
    virtual std::string createColumnDefinition(const dbintern::Column& column) = 0;
    virtual int mapError(int productError) const = 0;

    const ConnectionInfo& connectionInfo() const { return mConnectionInfo; }

    // The text the log and error messages show for the next statement instead of
    // its SQL (secret values masked); used once, by the next execute.
    void setStatementLogText(const std::string& text);
    void clearStatementLogText();

protected:
    // The statement text for log lines and messages.
    std::string loggedStatement(const std::string& sql) const;
    void storeConnectionInfo(const char* host, const char* database, const char* user, const char* password, int port);
    // Type of a string column, alike in both dialects; blobs and the long texts take no length,
    // for them lengthAllowed becomes false.
    static std::string stringColumnType(const dbintern::Column& column, bool& lengthAllowed);
    // "DEFAULT <value> " with the value quoted for string, date and time columns; "" without one.
    static std::string defaultClause(const dbintern::Column& column);

    bool mConnected;
    db::ResultSet* mResultSet;
    db::Logger* mLogger;
    ConnectionInfo mConnectionInfo;

private:
    bool mHasLogText;
    std::string mLogText;
};

} // namespace dal
