#ifndef IMAGEPUMP_THREADPOOL_H
#define IMAGEPUMP_THREADPOOL_H

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

#include <ace/Condition_Thread_Mutex.h>
#include <ace/Message_Block.h>
#include <ace/Task.h>
#include <ace/Thread_Mutex.h>

#include <atomic>
#include <map>
#include <vector>

class ImageDefinition;
class OsState;
class Processor;

// The engine's workers: one thread per processor, frame requests through the task's message
// queue (leader/follower: one worker waits on the queue, one waits to become leader). The queue
// holds at most one waiting request per worker; a producer that posts more blocks.
class ThreadPool : public ErrorObject, public ACE_Task<ACE_MT_SYNCH>
{
public:
    enum MessageType
    {
        FrameMessage = ACE_Message_Block::MB_USER + 1,
        HangupMessage = ACE_Message_Block::MB_HANGUP
    };

    // The error state is not owned and must outlive the pool.
    explicit ThreadPool(OsState* errorState);
    // The owner calls shutDown() first.
    ~ThreadPool() override;

    // One worker per processor, the i-th thread paired with the i-th processor; a pool that was
    // started before is shut down first.
    void start(const std::vector<Processor*>& processors);
    // Ends every worker (a frame in progress completes), discards the queued requests.
    void shutDown();
    void stopOnError(bool on) { stopOnErrorFlag = on; }
    bool stopped() const { return stoppedFlag; }
    // Live worker threads.
    int threadCount() const;
    // Until at least `frames` requests are done or an engine error is set.
    ErrorValue wait(int frames);
    // Records an error as a worker does: the first one wins.
    void setErrorState(const ErrorValue& error);
    void promoteNewLeader();

    // Puts a frame message holding a byte copy of the request at the tail of the queue, blocking
    // while the queue is full; the queue's result, -1 when the request was not queued because the
    // pool was stopped or its queue pulsed meanwhile.
    int post(const ImageDefinition& request);

    int svc() override;

private:
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void runFrame(ACE_thread_t self, ACE_Message_Block* message);
    // Stores the error of work posted under `generation` (the first one wins) and stops the pool
    // when told to; an error of work requested before the last clearing is dropped.
    void record(const ErrorValue& error, unsigned long generation, ACE_thread_t self);
    void changeCount(ACE_Thread_Mutex& mutex, int& counter, int delta);

    OsState* errorState;
    std::atomic<bool> stopOnErrorFlag;
    std::atomic<bool> stoppedFlag;
    std::map<ACE_thread_t, Processor*> processorTable;
    ACE_Thread_Mutex leaderMutex;
    ACE_Condition_Thread_Mutex leaderCondition;
    ACE_thread_t currentLeader;
    ACE_Thread_Mutex serviceMutex;
    mutable ACE_Thread_Mutex doneMutex;
    int framesDone;
    mutable ACE_Thread_Mutex workingMutex;
    int framesWorking;
};

#endif
