/*
 * Builds the two kinds of event a queue sends, filling the fields that belong to the other kind
 * with neutral values.
 */
#include "gui/engine/ZrRenderQueueEvent.h"

namespace Zr
{
// Position -1 and JobNoStatus mean that no single job is concerned.
ZrRenderQueueEvent::ZrRenderQueueEvent(ZrRenderQueue* queue, RenderQueueStatus status)
    : QEvent(static_cast<QEvent::Type>(QueueStatusUpdate)), m_queue(queue), m_queueStatus(status), m_position(-1),
      m_jobStatus(JobNoStatus), m_currentFrames(0), m_totalFrames(0)
{
}

// QueueIdle is just a filler here, so receivers must check type() before reading queueStatus().
ZrRenderQueueEvent::ZrRenderQueueEvent(ZrRenderQueue* queue, int position, JobStatus status, int currentFrames,
                                       int totalFrames)
    : QEvent(static_cast<QEvent::Type>(JobStatusUpdate)), m_queue(queue), m_queueStatus(QueueIdle),
      m_position(position), m_jobStatus(status), m_currentFrames(currentFrames), m_totalFrames(totalFrames)
{
}

ZrRenderQueueEvent::~ZrRenderQueueEvent() {}
} // namespace Zr
