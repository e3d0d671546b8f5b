/*
 * Runs frame requests on a set of worker threads, each paired with one processor. post copies a
 * request into a message and queues it; in svc one worker at a time is leader and takes a message,
 * hands leadership on and then renders through runFrame. Errors go through record into the shared
 * error state, which wait polls together with the count of finished frames. stoppedFlag ends the
 * workers' loops and makes a blocked post give up. start must come before post, and shutDown must
 * have ended the workers before the pool goes away.
 */
#include "ImagePump/ThreadPool.h"

#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OsState.h"
#include "ImagePump/Processor.h"
#include "foundation/kivoutil.h"

#include <ace/Guard_T.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/Thread_Manager.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <typeinfo>

namespace
{
const ACE_thread_t noLeader = 0;

// A frame message: the request's bytes, then the error state's generation at posting, so that a
// frame requested before the state was cleared cannot leave its error to a later request.
const size_t frameMessageSize = sizeof(ImageDefinition) + sizeof(unsigned long);

int readCounter(ACE_Thread_Mutex& mutex, const int& counter)
{
    ACE_Guard<ACE_Thread_Mutex> guard(mutex);
    return counter;
}
} // namespace

ThreadPool::ThreadPool(OsState* errorState)
    : ErrorObject(ErrorObject::Plain, "ThreadPool"), errorState(errorState), stopOnErrorFlag(false), stoppedFlag(true),
      leaderCondition(leaderMutex), currentLeader(noLeader), framesDone(0), framesWorking(0)
{
}

ThreadPool::~ThreadPool() {}

void ThreadPool::changeCount(ACE_Thread_Mutex& mutex, int& counter, int delta)
{
    ACE_Guard<ACE_Thread_Mutex> guard(mutex);
    counter += delta;
}

void ThreadPool::start(const std::vector<Processor*>& processors)
{
    if (!processorTable.empty())
        shutDown();
    // Held until the method returns: a new thread blocks on this mutex at the top of svc, so no
    // worker looks for its processor before processorTable is filled.
    ACE_Guard<ACE_Thread_Mutex> guard(serviceMutex);
    // Must be cleared before the threads exist, since svc leaves its loop at once when it finds
    // the flag set.
    stoppedFlag = false;
    // A stop on error leaves the queue pulsed; takes must block again.
    msg_queue()->activate();
    const int n = static_cast<int>(processors.size());
    // A mark of 0 would count the queue as full for ever, hang-ups included.
    msg_queue()->high_water_mark(static_cast<size_t>(n > 0 ? n : 1) * frameMessageSize);
    if (n == 0)
        return;
    // Detached threads cannot be joined, which is why shutDown polls threadCount instead.
    if (activate(THR_NEW_LWP | THR_DETACHED, n) != 0)
    {
        logError("start: Could not start %d thread(s) (%s).", n, strerror(errno));
        return;
    }
    std::vector<ACE_thread_t> ids(static_cast<size_t>(n), noLeader);
    const ssize_t found = thr_mgr()->thread_list(this, ids.data(), static_cast<size_t>(n));
    for (ssize_t i = 0; i < found && i < n; ++i)
        processorTable[ids[static_cast<size_t>(i)]] = processors[static_cast<size_t>(i)];
}

void ThreadPool::shutDown()
{
    // Set before the queue is touched, so that a worker woken by a hang-up finds the flag and
    // leaves its loop instead of taking again.
    stoppedFlag = true;
    msg_queue()->flush();
    for (int i = 0; i < 2; ++i)
    {
        ACE_Message_Block* hangup = new ACE_Message_Block(0, HangupMessage);
        // The deadline is the present moment, so putq gives up at once on a full queue instead of
        // blocking the shutdown. A hang-up that was not queued still belongs to this method and is
        // released here.
        ACE_Time_Value now = ACE_OS::gettimeofday();
        if (putq(hangup, &now) < 0)
            hangup->release();
    }
    for (int count = threadCount(); count > 0; count = threadCount())
    {
        logMessage("shutDown: Waiting for %d thread(s) to shutdown.", count);
        Kivo::sleepMs(250);
    }
    // Adding the negative of the current value brings the counter to 0. No worker is left at this
    // point to change it between the read and the update.
    changeCount(doneMutex, framesDone, -readCounter(doneMutex, framesDone));
    changeCount(workingMutex, framesWorking, -readCounter(workingMutex, framesWorking));
    {
        ACE_Guard<ACE_Thread_Mutex> guard(leaderMutex);
        currentLeader = noLeader;
    }
    processorTable.clear();
}

