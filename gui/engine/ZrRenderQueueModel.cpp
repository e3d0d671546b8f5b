/*
 * Shows the jobs of all render queues as one flat table in which a row is a pair of queue and
 * position within that queue. Reads and edits go through the pair to the queue, which holds the
 * job itself. New jobs enter through the first queue and get a row at the end. Removing or moving
 * a job renumbers the later rows of its old queue so that the pairs still name the right jobs, and
 * both are refused while a queue renders. Queues report back by events, which customEvent() turns
 * into dataChanged and stateChanged signals.
 */
#include "gui/engine/ZrRenderQueueModel.h"

#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/jobs/ZrIconProvider.h"
#include "gui/jobs/ZrInstanceName.h"
#include "gui/jobs/ZrJobStatusIcon.h"

#include <QDebug>
#include <QMimeData>

#include <tinyxml.h>

namespace Zr
{
namespace
{
// data() answers this role with the raw status number whatever the column is; the progress
// delegate picks its bar colour from it.
const int StatusRole = Qt::UserRole;

// Both skip states share one icon. A number without an icon, such as 7 (JobNoStatus), gives -1,
// which data() turns into an empty decoration.
int iconState(int status)
{
    switch (status)
    {
        case ZrRenderQueueEvent::JobReady:
            return ZrJobStatusIcon::JOB_READY;
        case ZrRenderQueueEvent::JobRunning:
            return ZrJobStatusIcon::JOB_RUNNING;
        case ZrRenderQueueEvent::JobFinished:
            return ZrJobStatusIcon::JOB_DONE;
        case ZrRenderQueueEvent::JobStopped:
            return ZrJobStatusIcon::JOB_STOPPED_BY_USER;
        case ZrRenderQueueEvent::JobError:
            return ZrJobStatusIcon::JOB_STOPPED_ONERROR;
        case ZrRenderQueueEvent::JobSkip:
        case ZrRenderQueueEvent::JobSkipped:
            return ZrJobStatusIcon::JOB_SKIPPED;
        default:
            return -1;
    }
}

QString indexText(const QModelIndex& index)
{
    return QStringLiteral("QModelIndex(%1,%2)").arg(index.row()).arg(index.column());
}
} // namespace

// The model starts idle and locked, so flags() at first allows neither dragging nor editing. The
// local queue may already hold jobs once it is built, and each gets a row: three jobs give
// positions 0, 1 and 2. No insert signals are needed, as no view can be attached yet.
ZrRenderQueueModel::ZrRenderQueueModel(Kivo::HalvaronLib::HalvaronApplicationWindow& window, QObject* parent)
    : QAbstractListModel(parent), m_localQueue(nullptr), m_state(ZrRenderQueueEvent::QueueIdle), m_locked(true)
{
    m_localQueue = new ZrLocalRenderQueue(QStringLiteral("local"), this, window);
    m_queues.append(m_localQueue);
    m_queueStates.insert(m_localQueue, ZrRenderQueueEvent::QueueIdle);
    const int count = m_localQueue->size();
    for (int i = 0; i < count; ++i)
        m_rows.append({m_localQueue, i});
}

ZrRenderQueueModel::~ZrRenderQueueModel()
{
    cleanup();
}

int ZrRenderQueueModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int ZrRenderQueueModel::columnCount(const QModelIndex&) const
{
    return 6;
}

QVariant ZrRenderQueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section)
    {
        case 0:
            return tr("Status / Job");
        case 1:
            return tr("Project");
        case 2:
            return tr("Progress");
        case 3:
            return tr("Render host");
        case 4:
            return tr("ETC");
        default:
            return QVariant();
    }
}

QVariant ZrRenderQueueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !validRow(index.row()))
        return QVariant();
    const renderQueueJobs& row = m_rows[index.row()];
    ZrRenderQueue* queue = row.queue;
    if (role == StatusRole)
        return static_cast<int>(queue->jobStatus(row.position));
    if (role == Qt::DisplayRole)
    {
        switch (index.column())
        {
            case 0:
                return queue->jobName(row.position);
            case 1:
                return queue->projectName(row.position);
            case 2:
                return queue->currentFrames(row.position);
            case 3:
                return queue->name();
            case 4:
                // ZrRenderQueueDelegate::progressOption() takes this cell as the maximum of its
                // bar.
                return queue->totalFrames(row.position);
            default:
                return QVariant();
        }
    }
    if (role == Qt::DecorationRole && index.column() == 0)
    {
        const int status = queue->jobStatus(row.position);
        const int state = iconState(status);
        if (state < 0)
        {
            qDebug() << "ZrRenderQueueModel::data() Unknown status:" << status;
            return QVariant();
        }
        // Built once, when the first icon is asked for, and then shared by later calls.
        static const ZrIconProvider icons;
        return icons.icon(state, QString::fromLatin1(ZrInstanceName::QueueModel));
    }
    return QVariant();
}

