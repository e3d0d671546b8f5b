// Table XML export and import with natural keys.
#include "../support/TestSchema.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

using namespace kivotest;

namespace
{

// Gives each test its own database, since the framework builds a new fixture object per test, and
// records what the database logs as pairs of kind and text.
class Xml : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database was connected and laid out while the members were constructed, so messages
        // from that stage come before this handler and do not reach the list.
        db.logger().connect([this](int kind, std::string text) { logged.emplace_back(kind, text); });
    }

    // Runs the insert, then takes the current value of the table's first primary key column as the
    // key of the new row. The cast is unchecked and relies on that column being an IntColumn, as
    // pkey is in all three tables.
    int insert(Table& table, const db::ColumnList& values)
    {
        db::Insert ins(table);
        ins.columns(values);
        db.execute(ins);
        return static_cast<IntColumn*>(table.primaryKeys.front())->currentValue();
    }

    // Counts messages of exactly this kind that begin with the prefix, so a varying tail need not
    // be known. Searching backwards from position 0 can match only at the start of the text.
    int countLogged(int kind, const std::string& prefix) const
    {
        int n = 0;
        for (auto& l : logged)
            n += l.first == kind && l.second.rfind(prefix, 0) == 0;
        return n;
    }

    // Keeps the order in which the attributes stand in the element, so comparing the result checks
    // the column order as well as the set of names.
    std::vector<std::string> attributeNames(const TiXmlElement* e) const
    {
        std::vector<std::string> names;
        for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
            names.push_back(a->Name());
        return names;
    }

    // Must stay ahead of the reference below, which binds to a member of this object.
    SqliteJobDb s;
    JobDb& db = s.db;
    std::vector<std::pair<int, std::string>> logged;
};

} // namespace

// Exports three times into the same root element, so the position of each new element also shows
// that an export appends and leaves earlier output in place.
TEST_F(Xml, ExportWritesOneElementPerRow)
{
    TiXmlDocument doc;
    TiXmlElement* root = static_cast<TiXmlElement*>(doc.InsertEndChild(TiXmlElement("root")));
    TiXmlHandle handle(root);
    ASSERT_FALSE(db.project.exportXml(handle).isError());
    // An empty table is no error: nothing is added to the root, yet the export still logs its
    // count of 0 records.
    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(countLogged(16, "Exported table project containing 0 records in "), 1);

    const int p1 = insert(db.project, db::ColumnList(db.project.name, "P1", 0));
    insert(db.project, db::ColumnList(db.project.name, "P2", 0));
    const int r1 = insert(db.reel, db::ColumnList(db.reel.name, "R1", 0).add(db.reel.project, p1));
    insert(db.job, db::ColumnList(db.job.name, "J1", 0)
                       .add(db.job.reel, r1)
                       .add(db.job.score, 2.5)
                       .add(db.job.created, db::DateTime(2009, 5, 3, 7, 5, 9)));

    ASSERT_FALSE(db.job.exportXml(handle).isError());
    const TiXmlElement* job = root->FirstChildElement("job");
    ASSERT_NE(job, nullptr);
    // The key column pkey is left out, while data, notes and password appear although the insert
    // gave them no value.
    EXPECT_EQ(attributeNames(job),
              (std::vector<std::string>{"name", "reel", "status", "score", "created", "data", "notes", "password"}));
    EXPECT_STREQ(job->Attribute("reel"), std::to_string(r1).c_str());
    EXPECT_STREQ(job->Attribute("status"), "neg");
    // Single digits are padded to two places: month 5, day 3 and time 7, 5, 9 become 05-03 and
    // 07:05:09.
    EXPECT_STREQ(job->Attribute("created"), "2009-05-03 07:05:09");
    EXPECT_STREQ(job->Attribute("score"), "2.5");

    db::Condition second(db.project.name);
    second.equals("P2");
    ASSERT_FALSE(db.project.exportXml(handle, second).isError());
    const TiXmlElement* project = root->FirstChildElement("project");
    ASSERT_NE(project, nullptr);
    // The job exported before is the direct predecessor and nothing follows, so P2 was appended
    // alone and the condition kept P1 out.
    EXPECT_EQ(project->PreviousSibling(), job);
    EXPECT_STREQ(project->Attribute("name"), "P2");
    EXPECT_EQ(project->NextSibling(), nullptr);

    // A handle without a node is reported through the returned error, not thrown.
    TiXmlHandle nothing(static_cast<TiXmlNode*>(nullptr));
    EXPECT_EQ(db.job.exportXml(nothing).getMsg(), "XML handle is NULL");
}

