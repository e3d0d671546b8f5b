// The job database object: its 22 tables, the references between their columns, and copies
// on connections of their own.
#include "../support/ZrdbTest.h"
#include "kivodb/db/Condition.h"

#include <cstdio>
#include <filesystem>

using namespace zrtest;

namespace
{

// Both pointers lead into one database object, so a Reference is valid only as long as that object
// lives.
struct Reference
{
    const dbintern::Column* from;
    const dbintern::Column* to;
};

// The expected references, written out by hand and bound to the object passed in, so the same list
// serves for an original and for a copy. All lead to a pkey except recorderstatus.name, which
// refers to a recorder by name.
std::vector<Reference> references(const db::zrjob& j)
{
    return {
        {&j.job.reel, &j.reel.pkey},
        {&j.job.processing, &j.processing.pkey},
        {&j.job.geometry, &j.geometry.pkey},
        {&j.job.calibrationaim, &j.aims.pkey},
        {&j.job.calibrationlab, &j.laboratories.pkey},
        {&j.job.calibrationfilm, &j.filmstocks.pkey},
        {&j.jobqueue.queue, &j.queue.pkey},
        {&j.jobqueue.job, &j.job.pkey},
        {&j.queue.catalog, &j.queuecatalog.pkey},
        {&j.recorderstatus.name, &j.recorder.name},
        {&j.reel.project, &j.project.pkey},
    };
}

// Every reference of the object points into the object itself, and no other column refers.
void expectOwnReferences(const db::zrjob& j)
{
    const std::vector<Reference> refs = references(j);
    // Counted over all columns of all tables. When the count equals the eleven expected and each
    // expected one is right, no further column can refer to anything.
    size_t referring = 0;
    for (const auto& entry : j.tables())
        for (const dbintern::Column* c : entry.second->columns)
            if (c->references())
                ++referring;
    EXPECT_EQ(referring, refs.size());
    for (const Reference& r : refs)
        EXPECT_EQ(r.from->references(), r.to) << r.from->name(false);
    // These columns have names that suggest a reference but carry none. The casts give the list a
    // single element type.
    for (const dbintern::Column* c :
         {static_cast<const dbintern::Column*>(&j.job.slatetemplate),
          static_cast<const dbintern::Column*>(&j.joblog.job), static_cast<const dbintern::Column*>(&j.jobcategory.job),
          static_cast<const dbintern::Column*>(&j.jobcategory.tmplate),
          static_cast<const dbintern::Column*>(&j.recorderstatus.currentjob),
          static_cast<const dbintern::Column*>(&j.recorderstatus.currentqueueitem)})
        EXPECT_EQ(c->references(), nullptr) << c->name(false);
    // The column lists gather the referring columns per table.
    EXPECT_EQ(j.job.foreignKeys.size(), 6u);
    EXPECT_EQ(j.jobqueue.foreignKeys.size(), 2u);
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(j.recorderstatus.foreignKeys.size(), 1u);
    EXPECT_EQ(j.recorderstatus.foreignKeys[0], &j.recorderstatus.name);
}

} // namespace

TEST(JobDatabase, ADefaultObjectHoldsTheTwentyTwoTablesUnconnected)
{
    db::zrjob j;
    EXPECT_FALSE(j.isConnected());
    EXPECT_EQ(static_cast<int>(j.type()), 0);
    EXPECT_EQ(j.name(), "zrjob");
    EXPECT_EQ(j.typeName(), nullptr);

    // Names paired with the addresses of the members, so the loop below can tell the object's own
    // tables from others of the same name.
    const std::map<std::string, const dbintern::Table*> members = {
        {"aims", &j.aims},
        {"categories", &j.categories},
        {"dbuuid", &j.dbuuid},
        {"filmstocks", &j.filmstocks},
        {"geometry", &j.geometry},
        {"job", &j.job},
        {"jobcategory", &j.jobcategory},
        {"joblog", &j.joblog},
        {"jobqueue", &j.jobqueue},
        {"laboratories", &j.laboratories},
        {"processing", &j.processing},
        {"processingfilters", &j.processingfilters},
        {"processinglutpacks3d", &j.processinglutpacks3d},
        {"processingluts", &j.processingluts},
        {"processingluts3d", &j.processingluts3d},
        {"project", &j.project},
        {"queue", &j.queue},
        {"queuecatalog", &j.queuecatalog},
        {"recorder", &j.recorder},
        {"recorderstatus", &j.recorderstatus},
        {"reel", &j.reel},
        {"slatetemplates", &j.slatetemplates},
    };
    // The number matters with the loop: 22 different names, each found among the 22 members, leave
    // no table out.
    ASSERT_EQ(j.tables().size(), 22u);
    for (const auto& entry : j.tables())
    {
        // Stops before at() would throw for an unknown name.
        ASSERT_EQ(members.count(entry.first), 1u) << entry.first;
        EXPECT_EQ(entry.second, members.at(entry.first)) << entry.first;
        // Each table must lead back to the object that holds it.
        EXPECT_EQ(&entry.second->database(), &j) << entry.first;
        EXPECT_EQ(entry.second->name(), entry.first);
    }
    expectOwnReferences(j);
}

