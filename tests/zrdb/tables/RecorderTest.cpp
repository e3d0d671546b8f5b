// Recorders, their status and the slate templates.
#include "../support/ZrdbTest.h"
#include "../support/ZrdbXml.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// The name is the key of a recorder. The host differs from the empty default; the rest keeps its
// defaults, so two calls with one name give equal records.
tbl_recorder::Record recorder(const std::string& name)
{
    tbl_recorder::Record r;
    r.name = name;
    r.host = "quill.local";
    return r;
}

// A plain substring search that minds letter case. An empty list gives false, so a negative result
// means something only when the list is known to have been filled.
bool mentions(const std::vector<std::string>& texts, const std::string& what)
{
    for (const std::string& t : texts)
        if (t.find(what) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(RecorderTables, DefaultRecords)
{
    const tbl_recorder::Record r;
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.paramDbHost, "localhost");
    EXPECT_EQ(r.paramDbName, "zrparam");
    EXPECT_EQ(r.paramDbPort, 0);
    EXPECT_EQ(r.paramDbPwd, "");
    EXPECT_EQ(r.paramDbUser, "kivobeam");
    EXPECT_EQ(r.host, "");
    // A port that is left out means 9999, whereas paramDbPort starts at 0.
    EXPECT_EQ(r.port, 9999);
    EXPECT_EQ(r.version, "");

    const tbl_recorderstatus::Record s;
    for (int v : {s.currentjob, s.currentqueueitem, s.framecount, s.totalcount, s.etc, s.imagex, s.imagey, s.imagewidth,
                  s.intermedx, s.intermedy, s.intermedwidth, s.intermedheight})
        EXPECT_EQ(v, 0);
    // A time that was never set is written as all zeros; a NULL time is read the same way in the
    // status test below.
    for (const db::DateTime* t : {&s.currentjobstarted, &s.daemonstarted, &s.heartbeat})
        EXPECT_EQ(t->isoString(), "0000-00-00 00:00:00");
    EXPECT_EQ(s.errorstate, "ok");
    EXPECT_EQ(s.thumbnaildata, "");

    const tbl_slatetemplates::Record t;
    EXPECT_EQ(t.pkey, 0);
    EXPECT_EQ(t.name, "");
    EXPECT_EQ(t.data, "");
}

TEST_P(Tables, RecordersAreKeyedByName)
{
    tbl_recorder& t = db().recorder;
    std::vector<tbl_recorder::Record> none;
    // An empty table is no error; the vector just stays empty.
    ASSERT_FALSE(t.getRecords(none).isError());
    EXPECT_TRUE(none.empty());
    // A record whose row does not exist counts as changed.
    EXPECT_TRUE(t.recordHasChanged(recorder("lr1")));

    ASSERT_FALSE(t.insertRecord(recorder("lr1")).isError());
    EXPECT_FALSE(t.recordHasChanged(recorder("lr1")));
    // One edit for each column besides the name, so a column left out of the comparison fails
    // under its own index. "Zrparam" differs from the default in one capital letter only.
    const std::vector<std::function<void(tbl_recorder::Record&)>> edits = {
        [](tbl_recorder::Record& r) { r.paramDbHost = "db"; },
        [](tbl_recorder::Record& r) { r.paramDbName = "Zrparam"; },
        [](tbl_recorder::Record& r) { r.paramDbPort = 3306; },
        [](tbl_recorder::Record& r) { r.paramDbPwd = "x"; },
        [](tbl_recorder::Record& r) { r.paramDbUser = "u"; },
        [](tbl_recorder::Record& r) { r.host = "h"; },
        [](tbl_recorder::Record& r) { r.port = 1; },
        [](tbl_recorder::Record& r) { r.version = "2.0"; },
    };
    for (size_t i = 0; i < edits.size(); ++i)
    {
        // Built anew each time so that the edits do not add up and each has to be noticed alone.
        tbl_recorder::Record r = recorder("lr1");
        edits[i](r);
        EXPECT_TRUE(t.recordHasChanged(r)) << i;
    }

    // Read twice into one vector: the rows twice.
    std::vector<tbl_recorder::Record> twice;
    ASSERT_FALSE(t.getRecords(twice).isError());
    ASSERT_FALSE(t.getRecords(twice).isError());
    EXPECT_EQ(twice.size(), 2u);

    // Insert stops at the duplicate name; an update of an unknown name changes nothing.
    std::vector<tbl_recorder::Record> batch{recorder("lr2"), recorder("lr1"), recorder("lr3")};
    ErrorValue err = t.insertRecords(batch);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2);
    // lr1 and lr2. The insert stopped at the second record, so lr3 was not stored.
    EXPECT_EQ(rows("recorder"), 2);
    tbl_recorder::Record ghost = recorder("ghost");
    // No error, although no row has this name. A caller cannot tell from the result whether
    // something was updated.
    EXPECT_FALSE(t.updateRecord(ghost).isError());
    tbl_recorder::Record moved = recorder("lr2");
    moved.port = 7000;
    ASSERT_FALSE(t.updateRecord(moved).isError());
    EXPECT_FALSE(t.recordHasChanged(moved));
    EXPECT_EQ(rows("recorder"), 2);

    // A NULL version never equals a record; the text NULL is four letters.
    sql("UPDATE recorder SET version=NULL, paramDbPwd=NULL WHERE name='lr1'");
    // Two cells are NULL now, version and paramDbPwd, while the record holds empty strings.
    EXPECT_TRUE(t.recordHasChanged(recorder("lr1")));
    tbl_recorder::Record textNull = recorder("lr1");
    textNull.version = "NULL";
    // The letters NULL must not be taken for the NULL in the cell, or this comparison would come
    // out equal.
    EXPECT_TRUE(t.recordHasChanged(textNull));
    // Writes real text into both cells, and from then on the row can equal the record.
    ASSERT_FALSE(t.updateRecord(textNull).isError());
    EXPECT_FALSE(t.recordHasChanged(textNull));
    EXPECT_EQ(rows("recorder WHERE version='NULL'"), 1);
}

