// The job log: its time stamp between record, database and XML, and NULL cells.
#include "../support/ZrdbTest.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Checks each part on its own, so a failure shows which part of the time is wrong. The checks do
// not stop the test.
void expectTime(const db::DateTime& t, unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s)
{
    EXPECT_EQ(t.year(), y);
    EXPECT_EQ(t.month(), mo);
    EXPECT_EQ(t.day(), d);
    EXPECT_EQ(t.hour(), h);
    EXPECT_EQ(t.minutes(), mi);
    EXPECT_EQ(t.seconds(), s);
}

// Reads the whole table without a condition. A failed query is reported, but the test goes on with
// whatever was read, so callers check the size before they index.
std::vector<tbl_joblog::Record> allLogs(tbl_joblog& table)
{
    std::vector<tbl_joblog::Record> logs;
    ErrorValue err = table.getRecords(logs);
    EXPECT_FALSE(err.isError()) << err.getMsg();
    return logs;
}

} // namespace

TEST(JobLogTable, DefaultRecordHasTheAllZeroTime)
{
    const tbl_joblog::Record r;
    expectTime(r.time, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(r.pkey, 0);
    EXPECT_EQ(r.queueitem, 0);
    EXPECT_EQ(r.settings, "");
}

TEST_P(Tables, AnUnsetTimeIsWrittenAsTheAllZeroDateTime)
{
    tbl_joblog::Record r;
    r.machine = "recorder1";
    ASSERT_FALSE(db().joblog.insertRecord(r).isError());
    // Written as values, never as NULL.
    EXPECT_EQ(rows("joblog WHERE time IS NOT NULL AND queuename='' AND queuecatalogname='' AND error='' AND "
                   "queueitem=0"),
              1);
    std::vector<tbl_joblog::Record> logs = allLogs(db().joblog);
    ASSERT_EQ(logs.size(), 1u);
    expectTime(logs[0].time, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(logs[0].machine, "recorder1");
    EXPECT_FALSE(db().joblog.recordHasChanged(logs[0]));
    // Differs from the stored time by a single second, which shows that an all-zero time is
    // compared like any other value.
    logs[0].time = db::DateTime(0, 0, 0, 0, 0, 1);
    EXPECT_TRUE(db().joblog.recordHasChanged(logs[0]));
}

TEST_P(Tables, TimeStampsRoundTripAndCompareToTheSecond)
{
    tbl_joblog::Record r;
    // Filling counts up from the seed, so the first field gets 11 and the key is not 0. That lets
    // the record be compared with its row without reading the key back.
    ZRTEST_FILL(ZRDB_SCHEMA_tbl_joblog, r, 10);
    // Has to follow the fill, which sets every field including the time. Second 59 is chosen so
    // that one second more changes the minute too.
    r.time = db::DateTime(2009, 11, 5, 14, 3, 59);
    ASSERT_FALSE(db().joblog.insertRecord(r).isError());
    EXPECT_FALSE(db().joblog.recordHasChanged(r));
    std::vector<tbl_joblog::Record> logs = allLogs(db().joblog);
    ASSERT_EQ(logs.size(), 1u);
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_joblog, logs[0], r);

    tbl_joblog::Record later = r;
    // One second after 14:03:59, so both the minute and the second change. The key stays the same,
    // and the update below therefore hits the same row.
    later.time = db::DateTime(2009, 11, 5, 14, 4, 0);
    EXPECT_TRUE(db().joblog.recordHasChanged(later));
    ASSERT_FALSE(db().joblog.updateRecord(later).isError());
    EXPECT_FALSE(db().joblog.recordHasChanged(later));
    expectTime(allLogs(db().joblog)[0].time, 2009, 11, 5, 14, 4, 0);
}

TEST_P(Tables, NullCellsReadAsDefaults)
{
    // Plain SQL is needed here because an insert through the table writes empty texts and zeros
    // where this row must hold NULL.
    sql("INSERT INTO joblog (pkey, time, machine, jobname, reelname, projectname, queuename, queuecatalogname, job, "
        "currentframe, totalframes, queueitem, status, error, settings) VALUES (3, NULL, 'm', 'j', 'r', 'p', NULL, "
        "NULL, 7, 1, 2, NULL, 'ok', NULL, '')");
    std::vector<tbl_joblog::Record> logs = allLogs(db().joblog);
    ASSERT_EQ(logs.size(), 1u);
    expectTime(logs[0].time, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(logs[0].queuename, "");
    EXPECT_EQ(logs[0].queuecatalogname, "");
    EXPECT_EQ(logs[0].queueitem, 0);
    EXPECT_EQ(logs[0].error, "");
    EXPECT_EQ(logs[0].job, 7);
    // NULL equals no value: the record of such a row counts as changed until it is written.
    EXPECT_TRUE(db().joblog.recordHasChanged(logs[0]));
    // The update writes the defaults that were read in place of the NULL cells. After that, row
    // and record hold equal values and the comparison finds no change.
    ASSERT_FALSE(db().joblog.updateRecord(logs[0]).isError());
    EXPECT_FALSE(db().joblog.recordHasChanged(logs[0]));
}

TEST_P(Tables, TimeStampsThroughXmlAndBack)
{
    // A long text shows that the import does not cut off the attribute. In the last element it
    // follows escaped markup, which must arrive as plain characters.
    const std::string settings(3000, 'x');
    TiXmlDocument doc;
    // The five elements cover a full time stamp, an empty one, a missing one, a date without a
    // time, and parts written with single digits. The empty and missing ones both give the
    // all-zero time.
    doc.Parse(("<log><joblog pkey=\"1\" time=\"2009-11-05 14:03:59\" machine=\"m\" status=\"ok\"/>"
               "<joblog pkey=\"2\" time=\"\"/><joblog pkey=\"3\"/><joblog pkey=\"4\" time=\"2010-01-02\"/>"
               "<joblog pkey=\"5\" time=\"2009-1-2 3:4:5\" settings=\"&lt;job name=&quot;a&quot;/&gt;" +
               settings + "\"/></log>")
                  .c_str());
    std::vector<tbl_joblog::Record> logs;
    ASSERT_FALSE(
        db().joblog.importXml(logs, TiXmlHandle(&doc).FirstChildElement("log").FirstChildElement("joblog")).isError());
    ASSERT_EQ(logs.size(), 5u);
    expectTime(logs[0].time, 2009, 11, 5, 14, 3, 59);
    EXPECT_EQ(logs[0].time.isoString(), "2009-11-05 14:03:59");
    expectTime(logs[1].time, 0, 0, 0, 0, 0, 0);
    expectTime(logs[2].time, 0, 0, 0, 0, 0, 0);
    // For a date without a time, only the date parts are checked.
    EXPECT_EQ(logs[3].time.year(), 2010u);
    EXPECT_EQ(logs[3].time.month(), 1u);
    EXPECT_EQ(logs[3].time.day(), 2u);
    expectTime(logs[4].time, 2009, 1, 2, 3, 4, 5);
    EXPECT_EQ(logs[4].settings, "<job name=\"a\"/>" + settings);

    // Stored and read back, then written as the ISO text, which parses to the same value.
    logs[4].settings = "s";
    // Removes the record that has only a date, key 4. The settings of key 5 had to be shortened
    // before this, because the removal moves that record from index 4 to index 3.
    logs.erase(logs.begin() + 3);
    ASSERT_FALSE(db().joblog.insertRecords(logs).isError());
    std::vector<tbl_joblog::Record> stored = allLogs(db().joblog);
    ASSERT_EQ(stored.size(), 4u);
    for (size_t i = 0; i < stored.size(); ++i)
    {
        // Compares by position, so the rows must come back in the order of the remaining keys 1,
        // 2, 3 and 5.
        ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_joblog, stored[i], logs[i]);
        EXPECT_TRUE(db::DateTime(stored[i].time.isoString()) == logs[i].time) << i;
    }
}
