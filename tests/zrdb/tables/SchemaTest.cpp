// The schema that the table classes describe: columns, keys, defaults, comments, indexes, and
// the layout that the library creates from them on both back ends.
#include "../support/ZrdbTest.h"

#include <map>

using namespace zrtest;

namespace
{

// One line per column: name, kind, length, key, nullability, default, comment, items.
std::string signature(const dbintern::Column& c)
{
    std::string type = c.type();
    if (c.isBinary())
        type += " binary";
    std::string key = c.isPrimaryKey() ? "primary" : c.isUniqueKey() ? "unique" : "-";
    if (c.usesSequence())
        key += " sequence";
    std::string s = c.name(false) + " " + type + " " + std::to_string(c.length()) + " " + key + " " +
                    (c.canBeNull() ? "null" : "not null") + " default=\"" + c.defaultValue() + "\" comment=\"" +
                    c.comment() + "\"";
    if (const auto* e = dynamic_cast<const dbintern::EnumColumn*>(&c))
    {
        std::string items;
        for (const std::string& item : e->items)
            items += (items.empty() ? "" : ",") + item;
        s += " [" + items + "]";
        EXPECT_EQ(e->itemCount(), static_cast<int>(e->items.size())) << c.name(false);
    }
    return s;
}

const std::map<std::string, std::vector<std::string>> expectedColumns = {
    {"aims",
     {
         "aims.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "aims.name string 255 unique not null default=\"\" comment=\"\"",
         "aims.DminRed double 0 - not null default=\"0\" comment=\"\"",
         "aims.DminGreen double 0 - not null default=\"0\" comment=\"\"",
         "aims.DminBlue double 0 - not null default=\"0\" comment=\"\"",
         "aims.DmaxRed double 0 - not null default=\"0\" comment=\"\"",
         "aims.DmaxGreen double 0 - not null default=\"0\" comment=\"\"",
         "aims.DmaxBlue double 0 - not null default=\"0\" comment=\"\"",
     }},
    {"filmstocks",
     {
         "filmstocks.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "filmstocks.name string 255 unique not null default=\"\" comment=\"name of the film stock\"",
     }},
    {"geometry",
     {
         "geometry.pkey int 11 primary sequence not null default=\"\" comment=\"\"",
         "geometry.name string 255 unique not null default=\"\" comment=\"\"",
         "geometry.perfsperframe int 10 - not null default=\"4\" comment=\"Number of perfs per frame\"",
         "geometry.perfpitch enum 0 - not null default=\"neg\" comment=\"distance between two perfs \" [neg,print]",
         "geometry.vcenter enum 0 - not null default=\"acadright\" comment=\"position of image center in mm.\" "
         "[fullap,acadleft,acadright]",
         "geometry.filmimagewidth double 0 - not null default=\"21.936\" comment=\"width of the recorded image in "
         "mm.\"",
         "geometry.htrim int 10 - not null default=\"0\" comment=\"moves the horizontal image position by htrim pixels "
         "\"",
         "geometry.vtrim int 10 - not null default=\"0\" comment=\"moves the vertical image position by vtrim pixels "
         "\"",
         "geometry.pitch double 0 - not null default=\"12\" comment=\"pitch of the laser spot in microns\"",
         "geometry.readonly int 11 - not null default=\"0\" comment=\"record neither be changed nor deleted\"",
     }},
    {"job",
     {
         "job.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "job.name string 255 - not null default=\"\" comment=\"the job name\"",
         "job.reel int 10 - not null default=\"0\" comment=\"key into the reel table. The project is part of the reel "
         "record.\"",
         "job.nrinreel int 10 - not null default=\"0\" comment=\"\"",
         "job.prewind int 11 - not null default=\"0\" comment=\"\"",
         "job.windonly int 1 - not null default=\"0\" comment=\"on/off flag for wind only jobs\"",
         "job.perfsperframe int 1 - not null default=\"0\" comment=\"perfs per frame for wind jobs\"",
         "job.sequence string 255 - null default=\"\" comment=\"image sequence name (e.g. "
         "/images/aqua/aqua_2k_####.dpx)\"",
         "job.logpath string 255 - null default=\"\" comment=\"\"",
         "job.userdata string 255 - null default=\"\" comment=\"\"",
         "job.startframe int 10 - not null default=\"0\" comment=\"first frame number\"",
         "job.endframe int 10 - not null default=\"0\" comment=\"last frame number\"",
         "job.holdframes int 10 - not null default=\"1\" comment=\"repeat each frame holdframe times\"",
         "job.incframes int 10 - not null default=\"1\" comment=\"increment of frame number \"",
         "job.processing int 10 - not null default=\"1\" comment=\"key into the image processing configruation table\"",
         "job.geometry int 10 - not null default=\"1\" comment=\"key into the recorder geometry table\"",
         "job.scriptonstart string 65535 - null default=\"\" comment=\"filename of job start script\"",
         "job.scriptonend string 65535 - null default=\"\" comment=\"filename of job end script\"",
         "job.scriptonframe string 65535 - null default=\"\" comment=\"filename of frame script\"",
         "job.scriptonerror string 65535 - null default=\"\" comment=\"filename of on-error script\"",
         "job.scriptenvironment string 65535 - null default=\"\" comment=\"optional addition environment variables for "
         "scripts\"",
         "job.scriptonstartactive int 1 - not null default=\"0\" comment=\"on/off flag for the job start script\"",
         "job.scriptonendactive int 1 - not null default=\"0\" comment=\"on/off flag for the job end script\"",
         "job.scriptonframeactive int 1 - not null default=\"0\" comment=\"on/off flag for the frame script\"",
         "job.scriptonerroractive int 1 - not null default=\"0\" comment=\"on/off flag for the on-error script\"",
         "job.slateactive int 1 - not null default=\"0\" comment=\"slate on/off flag\"",
         "job.slatetemplate int 10 - not null default=\"0\" comment=\"key into the slate template table\"",
         "job.slateversion string 255 - null default=\"\" comment=\"user info for slate: accounting version number, or "
         "arbitrary information\"",
         "job.slateoperator string 255 - null default=\"\" comment=\"user info for slate: operators name\"",
         "job.slatenotes string 255 - null default=\"\" comment=\"user info: additional arbitrary notes\"",
         "job.slateholdframes int 10 - not null default=\"1\" comment=\"reapeat the slate holdslateframes times\"",
         "job.slatepostwind int 11 - not null default=\"0\" comment=\"number of frames to wind after slate\"",
         "job.calibrationautoselectactive int 1 - not null default=\"1\" comment=\"flag for the calibration auto "
         "selection scheme\"",
         "job.calibrationaim int 10 - not null default=\"1\" comment=\"key into the calibration aim table\"",
         "job.calibrationlab int 10 - not null default=\"1\" comment=\"key into the film lab table\"",
         "job.calibrationfilm int 10 - not null default=\"1\" comment=\"key into the film stock table\"",
         "job.calibrationlut string 65535 - null default=\"\" comment=\"name of calibration lut (if auto select is "
         "inactive)\"",
         "job.nfailed int 10 - not null default=\"0\" comment=\"number of times the job failed\"",
         "job.nsuccess int 10 - not null default=\"0\" comment=\"number of times the job succeded\"",
         "job.oninputerror enum 0 - not null default=\"quitshoot\" comment=\"what to do when an input error occurs\" "
         "[quitshoot,skipjob,skipframe]",
         "job.onoutputerror enum 0 - not null default=\"quitshoot\" comment=\"what to do when an output error occurs\" "
         "[quitshoot,skipjob,repeatjob]",
         "job.windoninputerror int 10 - not null default=\"0\" comment=\"\"",
         "job.windonoutputerror int 10 - not null default=\"0\" comment=\"\"",
         "job.intermedpositive int 1 - not null default=\"0\" comment=\"Recording option: intermediate positive\"",
         "job.waitforfile int 1 - not null default=\"0\" comment=\"Wait for file\"",
     }},
    {"joblog",
     {
         "joblog.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "joblog.time datetime 0 - null default=\"\" comment=\"timestamp of this entry\"",
         "joblog.machine string 255 - not null default=\"\" comment=\"\"",
         "joblog.jobname string 255 - not null default=\"\" comment=\"\"",
         "joblog.reelname string 255 - not null default=\"\" comment=\"\"",
         "joblog.projectname string 255 - not null default=\"\" comment=\"\"",
         "joblog.queuename string 255 - null default=\"\" comment=\"name of the queue or null if job was dragged from "
         "job pane\"",
         "joblog.queuecatalogname string 255 - null default=\"\" comment=\"name of the queuecatalog or null if job was "
         "dragged from job pane\"",
         "joblog.job int 10 - not null default=\"0\" comment=\"pkey of the job entry\"",
         "joblog.currentframe int 10 - not null default=\"0\" comment=\"first frame number\"",
         "joblog.totalframes int 10 - not null default=\"0\" comment=\"total frame numbers\"",
         "joblog.queueitem int 10 - null default=\"\" comment=\"pkey of the queue entry\"",
         "joblog.status string 255 - not null default=\"\" comment=\"ok or error or stopped by user\"",
         "joblog.error string 65535 - null default=\"\" comment=\"error information\"",
         "joblog.settings string 1 - not null default=\"\" comment=\"compressed XML containing all job setting\"",
     }},
    {"laboratories",
     {
         "laboratories.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "laboratories.name string 255 unique not null default=\"\" comment=\"name of the film lab\"",
     }},
    {"processing",
     {
         "processing.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "processing.name string 255 unique not null default=\"\" comment=\"name of the image processing setting\"",
         "processing.data string 65535 - not null default=\"\" comment=\"image processing setup (XML)\"",
         "processing.persistent int 11 - not null default=\"0\" comment=\"Cannot be deleted\"",
         "processing.istemplate int 11 - not null default=\"0\" comment=\"setting is a template\"",
     }},
    {"project",
     {
         "project.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "project.projectname string 255 unique not null default=\"\" comment=\"\"",
         "project.hide int 1 - not null default=\"0\" comment=\"\"",
     }},
    {"reel",
     {
         "reel.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "reel.reelname string 255 - not null default=\"\" comment=\"\"",
         "reel.project int 10 - not null default=\"0\" comment=\"\"",
         "reel.nrinproject int 10 - not null default=\"0\" comment=\"\"",
     }},
};

} // namespace

