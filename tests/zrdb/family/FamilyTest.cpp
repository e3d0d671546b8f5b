// The ten record operations that every generated table class shares, shown on the processing
// and project tables, on a SQLite file and on the MariaDB server.
#include "tests/support/TintwerkTestPaths.h"
#include "../support/ZrdbTest.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Gives a record in one line. The key comes last, so setup("given", "d", 0, 0, 7) carries key 7,
// while a call without it leaves pkey at 0 and insertRecord then lets the database draw the key.
tbl_processing::Record setup(const std::string& name, const std::string& data, int persistent = 0, int istemplate = 0,
                             int pkey = 0)
{
    tbl_processing::Record r;
    r.pkey = pkey;
    r.name = name;
    r.data = data;
    r.persistent = persistent;
    r.istemplate = istemplate;
    return r;
}

// Keeps the order and any duplicates of the records, so comparing the result with a list of names
// checks order and row count at once.
std::vector<std::string> namesOf(const std::vector<tbl_processing::Record>& records)
{
    std::vector<std::string> names;
    for (const auto& r : records)
        names.push_back(r.name);
    return names;
}

// The stored row of a name, read through a condition.
tbl_processing::Record stored(tbl_processing& table, const std::string& name)
{
    std::vector<tbl_processing::Record> found;
    // The checks here are EXPECT, not ASSERT, because an ASSERT returns without a value and so
    // cannot stand in a function that returns a record.
    ErrorValue err = table.getRecords(found, db::Condition(table.name).equals(name));
    EXPECT_FALSE(err.isError()) << err.getMsg();
    EXPECT_EQ(found.size(), 1u) << name;
    // With no row found, the caller gets a default record with key 0, so its own checks fail in
    // turn instead of reading the front of an empty vector.
    return found.empty() ? tbl_processing::Record() : found.front();
}

} // namespace

// Needs no back end, so it is a plain TEST. Other operations build on these defaults: key 0 means
// "not yet drawn" to insertRecord, and importXml leaves them in place for missing attributes.
TEST(Family, DefaultRecordsOfTheLookupTables)
{
    const tbl_processing::Record p;
    EXPECT_EQ(p.pkey, 0);
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.data, "");
    EXPECT_EQ(p.persistent, 0);
    EXPECT_EQ(p.istemplate, 0);
    const tbl_filmstocks::Record f;
    EXPECT_EQ(f.pkey, 0);
    EXPECT_EQ(f.name, "");
    const tbl_laboratories::Record l;
    EXPECT_EQ(l.pkey, 0);
    EXPECT_EQ(l.name, "");
    // Records are plain values.
    tbl_processing::Record copy = setup("a", "b", 1, 1, 3);
    tbl_processing::Record assigned;
    assigned = copy;
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_processing, assigned, copy);
}

TEST_P(Tables, ReadsWithAndWithoutConditionAndOrder)
{
    tbl_processing& p = db().processing;
    // Inserted out of alphabetical order, so the sorted reads below cannot pass by returning the
    // rows as they were written.
    for (const char* name : {"b", "a", "c"})
        ASSERT_FALSE(p.insertRecord(setup(name, std::string("<ip>") + name + "</ip>")).isError());

    // The vector starts with one record to show that getRecords appends and does not clear: one
    // kept record and three rows make four, the kept one still in front.
    std::vector<tbl_processing::Record> all(1, setup("kept", ""));
    ASSERT_FALSE(p.getRecords(all).isError());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].name, "kept");

    std::vector<tbl_processing::Record> ascending, descending, one, none;
    ASSERT_FALSE(p.getRecords(ascending, db::ColumnList(p.name, "", 0), true).isError());
    EXPECT_EQ(namesOf(ascending), (std::vector<std::string>{"a", "b", "c"}));
    // All three rows have persistent 0 from the defaults of setup, so the condition drops none and
    // the result is the full reverse order.
    ASSERT_FALSE(p.getRecords(descending, db::Condition(p.persistent).equals(0), db::ColumnList(p.name, "", 0), false)
                     .isError());
    EXPECT_EQ(namesOf(descending), (std::vector<std::string>{"c", "b", "a"}));

    ASSERT_FALSE(p.getRecords(one, db::Condition(p.name).equals(std::string("a"))).isError());
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].data, "<ip>a</ip>");
    // The database drew this key, so only its sign is checked.
    EXPECT_GT(one[0].pkey, 0);

    // A condition that matches nothing is a successful read that leaves the vector as it was.
    ErrorValue err = p.getRecords(none, db::Condition(p.name).equals(std::string("missing")));
    EXPECT_FALSE(err.isError());
    EXPECT_TRUE(none.empty());
}

