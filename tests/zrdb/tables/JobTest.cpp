// The job table: defaults, the two error-action enumerations, every column through the
// database and through XML.
#include "tests/support/TintwerkTestPaths.h"
#include "../support/ZrdbTest.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Returns every job with this exact name. Names are not unique in this table, so callers check how
// many they got before they use the first.
std::vector<tbl_job::Record> jobsNamed(tbl_job& table, const std::string& name)
{
    std::vector<tbl_job::Record> found;
    ErrorValue err = table.getRecords(found, db::Condition(table.name).equals(name));
    EXPECT_FALSE(err.isError()) << err.getMsg();
    return found;
}

} // namespace

TEST(JobTable, DefaultRecord)
{
    const tbl_job::Record r;
    // Each value is paired with its column name, so that a failure in the loop says which default
    // is wrong.
    const std::vector<std::pair<const char*, int>> ints = {
        {"pkey", r.pkey},
        {"reel", r.reel},
        {"nrinreel", r.nrinreel},
        {"prewind", r.prewind},
        {"windonly", r.windonly},
        {"perfsperframe", r.perfsperframe},
        {"startframe", r.startframe},
        {"endframe", r.endframe},
        {"scriptonstartactive", r.scriptonstartactive},
        {"scriptonendactive", r.scriptonendactive},
        {"scriptonframeactive", r.scriptonframeactive},
        {"scriptonerroractive", r.scriptonerroractive},
        {"slateactive", r.slateactive},
        {"slatetemplate", r.slatetemplate},
        {"slatepostwind", r.slatepostwind},
        {"nfailed", r.nfailed},
        {"nsuccess", r.nsuccess},
        {"windoninputerror", r.windoninputerror},
        {"windonoutputerror", r.windonoutputerror},
        {"intermedpositive", r.intermedpositive},
        {"waitforfile", r.waitforfile},
    };
    for (const auto& f : ints)
        EXPECT_EQ(f.second, 0) << f.first;
    // These columns start at 1. For the two error actions that is the first item, "quitshoot"; 0
    // would lie outside their range and could not be written.
    const std::vector<std::pair<const char*, int>> ones = {
        {"holdframes", r.holdframes},           {"incframes", r.incframes},
        {"processing", r.processing},           {"geometry", r.geometry},
        {"slateholdframes", r.slateholdframes}, {"calibrationautoselectactive", r.calibrationautoselectactive},
        {"calibrationaim", r.calibrationaim},   {"calibrationlab", r.calibrationlab},
        {"calibrationfilm", r.calibrationfilm}, {"oninputerror", r.oninputerror},
        {"onoutputerror", r.onoutputerror},
    };
    for (const auto& f : ones)
        EXPECT_EQ(f.second, 1) << f.first;
    for (const std::string* s :
         {&r.name, &r.sequence, &r.logpath, &r.userdata, &r.scriptonstart, &r.scriptonend, &r.scriptonframe,
          &r.scriptonerror, &r.scriptenvironment, &r.slateversion, &r.slateoperator, &r.slatenotes, &r.calibrationlut})
        EXPECT_EQ(*s, "");
}

