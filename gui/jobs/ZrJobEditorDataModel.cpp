/*
 * Keeps full job rows in a one-level tree model of 26 columns and writes single edited cells back
 * to the job table with optimistic locking. importData lays down an empty root with the headers;
 * importSingleRow then appends one job at a time and registers its record in mJobRecords.
 * updateDBRow compares that registered record with the row as stored now, then writes the one
 * column or settles the conflict first. Reads and writes replace the registered record, so the
 * next comparison starts from the newest known state. A job without a registered record cannot be
 * updated.
 */
#include "gui/jobs/ZrJobEditorDataModel.h"

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <QDebug>
#include <QMessageBox>
#include <QMimeData>

namespace Zr
{
namespace
{

// Header (the job column's name) and the title shown in the remote-change list.
struct ColumnInfo
{
    // Passed through tr() by importData to become the header cell of the column.
    const char* header;
    // Null leaves the column out of the search for remote changes: unwrittenCells skips it, and
    // recordHasChanged has no comparison for it.
    const char* title;
};

// The position in this table is the model column number. recordCells, the switch in putEditedCell
// and the numbers in recordHasChanged use the same order, so a column inserted in the middle must
// be moved in all of them together.
const ColumnInfo Columns[ZrJobEditorDataModel::ColumnCount] = {
    {"ID", nullptr},
    {"name", "Name"},
    {"reel", "Reel"},
    {"nrinreel", nullptr},
    {"sequence", "Sequence name (Input)"},
    {"logpath", "Logpath (Logging and Error Handling)"},
    {"userdata", "Userdata"},
    {"startframe", "Start frame (Input)"},
    {"endframe", "End frame (Input)"},
    {"holdframes", "Hold frames (Input)"},
    {"incframes", "Inc frames (Input)"},
    {"processing", "Setting (Processing)"},
    {"scriptonstart", "Script on job start (Scripts)"},
    {"scriptonend", "Script on job end (Scripts)"},
    {"scriptonframe", "Script on frame  (Scripts)"},
    {"scriptonerror", "Script on error (Scripts)"},
    {"scriptenvironment", "Script environment  (Scripts)"},
    {"scriptonstartactive", "Script on start active (Scripts)"},
    {"scriptonendactive", "Script on end active (Scripts)"},
    {"scriptonframeactive", "Script on frame active (Scripts)"},
    {"scriptonerroractive", "Script on error active (Scripts)"},
    {"nfailed", nullptr},
    {"nsuccess", nullptr},
    {"oninputerror", "On input error (Logging and Error Handling)"},
    {"onoutputerror", "Ono utput error (Logging and Error Handling)"},
    {"waitforfile", nullptr},
};

// Outer blanks are dropped for display only; the registered record keeps the text as it was read.
QString cellText(const std::string& stored)
{
    return QString::fromLatin1(stored.c_str()).trimmed();
}

// Reverse of cellText for a cell about to be stored: trimmed and turned into Latin-1, so
// characters outside that set do not survive the way into the table.
std::string storedText(const QVariant& cell)
{
    return std::string(cell.toString().trimmed().toLatin1().constData());
}

// Restricts a statement to the row whose integer key column holds the given key.
db::Condition keyIs(const dbintern::IntColumn& column, int key)
{
    db::Condition where(column);
    where.equals(key);
    return where;
}

// The 26 cells of a row that shows the record; the two enum cells show the texts given.
QVector<QVariant> recordCells(const tbl_job::Record& record, const QString& onInput, const QString& onOutput)
{
    QVector<QVariant> cells;
    // The order here must follow Columns. The active flags and waitforfile become real booleans
    // through the comparison with 0, and unwrittenCells relies on that type to choose how it
    // compares.
    cells << record.pkey << cellText(record.name) << record.reel << record.nrinreel << cellText(record.sequence)
          << cellText(record.logpath) << cellText(record.userdata) << record.startframe << record.endframe
          << record.holdframes << record.incframes << record.processing << cellText(record.scriptonstart)
          << cellText(record.scriptonend) << cellText(record.scriptonframe) << cellText(record.scriptonerror)
          << cellText(record.scriptenvironment) << (record.scriptonstartactive != 0) << (record.scriptonendactive != 0)
          << (record.scriptonframeactive != 0) << (record.scriptonerroractive != 0) << record.nfailed << record.nsuccess
          << onInput << onOutput << (record.waitforfile != 0);
    return cells;
}

// The columns, of those a remote update is looked for in, whose cells in the row differ from the
// registered record, but for the one being written now: edits this model holds and has not
// written.
QMap<int, QString> unwrittenCells(const ZrDataItem& item, const tbl_job::Record& record, int written)
{
    // The two error-handling texts can be left empty because columns 23 and 24 are compared as
    // enum values below, not through these cells.
    const QVector<QVariant> registered = recordCells(record, QString(), QString());
    QMap<int, QString> unwritten;
    // Starts at 1 because column 0 is the key, which identifies the row and is not an edit.
    for (int column = 1; column < ZrJobEditorDataModel::ColumnCount; ++column)
    {
        const ColumnInfo& info = Columns[column];
        // The column being written differs from the registered record by nature, so counting it
        // would make each write look as if other edits were pending.
        if (column == written || !info.title)
            continue;
        const QVariant cell = item.data(column);
        // The comparison goes by the type of the registered cell, since an editor may leave
        // another variant type behind: a cell holding the text "25" equals a registered 25 after
        // toInt().
        bool differs;
        if (column == 23)
            differs = tbl_job::col_oninputerror::toEnum(storedText(cell)) != record.oninputerror;
        else if (column == 24)
            differs = tbl_job::col_onoutputerror::toEnum(storedText(cell)) != record.onoutputerror;
        else if (registered[column].type() == QVariant::Bool)
            differs = cell.toBool() != registered[column].toBool();
        else if (registered[column].type() == QVariant::Int)
            differs = cell.toInt() != registered[column].toInt();
        else
            differs = cell.toString().trimmed() != registered[column].toString();
        if (differs)
            unwritten.insert(column, QString::fromLatin1(info.title));
    }
    return unwritten;
}

// QMap iterates by ascending key, so the lines come in column order. Changes in columns 8 and 7
// give " - Start frame (Input)" first, then " - End frame (Input)", each ending in a line break.
QString changeList(const QMap<int, QString>& changes)
{
    QString list;
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it)
        list += QStringLiteral(" - ") + it.value() + QLatin1Char('\n');
    return list;
}
} // namespace

