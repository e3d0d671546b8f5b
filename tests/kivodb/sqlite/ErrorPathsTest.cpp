// Error paths of the facade, the schema and the SQLite back end: message lines and codes.
#include "../support/TestSchema.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/Select.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kivotest;

namespace
{

// A table whose name SQLite cannot take.
struct KeywordDb : DataBase
{
    // The table has to be declared before the column, because the column's constructor receives it
    // and members are initialised in this order.
    Table table;
    IntColumn id;
    // SELECT is an SQL keyword, and the name goes into CREATE TABLE without quotes, so SQLite
    // rejects the statement as a syntax error. The column is an ordinary one, which leaves the
    // table name as the sole cause.
    KeywordDb()
        : DataBase(DbSqlite, "jobs"), table("select", *this, ""),
          id("select.id", table, true, false, "", false, 10, "", nullptr)
    {
        table.columns = {&id};
        addTable(&table);
        buildColumnLists();
    }
};

// The job table of an existing file with one more column that SQLite cannot add.
struct WiderJobDb : DataBase
{
    Table job;
    IntColumn pkey;
    // Built without a default and not nullable. SQLite would have no value to put into rows that
    // exist already, so it refuses to add such a column to a table that has rows.
    IntColumn extra;
    // The table bears the same name as the one in JobDb, so a sync against that file finds it and
    // tries to add the missing column instead of creating a table.
    WiderJobDb()
        : DataBase(DbSqlite, "jobs"), job("job", *this, ""),
          pkey("job.pkey", job, true, false, "", false, 10, "", new db::Sequence("auto_increment")),
          extra("job.extra", job, false, false, "", false, 10, "", nullptr)
    {
        job.columns = {&pkey, &extra};
        addTable(&job);
        buildColumnLists();
    }
};

// Turns a thrown ErrorValue into a returned one, so that operations that throw and operations that
// return their error can share one table of cases.
ErrorValue caught(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    // Reached when f did not throw. The default value is then held against the expected message
    // and code like any other result.
    return ErrorValue();
}

struct Case
{
    const char* what;
    // Runs when the loop reaches the case, not when the table is built, so the cases act on the
    // shared databases in the order in which they are listed.
    std::function<ErrorValue()> run;
    std::string message; // whole message, or its first lines when prefix is set
    int code;
    // Set where the message goes on with the rest of a statement and SQLite's own text, so that
    // the beginning alone is compared.
    bool prefix;
};

} // namespace

