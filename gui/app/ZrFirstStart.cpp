/*
 * Fills the job database with one linked starter set: a project, a reel in it, a processing that
 * holds a fixed node graph, and a job that joins the reel and the processing, all named after the
 * running version. writeFirstStartRows first looks for a project of that name and writes nothing
 * when it finds one. Otherwise it inserts the rows through insertRow, which hands back each new
 * key for the rows that refer to it and notes the row in a shared list. When a step throws an
 * ErrorValue, removeRows walks that list backwards and the error goes to the caller.
 */
#include "gui/app/ZrFirstStart.h"

#include "gui/app/SWInfo.h"
#include "gui/app/ZrVersion.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <vector>

namespace ZrFirstStart
{
// Each connection names the node that feeds it, so the ids must match exactly. The main chain runs
// from the SingleFileIn node through PrinterLights, ToneMapCurve, Saturation and the GammaCurveV3
// node to ColorDecisionList. A second branch leaves the same input through ToneMapNoLook,
// SaturationMatrixNoLook and GammaCurveNoLook, without printer lights or colour decision; it has
// no entries in the ipgui part. Both saturation nodes carry the same matrix, whose rows each sum
// to 1, as in 1.485007 - 0.401216 - 0.083791. Printer points of 0, slopes and powers of 1 and
// offsets of 0 are the neutral starting values.
const char* const processingXml =
    "<ip> <ipgraph version=\"1.0\"> "
    "<node id=\"{7ab83e76-b1ca-497a-8163-581fcb97fa48}\" type=\"GammaCurveV3\" version=\"1.0.0.2\"> "
    "<connection parent=\"Saturation\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"colorSpace\" value=\"ITU709\" type=\"string\" /> "
    "<param name=\"maxValue\" value=\"65535\" type=\"int\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"> "
    "<connection parent=\"ToneMapCurve\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"set00\" value=\"1.48500700000000\" type=\"double\" /> "
    "<param name=\"set01\" value=\"-0.40121600000000\" type=\"double\" /> "
    "<param name=\"set02\" value=\"-0.08379100000000\" type=\"double\" /> "
    "<param name=\"set10\" value=\"-0.03373200000000\" type=\"double\" /> "
    "<param name=\"set11\" value=\"1.28288700000000\" type=\"double\" /> "
    "<param name=\"set12\" value=\"-0.24915500000000\" type=\"double\" /> "
    "<param name=\"set20\" value=\"0.01077600000000\" type=\"double\" /> "
    "<param name=\"set21\" value=\"-0.12201800000000\" type=\"double\" /> "
    "<param name=\"set22\" value=\"1.11124200000000\" type=\"double\" /> "
    "<param name=\"setSaturationFactor\" value=\"1.0\" type=\"double\" /> "
    "<param name=\"setSaturationRed\" value=\"0.2126\" type=\"double\" /> "
    "<param name=\"setSaturationGreen\" value=\"0.7152\" type=\"double\" /> "
    "<param name=\"setSaturationBlue\" value=\"0.0722\" type=\"double\" /> "
    "<param name=\"setImageDataOffsetValue\" value=\"0\" type=\"int\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"PrinterLights\" type=\"PrinterLights\" version=\"1.0.0.0\"> "
    "<connection parent=\"{e47a7ede-d76e-452e-9b15-e27526a922e8}\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"setPrinterPointsBlue\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"setPrinterPointsGreen\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"setPrinterPointsRed\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"setPrinterPointsTriplet\" value=\"0.0 0.0 0.0\" type=\"string\" /> "
    "<param name=\"sourceMode\" value=\"Node\" type=\"string\" /> "
    "<param name=\"scaling\" value=\"PrinterPoints\" type=\"string\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"ColorDecisionList\" type=\"ColorDecisionListZRC\" version=\"1.0.0.0\"> "
    "<connection parent=\"{7ab83e76-b1ca-497a-8163-581fcb97fa48}\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"applySaturation\" value=\"false\" type=\"bool\" /> "
    "<param name=\"blueOffset\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"bluePower\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"redSaturation\" value=\"0.212600\" type=\"double\" /> "
    "<param name=\"blueSaturation\" value=\"0.072200\" type=\"double\" /> "
    "<param name=\"blueSlope\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"greenSaturation\" value=\"0.715200\" type=\"double\" /> "
    "<param name=\"cdlFile\" value=\"\" type=\"string\" /> "
    "<param name=\"globalOffset\" value=\"0\" type=\"int\" /> "
    "<param name=\"greenOffset\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"greenPower\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"greenSaturation\" value=\"0.715200\" type=\"double\" /> "
    "<param name=\"greenSlope\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"redOffset\" value=\"0.000000\" type=\"double\" /> "
    "<param name=\"redPower\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"redSaturation\" value=\"0.212600\" type=\"double\" /> "
    "<param name=\"redSlope\" value=\"1.000000\" type=\"double\" /> "
    "<param name=\"setRgbSlope\" value=\"1.000000 1.000000 1.000000\" type=\"string\" /> "
    "<param name=\"setRgbOffset\" value=\"0.000000 0.000000 0.000000\" type=\"string\" /> "
    "<param name=\"setRgbPower\" value=\"1.000000 1.000000 1.000000\" type=\"string\" /> "
    "<param name=\"sourceMode\" value=\"Node\" type=\"string\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"ToneMapCurve\" type=\"ToneMapCurveV3\" version=\"1.0.0.1\"> "
    "<connection parent=\"PrinterLights\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"Asa\" value=\"1600\" type=\"int\" /> "
    "<param name=\"nominalSpeed\" value=\"400.0\" type=\"double\" /> "
    "<param name=\"toneMapping\" value=\"Camera\" type=\"string\" /> "
    "<param name=\"maxValue\" value=\"65535\" type=\"int\" /> "
    "<param name=\"preset\" value=\"Norva\" type=\"string\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"{e47a7ede-d76e-452e-9b15-e27526a922e8}\" type=\"SingleFileIn\" version=\"1.0.0.6\"> "
    "<param name=\"bitdepth\" value=\"0\" type=\"int\" /> "
    "<param name=\"channels\" value=\"0\" type=\"int\" /> "
    "<param name=\"decodetype\" value=\"none\" type=\"string\" /> "
    "<param name=\"headersize\" value=\"0\" type=\"int\" /> "
    "<param name=\"readmode\" value=\"default\" type=\"string\" /> "
    "<param name=\"xsize\" value=\"0\" type=\"int\" /> <param name=\"ysize\" value=\"0\" type=\"int\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"filename\" value=\"\" type=\"string\" /> </node> "
    "<node id=\"ToneMapNoLook\" type=\"ToneMapCurveV3\" version=\"1.0.0.1\"> "
    "<connection parent=\"{e47a7ede-d76e-452e-9b15-e27526a922e8}\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"Asa\" value=\"1600\" type=\"int\" /> "
    "<param name=\"nominalSpeed\" value=\"400.0\" type=\"double\" /> "
    "<param name=\"lookLut\" value=\"\" type=\"string\" /> "
    "<param name=\"toneMapping\" value=\"Camera\" type=\"string\" /> "
    "<param name=\"maxValue\" value=\"65535\" type=\"int\" /> "
    "<param name=\"preset\" value=\"Norva\" type=\"string\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"SaturationMatrixNoLook\" type=\"SaturationMatrix\" version=\"1.0.0.0\"> "
    "<connection parent=\"ToneMapNoLook\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"set00\" value=\"1.48500700000000\" type=\"double\" /> "
    "<param name=\"set01\" value=\"-0.40121600000000\" type=\"double\" /> "
    "<param name=\"set02\" value=\"-0.08379100000000\" type=\"double\" /> "
    "<param name=\"set10\" value=\"-0.03373200000000\" type=\"double\" /> "
    "<param name=\"set11\" value=\"1.28288700000000\" type=\"double\" /> "
    "<param name=\"set12\" value=\"-0.24915500000000\" type=\"double\" /> "
    "<param name=\"set20\" value=\"0.01077600000000\" type=\"double\" /> "
    "<param name=\"set21\" value=\"-0.12201800000000\" type=\"double\" /> "
    "<param name=\"set22\" value=\"1.11124200000000\" type=\"double\" /> "
    "<param name=\"setSaturationFactor\" value=\"1.0\" type=\"double\" /> "
    "<param name=\"setSaturationRed\" value=\"0.2126\" type=\"double\" /> "
    "<param name=\"setSaturationGreen\" value=\"0.7152\" type=\"double\" /> "
    "<param name=\"setSaturationBlue\" value=\"0.0722\" type=\"double\" /> "
    "<param name=\"setImageDataOffsetValue\" value=\"0\" type=\"int\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> "
    "<node id=\"GammaCurveNoLook\" type=\"GammaCurveV3\" version=\"1.0.0.2\"> "
    "<connection parent=\"SaturationMatrixNoLook\" outport=\"out\" inport=\"in\" /> "
    "<param name=\"colorSpace\" value=\"ITU709\" type=\"string\" /> "
    "<param name=\"maxValue\" value=\"65535\" type=\"int\" /> "
    "<param name=\"rendermode\" value=\"gpu\" type=\"string\" /> "
    "<param name=\"disable\" value=\"false\" type=\"bool\" /> </node> </ipgraph> <ipgui version=\"1.0\"> "
    "<Node name=\"{e47a7ede-d76e-452e-9b15-e27526a922e8}\" type=\"SingleFileIn\" col=\"0\" row=\"0\" col_extent=\"2\" "
    "row_extent=\"1\" /> "
    "<Node name=\"PrinterLights\" type=\"PrinterLights\" col=\"2\" row=\"0\" col_extent=\"1\" row_extent=\"1\"> "
    "<Export view=\"default\" row=\"0\" col=\"0\" /> </Node> "
    "<Node name=\"ToneMapCurve\" type=\"ToneMapCurveV3\" col=\"4\" row=\"0\" col_extent=\"1\" row_extent=\"1\"> "
    "<Export view=\"default\" row=\"0\" col=\"2\" /> </Node> "
    "<Node name=\"Saturation\" type=\"SaturationMatrix\" col=\"3\" row=\"0\" col_extent=\"3\" row_extent=\"1\"> "
    "<Export view=\"default\" row=\"0\" col=\"1\" /> </Node> "
    "<Node name=\"ColorDecisionList\" type=\"ColorDecisionListZRC\" col=\"8\" row=\"0\" col_extent=\"3\" "
    "row_extent=\"1\"> "
    "<Export view=\"default\" row=\"1\" col=\"0\" /> </Node> "
    "<Node name=\"{7ab83e76-b1ca-497a-8163-581fcb97fa48}\" type=\"GammaCurveV3\" col=\"7\" row=\"0\" col_extent=\"1\" "
    "row_extent=\"1\" /> "
    "<Comment> </Comment> </ipgui> <ipmastercontrol version=\"1.0\"> <Comment> </Comment> "
    "</ipmastercontrol> <output /> </ip>";

// Each arg() call fills the lowest-numbered placeholder left, so the order of the calls matters:
// major 1, minor 2, edit 3, build 4 and code name X give "ZRC_GUI 1.2.3.b4 X". The text is also
// the key by which writeFirstStartRows recognises its own set, so a changed format makes it write
// a new one.
QString versionName()
{
    const ZrVersion version(SWInfo::ApplicationName.toStdString());
    return QStringLiteral("ZRC_GUI %1.%2.%3.b%4 %5")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.edit)
        .arg(version.buildNr)
        .arg(QString::fromStdString(version.codeName));
}

