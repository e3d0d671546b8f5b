// What only the MySQL back end does.
#include "tests/support/TintwerkTestPaths.h"
#include "../support/TestSchema.h"
#include "kivodb/dal/dalmysql/DalMysql.h"
#include "kivodb/db/ResultSet.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kivotest;

namespace
{

// Fixture around a bare MySQL back end, without a schema on top. It is initialised but not
// connected; tests that talk to the server call connect themselves. The server file is read in any
// case, so even the tests that stay offline fail without it.
class Mysql : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(KIVODB_MARIADB_INFO);
        // The order of the fields has to match the one in which the file was written: host, port,
        // user, password.
        ASSERT_TRUE(bool(in >> host >> port >> user >> password))
            << "MariaDB test server is not running; run the tests through ctest";
        ASSERT_FALSE(backEnd.init().isError());
    }

    std::string host, user, password;
    int port = 0;
    // Declared before backEnd, which receives its address, so it is constructed first and
    // destroyed last.
    db::Logger logger;
    dal::DalMysql backEnd{&logger};
};

} // namespace

TEST_F(Mysql, LiteralsAndDefinitions)
{
    // Nothing in this test connects, so literals and column definitions must come out without a
    // server.
    EXPECT_EQ(backEnd.escapeString("O'Brien", 7, false), "'O\\'Brien'");
    // Binary values become hexadecimal literals, two digits per byte: the zero byte gives 00 and
    // the letter A gives 41. The length is passed because the value starts with a zero byte.
    EXPECT_EQ(backEnd.escapeString("\0A", 2, true), "X'0041'");
    EXPECT_EQ(backEnd.escapeString("", 0, true), "X''");
    // The parts are written without leading zeros, so the fifth of March appears as 3-5.
    EXPECT_EQ(backEnd.dateTime2Sql(2009, 3, 5, 7, 3, 9), "'2009-3-5 7:3:9'");
    EXPECT_EQ(backEnd.date2Sql(2009, 3, 5), "'2009-3-5'");
    EXPECT_EQ(backEnd.time2Sql(7, 3, 9), "'7:3:9'");
    // MySQL assigns a key only when the row is inserted, so there is no next value to report and
    // the answer is 0.
    EXPECT_EQ(backEnd.nextSequenceValue(JobDb(DbMySql, "x").job.pkey), 0);
    EXPECT_STREQ(backEnd.type(), "MYSQL");
    EXPECT_TRUE(backEnd.supportsMultipleTablesInUpdate());

    JobDb jobs(DbMySql, "x");
    EXPECT_EQ(backEnd.createColumnDefinition(jobs.job.status), "ENUM('neg','print') NOT NULL DEFAULT 'neg' ");
    EXPECT_EQ(backEnd.createColumnDefinition(jobs.job.pkey), "int(10) NOT NULL  auto_increment");
    // A length of 0 sets no limit and gives LONGTEXT, while 65535 below still fits TEXT. The
    // column's description turns into a COMMENT clause, which is left out when it is empty.
    StringColumn notes("job.n", jobs.job, false, false, "", true, 0, false, "Notes");
    EXPECT_EQ(backEnd.createColumnDefinition(notes), "LONGTEXT NULL  COMMENT 'Notes'");
    StringColumn text("job.t", jobs.job, false, false, "", true, 65535, false, "");
    EXPECT_EQ(backEnd.createColumnDefinition(text), "TEXT NULL ");
    // The server's and client's error numbers are reduced to a few codes: 1062 is a duplicate
    // entry, 2013 a connection lost during a query, 1021 a full disk and 1064 a syntax error.
    EXPECT_EQ(backEnd.mapError(1062), 2);
    EXPECT_EQ(backEnd.mapError(2013), 4);
    EXPECT_EQ(backEnd.mapError(1021), 3);
    EXPECT_EQ(backEnd.mapError(1064), 1);
}

TEST_F(Mysql, CellsOfAStatement)
{
    // Connects without choosing a database, so the connection info below reports an empty name.
    ASSERT_FALSE(backEnd.connect(host.c_str(), nullptr, user.c_str(), password.c_str(), port).isError());
    EXPECT_TRUE(backEnd.isConnected());
    EXPECT_EQ(backEnd.connectionInfo().database, "");
    // One column for each type to be read. The number is written as 2.5e0 because a plain 2.5 is a
    // DECIMAL, which the reader refuses, as ErrorPaths shows.
    db::ResultSet* rs =
        backEnd.execute("SELECT CAST('123:45:06' AS TIME) AS t, CAST('2009-03-05 12:34:56' AS DATETIME) AS dt, "
                        "CAST('2009-03-05' AS DATE) AS d, 2.5e0 AS f, 'abc' AS s");
    ASSERT_EQ(rs->rowCount(), 1u);
    db::Row& row = *rs->getRow(0);
    // The cells belong to no table, so their names consist of a dot and the alias.
    db::Time t = boost::any_cast<db::Time>(*row.findCell(".t"));
    // A MySQL TIME is a span and may exceed a day; the 123 hours must not be wrapped to 24.
    EXPECT_EQ(t, db::Time(123, 45, 6));
    EXPECT_EQ(boost::any_cast<db::DateTime>(*row.findCell(".dt")), db::DateTime(2009, 3, 5, 12, 34, 56));
    EXPECT_EQ(boost::any_cast<db::Date>(*row.findCell(".d")), db::Date(2009, 3, 5));
    EXPECT_EQ(boost::any_cast<double>(*row.findCell(".f")), 2.5);
    EXPECT_EQ(boost::any_cast<std::string>(*row.findCell(".s")), "abc");
    rs = backEnd.execute("SELECT COUNT(*) FROM information_schema.SCHEMATA");
    // A COUNT(*) without an alias is found under the plain name "count", with no dot, and holds an
    // int.
    EXPECT_GT(boost::any_cast<int>(*rs->getRow(0)->findCell("count")), 0);
    std::vector<std::string> names = backEnd.dataBaseList();
    EXPECT_NE(std::find(names.begin(), names.end(), "information_schema"), names.end());
    EXPECT_FALSE(backEnd.disconnect().isError());
    try
    {
        // After the disconnect the call must fail with the code for a missing connection, and the
        // message still names the statement.
        backEnd.execute("SELECT 1");
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getMsg(), "MySQL: Could not execute SQL statement <SELECT 1>\n  - Not connected.");
    }
}