TEST(Schema, ColumnsOfEveryTable)
{
    TableDb db(DbSqlite, "zrjob");
    ASSERT_EQ(db.tables().size(), expectedColumns.size());
    for (const auto& entry : db.tables())
    {
        const dbintern::Table& table = *entry.second;
        auto expected = expectedColumns.find(entry.first);
        ASSERT_NE(expected, expectedColumns.end()) << entry.first;
        std::vector<std::string> actual;
        for (const dbintern::Column* c : table.columns)
        {
            actual.push_back(signature(*c));
            EXPECT_EQ(&c->table(), &table) << c->name(false);
        }
        EXPECT_EQ(actual, expected->second) << entry.first;
    }
}

TEST(Schema, TableCommentsAndNamedIndexes)
{
    TableDb db(DbSqlite, "zrjob");
    for (const auto& entry : db.tables())
        EXPECT_EQ(entry.second->comment(), entry.first == "processing" ? "image processing settings" : "")
            << entry.first;

    ASSERT_EQ(db.job.indexes.size(), 1u);
    EXPECT_FALSE(db.job.indexes["new_index"].first);
    EXPECT_EQ(db.job.indexes["new_index"].second, (std::vector<dbintern::Column*>{&db.job.name, &db.job.reel}));
    ASSERT_EQ(db.reel.indexes.size(), 1u);
    EXPECT_TRUE(db.reel.indexes["new_index"].first);
    EXPECT_EQ(db.reel.indexes["new_index"].second,
              (std::vector<dbintern::Column*>{&db.reel.reelname, &db.reel.project}));
    for (const dbintern::Table* t : std::vector<const dbintern::Table*>{
             &db.aims, &db.filmstocks, &db.geometry, &db.joblog, &db.laboratories, &db.processing, &db.project})
        EXPECT_TRUE(t->indexes.empty()) << t->name();

    // Column members in column order, the key first; the column list links neighbours.
    EXPECT_EQ(db.job.columns.front(), &db.job.pkey);
    EXPECT_EQ(db.job.columns.back(), &db.job.waitforfile);
    EXPECT_EQ(db.job.pkey.nextColumn(), &db.job.name);
    EXPECT_EQ(db.job.primaryKeys, (std::vector<dbintern::Column*>{&db.job.pkey}));
}