// Covers the key map of an export, which replaces a numeric foreign key by readable columns of the
// tables it leads to, and the errors when that cannot be done.
TEST_F(Xml, ExportReplacesForeignKeysByNaturalKeys)
{
    const int p1 = insert(db.project, db::ColumnList(db.project.name, "P1", 0));
    const int r1 = insert(db.reel, db::ColumnList(db.reel.name, "R1", 0).add(db.reel.project, p1));
    for (const char* name : {"J1", "J2"})
        insert(db.job, db::ColumnList(db.job.name, name, 0).add(db.job.reel, r1));

    TiXmlDocument doc;
    TiXmlElement* root = static_cast<TiXmlElement*>(doc.InsertEndChild(TiXmlElement("root")));
    TiXmlHandle handle(root);
    // Drops the messages of the inserts so that the counts of SELECT statements below belong to
    // the export alone.
    logged.clear();
    // The map replaces job.reel by two attributes named after the tables they come from, project
    // and reel. The last argument lists columns to leave out.
    ErrorValue err =
        db.job.exportXml(handle, {{"job.reel", {"project.name", "reel.name"}}}, {"job.password", "job.data"});
    ASSERT_FALSE(err.isError()) << err.getMsg();
    int jobs = 0;
    for (const TiXmlElement* e = root->FirstChildElement("job"); e; e = e->NextSiblingElement("job"))
    {
        ++jobs;
        EXPECT_EQ(e->Attribute("reel"), std::string("R1"));
        EXPECT_STREQ(e->Attribute("project"), "P1");
        EXPECT_EQ(e->Attribute("password"), nullptr);
        EXPECT_EQ(e->Attribute("data"), nullptr);
    }
    EXPECT_EQ(jobs, 2);
    // One lookup per natural-key table, not per row.
    EXPECT_EQ(countLogged(1, "Executing <SELECT project.name FROM "), 1);
    EXPECT_EQ(countLogged(1, "Executing <SELECT reel.name FROM "), 1);

    // The column to be replaced has to be a foreign key; job.name exists but refers to no other
    // table.
    err = db.job.exportXml(handle, {{"job.name", {"project.name"}}}, {});
    EXPECT_EQ(err.getMsg(), "Exporting table 'job' to XML failed\n  - Column job.name is not a foreign key");

    // This job has no reel, so its key is reported as 0. It was inserted after J1 and J2, which
    // makes it row 3, counted from 1.
    insert(db.job, db::ColumnList(db.job.name, "orphan", 0));
    TiXmlElement other("other");
    TiXmlHandle otherHandle(&other);
    err = db.job.exportXml(otherHandle, {{"job.reel", {"reel.name"}}}, {});
    EXPECT_EQ(err.getMsg(), "Exporting table 'job' to XML failed\n  - Database inconsistent: In row 3: "
                            "could not resolve job.reel fkey 0 to reel.name");
}

// Covers the opposite direction: the import looks up the readable names and rewrites the elements
// in place, so the results are read from the same XML nodes.
TEST_F(Xml, ImportResolvesAndCreatesReferencedRows)
{
    const int p1 = insert(db.project, db::ColumnList(db.project.name, "P1", 0));
    const int r1 = insert(db.reel, db::ColumnList(db.reel.name, "R1", 0).add(db.reel.project, p1));
    TiXmlDocument doc;
    doc.Parse("<root>\n"
              "<job name=\"J1\" project=\"P1\" reel=\"R1\"/>\n"
              "<job name=\"J2\" project=\"P1\" reel=\"R1\"/>\n"
              "<job name=\"J3\" project=\"P1\" reel=\"R2\"/>\n"
              "</root>\n");
    ASSERT_FALSE(doc.Error());
    TiXmlElement* first = doc.RootElement()->FirstChildElement("job");

    logged.clear();
    // With an empty key map there is nothing to resolve, so the import succeeds and the attribute
    // keeps the text R1.
    ASSERT_FALSE(db.job.importXml(TiXmlHandle(first), {}).isError());
    EXPECT_STREQ(first->Attribute("reel"), "R1");
    EXPECT_EQ(countLogged(8, "Imported table job in "), 1);

    logged.clear();
    ErrorValue err = db.job.importXml(TiXmlHandle(first), {{"job.reel", {"project.name", "reel.name"}}});
    ASSERT_FALSE(err.isError()) << err.getMsg();
    TiXmlElement* second = first->NextSiblingElement("job");
    TiXmlElement* third = second->NextSiblingElement("job");
    // J1 and J2 name the same existing reel, so both get its numeric key. The project attribute
    // served only to find the reel and is gone afterwards.
    EXPECT_STREQ(first->Attribute("reel"), std::to_string(r1).c_str());
    EXPECT_STREQ(second->Attribute("reel"), std::to_string(r1).c_str());
    EXPECT_EQ(first->Attribute("project"), nullptr);
    // Three jobs cause three lookups, although the first two ask for the same pair of names; the
    // export above needs only one per table.
    EXPECT_EQ(countLogged(1, "Executing <SELECT DISTINCT * FROM project,reel WHERE "), 3);

    // R2 was missing: P1 exists (duplicate key), so the new reel gets P1's key.
    EXPECT_EQ(countLogged(16, "Added new reel record "), 1);
    EXPECT_EQ(countLogged(16, "Added new project record "), 0);
    // Reads the reel back from the database to show that R2 was stored once, hangs on the existing
    // project, and has the key now written in the third job.
    db::Condition r2(db.reel.name);
    r2.equals("R2");
    db::ResultSet* rs = db.execute(db::Select().all(db.reel).where(r2));
    ASSERT_EQ(rs->rowCount(), 1u);
    EXPECT_EQ(rs->getRow(0)->getData(db.reel.project), p1);
    EXPECT_STREQ(third->Attribute("reel"), std::to_string(rs->getRow(0)->getData(db.reel.pkey)).c_str());
}

