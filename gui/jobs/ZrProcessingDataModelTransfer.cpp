// The processing library's transfer operations: removal with its confirmations, pasted copies,
// moves by drag and drop and the remote control's add-or-replace by name.
#include "foundation/XmlInput.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrStoredText.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "kivodb/db/UpdateOrInsert.h"
#include "zrdb/db/zrjob.h"

#include <tinyxml.h>

#include <QCoreApplication>
#include <QDebug>
#include <QStack>
#include <QStringList>

#include <algorithm>

namespace Zr
{
namespace
{
// Removes, copies, moves and replaces processings, keeping the job database table and the tree of
// entries in step. Removal gathers keys and asks its questions first, then takes out each table
// row, its tree entry and the references of jobs to it. A drop first copies the entries and
// renames their rows, and takes the sources out only when all copies have succeeded; until then it
// can go back. The write by name updates or inserts a row and then brings the loaded entry in
// line. These paths share savedRecords, the last known stored state per key, which decides whether
// an entry counts as changed.
db::Condition keyIs(const dbintern::IntColumn& column, int key)
{
    db::Condition where(column);
    where.equals(key);
    return where;
}
} // namespace

// Walks the whole tree for the pointer. removeProcessings needs this for directories that may have
// gone together with a directory above them.
bool ZrProcessingDataModel::containsItem(const ZrDataItem* item) const
{
    // Compares pointers only: a removed item must not be touched.
    QStack<ZrDataItem*> stack;
    stack.push(rootItem.get());
    while (!stack.isEmpty())
    {
        ZrDataItem* visited = stack.pop();
        if (visited == item)
            return true;
        for (int c = 0; c < visited->childCount(); ++c)
            stack.push(visited->child(c));
    }
    return false;
}

// Works on the tree only; the table row is the caller's business. The children go before the entry
// itself, and the first child that cannot be removed stops the walk, keeps the entry and makes the
// result false.
bool ZrProcessingDataModel::recursiveRemoveRow(int row, const QModelIndex& parent)
{
    ZrDataItem* parentItem = getItem(parent);
    qDebug() << "recursiveRemoveRow: parent" << parentItem->data(PathColumn).toString();
    ZrDataItem* item = parentItem->child(row);
    if (!item)
        return false;
    const QModelIndex entry = indexOf(item, 0);
    bool removable = true;
    // From the last child to the first, so that a removal does not shift the rows still to be
    // visited.
    for (int c = item->childCount() - 1; c >= 0 && removable; --c)
        removable = recursiveRemoveRow(c, entry);
    bool result = removable;
    if (removable && !item->data(ReadOnlyColumn).toBool())
    {
        qDebug() << "recursiveRemoveRow: Removing" << item->data(PathColumn).toString();
        result = parentItem->removeChildren(item->childNumber(), 1);
    }
    // This runs on each level of the recursion, so an index taken before the call must not be used
    // afterwards; callers look the entry up again or go by item.
    beginResetModel();
    endResetModel();
    return result;
}

// True means that the row and its entry are gone. The reset of the jobs comes last, and its
// failure is only logged, because the processing has already been removed by then.
bool ZrProcessingDataModel::removeProcessing(int pkey)
{
    const QList<QModelIndex> found = matchingIndexes(QModelIndex(), QVariant(pkey), IdColumn);
    // The key must lead to exactly one entry; with none or several nothing is deleted.
    if (found.size() != 1)
        return false;
    ZrDataItem* item = getItem(found.first());
    if (item->data(ReadOnlyColumn).toBool())
    {
        KivoMessageBox::information(
            nullptr, QStringLiteral("Delete Processing"),
            QStringLiteral("Processing '%1' is read only").arg(item->data(NameColumn).toString()), QString());
        return false;
    }
    std::unique_ptr<db::zrjob> database;
    try
    {
        // The row goes first: a failed DELETE leaves tree and table as they were.
        database = copyDatabase(true);
        db::Delete del(database->processing);
        del.where(keyIs(database->processing.pkey, pkey));
        database->execute(del);
    }
    catch (ErrorValue& e)
    {
        qCritical("%s", e.getMsg().c_str());
        return false;
    }
    // Row and parent index are worked out from the item at this moment rather than taken from the
    // index found above, which may be out of date.
    if (!recursiveRemoveRow(item->childNumber(), indexOf(item->parent(), 0)))
        return false;
    try
    {
        // Every job that used it falls back to the default processing, loaded or not.
        db::Update update(db::ColumnList(database->job.processing, 1));
        update.where(keyIs(database->job.processing, pkey));
        database->execute(update);
    }
    catch (ErrorValue& e)
    {
        qCritical("%s", e.getMsg().c_str());
    }
    // Without this the saved state of a deleted key would stay behind in savedRecords.
    savedRecords.erase(pkey);
    return true;
}

// Returns the keys that were really deleted. The list is empty when nothing could be deleted, when
// a question was declined or when the check of the jobs failed; in the latter two cases nothing
// has been touched. Selected directories go last, and only if no read-only processing was met and
// each deletion succeeded.
QList<int> ZrProcessingDataModel::removeProcessings(const QList<QModelIndex>& indexes, bool withoutConfirmation)
{
    bool removal = true;
    QList<ZrDataItem*> directories;
    QList<ZrDataItem*> collected;
    QStringList names;
    for (const QModelIndex& index : indexes)
    {
        if (index.column() != 0 || !index.isValid())
            continue;
        ZrDataItem* start = getItem(index);
        // Only the selected directories are noted; those nested in them go with the recursive
        // removal.
        if (itemIsDirectory(start) && !directories.contains(start))
            directories.append(start);
        QStack<ZrDataItem*> stack;
        stack.push(start);
        while (!stack.isEmpty())
        {
            ZrDataItem* entry = stack.pop();
            // Overlapping selections are normal, for example a directory and a processing inside
            // it, so an entry already collected is not taken twice. A read-only processing is left
            // out and also keeps the selected directories in place.
            if (entry->childCount() == 0 && !itemIsDirectory(entry))
            {
                if (entry->data(ReadOnlyColumn).toBool())
                    removal = false;
                else if (!collected.contains(entry))
                {
                    collected.append(entry);
                    names.append(entry->data(PathColumn).toString());
                }
            }
            for (int c = 0; c < entry->childCount(); ++c)
                stack.push(entry->child(c));
        }
    }

    QList<int> deleted;
    if (!collected.isEmpty())
    {
        // From here on the work goes by key: removeProcessing finds each entry afresh, whatever
        // the removals before it did to the tree.
        QList<int> keys;
        for (ZrDataItem* entry : collected)
            keys.append(entry->data(IdColumn).toInt());
        names.sort();
        const QString title = QCoreApplication::applicationName();
        {
            KivoMessageBox box(title, QStringLiteral("Are you sure to delete the following processings:"),
                               names.join(QLatin1Char('\n')));
            // With withoutConfirmation set the condition ends before exec, so the box is never
            // shown.
            if (!withoutConfirmation && box.exec() != QDialog::Accepted)
                return QList<int>();
        }
        try
        {
            std::unique_ptr<db::zrjob> database = copyDatabase(true);
            db::ColumnList columns(database->job.name, "", 0);
            columns.add(database->project.projectname, "", 0);
            columns.add(database->reel.reelname, "", 0);
            // Builds one condition over all keys: for the keys 4, 7 and 9 it matches jobs whose
            // processing is 4, 7 or 9. The list cannot be empty here, so first has a value.
            db::Condition uses(database->job.processing);
            uses.equals(keys.first());
            for (int k = 1; k < keys.size(); ++k)
            {
                db::Condition another(database->job.processing);
                another.equals(keys.at(k));
                // The result is not assigned: the operator is relied on to extend uses itself, as
                // are the two further down.
                uses || another;
            }
            // These two conditions tie each job to its own reel and that reel to its own project;
            // without them a job would be listed with unrelated reels and projects.
            db::Condition inReel(database->job.reel);
            inReel.equals(database->reel.pkey);
            db::Condition inProject(database->reel.project);
            inProject.equals(database->project.pkey);
            uses&& inReel;
            uses&& inProject;
            db::Select select(false);
            select.columns(columns).where(uses);
            QStringList jobs;
            {
                db::ResultSet* result = database->execute(select);
                for (unsigned int r = 0; r < result->rowCount(); ++r)
                {
                    const db::Row* row = result->getRow(r);
                    const std::string project = row->getData(database->project.projectname);
                    const std::string reel = row->getData(database->reel.reelname);
                    const std::string job = row->getData(database->job.name);
                    // The list is rich text: names show as written.
                    jobs.append(QStringLiteral("<li>") + fromStoredText(project).toHtmlEscaped() + QLatin1Char('/') +
                                fromStoredText(reel).toHtmlEscaped() + QLatin1Char('/') + fromStoredText(job).toHtmlEscaped() +
                                QStringLiteral("</li>"));
                }
            }
            // The row with key 1 is looked up before the first deletion, since the jobs will point
            // to it. If it is missing, the error ends the removal while everything is still in
            // place.
            if (!jobs.isEmpty())
            {
                db::Select fallback(false);
                fallback.all(database->processing).where(keyIs(database->processing.pkey, 1));
                db::ResultSet* result = database->execute(fallback);
                if (result->rowCount() < 1)
                    throw ErrorValue("Default processing does not exists. Please check the table '%s' in your job "
                                     "database. The entry whith pkey 1 is missing",
                                     "processing");
                const QString defaultName = fromStoredText(result->getRow(0)->getData(database->processing.name));
                KivoMessageBox box(
                    title,
                    QStringLiteral("The following jobs will be reset to the default processing '%1':").arg(defaultName),
                    QStringLiteral("<html><ul>") + jobs.join(QString()) + QStringLiteral("</ul></html>"));
                if (!withoutConfirmation && box.exec() != QDialog::Accepted)
                    return QList<int>();
            }
        }
        catch (ErrorValue& e)
        {
            qCritical("%s", e.getMsg().c_str());
            return QList<int>();
        }
        // A key that fails does not stop the others, but it clears the flag, so the directories
        // stay.
        for (int key : keys)
        {
            if (removeProcessing(key))
                deleted.append(key);
            else
                removal = false;
        }
    }

    if (removal)
    {
        for (ZrDataItem* directory : directories)
        {
            // If both A and A/B were selected, removing A has taken B along, and the remembered
            // pointer to B must not be followed any more.
            if (containsItem(directory))
                recursiveRemoveRow(directory->childNumber(), indexOf(directory->parent(), 0));
        }
    }
    return deleted;
}

// Copies a single processing and no directories. The XML comes from the tree, so edits not yet
// saved are part of the copy; the name Grade becomes Grade (copy). XML that cannot be parsed makes
// no copy.
void ZrProcessingDataModel::copyProcessing(const QModelIndex& source, const QModelIndex& target)
{
    if (!source.isValid() || isDirectory(source))
        return;
    ZrDataItem* item = getItem(source);
    TiXmlDocument document;
    XmlInput::parse(document, toStoredText(item->data(XmlColumn).toString()));
    if (document.Error() || !document.RootElement())
        return;
    addProcessing(target, item->data(NameColumn).toString() + QStringLiteral(" (copy)"), document.RootElement(), false);
}

// Copies a whole branch below the destination and writes the new path of each processing to its
// row. On the first failed write it returns false with the branch half copied; created and renamed
// then hold what dropMimeData needs to undo it.
bool ZrProcessingDataModel::copyEntry(ZrDataItem* source, ZrDataItem* destination,
                                      QList<QPair<int, std::string>>& renamed, QList<ZrDataItem*>& created)
{
    // The two stacks are pushed and popped in step, so each source entry comes off together with
    // the entry that its copy belongs under.
    QStack<ZrDataItem*> sources;
    QStack<ZrDataItem*> destinations;
    sources.push(source);
    destinations.push(destination);
    bool first = true;
    while (!sources.isEmpty())
    {
        ZrDataItem* from = sources.pop();
        ZrDataItem* to = destinations.pop();
        const int row = to->childCount();
        to->insertChildren(row, 1, rootItem->columnCount());
        ZrDataItem* copy = to->child(row);
        // Only the topmost copy is recorded, because removing it takes its whole branch along.
        if (first)
            created.append(copy);
        first = false;
        for (int column : {0, 1, 2, 3, 4, 5, 7})
            copy->setData(column, from->data(column), true);
        const QString name = from->data(NameColumn).toString();
        QString path;
        // Below the root the name A becomes /A, and a name that already starts with a slash stays
        // as it is. Elsewhere the parent's path goes in front: b below /A becomes /A/b.
        if (to == rootItem.get())
            path = name.startsWith(QLatin1Char('/')) ? name : QLatin1Char('/') + name;
        else
        {
            path = to->data(PathColumn).toString();
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            path += name;
        }
        copy->setData(PathColumn, path, true);
        // Only the data was copied, not the source's history, so undo is enabled for the new entry
        // itself.
        copy->enableUndo(XmlColumn, 10);
        if (from->childCount() > 0)
        {
            for (int c = 0; c < from->childCount(); ++c)
            {
                sources.push(from->child(c));
                // The children go below the copy just made, whose path is already set and serves
                // as the start of theirs.
                destinations.push(copy);
            }
        }
        else if (!itemIsDirectory(copy))
        {
            const int pkey = copy->data(IdColumn).toInt();
            // Read before updateDBRow stores the new path: this is the name that goes back into
            // the row if a later entry fails.
            const std::string before = savedRecords[pkey].name;
            if (!updateDBRow(copy, PathColumn))
                return false;
            renamed.append(qMakePair(pkey, before));
        }
    }
    return true;
}

// Accepts only moves of entries dragged from this same model. The move has two phases, copying
// with the renaming of the rows and then removal of the sources, so a failure in the first still
// finds the sources untouched.
bool ZrProcessingDataModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                         const QModelIndex& parent)
{
    if (action == Qt::IgnoreAction)
        return true;
    const auto* dragged = qobject_cast<const ZrTreeModelMimeData*>(data);
    if (!dragged || dragged->model() != this || dragged->indexes().isEmpty() || action != Qt::MoveAction)
        return false;
    // A drop outside any entry goes to the root; otherwise column 0 of the row hit stands for the
    // destination.
    ZrDataItem* destination = parent.isValid() ? getItem(parent.sibling(parent.row(), 0)) : rootItem.get();
    // A target that is a dragged entry or lies below one would never end the copy.
    for (const QModelIndex& index : dragged->indexes())
    {
        ZrDataItem* item = getItem(index);
        for (ZrDataItem* up = destination; up; up = up->parent())
        {
            if (up == item)
                return false;
        }
    }

    emit layoutAboutToBeChanged();
    QStringList movedPaths;
    QList<QPair<int, std::string>> renamed;
    QList<ZrDataItem*> created;
    bool failed = false;
    for (const QModelIndex& index : dragged->indexes())
    {
        ZrDataItem* item = getItem(index);
        // An entry that already lies directly in the destination has nothing to move, and the root
        // cannot be moved at all.
        if (item == rootItem.get() || item->parent() == destination)
            continue;
        if (!copyEntry(item, destination, renamed, created))
        {
            failed = true;
            break;
        }
        // Paths are kept instead of indexes, because the removals below shift rows. The copy has a
        // path of its own, so the old one still points to the source.
        movedPaths.append(item->data(PathColumn).toString());
    }
    if (failed)
    {
        // The rows already moved get their old names back and the copies go, so tree and table agree.
        for (ZrDataItem* copy : created)
            copy->parent()->removeChildren(copy->childNumber(), 1);
        bool restored = true;
        // The write stands left of the && so that each name is tried, even after an earlier one
        // could not be restored.
        for (const auto& entry : renamed)
            restored = writeStoredName(entry.first, entry.second, true) && restored;
        emit layoutChanged();
        if (!restored)
        {
            qCritical("Moving processings failed and the old names could not be written back; the processing "
                      "library is reloaded from the job database.");
            importData();
        }
        return false;
    }
    emit layoutChanged();

    for (const QString& path : movedPaths)
    {
        const QList<QModelIndex> found = matchingIndexes(QModelIndex(), path, PathColumn);
        // A dragged entry can already be gone: with A and A/b both dragged, removing A takes A/b
        // along, and the search then finds nothing.
        if (found.size() != 1)
            continue;
        const QModelIndex source = found.first();
        beginRemoveRows(source.parent(), source.row(), source.row());
        getItem(source.parent())->removeChildren(source.row(), 1);
        endRemoveRows();
    }
    return true;
}

