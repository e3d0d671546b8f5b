// The first-start rows and the default processing on real SQLite files.
#include "gui/app/ZrFirstStart.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Written out here, not taken from versionName(), so that a change of that function's text fails
// the tests that compare with it.
const char* const VersionName = "ZRC_GUI 1.0.0.b30 Tressowald";

// Gives each test a database of its own: GoogleTest builds a new fixture object per test, so rows
// written or tables renamed in one test never reach the next.
class FirstStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs with a null
        // database pointer because the directory could not be made.
        ASSERT_TRUE(dir.isValid());
        credentials.reset(new Zr::ZrCredentials(dir.path() + QStringLiteral("/ZRC_GUI.sqlite"), QString(), QString(),
                                                QString(), 0, 1));
        database = credentials->getDBConnection();
    }

    // The query runs through a zrjob copied from the fixture's, while the table to count may be a
    // member of the fixture's own object. Rows written through the one are seen through the other.
    int count(const dbintern::Table& table)
    {
        db::zrjob copy(*database);
        return copy.execute(db::SelectCount(table));
    }

    // Declared before the credentials and so destroyed after them: the directory is removed only
    // once the object that was given the path in it is gone.
    QTemporaryDir dir;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    // Obtained from the credentials and not deleted here; it is null until SetUp has run.
    db::zrjob* database = nullptr;
};

// Names of the direct param children in document order. Repeated names are kept, which the colour
// decision list's check below relies on.
std::vector<std::string> paramNames(TiXmlElement* node)
{
    std::vector<std::string> names;
    for (TiXmlElement* p = node->FirstChildElement("param"); p; p = p->NextSiblingElement("param"))
        names.push_back(p->Attribute("name"));
    return names;
}
} // namespace

TEST(FirstStart, VersionName)
{
    EXPECT_EQ(QString::fromLatin1(VersionName), ZrFirstStart::versionName());
}

// The first call must fill all four tables and link the rows by key; the second, on the same file,
// must leave everything as it is.
TEST_F(FirstStartTest, WritesTheFourRowsOnce)
{
    // Counts the runs of the callback: one for the start that writes, none for the start that
    // finds its rows.
    int announced = 0;
    bool written = false;
    ASSERT_FALSE(ZrFirstStart::writeFirstStartRows(
                     *database, [&announced]() { ++announced; }, &written)
                     .isError());
    EXPECT_TRUE(written);
    EXPECT_EQ(1, announced);
    EXPECT_EQ(1, count(database->project));
    EXPECT_EQ(1, count(database->reel));
    EXPECT_EQ(1, count(database->processing));
    EXPECT_EQ(1, count(database->job));

    db::zrjob copy(*database);
    db::Select projects(false);
    projects.all(copy.project);
    db::ResultSet* project = copy.execute(projects);
    // Fatal, because row 0 is read straight after.
    ASSERT_EQ(1u, project->rowCount());
    const int projectKey = project->getRow(0)->getData(copy.project.pkey);
    EXPECT_EQ(VersionName, std::string(project->getRow(0)->getData(copy.project.projectname)));

    db::Select reels(false);
    reels.all(copy.reel);
    db::ResultSet* reel = copy.execute(reels);
    EXPECT_EQ(VersionName, std::string(reel->getRow(0)->getData(copy.reel.reelname)));
    // Links are compared with the keys just read, not with a fixed number, so the test does not
    // depend on how the database hands out keys.
    EXPECT_EQ(projectKey, static_cast<int>(reel->getRow(0)->getData(copy.reel.project)));
    const int reelKey = reel->getRow(0)->getData(copy.reel.pkey);

    db::Select processings(false);
    processings.all(copy.processing);
    db::ResultSet* processing = copy.execute(processings);
    EXPECT_EQ(VersionName, std::string(processing->getRow(0)->getData(copy.processing.name)));
    // The stored text must equal the built-in default byte for byte, so nothing may reformat the
    // XML on its way into the row.
    EXPECT_EQ(std::string(ZrFirstStart::processingXml),
              std::string(processing->getRow(0)->getData(copy.processing.data)));
    const int processingKey = processing->getRow(0)->getData(copy.processing.pkey);

    db::Select jobs(false);
    jobs.all(copy.job);
    db::ResultSet* job = copy.execute(jobs);
    EXPECT_EQ(VersionName, std::string(job->getRow(0)->getData(copy.job.name)));
    EXPECT_EQ(reelKey, static_cast<int>(job->getRow(0)->getData(copy.job.reel)));
    EXPECT_EQ(processingKey, static_cast<int>(job->getRow(0)->getData(copy.job.processing)));

    // The back end keeps one result set at a time: every value above was read before the next query.
    // A second start of the same version writes nothing.
    ASSERT_FALSE(ZrFirstStart::writeFirstStartRows(
                     *database, [&announced]() { ++announced; }, &written)
                     .isError());
    // The flag was still true from the first call, so false here shows that the second call set it
    // itself.
    EXPECT_FALSE(written);
    EXPECT_EQ(1, announced);
    EXPECT_EQ(1, count(database->job));
}

