/*
 * Feeds a three-level tree of projects, reels and jobs from a zrjob database and writes edits, new
 * rows and deletions back. importData builds the tree and registers the key and name of each row
 * it loads in mProjectRecords, mReelRecords or mJobRecords; updateDBRow later checks that
 * registered name against the stored one to notice changes made elsewhere. An edit must already be
 * in the tree item when updateDBRow runs, because the writers read the new value from there. Job
 * counters become state icons, which adjustIconsUpstream carries from a job to its reel and
 * project. Database errors are caught as ErrorValue and end in a message box.
 */
#include "gui/jobs/ZrJobEditorTreeModel.h"

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrIconProvider.h"
#include "gui/jobs/ZrJobLogFormatter.h"
#include "gui/jobs/ZrJobStatusIcon.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "zrdb/db/zrjob.h"

#include <QDebug>
#include <QMessageBox>
#include <QMimeData>
#include <QUuid>

namespace Zr
{
namespace
{

// Surrounding white space is dropped here and in toDb, so a stored " Cut 1 " is shown as "Cut 1"
// and goes back in that form once the name cell is saved.
QString fromDb(const std::string& text)
{
    return QString::fromLatin1(text.c_str()).trimmed();
}

// The result owns its bytes, which matters because the temporary byte array is gone at the end of
// the statement. An invalid QVariant gives an empty string.
std::string toDb(const QVariant& value)
{
    return std::string(value.toString().trimmed().toLatin1().constData());
}

// Serves primary and foreign keys alike: importData passes reel.project to get all reels of one
// project, while the writers pass pkey to hit a single row.
template <class IntCol>
db::Condition keyIs(const IntCol& column, int key)
{
    db::Condition where(column);
    where.equals(key);
    return where;
}

// True when no row of the table holds the key with that name any more (renamed or deleted).
template <class Table, class NameColumn>
bool nameNoLongerStored(db::zrjob& database, Table& table, const NameColumn& column, int key, const std::string& name)
{
    // Both conditions are folded into one and the matches counted. If key 7 was loaded as "Cut A"
    // and is now stored as "Cut B", no row has pkey 7 and the name "Cut A", so the count is 0 and
    // the result true. A deleted row gives 0 as well, which is why updateRow looks for the row
    // itself before it asks this question.
    db::Condition where = keyIs(table.pkey, key);
    db::Condition named(column);
    named.equals(name);
    where&& named;
    db::SelectCount count(table);
    count.where(where);
    return database.execute(count) == 0;
}

// Fills a fresh item's cells without undo steps.
void fill(ZrDataItem* item, const QVector<QVariant>& values)
{
    // Values are matched to columns by position, in the order of the header: name, hide, state,
    // ID, order. A shorter list leaves the remaining cells alone, as insertRows does for a new
    // project by passing four values and no order.
    for (int i = 0; i < values.size() && i < item->columnCount(); ++i)
        item->setData(i, values[i], true);
}
} // namespace

ZrJobEditorTreeModel::ZrJobEditorTreeModel(ZrCredentials& credentials, const QString& objectName, QObject* parent)
    : ZrTreeModel(credentials, objectName, parent)
{
}

ZrJobEditorTreeModel::~ZrJobEditorTreeModel()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

std::unique_ptr<db::zrjob> ZrJobEditorTreeModel::copyDatabase()
{
    // Each operation works on its own zrjob object made from the credentials' connection. The
    // caller owns it and has to keep it alive while it reads from the result sets it got through
    // it.
    return std::unique_ptr<db::zrjob>(new db::zrjob(*credentials.getDBConnection()));
}

void ZrJobEditorTreeModel::warn(const QString& text) const
{
    KivoMessageBox::warning(nullptr, objectName(), text, QString());
}

bool ZrJobEditorTreeModel::ask(const QString& text) const
{
    // Blocks until the user answers. Anything but Yes counts as a refusal, so callers must put the
    // harmless outcome on the false side.
    return QMessageBox::question(nullptr, objectName(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::NoButton) == QMessageBox::Yes;
}

QModelIndex ZrJobEditorTreeModel::indexOfItem(ZrDataItem* item, int column) const
{
    // The root has no index of its own: Qt models stand for it with an invalid QModelIndex, and
    // the loops that climb towards the root rely on that to stop.
    if (!item || item == rootItem.get())
        return QModelIndex();
    return createIndex(item->childNumber(), column, item);
}

int ZrJobEditorTreeModel::determineStateIcon(const int& nfailed, const int& nsuccess)
{
    // Maps a job's counters to one icon. With (failed, succeeded): (0, 0) is YET_NOT_RUN, (0, 3)
    // is ALL_SUCCEED, (2, 0) is ALL_FAILED and (2, 5) is SOME_FAILED. Negative counters that fit
    // none of the branches end at YET_NOT_RUN.
    if (nfailed == 0)
        return nsuccess > 0 ? ZrJobStatusIcon::ALL_SUCCEED : ZrJobStatusIcon::YET_NOT_RUN;
    if (nfailed > 0)
    {
        if (nsuccess == 0)
            return ZrJobStatusIcon::ALL_FAILED;
        if (nsuccess > 0)
            return ZrJobStatusIcon::SOME_FAILED;
    }
    return ZrJobStatusIcon::YET_NOT_RUN;
}

// ---------------------------------------------------------------- loading

ZrDataItem* ZrJobEditorTreeModel::appendJob(ZrDataItem* reel, const std::string& name, int pkey, int nrinreel,
                                            int nfailed, int nsuccess)
{
    // Sends no row signals of its own, so callers must have a model reset open. The job goes in as
    // the last child whatever its order number; the callers sort the reel afterwards.
    const int row = reel->childCount();
    reel->insertChildren(row, 1, rootItem->columnCount());
    ZrDataItem* job = reel->child(row);
    fill(job, {fromDb(name), QVariant(), determineStateIcon(nfailed, nsuccess), pkey, nrinreel});
    // Only key and name are registered, since recordHasChanged needs no more. The name is the
    // string as read from the database, not the trimmed cell text, because it is compared with the
    // stored column later.
    tbl_job::Record record;
    record.pkey = pkey;
    record.name = name;
    mJobRecords.insert(pkey, record);
    // Has to follow fill, as the reel's icon is worked out from the State cells of its children,
    // this new one included.
    adjustIconsUpstream(indexOfItem(job, 0));
    return job;
}

bool ZrJobEditorTreeModel::importData()
{
    QVector<QVariant> header;
    header << tr("Projects | Reels | Jobs") << tr("Hide") << tr("State") << tr("ID") << tr("Order");
    // From here on both ways out must reach endResetModel: the normal end and the catch block each
    // call it once.
    beginResetModel();
    setRoot(std::unique_ptr<ZrDataItem>(new ZrDataItem(header)));
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        db::Select projects(false);
        projects.all(database->project).orderBy(database->project.projectname, true);
        // The rows are copied into a plain vector before the loop below sends further SELECTs
        // through the same database object, so nothing depends on this result set once the next
        // query runs. The reels are handled the same way.
        std::vector<tbl_project::Record> projectRows;
        {
            db::ResultSet* result = database->execute(projects);
            for (unsigned int i = 0; i < result->rowCount(); ++i)
            {
                const db::Row* row = result->getRow(i);
                tbl_project::Record record;
                record.pkey = row->getData(database->project.pkey);
                record.projectname = row->getData(database->project.projectname);
                record.hide = row->getData(database->project.hide);
                projectRows.push_back(record);
            }
        }
        for (const tbl_project::Record& project : projectRows)
        {
            const int projectRow = rootItem->childCount();
            rootItem->insertChildren(projectRow, 1, rootItem->columnCount());
            ZrDataItem* projectItem = rootItem->child(projectRow);
            // The project starts as YET_NOT_RUN and gets its real state while its jobs are
            // appended. Its order cell stays empty because projects carry no order number; their
            // sequence comes from the query's sort by name.
            fill(projectItem, {fromDb(project.projectname), project.hide != 0, ZrJobStatusIcon::YET_NOT_RUN,
                               project.pkey, QVariant()});
            tbl_project::Record registered;
            registered.pkey = project.pkey;
            registered.projectname = project.projectname;
            mProjectRecords.insert(project.pkey, registered);

            db::Select reels(false);
            reels.all(database->reel).where(keyIs(database->reel.project, project.pkey));
            std::vector<tbl_reel::Record> reelRows;
            {
                db::ResultSet* result = database->execute(reels);
                for (unsigned int i = 0; i < result->rowCount(); ++i)
                {
                    const db::Row* row = result->getRow(i);
                    tbl_reel::Record record;
                    record.pkey = row->getData(database->reel.pkey);
                    record.reelname = row->getData(database->reel.reelname);
                    record.nrinproject = row->getData(database->reel.nrinproject);
                    reelRows.push_back(record);
                }
            }
            for (const tbl_reel::Record& reel : reelRows)
            {
                const int reelRow = projectItem->childCount();
                projectItem->insertChildren(reelRow, 1, rootItem->columnCount());
                ZrDataItem* reelItem = projectItem->child(reelRow);
                fill(reelItem,
                     {fromDb(reel.reelname), QVariant(), ZrJobStatusIcon::YET_NOT_RUN, reel.pkey, reel.nrinproject});
                tbl_reel::Record registeredReel;
                registeredReel.pkey = reel.pkey;
                registeredReel.reelname = reel.reelname;
                mReelRecords.insert(reel.pkey, registeredReel);

                // No further query runs inside the job loop, so these rows can be read straight
                // from the result set without a copy.
                db::Select jobs(false);
                jobs.all(database->job).where(keyIs(database->job.reel, reel.pkey));
                db::ResultSet* result = database->execute(jobs);
                for (unsigned int i = 0; i < result->rowCount(); ++i)
                {
                    const db::Row* row = result->getRow(i);
                    appendJob(reelItem, row->getData(database->job.name), row->getData(database->job.pkey),
                              row->getData(database->job.nrinreel), row->getData(database->job.nfailed),
                              row->getData(database->job.nsuccess));
                }
                // The query asks for no particular order, so the Order column decides here.
                // Sorting waits until all jobs of the reel are in, and the reels are sorted
                // likewise once their project is complete.
                reelItem->sortChildren(OrderColumn, Qt::AscendingOrder);
            }
            projectItem->sortChildren(OrderColumn, Qt::AscendingOrder);
        }
    }
    catch (ErrorValue& error)
    {
        // The reset is closed before the warning is shown, so views are not left in the middle of
        // a reset while the user reads the message.
        releaseTree();
        endResetModel();
        warn(tr("Database SELECT failed.\nReason:\n%1").arg(errorReason(error)));
        return false;
    }
    // Depths count from 0: a project is 0, a reel 1 and a job 2. The same numbers decide in the
    // rest of the class which table an index belongs to.
    allowedDepthValue = 2;
    endResetModel();
    return true;
}

// Loads one job by key into an existing reel, for instance one that was just written to the
// database. The index must point at a reel; otherwise nothing happens beyond a log line.
void ZrJobEditorTreeModel::importSingleJob(const QVariant& key, const QModelIndex& reel)
{
    if (!reel.isValid() || localDepth(reel) != 1)
    {
        qDebug() << " Intended parent reel isn't a reel.";
        return;
    }
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        db::Select select(false);
        select.all(database->job).where(keyIs(database->job.pkey, key.toInt()));
        db::ResultSet* result = database->execute(select);
        // Zero rows end here too, not just duplicates: a job deleted in the meantime leaves the
        // tree as it is.
        if (result->rowCount() != 1)
        {
            qDebug() << " Database inconstency. Job ID found two times or more: " << key;
            return;
        }
        const db::Row* row = result->getRow(0);
        ZrDataItem* reelItem = getItem(reel);
        // The reset begins after the query has succeeded, so neither the early return above nor a
        // failing SELECT leaves one open. A reset, rather than a row insert, also covers the
        // sorting that follows.
        beginResetModel();
        appendJob(reelItem, row->getData(database->job.name), row->getData(database->job.pkey),
                  row->getData(database->job.nrinreel), row->getData(database->job.nfailed),
                  row->getData(database->job.nsuccess));
        reelItem->sortChildren(OrderColumn, Qt::AscendingOrder);
        endResetModel();
    }
    catch (ErrorValue& error)
    {
        warn(tr("Database SELECT failed.\nReason:\n%1").arg(errorReason(error)));
    }
}

