/*
 * Ties a tree of projects, reels and jobs to a second model that holds full job rows and feeds the
 * form widgets through a mapper. A job's row is fetched when the job is selected or becomes
 * current, and jobRows links its key to that row. Selection changes run through
 * itemSelectionChanged, changes of the current item through trackFocusItem; both update the shared
 * context. Inserts leave their result in insertedKey and insertedItem, copies name their source in
 * keyForCopy and copySource, and the copy helpers need these set first.
 */
#include "gui/jobs/ZrJobEditor.h"

#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrDataItem.h"
#include "gui/jobs/ZrInstanceName.h"
#include "gui/jobs/ZrItemDelegate.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "gui/jobs/ZrModelIndexOrder.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/jobs/ZrWriteBehind.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMetaType>
#include <QScrollBar>

#include <algorithm>

namespace Zr
{
namespace
{
// Compared with the result of depth(), so the numbers must match how the tree model counts levels
// from the top.
enum Level
{
    ProjectLevel = 0,
    ReelLevel = 1,
    JobLevel = 2
};

const int IdColumn = ZrJobEditorTreeModel::IdColumn;
const int OrderColumn = ZrJobEditorTreeModel::OrderColumn;
const int JobKeyColumn = ZrJobEditorDataModel::KeyColumn;
const int JobProcessingColumn = ZrJobEditorDataModel::ProcessingColumn;
} // namespace

// The order matters: the view gets its model before defaultConnections, which connects to the
// selection model that setModel creates. hiddenItemsVisible starts as true, so the single call of
// toggleHiddenItems leaves the marked projects and columns 1 to 4 hidden. The editor itself has no
// QObject parent; the widget passed in goes to the view alone and does not delete the editor.
ZrJobEditor::ZrJobEditor(ZrCredentials& credentials, ZrContext& context, const QString& objectName, QWidget* parent)
    : QObject(nullptr), processing(nullptr), widgetMapper(nullptr), credentials(credentials), context(context),
      hiddenItemsVisible(true), writeBehind(nullptr), editingLocked(false), pump(nullptr)
{
    // Lets contextUpdated carry its list through queued connections.
    qRegisterMetaType<QList<QPair<QString, QVariant>>>("QList<QPair<QString,QVariant> >");
    setObjectName(objectName);

    treeModel = new ZrJobEditorTreeModel(credentials, QString::fromLatin1(ZrInstanceName::TreeModel), this);
    view = new ZrJobEditorTreeView(this, parent);
    view->setModel(treeModel);
    writeBehind = new ZrWriteBehind(treeModel, 1, 2000, this);
    dataModel = new ZrJobEditorDataModel(credentials, QString::fromLatin1(ZrInstanceName::DataModel), this);
    processing = new ZrProcessingDataModel(credentials, QStringLiteral("ZrProcessingDataModel"), this);
    widgetMapper = new QDataWidgetMapper(this);
    widgetMapper->setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    widgetMapper->setModel(dataModel);
    widgetMapper->setItemDelegate(new ZrItemDelegate(this));

    defaultUnlockConfiguration();
    defaultViewConfiguration();
    defaultConnections();
    defaultActions();
    viewUpdateAction();
    toggleHiddenItems();
    load();
}

ZrJobEditor::~ZrJobEditor()
{
    // Positions changed just before closing are written, not dropped with the models.
    flushWriteBehind();
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

// ---------------------------------------------------------------- accessors

ZrJobEditorTreeView* ZrJobEditor::treeView() const
{
    return view;
}

QDataWidgetMapper* ZrJobEditor::mapper() const
{
    return widgetMapper;
}

ZrProcessingDataModel* ZrJobEditor::processingModel() const
{
    return processing;
}

ZrJobEditorDataModel* ZrJobEditor::model() const
{
    return dataModel;
}

void ZrJobEditor::setImagePump(ZrImagePump* imagePump)
{
    pump = imagePump;
}

ZrImagePump* ZrJobEditor::imagePump() const
{
    return pump;
}

void ZrJobEditor::flushWriteBehind()
{
    if (writeBehind && treeModel)
        writeBehind->flush();
}

// ---------------------------------------------------------------- index helpers

QModelIndex ZrJobEditor::indexOfItem(ZrDataItem* item, int column) const
{
    // Climbs from the item to the root. The root has no parent and becomes the invalid index,
    // which Qt takes as the top level.
    if (!item || !item->parent())
        return QModelIndex();
    return treeModel->index(item->childNumber(), column, indexOfItem(item->parent(), 0));
}

QModelIndex ZrJobEditor::fresh(const QModelIndex& index, int column) const
{
    // Rows of plain indexes go stale when siblings move; the item they point to does not.
    if (!index.isValid() || index.model() != treeModel)
        return QModelIndex();
    // The item behind the index must still exist. Where a row may be deleted in the meantime, as
    // in removeRows, keep a persistent index and test it before coming here.
    return indexOfItem(treeModel->getItem(index), column);
}

int ZrJobEditor::depth(const QModelIndex& index) const
{
    return treeModel->localDepth(index);
}

bool ZrJobEditor::isJob(const QModelIndex& index) const
{
    return index.isValid() && depth(index) == JobLevel;
}

QVariant ZrJobEditor::keyOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != treeModel)
        return QVariant();
    // Read from the item, so the index may be in any column. A missing id gives an invalid
    // variant, which loadJob refuses; toInt brings the keys to one type for use in jobRows.
    const QVariant id = treeModel->getItem(index)->data(IdColumn);
    if (!id.isValid() || id.isNull())
        return QVariant();
    return QVariant(id.toInt());
}