namespace
{
// A row written so far, to be taken back when a later one fails.
struct WrittenRow
{
    // Both pointers refer to objects owned elsewhere, here the table and column passed to
    // insertRow, and must not outlive them.
    const dbintern::Table* table;
    const dbintern::IntColumn* key;
    int value;
};

// Inserts one row and returns the key the database gave it, so that later rows can refer to it.
// Failures leave as a thrown ErrorValue, which spares the caller a check after each insert. The
// key column must belong to the table, because removeRows later uses the two together.
int insertRow(db::zrjob& database, const dbintern::Table& table, const dbintern::IntColumn& key,
              const db::ColumnList& columns, std::vector<WrittenRow>& written)
{
    db::Insert insert(table);
    insert.columns(columns);
    database.execute(insert);
    int value = 0;
    // This call reports failure by its return value, so the error is turned into a throw and takes
    // the same way out as the others.
    ErrorValue error = database.currentSequenceValue(value, key);
    if (error.isError())
        throw error.propagate("Reading the key of the new row of table '%s' failed.", table.name().c_str());
    // The key is noted with its table because removeRows finds the row by nothing else.
    written.push_back({&table, &key, value});
    return value;
}

// The rows are one set: without transactions in the database library, a failed set is removed
// again so that the next start writes it whole.
void removeRows(db::zrjob& database, const std::vector<WrittenRow>& written)
{
    // Last written goes first, so a row is deleted before the rows it refers to. If the job insert
    // fails, for example, the processing goes first, then the reel, then the project the reel
    // points to.
    for (auto row = written.rbegin(); row != written.rend(); ++row)
    {
        // The try stands inside the loop so that one failed delete does not keep the remaining
        // rows from being removed.
        try
        {
            db::Condition where(*row->key);
            where.equals(row->value);
            db::Delete remove(*row->table);
            remove.where(where);
            database.execute(remove);
        }
        catch (ErrorValue&)
        {
            // The original error is the one to report.
        }
    }
}
} // namespace