TEST(JobTable, ErrorActionNamesAndValues)
{
    struct Case
    {
        std::string text;
        int input;
        int output;
    };
    // The two enumerations share their first two items and differ in the third: 3 is "skipframe"
    // for input errors but "repeatjob" for output errors. Each one treats the other's third item
    // as unknown and gives 4, as it does for a wrong case or a stray blank.
    const std::vector<Case> cases = {
        {"quitshoot", 1, 1}, {"skipjob", 2, 2}, {"skipframe", 3, 4}, {"repeatjob", 4, 3},
        {"", 4, 4},          {"SkipJob", 4, 4}, {" skipjob", 4, 4},  {"skipjob ", 4, 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(tbl_job::col_oninputerror::toEnum(c.text), c.input) << c.text;
        EXPECT_EQ(tbl_job::col_onoutputerror::toEnum(c.text), c.output) << c.text;
    }
    // Only 1 to 3 have a text. Numbers on either side, including negative ones, give an empty text
    // and not an error.
    const std::vector<std::pair<int, std::string>> inputs = {{0, ""},          {1, "quitshoot"}, {2, "skipjob"},
                                                             {3, "skipframe"}, {4, ""},          {-1, ""}};
    for (const auto& c : inputs)
        EXPECT_EQ(tbl_job::col_oninputerror::toString(c.first), c.second) << c.first;
    EXPECT_EQ(tbl_job::col_onoutputerror::toString(3), "repeatjob");
    EXPECT_EQ(tbl_job::col_onoutputerror::toString(4), "");
    EXPECT_EQ(tbl_job::col_onoutputerror::toString(0), "");
}

TEST_P(Tables, JobRoundTripsEveryColumn)
{
    tbl_job& job = db().job;
    tbl_job::Record r;
    // Integer columns get consecutive numbers starting from the seed, so two columns mixed up on
    // the way to the database or back would show as a difference.
    ZRTEST_FILL(ZRDB_SCHEMA_tbl_job, r, 100);
    ASSERT_FALSE(job.insertRecord(r).isError());
    std::vector<tbl_job::Record> back = jobsNamed(job, r.name);
    ASSERT_EQ(back.size(), 1u);
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_job, back[0], r);
    EXPECT_FALSE(job.recordHasChanged(back[0]));

    tbl_job::Record changed;
    // The higher seed gives the second record other numbers and another name than the first.
    ZRTEST_FILL(ZRDB_SCHEMA_tbl_job, changed, 200);
    // The fill also replaced the key. An update finds its row by key, so the old one must be put
    // back, while the name is free to change and is used for the next search.
    changed.pkey = r.pkey;
    ASSERT_FALSE(job.updateRecord(changed).isError());
    EXPECT_TRUE(job.recordHasChanged(r));
    back = jobsNamed(job, changed.name);
    ASSERT_EQ(back.size(), 1u);
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_job, back[0], changed);

    // Each column on its own is part of the comparison.
    const std::vector<std::function<void(tbl_job::Record&)>> edits = {
        [](tbl_job::Record& x) { x.waitforfile = 1 - x.waitforfile; },
        [](tbl_job::Record& x) { x.scriptenvironment += "X"; },
        [](tbl_job::Record& x) { x.onoutputerror = x.onoutputerror % 3 + 1; },
        [](tbl_job::Record& x) { x.reel += 1; },
    };
    for (size_t i = 0; i < edits.size(); ++i)
    {
        // Each round edits a fresh copy of the stored record, so exactly one column differs. The
        // edit of onoutputerror goes round from 1 to 2, 2 to 3 and 3 to 1, because a value outside
        // that range would make the comparison throw.
        tbl_job::Record edited = back[0];
        edits[i](edited);
        EXPECT_TRUE(job.recordHasChanged(edited)) << i;
    }
}

TEST_P(Tables, TwoJobsOfOneReelMayShareTheirName)
{
    tbl_job::Record a;
    a.name = "take";
    a.reel = 4;
    ASSERT_FALSE(db().job.insertRecord(a).isError());
    // The same record goes in a second time without a key of its own. Neither the name nor its
    // pairing with the reel may be unique in the table, or this insert would fail.
    ErrorValue err = db().job.insertRecord(a);
    EXPECT_FALSE(err.isError()) << err.getMsg();
    EXPECT_EQ(jobsNamed(db().job, "take").size(), 2u);
}

