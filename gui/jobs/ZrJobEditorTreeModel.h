#ifndef GUI_JOBS_ZRJOBEDITORTREEMODEL_H
#define GUI_JOBS_ZRJOBEDITORTREEMODEL_H

#include "gui/jobs/ZrTreeModel.h"
#include "zrdb/db/tbl_job.h"
#include "zrdb/db/tbl_project.h"
#include "zrdb/db/tbl_reel.h"

#include <QMap>

#include <memory>

namespace db
{
class zrjob;
}

namespace Zr
{
// Projects, their reels and the reels' jobs of the job database, with optimistic single-cell
// writes and the job states.
class ZrJobEditorTreeModel : public ZrTreeModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn = 0,
        HideColumn = 1,
        StateColumn = 2,
        IdColumn = 3,
        OrderColumn = 4
    };

    ZrJobEditorTreeModel(ZrCredentials& credentials, const QString& objectName, QObject* parent = nullptr);
    ~ZrJobEditorTreeModel() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDragActions() const override;
    QVector<QModelIndex> getHiddenItems() const override;
    bool updateOrderOfChildren(const QModelIndex& index) override;
    QVariant getVirtualIconContent(const QModelIndex& index) const override;
    void virtualIconAction(const QModelIndex& index) override;
    void adjustIconsUpstream(const QModelIndex& index) override;

    virtual bool resetJobStatusCounters(const QModelIndex& index);
    virtual bool refreshFromDBRow(const QModelIndex& index);

    void importSingleJob(const QVariant& key, const QModelIndex& reel);
    bool removeJobFromModelOnly(int row, int count, const QModelIndex& parent);

    bool recordHasChanged(const tbl_project::Record& record);
    bool recordHasChanged(const tbl_reel::Record& record);
    bool recordHasChanged(const tbl_job::Record& record);

    // A job's state from its run counters.
    static int determineStateIcon(const int& nfailed, const int& nsuccess);

public slots:
    bool importData() override;
    bool updateDBRow(const QModelIndex& index) override;

signals:
    void removeOrphanedJob(const QVariant& key);
    void removeOrphanedAndLoadNewJob(const QVariant& oldKey, const QVariant& newKey);

private:
    std::unique_ptr<db::zrjob> copyDatabase();
    void warn(const QString& text) const;
    bool ask(const QString& text) const;
    bool checkRemovable(int row, int count, ZrDataItem* parentItem) const;
    bool removeFromTree(int row, int count, const QModelIndex& parent);
    ZrDataItem* appendJob(ZrDataItem* reel, const std::string& name, int pkey, int nrinreel, int nfailed, int nsuccess);
    QModelIndex indexOfItem(ZrDataItem* item, int column) const;
    bool updateProject(db::zrjob& database, const QModelIndex& index, int key);
    bool updateReel(db::zrjob& database, const QModelIndex& index, int key);
    bool updateJob(db::zrjob& database, const QModelIndex& index, int key);
    // One level's row update: `edit` takes the edited column into the record and the column list
    // (false for a column the level does not store), the row is read again, `missing` answers for a
    // row gone from the database, else the remote-update questions and the UPDATE follow.
    template <class Record, class Table, class Edit, class Missing>
    bool updateRow(db::zrjob& database, Table& table, QMap<int, Record>& records, const QModelIndex& index, int key,
                   const char* remoteQuestion, const char* dropQuestion, Edit edit, Missing missing);

    QMap<int, tbl_job::Record> mJobRecords;
    QMap<int, tbl_reel::Record> mReelRecords;
    QMap<int, tbl_project::Record> mProjectRecords;
};
} // namespace Zr

#endif
