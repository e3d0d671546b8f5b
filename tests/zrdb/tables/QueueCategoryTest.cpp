// Queues with their catalogues and jobs, template categories and the database identity.
#include "../support/ZrdbTest.h"
#include "../support/ZrdbXml.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// nrincatalog keeps its default, and a pkey of 0 leaves the key to the database.
tbl_queue::Record queue(const std::string& name, int catalog, int pkey = 0)
{
    tbl_queue::Record r;
    r.pkey = pkey;
    r.name = name;
    r.catalog = catalog;
    return r;
}

// Imports the elements below the root of an XML text.
void expectUniqueViolation(const ErrorValue& err, const char* statement)
{
    // ASSERT_TRUE leaves only this helper, not the test that called it, and it compiles only in a
    // function returning void.
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2) << err.getMsg();
    // The first line says which kind of statement failed, so an update that breaks the rule is
    // told apart from an insert.
    EXPECT_EQ(firstLine(err.getMsg()), statement);
}

} // namespace

TEST(QueueCategoryTables, DefaultRecords)
{
    const tbl_queuecatalog::Record c;
    EXPECT_EQ(c.pkey, 0);
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.hide, 0);
    const tbl_queue::Record q;
    EXPECT_EQ(q.catalog, 0);
    EXPECT_EQ(q.nrincatalog, 0);
    const tbl_jobqueue::Record jq;
    EXPECT_EQ(jq.pkey, 0);
    EXPECT_EQ(jq.queue, 0);
    EXPECT_EQ(jq.job, 0);
    EXPECT_EQ(jq.nrinqueue, 0);
    EXPECT_EQ(jq.name, "");
    const tbl_categories::Record cat;
    EXPECT_EQ(cat.pkey, 0);
    EXPECT_EQ(cat.name, "");
    const tbl_jobcategory::Record jc;
    EXPECT_EQ(jc.job, 0);
    // The one number here whose default is not 0.
    EXPECT_EQ(jc.tmplate, 1);
    const tbl_dbuuid::Record id;
    EXPECT_EQ(id.dbuuid, "");
}

// The rule covers catalogue and name together, for inserts and for updates. The fixed keys 1 to 3
// let later steps address a queue without reading it first.
TEST_P(Tables, QueueNamesAreUniqueWithinTheirCatalogue)
{
    tbl_queue& q = db().queue;
    ASSERT_FALSE(q.insertRecord(queue("night", 1, 1)).isError());
    ASSERT_FALSE(q.insertRecord(queue("day", 1, 2)).isError());
    // Has no key of its own, so the clash can only come from the name "night" in catalogue 1.
    expectUniqueViolation(q.insertRecord(queue("night", 1)), "Insert failed");
    EXPECT_FALSE(q.insertRecord(queue("night", 2, 3)).isError());
    EXPECT_FALSE(q.insertRecord(queue("Night", 1)).isError());
    // A queue of no stored catalogue is kept: references are no constraints.
    EXPECT_FALSE(q.insertRecord(queue("orphan", 99)).isError());

    // Moving "day" to catalogue 2 is a change; moving "night" there clashes with its namesake.
    tbl_queue::Record moved = queue("day", 2, 2);
    // Same key and name as the stored queue, only the catalogue differs.
    EXPECT_TRUE(q.recordHasChanged(moved));
    EXPECT_FALSE(q.recordHasChanged(queue("day", 1, 2)));
    // Catalogue 2 holds only "night" so far, so "day" fits in.
    ASSERT_FALSE(q.updateRecord(moved).isError());
    EXPECT_FALSE(q.recordHasChanged(moved));
    // This would move the queue with key 1 to catalogue 2, where the queue with key 3 already has
    // the name.
    expectUniqueViolation(q.updateRecord(queue("night", 2, 1)), "Update failed");

    tbl_queuecatalog::Record c;
    c.name = "main";
    ASSERT_FALSE(db().queuecatalog.insertRecord(c).isError());
    expectUniqueViolation(db().queuecatalog.insertRecord(c), "Insert failed");
}

TEST_P(Tables, OneJobMayStandInOneQueueTwice)
{
    tbl_jobqueue::Record r;
    r.queue = 3;
    r.job = 4;
    r.nrinqueue = 1;
    r.name = "twice";
    // The same record is inserted twice. Its pkey is 0 both times, so each row gets a key of its
    // own and nothing clashes.
    ASSERT_FALSE(db().jobqueue.insertRecord(r).isError());
    ASSERT_FALSE(db().jobqueue.insertRecord(r).isError());
    // An entry with nothing but defaults is accepted as well, with queue 0.
    tbl_jobqueue::Record unplaced;
    ASSERT_FALSE(db().jobqueue.insertRecord(unplaced).isError());
    // This local name hides the fixture's rows(), so the count is taken from the vector.
    std::vector<tbl_jobqueue::Record> rows;
    // Ordered by key, which here is the order of insertion: the two equal entries come first and
    // the unplaced one last.
    ASSERT_FALSE(db().jobqueue.getRecords(rows, db::ColumnList(db().jobqueue.pkey, "", 0), true).isError());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].pkey, rows[1].pkey);
    EXPECT_EQ(rows[1].name, "twice");
    EXPECT_EQ(rows[2].queue, 0);
    EXPECT_FALSE(db().jobqueue.recordHasChanged(rows[1]));
}

