#include "ImageOutput/SaveCoordinator.h"

#include <cmath>
#include <exception>

#include <ace/Guard_T.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/Semaphore.h>
#include <ace/Task.h>
#include <ace/Time_Value.h>

#include "ImageOutput/OsState.h"
#include "ImageOutput/OutImageSequence.h"
#include "foundation/MetaData/MetaDataMap.h"

namespace
{
const int SemaphoreMax = 2147483647;
} // namespace

// One producer held in registerItem. The producer waits on the wake semaphore; the answer
// semaphore carries its decision back to the thread that woke it.
class SaveCoordinator::BlockedItem : public ErrorObject
{
public:
    explicit BlockedItem(int frame)
        : ErrorObject(0, "SaveCoordinator::BlockedItem"), wake(1, USYNC_THREAD, nullptr, nullptr, SemaphoreMax),
          answer(1, USYNC_THREAD, nullptr, nullptr, SemaphoreMax), done(false), frame(frame)
    {
        wake.acquire();
        logDebug("BlockedItem: Created for frame %d", frame);
    }
    BlockedItem()
        : ErrorObject(0, "SaveCoordinator::BlockedItem"), wake(1, USYNC_THREAD, nullptr, nullptr, SemaphoreMax),
          answer(1, USYNC_THREAD, nullptr, nullptr, SemaphoreMax), done(false), frame(0)
    {
        wake.acquire();
        logWarning("BlockedItem: Default constructor called!");
    }
    ~BlockedItem() override { logDebug("~BlockedItem: Destroyed for frame %d", frame); }

    ACE_Semaphore wake;
    ACE_Semaphore answer;
    std::atomic<bool> done;
    int frame;
};

// Measures on a thread of its own how long the script of one frame runs.
class SaveCoordinator::ScriptTimer : public ACE_Task_Base, public ErrorObject
{
public:
    ScriptTimer(const JobScriptRunner& runner, int frame, const std::string& filePath)
        : ErrorObject(0, "ScriptTimer"), m_runner(runner), m_frame(frame), m_filePath(filePath), m_exitStatus(0)
    {
        activate(THR_NEW_LWP | THR_JOINABLE | THR_INHERIT_SCHED);
    }
    ~ScriptTimer() override { wait(); }

    int svc() override
    {
        const ACE_Time_Value start = ACE_OS::gettimeofday();
        try
        {
            m_exitStatus = m_runner.waitForScript();
            m_elapsed = ACE_OS::gettimeofday() - start;
        }
        catch (const ErrorValue& error)
        {
            m_error = error;
        }
        return 0;
    }

    int waitForScript(int& milliseconds)
    {
        wait();
        milliseconds = static_cast<int>(m_elapsed.sec() * 1000 + m_elapsed.usec() / 1000);
        if (m_error.isError())
            throw m_error;
        return m_exitStatus;
    }

private:
    JobScriptRunner m_runner;
    int m_frame;
    std::string m_filePath;
    ACE_Time_Value m_elapsed;
    int m_exitStatus;
    ErrorValue m_error;
};

// ---- SaveItem

SaveCoordinator::SaveItem::SaveItem()
    : ErrorObject(0, "SaveCoordinator::SaveItem"), m_previewType(ImageHandlingStatusUpdater::PreviewTypeUnknown),
      m_extraStatusInfoType(ExtraStatusInfoMessage), m_skipped(false)
{
}

SaveCoordinator::SaveItem::SaveItem(const ImageDefinition& request, bool skipped)
    : ErrorObject(0, "SaveCoordinator::SaveItem"), m_request(request),
      m_previewType(ImageHandlingStatusUpdater::PreviewTypeUnknown), m_extraStatusInfoType(ExtraStatusInfoMessage),
      m_skipped(skipped)
{
}

SaveCoordinator::SaveItem::SaveItem(const ImageDefinition& request, const JobScriptRunner& scriptRunner,
                                    const Ravell::img<unsigned int>& preview,
                                    ImageHandlingStatusUpdater::PreviewType previewType,
                                    const std::string& previewFileName, const std::string& extraStatusInfo,
                                    ExtraStatusInfoType extraStatusInfoType)
    : ErrorObject(0, "SaveCoordinator::SaveItem"), m_request(request), m_scriptRunner(scriptRunner), m_preview(preview),
      m_previewType(previewType), m_previewFileName(previewFileName), m_extraStatusInfo(extraStatusInfo),
      m_extraStatusInfoType(extraStatusInfoType), m_skipped(false)
{
}