// Both ways to a key meet here: 7 is written as given, and the sequence then goes on behind the
// highest key, so the next drawn one is 8.
TEST_P(Tables, InsertWritesAPositiveKeyAndLeavesZeroToTheSequence)
{
    tbl_processing& p = db().processing;
    ASSERT_FALSE(p.insertRecord(setup("given", "d", 0, 0, 7)).isError());
    EXPECT_EQ(stored(p, "given").pkey, 7);
    ASSERT_FALSE(p.insertRecord(setup("drawn", "d")).isError());
    // The new key is this connection's last insert id.
    EXPECT_EQ(p.pkey.currentValue(), 8);
    EXPECT_EQ(stored(p, "drawn").pkey, 8);

    // The same key again: the back end's unique-key error, code 2, behind "Insert failed".
    ErrorValue err = p.insertRecord(setup("given again", "x", 0, 0, 7));
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2);
    // Only the first line is compared, as it is the part of the message that reads the same on
    // both back ends.
    EXPECT_EQ(firstLine(err.getMsg()), "Insert failed");
    // The refused insert must neither overwrite the row that holds key 7 nor add one, so the old
    // data and the count of two both stay.
    EXPECT_EQ(stored(p, "given").data, "d");
    EXPECT_EQ(rows("processing"), 2);
}

TEST_P(Tables, InsertRecordsStopsAtTheFirstFailingRecord)
{
    tbl_processing& p = db().processing;
    std::vector<tbl_processing::Record> empty;
    EXPECT_FALSE(p.insertRecords(empty).isError());

    // Takes the name in advance, so that the second of the three batch records breaks the unique
    // name while the first and third could be stored.
    ASSERT_FALSE(p.insertRecord(setup("taken", "")).isError());
    std::vector<tbl_processing::Record> batch{setup("first", ""), setup("taken", "again"), setup("third", "")};
    ErrorValue err = p.insertRecords(batch);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_EQ(firstLine(err.getMsg()), "Insert failed");
    std::vector<tbl_processing::Record> all;
    ASSERT_FALSE(p.getRecords(all, db::ColumnList(p.name, "", 0), true).isError());
    // There is no rollback: "first", written before the failure, stays, and "third", behind it, is
    // never tried. "taken" is the row from before the batch.
    EXPECT_EQ(namesOf(all), (std::vector<std::string>{"first", "taken"}));
}

TEST_P(Tables, UpdateWritesEveryOtherColumnOfTheKeyedRow)
{
    tbl_processing& p = db().processing;
    // Two rows, so that the update of key 3 can also be checked for leaving key 4 alone.
    ASSERT_FALSE(p.insertRecord(setup("one", "<a/>", 0, 0, 3)).isError());
    ASSERT_FALSE(p.insertRecord(setup("two", "<b/>", 0, 0, 4)).isError());

    ASSERT_FALSE(p.updateRecord(setup("renamed", "<c/>", 1, 1, 3)).isError());
    // The row is looked up by its new name, which shows that the name was written too. The key
    // alone picks the row to update.
    tbl_processing::Record r = stored(p, "renamed");
    EXPECT_EQ(r.pkey, 3);
    EXPECT_EQ(r.data, "<c/>");
    EXPECT_EQ(r.persistent, 1);
    EXPECT_EQ(r.istemplate, 1);
    EXPECT_EQ(stored(p, "two").data, "<b/>");

    // No row holds the key: nothing changes and nothing is reported.
    ErrorValue err = p.updateRecord(setup("ghost", "<g/>", 0, 0, 99));
    EXPECT_FALSE(err.isError()) << err.getMsg();
    // Still two rows: an update with an unknown key does not turn into an insert.
    EXPECT_EQ(rows("processing"), 2);

    // A unique name clash is the update's error, code 2.
    err = p.updateRecord(setup("two", "<a/>", 0, 0, 3));
    // The name "two" belongs to key 4, so giving it to key 3 breaks the unique name.
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_EQ(firstLine(err.getMsg()), "Update failed");
}