ZrJobEditorDataModel::ZrJobEditorDataModel(ZrCredentials& credentials, const QString& objectName, QObject* parent)
    : ZrTreeModel(credentials, objectName, parent)
{
}

ZrJobEditorDataModel::~ZrJobEditorDataModel() = default;

// Builds a new table object on the connection held by the credentials, owned by the caller. The
// connection pointer is dereferenced, so it must be set before any read or write here.
std::unique_ptr<db::zrjob> ZrJobEditorDataModel::copyDatabase() const
{
    return std::unique_ptr<db::zrjob>(new db::zrjob(*credentials.getDBConnection()));
}

// Reads nothing from the database: the model starts with headers and no jobs, and rows arrive
// through importSingleRow as jobs are looked at.
bool ZrJobEditorDataModel::importData()
{
    QVector<QVariant> header;
    for (const ColumnInfo& column : Columns)
        header << tr(column.header);
    beginResetModel();
    setRoot(std::unique_ptr<ZrDataItem>(new ZrDataItem(header)));
    allowedDepthValue = 1;
    endResetModel();
    return true;
}

// Fills the record and the cells from the same result row, so that what is shown and what is later
// compared start out equal. Cells are appended, so the vector must come in empty.
void ZrJobEditorDataModel::fillDataVectorAndRecord(const db::zrjob& database, const db::ResultSet& result, int row,
                                                   QVector<QVariant>& cells, tbl_job::Record& record) const
{
    const tbl_job& job = database.job;
    const db::Row* r = result.getRow(static_cast<unsigned int>(row));
    record = tbl_job::Record();
    record.pkey = r->getData(job.pkey);
    record.name = r->getData(job.name);
    record.reel = r->getData(job.reel);
    record.nrinreel = r->getData(job.nrinreel);
    record.sequence = r->getData(job.sequence);
    record.logpath = r->getData(job.logpath);
    record.userdata = r->getData(job.userdata);
    record.startframe = r->getData(job.startframe);
    record.endframe = r->getData(job.endframe);
    record.holdframes = r->getData(job.holdframes);
    record.incframes = r->getData(job.incframes);
    record.processing = r->getData(job.processing);
    record.scriptonstart = r->getData(job.scriptonstart);
    record.scriptonend = r->getData(job.scriptonend);
    record.scriptonframe = r->getData(job.scriptonframe);
    record.scriptonerror = r->getData(job.scriptonerror);
    record.scriptenvironment = r->getData(job.scriptenvironment);
    record.scriptonstartactive = r->getData(job.scriptonstartactive);
    record.scriptonendactive = r->getData(job.scriptonendactive);
    record.scriptonframeactive = r->getData(job.scriptonframeactive);
    record.scriptonerroractive = r->getData(job.scriptonerroractive);
    record.nfailed = r->getData(job.nfailed);
    record.nsuccess = r->getData(job.nsuccess);
    // Both forms of the two error settings are needed: the record keeps the enum value for
    // comparing, while the cells show the text as stored.
    const std::string onInput = r->getData(job.oninputerror);
    const std::string onOutput = r->getData(job.onoutputerror);
    record.oninputerror = tbl_job::col_oninputerror::toEnum(onInput);
    record.onoutputerror = tbl_job::col_onoutputerror::toEnum(onOutput);
    record.waitforfile = r->getData(job.waitforfile);

    cells << recordCells(record, QString::fromLatin1(onInput.c_str()), QString::fromLatin1(onOutput.c_str()));
}