// ---------------------------------------------------------------- item data

QVariant ZrJobEditorTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cellData(index, role);
    // The icon appears in the name column, although the number that selects it is kept in the
    // State cell of the same row.
    if (role == Qt::DecorationRole && index.column() == NameColumn)
    {
        ZrIconProvider provider;
        const int state = getItem(index)->data(StateColumn).toInt();
        return provider.icon(state, objectName());
    }
    return QVariant();
}

Qt::ItemFlags ZrJobEditorTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    if (localDepth(index) <= 2)
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled |
               Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QStringList ZrJobEditorTreeModel::mimeTypes() const
{
    return QStringList() << ZrTreeModelMimeData::mimeType();
}

bool ZrJobEditorTreeModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&)
{
    // Only answers whether the drop is acceptable: no row is moved or inserted here, and the drop
    // position and target are ignored. An ignored action counts as handled, as Qt expects.
    if (action == Qt::IgnoreAction)
        return true;
    return data && data->hasFormat(ZrTreeModelMimeData::mimeType());
}

Qt::DropActions ZrJobEditorTreeModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

Qt::DropActions ZrJobEditorTreeModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction;
}

QVector<QModelIndex> ZrJobEditorTreeModel::getHiddenItems() const
{
    // Looks at projects only, since reels and jobs are loaded with an empty Hide cell.
    QVector<QModelIndex> hidden;
    for (int i = 0; i < rootItem->childCount(); ++i)
    {
        // Built on the root item: the view resolves row i under it to the project's row.
        if (rootItem->child(i)->data(HideColumn).toBool())
            hidden.append(createIndex(i, 0, rootItem.get()));
    }
    return hidden;
}

