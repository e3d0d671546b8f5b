/*
 * Passes the panel's transport state on to the render engine. Each method fetches the pump from
 * the window again instead of keeping it, so the panel works before an engine exists.
 * NorvaTimelineTransport makes the mode and frame decisions, and the code here applies them to
 * every record in m_sequences. Modes and ranges go out through adjustSequenceModes, while
 * gotoPosition sets the current frames and then starts one render.
 */
#include "gui/viewer/timeline/NorvaTimelinePanel.h"

#include "ImageInput/InputManager.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/RenderManager.h"
#include "IpGraph/NodeMessages.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ImageDisplayQueue.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/viewer/timeline/NorvaTimelineTransport.h"
#include "gui/viewer/timeline/Sequence.h"

#include <boost/any.hpp>

// The panel's way into the engine: root-node modes, current frames, one-frame renders and the
// display queue. Without an engine facade all of it does nothing.

void NorvaTimelinePanel::connectDisplayQueue()
{
    // Each call adds another connection, so a second call on the same queue would make
    // metaDataReady run twice per signal.
    if (Zr::ZrImagePump* pump = m_window.imagePump())
        connect(&pump->displayQueue(), &Kivo::HalvaronLib::ImageDisplayQueue::metaDataReady, this,
                &NorvaTimelinePanel::metaDataReady);
}

void NorvaTimelinePanel::resetProcessingStats()
{
    if (Zr::ZrImagePump* pump = m_window.imagePump())
        pump->displayQueue().resetProcessingStats();
}

// Reads m_mode, so the new mode must be stored first. Each input is told twice: the node parameter
// store gets the mode as text, the input manager gets it as a number with a frame range.
void NorvaTimelinePanel::adjustSequenceModes()
{
    Zr::ZrImagePump* pump = m_window.imagePump();
    if (!pump || !pump->renderManager())
        return;
    RenderManager* engine = pump->renderManager();
    const char* parameter = NorvaTimelineTransport::modeParameter(m_mode);
    const int inputMode = NorvaTimelineTransport::inputManagerMode(m_mode);
    // An unknown mode, such as 5, gives null and -1, and no input is touched.
    if (!parameter || inputMode < 0)
        return;
    Kivo::Timeline::Timescale* scale = m_timeline.timescale();
    for (Sequence* record : m_sequences)
    {
        // The text is wrapped as std::string, so a reader must cast the boost::any to that type
        // and not to const char*.
        engine->getNodeParameterStore()->add(
            record->nodeId, std::make_pair(std::string(RootNodeMessages::msgMode), boost::any(std::string(parameter))));
        // By default the range is the whole sequence in its own frames: 50 frames give 0 to 49.
        long first = 0;
        long last = (record->sequence ? record->sequence->getFrameCount() : 0) - 1;
        long current = m_timeline.playhead()->position();
        // Recording narrows the range to the in and out points once both are set, where 0 counts
        // as set. The points lie on the timeline, so they are converted to the sequence's own
        // frames, and recording starts at the first of them.
        if (m_mode == ModeRecord && scale->getIn() >= 0 && scale->getOut() >= 0 && record->sequence)
        {
            first = record->sequence->getRelativeFramePosOnSequence(scale->getIn());
            last = record->sequence->getRelativeFramePosOnSequence(scale->getOut());
            current = first;
        }
        // the input manager's answer is not reported
        engine->getInputManager()->setMode(record->nodeId, record->sequenceId,
                                           static_cast<InputManager::Mode>(inputMode), static_cast<uint32_t>(first),
                                           static_cast<uint32_t>(last), static_cast<uint32_t>(current));
    }
}

void NorvaTimelinePanel::gotoPosition(long frame, bool ignoreInOutPoints)
{
    Zr::ZrImagePump* pump = m_window.imagePump();
    if (!pump || !pump->renderManager())
        return;
    RenderManager* engine = pump->renderManager();
    engine->resetGlobalError();
    Kivo::Timeline::Timescale* scale = m_timeline.timescale();
    const long target = NorvaTimelineTransport::gotoTarget(frame, scale->getIn(), scale->getOut(), ignoreInOutPoints);
    for (Sequence* record : m_sequences)
    {
        long input;
        // Live view passes the requested frame straight through, without in and out points or the
        // sequence's place on the timeline.
        if (m_mode == ModeLiveView)
            input = frame;
        else if (record->sequence)
            input = NorvaTimelineTransport::inputFrame(target, true, record->sequence->getPositionOnTimeline(),
                                                       record->sequence->getFrameCount());
        else
            input = target;
        engine->getInputManager()->setCurrentFrame(record->nodeId, record->sequenceId, static_cast<uint32_t>(input));
    }
    // Every input must have its frame before this single render starts. A failure is only logged;
    // the caller is not told.
    const ErrorValue error = engine->singleRun(std::string(), static_cast<int>(target), false);
    if (error.isError())
        qWarning("%s", error.getMsg().c_str());
}
