// Dates, logger, column schema and tables without a database.
#include "../support/TestSchema.h"
#include "kivodb/db/DateTime.h"
#include "kivodb/db/Logger.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace kivotest;

// Date and time values are plain numbers that need no database to be parsed, compared or printed.
// Empty text and a default value both give all zeros.
TEST(DateTime, ParsesAndPrints)
{
    EXPECT_EQ(db::DateTime().isoString(), "0000-00-00 00:00:00");
    EXPECT_EQ(db::DateTime("").isoString(), "0000-00-00 00:00:00");
    // Parts may lack their leading zeros on input, and printing puts them back, so 2009-5-3 7:5:9
    // equals its padded form.
    db::DateTime loose("2009-5-3 7:5:9");
    EXPECT_EQ(loose, db::DateTime("2009-05-03 07:05:09"));
    EXPECT_EQ(loose.isoString(), "2009-05-03 07:05:09");
    EXPECT_EQ(db::DateTime("2009-05-03 14:07:30"), db::DateTime(2009, 5, 3, 14, 7, 30));
    // Parts are not checked against the calendar: month 13 and day 40 are kept and printed. The
    // width is a minimum as well, so a year of five digits is not cut.
    EXPECT_EQ(db::Date(2009, 13, 40).isoString(), "2009-13-40");
    EXPECT_EQ(db::Date(12345, 1, 2).isoString(), "12345-01-02");
    EXPECT_EQ(db::Date("2009"), db::Date(2009, 2009, 2009));
    EXPECT_EQ(db::Time("7:5:9").isoString(), "07:05:09");
    // The two values differ by one second, which shows that the comparison goes down to the
    // smallest part.
    EXPECT_NE(db::DateTime(2009, 5, 3, 7, 5, 9), db::DateTime(2009, 5, 3, 7, 5, 10));
    EXPECT_NE(db::Date(2009, 5, 3), db::Date(2009, 5, 4));
    EXPECT_EQ(db::Time(1, 2, 3).hour(), 1u);
}

TEST(DateTime, NowIsUtc)
{
    // gmtime_r converts to UTC, so a now() that used local time could differ near a month's end.
    // Its year counts from 1900 and its month from 0, hence the additions: 109 and 4 stand for May
    // 2009.
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    db::Date d = db::Date::now();
    EXPECT_EQ(d.year(), static_cast<unsigned>(tm.tm_year + 1900));
    EXPECT_EQ(d.month(), static_cast<unsigned>(tm.tm_mon + 1));
}

TEST(DateTime, SqlNeedsConnection)
{
    // Building the value needs no connection, but its SQL literal does: without one, sql() throws
    // code 5.
    JobDb jobs(DbSqlite, "jobs");
    try
    {
        db::DateTime(2009, 1, 1, 0, 0, 0).sql(jobs);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getMsg(), "Not connected to database");
    }
}

TEST(Logger, FiltersByMask)
{
    // A new logger passes all five kinds. After that, the level works as a bit mask: 13 is 8 + 4 +
    // 1, so kinds 2 and 16 are dropped. Kind 0 shares no bit with the mask and still gets through.
    db::Logger logger;
    std::vector<std::pair<int, std::string>> got;
    logger.connect([&](int kind, std::string text) { got.emplace_back(kind, text); });
    for (int kind : {1, 2, 4, 8, 16})
        logger.log(static_cast<db::Logger::eLogType>(kind), "m" + std::to_string(kind));
    EXPECT_EQ(got.size(), 5u);
    // Drops the five entries of the first round, so that the list below holds what passed the
    // mask.
    got.clear();
    logger.setLogLevel(13);
    for (int kind : {0, 1, 2, 4, 8, 16})
        logger.log(static_cast<db::Logger::eLogType>(kind), "m");
    std::vector<int> kinds;
    for (auto& g : got)
        kinds.push_back(g.first);
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 4, 8}));
}

TEST(Logger, SinksInOrderAndEcho)
{
    db::Logger logger;
    std::string order;
    // Sinks are called in the order in which they were connected, so one message "x" appends "ax"
    // and then "bx".
    logger.connect([&](int, std::string t) { order += "a" + t; });
    logger.connect([&](int, std::string t) { order += "b" + t; });
    logger.enableStdOut();
    logger.setLogLevel(1);
    // Capturing has to begin before the first log call. The echo adds a line end to the text, and
    // the level that keeps eSchema from the sinks keeps it from standard output too.
    testing::internal::CaptureStdout();
    logger.log(db::Logger::eSql, "x");
    logger.log(db::Logger::eSchema, "dropped");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "x\n");
    EXPECT_EQ(order, "axbx");
}

TEST(Column, NamesKeysAndEquality)
{
    JobDb jobs(DbSqlite, "jobs");
    JobDb other(DbSqlite, "jobs");
    EXPECT_EQ(jobs.job.name.name(true), "name");
    EXPECT_EQ(jobs.job.name.name(false), "job.name");
    // The short name is what follows the first dot. "count" has no dot and stays whole, while
    // "a.b.c" keeps "b.c".
    StringColumn bare("count", jobs.job, false, false, "", true, 0, false, "");
    EXPECT_EQ(bare.name(true), "count");
    StringColumn dotted("a.b.c", jobs.job, false, false, "", true, 0, false, "");
    EXPECT_EQ(dotted.name(true), "b.c");
    EXPECT_TRUE(jobs.job.pkey.isUniqueKey());
    EXPECT_FALSE(jobs.job.notes.isUniqueKey());

    // Same name and constraints in another table: equal (the table takes no part).
    JobDb unlinked(DbSqlite, "jobs");
    StringColumn a("job.x", jobs.job, false, false, "", true, 0, false, "");
    StringColumn b("job.x", other.job, false, true, "", true, 0, false, "");
    EXPECT_EQ(a, b);
    // The copy is taken before the link changes. Its inequality afterwards shows that the next
    // column takes part in the comparison, even though the table does not.
    StringColumn copy = a;
    a.setNextColumn(&jobs.job.notes);
    EXPECT_NE(copy, a);
}