// ---------------------------------------------------------------- renumbering

bool ZrJobEditorTreeModel::updateOrderOfChildren(const QModelIndex& index)
{
    // Accepts a project, whose reels are renumbered, or a reel, whose jobs are. Projects
    // themselves cannot be renumbered, because their parent is the invalid root index.
    if (!index.isValid() || localDepth(index) > 1)
        return false;
    ZrDataItem* item = getItem(index);
    // All numbers are set in the tree before the first one is written: three children get 1, 2 and
    // 3 by their current position. updateDBRow then takes each number from the item, so the two
    // loops cannot be swapped.
    emit layoutAboutToBeChanged();
    for (int i = 0; i < item->childCount(); ++i)
        item->child(i)->setData(OrderColumn, i + 1);
    emit layoutChanged();
    bool result = false;
    // Children hang below column 0, so the parent index is rebuilt there in case the caller passed
    // another cell of the row.
    const QModelIndex parent = this->index(index.row(), 0, index.parent());
    // Each child goes through the full check of updateDBRow and may therefore raise its own
    // question to the user. The value returned is that of the last child, or false when there are
    // none.
    for (int i = 0; i < item->childCount(); ++i)
        result = updateDBRow(this->index(i, OrderColumn, parent));
    return result;
}

// ---------------------------------------------------------------- change detection

bool ZrJobEditorTreeModel::recordHasChanged(const tbl_project::Record& record)
{
    // A conflict is judged by the name alone, here and in the two overloads below. A hide flag or
    // order number changed by someone else does not count as a remote update.
    std::unique_ptr<db::zrjob> database = copyDatabase();
    return nameNoLongerStored(*database, database->project, database->project.projectname, record.pkey,
                              record.projectname);
}