// Checks that an import reports a bad key map or an incomplete element through its return value,
// with the text that a user would see.
TEST_F(Xml, ImportErrors)
{
    TiXmlDocument doc;
    doc.Parse("<root>\n<job name=\"J1\" reel=\"R1\"/>\n\n<job name=\"J2\"/>\n</root>\n");
    TiXmlElement* first = doc.RootElement()->FirstChildElement("job");
    ErrorValue err = db.job.importXml(TiXmlHandle(first), {{"job.reel", {"reel.name"}}});
    EXPECT_EQ(err.getMsg(), "4: No attribute reel found");
    err = db.job.importXml(TiXmlHandle(first), {{"job.nothing", {"reel.name"}}});
    EXPECT_EQ(err.getMsg(), "Importing table 'job' from XML failed\n  - Column job.nothing not found");
    // A path follows foreign keys in their own direction. A reel points to a project, but project
    // has no foreign key, so no path leads from it to reel.name.
    err = db.project.importXml(TiXmlHandle(first), {{"project.name", {"reel.name"}}});
    EXPECT_EQ(err.getMsg(),
              "Importing table 'project' from XML failed\n  - No path from project.name to reel.name found");
    // Unlike the export, an import from a handle without a node succeeds, even with a key map
    // given.
    EXPECT_FALSE(
        db.job.importXml(TiXmlHandle(static_cast<TiXmlNode*>(nullptr)), {{"job.reel", {"reel.name"}}}).isError());
}

TEST_F(Xml, KeyMapErrors)
{
    const int p1 = insert(db.project, db::ColumnList(db.project.name, "P1", 0));
    const int r1 = insert(db.reel, db::ColumnList(db.reel.name, "R1", 0).add(db.reel.project, p1));
    // The second reel under P1 makes the project name ambiguous for the import further down.
    insert(db.reel, db::ColumnList(db.reel.name, "R2", 0).add(db.reel.project, p1));
    insert(db.job, db::ColumnList(db.job.name, "J1", 0).add(db.job.reel, r1));

    TiXmlElement root("root");
    TiXmlHandle handle(&root);
    const std::string head = "Exporting table 'job' to XML failed\n  - ";
    // Each entry pairs a key map with the end of its message: a column that does not exist, a
    // table that cannot be reached, and an integer column, whose type is not supported as a
    // natural key.
    const std::vector<std::pair<std::map<std::string, std::vector<std::string>>, std::string>> exports = {
        {{{"job.reel", {"reel.nothing"}}}, "Column reel.nothing not found"},
        {{{"job.reel", {"nowhere.name"}}}, "No path from job.reel to nowhere.name found"},
        {{{"job.reel", {"reel.project"}}}, "internal error: unsupported data type int of column reel.project"},
    };
    for (const auto& e : exports)
        EXPECT_EQ(db.job.exportXml(handle, e.first, {}).getMsg(), head + e.second);
    // None of the failed exports left an element behind in the shared root.
    EXPECT_EQ(root.FirstChild(), nullptr);

    // Two reels of P1: the project alone does not name one reel.
    TiXmlDocument doc;
    doc.Parse("<root>\n<job name=\"J5\" project=\"P1\"/>\n</root>\n");
    TiXmlElement* first = doc.RootElement()->FirstChildElement("job");
    ErrorValue err = db.job.importXml(TiXmlHandle(first), {{"job.reel", {"project.name"}}});
    EXPECT_EQ(err.getMsg(), "Error while importing table job\n  - Database inconsistent: In row 2: "
                            "Multiple entries project.name=P1  found");
    err = db.job.importXml(TiXmlHandle(first), {{"job.reel", {"project.nothing"}}});
    EXPECT_EQ(err.getMsg(), "Importing table 'job' from XML failed\n  - Column project.nothing not found");

    // A key map that names only the far table still joins through the reel table.
    const int p2 = insert(db.project, db::ColumnList(db.project.name, "P2", 0));
    // R3 is the only reel of P2, so here the project name alone is enough to pick one.
    const int r3 = insert(db.reel, db::ColumnList(db.reel.name, "R3", 0).add(db.reel.project, p2));
    // Reuses the element of the failed imports. It never had a reel attribute, so the one checked
    // below was added by the import.
    first->SetAttribute("project", "P2");
    err = db.job.importXml(TiXmlHandle(first), {{"job.reel", {"project.name"}}});
    ASSERT_FALSE(err.isError()) << err.getMsg();
    EXPECT_STREQ(first->Attribute("reel"), std::to_string(r3).c_str());
}