QModelIndex ZrJobEditor::currentTreeIndex() const
{
    return fresh(view->selectionModel()->currentIndex(), 0);
}

QModelIndexList ZrJobEditor::selectedRows() const
{
    QModelIndexList rows;
    // The selection lists one index per cell, so counting column 0 alone gives each row once.
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
    {
        if (index.column() == 0)
            rows.append(index);
    }
    return rows;
}

void ZrJobEditor::replaceSelection(const QModelIndex& index)
{
    // Leaves the current item as it is, while makeCurrent changes the current item and leaves the
    // selection alone. Inserting code needs both calls to move the user to a new row.
    view->selectionModel()->select(index, QItemSelectionModel::Clear | QItemSelectionModel::Select |
                                              QItemSelectionModel::Rows);
}

void ZrJobEditor::makeCurrent(const QModelIndex& index)
{
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

void ZrJobEditor::rebuildJobRows()
{
    // Cleared first, so keys of rows that have left the data model do not stay behind.
    jobRows.clear();
    dataModel->provideIndexes(jobRows);
}

bool ZrJobEditor::loadJob(const QModelIndex& job)
{
    const QVariant key = keyOf(job);
    if (!key.isValid())
        return false;
    // A job already listed is not fetched again. After an import all row indexes are collected
    // anew, and the result is false when the import brought no row for the key.
    if (!jobRows.contains(key))
    {
        dataModel->importSingleRow(key);
        rebuildJobRows();
    }
    return jobRows.value(key).isValid();
}

// ---------------------------------------------------------------- configuration

void ZrJobEditor::defaultViewConfiguration()
{
    for (int column = 1; column <= 4; ++column)
        view->hideColumn(column);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setTabKeyNavigation(true);
    view->header()->resizeSections(QHeaderView::ResizeToContents);
    view->setDropIndicatorShown(true);
    view->setFocusPolicy(Qt::StrongFocus);
}

void ZrJobEditor::defaultLockConfiguration()
{
    // Items can still be dragged out. Dropping and in-place editing are stopped here at the view,
    // while inserting, removing, moving and pasting test editingLocked themselves.
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->viewport()->setAcceptDrops(false);
}

void ZrJobEditor::defaultUnlockConfiguration()
{
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    view->viewport()->setAcceptDrops(true);
}

void ZrJobEditor::slotToggleEditing()
{
    if (editingLocked)
    {
        defaultUnlockConfiguration();
        editingLocked = false;
    }
    else
    {
        defaultLockConfiguration();
        editingLocked = true;
    }
}

void ZrJobEditor::defaultActions()
{
    struct Shortcut
    {
        QKeySequence keys;
        void (ZrJobEditor::*slot)();
    };
    const Shortcut shortcuts[] = {{QKeySequence(Qt::CTRL + Qt::Key_C), &ZrJobEditor::treeViewCopy},
                                  {QKeySequence(Qt::CTRL + Qt::Key_X), &ZrJobEditor::treeViewCut},
                                  {QKeySequence(Qt::CTRL + Qt::Key_V), &ZrJobEditor::treeViewPaste}};
    for (const Shortcut& shortcut : shortcuts)
    {
        auto* action = new QAction(this);
        action->setShortcut(shortcut.keys);
        // Limits the keys to the moments when the tree has the focus, so Ctrl+C in a text field of
        // the form still copies text.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, shortcut.slot);
        view->addAction(action);
    }
}

void ZrJobEditor::defaultConnections()
{
    // Both objects are taken from the view once. Giving the view another model or delegate later
    // would leave these connections on the old objects.
    QItemSelectionModel* selection = view->selectionModel();
    QAbstractItemDelegate* delegate = view->itemDelegate();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ZrJobEditor::viewUpdateAction);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &ZrJobEditor::closeEditorHandler);
    // The view connects its own commitData slot when its delegate is set, ahead of this one, so
    // the model already holds the edited value when commitHandler writes the row.
    connect(delegate, &QAbstractItemDelegate::commitData, this, &ZrJobEditor::commitHandler);
    connect(view, &QTreeView::expanded, this, &ZrJobEditor::itemExpanded);
    connect(view, &QTreeView::collapsed, this, &ZrJobEditor::itemCollapsed);
    connect(view, &QAbstractItemView::activated, this, &ZrJobEditor::itemActivated);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &ZrJobEditor::itemSelectionChanged);
    connect(dataModel, &QAbstractItemModel::dataChanged, this, &ZrJobEditor::dataModelChanged);
    // A reset of the job data model (a refreshed row) invalidates every row index held here.
    connect(dataModel, &QAbstractItemModel::modelReset, this, [this]() { rebuildJobRows(); });
    connect(static_cast<ZrItemDelegate*>(widgetMapper->itemDelegate()), &ZrItemDelegate::changedByDelegate, this,
            &ZrJobEditor::commitHandlerForImplicitDataChange);
    connect(dataModel, &ZrJobEditorDataModel::removeOrphanedJob, this, &ZrJobEditor::slotRemoveOrphanedJob);
    connect(dataModel, &ZrJobEditorDataModel::removeOrphanedAndLoadNewJob, this,
            &ZrJobEditor::slotRemoveOrphanedAndLoadNewJob);
    connect(treeModel, &QAbstractItemModel::dataChanged, view, &ZrJobEditorTreeView::adjustColumnWidth);
    connect(view, &ZrJobEditorTreeView::receivedTreeModelMimeData, this, &ZrJobEditor::processTreeModelMimeData);
    connect(selection, &QItemSelectionModel::currentChanged, this, &ZrJobEditor::trackFocusItem);
    connect(view, &QAbstractItemView::entered, this, &ZrJobEditor::trackEnteredItem);
    connect(view, &ZrJobEditorTreeView::selectAllJobsFromReel, this, &ZrJobEditor::slotSelectAllJobsFromReel);
}