// Takes the password through insert, compare, update and a failing insert, then searches the log,
// the recorded statements and the error message for it.
TEST_P(Tables, TheHardwareDatabasePasswordNeverReachesTheLog)
{
    // Shared with the sink, which outlives this test body (the fixture logs its clean-up).
    auto logged = std::make_shared<std::vector<std::string>>();
    // The lambda holds its own share of the vector, so it can still write there after the test
    // body has ended.
    db().logger().connect([logged](int, std::string text) { logged->push_back(text); });
    tbl_recorder& t = db().recorder;
    tbl_recorder::Record r = recorder("lr1");
    r.paramDbPwd = "s3cr3t-pw";
    ASSERT_FALSE(t.insertRecord(r).isError());
    EXPECT_FALSE(t.recordHasChanged(r));
    r.port = 1234;
    ASSERT_FALSE(t.updateRecord(r).isError());
    // Fails on the name that is already stored. An error message could quote the failed statement,
    // so it is searched too.
    ErrorValue duplicate = t.insertRecord(r);
    ASSERT_TRUE(duplicate.isError());
    EXPECT_EQ(duplicate.getMsg().find("s3cr3t-pw"), std::string::npos) << duplicate.getMsg();
    std::unique_ptr<TableDb> other = backend->second();
    EXPECT_FALSE(other->recorder.recordHasChanged(r));

    EXPECT_FALSE(mentions(*logged, "s3cr3t-pw"));
    EXPECT_FALSE(mentions(backend->statements, "s3cr3t-pw"));
    // The search for the mask also proves that statements were recorded; without it the checks
    // above would pass on an empty list. An update shows the mask after the column name, an insert
    // shows it between the commas of its value list.
    EXPECT_TRUE(mentions(backend->statements, "paramDbPwd=***"));
    EXPECT_TRUE(mentions(backend->statements, ",***,"));
    // It is stored as it is: the recorder daemon reads it there.
    std::vector<tbl_recorder::Record> stored;
    ASSERT_FALSE(t.getRecords(stored).isError());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].paramDbPwd, "s3cr3t-pw");
}

// Reading starts at the element named in the call, here "other", and accepts it under that name.
// After it only elements named recorder count, so note is skipped and three records result.
TEST_P(Tables, RecordersFromXml)
{
    std::vector<tbl_recorder::Record> r = fromXml(
        db().recorder,
        "<x><other name=\"first\" port=\"12ab\"/><note/><recorder name=\"b\" port=\"ab12\"/><recorder/></x>", "other");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].name, "first");
    EXPECT_EQ(r[0].port, 12);
    // "ab12" has no leading digits and gives 0. The default of 9999 applies only when the
    // attribute is absent, as in the last element.
    EXPECT_EQ(r[1].port, 0);
    EXPECT_EQ(r[2].paramDbHost, "localhost");
    EXPECT_EQ(r[2].paramDbName, "zrparam");
    EXPECT_EQ(r[2].paramDbUser, "kivobeam");
    EXPECT_EQ(r[2].port, 9999);
}

