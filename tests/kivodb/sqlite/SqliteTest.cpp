// What only the SQLite back end does.
#include "../support/TestSchema.h"
#include "kivodb/dal/DalStatementText.h"
#include "kivodb/dal/dalsqlite/DalSqlite.h"
#include "kivodb/dal/dalsqlite/SqliteLockWait.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "tests/support/SqliteWriteLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace kivotest;

namespace
{

// Exercises the SQLite back end directly and, in the tests further down, through the database
// facade. In this fixture the schema is never connected: it lends table and column descriptions,
// while backEnd makes literals, definitions and statements from them. The logger stands before
// backEnd because backEnd receives its address and must not outlive it. Tests that need a file
// open one in a TempDir of their own, and those on locking let a second connection write to that
// file.
struct Sqlite : ::testing::Test
{
    db::Logger logger;
    dal::DalSqlite backEnd{&logger};
    JobDb schema{DbSqlite, "jobs"};

    // A file holding a one-row table of one grade value, which this back end has open.
    std::string openGradeFile(TempDir& dir)
    {
        const std::string file = dir.file("shared.db");
        // Whatever init() prints is captured and dropped, to keep it out of the test output.
        testing::internal::CaptureStdout();
        // ASSERT macros return without a value and so cannot be used in a function that returns a
        // string. Callers check HasFailure() instead.
        EXPECT_FALSE(backEnd.init().isError());
        testing::internal::GetCapturedStdout();
        EXPECT_FALSE(backEnd.connect(file.c_str(), "jobs", nullptr, nullptr, 0).isError());
        backEnd.execute("CREATE TABLE grade(red double)");
        backEnd.execute("INSERT INTO grade VALUES(0)");
        return file;
    }
};

} // namespace

TEST_F(Sqlite, Literals)
{
    EXPECT_EQ(backEnd.escapeString("O'Brien", 7, false), "'O''Brien'");
    // The length is passed along because the data holds a zero byte: the three bytes 00, 41 and ff
    // become six hex digits.
    EXPECT_EQ(backEnd.escapeString("\0A\xff", 3, true), "X'0041ff'");
    // Bytes are always a blob literal: empty and "NULL"-prefixed data included.
    EXPECT_EQ(backEnd.escapeString("", 0, true), "X''");
    EXPECT_EQ(backEnd.escapeString("NULL", 4, true), "X'4e554c4c'");
    // Text keeps a zero byte inside its quotes. The result has 5 characters, two quotes and three
    // from the input, so the expected string needs its length spelled out.
    EXPECT_EQ(backEnd.escapeString("a\0b", 3, false), std::string("'a\0b'", 5));
    EXPECT_EQ(backEnd.date2Sql(2009, 3, 5), "'2009-03-05'");
    EXPECT_EQ(backEnd.time2Sql(7, 3, 9), "'07:03:09'");
    EXPECT_EQ(backEnd.dateTime2Sql(12345, 12, 31, 23, 59, 59), "'12345-12-31 23:59:59'");
    // Three bytes give six digits, and the seventh place is for the terminator, which the returned
    // length does not count.
    char hex[7];
    const unsigned char bytes[] = {0x00, 0xab, 0x10};
    EXPECT_EQ(backEnd.bin2hex(bytes, 3, hex), 6);
    EXPECT_STREQ(hex, "00ab10");
    EXPECT_EQ(backEnd.nullCompareOperator(false), "!=");
    // SQLite's own result codes are folded into a few general ones: 19, a violated constraint,
    // becomes 2; a full disk (13) and an I/O error (10) both become 3; the general error stays 1.
    EXPECT_EQ(backEnd.mapError(19), 2);
    EXPECT_EQ(backEnd.mapError(13), 3);
    EXPECT_EQ(backEnd.mapError(10), 3);
    EXPECT_EQ(backEnd.mapError(1), 1);
}