bool ZrJobEditorTreeModel::recordHasChanged(const tbl_reel::Record& record)
{
    std::unique_ptr<db::zrjob> database = copyDatabase();
    return nameNoLongerStored(*database, database->reel, database->reel.reelname, record.pkey, record.reelname);
}

bool ZrJobEditorTreeModel::recordHasChanged(const tbl_job::Record& record)
{
    std::unique_ptr<db::zrjob> database = copyDatabase();
    return nameNoLongerStored(*database, database->job, database->job.name, record.pkey, record.name);
}

// ---------------------------------------------------------------- writing one cell

namespace
{
void logUnrecognised(int column, const QModelIndex& index)
{
    qDebug() << " UpdateDBRow. Column " << column << " NOT RECOGNIZED for this item. " << index;
}
} // namespace

// Writes the single cell at the index, not the whole row. The depth selects the table, the column
// selects the field, and the key comes from the row's ID cell.
bool ZrJobEditorTreeModel::updateDBRow(const QModelIndex& index)
{
    qDebug() << " Updating the treeModel database in column: " << index.column();
    if (!index.isValid() || !index.internalPointer())
    {
        qDebug() << "ZrJobEditorTreeModel::updateDBRow. Invalid data item for given index.";
        return false;
    }
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        const int key = getItem(index)->data(IdColumn).toInt();
        switch (localDepth(index))
        {
            case 0:
                return updateProject(*database, index, key);
            case 1:
                return updateReel(*database, index, key);
            case 2:
                return updateJob(*database, index, key);
            default:
                logUnrecognised(index.column(), index);
                return false;
        }
    }
    catch (ErrorValue& error)
    {
        // Errors thrown by updateRow or the check inside it arrive here. After the warning the
        // cell is read back where refreshFromDBRow supports the column, so that a rejected name
        // does not stay on screen as if it had been saved.
        warn(tr("Database UPDATE rejected.\nReason:\n%1").arg(errorReason(error)));
        refreshFromDBRow(index);
        return false;
    }
}

namespace
{
void unregistered()
{
    qDebug() << "ZrJobEditorTreeModel::updateDBRow. Cannot update a record that wasn't registered for optimistic "
                "locking.";
}
} // namespace

// Common path for all three tables. The edit callback puts the cell's value into the column list
// and the working record, and returns false for a column it does not write. The missing callback
// decides what happens, and what is returned, when the row no longer exists. The two questions are
// passed untranslated and go through tr here.
template <class Record, class Table, class Edit, class Missing>
bool ZrJobEditorTreeModel::updateRow(db::zrjob& database, Table& table, QMap<int, Record>& records,
                                     const QModelIndex& index, int key, const char* remoteQuestion,
                                     const char* dropQuestion, Edit edit, Missing missing)
{
    // Without a registered name there is nothing to compare the stored one with, so the write is
    // refused.
    if (!records.contains(key))
    {
        unregistered();
        return false;
    }
    // Edits go into a copy. The registered record must keep the old name until the UPDATE has
    // passed, because recordHasChanged needs it below.
    Record working = records.value(key);
    ZrDataItem* item = getItem(index);
    // The item already holds the edit, so after a rename the questions to the user show the new
    // name, not the stored one.
    const QString shown = item->data(NameColumn).toString();
    db::ColumnList columns;
    // The column list keeps a pointer to the name: it lives until the UPDATE has run.
    std::string name;
    if (!edit(index.column(), item, working, columns, name))
    {
        logUnrecognised(index.column(), index);
        return false;
    }

    // Existence is tested before the name check, since a deleted row would otherwise look like a
    // renamed one. A read error is thrown so that it ends in updateDBRow's handler like the other
    // database errors.
    std::vector<Record> rows;
    ErrorValue read = table.getRecords(rows, keyIs(table.pkey, key));
    if (read.isError())
        throw read;
    if (rows.empty())
        return missing(item, working, shown);
    // Three outcomes: Yes to the first question overwrites the remote change; No and then Yes
    // reads the stored value back and counts as success; No twice returns false with database and
    // record untouched, while the cell keeps the local edit.
    if (recordHasChanged(records.value(key)))
    {
        if (!ask(tr(remoteQuestion).arg(shown).arg(key)))
        {
            if (ask(tr(dropQuestion).arg(shown)))
                return refreshFromDBRow(index), true;
            return false;
        }
    }
    db::Update update(columns);
    update.where(keyIs(table.pkey, key));
    database.execute(update);
    // Reached only if the UPDATE did not throw. From now on the new name is the one to compare
    // with, otherwise the next edit of this row would be taken for a remote change.
    records.insert(key, working);
    return true;
}