TEST(JobDatabase, ACopyOfAnUnconnectedObjectOpensNothing)
{
    db::zrjob source;
    db::zrjob copy(source);
    EXPECT_FALSE(copy.isConnected());
    EXPECT_EQ(copy.typeName(), nullptr);
    EXPECT_EQ(copy.name(), "zrjob");
    EXPECT_EQ(copy.tables().size(), 22u);
    expectOwnReferences(copy);
    EXPECT_EQ(copy.job.reel.references(), &copy.reel.pkey);
    // Pointers taken over from the source as they are would fail here, and would dangle once the
    // source is gone.
    EXPECT_NE(copy.job.reel.references(), &source.reel.pkey);
}

class JobDatabaseCopies : public ::testing::TestWithParam<DbType>
{
protected:
    void SetUp() override
    {
        // Opening the back end can throw an ErrorValue. Caught here, it shows its message, and the
        // fatal failure in SetUp keeps the test body from running with an empty backend pointer.
        try
        {
            backend.reset(new OnBackend<db::zrjob>(GetParam()));
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    // Built anew for each test, and a pointer because it is opened only in SetUp, where a failure
    // can be reported.
    std::unique_ptr<OnBackend<db::zrjob>> backend;
};

TEST_P(JobDatabaseCopies, ACopyWorksOnAConnectionOfItsOwn)
{
    db::zrjob& source = *backend->db;
    {
        // Lives in an inner block, so that the copies are gone before the source is checked again
        // below.
        db::zrjob copy(source);
        ASSERT_TRUE(copy.isConnected());
        EXPECT_EQ(copy.name(), source.name());
        EXPECT_EQ(copy.type(), source.type());
        expectOwnReferences(copy);
        EXPECT_EQ(&copy.processing.database(), &copy);

        tbl_processing::Record r;
        r.name = "from the copy";
        r.data = "<ip/>";
        ASSERT_FALSE(copy.processing.insertRecord(r).isError());
        std::vector<tbl_processing::Record> seen;
        // The row is written through the copy and read through the source, so both work on the
        // same database.
        ASSERT_FALSE(
            source.processing.getRecords(seen, db::Condition(source.processing.name).equals(r.name)).isError());
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].data, "<ip/>");
        // The new key belongs to the copy's connection.
        EXPECT_EQ(copy.processing.pkey.currentValue(), seen[0].pkey);

        // Copies of copies too.
        db::zrjob second(copy);
        EXPECT_TRUE(second.isConnected());
    }
    // Destroying the copies closed only their own connections. The source still answers queries.
    EXPECT_TRUE(source.isConnected());
    std::vector<tbl_processing::Record> all;
    EXPECT_FALSE(source.processing.getRecords(all).isError());
    EXPECT_EQ(all.size(), 1u);
}

TEST_P(JobDatabaseCopies, CopyingAnUnreachableDatabaseThrowsAndLeavesNoObject)
{
    testsupport::ScratchDir dir("zrdb-gone");
    std::unique_ptr<db::zrjob> source(new db::zrjob);
    std::string dropUser;
    if (GetParam() == DbSqlite)
    {
        // The database gets a directory of its own, which can then be removed as a whole.
        std::filesystem::create_directory(dir.file("sub"));
        source->setType(DbSqlite);
        ASSERT_FALSE(source->connect(dir.file("sub/zrjob.db").c_str(), nullptr, nullptr, 0).isError());
        // The source keeps its open file, but a new connection to the path must fail: SQLite
        // creates a missing file, not a missing directory.
        std::filesystem::remove_all(dir.file("sub"));
    }
    else
    {
        // A user of its own that disappears while the source is connected.
        ServerInfo server;
        ASSERT_TRUE(server.read());
        // The process id keeps test runs at the same time on one server from using the same user
        // name.
        const std::string user = "zrgone" + std::to_string(getpid());
        backend->sql("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'gone'");
        dropUser = "DROP USER '" + user + "'@'127.0.0.1'";
        source->setType(DbMySql);
        // Every user may open information_schema, so the new user needs no grants to connect.
        source->setName("information_schema");
        ErrorValue err = source->connect(server.host.c_str(), user.c_str(), "gone", server.port);
        ASSERT_FALSE(err.isError()) << err.getMsg();
        // Dropping a user does not end a session already open, so the source stays connected while
        // a new login, as the copy needs, is refused.
        backend->sql(dropUser);
    }
    ASSERT_TRUE(source->isConnected());
    std::unique_ptr<db::zrjob> copy;
    // The constructor throws before reset is called, so the pointer stays empty.
    ErrorValue thrown = thrownBy([&] { copy.reset(new db::zrjob(*source)); });
    EXPECT_TRUE(thrown.isError());
    EXPECT_FALSE(copy);
    // The failed copy must not disturb the connection of its source.
    EXPECT_TRUE(source->isConnected());
    source.reset();
}

// Covers the copy tests only. Those on unconnected objects need no back end and run once.
INSTANTIATE_TEST_SUITE_P(Zrdb, JobDatabaseCopies, ::testing::Values(DbSqlite, DbMySql), backendName);