TEST(Schema, EveryKeyColumnOwnsItsOwnSequence)
{
    TableDb a(DbSqlite, "zrjob");
    TableDb b(DbSqlite, "zrjob");
    EXPECT_TRUE(a.job.pkey.usesSequence());
    EXPECT_STREQ(a.job.pkey.sequenceName(), "auto_increment");
    EXPECT_FALSE(a.job.reel.usesSequence());
    EXPECT_TRUE(b.reel.pkey.usesSequence());
}

TEST_P(Tables, LayoutIsCreatedFromTheTableObjects)
{
    dal::DalBase::DataBaseLayout layout = db().dataBaseLayout();
    EXPECT_EQ(layout.tables.size(), db().tables().size());
    for (const auto& entry : db().tables())
    {
        auto stored = std::find(layout.tables.begin(), layout.tables.end(), entry.first);
        ASSERT_NE(stored, layout.tables.end()) << entry.first;
        ASSERT_EQ(stored->columns.size(), entry.second->columns.size()) << entry.first;
        for (size_t i = 0; i < stored->columns.size(); ++i)
            EXPECT_EQ(stored->columns[i].name, entry.second->columns[i]->name(true)) << entry.first;
    }
    if (isSqlite())
    {
        auto definition = [&](const std::string& table)
        {
            db::ResultSet* rs =
                db().executeSql("SELECT sql FROM sqlite_master WHERE type='table' AND name='" + table + "'");
            return boost::any_cast<std::string>(*rs->getRow(0)->findCell("sqlite_master.sql"));
        };
        EXPECT_NE(definition("reel").find("CONSTRAINT new_index UNIQUE (reelname,project) ON CONFLICT FAIL"),
                  std::string::npos);
        EXPECT_EQ(definition("job").find("new_index"), std::string::npos);
        EXPECT_NE(definition("processing").find("name CHAR(255) NOT NULL UNIQUE"), std::string::npos)
            << definition("processing");
    }
    else
    {
        db::ResultSet* rs = db().executeSql(
            "SELECT CONCAT(TABLE_NAME, ' ', NON_UNIQUE, ' ', COLUMN_NAME) AS k FROM information_schema.STATISTICS "
            "WHERE TABLE_SCHEMA='" +
            backend->databaseName() + "' AND INDEX_NAME='new_index' ORDER BY TABLE_NAME, SEQ_IN_INDEX");
        std::vector<std::string> keys;
        for (unsigned int i = 0; i < rs->rowCount(); ++i)
            keys.push_back(boost::any_cast<std::string>(*rs->getRow(i)->findCell(".k")));
        EXPECT_EQ(keys, (std::vector<std::string>{"job 1 name", "job 1 reel", "reel 0 reelname", "reel 0 project"}));
        rs = db().executeSql("SELECT CONCAT(TABLE_COLLATION) AS c FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                             backend->databaseName() + "'");
        ASSERT_EQ(rs->rowCount(), db().tables().size());
        for (unsigned int i = 0; i < rs->rowCount(); ++i)
            EXPECT_EQ(boost::any_cast<std::string>(*rs->getRow(i)->findCell(".c")), "utf8mb4_bin");
    }
}