// Gives false unless exactly one row has the key, and then leaves cells and record untouched.
// Database errors pass through as a thrown ErrorValue, which readJobShown catches.
bool ZrJobEditorDataModel::readJob(int key, QVector<QVariant>& cells, tbl_job::Record& record) const
{
    std::unique_ptr<db::zrjob> database = copyDatabase();
    db::Select select(false);
    select.all(database->job).where(keyIs(database->job.pkey, key));
    db::ResultSet* result = database->execute(select);
    if (result->rowCount() != 1)
        return false;
    fillDataVectorAndRecord(*database, *result, 0, cells, record);
    return true;
}

// Separates a failed read from a job that is not there. The failure is reported here; Missing
// stays silent, so each caller decides whether that deserves a message, as refreshSingleRow does.
ZrJobEditorDataModel::JobRead ZrJobEditorDataModel::readJobShown(int key, QVector<QVariant>& cells,
                                                                 tbl_job::Record& record) const
{
    try
    {
        return readJob(key, cells, record) ? JobRead::Read : JobRead::Missing;
    }
    catch (ErrorValue& error)
    {
        KivoMessageBox::warning(nullptr, objectName(),
                                tr("Database SELECT failed.\nReason:\n%1").arg(errorReason(error)), QString());
        return JobRead::Failed;
    }
}

// Appends the job as the last row and returns its persistent index, or an invalid one when the job
// could not be read. It does not look for a row that already shows the key; requestUpdate removes
// the old row before calling it.
QPersistentModelIndex ZrJobEditorDataModel::importSingleRow(const QVariant& key)
{
    QVector<QVariant> cells;
    tbl_job::Record record;
    if (readJobShown(key.toInt(), cells, record) != JobRead::Read)
        return QPersistentModelIndex();
    emit layoutAboutToBeChanged();
    // The child count before the insertion is the new row's number: with three jobs loaded, the
    // new one becomes row 3.
    const int row = rootItem->childCount();
    rootItem->insertChildren(row, 1, rootItem->columnCount());
    ZrDataItem* item = rootItem->child(row);
    for (int c = 0; c < cells.size(); ++c)
        item->setData(c, cells[c]);
    // Registering the record together with the cells is what later allows updateDBRow to write
    // this job.
    mJobRecords.insert(record.pkey, record);
    emit layoutChanged();
    return QPersistentModelIndex(index(row, 0));
}

// Rereads the job from the table and overwrites the cells of its row, which discards edits not yet
// written. Nothing changes in the row when the read fails or the job is missing.
void ZrJobEditorDataModel::refreshSingleRow(const QModelIndex& index)
{
    ZrDataItem* item = index.isValid() ? getItem(index) : nullptr;
    if (!item || item == rootItem.get())
    {
        KivoMessageBox::warning(nullptr, objectName(),
                                tr("Failed to get data item for model index: %1").arg(index.data().toString()),
                                QString());
        return;
    }
    const int key = item->data(0).toInt();
    QVector<QVariant> cells;
    tbl_job::Record record;
    switch (readJobShown(key, cells, record))
    {
        case JobRead::Failed:
            return;
        case JobRead::Missing:
            KivoMessageBox::warning(
                nullptr, objectName(),
                tr("Unknown problem at database level. Result set for ID %1 is empty (but shouldn't be)").arg(key),
                QString());
            return;
        case JobRead::Read:
            break;
    }
    // A model reset makes Qt invalidate the persistent indexes into this model, so callers must
    // look their indexes up again. takeStoredRow refreshes a row without that effect.
    beginResetModel();
    for (int c = 0; c < cells.size(); ++c)
        item->setData(c, cells[c]);
    endResetModel();
    mJobRecords.insert(record.pkey, record);
}