TEST_P(Tables, RecordHasChangedSeesChangesOfAnotherConnection)
{
    tbl_processing& p = db().processing;
    ASSERT_FALSE(p.insertRecord(setup("Look", "<ip><node name=\"Gain\"/></ip>", 0, 0, 5)).isError());
    ASSERT_FALSE(p.insertRecord(setup("twin", "same", 0, 0, 6)).isError());
    // The caller's copy of the row, kept while another connection writes. recordHasChanged counts
    // the rows that match every field of it, and a count of zero means changed.
    const tbl_processing::Record cached = stored(p, "Look");
    EXPECT_FALSE(p.recordHasChanged(cached));

    std::unique_ptr<TableDb> other = backend->second();
    ASSERT_TRUE(other->isConnected());
    struct Change
    {
        std::string what;
        // Applied to a copy of the cached record, so each case differs from the stored row in just
        // what it edits.
        std::function<void(tbl_processing::Record&)> edit;
    };
    // Character 16 of the document is the G of "Gain", which becomes "Xain". The two cases about
    // letter case fail if the comparison of text in the database ignores case.
    const std::vector<Change> changes = {
        {"persistent", [](tbl_processing::Record& r) { r.persistent = 1; }},
        {"one character of the document", [](tbl_processing::Record& r) { r.data[16] = 'X'; }},
        {"letter case of the name only", [](tbl_processing::Record& r) { r.name = "look"; }},
        {"letter case of the document only",
         [](tbl_processing::Record& r) { r.data = "<IP><node name=\"Gain\"/></ip>"; }},
        {"istemplate", [](tbl_processing::Record& r) { r.istemplate = 1; }},
    };
    for (const Change& c : changes)
    {
        tbl_processing::Record changed = cached;
        c.edit(changed);
        ASSERT_FALSE(other->processing.updateRecord(changed).isError()) << c.what;
        // Checked from both sides: the old values no longer match the row, and the new ones do.
        EXPECT_TRUE(p.recordHasChanged(cached)) << c.what;
        EXPECT_FALSE(p.recordHasChanged(changed)) << c.what;
        // Writing the old values back makes the cached record current again, because contents are
        // compared and not whether a write took place.
        ASSERT_FALSE(other->processing.updateRecord(cached).isError()) << c.what;
        EXPECT_FALSE(p.recordHasChanged(cached)) << c.what;
    }

    // The same values under another key, and a deleted row.
    tbl_processing::Record elsewhere = stored(p, "twin");
    // The values still equal those of "twin", but no row has key 77, which shows that the key is
    // part of the comparison.
    elsewhere.pkey = 77;
    EXPECT_TRUE(p.recordHasChanged(elsewhere));
    other->executeSql("DELETE FROM processing WHERE pkey=5");
    // A deleted row matches nothing, so it counts as changed and not as an error.
    EXPECT_TRUE(p.recordHasChanged(cached));
}

TEST_P(Tables, ATextFieldEndsAtItsFirstZeroByte)
{
    tbl_processing& p = db().processing;
    // The explicit lengths 5 and 10 carry the zero byte and the text behind it into the record.
    // Without them std::string would stop at the zero itself and the test would show nothing.
    tbl_processing::Record r = setup(std::string("ab\0cd", 5), std::string("<ip/>\0tail", 10), 0, 0, 2);
    ASSERT_FALSE(p.insertRecord(r).isError());
    tbl_processing::Record back = stored(p, "ab");
    EXPECT_EQ(back.name, "ab");
    EXPECT_EQ(back.data, "<ip/>");
    // Compared as it was written.
    EXPECT_FALSE(p.recordHasChanged(r));
}

TEST_P(Tables, TheTextNullIsAValueNotSqlNull)
{
    tbl_processing& p = db().processing;
    // The text must reach the statement in quotes. Unquoted it would be the SQL keyword.
    ASSERT_FALSE(p.insertRecord(setup("NULL", "NULL", 0, 0, 1)).isError());
    tbl_processing::Record back = stored(p, "NULL");
    EXPECT_EQ(back.data, "NULL");
    EXPECT_FALSE(p.recordHasChanged(back));
    // A row holding SQL NULL does not match the text.
    sql("INSERT INTO joblog (pkey, machine, jobname, reelname, projectname, job, currentframe, totalframes, "
        "status, settings, queuename) VALUES (4, 'm', 'j', 'r', 'p', 0, 0, 0, 'ok', '', NULL)");
    std::vector<tbl_joblog::Record> logs;
    ASSERT_FALSE(db().joblog.getRecords(logs).isError());
    ASSERT_EQ(logs.size(), 1u);
    // Replaces whatever the read made of the SQL NULL by the four-letter text.
    logs[0].queuename = "NULL";
    // In SQL, NULL = 'NULL' is not true, so the row is not counted and the record is reported as
    // changed.
    EXPECT_TRUE(db().joblog.recordHasChanged(logs[0]));
}