TEST_P(Tables, AnUnknownErrorActionReadsAsFourAndIsNotWrittenBack)
{
    if (!isSqlite())
        sql("SET SESSION sql_mode=''"); // lets the server keep a value that is no item (as "")
    // Plain SQL goes round the range check that a record passes through when it is written. The
    // session mode set above holds only for this connection, so both statements must run on the
    // same one.
    sql("INSERT INTO job (pkey, name, oninputerror) VALUES (9, 'odd', 'bogus')");
    std::vector<tbl_job::Record> found = jobsNamed(db().job, "odd");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].oninputerror, 4);
    // The insert does not name this column, so the 1 comes from the column's default in the
    // database.
    EXPECT_EQ(found[0].onoutputerror, 1);

    const std::string range = "Enum value 4 for column job.oninputerror is out of range (valid range: 1-3)";
    tbl_job::Record r = found[0];
    // The new name would reveal a partial write: the check at the end still expects to find the
    // row under "odd".
    r.name = "changed";
    ErrorValue err = db().job.updateRecord(r);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), range);
    // Key 10 is not in use, so the insert cannot fail because of a duplicate key and has to fail
    // on the range.
    r.pkey = 10;
    err = db().job.insertRecord(r);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), range);
    // The comparison returns only yes or no, so it reports a value out of range by throwing.
    // Insert and update return the error instead.
    EXPECT_EQ(thrownBy([&] { db().job.recordHasChanged(found[0]); }).getMsg(), range);
    EXPECT_EQ(rows("job"), 1);
    EXPECT_EQ(jobsNamed(db().job, "odd").size(), 1u);

    // The range is also checked at its lower end: items count from 1, so 0 is refused just like 4.
    r.oninputerror = 0;
    EXPECT_EQ(db().job.insertRecord(r).getMsg(),
              "Enum value 0 for column job.oninputerror is out of range (valid range: 1-3)");
}

TEST_P(Tables, JobsFromXml)
{
    TiXmlDocument doc(std::string(ZRDB_TEST_DATA).append("/jobs.xml"));
    ASSERT_TRUE(doc.LoadFile());
    std::vector<tbl_job::Record> jobs;
    ASSERT_FALSE(
        db().job.importXml(jobs, TiXmlHandle(&doc).FirstChildElement("jobs").FirstChildElement("job")).isError());
    ASSERT_EQ(jobs.size(), 3u);

    // Only a name: the defaults.
    tbl_job::Record expected;
    // Everything but the name stays at its default, so the comparison shows that the import leaves
    // columns without an attribute alone.
    expected.name = "only a name";
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_job, jobs[0], expected);

    EXPECT_EQ(jobs[1].pkey, 5);
    EXPECT_EQ(jobs[1].reel, 3);
    EXPECT_EQ(jobs[1].startframe, 10);
    EXPECT_EQ(jobs[1].endframe, 12);
    // The same number stands for different actions here: 3 is "skipframe" for input errors and
    // "repeatjob" for output errors.
    EXPECT_EQ(jobs[1].oninputerror, 3);
    EXPECT_EQ(jobs[1].onoutputerror, 3);
    EXPECT_EQ(jobs[1].sequence, "/images/aqua/aqua_2k_####.dpx");
    EXPECT_EQ(jobs[1].holdframes, 1);

    EXPECT_EQ(jobs[2].oninputerror, 4);
    EXPECT_EQ(jobs[2].onoutputerror, 4);

    // The third holds actions that are no items: the batch stops there.
    EXPECT_EQ(db().job.insertRecords(jobs).getMsg(),
              "Enum value 4 for column job.oninputerror is out of range (valid range: 1-3)");
    // The batch is not undone when it fails: the two jobs before the refused one stay in the
    // table.
    EXPECT_EQ(rows("job"), 2);
    std::vector<tbl_job::Record> stored;
    ASSERT_FALSE(db().job.getRecords(stored, db::Condition(db().job.pkey).equals(5)).isError());
    ASSERT_EQ(stored.size(), 1u);
    // The second job brought its own key, 5, and was stored under it, so the comparison can
    // include the key without any adjustment.
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_job, stored[0], jobs[1]);
}