// Gives the row the same stored state as refreshSingleRow does, but without a reset. On false,
// cells and registered record are as before and the caller has to register its own record.
bool ZrJobEditorDataModel::takeStoredRow(ZrDataItem& item, int key)
{
    QVector<QVariant> cells;
    tbl_job::Record record;
    if (readJobShown(key, cells, record) != JobRead::Read)
        return false;
    // The rows stay where they are: the indexes others hold stay valid.
    emit layoutAboutToBeChanged();
    for (int c = 0; c < cells.size(); ++c)
        item.setData(c, cells[c]);
    mJobRecords.insert(record.pkey, record);
    emit layoutChanged();
    return true;
}

// Adds to the hash without clearing it, so entries of jobs no longer loaded remain unless the
// caller empties it first, as requestUpdate does. If two rows show the same key, the later one
// wins.
void ZrJobEditorDataModel::provideIndexes(QHash<QVariant, QPersistentModelIndex>& hash) const
{
    for (int r = 0; r < rootItem->childCount(); ++r)
        hash.insert(rootItem->child(r)->data(0), QPersistentModelIndex(index(r, 0)));
}

// Mode 1 on a loaded job only takes its row out; the hash entry stays, with an index that is no
// longer valid. Otherwise an existing row is removed and the job read anew, which puts it last.
// With keys 5, 6, 7 in rows 0 to 2, updating 5 leaves 6, 7, 5.
void ZrJobEditorDataModel::requestUpdate(const QVariant& key, QHash<QVariant, QPersistentModelIndex>& hash, int mode)
{
    const QPersistentModelIndex found = hash.value(key);
    if (mode == 1 && found.isValid())
    {
        removeRows(found.row(), 1, found.parent());
        return;
    }
    emit layoutAboutToBeChanged();
    if (found.isValid())
        removeRows(found.row(), 1, found.parent());
    importSingleRow(key);
    // Rebuilt from the rows present now, so a job whose import failed has no entry left.
    hash.clear();
    provideIndexes(hash);
    emit layoutChanged();
}

// The record passed must be the registered one, without the edit in progress; otherwise the user's
// own change would be listed as a remote one. A registered start frame of 10 against a stored 20
// puts column 7 with its title into changes. The result is true as soon as one column differs.
bool ZrJobEditorDataModel::recordHasChanged(const tbl_job::Record& record, QMap<int, QString>& changes)
{
    std::unique_ptr<db::zrjob> database = copyDatabase();
    std::vector<tbl_job::Record> rows;
    const ErrorValue read = database->job.getRecords(rows, keyIs(database->job.pkey, record.pkey));
    if (read.isError())
    {
        KivoMessageBox::critical(nullptr, objectName(), errorReason(read), QString());
        return false;
    }
    if (rows.empty())
        return false;
    const tbl_job::Record& now = rows.front();
    // Collects instead of stopping at the first difference, because the message to the user lists
    // all compared columns that differ. Columns used with it need a title in Columns.
    auto differs = [&changes](bool different, int column)
    {
        if (different)
            changes.insert(column, QString::fromLatin1(Columns[column].title));
    };
    differs(record.name != now.name, 1);
    differs(record.reel != now.reel, 2);
    differs(record.sequence != now.sequence, 4);
    differs(record.logpath != now.logpath, 5);
    differs(record.userdata != now.userdata, 6);
    differs(record.startframe != now.startframe, 7);
    differs(record.endframe != now.endframe, 8);
    differs(record.holdframes != now.holdframes, 9);
    differs(record.incframes != now.incframes, 10);
    differs(record.processing != now.processing, 11);
    differs(record.scriptonstart != now.scriptonstart, 12);
    differs(record.scriptonend != now.scriptonend, 13);
    differs(record.scriptonframe != now.scriptonframe, 14);
    differs(record.scriptonerror != now.scriptonerror, 15);
    differs(record.scriptenvironment != now.scriptenvironment, 16);
    differs(record.scriptonstartactive != now.scriptonstartactive, 17);
    differs(record.scriptonendactive != now.scriptonendactive, 18);
    differs(record.scriptonframeactive != now.scriptonframeactive, 19);
    differs(record.scriptonerroractive != now.scriptonerroractive, 20);
    differs(record.oninputerror != now.oninputerror, 23);
    differs(record.onoutputerror != now.onoutputerror, 24);
    return !changes.isEmpty();
}