bool ZrJobEditorTreeModel::updateProject(db::zrjob& database, const QModelIndex& index, int key)
{
    return updateRow(
        database, database.project, mProjectRecords, index, key,
        "Project: %1 (ID = %2) had a remote update. Overwrite and save your changes anyway  ?",
        "Drop your your changes and refresh project %1 from database ?",
        [&](int column, ZrDataItem* item, tbl_project::Record& working, db::ColumnList& columns, std::string& name)
        {
            // The name is assigned to the caller's string before c_str() is taken, as the column
            // list holds on to that pointer. A local variable here would be gone before the UPDATE
            // runs.
            if (column == NameColumn)
            {
                name = toDb(item->data(NameColumn));
                working.projectname = name;
                columns.add(database.project.projectname, name.c_str(), 0);
                return true;
            }
            if (column == HideColumn)
            {
                // The cell holds a bool, so toInt stores 1 for a hidden project and 0 for a
                // visible one.
                working.hide = item->data(HideColumn).toInt();
                columns.add(database.project.hide, working.hide);
                return true;
            }
            return false;
        },
        [&](ZrDataItem*, tbl_project::Record&, const QString&)
        {
            warn(tr("Project (former ID = %1) isn't available anymore.\nPlease reload the database to refresh your "
                    "project structure:\n%1")
                     .arg(key));
            return false;
        });
}

bool ZrJobEditorTreeModel::updateReel(db::zrjob& database, const QModelIndex& index, int key)
{
    return updateRow(
        database, database.reel, mReelRecords, index, key,
        "Reel %1 (ID = %2) had a remote update. Overwrite and save your changes anyway  ?",
        "Drop your your changes and refresh reel %1 from database ?",
        [&](int column, ZrDataItem* item, tbl_reel::Record& working, db::ColumnList& columns, std::string& name)
        {
            if (column == NameColumn)
            {
                name = toDb(item->data(NameColumn));
                working.reelname = name;
                columns.add(database.reel.reelname, name.c_str(), 0);
                return true;
            }
            // The number is not copied into the working record, because the check for remote
            // changes never looks at it. The tree item stays the place where the order is kept.
            if (column == OrderColumn)
            {
                columns.add(database.reel.nrinproject, item->data(OrderColumn).toInt());
                return true;
            }
            return false;
        },
        [&](ZrDataItem*, tbl_reel::Record&, const QString&)
        {
            warn(tr("Reel (former ID = %1) isn't available anymore.\nPlease reload the database to refresh your "
                    "project structure:\n%1")
                     .arg(key));
            return false;
        });
}

bool ZrJobEditorTreeModel::updateJob(db::zrjob& database, const QModelIndex& index, int key)
{
    return updateRow(
        database, database.job, mJobRecords, index, key,
        "Job: %1 (ID = %2) had a remote update. Overwrite and save your changes anyway  ?",
        "Drop your your changes and refresh job %1 from database ?",
        [&](int column, ZrDataItem* item, tbl_job::Record& working, db::ColumnList& columns, std::string& name)
        {
            if (column == NameColumn)
            {
                name = toDb(item->data(NameColumn));
                working.name = name;
                columns.add(database.job.name, name.c_str(), 0);
                return true;
            }
            if (column == OrderColumn)
            {
                columns.add(database.job.nrinreel, item->data(OrderColumn).toInt());
                return true;
            }
            return false;
        },
        // A job gone from the database can be saved again as a new one.
        [&](ZrDataItem* item, tbl_job::Record& working, const QString& shown)
        {
            // The key is fetched before any signal is sent, as the receivers identify the old tree
            // row by it. This callback itself changes neither the tree nor mJobRecords.
            const QVariant oldKey = item->data(IdColumn);
            if (!ask(
                    tr("Job %1 (former ID = %2) isn't found in the database anymore. Save your local instance as a new "
                       "job ?")
                        .arg(shown)
                        .arg(key)))
            {
                // Declining the new job still counts as handled, hence true: the signal asks for
                // the orphaned row to be dropped.
                emit removeOrphanedJob(oldKey);
                return true;
            }
            // The new row stands under the job's reel at the job's place; its key comes from the sequence.
            working.pkey = 0;
            // Records registered by appendJob hold key and name only, so reel and order are taken
            // from the tree. Without them the new row would not be tied to the reel it is shown
            // under.
            working.name = toDb(item->data(NameColumn));
            if (ZrDataItem* reel = item->parent())
                working.reel = reel->data(IdColumn).toInt();
            working.nrinreel = item->data(OrderColumn).toInt();
            ErrorValue inserted = database.job.insertRecord(working);
            if (inserted.isError())
                throw inserted;
            // Read after the insert and through the same database object, so that it yields the
            // key just given out. Zero is treated as no key and leads to the warning.
            const int newKey = database.job.pkey.currentValue();
            if (newKey != 0)
            {
                emit removeOrphanedAndLoadNewJob(oldKey, QVariant(newKey));
                return true;
            }
            warn(tr("Could not create a new job."));
            return false;
        });
}

// ---------------------------------------------------------------- reading a cell back

