// Projects and reels: unique project names, reel names unique within their project.
#include "../support/ZrdbTest.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// A pkey of 0 leaves the choice of key to the database; a test passes its own key when it needs to
// find the row again.
tbl_project::Record project(const std::string& name, int pkey = 0)
{
    tbl_project::Record r;
    r.pkey = pkey;
    r.projectname = name;
    return r;
}

// project is only a number here. The tests store reels for projects that do not exist, and the
// table accepts them.
tbl_reel::Record reel(const std::string& name, int project, int nr = 0, int pkey = 0)
{
    tbl_reel::Record r;
    r.pkey = pkey;
    r.reelname = name;
    r.project = project;
    r.nrinproject = nr;
    return r;
}

} // namespace

// Needs no database. The zeros matter to the XML test too, where missing attributes keep these
// values.
TEST(ProjectReelTables, DefaultRecords)
{
    const tbl_project::Record p;
    EXPECT_EQ(p.pkey, 0);
    EXPECT_EQ(p.projectname, "");
    EXPECT_EQ(p.hide, 0);
    const tbl_reel::Record r;
    EXPECT_EQ(r.pkey, 0);
    EXPECT_EQ(r.reelname, "");
    EXPECT_EQ(r.project, 0);
    EXPECT_EQ(r.nrinproject, 0);
}

TEST_P(Tables, ProjectNamesAreUnique)
{
    ASSERT_FALSE(db().project.insertRecord(project("Aqua")).isError());
    // Neither record brings a key, so it is the name that clashes.
    ErrorValue err = db().project.insertRecord(project("Aqua"));
    ASSERT_TRUE(err.isError());
    // Code 2 is what these tests expect for a broken unique rule. Only the first line of the
    // message is compared, which keeps the test independent of any text after it.
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_EQ(firstLine(err.getMsg()), "Insert failed");
    // Another letter case is another name, on both back ends.
    EXPECT_FALSE(db().project.insertRecord(project("aqua")).isError());
    // "Aqua" and "aqua"; the refused insert left no row behind.
    EXPECT_EQ(rows("project"), 2);
}

TEST_P(Tables, ReelNamesAreUniqueWithinTheirProject)
{
    ASSERT_FALSE(db().reel.insertRecord(reel("Reel 1", 1)).isError());
    ASSERT_FALSE(db().reel.insertRecord(reel("Reel 2", 1)).isError());
    // The different nrinproject of 5 does not help: only project and name decide.
    ErrorValue err = db().reel.insertRecord(reel("Reel 1", 1, 5));
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_EQ(firstLine(err.getMsg()), "Insert failed");
    EXPECT_FALSE(db().reel.insertRecord(reel("Reel 1", 2)).isError());
    EXPECT_FALSE(db().reel.insertRecord(reel("reel 1", 1)).isError());
    // Reel 1 and Reel 2 and reel 1 in project 1, and Reel 1 in project 2. The refused one is not
    // counted.
    EXPECT_EQ(rows("reel"), 4);

    // Moving a reel onto a taken name is refused as well.
    std::vector<tbl_reel::Record> second;
    // Read back because the reel was stored without a key of its own, and the update needs the key
    // to find the row.
    ASSERT_FALSE(
        db().reel.getRecords(second, db::Condition(db().reel.reelname).equals(std::string("Reel 2"))).isError());
    ASSERT_EQ(second.size(), 1u);
    second[0].reelname = "Reel 1";
    err = db().reel.updateRecord(second[0]);
    EXPECT_EQ(err.getCode(), 2);
    EXPECT_EQ(firstLine(err.getMsg()), "Update failed");
}

TEST_P(Tables, AReelMovedByAnotherClientHasChanged)
{
    // Name R, project 3, number 1 in the project and key 8. The fixed key lets the next lines
    // fetch exactly this reel.
    ASSERT_FALSE(db().reel.insertRecord(reel("R", 3, 1, 8)).isError());
    std::vector<tbl_reel::Record> cached;
    ASSERT_FALSE(db().reel.getRecords(cached, db::Condition(db().reel.pkey).equals(8)).isError());
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_FALSE(db().reel.recordHasChanged(cached[0]));

    // From here on cached is an old copy: the other connection changes the row behind its back.
    std::unique_ptr<TableDb> other = backend->second();
    tbl_reel::Record moved = cached[0];
    moved.nrinproject = 2;
    ASSERT_FALSE(other->reel.updateRecord(moved).isError());
    // The stored row now has number 2 in the project. It differs from cached, which still says 1,
    // and equals moved.
    EXPECT_TRUE(db().reel.recordHasChanged(cached[0]));
    EXPECT_FALSE(db().reel.recordHasChanged(moved));

    tbl_project::Record p = project("P", 3);
    ASSERT_FALSE(db().project.insertRecord(p).isError());
    // Inserted with its own key, the record can be compared straight away without being read back.
    EXPECT_FALSE(db().project.recordHasChanged(p));
    p.hide = 1;
    EXPECT_TRUE(db().project.recordHasChanged(p));
    ASSERT_FALSE(db().project.updateRecord(p).isError());
    EXPECT_FALSE(db().project.recordHasChanged(p));
}

TEST_P(Tables, ProjectsAndReelsFromXml)
{
    TiXmlDocument doc;
    // Projects and reels alternate on purpose: each import starts at its own first element and
    // must pass over the other kind to find its second one.
    doc.Parse(
        "<db><project pkey=\"4\" projectname=\"Aqua\" hide=\"1\"/><reel reelname=\"R1\"/>"
        "<project projectname=\"Terra\"/><reel pkey=\"2\" reelname=\"R2\" project=\"4\" nrinproject=\"3\"/></db>");
    std::vector<tbl_project::Record> projects;
    std::vector<tbl_reel::Record> reels;
    TiXmlHandle root = TiXmlHandle(&doc).FirstChildElement("db");
    ASSERT_FALSE(db().project.importXml(projects, root.FirstChildElement("project")).isError());
    ASSERT_FALSE(db().reel.importXml(reels, root.FirstChildElement("reel")).isError());
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].pkey, 4);
    EXPECT_EQ(projects[0].projectname, "Aqua");
    EXPECT_EQ(projects[0].hide, 1);
    EXPECT_EQ(projects[1].pkey, 0);
    EXPECT_EQ(projects[1].hide, 0);
    ASSERT_EQ(reels.size(), 2u);
    EXPECT_EQ(reels[0].reelname, "R1");
    EXPECT_EQ(reels[0].project, 0);
    EXPECT_EQ(reels[0].nrinproject, 0);
    EXPECT_EQ(reels[1].pkey, 2);
    EXPECT_EQ(reels[1].project, 4);
    EXPECT_EQ(reels[1].nrinproject, 3);

    // The first project brings key 4, the second has 0 and is given one by the database.
    ASSERT_FALSE(db().project.insertRecords(projects).isError());
    std::vector<tbl_project::Record> stored;
    // Read in order of name, so Aqua comes before Terra.
    ASSERT_FALSE(db().project.getRecords(stored, db::ColumnList(db().project.projectname, "", 0), true).isError());
    ASSERT_EQ(stored.size(), 2u);
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_project, stored[0], projects[0]);
    EXPECT_EQ(stored[1].projectname, "Terra");
    // The key chosen for Terra lies above the 4 stored just before it, so keys given explicitly do
    // not collide with later ones.
    EXPECT_GT(stored[1].pkey, 4);
}