// The statement sets just the columns in the list, here the edited cell, so values that another
// workstation stored in other columns of the job stay as they are.
void ZrJobEditorDataModel::writeColumn(db::zrjob& database, const db::ColumnList& columns, int key)
{
    db::Update update(columns);
    update.where(keyIs(database.job.pkey, key));
    database.execute(update);
}

void ZrJobEditorDataModel::showUpdateFailed(const ErrorValue& error) const
{
    KivoMessageBox::warning(nullptr, objectName(), tr("Database UPDATE failed.\nReason:\n%1").arg(errorReason(error)),
                            QString());
}

// Both conditions count: changing the processing cell outside an activation goes through the
// ordinary question about remote changes.
bool ZrJobEditorDataModel::isActivation(int column) const
{
    return mActivations > 0 && column == ProcessingColumn;
}

// Writes the edited cell of one job. True means the matter is settled, not that the value was
// stored: it is also returned when the user gives up the edit or lets a vanished job go. False
// covers a root or invalid index, an unregistered job, a column that is not written here, a
// missing reel and database errors.
bool ZrJobEditorDataModel::updateDBRow(const QModelIndex& index)
{
    ZrDataItem* item = index.isValid() ? getItem(index) : nullptr;
    if (!item || item == rootItem.get())
        return false;
    const int col = index.column();
    const int key = item->data(0).toInt();
    // Without the record from the last read there is nothing to compare the stored row with, so a
    // remote change could not be noticed.
    if (!mJobRecords.contains(key))
    {
        qDebug() << "ZrJobEditorDataModel::updateDBRow. Cannot update a record that wasn't registered for optimistic "
                    "locking.";
        return false;
    }
    // Two copies with different roles: base stays as last read and is compared with the table,
    // while working takes the edit and becomes the registered record after the write.
    const tbl_job::Record base = mJobRecords.value(key);
    tbl_job::Record working = base;

    std::unique_ptr<db::zrjob> database;
    db::ColumnList columns;
    try
    {
        database = copyDatabase();
        // Done before any query, so a column that cannot be written ends the call without touching
        // the database.
        if (!putEditedCell(database->job, col, item->data(col), columns, working))
            return false;
    }
    catch (ErrorValue& error)
    {
        showUpdateFailed(error);
        return false;
    }

    // The order matters: reel first, then the job itself, then remote changes. recordHasChanged
    // reports no change for a missing row, so a vanished job has to be settled before it, or the
    // update would address a row that does not exist.
    try
    {
        if (!parentReelIsStored(*database, item->data(2).toInt()))
            return false;
        const Step vanished = settleVanishedJob(*database, *item, key, working);
        // Only GoOn leads to the write. After Succeeded the receiver of the signal may already
        // have removed this row, so item and index must not be used any more.
        if (vanished != Step::GoOn)
            return vanished == Step::Succeeded;
        return writeUnlessChangedRemotely(*database, columns, index, *item, base, working);
    }
    catch (ErrorValue& error)
    {
        // The cell must show what the table holds, and the caller must know nothing was written.
        KivoMessageBox::critical(nullptr, objectName(), errorReason(error), QString());
        refreshSingleRow(index);
        return false;
    }
}