// Brings the loaded entry in line with a row that was just written. The saved state is replaced
// first, even when no entry is loaded, because replaceGraphXml compares its result with it to
// decide whether the entry still counts as changed.
void ZrProcessingDataModel::takeWrittenRow(const tbl_processing::Record& row, const QString& xml)
{
    ZrDataItem* item = findProcessing(row.pkey);
    const bool edited = item && item->data(ChangedColumn).toBool();
    // This program wrote the row: it is the saved state, no change by others.
    savedRecords[row.pkey] = row;
    if (!item || item->data(ReadOnlyColumn).toBool())
        return;
    if (edited)
    {
        // The colourist's edits stay; the written graph replaces the edited one.
        replaceGraphXml(xml, row.pkey);
        return;
    }
    // Nobody changed it here: it holds what was written, byte for byte, and stays saved.
    if (item->data(XmlColumn).toString() != xml)
    {
        item->setData(XmlColumn, xml, false);
        // The comment is derived from the XML, so it is renewed together with it.
        item->setData(CommentColumn, commentOf(row.data), true);
    }
}

// Writes a processing by name and hands back its key. Database errors are returned, not thrown,
// and pkey stays 0 when the failure comes before a key is known. An existing read-only row is
// refused before anything is written.
ErrorValue ZrProcessingDataModel::addOrReplaceProcessing(const QString& name, const QString& xml, int& pkey)
{
    pkey = 0;
    const std::string storedName = toStoredText(name);
    const std::string data = toStoredText(xml);
    ErrorValue result;
    try
    {
        std::unique_ptr<db::zrjob> database = copyDatabase(false);
        database->logger().setLogLevel(13);
        database->logger().connect([this](int type, std::string message) { dbLog(type, message); });
        db::Condition named(database->processing.name);
        // The same condition serves the read-only check, the write and the reading back, so all
        // three mean the same row.
        named.equalsParameter(storedName);

        // A read-only row is not replaced (the tree would keep the old XML anyway). Only the mark is
        // read: the stored XML may be megabytes.
        {
            db::Select existing(database->processing.persistent);
            existing.where(named);
            db::ResultSet* rows = database->execute(existing);
            for (unsigned int r = 0; r < rows->rowCount(); ++r)
            {
                if (static_cast<int>(rows->getRow(r)->getData(database->processing.persistent)) == 1)
                    throw ErrorValue("Processing '%s' is read only.", storedName.c_str());
            }
        }

        // Only name and data are given, so an update leaves the other columns of an existing row
        // as they were.
        db::ColumnList columns(database->processing.name, storedName.c_str(), 0);
        columns.add(database->processing.data, data.c_str(), 0);
        db::UpdateOrInsert write(database->processing, columns);
        write.where(named);
        bool updated = false;
        database->execute(write, &updated);
        if (updated)
        {
            // An update yields no key, so the row is read back; that also gives takeWrittenRow the
            // columns that were not written here.
            std::vector<tbl_processing::Record> rows;
            const ErrorValue read = database->processing.getRecords(rows, named);
            if (read.isError())
                throw read;
            if (!rows.empty())
            {
                pkey = rows.front().pkey;
                takeWrittenRow(rows.front(), xml);
            }
        }
        else
        {
            // A new row gets its key from the insert, and the record for the tree is put together
            // from the values just written, without a second read.
            pkey = database->processing.pkey.currentValue();
            tbl_processing::Record record;
            record.pkey = pkey;
            record.name = storedName;
            record.data = data;
            // The reset encloses importRecord, so attached views read the tree again with the new
            // entry in it.
            beginResetModel();
            importRecord(record);
            endResetModel();
        }
    }
    catch (ErrorValue& e)
    {
        result = e;
    }
    return result.propagate("Failed adding processing '%s'.", storedName.c_str());
}
} // namespace Zr