// A project row bearing the version's name is enough to stop the writing, even with no reel,
// processing or job beside it: the job table stays empty.
TEST_F(FirstStartTest, ExistingProjectOfTheVersionWritesNothing)
{
    {
        db::zrjob copy(*database);
        copy.executeSql(std::string("INSERT INTO project (projectname) VALUES ('") + VersionName + "')");
    }
    // Starts as true, so that a call which leaves the flag alone fails the test.
    bool written = true;
    ASSERT_FALSE(ZrFirstStart::writeFirstStartRows(*database, {}, &written).isError());
    EXPECT_FALSE(written);
    EXPECT_EQ(1, count(database->project));
    EXPECT_EQ(0, count(database->job));
}

// The set is written whole or not at all. A project row left behind by a failed start would make
// the next start write nothing, as the test above shows, and the job would be missing for good.
TEST_F(FirstStartTest, FailedSetIsTakenBackAndWrittenWholeNextTime)
{
    {
        db::zrjob copy(*database);
        // With the table renamed away the job row cannot be written, which makes the set fail
        // without touching the code under test.
        copy.executeSql("ALTER TABLE job RENAME TO job_away");
    }
    bool written = true;
    const ErrorValue error = ZrFirstStart::writeFirstStartRows(*database, {}, &written);
    EXPECT_TRUE(error.isError());
    EXPECT_FALSE(written);
    EXPECT_EQ(0, count(database->project));
    EXPECT_EQ(0, count(database->reel));
    EXPECT_EQ(0, count(database->processing));
    {
        db::zrjob copy(*database);
        copy.executeSql("ALTER TABLE job_away RENAME TO job");
    }
    // This call writes rows with an empty callback, so the announcement is optional even when
    // there is something to announce.
    ASSERT_FALSE(ZrFirstStart::writeFirstStartRows(*database, {}, &written).isError());
    EXPECT_TRUE(written);
    EXPECT_EQ(1, count(database->project));
    EXPECT_EQ(1, count(database->reel));
    EXPECT_EQ(1, count(database->processing));
    EXPECT_EQ(1, count(database->job));
}