void ZrJobEditor::viewUpdateAction()
{
    const int columns = treeModel->columnCount(QModelIndex());
    for (int column = 0; column < columns; ++column)
        view->resizeColumnToContents(column);
}

void ZrJobEditor::applyHiddenRows()
{
    // Rows are hidden below the root index, so the hidden items must be top-level ones, that is
    // projects.
    for (const QModelIndex& hidden : treeModel->getHiddenItems())
        view->setRowHidden(hidden.row(), QModelIndex(), !hiddenItemsVisible);
}

void ZrJobEditor::toggleHiddenItems()
{
    if (hiddenItemsVisible)
    {
        // The flag has to change first, because applyHiddenRows reads it.
        hiddenItemsVisible = false;
        applyHiddenRows();
        for (int column = 1; column <= 4; ++column)
            view->hideColumn(column);
    }
    else
    {
        hiddenItemsVisible = true;
        applyHiddenRows();
        for (int column = 1; column <= 4; ++column)
            view->showColumn(column);
    }
    viewUpdateAction();
}

void ZrJobEditor::load()
{
    treeModel->importData();
    dataModel->importData();
    processing->importData();
    // Emptied so that loadJob fetches a job again when it is next selected.
    jobRows.clear();
    // The view forgets hidden rows on a reset; the marked projects stay as the toggle left them.
    applyHiddenRows();
    defaultViewConfiguration();
    viewUpdateAction();
    view->selectionModel()->clear();
}

// ---------------------------------------------------------------- tree events

void ZrJobEditor::itemExpanded(const QModelIndex&)
{
    scheduleColumnResize();
}

void ZrJobEditor::scheduleColumnResize()
{
    // Expanding many items in one go asks for a resize each time; the flag folds these requests
    // into a single run once control is back in the event loop.
    if (columnResizePending)
        return;
    columnResizePending = true;
    QMetaObject::invokeMethod(
        this,
        [this]()
        {
            // Reset before the resize, so a request that arrives while it runs is queued and not
            // lost.
            columnResizePending = false;
            if (view && treeModel)
                viewUpdateAction();
        },
        Qt::QueuedConnection);
}

void ZrJobEditor::dropJobRowsOfReel(const QModelIndex& reel)
{
    // Frees the loaded rows of the reel's jobs in the data model; the tree keeps its items. Jobs
    // that were not loaded are passed over, and loadJob fetches a dropped one when it is needed
    // again.
    for (int row = treeModel->rowCount(reel) - 1; row >= 0; --row)
    {
        const QVariant key = keyOf(treeModel->index(row, 0, reel));
        if (!jobRows.contains(key))
            continue;
        const QPersistentModelIndex dataRow = jobRows.take(key);
        if (dataRow.isValid())
            dataModel->removeRows(dataRow.row(), 1, dataRow.parent());
    }
}

void ZrJobEditor::itemCollapsed(const QModelIndex& index)
{
    viewUpdateAction();
    const QModelIndex item = fresh(index, 0);
    if (item.isValid())
    {
        if (depth(item) == ReelLevel)
        {
            dropJobRowsOfReel(item);
        }
        else if (depth(item) == ProjectLevel)
        {
            // A collapsed project hides all its reels, so the job rows of each of them are
            // dropped.
            for (int reel = treeModel->rowCount(item) - 1; reel >= 0; --reel)
                dropJobRowsOfReel(treeModel->index(reel, 0, item));
        }
    }
    // This drops the current item as well as the selection, so trackFocusItem also runs if there
    // was one.
    view->selectionModel()->clear();
}

void ZrJobEditor::itemActivated(const QModelIndex&) {}

void ZrJobEditor::trackEnteredItem(const QModelIndex&) {}

void ZrJobEditor::commitHandlerForImplicitDataChange(const QModelIndex&, const QModelIndex&) {}

void ZrJobEditor::slotToggleUniformColumns() {}

void ZrJobEditor::dataModelChanged(const QModelIndex&, const QModelIndex& bottomRight)
{
    if (!bottomRight.isValid())
        return;
    // The delegate changes one cell at a time, so the row of bottomRight is the changed row.
    dataModel->updateDBRow(bottomRight);
    // Connected before the engine facade, which loads the shown job's new processing after this.
    if (bottomRight.column() == JobProcessingColumn && shownJob > 0 &&
        bottomRight.sibling(bottomRight.row(), JobKeyColumn).data().toInt() == shownJob)
        takeStoredProcessing(bottomRight);
}

void ZrJobEditor::takeStoredProcessing(const QModelIndex& jobRow)
{
    const int key = jobRow.sibling(jobRow.row(), JobProcessingColumn).data().toInt();
    // processingInUse still holds the earlier key here, and the second argument tells whether the
    // job uses that same processing. Assigning before the call would make the comparison true
    // every time.
    processing->takeStoredProcessing(key, key == processingInUse);
    processingInUse = key;
}

