/*
 * Declares the MySQL back end behind the DalBase interface. An object owns one client handle,
 * which init creates and connect opens; the statement methods need that connection, while the
 * methods that build SQL text work without it. Sequence numbers come from auto_increment columns,
 * so they are known only after an insert.
 */
#pragma once

#include "kivodb/dal/DalBase.h"

#include <atomic>
#include <cstdint>

namespace dal
{

// Only declared here, so that code including this header does not need the definition; the class
// holds just a pointer.
struct DalMysqlPrivate;

// Back end for a MySQL (MariaDB) server through the client library.
class DalMysql : public DalBase
{
public:
    explicit DalMysql(db::Logger* logger);
    // Makes its own connection from the source's login data and throws ErrorValue if that fails.
    explicit DalMysql(DalMysql* source);
    ~DalMysql() override;

    const char* type() override { return "MYSQL"; }
    ErrorValue init() override;
    ErrorValue connect(const char* host, const char* database, const char* user, const char* password,
                       int port) override;
    bool isConnected() override;
    ErrorValue disconnect() override;
    bool supportsMultipleTablesInUpdate() override { return true; }
    db::ResultSet* execute(const std::string& sql) override;
    db::ResultSet* executeBound(const std::string& sql, const std::vector<std::string>& parameters) override;
    ErrorValue lockTable(const std::string& table) override;
    ErrorValue unLockTable(const std::string& table) override;
    ErrorValue truncateTable(const dbintern::Table& table) override;
    ErrorValue insertColumn(const dbintern::Column& column) override;
    ErrorValue insertTable(const dbintern::Table& table) override;
    int currentSequenceValue(const dbintern::Column& column) override;
    // There is no number to fetch in advance: the server assigns it during the insert, and
    // currentSequenceValue reads it afterwards.
    int nextSequenceValue(const dbintern::Column& column) override
    {
        (void)column;
        return 0;
    }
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

    // Sends one statement and keeps its client result pending; returns 0.
    int fireSql(const std::string& sql);

    // Shared by all objects and atomic, as objects may be made and destroyed on different threads.
    static std::atomic<int> mRefCounter;

private:
    // Owned: made in both constructors and deleted in the destructor.
    DalMysqlPrivate* mPrivate;
    // Set by connect from the server's version number, and 0 before that.
    uint32_t mMajorVersion;
    uint32_t mMinorVersion;
};

} // namespace dal