TEST_F(Sqlite, ColumnDefinitions)
{
    Table& t = schema.job;
    // These columns name job as their table but are not added to its column list, so the schema
    // stays as it was for the definitions below.
    IntColumn count("job.count", t, false, false, "", true, 11, "", nullptr);
    StringColumn code("job.code", t, false, false, "", false, 32, false, "");
    StringColumn text("job.text", t, false, false, "x", true, 65535, false, "");
    StringColumn blob("job.blob", t, false, false, "", true, 16777215, true, "");
    DateTimeColumn when("job.when", t, false, false, "2009-01-01 00:00:00", false, 0, "");
    struct
    {
        // A reference, because the rows hold columns of different derived classes, and a copy into
        // the base class would cut off what makes them differ.
        const Column& column;
        // A nullable column without a default gets DEFAULT NULL, and one that is not nullable gets
        // NOT NULL alone. The length picks the string type: 32 gives CHAR(32), 65535 gives TEXT,
        // and 16777215 with the binary flag gives MEDIUMBLOB. The key column drops its width
        // because SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY
        // KEY.
        const char* def;
    } cases[] = {
        {schema.job.pkey, "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT"},
        {count, "int(11) DEFAULT NULL "},
        {code, "CHAR(32) NOT NULL "},
        {schema.job.name, "CHAR(64) NOT NULL UNIQUE"},
        {schema.job.score, "double DEFAULT NULL "},
        {schema.job.status, "LONGTEXT NOT NULL DEFAULT 'neg' "},
        {text, "TEXT DEFAULT 'x' "},
        {blob, "MEDIUMBLOB DEFAULT NULL "},
        {schema.job.data, "BLOB DEFAULT NULL "},
        {when, "datetime NOT NULL DEFAULT '2009-01-01 00:00:00' "},
    };
    for (auto& c : cases)
        EXPECT_EQ(backEnd.createColumnDefinition(c.column), c.def) << c.column.name(false);
}

TEST_F(Sqlite, CreateTableText)
{
    TempDir dir;
    std::vector<std::string> sql;
    // Connected before init(), since the first collected message is the version line that init()
    // writes. Other kinds of message are left out, so that the positions 0 and 1 below are fixed.
    logger.connect(
        [&](int kind, std::string text)
        {
            if (kind == 1)
                sql.push_back(text);
        });
    testing::internal::CaptureStdout();
    ASSERT_FALSE(backEnd.init().isError());
    testing::internal::GetCapturedStdout();
    // This text follows the SQLite library in use and has to change along with it.
    EXPECT_EQ(sql.at(0), "Using SQLite version 3.40");
    ASSERT_FALSE(backEnd.connect(dir.file("a.db").c_str(), "jobs", nullptr, nullptr, 0).isError());
    EXPECT_EQ(sql.at(1), "Connected to SQLite database 'jobs'");
    Table job("job", schema, "");
    IntColumn pkey("job.pkey", job, true, false, "", false, 10, "", new db::Sequence("auto_increment"));
    StringColumn name("job.name", job, false, false, "", false, 64, false, "");
    job.columns = {&pkey, &name};
    // The two indexes differ in the unique flag. The unique one becomes a constraint inside CREATE
    // TABLE, while u2 does not appear in that text.
    job.indexes["u1"] = {true, {&name}};
    job.indexes["u2"] = {false, {&name}};
    ASSERT_FALSE(backEnd.insertTable(job).isError());
    EXPECT_EQ(sql.back(), "Executing <CREATE TABLE job(\npkey INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
                          "name CHAR(64) NOT NULL ,CONSTRAINT u1 UNIQUE (name) ON CONFLICT FAIL\n\n)>");
    // The table exists now, so the same call fails. The message begins with the statement, and
    // cutting at the first "\n  - " leaves out SQLite's reason. The line breaks inside the
    // statement are not followed by a dash and do not end the cut early.
    ErrorValue err = backEnd.insertTable(job);
    EXPECT_EQ(err.getMsg().substr(0, err.getMsg().find("\n  - ")),
              "CREATE TABLE job(\npkey INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,name CHAR(64) NOT "
              "NULL ,CONSTRAINT u1 UNIQUE (name) ON CONFLICT FAIL\n\n)");
    EXPECT_EQ(backEnd.dataBaseList(), std::vector<std::string>{"jobs"});
}