void ZrJobEditor::closeEditorHandler(QWidget*, QAbstractItemDelegate::EndEditHint)
{
    const QModelIndex current = view->selectionModel()->currentIndex();
    qDebug() << " closeEditor signal at index " << current.row() << "," << current.column()
             << " data is : " << current.data();
    treeModel->adjustIconsUpstream(current);
}

void ZrJobEditor::commitHandler(QWidget*)
{
    const QModelIndex current = view->selectionModel()->currentIndex();
    // Without a written row there is nothing to reorder, refresh or announce.
    if (!treeModel->updateDBRow(current))
        return;
    // A new order number takes effect at once by sorting the jobs of the same reel. The sort may
    // move the edited row, but the steps below are for column 0 and do not follow an edit of the
    // order.
    if (isJob(current) && current.column() == OrderColumn)
        treeModel->sortChildren(current.parent(), OrderColumn, Qt::AscendingOrder);
    if (isJob(current) && current.column() == 0)
    {
        const QVariant key = keyOf(current);
        // The job's name was edited in the tree, so its row in the data model is brought up to
        // date. The mapper is then set to that row, and revert makes the form widgets read it
        // again.
        dataModel->requestUpdate(key, jobRows, 2);
        widgetMapper->setCurrentModelIndex(jobRows.value(key));
        widgetMapper->revert();
    }
    if (current.column() == 0)
        updateContext(current);
}

// ---------------------------------------------------------------- expanding to a job