// A locked table allows selection only. Once unlocked, a job in any state can be dragged, but only
// a ready one accepts drops and edits, the latter in the name, project and render host columns.
Qt::ItemFlags ZrRenderQueueModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    if (m_locked)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (statusOfRow(index.row()) != ZrRenderQueueEvent::JobReady)
        return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    const int column = index.column();
    if (column == 0 || column == 1 || column == 3)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Name and project edits are passed to the queue, whose answer decides the result. An edit of
// column 3 moves the job to the queue with that name; an unknown name, the job's present queue or
// a render in progress makes it return false with nothing changed.
bool ZrRenderQueueModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !validRow(index.row()))
        return false;
    renderQueueJobs& row = m_rows[index.row()];
    bool done = false;
    switch (index.column())
    {
        case 0:
            done = row.queue->setJobName(value.toString(), row.position);
            break;
        case 1:
            done = row.queue->setJobProject(value.toString(), row.position);
            break;
        case 3:
        {
            ZrRenderQueue* target = nullptr;
            for (ZrRenderQueue* q : m_queues)
                if (q->name() == value.toString())
                {
                    target = q;
                    break;
                }
            // A move renumbers the jobs behind it: not while a job renders.
            if (!target || target == row.queue || isRendering())
                return false;
            // The place the job leaves is kept, since the loop below compares the other rows with
            // it before this row is pointed at the target.
            ZrRenderQueue* old = row.queue;
            const int moved = row.position;
            target->takeJob(old, moved);
            // The old queue closes the gap, so its later jobs slide down by one: after position 1
            // leaves a queue of four, 2 and 3 become 1 and 2. Rows of other queues keep their
            // numbers.
            for (renderQueueJobs& other : m_rows)
                if (&other != &row && other.queue == old && other.position > moved)
                    --other.position;
            row.queue = target;
            // The moved job is taken to be the last one in the target, so this must run after
            // takeJob().
            row.position = target->size() - 1;
            done = true;
            break;
        }
        default:
            return false;
    }
    if (done)
        emit dataChanged(index, index);
    return done;
}

Qt::DropActions ZrRenderQueueModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ZrRenderQueueModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

QStringList ZrRenderQueueModel::mimeTypes() const
{
    return QStringList() << QStringLiteral("JobListModel/index");
}

QMimeData* ZrRenderQueueModel::mimeData(const QModelIndexList& indexes) const
{
    // Null tells the view that there is nothing to drag. Otherwise the caller owns the returned
    // object, which carries no data.
    if (indexes.isEmpty())
        return nullptr;
    return new QMimeData;
}

// Removes a single job from both its queue and the table. Running and finished jobs are refused by
// status, and while any queue renders every removal is refused. Views learn of the change through
// the begin and end calls, which must enclose the edit of m_rows.
bool ZrRenderQueueModel::removeRow(int row, const QModelIndex& parent)
{
    qDebug() << QStringLiteral("ZrRenderQueueModel::removeRow(%1, %2)").arg(row).arg(indexText(parent));
    if (!validRow(row))
        return false;
    const int status = statusOfRow(row);
    if (status == ZrRenderQueueEvent::JobRunning || status == ZrRenderQueueEvent::JobFinished)
        return false;
    // The runner keeps the position of the job it renders.
    if (isRendering())
        return false;
    beginRemoveRows(parent, row, row);
    // A copy is taken because the queue and position are still needed after the row has left
    // m_rows.
    const renderQueueJobs removed = m_rows.takeAt(row);
    removed.queue->removeJob(removed.position);
    // Only later jobs of the same queue move up: removing position 0 turns 1 and 2 into 0 and 1.
    for (renderQueueJobs& other : m_rows)
        if (other.queue == removed.queue && other.position > removed.position)
            --other.position;
    endRemoveRows();
    return true;
}

