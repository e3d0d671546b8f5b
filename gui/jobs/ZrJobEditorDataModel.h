#ifndef GUI_JOBS_ZRJOBEDITORDATAMODEL_H
#define GUI_JOBS_ZRJOBEDITORDATAMODEL_H

#include "gui/jobs/ZrTreeModel.h"
#include "zrdb/db/tbl_job.h"

#include <QHash>
#include <QMap>
#include <QPersistentModelIndex>

#include <memory>

namespace db
{
class ColumnList;
class ResultSet;
class zrjob;
} // namespace db

class ErrorValue;

namespace Zr
{
// The full rows of the jobs the editor has shown, one flat row per job; every edited cell is
// written at once after an optimistic check against the registered record.
class ZrJobEditorDataModel : public ZrTreeModel
{
    Q_OBJECT

public:
    enum
    {
        // A job's key, and the key of the processing it hands on.
        KeyColumn = 0,
        ProcessingColumn = 11,
        ColumnCount = 26
    };

    // While one lives, a write of a job's processing cell is the program's own, an activation of
    // that processing, not a user's edit: a job another workstation changed meanwhile gets the
    // processing unasked and is taken as it is stored now, unless a cell of it here is unwritten.
    class Activation
    {
    public:
        explicit Activation(ZrJobEditorDataModel& model) : m_model(model) { ++m_model.mActivations; }
        ~Activation() { --m_model.mActivations; }
        Activation(const Activation&) = delete;
        Activation& operator=(const Activation&) = delete;

    private:
        ZrJobEditorDataModel& m_model;
    };

    ZrJobEditorDataModel(ZrCredentials& credentials, const QString& objectName, QObject* parent = nullptr);
    ~ZrJobEditorDataModel() override;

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

    virtual void provideIndexes(QHash<QVariant, QPersistentModelIndex>& hash) const;
    virtual void requestUpdate(const QVariant& key, QHash<QVariant, QPersistentModelIndex>& hash, int mode);
    virtual QPersistentModelIndex importSingleRow(const QVariant& key);
    virtual void copySingleRowContent(const QVariant& source, const QVariant& target) const;

    void refreshSingleRow(const QModelIndex& index);
    bool recordHasChanged(const tbl_job::Record& record, QMap<int, QString>& changes);
    void fillDataVectorAndRecord(const db::zrjob& database, const db::ResultSet& result, int row,
                                 QVector<QVariant>& cells, tbl_job::Record& record) const;

public slots:
    bool importData() override;
    bool updateDBRow(const QModelIndex& index) override;

signals:
    void removeOrphanedJob(const QVariant& key);
    void removeOrphanedAndLoadNewJob(const QVariant& key, const QVariant& newJob);

private:
    enum class JobRead
    {
        Read,
        Missing,
        Failed
    };
    // What a step of the write leaves to do.
    enum class Step
    {
        GoOn,
        Succeeded,
        Failed
    };

    std::unique_ptr<db::zrjob> copyDatabase() const;
    // Reads one job; false when the result has not exactly one row. Throws database errors.
    bool readJob(int key, QVector<QVariant>& cells, tbl_job::Record& record) const;
    // readJob, a database error shown in the warning of a failed read.
    JobRead readJobShown(int key, QVector<QVariant>& cells, tbl_job::Record& record) const;
    void showUpdateFailed(const ErrorValue& error) const;
    void writeColumn(db::zrjob& database, const db::ColumnList& columns, int key);
    // Reads the job into the item's cells and registers it, without a reset of the model; false
    // when the job cannot be read (a database error is shown).
    bool takeStoredRow(ZrDataItem& item, int key);

    // The steps of updateDBRow, in their order.
    bool putEditedCell(const tbl_job& job, int column, const QVariant& cell, db::ColumnList& columns,
                       tbl_job::Record& working) const;
    bool parentReelIsStored(db::zrjob& database, int reelKey) const;
    Step settleVanishedJob(db::zrjob& database, const ZrDataItem& item, int key, tbl_job::Record working);
    bool writeUnlessChangedRemotely(db::zrjob& database, const db::ColumnList& columns, const QModelIndex& index,
                                    ZrDataItem& item, const tbl_job::Record& base, const tbl_job::Record& working);
    // Whether the edit is to be written before the job is read again, after another workstation
    // changed it.
    bool saveBeforeRefresh(const QMap<int, QString>& changes) const;
    bool isActivation(int column) const;

    QMap<int, tbl_job::Record> mJobRecords;
    int mActivations = 0;
};
} // namespace Zr

#endif