SaveCoordinator::SaveItem::SaveItem(const SaveItem& other)
    : ErrorObject(0, "SaveCoordinator::SaveItem"), m_request(other.m_request), m_scriptRunner(other.m_scriptRunner),
      m_preview(other.m_preview), m_previewType(other.m_previewType), m_previewFileName(other.m_previewFileName),
      m_extraStatusInfo(other.m_extraStatusInfo), m_extraStatusInfoType(other.m_extraStatusInfoType),
      m_saveList(other.m_saveList), m_defectInfo(other.m_defectInfo), m_scriptTimer(other.m_scriptTimer),
      m_skipped(other.m_skipped)
{
}

SaveCoordinator::SaveItem::~SaveItem() {}

ErrorValue SaveCoordinator::SaveItem::pushSaveImage(Ravell::img<unsigned short> image, const MetaDataMap& metaData,
                                                    boost::shared_ptr<OutImageSequence> sequence,
                                                    const std::string& imageName)
{
    if (!sequence)
        return ErrorValue("Internal error: Empty %s image sequence.", imageName.c_str());
    ErrorValue result = sequence->addImage(image, metaData);
    if (result.isError())
        return result;
    m_saveList.push_back(std::make_pair(sequence, imageName));
    m_skipped = false;
    return result;
}

void SaveCoordinator::SaveItem::saveImages(ImageHandlingStatusUpdater* statusUpdater)
{
    const int absFrame = m_request.absFrame;
    const int jobFrame = m_request.jobFrame;
    for (const auto& entry : m_saveList)
    {
        const std::string& name = entry.second;
        if (!entry.first)
        {
            logError("saveImages: Frame %d has empty %s image sequence.", absFrame, name.c_str());
            throw ErrorValue("Internal error: Empty %s image sequence.", name.c_str());
        }
        ErrorValue result = entry.first->saveImage(jobFrame, m_request.sequenceName);
        if (result.isError())
        {
            logError("svc: Could not add image %d to %s sequence.", absFrame, name.c_str());
            throw result;
        }
        const std::string path = entry.first->getFilePath(jobFrame);
        logMessage("saveImages: Saved %s image to file '%s'", name.c_str(), path.c_str());
        if (statusUpdater)
            statusUpdater->pushMessage("Saved " + name + " image to file '" + path + "'");
    }
}

void SaveCoordinator::SaveItem::startScript(ImageHandlingStatusUpdater* statusUpdater)
{
    if (m_saveList.empty() || !m_saveList.front().first)
        return;
    if (m_scriptTimer)
    {
        logError("startScript: Non-NULL script timer!");
        throw ErrorValue("Cannot start script because a script seems to be already running!");
    }
    const std::string path = m_saveList.front().first->getFilePath(m_request.jobFrame);
    m_scriptTimer.reset(new ScriptTimer(m_scriptRunner, m_request.jobFrame, path));
    if (statusUpdater)
        statusUpdater->pushMessage("Timing the script of frame " + std::to_string(m_request.jobFrame + 1) + " ('" +
                                   path + "')");
}

void SaveCoordinator::SaveItem::waitForScript(int& scriptTimeMs)
{
    if (!m_scriptTimer)
        return;
    scriptTimeMs = -1;
    const int exitStatus = m_scriptTimer->waitForScript(scriptTimeMs);
    if (exitStatus != 0)
        m_scriptTimer.reset();
}

// ---- SaveCoordinator

SaveCoordinator::SaveCoordinator(int maxItems, ImageHandlingStatusUpdater* statusUpdater, OsState* errorState)
    : ErrorObject(0, "SaveCoordinator"), mCondProcFinished(m_finishedLock), m_processing(false), m_running(true),
      m_flushing(false), m_lastJobFrame(-1), m_passesFinished(0), m_maxItems(maxItems), m_scriptLoadAverage(0.05),
      m_statusUpdater(statusUpdater), m_errorState(errorState)
{
    activate(THR_NEW_LWP | THR_JOINABLE | THR_INHERIT_SCHED);
}