TEST_P(Tables, StatementsTakeTheLibrarysForms)
{
    tbl_processing& p = db().processing;
    // Drops what was logged before, as the list is compared as a whole at the end.
    backend->statements.clear();
    // Filled by every read and never looked at. Only the statements count here.
    std::vector<tbl_processing::Record> records;
    ASSERT_FALSE(p.insertRecord(setup("it's", "<ip/>", 0, 1, 7)).isError());
    ASSERT_FALSE(p.insertRecord(setup("drawn", "", 1, 0)).isError());
    ASSERT_FALSE(p.getRecords(records).isError());
    ASSERT_FALSE(p.getRecords(records, db::Condition(p.pkey).equals(7)).isError());
    ASSERT_FALSE(p.getRecords(records, db::ColumnList(p.name, "", 0), true).isError());
    ASSERT_FALSE(p.getRecords(records, db::Condition(p.istemplate).equals(1),
                              db::ColumnList(p.name, "", 0).add(p.pkey, 0), false)
                     .isError());
    ASSERT_FALSE(p.updateRecord(setup("n", "d", 1, 0, 7)).isError());
    EXPECT_FALSE(p.recordHasChanged(setup("n", "d", 1, 0, 7)));

    // The apostrophe is escaped by each back end in its own way: doubled for SQLite, with a
    // backslash for MariaDB.
    const std::string quote = isSqlite() ? "'it''s'" : "'it\\'s'";
    // One entry per call, in call order. The second insert leaves out pkey because its key is 0.
    // Spaces count as well, such as the two behind SELECT when there is no condition.
    const std::vector<std::string> expected = {
        "INSERT INTO processing (pkey,name,data,persistent,istemplate) VALUES(7," + quote + ",'<ip/>',0,1)",
        "INSERT INTO processing (name,data,persistent,istemplate) VALUES('drawn','',1,0)",
        "SELECT  * FROM processing",
        "SELECT * FROM processing WHERE processing.pkey=7",
        "SELECT  * FROM processing ORDER BY processing.name ASC",
        "SELECT * FROM processing WHERE processing.istemplate=1 ORDER BY processing.name,processing.pkey DESC",
        "UPDATE processing SET name='n',data='d',persistent=1,istemplate=0 WHERE processing.pkey=7",
        "SELECT COUNT( *) FROM processing WHERE ((((processing.pkey=7 AND processing.name='n') AND "
        "processing.data='d') AND processing.persistent=1) AND processing.istemplate=0)",
    };
    // Comparing whole lists also catches an operation that sends an additional statement.
    EXPECT_EQ(backend->statements, expected);
}

TEST_P(Tables, ImportsOneRecordPerElementNamedAfterTheTable)
{
    TiXmlDocument doc(std::string(ZRDB_TEST_DATA).append("/processings.xml"));
    ASSERT_TRUE(doc.LoadFile());
    // The handle points at the first element, and importXml goes on from there through the
    // following ones.
    TiXmlHandle first = TiXmlHandle(&doc).FirstChildElement("processings").FirstChildElement("processing");

    std::vector<tbl_processing::Record> records(1, setup("kept", ""));
    ASSERT_FALSE(db().processing.importXml(records, first).isError());
    // One record kept from before and four imported: like getRecords, the import appends.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].name, "kept");
    EXPECT_EQ(records[1].name, "looks/night");
    EXPECT_EQ(records[1].data, "<ip><ipgraph><node type=\"Gain\" value=\"1.5\"/></ipgraph></ip>");
    EXPECT_EQ(records[1].persistent, 1);
    EXPECT_EQ(records[1].pkey, 0);
    // Missing attributes keep the record's defaults.
    EXPECT_EQ(records[2].name, "bare");
    EXPECT_EQ(records[2].data, "");
    EXPECT_EQ(records[2].persistent, 0);
    EXPECT_EQ(records[2].istemplate, 0);
    // Numbers as atoi reads them.
    EXPECT_EQ(records[3].pkey, 12);
    EXPECT_EQ(records[3].persistent, 0);
    EXPECT_EQ(records[3].istemplate, 1);
    EXPECT_EQ(records[4].name, "");

    // The imported documents go in and come back unchanged.
    for (size_t i = 1; i < 4; ++i)
        ASSERT_FALSE(db().processing.insertRecord(records[i]).isError()) << i;
    // The loop inserts records 1 to 3 only, leaving out the kept one and the last one with its
    // empty name.
    EXPECT_EQ(stored(db().processing, "looks/night").data, records[1].data);

    std::vector<tbl_processing::Record> none;
    EXPECT_FALSE(db().processing.importXml(none, TiXmlHandle(static_cast<TiXmlNode*>(nullptr))).isError());
    // A search for a missing element gives an empty handle, so this is the same case as the null
    // node above: nothing to import, and no error.
    EXPECT_FALSE(
        db().processing.importXml(none, TiXmlHandle(&doc).FirstChildElement("processings").FirstChildElement("nothing"))
            .isError());
    EXPECT_TRUE(none.empty());
}

