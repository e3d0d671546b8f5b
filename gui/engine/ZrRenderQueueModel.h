#ifndef GUI_ENGINE_ZRRENDERQUEUEMODEL_H
#define GUI_ENGINE_ZRRENDERQUEUEMODEL_H

#include "gui/engine/ZrRenderQueue.h"

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QStringList>

class TiXmlElement;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
class ZrLocalRenderQueue;

// One row per render job of the queues it owns (the local queue "local"), six columns, the
// queue controls, and the queues' events turned into state changes and row updates.
class ZrRenderQueueModel : public QAbstractListModel
{
    Q_OBJECT

public:
    struct renderQueueJobs
    {
        ZrRenderQueue* queue;
        int position;
    };

    // Throws the local queue's ErrorValue when its engine cannot be built.
    ZrRenderQueueModel(Kivo::HalvaronLib::HalvaronApplicationWindow& window, QObject* parent = nullptr);
    ~ZrRenderQueueModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool removeRow(int row, const QModelIndex& parent = QModelIndex());
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool insertRow(int row, const QModelIndex& parent = QModelIndex());

    void addJob(const QString& project, const QString& name, const QString& processingXml);
    void importJob(TiXmlElement* job);
    // A new <job> element owned by the caller; null for an invalid index.
    TiXmlElement* exportJob(const QModelIndex& index);

    void start();
    void pause();
    void stop();
    ZrRenderQueueEvent::RenderQueueStatus state() const { return m_state; }
    void setState(ZrRenderQueueEvent::RenderQueueStatus state);
    void lock() { m_locked = true; }
    void unlock() { m_locked = false; }
    bool isLocked() const { return m_locked; }
    void resetJob(int row);
    void resetQueue(bool synchronize);
    void switchSkipState(const QModelIndex& index);
    void clear();
    void cleanup();
    // True while any queue prepares or renders a job.
    bool isRendering() const;

    QString jobStatus(int row) const;
    static QString jobStatus(ZrRenderQueueEvent::JobStatus status);
    QString jobName(int row) const;
    QString queueName(int row) const;
    QVector<ZrRenderQueue::LogEntry> jobLog(int row) const;
    int pkey(int row) const;
    int uniqueId(int row) const;
    QStringList renderQueues() const;
    ZrLocalRenderQueue* localRenderQueue() const { return m_localQueue; }
    // The row's queue and job position; a null queue for a row outside the model.
    renderQueueJobs rowJob(int row) const;
    // The job status number of a row; 7 outside the model.
    int statusOfRow(int row) const;

    QString getProcessingXml(const QModelIndex& index, int& row) const;
    void setProcessingXml(const QString& xml, int row);
    int getStartFrame(const QModelIndex& index) const;
    int getEndFrame(const QModelIndex& index) const;
    void setStartFrame(int frame, int row);
    void setEndFrame(int frame, int row);

signals:
    void stateChanged();

protected:
    void customEvent(QEvent* event) override;

private:
    bool validRow(int row) const { return row >= 0 && row < m_rows.size(); }
    void appendRow(ZrRenderQueue* queue, int position);

    QList<ZrRenderQueue*> m_queues;
    ZrLocalRenderQueue* m_localQueue;
    QList<renderQueueJobs> m_rows;
    QMap<ZrRenderQueue*, ZrRenderQueueEvent::RenderQueueStatus> m_queueStates;
    ZrRenderQueueEvent::RenderQueueStatus m_state;
    bool m_locked;
};
} // namespace Zr

#endif