int ThreadPool::threadCount() const
{
    return static_cast<int>(thr_count());
}

int ThreadPool::post(const ImageDefinition& request)
{
    ACE_Message_Block* message = new ACE_Message_Block(frameMessageSize, FrameMessage);
    const unsigned long generation = errorState ? errorState->generation() : 0;
    memcpy(message->wr_ptr(), &request, sizeof(ImageDefinition));
    memcpy(message->wr_ptr() + sizeof(ImageDefinition), &generation, sizeof(generation));
    message->wr_ptr(frameMessageSize);
    // A stop wakes only the producers waiting for room at that moment; one that begins to wait
    // after it would wait for good on a queue nobody takes from. So the wait comes in slices,
    // each ending with a look at the stopped flag.
    for (;;)
    {
        ACE_Time_Value until = ACE_OS::gettimeofday() + ACE_Time_Value(0, 100000);
        const int result = putq(message, &until);
        if (result >= 0)
            return result;
        // EWOULDBLOCK means the slice of 100 ms ran out with the queue still full, and the loop
        // tries again unless the pool was stopped. Any other failure ends the post, and the
        // message, still owned here, is released.
        if (errno != EWOULDBLOCK || stoppedFlag)
        {
            message->release();
            return -1;
        }
    }
}

// Polls about once a second. framesDone goes back only in shutDown, so frames counts from the
// start of the pool: after 10 finished frames, waiting for 5 more means passing 15. An error wins
// even when enough frames are done.
ErrorValue ThreadPool::wait(int frames)
{
    for (;;)
    {
        if (errorState->isError())
        {
            logDebug("wait: Global error condition.");
            return errorState->getError();
        }
        if (frames <= readCounter(doneMutex, framesDone))
            return ErrorValue();
        Kivo::sleepMs(1000);
        logMessage("wait: %d thread(s) working, %d of %d done", readCounter(workingMutex, framesWorking),
                   readCounter(doneMutex, framesDone), frames);
    }
}

void ThreadPool::setErrorState(const ErrorValue& error)
{
    // Passing the present generation marks the error as current, so it is not taken for one from
    // before a clearing.
    record(error, errorState->generation(), ACE_Thread::self());
}

void ThreadPool::record(const ErrorValue& error, unsigned long generation, ACE_thread_t self)
{
    if (!errorState->setFirstError(error, generation))
    {
        logDebug("svc: (%ld) Error of a frame requested before the error state was cleared is dropped (%s).",
                 static_cast<long>(self), error.getMsg().c_str());
        return;
    }
    if (stopOnErrorFlag)
    {
        stoppedFlag = true;
        msg_queue()->pulse();
    }
}

void ThreadPool::promoteNewLeader()
{
    ACE_Guard<ACE_Thread_Mutex> guard(leaderMutex);
    currentLeader = noLeader;
    leaderCondition.signal();
}