SaveCoordinator::~SaveCoordinator()
{
    ACE_Message_Block* hangUp = new ACE_Message_Block(0, ACE_Message_Block::MB_HANGUP);
    if (putq(hangUp) < 0)
        hangUp->release();
    wait();
    flushQueue();
    for (auto& blocked : m_blockedItems)
        delete blocked.second;
}

void SaveCoordinator::putStartMessage()
{
    ACE_Message_Block* start = new ACE_Message_Block(4, ACE_Message_Block::MB_START);
    if (putq(start) < 0)
        start->release();
}

int SaveCoordinator::waitingItems() const
{
    ACE_Guard<ACE_Thread_Mutex> guard(m_waitingLock);
    return static_cast<int>(m_waitingItems.size());
}

ErrorValue SaveCoordinator::registerItem(const SaveItem& item)
{
    if (m_maxItems == -1)
    {
        logError("registerItem: internal error: setMaxItems() has not been called.");
        return ErrorValue("SaveCoordinator internal error: setMaxItems() has not been called.");
    }
    // A running unblocking pass ends first.
    m_blockedLock.acquire();
    m_blockedLock.release();

    const int absFrame = item.getAbsFrame();
    const int jobFrame = item.getJobFrame();
    logDebug("registerItem: registering item abs frame %d  job frame %d into save queue (lastjobframe %d  maxItems %d)",
             absFrame, jobFrame, m_lastJobFrame.load(), m_maxItems);

    BlockedItem* blocked = nullptr;
    while (jobFrame > m_lastJobFrame + m_maxItems)
    {
        logWarning("registerItem: Blocked save queue (abs. pos %d).", absFrame);
        if (!blocked)
        {
            ACE_Guard<ACE_Thread_Mutex> guard(m_blockedLock);
            // Checked again under the lock: a frame saved since the first look would otherwise never
            // wake this producer.
            if (jobFrame <= m_lastJobFrame + m_maxItems)
                break;
            if (m_blockedItems.count(jobFrame))
            {
                logError("registerItem: Frame %d is already waiting to be registered.", absFrame);
                return ErrorValue("Job frame %d is already waiting to be registered.", jobFrame);
            }
            blocked = new BlockedItem(absFrame);
            m_blockedItems[jobFrame] = blocked;
        }
        else
            blocked->answer.release();
        blocked->wake.acquire();
        if (m_flushing)
        {
            logDebug("registerItem: Flushing queue -> releasing frame %d.", absFrame);
            blocked->answer.release();
            return ErrorValue();
        }
    }

    {
        ACE_Guard<ACE_Thread_Mutex> guard(m_waitingLock);
        SaveItem*& slot = m_waitingItems[jobFrame];
        delete slot;
        slot = new SaveItem(item);
    }
    logDebug("registerItem: Registered frame %d.", absFrame);
    putStartMessage();

    if (blocked)
    {
        logDebug("registerItem: Finished -> releasing frame %d.", absFrame);
        blocked->done = true;
        blocked->answer.release();
    }
    return ErrorValue();
}

ErrorValue SaveCoordinator::skipItem(const ImageDefinition& request)
{
    return registerItem(SaveItem(request, true));
}

void SaveCoordinator::startProcessing()
{
    putStartMessage();
}

void SaveCoordinator::handshake(BlockedItem& item)
{
    item.answer.acquire();
    item.wake.release();
    item.answer.acquire();
    item.answer.release();
}

void SaveCoordinator::unblockPass()
{
    ACE_Guard<ACE_Thread_Mutex> guard(m_blockedLock);
    while (!m_blockedItems.empty())
    {
        auto first = m_blockedItems.begin();
        logDebug("svc: Attempting to unblock frame %i.", first->first);
        handshake(*first->second);
        if (!first->second->done)
            break;
        logDebug("svc: Removing frame %i from list of blocked items.", first->first);
        delete first->second;
        m_blockedItems.erase(first);
    }
}