// Puts the one edited column into the update list and the same value into working. Columns 0 to 3,
// thus key, name, reel and position, fall to the default branch and give false.
bool ZrJobEditorDataModel::putEditedCell(const tbl_job& job, int column, const QVariant& cell, db::ColumnList& columns,
                                         tbl_job::Record& working) const
{
    // The list is handed a pointer into the string inside working, so working must outlive the
    // list and the field must not be changed before the update has run.
    auto text = [&columns, &cell](const dbintern::Column& target, std::string& field)
    {
        field = storedText(cell);
        columns.add(target, field.c_str(), 0);
    };
    auto number = [&columns, &cell](const dbintern::IntColumn& target, int& field)
    {
        field = cell.toInt();
        columns.add(target, field);
    };
    // Flags are integer columns in the table; a ticked cell is stored as 1, an empty one as 0.
    auto flag = [&columns, &cell](const dbintern::IntColumn& target, int& field)
    {
        field = cell.toBool() ? 1 : 0;
        columns.add(target, field);
    };
    switch (column)
    {
        case 4:
            text(job.sequence, working.sequence);
            break;
        case 5:
            text(job.logpath, working.logpath);
            break;
        case 6:
            text(job.userdata, working.userdata);
            break;
        case 7:
            number(job.startframe, working.startframe);
            break;
        case 8:
            number(job.endframe, working.endframe);
            break;
        case 9:
            number(job.holdframes, working.holdframes);
            break;
        case 10:
            number(job.incframes, working.incframes);
            break;
        case 11:
            number(job.processing, working.processing);
            break;
        case 12:
            text(job.scriptonstart, working.scriptonstart);
            break;
        case 13:
            text(job.scriptonend, working.scriptonend);
            break;
        case 14:
            text(job.scriptonframe, working.scriptonframe);
            break;
        case 15:
            text(job.scriptonerror, working.scriptonerror);
            break;
        case 16:
            text(job.scriptenvironment, working.scriptenvironment);
            break;
        case 17:
            flag(job.scriptonstartactive, working.scriptonstartactive);
            break;
        case 18:
            flag(job.scriptonendactive, working.scriptonendactive);
            break;
        case 19:
            flag(job.scriptonframeactive, working.scriptonframeactive);
            break;
        case 20:
            flag(job.scriptonerroractive, working.scriptonerroractive);
            break;
        case 21:
            // The two counters, like waitforfile, can be written but have no title in Columns, so
            // a remote change to them alone does not raise the question before a write.
            number(job.nfailed, working.nfailed);
            break;
        case 22:
            number(job.nsuccess, working.nsuccess);
            break;
        case 23:
            // The cell holds the setting as text; it goes through the enum so that the record and
            // the table receive the same value.
            working.oninputerror = tbl_job::col_oninputerror::toEnum(storedText(cell));
            columns.add(job.oninputerror, working.oninputerror);
            break;
        case 24:
            working.onoutputerror = tbl_job::col_onoutputerror::toEnum(storedText(cell));
            columns.add(job.onoutputerror, working.onoutputerror);
            break;
        case 25:
            flag(job.waitforfile, working.waitforfile);
            break;
        default:
            qDebug() << " Model column " << column << " either not recognized or not allowed to update this column.";
            return false;
    }
    return true;
}

// Checks that the reel named in the job's row still exists and tells the user to reload if it does
// not. A database error is thrown to updateDBRow, which reports it and rereads the row.
bool ZrJobEditorDataModel::parentReelIsStored(db::zrjob& database, int reelKey) const
{
    std::vector<tbl_reel::Record> reels;
    const ErrorValue read = database.reel.getRecords(reels, keyIs(database.reel.pkey, reelKey));
    // A failed read is a database error, not a vanished reel.
    if (read.isError())
        throw read;
    if (!reels.empty())
        return true;
    KivoMessageBox::warning(nullptr, objectName(),
                            tr("The job's parent reel (former ID = %1) isn't available anymore.\nPlease reload the "
                               "database to refresh your project structure:\n%1")
                                .arg(reelKey),
                            QString());
    return false;
}

// GoOn means the job is still stored and can be updated. If it is gone, the user chooses between
// dropping the local row and saving it as a new job. The record is taken by value because its key
// is altered for the insertion, while the caller's copy stays unchanged.
ZrJobEditorDataModel::Step ZrJobEditorDataModel::settleVanishedJob(db::zrjob& database, const ZrDataItem& item, int key,
                                                                   tbl_job::Record working)
{
    std::vector<tbl_job::Record> jobs;
    const ErrorValue read = database.job.getRecords(jobs, keyIs(database.job.pkey, key));
    if (read.isError())
        throw read;
    if (!jobs.empty())
        return Step::GoOn;
    const int answer = QMessageBox::question(
        nullptr, objectName(),
        tr("Job %1 (former ID = %2) isn't found in the database anymore. Save your local instance as a new job ?")
            .arg(item.data(1).toString())
            .arg(key),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer == QMessageBox::No)
    {
        // Dropping the row is left to the receiver of the signal; the model only hands on the key.
        emit removeOrphanedJob(QVariant(key));
        return Step::Succeeded;
    }
    if (answer != QMessageBox::Yes)
        return Step::GoOn;
    // The old key belongs to the vanished row, so the copy gives it up before being inserted. The
    // edit in progress is already part of this record and is saved with it.
    working.pkey = 0;
    const ErrorValue inserted = database.job.insertRecord(working);
    // A key of 0 stands for a failed insertion, so both an error and a missing new key end in the
    // same message.
    const int newKey = inserted.isError() ? 0 : database.job.pkey.currentValue();
    if (newKey == 0)
    {
        KivoMessageBox::warning(nullptr, objectName(), tr("Could not create a new job."), QString());
        return Step::Failed;
    }
    // Both keys travel together so that the receiver can replace the old row by the new job in one
    // go.
    emit removeOrphanedAndLoadNewJob(QVariant(key), QVariant(newKey));
    return Step::Succeeded;
}