bool ZrJobEditorTreeModel::refreshFromDBRow(const QModelIndex& index)
{
    const int level = localDepth(index);
    const int column = index.column();
    // Names can be read back at all three levels and the state for jobs alone. Hide, Order and ID
    // are turned away here and keep what the cell shows.
    const bool known = index.isValid() && ((level == 2 && (column == NameColumn || column == StateColumn)) ||
                                           (level < 2 && column == NameColumn));
    if (!known)
    {
        qDebug() << " refreshFromDBRow. Column " << column << " not RECOGNIZED for this item." << index;
        return false;
    }
    const int key = getItem(index)->data(IdColumn).toInt();
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        db::Select select(false);
        if (level == 2)
        {
            qDebug() << "Updating the job item";
            select.all(database->job).where(keyIs(database->job.pkey, key));
            db::ResultSet* result = database->execute(select);
            // A row that is gone, or not unique, leaves cell and record unchanged and still
            // returns true; false is kept for unsupported cells and failed queries. Reels and
            // projects follow the same rule.
            if (result->rowCount() != 1)
                return true;
            const db::Row* row = result->getRow(0);
            if (column == NameColumn)
            {
                const std::string stored = row->getData(database->job.name);
                // The record is brought up to date before the cell, so the stored name is already
                // the one to compare with when setData runs. QMap's operator[] creates the entry
                // if it is missing, which means a refresh also registers an unknown job.
                mJobRecords[key].pkey = key;
                mJobRecords[key].name = stored;
                setData(index, fromDb(stored), Qt::EditRole);
            }
            else
            {
                qDebug() << "Updating state ";
                // The state is not stored as such but derived anew from the two counters, in the
                // same way as during loading.
                setData(index,
                        determineStateIcon(row->getData(database->job.nfailed), row->getData(database->job.nsuccess)),
                        Qt::EditRole);
            }
        }
        else if (level == 1)
        {
            qDebug() << "Updating the reel item";
            select.all(database->reel).where(keyIs(database->reel.pkey, key));
            db::ResultSet* result = database->execute(select);
            if (result->rowCount() != 1)
                return true;
            const std::string stored = result->getRow(0)->getData(database->reel.reelname);
            mReelRecords[key].pkey = key;
            mReelRecords[key].reelname = stored;
            setData(index, fromDb(stored), Qt::EditRole);
        }
        else
        {
            qDebug() << "Updating the project item";
            select.all(database->project).where(keyIs(database->project.pkey, key));
            db::ResultSet* result = database->execute(select);
            if (result->rowCount() != 1)
                return true;
            const std::string stored = result->getRow(0)->getData(database->project.projectname);
            mProjectRecords[key].pkey = key;
            mProjectRecords[key].projectname = stored;
            setData(index, fromDb(stored), Qt::EditRole);
        }
    }
    catch (ErrorValue& error)
    {
        warn(tr("Database SELECT failed.\nReason:\n%1").arg(errorReason(error)));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- inserting and removing rows

bool ZrJobEditorTreeModel::insertRows(int row, int count, const QModelIndex& parent)
{
    qDebug() << " Performing model insert  ... ";
    ZrDataItem* parentItem = getItem(parent);
    // A row equal to the child count is allowed and appends. Checking comes before beginInsertRows
    // because that call must be paired with endInsertRows.
    if (count < 1 || row < 0 || row > parentItem->childCount())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    const bool inserted = parentItem->insertChildren(row, count, rootItem->columnCount());
    endInsertRows();
    if (!inserted)
        return false;

    qDebug() << " Performing datbase insert ... ";
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        for (int r = row; r < row + count; ++r)
        {
            // The tree rows have to exist by now: the index of the new row is what tells, through
            // its depth, which table the INSERT goes to.
            const QModelIndex created = index(r, 0, parent);
            ZrDataItem* item = getItem(created);
            const int level = localDepth(created);
            // The new row gets a UUID as its name, for want of a key to find it by: the SELECT
            // after the INSERT looks for that name and brings back the generated pkey. It stays as
            // the visible name until the user changes it.
            const QByteArray temporary = QUuid::createUuid().toString().toLatin1();
            const std::string name(temporary.constData());
            if (level == 0)
            {
                qDebug() << " INSERT into project table ... " << 0;
                db::ColumnList columns(database->project.projectname, name.c_str(), 0);
                columns.add(database->project.hide, 0);
                db::Insert insert(database->project);
                insert.columns(columns);
                database->execute(insert);
                qDebug() << " Retrieving auto-generated pkey ..." << 0;
                db::Condition where(database->project.projectname);
                where.equals(name);
                db::Select select(false);
                select.all(database->project).where(where);
                db::ResultSet* result = database->execute(select);
                // Only with exactly one match are the cells filled and the record registered.
                // Registration is what lets updateDBRow accept the later rename of this row.
                if (result->rowCount() == 1)
                {
                    qDebug() << " Synchronizing model ...";
                    const db::Row* got = result->getRow(0);
                    tbl_project::Record record;
                    record.pkey = got->getData(database->project.pkey);
                    record.projectname = got->getData(database->project.projectname);
                    record.hide = got->getData(database->project.hide);
                    fill(item, {fromDb(record.projectname), record.hide != 0, QVariant(), record.pkey});
                    mProjectRecords.insert(record.pkey, record);
                }
            }
            else if (level == 1)
            {
                qDebug() << " INSERT into the reel table ... " << 1;
                db::ColumnList columns(database->reel.reelname, name.c_str(), 0);
                columns.add(database->reel.project, parentItem->data(IdColumn).toInt());
                // Order numbers start at 1 while rows start at 0, so a reel inserted at row 2 gets
                // number 3. Siblings below keep their old numbers here; updateOrderOfChildren
                // assigns them afresh.
                columns.add(database->reel.nrinproject, r + 1);
                db::Insert insert(database->reel);
                insert.columns(columns);
                database->execute(insert);
                qDebug() << " Retrieving auto-generated pkey for reel ..." << 1;
                db::Condition where(database->reel.reelname);
                where.equals(name);
                db::Select select(false);
                select.all(database->reel).where(where);
                db::ResultSet* result = database->execute(select);
                if (result->rowCount() == 1)
                {
                    qDebug() << " Synchronizing model ...";
                    const db::Row* got = result->getRow(0);
                    tbl_reel::Record record;
                    record.pkey = got->getData(database->reel.pkey);
                    record.reelname = got->getData(database->reel.reelname);
                    record.nrinproject = got->getData(database->reel.nrinproject);
                    fill(item, {fromDb(record.reelname), QVariant(), QVariant(), record.pkey, record.nrinproject});
                    mReelRecords.insert(record.pkey, record);
                }
            }
            else
            {
                qDebug() << " INSERT into job table ... " << 2;
                db::ColumnList columns(database->job.name, name.c_str(), 0);
                // The reel's key comes from the parent's ID cell, so the reel must have been
                // stored and given its key before jobs can be added to it.
                columns.add(database->job.reel, parentItem->data(IdColumn).toInt());
                columns.add(database->job.nrinreel, r + 1);
                db::Insert insert(database->job);
                insert.columns(columns);
                database->execute(insert);
                qDebug() << " Retrieving auto-generated pkey for job ..." << 2;
                db::Condition where(database->job.name);
                where.equals(name);
                db::Select select(false);
                select.all(database->job).where(where);
                db::ResultSet* result = database->execute(select);
                if (result->rowCount() == 1)
                {
                    qDebug() << " Synchronizing model ...";
                    const db::Row* got = result->getRow(0);
                    tbl_job::Record record;
                    record.pkey = got->getData(database->job.pkey);
                    record.name = got->getData(database->job.name);
                    record.nrinreel = got->getData(database->job.nrinreel);
                    // A new job has no runs behind it, so its state is set directly instead of
                    // being worked out from counters.
                    fill(item,
                         {fromDb(record.name), QVariant(), ZrJobStatusIcon::YET_NOT_RUN, record.pkey, record.nrinreel});
                    mJobRecords.insert(record.pkey, record);
                }
            }
        }
    }
    catch (ErrorValue& error)
    {
        // The rows went into the tree before the database was touched, so a failed INSERT means
        // they have to come out again. The value returned then is that of this removal.
        warn(tr("Database INSERT failed.\nReason:\n%1").arg(errorReason(error)));
        qDebug() << " Must remove orphaned model rows ... ";
        return removeFromTree(row, count, parent);
    }
    return true;
}