TEST(Column, Sequences)
{
    JobDb jobs(DbSqlite, "jobs");
    EXPECT_FALSE(jobs.job.reel.usesSequence());
    EXPECT_EQ(jobs.job.reel.sequenceName(), nullptr);
    try
    {
        jobs.job.reel.currentValue();
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Column 'job.reel' does not have a sequence");
    }
    try
    {
        // The outer message is put in front and the cause follows on its own line, while the code
        // 5 of the cause is kept.
        jobs.job.pkey.currentValue();
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getMsg(),
                  "Could not get current value of sequence job.pkey.auto_increment\n  - Not connected to database");
    }
    // These operators build SQL text and calculate nothing. The sign of the operand is copied as
    // it is, so adding -2 reads "+-2".
    EXPECT_EQ(jobs.job.pkey + 1, "job.pkey+1");
    EXPECT_EQ(jobs.job.pkey - 5, "job.pkey-5");
    EXPECT_EQ(jobs.job.pkey + -2, "job.pkey+-2");

    // The source is deleted before the copy is asked, so the copy's sequence must not depend on
    // the life of the source column.
    auto* source = new IntColumn("t.k", jobs.job, true, false, "", false, 10, "", new db::Sequence("auto_increment"));
    IntColumn copy(*source);
    delete source;
    ASSERT_TRUE(copy.usesSequence());
    EXPECT_STREQ(copy.sequenceName(), "auto_increment");
}

TEST(Column, EnumItems)
{
    JobDb jobs(DbSqlite, "jobs");
    // Items count from 1 in the order of addItem(), so number 3 is the third one added.
    EnumColumn vcenter("geometry.vcenter", jobs.job, false, false, "acadright", false, 0, "", 3);
    for (const char* item : {"fullap", "acadleft", "acadright"})
        vcenter.addItem(item);
    EXPECT_EQ(vcenter.itemName(3), "acadright");
}

TEST(Table, ColumnListAndPaths)
{
    JobDb jobs(DbSqlite, "jobs");
    ReelTable& reel = jobs.reel;
    // Columns of one table form a chain: pkey, name, project. The chain ends at the table's
    // border, so the first column has no predecessor and the last no successor.
    EXPECT_EQ(reel.pkey.previousColumn(), nullptr);
    EXPECT_EQ(reel.pkey.nextColumn(), &reel.name);
    EXPECT_EQ(reel.project.previousColumn(), &reel.name);
    EXPECT_EQ(reel.project.nextColumn(), nullptr);
    EXPECT_EQ(reel.primaryKeys, std::vector<Column*>{&reel.pkey});
    EXPECT_EQ(reel.foreignKeys, std::vector<Column*>{&reel.project});
    EXPECT_EQ(jobs.project.pkey.previousColumn(), nullptr);

    // A path lists pairs of columns, the referenced key and then the foreign key, beginning at the
    // target table. From job to project there are two steps, through reel, and so four entries. A
    // search for the start table itself succeeds with an empty path.
    std::vector<const Column*> path;
    EXPECT_TRUE(jobs.job.findPath("job", &jobs.job.name, path));
    EXPECT_TRUE(path.empty());
    EXPECT_TRUE(jobs.job.findPath("reel", &jobs.job.name, path));
    EXPECT_EQ(path, (std::vector<const Column*>{&reel.pkey, &jobs.job.reel}));
    path.clear();
    EXPECT_TRUE(jobs.job.findPath("project", &jobs.job.reel, path));
    EXPECT_EQ(path, (std::vector<const Column*>{&jobs.project.pkey, &reel.project, &reel.pkey, &jobs.job.reel}));
    path.clear();
    // Foreign keys are followed only from the referencing table to the referenced one. Nothing
    // leads from project to job, and the failed search leaves the path empty.
    EXPECT_FALSE(jobs.project.findPath("job", &jobs.project.name, path));
    EXPECT_TRUE(path.empty());
}

TEST(Table, SyncLayoutWithoutChanges)
{
    JobDb jobs(DbSqlite, "jobs");
    dal::DalBase::DataBaseLayout layout;
    dal::DalBase::TableLayout stored;
    // Table and column names in the layout differ from the schema in case alone. The sync has to
    // match them regardless of case and find nothing to do, which the message count of 0 confirms.
    stored.name = "PROJECT";
    for (const char* n : {"PKEY", "Name"})
    {
        dal::DalBase::ColumnLayout c;
        c.name = n;
        stored.columns.push_back(c);
    }
    layout.tables.push_back(stored);
    int messages = 0;
    jobs.logger().connect([&](int, std::string) { ++messages; });
    EXPECT_NO_THROW(jobs.project.syncLayout(layout));
    EXPECT_EQ(messages, 0);
    try
    {
        // The layout holds no reel table. Syncing a single table reports that as an error and does
        // not create it.
        jobs.reel.syncLayout(layout);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Syncing table 'reel' failed\n  - Table does not exist");
    }
    dal::DalBase::ColumnLayout pkey;
    pkey.name = "pkey";
    // Layout entries compare with a name regardless of case but in full length, so "pkey" does not
    // match "pkey2".
    EXPECT_TRUE(stored == std::string("project"));
    EXPECT_FALSE(pkey == std::string("pkey2"));
}
