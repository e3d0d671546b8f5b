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
    // The pieces are joined in a fixed order with single blanks, because the result is compared as
    // a whole string with the entries of expectedColumns. A change to the wording or the spacing
    // here means changing those entries too.
    std::string type = c.type();
    // The marker separates raw data from text of the same kind and length.
    // recorderstatus.thumbnaildata reads "string binary 65535", while processing.data reads
    // "string 65535".
    if (c.isBinary())
        type += " binary";
    // The primary test comes first, so a column that reported both properties would be shown as
    // primary. A column with neither gets "-", which keeps the number of fields the same for plain
    // columns.
    std::string key = c.isPrimaryKey() ? "primary" : c.isUniqueKey() ? "unique" : "-";
    // The sequence word is added to whatever key word was chosen. job.pkey gives "primary
    // sequence", while categories.pkey gives just "primary" and has a default of 0 instead.
    if (c.usesSequence())
        key += " sequence";
    // name(false) returns the name with its table in front, such as "aims.pkey", so a failure
    // message shows where the column belongs. Default and comment stand in quotes, which makes an
    // empty value and a trailing blank visible, as in "distance between two perfs ".
    std::string s = c.name(false) + " " + type + " " + std::to_string(c.length()) + " " + key + " " +
                    (c.canBeNull() ? "null" : "not null") + " default=\"" + c.defaultValue() + "\" comment=\"" +
                    c.comment() + "\"";
    // The pointer form of dynamic_cast gives null for other column kinds, so they skip the block
    // and end after the comment. The reference form would throw for them instead.
    if (const auto* e = dynamic_cast<const dbintern::EnumColumn*>(&c))
    {
        // Collects the enum values in declaration order. Since the finished text is compared
        // literally, swapping two values fails the test just as a missing value does.
        std::string items;
        // The comma is put in front of an item once something has been collected, so there is none
        // at the start or the end. For geometry.perfpitch the text grows from "neg" to
        // "neg,print".
        for (const std::string& item : e->items)
            items += (items.empty() ? "" : ",") + item;
        // The brackets are added after the comment field, so the perfpitch line ends in
        // comment="distance between two perfs " [neg,print].
        s += " [" + items + "]";
        // Checks that the reported count agrees with the list itself. It has to be an EXPECT: a
        // fatal ASSERT returns without a value and does not compile in a function that returns a
        // string. The cast avoids comparing a signed with an unsigned number.
        EXPECT_EQ(e->itemCount(), static_cast<int>(e->items.size())) << c.name(false);
    }
    // The text is returned even when the count check above has failed, so the caller still
    // compares the complete column list and reports both problems in one run.
    return s;
}