void SaveCoordinator::reportFrame(SaveItem& item, int scriptTimeMs, long& scriptLoad)
{
    const int jobFrame = item.getJobFrame();
    const int absFrame = item.getAbsFrame();
    if (jobFrame == 0)
    {
        m_scriptLoadAverage.restart();
        scriptLoad = -1;
    }
    // A skipped frame has no preview: it reports its status only.
    if (!item.isSkippedItem())
    {
        Ravell::img<unsigned int> preview = item.getPreviewImage();
        if (preview.m_dc == 0 || preview.m_planes.empty())
            throw ErrorValue("No preview image was created.");
        const long width = preview.m_planes[0].DX();
        const long height = preview.m_planes[0].DY();
        logDebug("svc: Sending preview image for frame %d (%ld x %ld pixels).", absFrame, width, height);
        m_statusUpdater->pushPreview(reinterpret_cast<char*>(preview.m_planes[0][0]), item.getPreviewImageFormat(),
                                     width, height, static_cast<unsigned long>(width * height * 4),
                                     item.getPreviewFileName());
    }
    if (!item.getExtraStatusInfo().empty())
    {
        const std::string text = "Frame " + std::to_string(jobFrame + 1) + " (abs. pos. " + std::to_string(absFrame) +
                                 "): " + item.getExtraStatusInfo();
        if (item.getExtraStatusInfoType() == SaveItem::ExtraStatusInfoWarning)
            m_statusUpdater->pushWarning(text);
        else
            m_statusUpdater->pushMessage(text);
    }
    const double rate = m_statusUpdater->getFrameRateCurrent();
    if (scriptTimeMs >= 0 && rate != 0)
    {
        const double interval = 1000.0 / rate;
        if (interval != 0)
        {
            m_scriptLoadAverage.addValue(std::ceil(scriptTimeMs * 100.0 / interval));
            scriptLoad = static_cast<long>(std::ceil(m_scriptLoadAverage.getMovingAverage()));
            logDebug("svc: frameInterval=%d ms, scriptTime=%d ms, scriptLoad=%ld%%", static_cast<int>(interval),
                     scriptTimeMs, scriptLoad);
        }
    }
    const double fill = std::ceil((waitingItems() + 1) / static_cast<double>(m_maxItems) * 100.0);
    m_statusUpdater->pushCurrentJobStatus(jobFrame + 1, item.getTotalFrame() + 1, scriptLoad, static_cast<long>(fill));
}

void SaveCoordinator::failPass(const ErrorValue& error, SaveItem*& previous, SaveItem*& current)
{
    logError("svc: An error occured in the save coordinator task.");
    if (m_errorState)
        m_errorState->setError(error);
    purgeQueue();
    delete previous;
    delete current;
    previous = nullptr;
    current = nullptr;
    logDebug("svc: Processing finished.");
}

int SaveCoordinator::svc()
{
    int scriptTimeMs = -1;
    long scriptLoad = -1;
    int lastDequeue = -1;
    SaveItem* previous = nullptr;
    SaveItem* current = nullptr;
    if (!m_running)
        return 0;
    while (m_running)
    {
        try
        {
            // The pass is over only when nothing is queued any more: a message that came in since
            // the last dequeue starts the next pass at once.
            if (lastDequeue >= 0 && msg_queue()->is_empty())
            {
                logDebug("svc: mCondProcFinished.signal()");
                ACE_Guard<ACE_Thread_Mutex> guard(m_finishedLock);
                m_processing = false;
                ++m_passesFinished;
                mCondProcFinished.broadcast();
            }
            ACE_Message_Block* message = nullptr;
            lastDequeue = getq(message);
            if (lastDequeue < 0)
            {
                logError("svc: Error while waiting for message. Bailing out.");
                break;
            }
            m_processing = true;
            if (message->msg_type() == ACE_Message_Block::MB_HANGUP)
            {
                m_running = false;
                m_processing = false;
                message->release();
                break;
            }
            message->release();
            logDebug("svc: Processing started.");

            m_waitingLock.acquire();
            while (!m_waitingItems.empty() && m_waitingItems.begin()->first == m_lastJobFrame + 1)
            {
                // Further start messages only repeat the wake-up; the queue is left empty, so the
                // end of this pass is announced.
                while (msg_queue()->message_count() > 0)
                {
                    ACE_Message_Block* extra = nullptr;
                    ACE_Time_Value now(ACE_Time_Value::zero);
                    const int left = getq(extra, &now);
                    if (left < 0)
                        break;
                    lastDequeue = left;
                    if (extra->msg_type() == ACE_Message_Block::MB_HANGUP)
                    {
                        m_running = false;
                        m_processing = false;
                    }
                    extra->release();
                    if (!m_running)
                        break;
                }
                if (!m_running)
                    break;
                current = m_waitingItems.begin()->second;
                m_waitingItems.erase(m_waitingItems.begin());
                m_waitingLock.release();

                if (previous)
                    previous->waitForScript(scriptTimeMs);
                logDebug("svc: Processing frame %d.", current->getAbsFrame());
                current->saveImages(m_statusUpdater);
                if (m_statusUpdater)
                    reportFrame(*current, scriptTimeMs, scriptLoad);
                m_lastJobFrame = current->getJobFrame();
                delete previous;
                previous = current;
                current = nullptr;
                unblockPass();
                m_waitingLock.acquire();
            }
            m_waitingLock.release();
            if (previous)
            {
                previous->waitForScript(scriptTimeMs);
                delete previous;
                previous = nullptr;
            }
            logDebug("svc: Processing finished.");
        }
        catch (const ErrorValue& error)
        {
            failPass(error, previous, current);
        }
        catch (const std::exception& e)
        {
            // A writer that fails outside the error value must not end the saving thread.
            failPass(ErrorValue("Unexpected exception while saving: %s", e.what()), previous, current);
        }
    }
    {
        ACE_Guard<ACE_Thread_Mutex> guard(m_finishedLock);
        m_processing = false;
        ++m_passesFinished;
        mCondProcFinished.broadcast();
    }
    return 0;
}