TEST(SqliteFile, CellsAndLayout)
{
    SqliteJobDb s;
    JobDb& jobs = s.db;
    // The declared column type decides the type of a cell. The same date text is read as a
    // DateTime from d but stays a string in c, and a blob arrives as a std::string that may hold
    // zero bytes.
    jobs.executeSql("CREATE TABLE t (a int, d DATETIME, c CHAR(20), e date, f time, g double, "
                    "h TEXT, i blob, j varchar(12), k long(20))");
    jobs.executeSql("INSERT INTO t VALUES (4294967301, '2009-05-03 07:05:09', '2009-05-03 07:05:09', "
                    "'2009-05-03', '07:05:09', 1.5, 'x', X'00', 'y', 7)");
    db::ResultSet* rs = jobs.executeSql("SELECT * FROM t");
    ASSERT_EQ(rs->rowCount(), 1u);
    db::Row& row = *rs->getRow(0);
    // An int cell has 32 bits: 4294967301 is 4294967296 + 5, so 5 is what remains.
    EXPECT_EQ(boost::any_cast<int>(*row.findCell("t.a")), 5);
    EXPECT_EQ(boost::any_cast<db::DateTime>(*row.findCell("t.d")), db::DateTime(2009, 5, 3, 7, 5, 9));
    EXPECT_EQ(boost::any_cast<std::string>(*row.findCell("t.c")), "2009-05-03 07:05:09");
    EXPECT_EQ(boost::any_cast<db::Date>(*row.findCell("t.e")), db::Date(2009, 5, 3));
    EXPECT_EQ(boost::any_cast<db::Time>(*row.findCell("t.f")), db::Time(7, 5, 9));
    EXPECT_EQ(boost::any_cast<std::string>(*row.findCell("t.i")), std::string(1, '\0'));

    rs = jobs.executeSql("SELECT COUNT(*) FROM t");
    // The counted column belongs to no table, so its cell is found as plain "count" without a
    // prefix.
    EXPECT_EQ(boost::any_cast<int>(*rs->getRow(0)->findCell("count")), 1);

    dal::DalBase::DataBaseLayout layout = jobs.dataBaseLayout();
    EXPECT_EQ(layout.type, "SQLite");
    EXPECT_EQ(layout.name, "jobs");
    // The search for "T" finds the table t, because layout names compare regardless of case.
    auto t = std::find(layout.tables.begin(), layout.tables.end(), std::string("T"));
    ASSERT_NE(t, layout.tables.end());
    std::vector<std::string> types;
    for (auto& c : t->columns)
        types.push_back(c.type);
    EXPECT_EQ(types, (std::vector<std::string>{"int", "datetime", "string", "date", "time", "double", "string",
                                               "binary", "string", "long"}));
    // TEXT was declared without a length and is reported with 65535, while CHAR(20) keeps its 20.
    EXPECT_EQ(t->columns[6].length, 65535u);
    EXPECT_EQ(t->columns[2].length, 20u);
    EXPECT_EQ(t->columns[0].defaultValue, "NULL");
    // A single column of an unknown type makes the layout of the whole database fail. The table is
    // therefore created last, after the checks that read the layout.
    jobs.executeSql("CREATE TABLE odd (x geometry)");
    EXPECT_EQ(errorOf([&] { jobs.dataBaseLayout(); }),
              "Retrieving database layout failed\n  - SQLITE: Unkown type 'geometry' of column 'x' in "
              "table 'odd' found.");
}

TEST(SqliteFile, ConstraintErrorText)
{
    SqliteJobDb s;
    db::Insert insert(s.db.project);
    insert.columns(db::ColumnList(s.db.project.name, "P", 0));
    s.db.execute(insert);
    // Taken between the good insert and the failing one, to show below that neither failure
    // disturbs a result set that was read before.
    db::ResultSet* before = s.db.execute(db::Select().all(s.db.project));
    try
    {
        // The same insert object runs a second time and meets the unique name. SQLite's constraint
        // error arrives as code 2, with the statement quoted on the line before the reason.
        s.db.execute(insert);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 2);
        EXPECT_EQ(e.getMsg(), "Insert failed\n  - SQLite: Could not execute SQL statement <INSERT INTO project "
                              "(name) VALUES('P')>\n  - SQLite: UNIQUE constraint failed: project.name");
    }
    // A statement rejected when prepared leaves the previous result set alone.
    EXPECT_THROW(s.db.executeSql("SELEC"), ErrorValue);
    EXPECT_EQ(before->rowCount(), 1u);
}