// Returns an empty ErrorValue both when the set was written and when it was there already; the
// optional flag tells the two apart. An ErrorValue thrown on the way is returned, not passed on as
// an exception.
ErrorValue writeFirstStartRows(db::zrjob& source, const std::function<void()>& beforeWriting, bool* written)
{
    // Cleared before anything can fail, so the early return and the error path both leave it
    // false.
    if (written)
        *written = false;
    // The name is converted once and used for the search and for all rows, so characters outside
    // Latin-1 are replaced alike in both and the next start still finds the project.
    const QByteArray nameBytes = versionName().toLatin1();
    const std::string name(nameBytes.constData());
    std::vector<WrittenRow> rows;
    // Declared outside the try block because the catch block still needs the database, and the
    // pointers noted in the rows lead to its tables and columns.
    std::unique_ptr<db::zrjob> database;
    try
    {
        // Created inside the try block so that an ErrorValue from the constructor is returned as
        // well; the pointer is still null then.
        database.reset(new db::zrjob(source));
        db::Condition sameName(database->project.projectname);
        sameName.equals(name);
        db::SelectCount count(database->project);
        count.where(sameName);
        // The project alone stands for the whole set: reel, processing and job are not looked up.
        // As the name holds the version and build number, another build finds no match and adds a
        // set of its own beside the older ones.
        if (database->execute(count) != 0)
            return ErrorValue();

        // Called only when rows are about to be written, and before the first of them. An
        // ErrorValue thrown by the callback therefore ends the write with nothing to remove.
        if (beforeWriting)
            beforeWriting();

        // The project comes first because the reel stores its key.
        const int project = insertRow(*database, database->project, database->project.pkey,
                                      db::ColumnList(database->project.projectname, name.c_str(), 0), rows);

        db::ColumnList reelColumns(database->reel.reelname, name.c_str(), 0);
        reelColumns.add(database->reel.project, project);
        const int reel = insertRow(*database, database->reel, database->reel.pkey, reelColumns, rows);

        // The processing refers to no other row, but it has to exist before the job, which stores
        // its key along with the reel's.
        db::ColumnList processingColumns(database->processing.name, name.c_str(), 0);
        processingColumns.add(database->processing.data, processingXml, 0);
        const int processing =
            insertRow(*database, database->processing, database->processing.pkey, processingColumns, rows);

        db::ColumnList jobColumns(database->job.name, name.c_str(), 0);
        jobColumns.add(database->job.reel, reel);
        jobColumns.add(database->job.processing, processing);
        // The returned key is not needed, as no later row refers to the job.
        insertRow(*database, database->job, database->job.pkey, jobColumns, rows);
    }
    catch (ErrorValue& error)
    {
        // Null when creating the database object itself failed; no row can have been written then.
        if (database)
            removeRows(*database, rows);
        return error;
    }
    // Reached only after all four inserts and key reads succeeded.
    if (written)
        *written = true;
    return ErrorValue();
}
} // namespace ZrFirstStart
