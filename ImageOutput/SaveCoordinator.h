#ifndef IMAGEOUTPUT_SAVECOORDINATOR_H
#define IMAGEOUTPUT_SAVECOORDINATOR_H

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <utility>

#include <ace/Condition_T.h>
#include <ace/Task_T.h>
#include <ace/Thread_Mutex.h>
#include <boost/shared_ptr.hpp>

#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/ImageHandlingStatusUpdater.h"
#include "OstraIP/OstraImg.h"
#include "Scripts/JobScriptRunner.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"
#include "foundation/MovingAverage.h"

class MetaDataMap;
class OsState;
class OutImageSequence;

// Saves the output images of a render job on a thread of its own, strictly in ascending job-frame
// order from job frame 0, whatever order the frames are registered in. A producer more than the
// window (max items) ahead of the last saved frame is held in registerItem until the thread has
// caught up. Errors of the saving thread go to the engine's error state and empty the queue.
class SaveCoordinator : public ErrorObject, public ACE_Task<ACE_MT_SYNCH>
{
public:
    class BlockedItem;
    class ScriptTimer;

    // One frame to save.
    class SaveItem : public ErrorObject
    {
    public:
        enum ExtraStatusInfoType
        {
            ExtraStatusInfoMessage = 0,
            ExtraStatusInfoWarning = 1
        };

        SaveItem();
        // Nothing to save; skipped tells that the frame produces no images.
        SaveItem(const ImageDefinition& request, bool skipped);
        // A frame with preview and status; images are added with pushSaveImage.
        SaveItem(const ImageDefinition& request, const JobScriptRunner& scriptRunner,
                 const Ravell::img<unsigned int>& preview, ImageHandlingStatusUpdater::PreviewType previewType,
                 const std::string& previewFileName, const std::string& extraStatusInfo,
                 ExtraStatusInfoType extraStatusInfoType);
        // Shares the sequences of the save list and the script timer.
        SaveItem(const SaveItem& other);
        ~SaveItem() override;

        // Prepares the image in the sequence (addImage) and, when that succeeds, lists it for saving.
        ErrorValue pushSaveImage(Ravell::img<unsigned short> image, const MetaDataMap& metaData,
                                 boost::shared_ptr<OutImageSequence> sequence, const std::string& imageName);
        // Writes the listed images; throws ErrorValue.
        void saveImages(ImageHandlingStatusUpdater* statusUpdater);
        // Starts timing the runner's current script; throws ErrorValue.
        void startScript(ImageHandlingStatusUpdater* statusUpdater);
        // Waits for the timed script and sets its running time in ms; throws the timer's error.
        void waitForScript(int& scriptTimeMs);
        void setDefectInfo(const std::string& info) { m_defectInfo = info; }

        int getJobFrame() const { return m_request.jobFrame; }
        int getAbsFrame() const { return m_request.absFrame; }
        int getTotalFrame() const { return m_request.total; }
        const ImageDefinition& getRequest() const { return m_request; }
        ImageHandlingStatusUpdater::PreviewType getPreviewImageFormat() const { return m_previewType; }
        std::string getPreviewFileName() const { return m_previewFileName; }
        std::string getExtraStatusInfo() const { return m_extraStatusInfo; }
        ExtraStatusInfoType getExtraStatusInfoType() const { return m_extraStatusInfoType; }
        bool isSkippedItem() const { return m_skipped; }
        Ravell::img<unsigned int> getPreviewImage() const { return m_preview; }
        std::string getDefectInfo() const { return m_defectInfo; }
        size_t saveListSize() const { return m_saveList.size(); }

    private:
        SaveItem& operator=(const SaveItem&) = delete;

        ImageDefinition m_request;
        JobScriptRunner m_scriptRunner;
        Ravell::img<unsigned int> m_preview;
        ImageHandlingStatusUpdater::PreviewType m_previewType;
        std::string m_previewFileName;
        std::string m_extraStatusInfo;
        ExtraStatusInfoType m_extraStatusInfoType;
        std::list<std::pair<boost::shared_ptr<OutImageSequence>, std::string>> m_saveList;
        std::string m_defectInfo;
        boost::shared_ptr<ScriptTimer> m_scriptTimer;
        bool m_skipped;
    };

    // The thread starts at once. A status updater and an error state are optional.
    SaveCoordinator(int maxItems, ImageHandlingStatusUpdater* statusUpdater, OsState* errorState);
    // Ends the saving thread, then saves what is still waiting in the destroying thread.
    ~SaveCoordinator() override;

    // Queues a copy of the item; blocks while its job frame lies beyond the window. A producer
    // released by a flush or purge returns without error and without registering.
    ErrorValue registerItem(const SaveItem& item);
    // Registers a frame without images so that the job-frame sequence has no gap.
    ErrorValue skipItem(const ImageDefinition& request);
    void startProcessing();
    // Returns when the saving thread has ended its current pass.
    void waitForProcessing();
    // Saves every waiting item in the calling thread, empties the queue and releases held producers;
    // returns the number of items it saved.
    int flushQueue();
    // Discards every waiting item unsaved and releases held producers.
    void purgeQueue();
    // Releases held producers without letting them register.
    void clearUnblockQueue();

    int maxItems() const { return m_maxItems; }
    int savedItems() const { return m_lastJobFrame + 1; }
    int waitingItems() const;

    int svc() override;

private:
    SaveCoordinator(const SaveCoordinator&) = delete;
    SaveCoordinator& operator=(const SaveCoordinator&) = delete;

    void putStartMessage();
    void unblockPass();
    void reportFrame(SaveItem& item, int scriptTimeMs, long& scriptLoad);
    static void handshake(BlockedItem& item);
    // Ends a pass that failed: the error state gets the error and the queue is emptied.
    void failPass(const ErrorValue& error, SaveItem*& previous, SaveItem*& current);

    std::map<int, BlockedItem*> m_blockedItems;
    std::map<int, SaveItem*> m_waitingItems;
    mutable ACE_Thread_Mutex m_waitingLock;
    ACE_Thread_Mutex m_blockedLock;
    ACE_Thread_Mutex m_finishedLock;
    ACE_Condition<ACE_Thread_Mutex> mCondProcFinished;
    std::atomic<bool> m_processing;
    std::atomic<bool> m_running;
    std::atomic<bool> m_flushing;
    std::atomic<int> m_lastJobFrame;
    // Counts the ends of passes that left the queue empty, so a waiter knows its pass has ended.
    std::atomic<long> m_passesFinished;
    int m_maxItems;
    Kivo::MovingAverage m_scriptLoadAverage;
    ImageHandlingStatusUpdater* m_statusUpdater;
    OsState* m_errorState;
};

#endif