TEST(ErrorPaths, MessagesAndCodes)
{
    // Three ways of having no connection are told apart. This one tried to connect and failed, so
    // its back end answers "SQLite: Not connected." The bare one never tried and has no back end,
    // which gives "Not connected to database". The Oracle one fails earlier, because its back end
    // is not compiled in.
    JobDb sqliteNoDir(DbSqlite, "jobs");
    // A failed connect keeps the back end, unconnected.
    ASSERT_TRUE(sqliteNoDir.connect("/nonexistent-dir/x/jobs.db", nullptr, nullptr, 0).isError());
    JobDb bare(DbSqlite, "jobs");
    JobDb oracle(DbOracle, "jobs");

    // Declared before the database that opens a file in it. Locals are destroyed in reverse order,
    // so the connection closes before the directory object goes.
    TempDir other;
    SqliteJobDb existing;
    {
        // SQLite refuses the column only for a table that has rows.
        db::Insert insert(existing.db.job);
        insert.columns(db::ColumnList(existing.db.job.name, "J1", 0));
        existing.db.execute(insert);
    }
    // Opens the same file as the existing database but describes another job table, so two
    // connections with different schemas share one file from here on.
    WiderJobDb wider;
    ASSERT_FALSE(wider.connect(existing.dir.file("jobs.db").c_str(), nullptr, nullptr, 0).isError());
    KeywordDb keyword;
    ASSERT_FALSE(keyword.connect(other.file("k.db").c_str(), nullptr, nullptr, 0).isError());
    Table ghost("ghost", existing.db, "");

    // Messages run from the outermost operation to the innermost cause, with "\n  - " before each
    // further line. Code 5 stands for a lacking connection, 1 for an error from SQLite itself, and
    // 0 goes with support that is not compiled in or not implemented. Whichever level adds a line,
    // the code of the cause stays.
    const std::vector<Case> cases = {
        {"current sequence value without connection",
         [&] { return caught([&] { sqliteNoDir.job.pkey.currentValue(); }); },
         "Could not get current value of sequence job.pkey.auto_increment\n"
         "  - Error retrieving current value from sequence for column 'job.pkey'\n"
         "  - SQLite: Not connected.",
         5, false},
        {"next sequence value without connection", [&] { return caught([&] { sqliteNoDir.job.pkey.nextValue(); }); },
         "Could not get next value of sequence job.pkey.auto_increment\n"
         "  - Error retrieving next value from sequence for column 'job.pkey'\n"
         "  - SQLite: Not connected.",
         5, false},
        {"sequence without back end", [&] { return caught([&] { bare.job.pkey.currentValue(); }); },
         "Could not get current value of sequence job.pkey.auto_increment\n  - Not connected to database", 5, false},
        {"delete without back end", [&] { return caught([&] { bare.execute(db::Delete(bare.job)); }); },
         "Delete failed\n  - Not connected to database", 5, false},
        {"insert on an unconnected back end",
         [&]
         {
             return caught(
                 [&]
                 {
                     db::Insert insert(sqliteNoDir.project);
                     // The key 3 is positive, so it is written into the statement and appears in
                     // the quoted text. A key of 0 or less would be left out.
                     insert.columns(db::ColumnList(sqliteNoDir.project.pkey, 3));
                     sqliteNoDir.execute(insert);
                 });
         },
         "Insert failed\n  - SQLite: Could not execute SQL statement <INSERT INTO project (pkey) VALUES(3)>\n"
         "  - SQLite: Not connected.",
         5, false},
        {"database list without back end", [&] { return caught([&] { bare.getDatabaseList(); }); },
         "Retrieving database list failed\n  - Not connected to database", 5, false},
        {"database list of an unconnected back end", [&] { return caught([&] { sqliteNoDir.getDatabaseList(); }); },
         "Retrieving database list failed\n  - Not connected.", 5, false},
        {"layout of an unconnected back end", [&] { return caught([&] { sqliteNoDir.dataBaseLayout(); }); },
         "Retrieving database layout failed\n  - SQLite: Not connected.", 5, false},
        {"sync of a type without back end",
         [&] { return caught([&] { oracle.syncLayout(nullptr, nullptr, nullptr, 0); }); },
         "Syncing database 'jobs' failed\n  - Cannot initialize unknown subsystem\n  - No Oracle support compiled in.",
         0, false},
        {"sync creating a table that SQLite refuses",
         [&] { return caught([&] { keyword.syncLayout(nullptr, nullptr, nullptr, 0); }); },
         "Syncing database 'jobs' failed\n  - Creating table 'select' failed\n  - CREATE TABLE select(\n", 1, true},
        {"sync adding a column that SQLite refuses",
         [&] { return caught([&] { wider.syncLayout(nullptr, nullptr, nullptr, 0); }); },
         "Syncing database 'jobs' failed\n  - Syncing table 'job' failed\n"
         "  - Inserting column 'job.extra' failed\n  - SQLite: Cannot add a NOT NULL column with default value NULL",
         1, false},
        {"truncating a table the file lacks", [&] { return existing.db.truncateTable(ghost); },
         "SQLite: Truncating of table ghost failed\n  - SQLite: no such table: ghost", 1, false},
        {"revision table without back end", [&] { return bare.job.enableRevisionControl(); },
         "Error creating revision control table '_kivodb_rev_job'\n  - Retrieving database layout failed\n"
         "  - Not connected to database",
         5, false},
        {"lock without back end", [&] { return bare.lockTable(bare.job); }, "Not connected to database", 5, false},
        {"delete table", [&] { return existing.db.deleteTable(existing.db.job); }, "Not yet implemented", 0, false},
        {"delete column", [&] { return bare.deleteColumn(bare.job.name); }, "not yet implemented", 0, false},
    };
    for (const Case& c : cases)
    {
        // The case name is attached to the checks below, since a bare mismatch would not tell
        // which of the cases failed.
        ErrorValue err = c.run();
        EXPECT_TRUE(err.isError()) << c.what;
        if (c.prefix)
            EXPECT_EQ(err.getMsg().substr(0, c.message.size()), c.message) << c.what << "\n" << err.getMsg();
        else
            EXPECT_EQ(err.getMsg(), c.message) << c.what;
        EXPECT_EQ(err.getCode(), c.code) << c.what;
    }
    // A failed attempt to create the revision table must not leave revision control switched on.
    EXPECT_FALSE(bare.job.revisionControlEnabled());
    EXPECT_FALSE(sqliteNoDir.isConnected());
    // The connection stays usable after the failures.
    EXPECT_EQ(existing.db.execute(db::SelectCount(existing.db.job)), 1);
    // The refused column ends the sync but not the connection.
    EXPECT_TRUE(wider.isConnected());
}