TEST_P(Tables, ImportWithReferencesResolvesThemFirst)
{
    TiXmlDocument doc;
    // Three jobs but two different reel names, so one reel has to be shared.
    doc.Parse("<jobs><job name=\"a\" reel=\"R1\"/><job name=\"b\" reel=\"R1\"/><job name=\"c\" reel=\"R2\"/></jobs>");
    TiXmlHandle first = TiXmlHandle(&doc).FirstChildElement("jobs").FirstChildElement("job");
    std::vector<tbl_job::Record> jobs;
    // The attribute holds a reel's name while the column needs its key. The map tells the import
    // to find the name in reel.reelname and to put that row's pkey into job.reel.
    ErrorValue err = db().job.importXml(jobs, first, {{"job.reel", {"reel.reelname"}}});
    ASSERT_FALSE(err.isError()) << err.getMsg();
    ASSERT_EQ(jobs.size(), 3u);
    std::vector<tbl_reel::Record> reels;
    ASSERT_FALSE(db().reel.getRecords(reels, db::ColumnList(db().reel.reelname, "", 0), true).isError());
    // Nothing else in this test writes reels, so the import added them, and R1, named twice, only
    // once.
    ASSERT_EQ(reels.size(), 2u);
    // The reels were read in order of name, so reels[0] is R1 and reels[1] is R2.
    EXPECT_EQ(jobs[0].reel, reels[0].pkey);
    EXPECT_EQ(jobs[1].reel, reels[0].pkey);
    EXPECT_EQ(jobs[2].reel, reels[1].pkey);

    // A column the database does not know: the base's error, nothing appended.
    std::vector<tbl_job::Record> more;
    err = db().job.importXml(more, first, {{"job.nothing", {"reel.reelname"}}});
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "Importing table 'job' from XML failed\n  - Column job.nothing not found");
    EXPECT_TRUE(more.empty());
}

TEST_P(Tables, ErrorsOfTheLibraryBecomeResults)
{
    // Without a connection every operation reports the library's error; none throws but
    // recordHasChanged.
    TableDb unconnected;
    std::vector<tbl_processing::Record> records;
    for (const ErrorValue& err :
         {unconnected.processing.getRecords(records), unconnected.processing.insertRecord(setup("x", "")),
          unconnected.processing.updateRecord(setup("x", "", 0, 0, 1))})
    {
        ASSERT_TRUE(err.isError());
        EXPECT_NE(err.getMsg().find("Not connected to database"), std::string::npos) << err.getMsg();
    }
    // recordHasChanged answers with a bool and has no result to carry an error, so it throws.
    ErrorValue thrown = thrownBy([&] { unconnected.processing.recordHasChanged(setup("x", "")); });
    EXPECT_TRUE(thrown.isError());
}

// Only a SQLite file keeps text in an int column (written there by other means).
TEST(Family, ACellOfAnotherKindIsAnErrorNotACrash)
{
    // Built by hand, since the parameterized fixture would run this on MariaDB too.
    OnBackend<TableDb> sqlite(DbSqlite);
    tbl_processing& p = sqlite.db->processing;
    ASSERT_FALSE(p.insertRecord(setup("fine", "", 0, 0, 1)).isError());
    // SQLite keeps text that does not look like a number as text, even in an integer column.
    sqlite.sql("INSERT INTO processing (pkey, name, data, persistent, istemplate) VALUES (2, 'odd', '', 'yes', 0)");
    std::vector<tbl_processing::Record> records;
    // Reading in key order brings the good row first, so it is already in the vector when the
    // second one fails.
    ErrorValue err = p.getRecords(records, db::ColumnList(p.pkey, "", 0), true);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "Column processing.persistent holds a value that is no int value");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "fine");
}

// Runs each TEST_P above once per back end. The plain Family tests stay outside.
INSTANTIATE_TEST_SUITE_P(Zrdb, Tables, ::testing::Values(DbSqlite, DbMySql), backendName);