TEST(DefaultProcessing, Sections)
{
    TiXmlDocument document;
    document.Parse(ZrFirstStart::processingXml);
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    TiXmlElement* root = document.RootElement();
    ASSERT_TRUE(root);
    EXPECT_STREQ("ip", root->Value());
    std::vector<std::string> sections;
    for (TiXmlElement* s = root->FirstChildElement(); s; s = s->NextSiblingElement())
        sections.push_back(s->Value());
    // Comparing the whole list checks the order too, and that no further section has crept in.
    EXPECT_EQ((std::vector<std::string>{"ipgraph", "ipgui", "ipmastercontrol", "output"}), sections);
    EXPECT_STREQ("1.0", root->FirstChildElement("ipgraph")->Attribute("version"));
    EXPECT_STREQ("1.0", root->FirstChildElement("ipgui")->Attribute("version"));
    EXPECT_STREQ("1.0", root->FirstChildElement("ipmastercontrol")->Attribute("version"));
    // FirstChild counts text and XML comments as well as elements, so the output section must be
    // entirely empty.
    EXPECT_EQ(nullptr, root->FirstChildElement("output")->FirstChild());

    struct Node
    {
        const char* id;
        const char* type;
        const char* version;
        // The id of the node whose output feeds this one; null for the source, which must have no
        // connection.
        const char* parent;
    };
    // In document order, which is not the order of the picture's path. Followed by parent, one
    // branch runs SingleFileIn, PrinterLights, ToneMapCurve, Saturation, GammaCurveV3,
    // ColorDecisionList; the other runs from the same SingleFileIn through ToneMapNoLook and
    // SaturationMatrixNoLook to GammaCurveNoLook.
    const Node expected[] = {
        {"{7ab83e76-b1ca-497a-8163-581fcb97fa48}", "GammaCurveV3", "1.0.0.2", "Saturation"},
        {"Saturation", "SaturationMatrix", "1.0.0.0", "ToneMapCurve"},
        {"PrinterLights", "PrinterLights", "1.0.0.0", "{e47a7ede-d76e-452e-9b15-e27526a922e8}"},
        {"ColorDecisionList", "ColorDecisionListZRC", "1.0.0.0", "{7ab83e76-b1ca-497a-8163-581fcb97fa48}"},
        {"ToneMapCurve", "ToneMapCurveV3", "1.0.0.1", "PrinterLights"},
        {"{e47a7ede-d76e-452e-9b15-e27526a922e8}", "SingleFileIn", "1.0.0.6", nullptr},
        {"ToneMapNoLook", "ToneMapCurveV3", "1.0.0.1", "{e47a7ede-d76e-452e-9b15-e27526a922e8}"},
        {"SaturationMatrixNoLook", "SaturationMatrix", "1.0.0.0", "ToneMapNoLook"},
        {"GammaCurveNoLook", "GammaCurveV3", "1.0.0.2", "SaturationMatrixNoLook"}};
    int index = 0;
    for (TiXmlElement* node = root->FirstChildElement("ipgraph")->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node"), ++index)
    {
        // Stops at a tenth node before the table is read past its end; too few nodes are caught by
        // the count after the loop.
        ASSERT_LT(index, 9);
        const Node& e = expected[index];
        EXPECT_STREQ(e.id, node->Attribute("id"));
        EXPECT_STREQ(e.type, node->Attribute("type"));
        EXPECT_STREQ(e.version, node->Attribute("version"));
        TiXmlElement* connection = node->FirstChildElement("connection");
        if (e.parent)
        {
            ASSERT_TRUE(connection) << e.id;
            EXPECT_STREQ(e.parent, connection->Attribute("parent"));
            EXPECT_STREQ("out", connection->Attribute("outport"));
            EXPECT_STREQ("in", connection->Attribute("inport"));
        }
        else
        {
            EXPECT_EQ(nullptr, connection);
        }
        const std::vector<std::string> names = paramNames(node);
        // The render mode is the last parameter but one. For the colour decision list with its 23
        // names that is index 21, followed by "disable".
        EXPECT_EQ("rendermode", names[names.size() - 2]) << e.id;
    }
    EXPECT_EQ(9, index);

    // The fourth node, the same one as expected[3]; a node inserted before it in the default XML
    // shifts this walk.
    TiXmlElement* cdl = root->FirstChildElement("ipgraph")
                            ->FirstChildElement("node")
                            ->NextSiblingElement("node")
                            ->NextSiblingElement("node")
                            ->NextSiblingElement("node");
    const std::vector<std::string> cdlNames = paramNames(cdl);
    // redSaturation and greenSaturation each stand twice in the default XML, and the check holds
    // both places: removing the repeats fails it.
    EXPECT_EQ((std::vector<std::string>{"applySaturation", "blueOffset",  "bluePower",       "redSaturation",
                                        "blueSaturation",  "blueSlope",   "greenSaturation", "cdlFile",
                                        "globalOffset",    "greenOffset", "greenPower",      "greenSaturation",
                                        "greenSlope",      "redOffset",   "redPower",        "redSaturation",
                                        "redSlope",        "setRgbSlope", "setRgbOffset",    "setRgbPower",
                                        "sourceMode",      "rendermode",  "disable"}),
              cdlNames);

    int placed = 0;
    int exported = 0;
    // TinyXML compares names by case: the graph section uses "node", this one "Node". Only six of
    // the nine graph nodes have an entry here.
    for (TiXmlElement* node = root->FirstChildElement("ipgui")->FirstChildElement("Node"); node;
         node = node->NextSiblingElement("Node"))
    {
        ++placed;
        if (TiXmlElement* e = node->FirstChildElement("Export"))
        {
            ++exported;
            EXPECT_STREQ("default", e->Attribute("view"));
        }
    }
    EXPECT_EQ(6, placed);
    EXPECT_EQ(4, exported);
    // An element named Comment, not an XML comment, which FirstChildElement would pass over.
    EXPECT_TRUE(root->FirstChildElement("ipgui")->FirstChildElement("Comment"));
    EXPECT_TRUE(root->FirstChildElement("ipmastercontrol")->FirstChildElement("Comment"));
}