bool ZrJobEditorTreeModel::checkRemovable(int row, int count, ZrDataItem* parentItem) const
{
    // The whole range is examined before anything is deleted, so one unsuitable row stops the
    // removal of all of them. Rows with children are refused, which means a project can be emptied
    // only from the bottom up: jobs, then reels, then the project.
    for (int r = row; r < row + count; ++r)
    {
        ZrDataItem* item = parentItem->child(r);
        if (!item)
        {
            qDebug() << " Must not remove a nil child ... ";
            return false;
        }
        if (item->childCount() > 0)
        {
            qDebug() << "One or more rows have children. Must not remove ...";
            return false;
        }
    }
    return true;
}

bool ZrJobEditorTreeModel::removeFromTree(int row, int count, const QModelIndex& parent)
{
    qDebug() << " Synchronzing the model ... ";
    // Qt expects the first and last row, both inclusive: removing 2 rows from row 3 announces 3 to
    // 4. The items must be taken out between the two calls, so that views can adjust their
    // indexes.
    beginRemoveRows(parent, row, row + count - 1);
    const bool removed = getItem(parent)->removeChildren(row, count);
    endRemoveRows();
    return removed;
}

bool ZrJobEditorTreeModel::removeRows(int row, int count, const QModelIndex& parent)
{
    ZrDataItem* parentItem = getItem(parent);
    if (!parentItem || count < 1 || row < 0)
        return false;
    if (!checkRemovable(row, count, parentItem))
        return false;
    try
    {
        // The database comes first, because the keys are read from tree rows that must still be
        // there, and because a DELETE that throws then leaves the tree as it was.
        std::unique_ptr<db::zrjob> database = copyDatabase();
        for (int r = row; r < row + count; ++r)
        {
            const QModelIndex child = index(r, 0, parent);
            const int key = getItem(child)->data(IdColumn).toInt();
            switch (localDepth(child))
            {
                case 0:
                {
                    qDebug() << "Removing from project table using pkey :" << key;
                    db::Delete del(database->project);
                    del.where(keyIs(database->project.pkey, key));
                    database->execute(del);
                    break;
                }
                case 1:
                {
                    qDebug() << " Removing from reel table using pkey :" << key;
                    db::Delete del(database->reel);
                    del.where(keyIs(database->reel.pkey, key));
                    database->execute(del);
                    break;
                }
                // Whatever is neither project nor reel is treated as a job, the deepest level
                // importData creates.
                default:
                {
                    qDebug() << " Removing from job table using pkey :" << key;
                    db::Delete del(database->job);
                    del.where(keyIs(database->job.pkey, key));
                    database->execute(del);
                    break;
                }
            }
        }
    }
    catch (ErrorValue& error)
    {
        warn(tr("Database DELETE failed.\nReason:\n%1").arg(errorReason(error)));
        return false;
    }
    return removeFromTree(row, count, parent);
}