// Bulk removal is refused, and false tells the caller that no row went away; jobs leave through
// removeRow() or clear().
bool ZrRenderQueueModel::removeRows(int row, int count, const QModelIndex& parent)
{
    qDebug() << QStringLiteral("ZrRenderQueueModel::removeRows(%1, %2, %3)").arg(row).arg(count).arg(indexText(parent));
    return false;
}

// A bare row would have no queue and position behind it, so generic inserts are refused; rows are
// added by addJob() and importJob().
bool ZrRenderQueueModel::insertRows(int row, int count, const QModelIndex& parent)
{
    qDebug() << QStringLiteral("ZrRenderQueueModel::insertRows(%1, %2, %3)").arg(row).arg(count).arg(indexText(parent));
    return false;
}

bool ZrRenderQueueModel::insertRow(int row, const QModelIndex& parent)
{
    qDebug() << QStringLiteral("ZrRenderQueueModel::insertRow(%1, %2)").arg(row).arg(indexText(parent));
    return false;
}

// The job must already be in the queue, because views may ask for its data as soon as
// endInsertRows() runs. First and last are both the old row count, which announces exactly one row
// at the end: with five rows, the new one is row 5.
void ZrRenderQueueModel::appendRow(ZrRenderQueue* queue, int position)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append({queue, position});
    endInsertRows();
}

// The first queue takes every new job. The row is added only after the queue has accepted the job,
// so an error is logged and leaves the table as it was.
void ZrRenderQueueModel::addJob(const QString& project, const QString& name, const QString& processingXml)
{
    if (m_queues.isEmpty())
        return;
    ZrRenderQueue* queue = m_queues.first();
    ErrorValue result = queue->addJob(project, name, processingXml);
    if (result.isError())
    {
        qCritical() << QString::fromStdString(result.getMsg());
        return;
    }
    // The new job is expected at the end of the queue, hence the last index as its position.
    appendRow(queue, queue->size() - 1);
}

// Follows the same path as addJob(), with the queue reading the job from the XML element; a failed
// import adds no row.
void ZrRenderQueueModel::importJob(TiXmlElement* job)
{
    if (m_queues.isEmpty())
        return;
    ZrRenderQueue* queue = m_queues.first();
    ErrorValue result = queue->importJob(job);
    if (result.isError())
    {
        qCritical() << QString::fromStdString(result.getMsg());
        return;
    }
    appendRow(queue, queue->size() - 1);
}

// An invalid index gives null, so callers must check the result before using it.
TiXmlElement* ZrRenderQueueModel::exportJob(const QModelIndex& index)
{
    if (!index.isValid() || !validRow(index.row()))
        return nullptr;
    const renderQueueJobs& row = m_rows[index.row()];
    return row.queue->generateXml(row.position);
}

// The new state is set at once, without waiting for the queues to report. pause() and stop() work
// the same way, and later queue events can still change the state through customEvent().
void ZrRenderQueueModel::start()
{
    for (ZrRenderQueue* queue : m_queues)
        queue->start();
    setState(ZrRenderQueueEvent::QueueRunning);
}

void ZrRenderQueueModel::pause()
{
    for (ZrRenderQueue* queue : m_queues)
        queue->pause();
    setState(ZrRenderQueueEvent::QueuePaused);
}

void ZrRenderQueueModel::stop()
{
    for (ZrRenderQueue* queue : m_queues)
        queue->stop();
    setState(ZrRenderQueueEvent::QueueStoppedByUser);
}