TEST_P(Tables, QueuesFromXml)
{
    std::vector<tbl_queue::Record> q =
        fromXml(db().queue, "<x><queue name=\"a\" catalog=\"2\"/><queue pkey=\"4\" nrincatalog=\"7\"/></x>", "queue");
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].catalog, 2);
    EXPECT_EQ(q[0].nrincatalog, 0);
    EXPECT_EQ(q[1].pkey, 4);
    EXPECT_EQ(q[1].nrincatalog, 7);
    std::vector<tbl_jobqueue::Record> jq =
        fromXml(db().jobqueue, "<x><jobqueue job=\"12abc\" queue=\" 3\" name=\"n\"/></x>", "jobqueue");
    ASSERT_EQ(jq.size(), 1u);
    // Digits are read up to the first other character, so "12abc" gives 12, and the blank before
    // the 3 is skipped.
    EXPECT_EQ(jq[0].job, 12);
    EXPECT_EQ(jq[0].queue, 3);
    std::vector<tbl_queuecatalog::Record> c =
        fromXml(db().queuecatalog, "<x><queuecatalog name=\"c\" hide=\"1\"/></x>", "queuecatalog");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].hide, 1);
}

// Categories keep the key they are given, while a job has at most one row in jobcategory.
TEST_P(Tables, CategoriesAndTheJobsInThem)
{
    tbl_categories::Record unset;
    unset.name = "features";
    ASSERT_FALSE(db().categories.insertRecord(unset).isError());
    std::vector<tbl_categories::Record> stored;
    ASSERT_FALSE(db().categories.getRecords(stored).isError());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].pkey, 0); // no sequence: the key the record holds
    tbl_categories::Record other;
    // Another key than the first category, so the refusal below is due to the name alone.
    other.pkey = 2;
    other.name = "features";
    expectUniqueViolation(db().categories.insertRecord(other), "Insert failed");
    other.name = "commercials";
    ASSERT_FALSE(db().categories.insertRecord(other).isError());
    // The same record once more, which now clashes with itself in both key and name.
    expectUniqueViolation(db().categories.insertRecord(other), "Insert failed");

    tbl_jobcategory::Record jc;
    // Only the job is set; tmplate stays at its default of 1.
    jc.job = 5;
    ASSERT_FALSE(db().jobcategory.insertRecord(jc).isError());
    expectUniqueViolation(db().jobcategory.insertRecord(jc), "Insert failed");
    EXPECT_FALSE(db().jobcategory.recordHasChanged(jc));
    // tmplate is a value and not part of the key: the record still finds the row of job 5, and the
    // update changes that row and adds none.
    jc.tmplate = 2;
    EXPECT_TRUE(db().jobcategory.recordHasChanged(jc));
    ASSERT_FALSE(db().jobcategory.updateRecord(jc).isError());
    // Hides the fixture's rows() as well.
    std::vector<tbl_jobcategory::Record> rows;
    ASSERT_FALSE(db().jobcategory.getRecords(rows).isError());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].job, 5);
    EXPECT_EQ(rows[0].tmplate, 2);
}

TEST_P(Tables, CategoriesFromXml)
{
    std::vector<tbl_categories::Record> c = fromXml(db().categories, "<x><categories pkey=\"7\"/></x>", "categories");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].pkey, 7);
    EXPECT_EQ(c[0].name, "");
    std::vector<tbl_jobcategory::Record> jc =
        fromXml(db().jobcategory, "<x><jobcategory job=\"3\"/></x>", "jobcategory");
    ASSERT_EQ(jc.size(), 1u);
    EXPECT_EQ(jc[0].job, 3);
    // A missing tmplate gives 1, the record's default, and not 0.
    EXPECT_EQ(jc[0].tmplate, 1);
    std::vector<tbl_dbuuid::Record> id = fromXml(db().dbuuid, "<x><dbuuid dbuuid=\"f00d\"/></x>", "dbuuid");
    ASSERT_EQ(id.size(), 1u);
    EXPECT_EQ(id[0].dbuuid, "f00d");
}

// Without a key column there is nothing to pick a row by. That shapes both calls tested here:
// updateRecord writes to the whole table, and recordHasChanged asks whether some row holds the
// value.
TEST_P(Tables, TheIdentityHasNoKeySoAnUpdateSetsEveryRow)
{
    tbl_dbuuid& t = db().dbuuid;
    tbl_dbuuid::Record r;
    r.dbuuid = "6b1f0c3e-0d0a-4f57-9a41-3c2a5c6d7e8f";
    // Emptied so that the list afterwards holds just what updateRecord sends.
    backend->statements.clear();
    ErrorValue err = t.updateRecord(r);
    EXPECT_FALSE(err.isError()) << err.getMsg();
    // Comparing the whole list shows that there is no WHERE and that no second statement follows.
    EXPECT_EQ(backend->statements, (std::vector<std::string>{"UPDATE dbuuid SET dbuuid='" + r.dbuuid + "'"}));
    // Updating an empty table succeeds but inserts nothing, so an identity has to be stored with
    // insertRecord first.
    EXPECT_EQ(rows("dbuuid"), 0);
    EXPECT_TRUE(t.recordHasChanged(r));

    tbl_dbuuid::Record a, b;
    a.dbuuid = "a";
    b.dbuuid = "b";
    ASSERT_FALSE(t.insertRecord(a).isError());
    ASSERT_FALSE(t.insertRecord(b).isError());
    // Both records count as unchanged at the same time, because each finds a row with its value.
    EXPECT_FALSE(t.recordHasChanged(a));
    EXPECT_FALSE(t.recordHasChanged(b));
    // One update overwrites "a" and "b" alike, after which neither old value is found any more.
    ASSERT_FALSE(t.updateRecord(r).isError());
    std::vector<tbl_dbuuid::Record> all;
    ASSERT_FALSE(t.getRecords(all).isError());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].dbuuid, r.dbuuid);
    EXPECT_EQ(all[1].dbuuid, r.dbuuid);
    EXPECT_TRUE(t.recordHasChanged(a));
    EXPECT_FALSE(t.recordHasChanged(r));
}