// Expected signatures by table name, with the columns in the order in which the table object lists
// them. The order matters, because the whole vector is compared. Long entries are split into
// adjacent literals that the compiler joins, so a comma forgotten between two columns would merge
// them into one entry. In these entries enum, double and datetime columns have length 0, and
// sequence keys have an empty default.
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
    {"categories",
     {
         "categories.pkey int 11 primary not null default=\"0\" comment=\"\"",
         "categories.name string 30 unique not null default=\"\" comment=\"The name of the category as shown in the "
         "GUI\"",
     }},
    {"dbuuid",
     {
         "dbuuid.dbuuid string 255 - not null default=\"\" comment=\"\"",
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
    {"jobcategory",
     {
         "jobcategory.job int 10 primary not null default=\"0\" comment=\"job pkey (foreign key)\"",
         "jobcategory.tmplate int 11 - not null default=\"1\" comment=\"category pkey (foreign key). Not a primary "
         "key, so one job can only be in one category.\"",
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
    {"jobqueue",
     {
         "jobqueue.pkey int 11 primary sequence not null default=\"\" comment=\"\"",
         "jobqueue.name string 255 - null default=\"\" comment=\"\"",
         "jobqueue.queue int 10 - not null default=\"0\" comment=\"queue pkey (foreing key)\"",
         "jobqueue.job int 10 - not null default=\"0\" comment=\"job pkey (foreign key)\"",
         "jobqueue.nrinqueue int 10 - not null default=\"0\" comment=\"\"",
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
    {"processingfilters",
     {
         "processingfilters.pkey int 10 primary sequence not null default=\"\" comment=\"primary key for the "
         "processing filter table.\"",
         "processingfilters.name string 255 - not null default=\"\" comment=\"name of the filter\"",
         "processingfilters.filtertype enum 0 - not null default=\"GENERIC\" comment=\"Describes the filter "
         "characteristics.\" [GENERIC,HIGHPASS,LOWPASS]",
         "processingfilters.comment string 255 - null default=\"\" comment=\"Optional comment to explain the filter.\"",
         "processingfilters.filterdata string 65535 - not null default=\"\" comment=\"filter coefficients and metadata "
         "(XML)\"",
     }},
    {"processinglutpacks3d",
     {
         "processinglutpacks3d.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "processinglutpacks3d.name string 255 - not null default=\"\" comment=\"Name of the lutpack\"",
         "processinglutpacks3d.whitepointmapping string 255 - not null default=\"\" comment=\"String containing the "
         "name of the white point mapping. legal values: 'absolute', 'relative' and 'adapt'\"",
         "processinglutpacks3d.gamutmapping string 255 - not null default=\"\" comment=\"String containing the name of "
         "the gamut mapping. legal values: 'constLmap' and 'constLclip'\"",
         "processinglutpacks3d.recordingcomment string 255 - null default=\"\" comment=\"Comment describing the "
         "recording lut\"",
         "processinglutpacks3d.proofcomment string 255 - null default=\"\" comment=\"Comment describing the proof "
         "lut\"",
         "processinglutpacks3d.previewcomment string 255 - null default=\"\" comment=\"Comment describing the preview "
         "lut\"",
         "processinglutpacks3d.gamutcomment string 255 - null default=\"\" comment=\"Comment describing gamut lut\"",
         "processinglutpacks3d.recordinglut string binary 16777215 - null default=\"\" comment=\"Data of the recording "
         "lut\"",
         "processinglutpacks3d.prooflut string binary 16777215 - null default=\"\" comment=\"Data of the proof lut\"",
         "processinglutpacks3d.previewlut string binary 16777215 - null default=\"\" comment=\"Data of the preview "
         "lut\"",
         "processinglutpacks3d.gamutlut string binary 16777215 - null default=\"\" comment=\"Data of the gamut lut\"",
         "processinglutpacks3d.wpmapcomment string 255 - null default=\"\" comment=\"Comment to whitepointmapping\"",
         "processinglutpacks3d.lutpackcomment string 255 - null default=\"\" comment=\"General comment for the "
         "lutpack\"",
         "processinglutpacks3d.datatype enum 0 - null default=\"INT\" comment=\"Datatype of the LUTs\" [INT,DOUBLE]",
         "processinglutpacks3d.verticesrecording int 10 - null default=\"\" comment=\"Number of vertices in the "
         "recording LUT\"",
         "processinglutpacks3d.scalingrecording int 10 - null default=\"\" comment=\"Scaling value of the recording "
         "LUT\"",
         "processinglutpacks3d.verticesproof int 10 - null default=\"\" comment=\"Number of vertices in the proof\"",
         "processinglutpacks3d.scalingproof int 10 - null default=\"\" comment=\"Scaling value of the proof LUT\"",
         "processinglutpacks3d.verticespreview int 10 - null default=\"\" comment=\"Number of vertices in the preview "
         "LUT\"",
         "processinglutpacks3d.scalingpreview int 10 - null default=\"\" comment=\"Scaling value of the preview LUT\"",
         "processinglutpacks3d.verticesgamut int 10 - null default=\"\" comment=\"Number of vertices in the gamut "
         "LUT\"",
         "processinglutpacks3d.scalinggamut int 10 - null default=\"\" comment=\"Scaling value of the gamut LUT\"",
     }},
    {"processingluts",
     {
         "processingluts.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "processingluts.name string 255 - null default=\"\" comment=\"name of the processing lut\"",
         "processingluts.datatype enum 0 - null default=\"UINT16\" comment=\"datatype of the lut values. Now UINT16 "
         "and DOUBLE, later also every imaginable datatype, that makes sense\" [UINT16,DOUBLE]",
         "processingluts.channels int 10 - not null default=\"0\" comment=\"number of colour channels in lut\"",
         "processingluts.datapoints int 10 - not null default=\"0\" comment=\"number of datatpoints in lut\"",
         "processingluts.lutdata string binary 16777215 - null default=\"\" comment=\"the data of the lut\"",
     }},
    {"processingluts3d",
     {
         "processingluts3d.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "processingluts3d.name string 255 - null default=\"\" comment=\"name of the 3d-LUT\"",
         "processingluts3d.recording int 3 - null default=\"\" comment=\"flag, if the LUT is a recording LUT or not\"",
         "processingluts3d.datatype enum 0 - not null default=\"INT\" comment=\"datatype of the LUT's values\" "
         "[INT,DOUBLE]",
         "processingluts3d.vertices int 10 - null default=\"\" comment=\"number of vertices in 3D-LUT\"",
         "processingluts3d.scaling int 10 - null default=\"\" comment=\"scaling of 3d-LUT\"",
         "processingluts3d.lutdata string binary 16777215 - null default=\"\" comment=\"The data of the 3d-LUT, either "
         "in ASCII or binary\"",
     }},
    {"project",
     {
         "project.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "project.projectname string 255 unique not null default=\"\" comment=\"\"",
         "project.hide int 1 - not null default=\"0\" comment=\"\"",
     }},
    {"queue",
     {
         "queue.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "queue.name string 255 - not null default=\"\" comment=\"the queue name\"",
         "queue.catalog int 10 - not null default=\"0\" comment=\"Key into the jobcatalog table. The queue is part of "
         "the catalog.\"",
         "queue.nrincatalog int 10 - not null default=\"0\" comment=\"\"",
     }},
    {"queuecatalog",
     {
         "queuecatalog.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "queuecatalog.name string 255 unique not null default=\"\" comment=\"name of the queue catalog (group)\"",
         "queuecatalog.hide int 1 - not null default=\"0\" comment=\"\"",
     }},
    {"recorder",
     {
         "recorder.name string 255 primary not null default=\"\" comment=\"Name of the recorder.\"",
         "recorder.paramDbHost string 255 - not null default=\"localhost\" comment=\"\"",
         "recorder.paramDbName string 255 - not null default=\"zrparam\" comment=\"Name of the hardware database. "
         "Default is zrparam.\"",
         "recorder.paramDbPort int 10 - not null default=\"0\" comment=\"\"",
         "recorder.paramDbPwd string 255 - null default=\"\" comment=\"\"",
         "recorder.paramDbUser string 255 - not null default=\"kivobeam\" comment=\"\"",
         "recorder.host string 255 - not null default=\"\" comment=\"Host name the daemon is running on.\"",
         "recorder.port int 10 - not null default=\"9999\" comment=\"TCP port the damon is listening.\"",
         "recorder.version string 255 - null default=\"\" comment=\"Version of the daemon. The daemon updates this "
         "field. If it is null, the daemon has never been started.\"",
     }},
    {"recorderstatus",
     {
         "recorderstatus.currentjob int 10 - null default=\"\" comment=\"pkey (or NULL) of the currently jobqueue "
         "entry\"",
         "recorderstatus.currentqueueitem int 11 - null default=\"\" comment=\"pkey (or NULL) of the current jobqueue "
         "entry\"",
         "recorderstatus.currentjobstarted datetime 0 - null default=\"\" comment=\"timestamp which is updated "
         "whenever current job status in this updated (most simple heartbeat)\"",
         "recorderstatus.daemonstarted datetime 0 - null default=\"\" comment=\"Timestamp which is updated on quill "
         "startup\"",
         "recorderstatus.name string 255 primary not null default=\"\" comment=\"\"",
         "recorderstatus.framecount int 10 - null default=\"0\" comment=\"number of frames already processed\"",
         "recorderstatus.totalcount int 10 - null default=\"\" comment=\"total number of frames in job to be "
         "processed\"",
         "recorderstatus.jobname string 255 - null default=\"\" comment=\"name of the job beeing processed\"",
         "recorderstatus.reelname string 255 - null default=\"\" comment=\"name of the reel with  job beeing "
         "processed\"",
         "recorderstatus.projectname string 255 - null default=\"\" comment=\"name of the project with the reel with "
         "the  job beeing processed\"",
         "recorderstatus.etc int 10 - null default=\"\" comment=\"estimated time to completion of job\"",
         "recorderstatus.heartbeat datetime 0 - null default=\"\" comment=\"\"",
         "recorderstatus.thumbnail string 255 - null default=\"\" comment=\"URL to the currently provided thumbnail\"",
         "recorderstatus.imagex int 10 - null default=\"\" comment=\"X-Offset of the image on the film in microns\"",
         "recorderstatus.imagey int 10 - null default=\"\" comment=\"Y-Offset of the image on the film in microns\"",
         "recorderstatus.imagewidth int 10 - null default=\"\" comment=\"width of the image on the film in microns\"",
         "recorderstatus.intermedx int 10 - null default=\"\" comment=\"X-Offset of the intermedpositive frame in "
         "microns\"",
         "recorderstatus.intermedy int 10 - null default=\"\" comment=\"Y-Offset of the intermedpositive frame in "
         "microns\"",
         "recorderstatus.intermedwidth int 10 - null default=\"\" comment=\"width of the intermedpositive frame on the "
         "film in microns\"",
         "recorderstatus.intermedheight int 10 - null default=\"\" comment=\"height of the intermedpositive frame on "
         "the film in microns\"",
         "recorderstatus.thumbnaildata string binary 65535 - null default=\"\" comment=\"image data of thumbnail\"",
         "recorderstatus.errorstate string 255 - null default=\"ok\" comment=\"Current error state of the job(queue). "
         "Possible values at the moment: 'ok', 'stopped' and 'error'\"",
     }},
    {"reel",
     {
         "reel.pkey int 10 primary sequence not null default=\"\" comment=\"\"",
         "reel.reelname string 255 - not null default=\"\" comment=\"\"",
         "reel.project int 10 - not null default=\"0\" comment=\"\"",
         "reel.nrinproject int 10 - not null default=\"0\" comment=\"\"",
     }},
    {"slatetemplates",
     {
         "slatetemplates.pkey int 10 primary sequence not null default=\"\" comment=\"primary key of the slate "
         "template table\"",
         "slatetemplates.name string 255 - not null default=\"\" comment=\"name of the slate template\"",
         "slatetemplates.data string 16777215 - null default=\"\" comment=\"SVG template for the slate\"",
     }},
};

} // namespace

// Turns the columns of the table objects into signatures and compares them table by table with
// expectedColumns. Adding, removing, reordering or altering a column in a table class therefore
// needs the same change in that map.
TEST(Schema, ColumnsOfEveryTable)
{
    // A plain TEST without a back end parameter: what is compared here is the description held by
    // the objects, not a stored layout. LayoutIsCreatedFromTheTableObjects covers the stored side.
    TableDb db;
    // The loop below starts from the tables of db, so it would not notice an expected table that
    // has no object. Equal counts, together with a successful lookup for each table, close that
    // gap.
    ASSERT_EQ(db.tables().size(), expectedColumns.size());
    // Each entry pairs a table name with a pointer to its table object. The name is the link to
    // the expected map, and it is streamed into the messages so that a failure can be traced to
    // its table.
    for (const auto& entry : db.tables())
    {
        // Binds a reference to the object itself and not to a copy, which the address comparison
        // in the inner loop depends on.
        const dbintern::Table& table = *entry.second;
        // find is used because the map is const and so has no operator[]. It also reports an
        // unknown table as end() instead of creating an empty entry for it.
        auto expected = expectedColumns.find(entry.first);
        // Must be fatal: expected->second is read further down, and dereferencing end() is
        // undefined behaviour. The test stops at the first table that has no entry in the map.
        ASSERT_NE(expected, expectedColumns.end()) << entry.first;
        // Starts empty for each table, so the signatures of one table cannot run into the
        // comparison of the next.
        std::vector<std::string> actual;
        // Walks the column list in its own order, which becomes the order of the collected
        // signatures.
        for (const dbintern::Column* c : table.columns)
        {
            // The signature is built from the base class interface, so columns of different kinds
            // can sit in one list. The enum part is found inside signature() by a cast.
            actual.push_back(signature(*c));
            // Compares addresses, not contents: the column must refer back to this very table
            // object. A reference to a copy, or to the same table of another TableDb, would fail
            // here although the signatures match.
            EXPECT_EQ(&c->table(), &table) << c->name(false);
        }
        // Compares number, order and text of the columns at once. It is not fatal, so the
        // remaining tables are still checked and one run shows the differences of several tables.
        EXPECT_EQ(actual, expected->second) << entry.first;
    }
}

// Covers what the signatures leave out: the comment of the table itself, indexes over several
// columns, the secret flag of columns and the links between columns and keys.
TEST(Schema, TableCommentsAndNamedIndexes)
{
    // One instance serves the whole test. The index and key checks below compare column addresses,
    // which are meaningful just within the same TableDb.
    TableDb db;
    // Lists just the tables that have a comment. A table that is left out is expected to have an
    // empty one, so a comment added to a table class must be entered here as well.
    const std::map<std::string, std::string> comments = {
        {"categories", "Holds all template categories."},
        {"dbuuid", "Unique ID of the job database"},
        {"jobcategory", "Join jobs and templates."},
        {"jobqueue", "Contains the relation between jobs and queues"},
        {"processing", "image processing settings"},
        {"processinglutpacks3d", "Contains data from lutpacks, i.e. lutdata and comments"},
        {"processingluts3d", "Table for 3D processing LUTs"},
        {"queue", "Contains the names of all queues"},
        {"queuecatalog", "Table for grouping of queues (one level of hierarchy)"},
        {"recorderstatus", "Status information for each recorder"},
    };
    // One pass checks both the comment and the number of indexes, so the three tables with an
    // index and those without go through the same code.
    for (const auto& entry : db.tables())
    {
        // A missing entry is a normal result here, unlike in ColumnsOfEveryTable, where it ends
        // the test. It leads to the empty comment in the next statement.
        auto comment = comments.find(entry.first);
        // For "queue" this expects "Contains the names of all queues"; for "aims", which is not in
        // the map, it expects "". The literal is converted to std::string because both branches of
        // the conditional need a common type.
        EXPECT_EQ(entry.second->comment(), comment == comments.end() ? "" : comment->second) << entry.first;
        // The || operators bind tighter than the conditional, so the three comparisons together
        // form its condition. "reel" gives 1 and "aims" gives 0. Columns that are unique on their
        // own, such as aims.name, are not counted as indexes.
        const size_t indexes = entry.first == "job" || entry.first == "reel" || entry.first == "queue" ? 1 : 0;
        // The count is taken before the lookups by name below. With one index in each of job, reel
        // and queue, those lookups then settle its name, its kind and its columns.
        EXPECT_EQ(entry.second->indexes.size(), indexes) << entry.first;
    }

    // The first half of the pair tells whether the index is unique. For job it is false, so the
    // same job name may occur more than once in a reel. The layout test sees the same fact as
    // NON_UNIQUE 1 on the server.
    EXPECT_FALSE(db.job.indexes["new_index"].first);
    // The second half holds pointers to the column members. Their order is part of the check,
    // since an index over name and then reel differs from one over reel and then name.
    EXPECT_EQ(db.job.indexes["new_index"].second, (std::vector<dbintern::Column*>{&db.job.name, &db.job.reel}));
    // True here means that the pair of values must be unique, not either value alone. Reel "A" may
    // exist in project 1 and in project 2, but a second "A" in project 1 is refused.
    EXPECT_TRUE(db.reel.indexes["new_index"].first);
    // The same order, reelname before project, appears again in the constraint text and in the
    // server's index rows that the layout test expects.
    EXPECT_EQ(db.reel.indexes["new_index"].second,
              (std::vector<dbintern::Column*>{&db.reel.reelname, &db.reel.project}));
    // Works as for reel: a queue name may be repeated in different catalogs, but not within one
    // catalog.
    EXPECT_TRUE(db.queue.indexes["new_index"].first);
    // The pointers must be those of this db object. Equal column names in another instance would
    // not satisfy the comparison.
    EXPECT_EQ(db.queue.indexes["new_index"].second,
              (std::vector<dbintern::Column*>{&db.queue.name, &db.queue.catalog}));

    // Only the recorder's hardware database password is hidden from the statement log.
    for (const auto& entry : db.tables())
        for (const dbintern::Column* c : entry.second->columns)
            EXPECT_EQ(c->isSecret(), c == &db.recorder.paramDbPwd) << c->name(false);

    // Column members in column order, the key first; the column list links neighbours.
    EXPECT_EQ(db.job.columns.front(), &db.job.pkey);
    // waitforfile is also the last entry for job in expectedColumns. A column appended to the job
    // class moves the end of the list, so both places have to follow.
    EXPECT_EQ(db.job.columns.back(), &db.job.waitforfile);
    // Follows the link from the key to its neighbour. That must be the second column of the list,
    // job.name, which matches the second expected signature of job.
    EXPECT_EQ(db.job.pkey.nextColumn(), &db.job.name);
    // job has a single key column. The list is compared as a whole, so a second column marked as
    // primary would fail here too.
    EXPECT_EQ(db.job.primaryKeys, (std::vector<dbintern::Column*>{&db.job.pkey}));
}

// Checks the sequence flag on two instances that exist side by side, with a key column and an
// ordinary integer column as counterparts.
TEST(Schema, EveryKeyColumnOwnsItsOwnSequence)
{
    // a stays alive while b is built, so the checks below read both instances at a time when
    // neither has been destroyed.
    TableDb a;
    TableDb b;
    EXPECT_TRUE(a.job.pkey.usesSequence());
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses and could fail for equal text.
    EXPECT_STREQ(a.job.pkey.sequenceName(), "auto_increment");
    // The counter-example: job.reel is an integer that refers to another table, so its value comes
    // from the caller and must not be generated.
    EXPECT_FALSE(a.job.reel.usesSequence());
    // Reads the flag from the second instance and from another table, so the result does not rest
    // on a.job alone.
    EXPECT_TRUE(b.reel.pkey.usesSequence());
}

// Runs once for each back end parameter. The first half compares the stored layout with the table
// objects in a way that suits both back ends; the second half reads the catalog of the one in use,
// because keys and collation are recorded differently there.
TEST_P(Tables, LayoutIsCreatedFromTheTableObjects)
{
    // The layout is kept in a local object, so the iterators taken from its table list below stay
    // valid for the whole loop.
    dal::DalBase::DataBaseLayout layout = db().dataBaseLayout();
    // Catches surplus tables in the database, which the loop cannot see because it looks up just
    // the tables that have an object.
    EXPECT_EQ(layout.tables.size(), db().tables().size());
    // Goes from the objects to the database. The order of the tables in the stored layout does not
    // matter, since each one is searched by name.
    for (const auto& entry : db().tables())
    {
        // The search value is the plain table name, which is compared directly with the layout
        // entries, so no predicate is needed.
        auto stored = std::find(layout.tables.begin(), layout.tables.end(), entry.first);
        // Has to stop the test, because stored is dereferenced in the next check.
        ASSERT_NE(stored, layout.tables.end()) << entry.first;
        // Also fatal, since the loop below uses one index for both lists and would run past the
        // end of the shorter one if the sizes differed.
        ASSERT_EQ(stored->columns.size(), entry.second->columns.size()) << entry.first;
        // Compares position by position, so the stored column order must match the object's order.
        // The name is taken with name(true) here, whereas signature() uses name(false), the form
        // with the table in front.
        for (size_t i = 0; i < stored->columns.size(); ++i)
            EXPECT_EQ(stored->columns[i].name, entry.second->columns[i]->name(true)) << entry.first;
    }
    // SQLite keeps the text of the CREATE TABLE statement in sqlite_master, so the constraints can
    // be checked there as text.
    if (isSqlite())
    {
        // Returns the stored statement of one table as its own string, which can be searched after
        // the result set is no longer used. The table must exist, because the first row is read
        // without a check; the loop above has already established that for the names used here.
        auto definition = [&](const std::string& table)
        {
            // The condition on type leaves out index entries, so the first row is the table
            // itself.
            db::ResultSet* rs =
                db().executeSql("SELECT sql FROM sqlite_master WHERE type='table' AND name='" + table + "'");
            // Cells are looked up by table and column name joined with a dot. any_cast needs the
            // exact type stored and throws if the cell holds something other than std::string.
            return boost::any_cast<std::string>(*rs->getRow(0)->findCell("sqlite_master.sql"));
        };
        // find returns npos when the text is absent, so "not equal to npos" means it was found.
        // The match is literal, including the missing blank after the comma in (reelname,project).
        EXPECT_NE(definition("reel").find("CONSTRAINT new_index UNIQUE (reelname,project) ON CONFLICT FAIL"),
                  std::string::npos);
        // Name and catalog stand in the same order as in the index list of the queue object, which
        // TableCommentsAndNamedIndexes checks.
        EXPECT_NE(definition("queue").find("CONSTRAINT new_index UNIQUE (name,catalog) ON CONFLICT FAIL"),
                  std::string::npos);
        // Here the text must be absent. A table constraint in SQLite can express a unique key but
        // not a plain index, so the non-unique index of job has no place in its CREATE TABLE
        // statement.
        EXPECT_EQ(definition("job").find("new_index"), std::string::npos);
        // A column that is unique by itself carries the word in its own definition instead of a
        // named constraint. The signature "string 255 unique not null" becomes CHAR(255) NOT NULL
        // UNIQUE. The whole statement is printed on failure, because the search alone would not
        // show what was stored.
        EXPECT_NE(definition("processing").find("name CHAR(255) NOT NULL UNIQUE"), std::string::npos)
            << definition("processing");
    }
    else
    {
        // STATISTICS has one row per index column. CONCAT turns table, uniqueness and column into
        // one string, so a single text cast is enough even though NON_UNIQUE is a number.
        // SEQ_IN_INDEX keeps the columns in index order, and the schema condition leaves out other
        // databases on the same server.
        db::ResultSet* rs = db().executeSql(
            "SELECT CONCAT(TABLE_NAME, ' ', NON_UNIQUE, ' ', COLUMN_NAME) AS k FROM information_schema.STATISTICS "
            "WHERE TABLE_SCHEMA='" +
            backend->databaseName() + "' AND INDEX_NAME='new_index' ORDER BY TABLE_NAME, SEQ_IN_INDEX");
        // Copies the strings out of the result set, so the rows can be compared in one step and rs
        // can be reused for the next query.
        std::vector<std::string> keys;
        // The cell key is ".k" because a computed value belongs to no table, which leaves the part
        // before the dot empty.
        for (unsigned int i = 0; i < rs->rowCount(); ++i)
            keys.push_back(boost::any_cast<std::string>(*rs->getRow(i)->findCell(".k")));
        // The middle number is NON_UNIQUE: 1 allows duplicates, 0 forbids them. "job 1 name" is
        // thus the plain index, and the rows of queue and reel are the unique ones, in agreement
        // with the flags of the objects. The tables come in alphabetical order from the ORDER BY.
        EXPECT_EQ(keys, (std::vector<std::string>{"job 1 name", "job 1 reel", "queue 0 name", "queue 0 catalog",
                                                  "reel 0 reelname", "reel 0 project"}));
        // CONCAT with a single argument leaves the value as it is but makes it a computed column,
        // so it is found under ".c" like the key rows above.
        rs = db().executeSql("SELECT CONCAT(TABLE_COLLATION) AS c FROM information_schema.TABLES WHERE TABLE_SCHEMA='" +
                             backend->databaseName() + "'");
        // Without this check an empty result would pass, since the loop would have nothing to
        // compare. It also shows that the schema holds as many tables as there are table objects.
        ASSERT_EQ(rs->rowCount(), db().tables().size());
        // A binary collation compares text by character code, so names that differ just in case,
        // such as "Reel" and "reel", count as different in the unique keys. A table created with
        // another collation could refuse the second one.
        for (unsigned int i = 0; i < rs->rowCount(); ++i)
            EXPECT_EQ(boost::any_cast<std::string>(*rs->getRow(i)->findCell(".c")), "utf8mb4_bin");
    }
}