bool ZrJobEditorTreeModel::removeJobFromModelOnly(int row, int count, const QModelIndex& parent)
{
    // Takes rows out of the tree without sending a DELETE, which suits a job whose database row
    // has already gone. The checks are the same as in removeRows, so rows with children are
    // refused here too.
    ZrDataItem* parentItem = getItem(parent);
    if (!parentItem || count < 1 || row < 0)
        return false;
    if (!checkRemovable(row, count, parentItem))
        return false;
    return removeFromTree(row, count, parent);
}

// ---------------------------------------------------------------- states

void ZrJobEditorTreeModel::adjustIconsUpstream(const QModelIndex& index)
{
    // Starts at the changed item and recomputes its parent, then the parent's parent. From a job
    // this sets the reel first and then the project, and that order matters: the project's state
    // is built from the reel states just written.
    for (QModelIndex current = index; current.isValid() && localDepth(current) > 0; current = current.parent())
    {
        // A top-level row has the root as parent, which carries no state, so the climb ends there.
        ZrDataItem* parentItem = getItem(current.parent());
        if (!parentItem || parentItem == rootItem.get() || parentItem->childCount() == 0)
            return;
        int notRun = 0, succeeded = 0, failed = 0, someFailed = 0;
        for (int i = 0; i < parentItem->childCount(); ++i)
        {
            const QVariant value = parentItem->child(i)->data(StateColumn);
            switch (value.toInt())
            {
                case ZrJobStatusIcon::YET_NOT_RUN:
                    ++notRun;
                    break;
                case ZrJobStatusIcon::ALL_SUCCEED:
                    ++succeeded;
                    break;
                case ZrJobStatusIcon::ALL_FAILED:
                    ++failed;
                    break;
                case ZrJobStatusIcon::SOME_FAILED:
                    ++someFailed;
                    break;
                default:
                    break;
            }
        }
        int state;
        // Without failures a parent succeeds only if at least one child did and none is waiting:
        // two ALL_SUCCEED and one YET_NOT_RUN give YET_NOT_RUN. With failures, a single ALL_FAILED
        // child is enough to mark the parent ALL_FAILED, even beside successful ones; SOME_FAILED
        // remains for parents whose failing children are all SOME_FAILED.
        if (failed == 0 && someFailed == 0)
            state = (succeeded > 0 && notRun == 0) ? ZrJobStatusIcon::ALL_SUCCEED : ZrJobStatusIcon::YET_NOT_RUN;
        else
            state = failed > 0 ? ZrJobStatusIcon::ALL_FAILED : ZrJobStatusIcon::SOME_FAILED;
        parentItem->setData(StateColumn, state);
    }
}

bool ZrJobEditorTreeModel::resetJobStatusCounters(const QModelIndex& index)
{
    // Reels and projects have no counters of their own, so false comes back at once for them.
    // virtualIconAction counts on this when it calls the method for each level.
    if (!index.isValid() || localDepth(index) != 2)
        return false;
    ZrDataItem* item = getItem(index);
    const int key = item->data(IdColumn).toInt();
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase();
        // Both counters are cleared in one UPDATE, so a job is never stored with just one of them
        // reset. No check for remote changes is made, as the name is not touched.
        db::ColumnList columns(database->job.nfailed, 0);
        columns.add(database->job.nsuccess, 0);
        db::Update update(columns);
        update.where(keyIs(database->job.pkey, key));
        database->execute(update);
    }
    catch (ErrorValue& error)
    {
        warn(tr("Database UPDATE failed.\nReason:\n%1").arg(errorReason(error)));
        return false;
    }
    // The icon changes only after the database has accepted the reset. It is the state
    // determineStateIcon would give for (0, 0), so a later reload shows the same.
    item->setData(StateColumn, ZrJobStatusIcon::YET_NOT_RUN);
    adjustIconsUpstream(index);
    return true;
}

QVariant ZrJobEditorTreeModel::getVirtualIconContent(const QModelIndex& index) const
{
    if (index.isValid())
    {
        const int level = localDepth(index);
        // A job answers with its formatted log. Reels and projects get a hint about resetting, but
        // only while they have children; an empty one falls through to the general text at the
        // end.
        if (level == 2)
        {
            ZrJobLogFormatter formatter(credentials);
            return formatter.getJobLog(getItem(index)->data(IdColumn), QString());
        }
        if (getItem(index)->childCount() > 0)
        {
            if (level == 1)
                return tr("No information to display.\nYou may reset all jobs held by this reel.");
            if (level == 0)
                return tr("No information to display.\nYou may reset all jobs held by this project.");
        }
    }
    return tr("No operation / nothing to process for this icon.");
}

void ZrJobEditorTreeModel::virtualIconAction(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Takes effect for jobs alone; for a reel or project the work is done by the recursion below.
    // A project with 2 reels of 3 jobs each leads to 9 calls and 6 UPDATEs, and each successful
    // one refreshes the icons above it.
    resetJobStatusCounters(index);
    // The icon may have been clicked in another column, while children belong to column 0, so the
    // row's first cell is used to count and reach them. A job has no children, which ends the
    // recursion.
    const QModelIndex first = this->index(index.row(), 0, index.parent());
    const int children = rowCount(first);
    for (int i = 0; i < children; ++i)
        virtualIconAction(this->index(i, 0, first));
}
} // namespace Zr