ErrorValue ZrJobEditor::expandToJob(int pkey)
{
    QModelIndex found;
    // A project or reel can carry the same number as a job, so the depth decides which match
    // counts.
    for (const QModelIndex& index : treeModel->matchingIndexes(QModelIndex(), QVariant(pkey), IdColumn))
    {
        if (depth(index) == JobLevel)
        {
            found = index;
            break;
        }
    }
    if (!found.isValid())
        return ErrorValue("failed to expand to job with pkey %d : job not found", pkey);
    // The job's reel and project open too, also while the view is hidden.
    for (QModelIndex up = found.parent(); up.isValid(); up = up.parent())
        view->expand(up);
    view->expand(found);
    // If this changes the current item, trackFocusItem runs at once and loads the job's row, so
    // the mapper finds it in jobRows two steps further on.
    view->setCurrentIndex(found);
    view->selectionModel()->select(found, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    widgetMapper->setCurrentModelIndex(jobRows.value(QVariant(pkey)));
    view->horizontalScrollBar()->setValue(0);
    return ErrorValue();
}

ErrorValue ZrJobEditor::expandToJob(const QString& name)
{
    QModelIndex found;
    // When several jobs share the name, the first match wins; its key then leads to the other
    // overload, which does the expanding.
    for (const QModelIndex& index : treeModel->matchingIndexes(QModelIndex(), QVariant(name), 0))
    {
        if (depth(index) == JobLevel)
        {
            found = index;
            break;
        }
    }
    if (!found.isValid())
        return ErrorValue("failed to expand to job '%s' : job not found", name.toLatin1().constData());
    return expandToJob(keyOf(found).toInt());
}

// ---------------------------------------------------------------- selection, multi-editing, context

QList<QModelIndex> ZrJobEditor::currentlySelectedJobs() const
{
    QList<QModelIndex> jobs;
    for (const QModelIndex& index : selectedRows())
    {
        if (isJob(index))
            jobs.append(index);
    }
    return jobs;
}

// Newly selected jobs are loaded and shown in the form. A deselected reel takes its jobs with it,
// as the counterpart of slotSelectAllJobsFromReel. Only then are the selected jobs counted,
// because the count decides between single and multi-editing.
void ZrJobEditor::itemSelectionChanged(const QItemSelection& sel, const QItemSelection& del)
{
    for (const QModelIndex& index : sel.indexes())
    {
        if (index.column() != 0 || !isJob(index))
            continue;
        loadJob(index);
        widgetMapper->setCurrentModelIndex(jobRows.value(keyOf(index)));
        updateContext(index);
    }
    for (const QModelIndex& index : del.indexes())
    {
        if (index.column() != 0 || !index.isValid() || depth(index) != ReelLevel || treeModel->rowCount(index) == 0)
            continue;
        QItemSelection jobs;
        for (int row = treeModel->rowCount(index) - 1; row >= 0; --row)
        {
            const QModelIndex id = treeModel->index(row, IdColumn, index);
            jobs.select(id, id);
        }
        // This calls the method again through the signal. The nested call sees deselected jobs and
        // no reel, so it goes no deeper.
        view->selectionModel()->select(jobs, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    widgetMapper->revert();
    updateMultiEditingSet();
    viewUpdateAction();
    const QList<QModelIndex> jobs = currentlySelectedJobs();
    // With no job selected no signal is sent, and listeners stay in the mode they had.
    if (jobs.size() > 1)
    {
        emit switchMultiEditing(true);
    }
    else if (jobs.size() == 1)
    {
        widgetMapper->setCurrentModelIndex(jobRows.value(keyOf(jobs.first())));
        updateContext(jobs.first());
        emit switchMultiEditing(false);
    }
}

void ZrJobEditor::trackFocusItem(const QModelIndex& current, const QModelIndex& previous)
{
    updateContext(current);
    if (isJob(current) && loadJob(current))
    {
        const QPersistentModelIndex row = jobRows.value(keyOf(current));
        if (row.isValid())
        {
            // Set before currentJob is sent, because dataModelChanged compares against it when a
            // slot or the user changes this job's processing.
            shownJob = keyOf(current).toInt();
            takeStoredProcessing(row);
            emit currentJob(QModelIndex(row));
        }
    }
    // Sent for every change, also for projects, reels and an invalid item, whereas currentJob
    // needs a job with a loaded row.
    emit currentItemChanged(current, previous);
}

void ZrJobEditor::slotSelectAllJobsFromReel(const QModelIndex& reel)
{
    const QModelIndex item = fresh(reel, 0);
    if (!item.isValid() || depth(item) != ReelLevel || treeModel->rowCount(item) == 0)
        return;
    QItemSelection jobs;
    for (int row = treeModel->rowCount(item) - 1; row >= 0; --row)
    {
        const QModelIndex id = treeModel->index(row, IdColumn, item);
        loadJob(id);
        jobs.select(id, id);
    }
    // One select call for all rows gives one selectionChanged, so the context, the form and the
    // multi-editing set are not worked out once per job.
    view->selectionModel()->select(jobs, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Collects the data columns in which the selected jobs do not agree. Jobs without a loaded row are
// left out, and fewer than two rows leave the set empty. Each row is compared with the first one:
// for three jobs holding 5, 5 and 6 in a column, the third differs and the column is added. The
// signal is sent in each case, so listeners also learn of an emptied set.
void ZrJobEditor::updateMultiEditingSet()
{
    multiEditingSet.clear();
    QList<QModelIndex> rows;
    for (const QModelIndex& index : selectedRows())
    {
        if (!isJob(index))
            continue;
        const QPersistentModelIndex row = jobRows.value(keyOf(index));
        if (row.isValid())
            rows.append(row);
    }
    if (rows.size() > 1)
    {
        const int columns = dataModel->columnCount(QModelIndex());
        // The first four columns are not compared.
        for (int column = 4; column < columns; ++column)
        {
            const QVariant first = dataModel->index(rows.first().row(), column).data(Qt::DisplayRole);
            for (int i = 1; i < rows.size(); ++i)
            {
                if (dataModel->index(rows.at(i).row(), column).data(Qt::DisplayRole) != first)
                    multiEditingSet.append(column);
            }
        }
    }
    emit multiEditingUpdated();
}

void ZrJobEditor::updateContext(const QModelIndex& index)
{
    const QModelIndex item = fresh(index, 0);
    if (!item.isValid())
        return;
    auto entryOf = [this](const QModelIndex& at)
    {
        const QString name = treeModel->index(at.row(), 0, at.parent()).data(Qt::DisplayRole).toString().trimmed();
        const int key = treeModel->index(at.row(), IdColumn, at.parent()).data(Qt::DisplayRole).toInt();
        return ZrPair(name, key);
    };
    // Each add sends its own signal, so the outer levels are stored first: a slot on jobUpdated
    // already finds the right project and reel. Levels below the item keep the entries they had.
    switch (depth(item))
    {
        case ProjectLevel:
            context.add(QString::fromLatin1(PROJECTCONTEXT), entryOf(item));
            break;
        case ReelLevel:
            context.add(QString::fromLatin1(PROJECTCONTEXT), entryOf(item.parent()));
            context.add(QString::fromLatin1(REELCONTEXT), entryOf(item));
            break;
        default:
            context.add(QString::fromLatin1(PROJECTCONTEXT), entryOf(item.parent().parent()));
            context.add(QString::fromLatin1(REELCONTEXT), entryOf(item.parent()));
            context.add(QString::fromLatin1(JOBCONTEXT), entryOf(item));
            break;
    }
    // Read back from the context, so the list carries all three levels whichever one was chosen. A
    // level that has not been set yet appears with an empty name and id 0.
    const ZrPair project = context.entry(QString::fromLatin1(PROJECTCONTEXT));
    const ZrPair reel = context.entry(QString::fromLatin1(REELCONTEXT));
    const ZrPair job = context.entry(QString::fromLatin1(JOBCONTEXT));
    QList<QPair<QString, QVariant>> pairs;
    pairs << qMakePair(QStringLiteral("projectName"), QVariant(project.name))
          << qMakePair(QStringLiteral("projectID"), QVariant(project.id))
          << qMakePair(QStringLiteral("reelName"), QVariant(reel.name))
          << qMakePair(QStringLiteral("reelID"), QVariant(reel.id))
          << qMakePair(QStringLiteral("jobName"), QVariant(job.name))
          << qMakePair(QStringLiteral("jobID"), QVariant(job.id));
    emit contextUpdated(pairs);
}

// ---------------------------------------------------------------- inserting

bool ZrJobEditor::doInsertRow()
{
    // The new row goes right below the current item under the same parent, so its level is that of
    // the current item. With no current item it becomes the first project.
    const QModelIndex current = currentTreeIndex();
    const QModelIndex parent = current.parent();
    const int row = current.isValid() ? current.row() + 1 : 0;
    if (!treeModel->insertRows(row, 1, parent))
        return false;
    const QModelIndex created = treeModel->index(row, 0, parent);
    // Copying code reads these two after the call. insertedKey is invalid if the new row got no
    // id, and treeViewPaste checks for that.
    insertedKey = keyOf(created);
    insertedItem = created;
    treeModel->setData(created, tr("Enter name ..."), Qt::EditRole);
    treeModel->updateDBRow(created);
    replaceSelection(created);
    // The new row becomes the current one, so a following insert is placed relative to it unless
    // the caller sets another current item.
    makeCurrent(created);
    return true;
}

bool ZrJobEditor::doInsertChild()
{
    const QModelIndex current = currentTreeIndex();
    // An item at the allowed depth cannot take children, and nothing is inserted.
    if (current.isValid() && depth(current) >= treeModel->allowedDepth())
        return false;
    if (treeModel->columnCount(current) == 0 && !treeModel->insertColumns(0, 1, current))
        return false;
    if (!treeModel->insertRows(0, 1, current))
        return false;
    // A new child is put in front of its siblings. Callers that copy several items therefore start
    // with the last one: from A, B, C they insert C, then B, then A, each at row 0, and the order
    // is A, B, C again.
    const QModelIndex created = treeModel->index(0, 0, current);
    view->selectionModel()->setCurrentIndex(created, QItemSelectionModel::ClearAndSelect);
    insertedKey = keyOf(created);
    insertedItem = created;
    treeModel->setData(created, tr("Enter name ..."), Qt::EditRole);
    treeModel->updateDBRow(created);
    replaceSelection(created);
    makeCurrent(created);
    return true;
}

void ZrJobEditor::insertRow()
{
    if (editingLocked)
        return;
    doInsertRow();
    viewUpdateAction();
}

void ZrJobEditor::insertChild()
{
    if (editingLocked)
        return;
    doInsertChild();
    viewUpdateAction();
}

// ---------------------------------------------------------------- removing

void ZrJobEditor::removeRows()
{
    removeRows(1);
}

void ZrJobEditor::removeRows(int ask)
{
    if (editingLocked)
        return;
    QModelIndexList rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Only 1 brings up this question; other code passes 0 to remove rows without it. The question
    // about sub entries below is separate and can still appear.
    if (ask == 1 &&
        QMessageBox::warning(nullptr, tr("ZrJobEditor: Removing items."),
                             tr(" Really delete %1 selected element(s) from database ?").arg(rows.size()),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton) != QMessageBox::Ok)
        return;

    // From here the method must run to its end, since leaving early would keep the view from
    // repainting.
    view->setUpdatesEnabled(false);
    std::stable_sort(rows.begin(), rows.end(), indexRowDescending);
    // The sort is stable, so items it ranks equal keep the row order of the sort before.
    // Persistent indexes are then needed, as every removal shifts the rows behind it.
    std::stable_sort(rows.begin(), rows.end(), indexRowDepthDescending);
    QList<QPersistentModelIndex> ordered;
    for (const QModelIndex& index : rows)
        ordered.append(QPersistentModelIndex(index));

    bool asking = true;
    for (const QPersistentModelIndex& entry : ordered)
    {
        // An entry turns invalid when its row has already gone together with a selected parent.
        if (!entry.isValid())
            continue;
        const QModelIndex item = fresh(entry, 0);
        if (!item.isValid())
            continue;
        if (asking && treeModel->rowCount(item) > 0)
        {
            const int answer = QMessageBox::warning(
                nullptr, tr("ZrJobEditor: Recursive Removal"),
                tr("Item [ %1 ] holds further sub entries. Delete recursively ? ").arg(item.data().toString()),
                QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::Cancel, QMessageBox::NoButton);
            // "Yes to all" ends the questions for the remaining items. Cancel skips just this
            // item, and the loop goes on with the next one.
            if (answer == QMessageBox::YesToAll)
                asking = false;
            else if (answer != QMessageBox::Yes)
                continue;
        }
        recursiveRemoveRows(item);
        // Only the entries below the item are gone by now; the item itself is looked up again and
        // removed here.
        const QModelIndex again = fresh(entry, 0);
        if (again.isValid())
            treeModel->removeRows(again.row(), 1, again.parent());
    }

    view->selectionModel()->clear();
    view->setUpdatesEnabled(true);
    viewUpdateAction();
}

// Removes everything below the item but not the item, which is left to the caller. It runs from
// the last row to the first, so the rows still to be visited keep their numbers.
void ZrJobEditor::recursiveRemoveRows(const QModelIndex& index)
{
    const QModelIndex item = fresh(index, 0);
    if (!item.isValid())
        return;
    // Must come before the job leaves the tree, because its key and its neighbour are read from
    // there.
    if (isJob(item))
        jobRemovalMaintenance(item);
    const QPersistentModelIndex parent(item);
    for (int row = treeModel->rowCount(parent) - 1; row >= 0; --row)
    {
        recursiveRemoveRows(treeModel->index(row, 0, parent));
        const QModelIndex child = treeModel->index(row, 0, parent);
        if (child.isValid())
            treeModel->removeRows(row, 1, parent);
    }
}

void ZrJobEditor::jobRemovalMaintenance(const QModelIndex& job)
{
    const QModelIndex item = fresh(job, 0);
    const QVariant key = keyOf(item);
    if (jobRows.contains(key))
    {
        const QPersistentModelIndex row = jobRows.take(key);
        if (row.isValid())
            dataModel->removeRows(row.row(), 1, row.parent());
    }
    // Moves the form to the job above, if that job's row is loaded. The first job of a reel has
    // none above it, and the mapper is then not moved here.
    if (item.row() > 0)
    {
        const QVariant previous = keyOf(treeModel->index(item.row() - 1, 0, item.parent()));
        if (jobRows.contains(previous))
            widgetMapper->setCurrentModelIndex(jobRows.value(previous));
    }
}

QList<QModelIndex> ZrJobEditor::jobsWithKey(const QVariant& key) const
{
    // Projects and reels draw their keys from sequences of their own: only jobs count.
    QList<QModelIndex> jobs;
    for (const QModelIndex& index : treeModel->matchingIndexes(QModelIndex(), QVariant(key.toInt()), IdColumn))
    {
        if (isJob(index))
            jobs.append(index);
    }
    return jobs;
}

void ZrJobEditor::slotRemoveOrphanedJob(const QVariant& key)
{
    // Removal needs exactly one match. With several, the key does not tell which job is meant, so
    // they are left alone and reported; with none, nothing happens.
    const QList<QModelIndex> found = jobsWithKey(key);
    if (found.size() == 1)
    {
        view->selectionModel()->clear();
        replaceSelection(fresh(found.first(), 0));
        // The key has already settled what goes, so no question is asked first.
        removeRows(0);
    }
    else if (found.size() > 1)
    {
        qDebug() << "Database inconsistency. Found two or more jobs sharing the same ID: " << key.toInt();
    }
}

void ZrJobEditor::slotRemoveOrphanedAndLoadNewJob(const QVariant& orphaned, const QVariant& newJob)
{
    const QList<QModelIndex> found = jobsWithKey(orphaned);
    if (found.size() != 1)
    {
        if (found.size() > 1)
            qDebug() << "Database inconsistency. Found two or more jobs sharing the same ID: " << orphaned.toInt();
        return;
    }
    // The reel has to be remembered before the removal, since it is found through the orphaned
    // job; the new job is then imported into it.
    const QPersistentModelIndex reel(fresh(found.first(), 0).parent());
    slotRemoveOrphanedJob(orphaned);
    treeModel->importSingleJob(newJob, reel);
    const QList<QModelIndex> loaded = jobsWithKey(newJob);
    if (loaded.size() == 1)
    {
        view->selectionModel()->clear();
        // Making the new job current also loads its row and shows it, through trackFocusItem.
        view->setCurrentIndex(fresh(loaded.first(), 0));
        viewUpdateAction();
    }
    else
    {
        qDebug() << "Imported Job isn't found" << newJob.toInt();
    }
}

// ---------------------------------------------------------------- moving

void ZrJobEditor::moveUp()
{
    move(ZrTreeModel::MoveUp);
}

void ZrJobEditor::moveDown()
{
    move(ZrTreeModel::MoveDown);
}

void ZrJobEditor::move(int direction)
{
    if (editingLocked)
        return;
    // The selection is saved before it is cleared. With rows 3 and 4 moving up, 3 goes to 2 first
    // and 4 then to 3. The other way round, 4 and 3 would swap with each other and end where they
    // began.
    QModelIndexList rows = selectedRows();
    view->selectionModel()->clear();
    // Neighbouring selected items keep their order.
    std::stable_sort(rows.begin(), rows.end(),
                     direction == ZrTreeModel::MoveUp ? indexRowAscending : indexRowDescending);
    for (const QModelIndex& entry : rows)
    {
        // An earlier step may have shifted this row, so the index is renewed. Projects are passed
        // over; reels and jobs move within their parent.
        const QModelIndex item = fresh(entry, 0);
        const int level = depth(item);
        if (!item.isValid() || (level != ReelLevel && level != JobLevel))
            continue;
        const int oldRow = item.row();
        const QPersistentModelIndex parent(item.parent());
        treeModel->moveChild(item, direction);
        // The selection was cleared, so each moved row is selected again at its new place, one row
        // further up or down.
        const QModelIndex moved =
            treeModel->index(direction == ZrTreeModel::MoveUp ? oldRow - 1 : oldRow + 1, 0, parent);
        if (moved.isValid())
            view->selectionModel()->select(moved, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    viewUpdateAction();
}

// ---------------------------------------------------------------- copy and paste

void ZrJobEditor::treeViewCopy()
{
    if (editingLocked)
        return;
    const QModelIndex current = currentTreeIndex();
    if (!current.isValid())
        return;
    if (!isJob(current))
    {
        qDebug() << " Keyboard Copy & Paste available for single jobs only.";
        return;
    }
    // Remembers the source; nothing is read from the job until treeViewPaste copies it, so the
    // paste takes the content the job has then.
    keyForCopy = keyOf(current);
    copySource = current;
}

void ZrJobEditor::treeViewCut()
{
    if (editingLocked)
        return;
    qDebug() << " Keyboard Cut & Paste not available. Use Drag & Drop  or Keyboard Copy & Paste . ";
}

void ZrJobEditor::treeViewPaste()
{
    if (editingLocked)
        return;
    const QModelIndex current = currentTreeIndex();
    if (!current.isValid())
        return;
    const int level = depth(current);
    if (level == JobLevel || level == ReelLevel)
    {
        // The copied job may have been deleted since, and then nothing is pasted.
        if (copySource.isValid() && isJob(copySource))
        {
            if (!keyForCopy.isValid())
            {
                qDebug() << " keyForCopy (item to paste) is invalid.";
            }
            else
            {
                // On a job the copy goes right below it; on a reel it becomes the reel's first
                // job. A project takes no pasted job.
                const bool inserted = level == JobLevel ? doInsertRow() : doInsertChild();
                if (inserted && insertedKey.isValid())
                {
                    copyUpdateRow();
                    view->selectionModel()->clear();
                    replaceSelection(insertedItem);
                }
                else if (inserted)
                {
                    // A row without a key cannot receive the content, so the row just inserted is
                    // taken out again without the general question.
                    replaceSelection(insertedItem);
                    removeRows(0);
                }
            }
        }
    }
    viewUpdateAction();
}

void ZrJobEditor::slotQuickCopy()
{
    if (editingLocked)
        return;
    const QPersistentModelIndex current(currentTreeIndex());
    if (!current.isValid() || !isJob(current))
        return;
    // Treats the current job as if it had been dropped on itself, so the copy lands right below
    // the original.
    ZrTreeModelMimeData record(treeModel, QList<QModelIndex>() << QModelIndex(current));
    processTreeModelMimeData(record);
    // The drop handling leaves the copy selected; this goes back to the original.
    view->selectionModel()->setCurrentIndex(fresh(current, 0), QItemSelectionModel::ClearAndSelect);
}

// Needs keyForCopy, insertedKey and insertedItem from the steps before. The content is copied
// first, because the data model and the tree are brought up to date from the result.
void ZrJobEditor::copyUpdateRow()
{
    dataModel->copySingleRowContent(keyForCopy, insertedKey);
    dataModel->requestUpdate(insertedKey, jobRows, 2);
    treeModel->refreshFromDBRow(insertedItem);
}

// Names a copied reel or project after its source and the source's key: a reel "Titles" with key
// 12 becomes "Titles < 12". Jobs do not come here, as copyUpdateRow fills them.
void ZrJobEditor::dropCreateName()
{
    const QString name =
        copySource.data(Qt::DisplayRole).toString() + QStringLiteral(" < ") + QString::number(keyForCopy.toInt());
    treeModel->setData(insertedItem, name, Qt::EditRole);
    treeModel->updateDBRow(insertedItem);
}

// Copies one job of the source reel into the current item, which must be the new reel. At the end
// the current item goes back from the new job to that reel, ready for the next call.
void ZrJobEditor::dropInsertJob(int row, const QModelIndex& sourceReel)
{
    const QModelIndex source = treeModel->index(row, 0, fresh(sourceReel, 0));
    keyForCopy = keyOf(source);
    copySource = source;
    if (!doInsertChild())
        return;
    copyUpdateRow();
    makeCurrent(fresh(insertedItem, 0).parent());
}

void ZrJobEditor::processTreeModelMimeData(const ZrTreeModelMimeData& droppedObject)
{
    if (droppedObject.model() != treeModel)
    {
        qDebug() << "Cannot determine a source model.";
        return;
    }
    // The current item is the drop target. It is kept as a persistent index because the inserts
    // below shift rows and change the current item.
    const QPersistentModelIndex target(currentTreeIndex());
    if (!target.isValid())
        return;
    const int targetLevel = depth(target);
    const QList<QModelIndex> dropped = droppedObject.indexes();
    for (int i = dropped.size() - 1; i >= 0; --i)
    {
        const QPersistentModelIndex item(fresh(dropped.at(i), 0));
        if (!item.isValid())
            continue;
        // Set before each insert, since copyUpdateRow and dropCreateName take their source from
        // here.
        keyForCopy = keyOf(item);
        copySource = item;
        const int level = depth(item);
        if (targetLevel == JobLevel)
        {
            if (level != JobLevel)
            {
                qDebug() << " Skipping index that cannot be dropped at job level: " << item.data();
                continue;
            }
            if (doInsertRow())
            {
                copyUpdateRow();
                view->selectionModel()->clear();
                replaceSelection(insertedItem);
            }
        }
        else if (targetLevel == ReelLevel)
        {
            // A job dropped on a reel becomes its first job. The current item then returns to the
            // reel, because doInsertChild had moved it to the new job and the next job belongs in
            // the reel too.
            if (level == JobLevel)
            {
                if (doInsertChild())
                {
                    copyUpdateRow();
                    makeCurrent(target);
                }
            }
            else if (level == ReelLevel)
            {
                if (doInsertRow())
                {
                    dropCreateName();
                    makeCurrent(insertedItem);
                    // The new reel is current here, so each call puts a job at its front; going
                    // backwards keeps the source's order.
                    for (int row = treeModel->rowCount(item) - 1; row >= 0; --row)
                        dropInsertJob(row, item);
                }
            }
            else
            {
                qDebug() << " Skipping index that cannot be dropped at reel level: " << item.data();
            }
        }
        else
        {
            if (level == ReelLevel)
            {
                if (doInsertChild())
                {
                    dropCreateName();
                    makeCurrent(insertedItem);
                    for (int row = treeModel->rowCount(item) - 1; row >= 0; --row)
                        dropInsertJob(row, item);
                    // Back to the project, so the next dropped reel lands beside this one and not
                    // inside it.
                    makeCurrent(target);
                }
            }
            else if (level == ProjectLevel)
            {
                if (doInsertRow())
                {
                    dropCreateName();
                    // insertedItem is overwritten by every reel and job that follows, so the new
                    // project needs an index of its own.
                    const QPersistentModelIndex project(insertedItem);
                    makeCurrent(project);
                    for (int reel = treeModel->rowCount(item) - 1; reel >= 0; --reel)
                    {
                        const QPersistentModelIndex source(treeModel->index(reel, 0, item));
                        // The source changes from the project to each of its reels, so that
                        // dropCreateName builds the name from the reel.
                        keyForCopy = keyOf(source);
                        copySource = source;
                        if (doInsertChild())
                        {
                            dropCreateName();
                            for (int row = treeModel->rowCount(source) - 1; row >= 0; --row)
                                dropInsertJob(row, source);
                        }
                        // Returns to the new project after the jobs, otherwise the next reel would
                        // be inserted below the wrong item.
                        makeCurrent(project);
                    }
                }
            }
        }
    }
    // Ends with the last inserted item selected.
    if (insertedItem.isValid())
        replaceSelection(insertedItem);
}
} // namespace Zr