// Signals only a real change, so starting twice in a row emits stateChanged once. The states
// recorded per queue in m_queueStates are left alone; only events update them.
void ZrRenderQueueModel::setState(ZrRenderQueueEvent::RenderQueueStatus state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

// Progress and status may both change, so the cells in columns 2 and 0 are announced, the same
// pair as for a job event.
void ZrRenderQueueModel::resetJob(int row)
{
    if (!validRow(row))
        return;
    const renderQueueJobs& job = m_rows[row];
    job.queue->resetJob(job.position);
    emit dataChanged(index(row, 2), index(row, 2));
    emit dataChanged(index(row, 0), index(row, 0));
}

void ZrRenderQueueModel::resetQueue(bool synchronize)
{
    // The job in the runner's hands keeps its state.
    if (isRendering())
        return;
    // A full model reset makes views read every cell again, as any job may have changed. The rows
    // themselves are kept, which relies on the queues leaving the number and order of their jobs
    // as they are.
    beginResetModel();
    for (ZrRenderQueue* queue : m_queues)
        queue->reset(synchronize);
    endResetModel();
}

void ZrRenderQueueModel::switchSkipState(const QModelIndex& index)
{
    if (!index.isValid() || !validRow(index.row()))
        return;
    const renderQueueJobs& row = m_rows[index.row()];
    // The queue decides whether the state can be switched; when it returns false, no cell is
    // redrawn.
    if (row.queue->switchSkipState(row.position))
        emit dataChanged(index, index);
}

// Finished jobs, which removeRow() refuses, go away here too. The check for an empty table also
// keeps the range valid: with no rows the last index would be -1.
void ZrRenderQueueModel::clear()
{
    // The runner's job record must stay where it is.
    if (m_rows.isEmpty() || isRendering())
        return;
    beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
    for (ZrRenderQueue* queue : m_queues)
        queue->clear();
    m_rows.clear();
    endRemoveRows();
}

// Drops the rows first and then deletes the queues one by one. A second call finds both lists
// empty and does nothing.
void ZrRenderQueueModel::cleanup()
{
    // Views may still ask for rows while they go: no row may name a deleted queue.
    if (!m_rows.isEmpty())
    {
        beginResetModel();
        m_rows.clear();
        endResetModel();
    }
    while (!m_queues.isEmpty())
    {
        // The queue leaves the list and the state map before it is deleted, so neither ever holds
        // a pointer to a destroyed queue.
        ZrRenderQueue* queue = m_queues.takeFirst();
        m_queueStates.remove(queue);
        if (queue == m_localQueue)
            m_localQueue = nullptr;
        delete queue;
    }
}

// One busy queue is enough to hold back removals, moves, resets and clearing for the whole table,
// including the rows of idle queues.
bool ZrRenderQueueModel::isRendering() const
{
    for (ZrRenderQueue* queue : m_queues)
        if (queue->isRendering())
            return true;
    return false;
}

// A row outside the table counts as JobNoStatus and so reads "no status", not "unknown".
QString ZrRenderQueueModel::jobStatus(int row) const
{
    return jobStatus(static_cast<ZrRenderQueueEvent::JobStatus>(statusOfRow(row)));
}

QString ZrRenderQueueModel::jobStatus(ZrRenderQueueEvent::JobStatus status)
{
    switch (status)
    {
        case 0:
            return QStringLiteral("ready");
        case 1:
            return QStringLiteral("running");
        case 2:
            return QStringLiteral("finished");
        case 3:
            return QStringLiteral("stopped");
        case 4:
            return QStringLiteral("error");
        case 5:
            return QStringLiteral("skip");
        case 6:
            return QStringLiteral("skipped");
        case 7:
            return QStringLiteral("no status");
        default:
            return QStringLiteral("unknown");
    }
}

QString ZrRenderQueueModel::jobName(int row) const
{
    return validRow(row) ? m_rows[row].queue->jobName(m_rows[row].position) : QString();
}

QString ZrRenderQueueModel::queueName(int row) const
{
    return validRow(row) ? m_rows[row].queue->name() : QString();
}

QVector<ZrRenderQueue::LogEntry> ZrRenderQueueModel::jobLog(int row) const
{
    return validRow(row) ? m_rows[row].queue->jobLog(m_rows[row].position) : QVector<ZrRenderQueue::LogEntry>();
}

// 0 stands for a row outside the table.
int ZrRenderQueueModel::pkey(int row) const
{
    return validRow(row) ? m_rows[row].queue->pkey(m_rows[row].position) : 0;
}

int ZrRenderQueueModel::uniqueId(int) const
{
    return 0;
}

QStringList ZrRenderQueueModel::renderQueues() const
{
    QStringList names;
    for (ZrRenderQueue* queue : m_queues)
        names << queue->name();
    return names;
}

// A row outside the table gives a null queue and position -1, so the caller must test the queue
// before using it.
ZrRenderQueueModel::renderQueueJobs ZrRenderQueueModel::rowJob(int row) const
{
    return validRow(row) ? m_rows[row] : renderQueueJobs{nullptr, -1};
}

// The status is asked from the queue at each call and not cached here, so it can change between
// two calls while a job renders.
int ZrRenderQueueModel::statusOfRow(int row) const
{
    return validRow(row) ? static_cast<int>(m_rows[row].queue->jobStatus(m_rows[row].position))
                         : static_cast<int>(ZrRenderQueueEvent::JobNoStatus);
}

// The row is handed back along with the XML so that the caller can later pass it to
// setProcessingXml(); -1 reports an invalid index.
QString ZrRenderQueueModel::getProcessingXml(const QModelIndex& index, int& row) const
{
    if (!index.isValid() || !validRow(index.row()))
    {
        row = -1;
        return QString();
    }
    row = index.row();
    return m_rows[row].queue->getProcessingXml(m_rows[row].position);
}

void ZrRenderQueueModel::setProcessingXml(const QString& xml, int row)
{
    if (!validRow(row))
        return;
    // The queue takes the position by reference. Passing a local copy keeps whatever it writes
    // there out of the row table.
    int position = m_rows[row].position;
    qDebug() << " RENDER JOB POS = " << row << " POSITION  = " << position;
    m_rows[row].queue->setProcessingXml(xml, position);
}

int ZrRenderQueueModel::getStartFrame(const QModelIndex& index) const
{
    if (!index.isValid() || !validRow(index.row()))
        return 0;
    return m_rows[index.row()].queue->startFrame(m_rows[index.row()].position);
}

int ZrRenderQueueModel::getEndFrame(const QModelIndex& index) const
{
    if (!index.isValid() || !validRow(index.row()))
        return 0;
    return m_rows[index.row()].queue->endFrame(m_rows[index.row()].position);
}

void ZrRenderQueueModel::setStartFrame(int frame, int row)
{
    if (validRow(row))
        m_rows[row].queue->setStartFrame(frame, m_rows[row].position);
}

void ZrRenderQueueModel::setEndFrame(int frame, int row)
{
    if (validRow(row))
        m_rows[row].queue->setEndFrame(frame, m_rows[row].position);
}

// QObject::event() delivers event types from QEvent::User (1000) upwards here, which covers 1002
// and 1003. Events of other classes are marked as ignored and passed to the base class.
void ZrRenderQueueModel::customEvent(QEvent* event)
{
    ZrRenderQueueEvent* queueEvent = dynamic_cast<ZrRenderQueueEvent*>(event);
    if (!queueEvent)
    {
        event->ignore();
        QAbstractListModel::customEvent(event);
        return;
    }
    event->accept();
    if (event->type() == static_cast<QEvent::Type>(ZrRenderQueueEvent::QueueStatusUpdate))
    {
        // A queue taken down meanwhile has no say any more.
        if (!m_queues.contains(queueEvent->queue()))
            return;
        const ZrRenderQueueEvent::RenderQueueStatus status = queueEvent->queueStatus();
        // The model's state follows the queues only when all of them agree. With one queue running
        // and another idle, m_state stays as it is; once the second also reports running,
        // stateChanged is emitted, unless start() had already set that state.
        m_queueStates[queueEvent->queue()] = status;
        bool all = true;
        for (auto it = m_queueStates.constBegin(); it != m_queueStates.constEnd(); ++it)
            all = all && it.value() == status;
        if (all && status != m_state)
        {
            m_state = status;
            emit stateChanged();
        }
    }
    else if (event->type() == static_cast<QEvent::Type>(ZrRenderQueueEvent::JobStatusUpdate))
    {
        // The event carries a position within its queue, not a row, so the row is searched by both
        // values: position 0 of a second queue may be row 4. If the job's row is gone by now,
        // nothing matches and the event has no effect.
        for (int r = 0; r < m_rows.size(); ++r)
        {
            if (m_rows[r].queue == queueEvent->queue() && m_rows[r].position == queueEvent->position())
            {
                // Only the progress and status cells are announced, which spares views a redraw of
                // the whole row at each frame.
                emit dataChanged(index(r, 2), index(r, 2));
                emit dataChanged(index(r, 0), index(r, 0));
                break;
            }
        }
    }
}
} // namespace Zr
