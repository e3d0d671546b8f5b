#ifndef GUI_ENGINE_ZRRENDERQUEUEEVENT_H
#define GUI_ENGINE_ZRRENDERQUEUEEVENT_H

#include <QEvent>

namespace Zr
{
class ZrRenderQueue;

// Posted by a render queue to its model: a change of the queue's state (1002) or of one job (1003).
class ZrRenderQueueEvent : public QEvent
{
public:
    enum eType
    {
        QueueStatusUpdate = 1002,
        JobStatusUpdate = 1003
    };

    enum JobStatus
    {
        JobReady = 0,
        JobRunning = 1,
        JobFinished = 2,
        JobStopped = 3,
        JobError = 4,
        JobSkip = 5,
        JobSkipped = 6,
        JobNoStatus = 7
    };
    // True for the numbers above: a number read from outside becomes a JobStatus only then.
    static bool isJobStatus(int value) { return value >= JobReady && value <= JobNoStatus; }

    enum RenderQueueStatus
    {
        QueueIdle = 0,
        QueueRunning = 1,
        QueuePaused = 3,
        QueueStoppedByUser = 4
    };

    // A queue status update.
    ZrRenderQueueEvent(ZrRenderQueue* queue, RenderQueueStatus status);
    // A job status update with the job's numbers at the time of sending.
    ZrRenderQueueEvent(ZrRenderQueue* queue, int position, JobStatus status, int currentFrames, int totalFrames);
    ~ZrRenderQueueEvent() override;

    ZrRenderQueue* queue() const { return m_queue; }
    RenderQueueStatus queueStatus() const { return m_queueStatus; }
    int position() const { return m_position; }
    JobStatus jobStatus() const { return m_jobStatus; }
    int currentFrames() const { return m_currentFrames; }
    int totalFrames() const { return m_totalFrames; }

private:
    ZrRenderQueue* m_queue;
    RenderQueueStatus m_queueStatus;
    int m_position;
    JobStatus m_jobStatus;
    int m_currentFrames;
    int m_totalFrames;
};
} // namespace Zr

#endif