// Three ways through: no remote change, so the column is written; an activation with no other
// pending edits, written without asking; otherwise the user decides. Example: start frame
// registered as 10 and stored as 20, end frame edited to 50. Saving writes only the 50, and the
// refresh then shows 20 and 50; declining shows 20 and the stored end frame.
bool ZrJobEditorDataModel::writeUnlessChangedRemotely(db::zrjob& database, const db::ColumnList& columns,
                                                      const QModelIndex& index, ZrDataItem& item,
                                                      const tbl_job::Record& base, const tbl_job::Record& working)
{
    const int key = base.pkey;
    QMap<int, QString> changes;
    if (!recordHasChanged(base, changes))
    {
        writeColumn(database, columns, key);
        // The written state becomes the new base; otherwise the next edit would take this write
        // for a remote change.
        mJobRecords.insert(key, working);
        return true;
    }
    // An activation beside another workstation's change loses nothing while no other cell of the
    // job here is unwritten: the processing goes onto the job as it is stored now.
    if (isActivation(index.column()) && unwrittenCells(item, base, index.column()).isEmpty())
    {
        writeColumn(database, columns, key);
        // Rereading after the write brings the other workstation's values into the row along with
        // the new processing. If that read fails, the own write is at least registered, so it is
        // not mistaken for a foreign one later.
        if (!takeStoredRow(item, key))
            mJobRecords.insert(key, working);
        return true;
    }
    if (saveBeforeRefresh(changes))
    {
        writeColumn(database, columns, key);
        // Covers a failed refresh below: the record then already contains the value just written.
        // When the refresh succeeds, it replaces this entry with the stored row.
        mJobRecords.insert(key, working);
    }
    refreshSingleRow(index);
    return true;
}

// False means the edit is given up, since the caller refreshes the row from the table in either
// case.
bool ZrJobEditorDataModel::saveBeforeRefresh(const QMap<int, QString>& changes) const
{
    const QString list = changeList(changes);
    if (KivoMessageBoxSink::keeping())
    {
        // Nobody at the screen answers: the caller is told what happened, in plain words.
        KivoMessageBox::warning(nullptr, objectName(),
                                tr("The job had a remote update in the meantime, affecting parameter(s):\n\n%1\n"
                                   "The change was not saved, and the job shows what is stored now.")
                                    .arg(list),
                                QString());
        return false;
    }
    return QMessageBox::question(nullptr, objectName(),
                                 tr("The job had a remote update in the meantime, affecting parameter(s):\n\n%1\n"
                                    "Save current change before the job is refreshed ?")
                                     .arg(list),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton) == QMessageBox::Yes;
}

// Overwrites an existing target job with the settings of the source, read straight from the table
// because several of these columns have no cell in this model. Key, reel and position of the
// target stay its own. Neither the cells nor the registered record of the target follow, so a
// loaded target has to be read again afterwards.
void ZrJobEditorDataModel::copySingleRowContent(const QVariant& source, const QVariant& target) const
{
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        const tbl_job& job = database->job;
        db::Select select(false);
        select.all(database->job).where(keyIs(job.pkey, source.toInt()));
        db::ResultSet* result = database->execute(select);
        // The error is caught at the end of this method and shown to the user; the target is then
        // left unchanged.
        if (result->rowCount() != 1)
            throw ErrorValue("Job %d not found", source.toInt());
        const db::Row* r = result->getRow(0);
        // The copy's name shows its origin: a source called Leader with key 12 gives "Leader <
        // 12".
        const std::string name = r->getData(job.name) + " < " + source.toString().toStdString();
        std::vector<std::string> texts;
        // The list receives pointers into these strings, and a growing vector would move them. The
        // 12 texts copied below fit into the 16 places, so no reallocation happens; raise the
        // number before adding more than four further texts.
        texts.reserve(16);
        db::ColumnList columns(job.name, name.c_str(), 0);
        auto text = [&](const dbintern::StringColumn& column)
        {
            texts.push_back(r->getData(column));
            columns.add(column, texts.back().c_str(), 0);
        };
        auto number = [&](const dbintern::IntColumn& column) { columns.add(column, r->getData(column)); };
        number(job.prewind);
        number(job.windonly);
        number(job.perfsperframe);
        text(job.sequence);
        text(job.logpath);
        text(job.userdata);
        number(job.startframe);
        number(job.endframe);
        number(job.holdframes);
        number(job.incframes);
        number(job.processing);
        number(job.geometry);
        text(job.scriptonstart);
        text(job.scriptonend);
        text(job.scriptonframe);
        text(job.scriptonerror);
        text(job.scriptenvironment);
        number(job.scriptonstartactive);
        number(job.scriptonendactive);
        number(job.scriptonframeactive);
        number(job.scriptonerroractive);
        number(job.slateactive);
        number(job.slatetemplate);
        text(job.slateversion);
        text(job.slateoperator);
        text(job.slatenotes);
        number(job.slateholdframes);
        number(job.slatepostwind);
        number(job.calibrationautoselectactive);
        number(job.calibrationaim);
        number(job.calibrationlab);
        number(job.calibrationfilm);
        text(job.calibrationlut);
        // The copy has not run yet, so both result counters start at 0 instead of taking the
        // source's figures.
        columns.add(job.nfailed, 0);
        columns.add(job.nsuccess, 0);
        columns.add(job.oninputerror, tbl_job::col_oninputerror::toEnum(r->getData(job.oninputerror)));
        columns.add(job.onoutputerror, tbl_job::col_onoutputerror::toEnum(r->getData(job.onoutputerror)));
        number(job.windoninputerror);
        number(job.windonoutputerror);
        number(job.intermedpositive);
        number(job.waitforfile);
        db::Update update(columns);
        update.where(keyIs(job.pkey, target.toInt()));
        database->execute(update);
    }
    catch (ErrorValue& error)
    {
        showUpdateFailed(error);
    }
}

