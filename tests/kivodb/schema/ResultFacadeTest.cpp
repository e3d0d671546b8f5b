// Result sets and rows; facade errors without a server.
#include "../support/TestSchema.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"

#include <gtest/gtest.h>

using namespace kivotest;

TEST(ResultSet, RowsAndCells)
{
    JobDb jobs(DbSqlite, "jobs");
    JobTable& job = jobs.job;
    db::ResultSet rs;
    try
    {
        rs.getRow(0);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        // The highest valid index is the row count minus one, hence -1 for an empty set.
        EXPECT_EQ(e.getMsg(), "Row number 0 out of range (max -1)");
    }
    // Handed over to rs by addRow; the test does not delete it.
    auto* row = new db::Row;
    // Lookup ignores case, and a cell whose name has no table part, such as ".NOTES", also answers
    // for job.notes.
    row->addData("job.Name", std::string("first"));
    row->addData(".NOTES", std::string("bare"));
    // An empty any is how a NULL cell is represented.
    row->addData("job.pkey", boost::any());
    row->addData("job.created", boost::any());
    row->addData("job.score", 2.5);
    rs.addRow(row);
    // The number of changed rows is set on its own and does not depend on the rows held: here it
    // is 3 with a single row.
    rs.setChangedRows(3);
    EXPECT_EQ(rs.getRow(0), row);
    EXPECT_EQ(row->getData(job.name), "first");
    EXPECT_EQ(row->getData(job.notes), "bare");
    // The column's class decides how NULL reads: an integer column gives 0, the general Column
    // gives an empty text and a date column gives the zero date.
    EXPECT_EQ(row->getData(job.pkey), 0);
    EXPECT_EQ(row->getData(static_cast<const Column&>(job.pkey)), "");
    EXPECT_EQ(row->getData(job.created).isoString(), "0000-00-00 00:00:00");
    EXPECT_EQ(row->getData(static_cast<const Column&>(job.score)), "2.5");
    // Names the same cell as job.score but asks for an int. The cell holds a double, and the typed
    // read does not convert it.
    IntColumn scoreAsInt("job.score", job, false, false, "", true, 0, "", nullptr);
    EXPECT_THROW(row->getData(scoreAsInt), boost::bad_any_cast);
    try
    {
        row->getData(job.reel);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Could not find a Column with name 'job.reel'.");
    }
    // The cell exists, stored as "job.Name", so the error comes from the unknown type and not from
    // the lookup.
    Column odd("job.name", job, false, "blob", false, false, "", true, 0, false, "");
    try
    {
        row->getData(odd);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Unknown type blob of column job.name found");
    }

    db::ResultSet* copy = new db::ResultSet(rs);
    db::ResultSet assigned;
    assigned = rs;
    // Replaces the source's content after both copies were made. The copies must own their rows,
    // or the reads below would reach rows that are gone.
    rs = db::ResultSet();
    EXPECT_EQ(copy->rowCount(), 1u);
    EXPECT_EQ(copy->changedRows(), 3);
    EXPECT_EQ(copy->getRow(0)->getData(job.name), "first");
    EXPECT_EQ(assigned.getRow(0)->getData(job.name), "first");
    delete copy;
}

TEST(Facade, UnsupportedTypes)
{
    struct
    {
        // Kept as an int so that values outside the enumeration can be listed; the cast happens
        // when the database is built.
        int type;
        const char* msg;
    } cases[] = {
        {2, "Cannot initialize unknown subsystem\n  - No Oracle support compiled in."},
        {3, "Cannot initialize unknown subsystem\n  - No POSTGRESQL support compiled in."},
        {7, "Cannot initialize unknown subsystem\n  - Cannot connect to DB: Unkown type 7 specified."},
        {-1, "Cannot initialize unknown subsystem\n  - Cannot connect to DB: Unkown type -1 specified."},
        {1000, "Cannot initialize unknown subsystem\n  - Cannot connect to DB: Unkown type 1000 specified."},
    };
    for (auto& c : cases)
    {
        // Constructing a database with an unsupported type succeeds; the error appears only on
        // connect, as a returned value.
        JobDb jobs(static_cast<DbType>(c.type), "jobs");
        ErrorValue err = jobs.connect("h", "u", "p", 1);
        EXPECT_EQ(err.getMsg(), c.msg);
        EXPECT_FALSE(jobs.isConnected());
    }
    EXPECT_EQ(DataBase::supportedTypes(), (std::vector<DbType>{DbMySql, DbSqlite}));
}

