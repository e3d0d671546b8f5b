/*
 * Runs the background loop that grabs images from a provider into the owner's current buffer.
 * start() launches one thread, stop() and terminate() only request its end, and join() also waits
 * for it. The state mutex guards the thread handle, flags and frame count; the processing mutex is
 * held for each grab, so the owner can change provider, size or buffers between two frames.
 */
#include "ImageInput/ReadManagerThread.h"

#include <chrono>

#include "ImageInput/Buffer.h"
#include "ImageInput/ImageProvider.h"
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"

ReadManagerThread::ReadManagerThread(ReadManager& owner)
    : ErrorObject(ErrorObject::Plain, "ReadManagerThread"), m_owner(owner), m_provider(nullptr), m_width(0),
      m_height(0), m_terminate(false), m_finished(false), m_grabbed(0)
{
}

ReadManagerThread::~ReadManagerThread()
{
    join();
}

// Does nothing while a thread is running or without a provider. After a stop request it blocks
// until the old thread has ended. ReadManager::setMode() calls this with its own state mutex held,
// so run() must not call owner methods that lock that mutex, or this wait would never end.
void ReadManagerThread::start(const std::string& interfaceName, ImageProvider* provider, long width, long height)
{
    std::unique_ptr<std::thread> previous;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
        const bool running = m_thread && !m_terminate && !m_finished;
        if (running || !provider)
            return;
        previous = std::move(m_thread);
    }
    // The old thread reads the state lock in its loop: wait for it without holding the lock.
    if (previous && previous->joinable())
        previous->join();
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    m_interfaceName = interfaceName;
    m_provider = provider;
    m_width = width;
    m_height = height;
    m_terminate = false;
    m_finished = false;
    m_thread.reset(new std::thread([this] { run(); }));
}

void ReadManagerThread::stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    if (m_thread)
    {
        m_terminate = true;
        m_wake.notify_all();
    }
}

void ReadManagerThread::join()
{
    std::unique_ptr<std::thread> thread;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
        m_terminate = true;
        m_wake.notify_all();
        // Moving the handle out makes a second call, such as the one from the destructor, find
        // nothing to wait for.
        thread = std::move(m_thread);
    }
    if (thread && thread->joinable())
        thread->join();
}

bool ReadManagerThread::isRunning()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    // A thread that was asked to stop counts as not running, even if its last grab is still under
    // way.
    return m_thread && !m_terminate && !m_finished;
}

void ReadManagerThread::terminate()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    m_terminate = true;
    m_wake.notify_all();
}

bool ReadManagerThread::shouldTerminate()
{
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    return m_terminate;
}

// Takes no lock itself: the caller must hold the processing mutex, because run() reads both fields
// during a grab. The same holds for changeInputSize().
void ReadManagerThread::changeImageProvider(const std::string& interfaceName, ImageProvider* provider)
{
    m_interfaceName = interfaceName;
    m_provider = provider;
}

void ReadManagerThread::changeInputSize(long width, long height)
{
    m_width = width;
    m_height = height;
}

long ReadManagerThread::grabbedFrameCount() const
{
    std::lock_guard<std::recursive_mutex> lock(const_cast<std::recursive_mutex&>(m_stateMutex));
    return m_grabbed;
}

void ReadManagerThread::pause(int milliseconds)
{
    std::unique_lock<std::recursive_mutex> lock(m_stateMutex);
    // The wait releases the lock, so stop() can set the flag and end the pause early.
    m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_terminate; });
}

void ReadManagerThread::run()
{
    logDebug("run: Started");
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
        m_grabbed = 0;
    }
    ImageProvider* provider;
    {
        std::lock_guard<std::mutex> lock(m_processingMutex);
        provider = m_provider;
    }
    ErrorValue e = provider->create();
    if (e.isError())
    {
        logError("run: %s", e.getMsg().c_str());
        std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
        // m_terminate stays false here; m_finished alone makes isRunning() return false and lets a
        // later start() try again.
        m_finished = true;
        return;
    }
    for (;;)
    {
        if (shouldTerminate())
            break;
        bool good;
        {
            std::lock_guard<std::mutex> lock(m_processingMutex);
            Buffer* buffer = m_owner.buffer();
            BufferElement* element = buffer ? buffer->peek() : nullptr;
            // No buffer or no element to fill ends the loop, and the provider is still destroyed
            // below.
            if (!element)
                break;
            element->setWidth(m_width);
            element->setHeight(m_height);
            e = m_provider->grabImage(m_interfaceName, *element);
            // A failed grab is stored in the element and stepped over like a good one, which is
            // how texture() finds the error and throws it.
            element->setError(e);
            good = !e.isError();
            if (!good)
                logError("run: %s", e.getMsg().c_str());
            else
            {
                std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
                // Counts successful grabs, including one that is not published because a stop
                // request came in meanwhile.
                ++m_grabbed;
            }
            // A frame grabbed after a stop request is not published.
            if (!shouldTerminate())
                buffer->step();
            // The report is sent with the processing mutex held, so a receiver on this thread must
            // not lock it again.
            if (InputManager* im = m_owner.inputManager())
                im->updateRenderProgress(m_owner.nodeId(), m_owner.sequenceId(),
                                         static_cast<uint32_t>(buffer->position()), false, true);
        }
        // Waiting outside the processing mutex lets the owner make its changes. A failed grab is
        // retried after 500 milliseconds instead of 1, unless a stop request ends the wait.
        pause(good ? 1 : 500);
    }
    e = m_provider->destroy();
    std::lock_guard<std::recursive_mutex> lock(m_stateMutex);
    if (!e.isError())
    {
        m_terminate = true;
        logDebug("run: Terminated");
    }
    else
        logError("run: %s", e.getMsg().c_str());
    // Set whether or not destroy() succeeded, so the next start() can replace this thread.
    m_finished = true;
}