TEST(SqliteFile, TruncateWithoutSequenceTable)
{
    TempDir dir;
    JobDb jobs(DbSqlite, "plain");
    ASSERT_FALSE(jobs.connect(dir.file("plain.db").c_str(), nullptr, nullptr, 0).isError());
    Table plain("plain", jobs, "");
    // A string key has no AUTOINCREMENT. SQLite creates its sqlite_sequence table only once some
    // table uses that, so truncating must succeed in a file that has none.
    StringColumn name("plain.name", plain, true, false, "", false, 10, false, "");
    plain.columns = {&name};
    ASSERT_FALSE(jobs.insertTable(plain).isError());
    jobs.executeSql("INSERT INTO plain VALUES ('a')");
    ErrorValue err = jobs.truncateTable(plain);
    EXPECT_FALSE(err.isError()) << err.getMsg();
    EXPECT_EQ(jobs.execute(db::SelectCount(plain)), 0);
}

TEST(SqliteFile, ConnectionsAndCopies)
{
    TempDir dir;
    dal::DalBase::ColumnLayout unused;
    db::Logger logger;
    dal::DalSqlite failing(&logger);
    ErrorValue err = failing.connect("/nonexistent-dir/x.db", nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(err.getMsg(), "unable to open database file");
    EXPECT_FALSE(failing.isConnected());
    // After the failed connect the object can still be called, and it answers with an error
    // instead of using a missing handle.
    EXPECT_EQ(errorOf([&] { failing.fireSql("SELECT 1"); }), "SQLite: Not connected.");
    EXPECT_EQ(errorOf([&] { failing.dataBaseList(); }), "Not connected.");

    SqliteJobDb s;
    {
        // A copy is connected at once, without a connect() of its own, and its tables can be used
        // in statements.
        JobDb copy(s.db);
        EXPECT_TRUE(copy.isConnected());
        EXPECT_EQ(copy.execute(db::SelectCount(copy.job)), 0);
    }
    // The copy's end leaves the source's connection and the library working.
    EXPECT_EQ(s.db.execute(db::SelectCount(s.db.job)), 0);
    JobDb assigned(DbMySql, "other");
    // The cast picks the assignment of DataBase, so the connection and the name are taken over
    // while the table members of JobDb are not assigned.
    static_cast<DataBase&>(assigned) = s.db;
    EXPECT_TRUE(assigned.isConnected());
    EXPECT_EQ(assigned.name(), "jobs");
}

TEST(SqliteFile, RevisionTable)
{
    SqliteJobDb s;
    ErrorValue err = s.db.job.enableRevisionControl();
    ASSERT_FALSE(err.isError()) << err.getMsg();
    // Has to be an ASSERT, because the lines below go through the pointers to the revision table
    // and column.
    ASSERT_TRUE(s.db.job.revisionControlEnabled());
    EXPECT_EQ(s.db.job.revisionTable->name(), "_kivodb_rev_job");
    EXPECT_EQ(s.db.job.revisionTable->primaryKeys.size(), 2u);
    EXPECT_EQ(s.db.job.revisionColumn->name(false), "_kivodb_rev_job.kivodb_rev_revision");
    dal::DalBase::DataBaseLayout layout = s.db.dataBaseLayout();
    EXPECT_NE(std::find(layout.tables.begin(), layout.tables.end(), std::string("_kivodb_rev_job")),
              layout.tables.end());
    // Switching revision control on a second time succeeds and keeps the same Table object, so
    // pointers taken earlier remain valid.
    Table* before = s.db.job.revisionTable;
    EXPECT_FALSE(s.db.job.enableRevisionControl().isError());
    EXPECT_EQ(s.db.job.revisionTable, before);
}

// Another connection locks the whole file while it writes: a read and a write of this back end
// wait for its commit and then run, the read seeing what the other wrote.
TEST_F(Sqlite, AStatementWaitsForTheWriteOfAnotherConnection)
{
    TempDir dir;
    const std::string file = openGradeFile(dir);
    ASSERT_FALSE(HasFailure());
    auto red = [this]
    {
        // Gives -1.0 when there is not exactly one row or the cell holds no double. No case
        // expects that value, so a failed read shows up as a mismatch. The pointer form of
        // any_cast returns null on a wrong type instead of throwing.
        db::ResultSet* rows = backEnd.execute("SELECT red FROM grade");
        const boost::any* cell = rows->rowCount() == 1 ? rows->getRow(0)->findCell("grade.red") : nullptr;
        return cell && boost::any_cast<double>(cell) ? *boost::any_cast<double>(cell) : -1.0;
    };
    // The expected values prove the order. In the second case the other connection writes 2 and
    // this one then adds 1.25, which gives 3.25. Had this one run first, the 2 would have replaced
    // its result.
    struct
    {
        const char* what;
        const char* theirs;
        const char* mine;
        double red;
    } cases[] = {
        {"a read", "UPDATE grade SET red = 0.5", "SELECT red FROM grade", 0.5},
        {"a write", "UPDATE grade SET red = 2", "UPDATE grade SET red = red + 1.25", 3.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The lock has to end by its time limit: the statement below blocks this thread, so
        // release() cannot be reached until the wait is over.
        testsupport::SqliteWriteLock other(file, std::chrono::milliseconds(1500), c.theirs);
        ASSERT_EQ("", other.error());
        EXPECT_EQ("no error", errorOf([&] { backEnd.execute(c.mine); }));
        EXPECT_TRUE(other.release());
        EXPECT_EQ(c.red, red());
    }
}

namespace
{
// What the lock-wait observer was told, and in which thread; a lock to release once told that the
// wait began.
struct LockWaits
{
    // Guards the members below. observe() takes it in the thread of the statement, so it must not
    // be held while a statement runs.
    std::mutex mutex;
    std::vector<bool> told;
    std::vector<std::thread::id> threads;
    testsupport::SqliteWriteLock* releaseWhenWaiting = nullptr;

    // The observer is a plain function without an argument for state, so it reaches the record
    // through this one static object.
    static LockWaits& seen()
    {
        static LockWaits waits;
        return waits;
    }
    static void observe(bool waiting)
    {
        LockWaits& waits = seen();
        // The lock is taken out of the record under the mutex and released after the guard has
        // gone, so release() never runs with the mutex held. The swap leaves null behind, so a
        // lock is released once at most.
        testsupport::SqliteWriteLock* lock = nullptr;
        {
            std::lock_guard<std::mutex> guard(waits.mutex);
            waits.told.push_back(waiting);
            waits.threads.push_back(std::this_thread::get_id());
            if (waiting)
                std::swap(lock, waits.releaseWhenWaiting);
        }
        if (lock)
            lock->release();
    }
};
} // namespace

// A statement that meets another connection's lock tells the observer that it waits, and once the
// other commits, that the wait is over, in the statement's thread; a statement that meets no lock
// tells nothing. The observer installed before comes back when another is installed.
TEST_F(Sqlite, AWaitForAnotherConnectionsLockIsToldWhenItBeginsAndWhenItEnds)
{
    TempDir dir;
    const std::string file = openGradeFile(dir);
    ASSERT_FALSE(HasFailure());

    LockWaits& waits = LockWaits::seen();
    const dal::SqliteLockWaitObserver before = dal::setSqliteLockWaitObserver(&LockWaits::observe);
    {
        // No other connection holds the file yet, so this statement must leave the record empty.
        backEnd.execute("UPDATE grade SET red = 1");
        std::lock_guard<std::mutex> guard(waits.mutex);
        EXPECT_TRUE(waits.told.empty());
    }
    for (const char* mine : {"SELECT red FROM grade", "UPDATE grade SET red = red + 1.25"})
    {
        SCOPED_TRACE(mine);
        {
            // The guard ends with this block. std::mutex is not recursive, so keeping it through
            // execute() would block the observer, which runs in this same thread.
            std::lock_guard<std::mutex> guard(waits.mutex);
            waits.told.clear();
            waits.threads.clear();
        }
        // Held until the statement says it waits: only a wait that is told ends.
        testsupport::SqliteWriteLock other(file, std::chrono::minutes(5), "UPDATE grade SET red = 2");
        ASSERT_EQ("", other.error());
        {
            std::lock_guard<std::mutex> guard(waits.mutex);
            waits.releaseWhenWaiting = &other;
        }
        EXPECT_EQ("no error", errorOf([&] { backEnd.execute(mine); }));
        std::lock_guard<std::mutex> guard(waits.mutex);
        // Null here means that the observer took the lock. The assignment after it covers the
        // failing case, where a pointer to an object of this loop round would otherwise stay in
        // the record.
        EXPECT_EQ(nullptr, waits.releaseWhenWaiting);
        waits.releaseWhenWaiting = nullptr;
        EXPECT_EQ((std::vector<bool>{true, false}), waits.told);
        // Two entries with this thread's id: the beginning and the end of the wait are both told
        // by the thread that runs the statement.
        EXPECT_EQ((std::vector<std::thread::id>(2, std::this_thread::get_id())), waits.threads);
    }
    // Installing an observer returns the one it replaces, so this call checks that ours was still
    // in place and puts the earlier one back.
    EXPECT_EQ(&LockWaits::observe, dal::setSqliteLockWaitObserver(before));
    db::ResultSet* rows = backEnd.execute("SELECT red FROM grade");
    ASSERT_EQ(1u, rows->rowCount());
    // The last round wrote 2 from the other connection and then added 1.25, so both writes are in
    // the file.
    EXPECT_EQ(3.25, boost::any_cast<double>(*rows->getRow(0)->findCell("grade.red")));
}

// An error message quotes a statement with each long literal cut to its beginning and "...", a cut
// never inside an escape or a character of several bytes; short literals and the rest stay.
TEST(SqliteStatementText, LongLiteralsAreCut)
{
    // Exactly as long as the longest literal that is still shown whole. One more character leads
    // to the cut.
    const std::string forty(40, 'a');
    // A literal is cut after 40 characters, or earlier if the cut would split something. With 39
    // letters before a doubled quote, a backslash escape or a two-byte character, position 40
    // falls on its first half, so the cut moves back to 39. The flag tells whether a backslash
    // escapes: without it, 'a\' is complete, and what follows is read as a new literal. A literal
    // that never closes is shown without a closing quote too.
    struct
    {
        const char* what;
        std::string sql;
        bool backslashEscapes;
        std::string shown;
    } cases[] = {
        {"no literal", "SELECT 1", false, "SELECT 1"},
        {"short literals", "UPDATE t SET a='x', b='" + forty + "' WHERE c='it''s'", false,
         "UPDATE t SET a='x', b='" + forty + "' WHERE c='it''s'"},
        {"a long one", "UPDATE t SET a='" + forty + "b" + "' WHERE k=1", false,
         "UPDATE t SET a='" + forty + "...' WHERE k=1"},
        {"a doubled quote at the cut", "VALUES('" + std::string(39, 'a') + "''bc', 2)", false,
         "VALUES('" + std::string(39, 'a') + "...', 2)"},
        {"a backslash escape at the cut", "VALUES('" + std::string(39, 'a') + "\\'bc', 2)", true,
         "VALUES('" + std::string(39, 'a') + "...', 2)"},
        {"a backslash on SQLite ends nothing", "VALUES('a\\', 'b')", false, "VALUES('a\\', 'b')"},
        {"a blob", "VALUES(X'" + std::string(100, 'f') + "')", false, "VALUES(X'" + std::string(40, 'f') + "...')"},
        {"a character of two bytes at the cut", "VALUES('" + std::string(39, 'a') + "\xc3\xa9z')", false,
         "VALUES('" + std::string(39, 'a') + "...')"},
        {"no closing quote", "VALUES('" + std::string(50, 'a'), false, "VALUES('" + forty + "..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shown, dal::shownStatement(c.sql, c.backslashEscapes));
    }
}