void SaveCoordinator::waitForProcessing()
{
    if (!m_running)
        return;
    logDebug("waitForProcessing: Started.");
    const long passes = m_passesFinished;
    if (!m_processing)
        putStartMessage();
    {
        // Waits until a pass has ended after this call began and left the queue empty, so a
        // start message that the saving thread has not taken yet is not mistaken for an idle thread.
        ACE_Guard<ACE_Thread_Mutex> guard(m_finishedLock);
        while (m_running && (m_processing || m_passesFinished == passes))
        {
            logDebug("waitForProcessing: mCondProcFinished.wait()");
            ACE_Time_Value until = ACE_OS::gettimeofday() + ACE_Time_Value(0, 100000);
            mCondProcFinished.wait(&until);
        }
    }
    logDebug("waitForProcessing: Finished.");
}

int SaveCoordinator::flushQueue()
{
    logDebug("flushQueue");
    waitForProcessing();
    m_flushing = true;
    int count = 0;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(m_waitingLock);
        try
        {
            for (auto& waiting : m_waitingItems)
            {
                logWarning("flushQueue: Frame %d was left in queue.", waiting.second->getAbsFrame());
                waiting.second->saveImages(m_statusUpdater);
                ++count;
            }
        }
        catch (const ErrorValue& error)
        {
            logError("flushQueue: Error while flushing the saving queue : %s.", error.getMsg().c_str());
        }
    }
    clearUnblockQueue();
    {
        ACE_Guard<ACE_Thread_Mutex> guard(m_waitingLock);
        for (auto& waiting : m_waitingItems)
            delete waiting.second;
        m_waitingItems.clear();
        m_lastJobFrame = -1;
    }
    m_flushing = false;
    return count;
}

void SaveCoordinator::purgeQueue()
{
    logDebug("purgeQueue");
    m_flushing = true;
    clearUnblockQueue();
    {
        ACE_Guard<ACE_Thread_Mutex> guard(m_waitingLock);
        for (auto& waiting : m_waitingItems)
            delete waiting.second;
        m_waitingItems.clear();
        m_lastJobFrame = -1;
    }
    m_flushing = false;
}

void SaveCoordinator::clearUnblockQueue()
{
    if (m_blockedLock.acquire() != 0)
        return;
    const bool wasFlushing = m_flushing;
    m_flushing = true;
    for (auto& blocked : m_blockedItems)
    {
        logDebug("clearUnblockQueue: Attempting to unblock frame %d.", blocked.first);
        handshake(*blocked.second);
        delete blocked.second;
    }
    m_blockedItems.clear();
    m_flushing = wasFlushing;
    m_blockedLock.release();
}