// ---------------------------------------------------------------- item operations

QVariant ZrJobEditorDataModel::data(const QModelIndex& index, int role) const
{
    return cellData(index, role);
}

// All valid cells are offered for editing, including those that putEditedCell turns down; the
// restriction applies on writing, not here.
Qt::ItemFlags ZrJobEditorDataModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

// A row equal to the child count is allowed and appends. The arguments are checked before
// beginInsertRows because that call must be matched by endInsertRows. New rows get as many cells
// as the header has.
bool ZrJobEditorDataModel::insertRows(int row, int count, const QModelIndex& parent)
{
    ZrDataItem* parentItem = getItem(parent);
    if (count < 1 || row < 0 || row > parentItem->childCount())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    const bool inserted = parentItem->insertChildren(row, count, rootItem->columnCount());
    endInsertRows();
    return inserted;
}

// Takes out the whole range or nothing. With three jobs, removing two from row 2 finds no child at
// row 3 and returns false before anything is changed. Rows with children are refused as well. Only
// the model changes, not the database.
bool ZrJobEditorDataModel::removeRows(int row, int count, const QModelIndex& parent)
{
    ZrDataItem* parentItem = getItem(parent);
    if (count < 1 || row < 0)
        return false;
    for (int r = row; r < row + count; ++r)
    {
        ZrDataItem* child = parentItem->child(r);
        if (!child || child->childCount() > 0)
            return false;
    }
    beginRemoveRows(parent, row, row + count - 1);
    const bool removed = parentItem->removeChildren(row, count);
    endRemoveRows();
    return removed;
}

QStringList ZrJobEditorDataModel::mimeTypes() const
{
    return QStringList() << ZrTreeModelMimeData::mimeType();
}

// Only answers whether the data has the tree's own format; no row is inserted or moved here. An
// ignored action counts as handled, and null data is refused.
bool ZrJobEditorDataModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&)
{
    if (action == Qt::IgnoreAction)
        return true;
    return data && data->hasFormat(ZrTreeModelMimeData::mimeType());
}

Qt::DropActions ZrJobEditorDataModel::supportedDropActions() const
{
    return Qt::IgnoreAction;
}

Qt::DropActions ZrJobEditorDataModel::supportedDragActions() const
{
    return Qt::IgnoreAction;
}

// Jobs are not hidden in this model, so the list is empty.
QVector<QModelIndex> ZrJobEditorDataModel::getHiddenItems() const
{
    return QVector<QModelIndex>();
}

// Rows stand in the order in which they were loaded, not in reel order, so there is nothing to
// renumber and success is reported.
bool ZrJobEditorDataModel::updateOrderOfChildren(const QModelIndex&)
{
    return true;
}

QVariant ZrJobEditorDataModel::getVirtualIconContent(const QModelIndex& index) const
{
    if (!index.isValid())
        return tr("Index invalid.");
    return tr("Icon was hit but there is no content available.");
}

void ZrJobEditorDataModel::virtualIconAction(const QModelIndex&) {}
} // namespace Zr