TEST(Facade, FailedSqliteConnect)
{
    JobDb jobs(DbSqlite, "jobs");
    // SQLite creates a missing file but not a missing directory, so the open fails.
    ErrorValue err = jobs.connect("/nonexistent-dir/x/jobs.db", nullptr, nullptr, 0);
    EXPECT_EQ(err.getMsg(), "Cannot connect to SQLite DB on host '/nonexistent-dir/x/jobs.db' on port "
                            "0.\n  - unable to open database file");
    EXPECT_FALSE(jobs.isConnected());
    // The failed attempt has still created the back end, so its name is known. Without any attempt
    // it is null, as the next test shows.
    EXPECT_STREQ(jobs.typeName(), "SQLite");
}

TEST(Facade, NotConnected)
{
    JobDb jobs(DbSqlite, "jobs");
    try
    {
        jobs.execute(db::Select().all(jobs.job));
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getMsg(), "Select failed\n  - Not connected to database");
    }
    // A call that returns a plain value has to throw when there is no connection, while those that
    // return an ErrorValue, like the next ones, report it that way.
    EXPECT_THROW(jobs.escapeString("a", 1, false), ErrorValue);
    std::string op;
    EXPECT_EQ(jobs.nullCompareOperator(true, op).getCode(), 5);
    EXPECT_EQ(jobs.truncateAll().getMsg(), "Not connected to database");
    EXPECT_EQ(jobs.deleteColumn(jobs.job.name).getMsg(), "not yet implemented");
    // There is no back end to ask before the first connect, so callers must expect null here.
    EXPECT_EQ(jobs.typeName(), nullptr);
    // Copying a database that was never connected must neither fail nor open a connection; the
    // copy keeps the name.
    JobDb copy(jobs);
    EXPECT_EQ(copy.typeName(), nullptr);
    EXPECT_EQ(copy.name(), "jobs");
}

TEST(Facade, SchemaLookupAndTypeChange)
{
    SqliteJobDb s;
    JobDb& jobs = s.db;
    // The lookup returns the schema's own column object, not a copy, and null when the table or
    // the column is unknown.
    EXPECT_EQ(jobs.getColumnByName("job", "name"), &jobs.job.name);
    EXPECT_EQ(jobs.getColumnByName("job", "nothing"), nullptr);
    EXPECT_EQ(jobs.getColumnByName("nothing", "name"), nullptr);
    EXPECT_EQ(jobs.deleteTable(jobs.job).getMsg(), "Not yet implemented");
    // Setting the type already in use keeps the connection; changing to another type drops it.
    jobs.setType(DbSqlite);
    EXPECT_TRUE(jobs.isConnected());
    jobs.setType(DbMySql);
    EXPECT_FALSE(jobs.isConnected());
}

TEST(Facade, UpdateOfUnregisteredTable)
{
    SqliteJobDb s;
    // The table refers to the database, but it is not one of the tables that the schema holds.
    Table other("other", s.db, "");
    StringColumn name("other.name", other, false, false, "", true, 10, false, "");
    other.columns = {&name};
    try
    {
        // The update takes its table from the column, and so arrives at one the database does not
        // know. It has to fail with an error before any statement could succeed.
        s.db.execute(db::Update(db::ColumnList(name, "x", 0)));
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Update failed\n  - internal error");
    }
}