void ThreadPool::runFrame(ACE_thread_t self, ACE_Message_Block* message)
{
    logDebug("svc: (%ld) Starting work.", static_cast<long>(self));
    changeCount(workingMutex, framesWorking, 1);
    auto entry = processorTable.find(self);
    Processor* processor = entry == processorTable.end() ? nullptr : entry->second;
    ImageDefinition* request = reinterpret_cast<ImageDefinition*>(message->rd_ptr());
    // Used for a message that carries a request but no generation; svc lets such a shorter one
    // through.
    unsigned long generation = errorState->generation();
    if (message->length() >= frameMessageSize)
        memcpy(&generation, message->rd_ptr() + sizeof(ImageDefinition), sizeof(generation));
    // An exception (a refused write of the frame's output, say) is recorded like a returned
    // error; the worker stays for the next request, since a lost worker would leave the engine
    // unable to render anything.
    try
    {
        ErrorValue result = processor
                                ? processor->process(*request)
                                : ErrorValue("internal error: No processor for thread %ld", static_cast<long>(self));
        // A frame that ended well while an error is set passes that error on, so that record can
        // still stop the pool.
        if (result.isError() || errorState->isError())
            record(result.isError() ? result : errorState->getError(), generation, self);
    }
    catch (const ErrorValue& e)
    {
        ErrorValue error = e;
        if (!error.isError())
            error.setError(e.getCode(), e.getMsg());
        record(error, generation, self);
        logError("svc: Error '%s' in thread %ld.", error.getMsg().c_str(), static_cast<long>(self));
    }
    catch (const std::exception& e)
    {
        ErrorValue error("std::exception in thread %ld: %s (%s).", static_cast<long>(self), e.what(), typeid(e).name());
        logError("svc: %s. (%s)", error.getMsg().c_str(), typeid(e).name());
        record(error, generation, self);
    }
    catch (...)
    {
        ErrorValue error("UNKNOWN ERROR occured in thread %ld", static_cast<long>(self));
        record(error, generation, self);
        logError("svc: %s", error.getMsg().c_str());
    }
    // Reached after a caught exception too, so a failed frame also counts as done.
    changeCount(workingMutex, framesWorking, -1);
    changeCount(doneMutex, framesDone, 1);
}

int ThreadPool::svc()
{
    const ACE_thread_t self = ACE_Thread::self();
    // A worker keeps serviceMutex while it waits to become leader, so just one waits on
    // leaderCondition and the rest queue up here. It lets go once it leads, which moves the next
    // worker up.
    serviceMutex.acquire();
    while (!stoppedFlag)
    {
        leaderMutex.acquire();
        if (currentLeader != noLeader && currentLeader != self)
            leaderCondition.wait();
        currentLeader = self;
        leaderMutex.release();
        serviceMutex.release();
        if (stoppedFlag)
        {
            // Stopped while this worker waited for leadership: no take that could block.
            promoteNewLeader();
            serviceMutex.acquire();
            continue;
        }

        ACE_Message_Block* message = nullptr;
        const int taken = getq(message);
        // Saved at once, because the calls below may overwrite errno.
        const int error = errno;
        // While an error is set, a message just taken is released without being rendered or
        // counted as done. If the pool is not told to stop on errors, the workers go on discarding
        // requests this way until the state is cleared.
        if (errorState->isError())
        {
            logError("svc: (%ld) Global error detected (%s).", static_cast<long>(self),
                     errorState->getError().getMsg().c_str());
            if (stopOnErrorFlag)
            {
                stoppedFlag = true;
                msg_queue()->pulse();
            }
            promoteNewLeader();
        }
        else if (taken < 0)
        {
            logDebug("svc: (%ld) Could not get a message from the queue (%d: %s).", static_cast<long>(self), error,
                     strerror(error));
            promoteNewLeader();
        }
        else
        {
            // Leadership passes on before the render, so another worker can take the next request
            // while this one is busy.
            promoteNewLeader();
            if (message && message->msg_type() == FrameMessage && message->length() >= sizeof(ImageDefinition))
                runFrame(self, message);
        }
        // Released only now, since runFrame works on the request inside the message's own buffer.
        if (taken >= 0 && message)
            message->release();
        serviceMutex.acquire();
    }
    serviceMutex.release();
    return 0;
}
