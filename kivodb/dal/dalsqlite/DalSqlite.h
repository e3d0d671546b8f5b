#pragma once

#include "kivodb/dal/DalBase.h"

#include <chrono>

struct sqlite3;
struct sqlite3_stmt;

namespace dal
{

// Back end for SQLite 3: one database file per connection.
class DalSqlite : public DalBase
{
public:
    explicit DalSqlite(db::Logger* logger);
    explicit DalSqlite(DalSqlite* source);
    ~DalSqlite() override;

    const char* type() override { return "SQLite"; }
    ErrorValue init() override;
    ErrorValue connect(const char* host, const char* database, const char* user, const char* password,
                       int port) override;
    bool isConnected() override { return mDb != nullptr; }
    ErrorValue disconnect() override;
    bool supportsMultipleTablesInUpdate() override { return false; }
    db::ResultSet* execute(const std::string& sql) override;
    db::ResultSet* executeBound(const std::string& sql, const std::vector<std::string>& parameters) override;
    ErrorValue lockTable(const std::string& table) override;
    ErrorValue unLockTable(const std::string& table) override;
    ErrorValue truncateTable(const dbintern::Table& table) override;
    ErrorValue insertColumn(const dbintern::Column& column) override;
    ErrorValue insertTable(const dbintern::Table& table) override;
    int currentSequenceValue(const dbintern::Column& column) override;
    int nextSequenceValue(const dbintern::Column& column) override;
    std::string escapeString(const char* data, unsigned long length, bool binary) const override;
    std::string nullCompareOperator(bool equal) const override { return equal ? "=" : "!="; }
    std::string date2Sql(unsigned year, unsigned month, unsigned day) const override;
    std::string time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const override;
    std::string dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                             unsigned seconds) const override;
    DataBaseLayout dataBaseLayout() override;
    std::vector<std::string> dataBaseList() override;
    std::string createColumnDefinition(const dbintern::Column& column) override;
    int mapError(int productError) const override;

    // Sends one statement; returns the result of its first step (100 row, 101 done).
    int fireSql(const std::string& sql);
    // As fireSql, binding the texts to the statement's "?" markers before the first step; they are
    // not copied and must outlive the statement.
    int fireSql(const std::string& sql, const std::vector<std::string>* parameters);
    int bin2hex(const unsigned char* bytes, int count, char* out) const;

private:
    class LockWaitEnd;
    // The busy handler: waits for another connection's lock, telling the observer, up to the
    // limit.
    static int waitForLock(void* backEnd, int tries);
    int lockBusy(int tries);
    void endLockWait();
    void finalizeStatement();
    db::ResultSet* executeStatement(const std::string& sql, const std::vector<std::string>* parameters);
    ErrorValue sqliteError(int code) const;

    sqlite3* mDb;
    sqlite3_stmt* mStatement;
    unsigned int mMajorVersion;
    int mMinorVersion;
    bool mWaiting = false;
    std::chrono::steady_clock::time_point mWaitStart;
};

} // namespace dal
