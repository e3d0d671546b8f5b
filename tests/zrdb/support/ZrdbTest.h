#pragma once
// Shared pieces of the job database table tests: a database holding the tables, the same
// suite on a SQLite file and on the MariaDB test server, logged statements, a decimal-comma
// locale.

#include "tests/support/TintwerkTestPaths.h"
#include "kivodb/db/Logger.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/dbintern/DataBase.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace zrtest
{

using dbintern::DbMySql;
using dbintern::DbSqlite;
using dbintern::DbType;

using TableDb = db::zrjob;

// Host, port, user and password of the MariaDB server that the test harness starts.
struct ServerInfo
{
    std::string host, user, password;
    int port = 0;
    bool read()
    {
        std::ifstream in(KIVODB_MARIADB_INFO);
        return bool(in >> host >> port >> user >> password);
    }
};

inline std::string firstLine(const std::string& s)
{
    return s.substr(0, s.find('\n'));
}

// Message and code of the ErrorValue that f throws; "no error" when it throws none.
inline ErrorValue thrownBy(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

// A job database of type T on a fresh SQLite file or a fresh database of the MariaDB server,
// its layout created from the table objects.
template <typename T>
class OnBackend
{
public:
    explicit OnBackend(DbType type) : mType(type)
    {
        static std::atomic<int> counter{0};
        if (type == DbSqlite)
        {
            db.reset(new T);
            db->setType(DbSqlite);
            ErrorValue err = db->connect(mDir.file("zrjob.db").c_str(), nullptr, nullptr, 0);
            if (err.isError())
                throw err;
            db->syncLayout(nullptr, nullptr, nullptr, 0);
        }
        else
        {
            if (!mServer.read())
                throw ErrorValue("MariaDB test server is not running; run the tests through ctest");
            mName = "zrtest_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
            db.reset(new T);
            db->setType(DbMySql);
            db->setName(mName);
            db->syncLayout(mServer.host.c_str(), mServer.user.c_str(), mServer.password.c_str(), mServer.port);
        }
        db->logger().connect(
            [this](int kind, std::string text)
            {
                if (kind == db::Logger::eSql && text.compare(0, 11, "Executing <") == 0)
                    statements.push_back(text.substr(11, text.size() - 12));
            });
    }
    ~OnBackend()
    {
        if (mType == DbMySql && db && db->isConnected())
        {
            try
            {
                db->executeSql("DROP DATABASE `" + mName + "`");
            }
            catch (ErrorValue&)
            {
            }
        }
    }

    // Runs SQL of the test's own (setting up NULL cells and changes behind a record).
    void sql(const std::string& text) { db->executeSql(text); }
    // A second object on a connection of its own to the same database.
    std::unique_ptr<T> second() const { return std::unique_ptr<T>(new T(*db)); }
    DbType type() const { return mType; }
    std::string databaseName() const { return mName; }

    std::unique_ptr<T> db;
    std::vector<std::string> statements;

private:
    DbType mType;
    testsupport::ScratchDir mDir{"zrdb-test"};
    ServerInfo mServer;
    std::string mName;
};

inline std::string backendName(const ::testing::TestParamInfo<DbType>& info)
{
    return info.param == DbSqlite ? "SQLite" : "MySQL";
}

// Test fixture: the tables on the back end of the parameter.
class Tables : public ::testing::TestWithParam<DbType>
{
protected:
    void SetUp() override
    {
        try
        {
            backend.reset(new OnBackend<TableDb>(GetParam()));
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    TableDb& db() { return *backend->db; }
    bool isSqlite() const { return GetParam() == DbSqlite; }
    void sql(const std::string& text) { backend->sql(text); }
    // The number of rows of a table.
    int rows(const std::string& table)
    {
        db::ResultSet* rs = db().executeSql("SELECT COUNT(*) FROM " + table);
        const db::Row& row = *rs->getRow(0);
        const boost::any* cell = row.findCell("count");
        if (!cell)
            cell = row.findCell(".COUNT(*)");
        return cell ? boost::any_cast<int>(*cell) : -1;
    }

    std::unique_ptr<OnBackend<TableDb>> backend;
};

// A process locale whose decimal separator is a comma, as a German environment sets it; the
// previous locale comes back at the end of the scope.
class CommaLocale
{
public:
    CommaLocale()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        mOld = old ? old : "C";
        testsupport::writeFile(mDir.file("comma.src"), "LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                                                       "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                                                       "grouping 3;3\nEND LC_NUMERIC\n");
        const std::string cmd = "localedef -c -i " + mDir.file("comma.src") + " -f ANSI_X3.4-1968 " +
                                mDir.file("de_DE") + " > /dev/null 2>&1";
        (void)std::system(cmd.c_str());
        setenv("LOCPATH", mDir.path().c_str(), 1);
        mActive = std::setlocale(LC_ALL, "de_DE") != nullptr;
    }
    ~CommaLocale()
    {
        std::setlocale(LC_ALL, mOld.c_str());
        unsetenv("LOCPATH");
    }
    // The locale took effect: the C library now writes 0.5 as "0,5".
    bool active() const
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        return mActive && std::string(buf) == "0,5";
    }

private:
    testsupport::ScratchDir mDir{"zrdb-locale"};
    std::string mOld;
    bool mActive = false;
};

} // namespace zrtest

// Field by field through a table's schema description: every field equal, and every field set
// to a value of its own (distinct per field and seed; texts fit the column's length).
#define ZRTEST_SAME_FIELD(KIND, ident, ...) EXPECT_TRUE(zrtestA.ident == zrtestB.ident) << #ident;
#define ZRTEST_EXPECT_SAME(SCHEMA, x, y)                                                                               \
    do                                                                                                                 \
    {                                                                                                                  \
        const auto& zrtestA = (x);                                                                                     \
        const auto& zrtestB = (y);                                                                                     \
        SCHEMA(ZRDB_IGNORE, ZRTEST_SAME_FIELD, ZRDB_IGNORE)                                                            \
    } while (0)

#define ZRTEST_VALUE_INT(n, length, count) (n)
#define ZRTEST_VALUE_STRING(n, length, count)                                                                          \
    ((length) == 1 ? std::string(1, char('a' + (n) % 26)) : "t" + std::to_string(n))
#define ZRTEST_VALUE_SECRET(n, length, count) ZRTEST_VALUE_STRING(n, length, count)
#define ZRTEST_VALUE_BINARY(n, length, count) (std::string("b\0", 2) + std::to_string(n) + std::string("\0\xff", 2))
#define ZRTEST_VALUE_ENUM(n, length, count) (1 + (n) % (count))
#define ZRTEST_VALUE_ENUM_NAMED(n, length, count) ZRTEST_VALUE_ENUM(n, length, count)
#define ZRTEST_VALUE_DOUBLE(n, length, count) ((n) + 0.25)
#define ZRTEST_VALUE_DATETIME(n, length, count) db::DateTime(2009, 11, 5, 14, 3, (n) % 60)
#define ZRTEST_ITEM_COUNT(...) (static_cast<int>(std::initializer_list<const char*>{"", __VA_ARGS__}.size()) - 1)
#define ZRTEST_FILL_FIELD(KIND, ident, length, KEY, nullable, dflt, comment, ...)                                      \
    zrtestR.ident = ZRTEST_VALUE_##KIND(++zrtestN, length, ZRTEST_ITEM_COUNT(__VA_ARGS__));
#define ZRTEST_FILL(SCHEMA, record, seed)                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        auto& zrtestR = (record);                                                                                      \
        int zrtestN = (seed);                                                                                          \
        SCHEMA(ZRDB_IGNORE, ZRTEST_FILL_FIELD, ZRDB_IGNORE)                                                            \
    } while (0)