TEST_P(Tables, RecorderStatusTimesAndThumbnails)
{
    tbl_recorderstatus& t = db().recorderstatus;
    std::vector<tbl_recorderstatus::Record> x =
        fromXml(t,
                "<x><recorderstatus name=\"lr9\"/><recorderstatus name=\"lr1\" heartbeat=\"2009-11-30 17:05:09\" "
                "framecount=\"12\" errorstate=\"stopped\"/></x>",
                "recorderstatus");
    ASSERT_EQ(x.size(), 2u);
    tbl_recorderstatus::Record defaults;
    defaults.name = "lr9";
    // With nothing but a name in the XML, every column must equal that of a fresh record.
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_recorderstatus, x[0], defaults);
    EXPECT_EQ(x[1].heartbeat.isoString(), "2009-11-30 17:05:09");
    EXPECT_EQ(x[1].heartbeat.minutes(), 5u);

    // No recorder of that name is stored: the reference is no constraint.
    x[1].thumbnaildata = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // A text column, so the part behind the zero byte is expected to be lost, while the thumbnail
    // above must keep its zero bytes.
    x[1].jobname = std::string("job\0tail", 8);
    ASSERT_FALSE(t.insertRecords(x).isError());
    std::vector<tbl_recorderstatus::Record> stored;
    ASSERT_FALSE(t.getRecords(stored, db::Condition(t.name).equals(std::string("lr1"))).isError());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].thumbnaildata == x[1].thumbnaildata);
    EXPECT_EQ(stored[0].jobname, "job");
    EXPECT_TRUE(stored[0].heartbeat == x[1].heartbeat);
    EXPECT_EQ(stored[0].errorstate, "stopped");
    // x[1] still has the long job name. The comparison cuts it at the zero byte too, so the record
    // equals its row.
    EXPECT_FALSE(t.recordHasChanged(x[1]));
    EXPECT_FALSE(t.recordHasChanged(stored[0]));

    tbl_recorderstatus::Record later = stored[0];
    // One second after the stored 17:05:09, the smallest step this constructor is given.
    later.heartbeat = db::DateTime(2009, 11, 30, 17, 5, 10);
    EXPECT_TRUE(t.recordHasChanged(later));
    ASSERT_FALSE(t.updateRecord(later).isError());
    EXPECT_FALSE(t.recordHasChanged(later));
    // Index 9 lies behind the first zero byte, which is at index 8, so a comparison that ended
    // there would miss this change.
    later.thumbnaildata[9] = '\x01';
    EXPECT_TRUE(t.recordHasChanged(later));

    // Gives every column a new value, the name included, so the insert below adds another
    // recorder's status.
    ZRTEST_FILL(ZRDB_SCHEMA_tbl_recorderstatus, later, 40);
    ASSERT_FALSE(t.insertRecord(later).isError());
    // getRecords appends to the vector, so it has to be emptied before it is used again.
    stored.clear();
    ASSERT_FALSE(t.getRecords(stored, db::Condition(t.name).equals(later.name)).isError());
    ASSERT_EQ(stored.size(), 1u);
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_recorderstatus, stored[0], later);

    // Set with SQL because a DateTime in a record has no NULL. All three cells read as the zero
    // time.
    sql("UPDATE recorderstatus SET currentjobstarted=NULL, daemonstarted=NULL, heartbeat=NULL WHERE name='lr1'");
    stored.clear();
    ASSERT_FALSE(t.getRecords(stored, db::Condition(t.name).equals(std::string("lr1"))).isError());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].heartbeat.isoString(), "0000-00-00 00:00:00");
    EXPECT_EQ(stored[0].daemonstarted.isoString(), "0000-00-00 00:00:00");
}

TEST_P(Tables, SlateTemplatesDrawTheirKeysFromTheSequence)
{
    tbl_slatetemplates& t = db().slatetemplates;
    // Both have pkey 0 and are otherwise empty; they receive the keys 1 and 2, and their equal
    // empty names do not clash.
    tbl_slatetemplates::Record first, second;
    ASSERT_FALSE(t.insertRecord(first).isError());
    ASSERT_FALSE(t.insertRecord(second).isError());
    std::vector<tbl_slatetemplates::Record> stored;
    ASSERT_FALSE(t.getRecords(stored, db::ColumnList(t.pkey, "", 0), true).isError());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].pkey, 1);
    EXPECT_EQ(stored[1].pkey, 2);

    tbl_slatetemplates::Record svg;
    // A key that is not 0 is stored as given, which is why the same record clashes when inserted
    // again.
    svg.pkey = 10;
    // The blanks at both ends belong to the value. The record equals its row afterwards, so they
    // were not trimmed, and the quotes and ${job} in the data came through as well.
    svg.name = " Academy slate ";
    svg.data = "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>${job}</text></svg>";
    ASSERT_FALSE(t.insertRecord(svg).isError());
    ErrorValue err = t.insertRecord(svg);
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_FALSE(t.recordHasChanged(svg));
    tbl_slatetemplates::Record edited = svg;
    edited.data += "<!-- -->";
    EXPECT_TRUE(t.recordHasChanged(edited));
    // No row has key 77, so the update succeeds without effect: there are still three rows, and
    // the one with key 10 equals svg.
    edited.pkey = 77;
    EXPECT_FALSE(t.updateRecord(edited).isError());
    EXPECT_EQ(rows("slatetemplates"), 3);
    EXPECT_FALSE(t.recordHasChanged(svg));

    std::vector<tbl_slatetemplates::Record> x =
        fromXml(t, "<x><slatetemplates name=\"n\" data=\"&lt;svg/&gt;\"/></x>", "slatetemplates");
    ASSERT_EQ(x.size(), 1u);
    // Importing does not assign a key; that happens only when the record is inserted.
    EXPECT_EQ(x[0].pkey, 0);
    EXPECT_EQ(x[0].data, "<svg/>");
}