TEST_F(Mysql, DatabaseNameIsAnIdentifier)
{
    // The backtick would end a quoted identifier and let the rest run as statements of its own.
    // The name has to be refused instead.
    JobDb bad(DbMySql, "x`; DROP DATABASE mysql; --");
    try
    {
        bad.syncLayout(host.c_str(), user.c_str(), password.c_str(), port);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_NE(e.getMsg().find("Invalid database name"), std::string::npos) << e.getMsg();
    }
    JobDb refused(DbMySql, "jobs");
    // A failed login is returned as an error and not thrown, unlike the failure of syncLayout
    // above.
    ErrorValue err = refused.connect(host.c_str(), user.c_str(), "wrong", port);
    EXPECT_TRUE(err.isError());
    // Only the head line is compared, since the server's own wording follows it.
    EXPECT_EQ(err.getMsg().substr(0, err.getMsg().find('\n')),
              "Cannot connect to MYSQL DB on host '" + host + "' on port " + std::to_string(port) + ".");
}

// Uses no fixture and so needs neither the server nor its file. Escaping must give the same text
// before init, after init and after a disconnect.
TEST(MysqlWithoutHandle, EscapingNeedsNoConnection)
{
    // Ten bytes with the characters that MySQL escapes; octal 032 is Control-Z, which is written
    // as \Z.
    const std::string special("a\0b\n\r'\"\\\032z", 10);
    db::Logger logger;
    dal::DalMysql withHandle(&logger);
    ASSERT_FALSE(withHandle.init().isError());
    const std::string expected = withHandle.escapeString(special.data(), special.size(), false);
    EXPECT_EQ(expected, "'a\\0b\\n\\r\\'\\\"\\\\\\Zz'");

    // This back end has deliberately not been initialised yet when it escapes its first values.
    dal::DalMysql backEnd(&logger);
    EXPECT_EQ(backEnd.escapeString("O'Brien", 7, false), "'O\\'Brien'");
    EXPECT_EQ(backEnd.escapeString(special.data(), special.size(), false), expected);
    ASSERT_FALSE(backEnd.init().isError());
    EXPECT_FALSE(backEnd.disconnect().isError());
    EXPECT_EQ(backEnd.escapeString(special.data(), special.size(), false), expected);
    EXPECT_EQ(backEnd.nextSequenceValue(JobDb(DbMySql, "x").job.pkey), 0);
}

TEST_F(Mysql, ErrorPaths)
{
    ASSERT_FALSE(backEnd.connect(host.c_str(), nullptr, user.c_str(), password.c_str(), port).isError());
    JobDb jobs(DbMySql, "x");
    // The table lies in a database that does not exist, so the server refuses each operation on
    // it.
    Table ghost("ghost_db.ghost", jobs, "");
    ErrorValue err = backEnd.truncateTable(ghost);
    EXPECT_EQ(err.getMsg().substr(0, err.getMsg().find('\n')), "Truncating of table ghost_db.ghost failed");
    EXPECT_EQ(err.getCode(), 1);
    err = backEnd.lockTable("ghost_db.ghost");
    EXPECT_EQ(err.getMsg().substr(0, err.getMsg().find('\n')), "Locking table ghost_db.ghost failed");
    // Unlocking succeeds although the lock before it failed, so callers can unlock without
    // checking first.
    EXPECT_FALSE(backEnd.unLockTable("ghost_db.ghost").isError());

    struct Refused
    {
        const char* sql;
        // Empty where the reason is the server's own wording; then only the error code is
        // compared.
        std::string cause;
    };
    const std::vector<Refused> refused = {
        {"SELECT 1.5 AS d", "internal Error (mysql5 client): Unsupported data type 246 for column 'd'."},
        {"SELECT NULL AS n", "internal Error (mysql5 client): Unsupported data type 6 for column 'n'."},
        {"SELEC 1", ""},
    };
    for (const Refused& r : refused)
    {
        try
        {
            backEnd.execute(r.sql);
            // ADD_FAILURE records the failure without leaving the test, so the remaining
            // statements are still tried.
            ADD_FAILURE() << r.sql;
        }
        catch (ErrorValue& e)
        {
            const std::string head = std::string("MySQL: Could not execute SQL statement <") + r.sql + ">\n  - ";
            EXPECT_EQ(e.getMsg().substr(0, head.size()), head) << e.getMsg();
            if (!r.cause.empty())
                EXPECT_EQ(e.getMsg().substr(head.size()), r.cause);
            else
                EXPECT_EQ(e.getCode(), 1);
        }
    }
    // The connection stays usable.
    EXPECT_EQ(backEnd.execute("SELECT 7 AS n")->rowCount(), 1u);
}
