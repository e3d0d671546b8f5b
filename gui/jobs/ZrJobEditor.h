#ifndef GUI_JOBS_ZRJOBEDITOR_H
#define GUI_JOBS_ZRJOBEDITOR_H

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrVariantHash.h"

#include <QAbstractItemDelegate>
#include <QHash>
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QVariant>

class QDataWidgetMapper;
class QWidget;

namespace Zr
{
class ZrContext;
class ZrCredentials;
class ZrDataItem;
class ZrImagePump;
class ZrJobEditorDataModel;
class ZrJobEditorTreeModel;
class ZrJobEditorTreeView;
class ZrProcessingDataModel;
class ZrTreeModelMimeData;
class ZrWriteBehind;

// The name/value pairs the editor publishes for the node scripts: the current project, reel
// and job by name and key.
typedef QList<QPair<QString, QVariant>> ZrNameValueList;

// Controller of the project > reel > job editor: owns the job tree model, the job data model
// (the full rows of the jobs looked at), the write-behind of the row order and the processing
// library, and wires them to the job tree view. Other parts reach the models only through the
// accessors.
class ZrJobEditor : public QObject
{
    Q_OBJECT

public:
    ZrJobEditor(ZrCredentials& credentials, ZrContext& context, const QString& objectName, QWidget* parent);
    ~ZrJobEditor() override;

    ZrJobEditorTreeView* treeView() const;
    QDataWidgetMapper* mapper() const;
    ZrProcessingDataModel* processingModel() const;
    // The job data model (not the tree model; that one is treeView()->model()).
    ZrJobEditorDataModel* model() const;

    // Kept for the engine facade; may stay null. The editor itself never calls it.
    void setImagePump(ZrImagePump* pump);
    ZrImagePump* imagePump() const;

    // True while the lock configuration is in force (no in-place edits, drops or edit keys).
    bool isEditingLocked() const { return editingLocked; }
    // Job-data-model columns in which the selected jobs differ from the first selected one.
    const QList<int>& getMultiEditingSet() const { return multiEditingSet; }
    // Job key (int) -> the job's row in the job data model.
    const QHash<QVariant, QPersistentModelIndex>& getJobRows() const { return jobRows; }

    ErrorValue expandToJob(int pkey);
    ErrorValue expandToJob(const QString& name);

    // Selected tree indexes (column 0) that are jobs, in the selection model's order.
    QList<QModelIndex> currentlySelectedJobs() const;
    void updateMultiEditingSet();
    void updateContext(const QModelIndex& index);

    // Steps of the edit operations.
    void copyUpdateRow();
    void dropCreateName();
    void dropInsertJob(int row, const QModelIndex& sourceReel);
    void recursiveRemoveRows(const QModelIndex& item);
    void jobRemovalMaintenance(const QModelIndex& job);

    // Renumbers at once whatever the write-behind still holds.
    void flushWriteBehind();

signals:
    void currentQueue(int queue);
    void currentJob(const QModelIndex& job);
    void multiEditingUpdated();
    void contextUpdated(const QList<QPair<QString, QVariant>>& nameValuePair);
    void currentItemChanged(const QModelIndex& current, const QModelIndex& previous);
    void switchMultiEditing(bool multi);

public slots:
    void viewUpdateAction();
    void load();
    void insertRow();
    void removeRows(int ask);
    void removeRows();
    void insertChild();
    void moveUp();
    void moveDown();
    void dataModelChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void commitHandlerForImplicitDataChange(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void closeEditorHandler(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);
    void commitHandler(QWidget* editor);
    virtual void toggleHiddenItems();
    void treeViewCopy();
    void treeViewCut();
    void treeViewPaste();
    void itemExpanded(const QModelIndex& index);
    void itemCollapsed(const QModelIndex& index);
    void itemActivated(const QModelIndex& index);
    void itemSelectionChanged(const QItemSelection& sel, const QItemSelection& del);
    void trackFocusItem(const QModelIndex& current, const QModelIndex& previous);
    void trackEnteredItem(const QModelIndex& entered);
    void processTreeModelMimeData(const Zr::ZrTreeModelMimeData& droppedObject);
    void slotRemoveOrphanedJob(const QVariant& key);
    void slotRemoveOrphanedAndLoadNewJob(const QVariant& orphaned, const QVariant& newJob);
    void slotToggleEditing();
    void slotQuickCopy();
    void slotSelectAllJobsFromReel(const QModelIndex& reel);
    void slotToggleUniformColumns();

protected:
    virtual void defaultConnections();
    virtual void defaultViewConfiguration();
    virtual void defaultLockConfiguration();
    virtual void defaultUnlockConfiguration();
    virtual void defaultActions();

private:
    // Resizes the columns once control is back in the event loop, once for any number of calls:
    // expandAll() reports each expanded item from inside the view's layout pass, and a resize
    // there frees the item array that pass is still walking.
    void scheduleColumnResize();
    // Imports the job's row into the job data model when jobRows lacks it; true when it is there.
    bool loadJob(const QModelIndex& job);
    // The key (int) in the ID column; invalid when the cell holds none.
    QVariant keyOf(const QModelIndex& index) const;
    QModelIndex indexOfItem(ZrDataItem* item, int column) const;
    // The index of the item an index points to, with its present row, in the given column.
    QModelIndex fresh(const QModelIndex& index, int column) const;
    int depth(const QModelIndex& index) const;
    bool isJob(const QModelIndex& index) const;
    QModelIndex currentTreeIndex() const;
    QList<QModelIndex> jobsWithKey(const QVariant& key) const;
    QModelIndexList selectedRows() const;
    void rebuildJobRows();
    void dropJobRowsOfReel(const QModelIndex& reel);
    void applyHiddenRows();
    void replaceSelection(const QModelIndex& index);
    void makeCurrent(const QModelIndex& index);
    // The insertions without the lock check; true when the tree took the new row.
    bool doInsertRow();
    bool doInsertChild();
    void move(int direction);
    // The library holds the processing the job's row hands on as stored now.
    void takeStoredProcessing(const QModelIndex& jobRow);

    QPersistentModelIndex insertedItem;
    QVariant insertedKey;
    QPersistentModelIndex copySource;
    QVariant keyForCopy;
    QPointer<ZrJobEditorDataModel> dataModel;
    ZrProcessingDataModel* processing;
    QDataWidgetMapper* widgetMapper;
    QHash<QVariant, QPersistentModelIndex> jobRows;
    QPointer<ZrJobEditorTreeView> view;
    QPointer<ZrJobEditorTreeModel> treeModel;
    ZrCredentials& credentials;
    ZrContext& context;
    bool hiddenItemsVisible;
    ZrWriteBehind* writeBehind;
    QList<int> multiEditingSet;
    bool editingLocked;
    ZrImagePump* pump;
    bool columnResizePending = false;
    // The job last handed on as the current one, and the processing it handed on.
    int shownJob = 0;
    int processingInUse = 0;
};
} // namespace Zr

#endif
