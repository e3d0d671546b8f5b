#ifndef IMAGEINPUT_READMANAGERTHREAD_H
#define IMAGEINPUT_READMANAGERTHREAD_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "foundation/ErrorObject.h"

class ImageProvider;
class ReadManager;

// The prefetch thread of a read manager: fills the free elements of the owner's current buffer
// through an image provider. The thread is joinable and ends by its terminate flag.
class ReadManagerThread : public ErrorObject
{
public:
    explicit ReadManagerThread(ReadManager& owner);
    ~ReadManagerThread() override;
    ReadManagerThread(const ReadManagerThread&) = delete;
    ReadManagerThread& operator=(const ReadManagerThread&) = delete;

    void start(const std::string& interfaceName, ImageProvider* provider, long width, long height);
    // Asks the thread to end; does not wait.
    void stop();
    // Asks the thread to end and waits for it.
    void join();
    bool isRunning();
    void terminate();
    bool shouldTerminate();
    void changeImageProvider(const std::string& interfaceName, ImageProvider* provider);
    void changeInputSize(long width, long height);
    std::mutex& getProcessingMutex() { return m_processingMutex; }
    long grabbedFrameCount() const;

    void run();

private:
    // Sleeps, waking early when told to terminate.
    void pause(int milliseconds);

    std::mutex m_processingMutex;
    std::recursive_mutex m_stateMutex;
    std::condition_variable_any m_wake;
    std::unique_ptr<std::thread> m_thread;
    ReadManager& m_owner;
    std::string m_interfaceName;
    ImageProvider* m_provider;
    long m_width;
    long m_height;
    bool m_terminate;
    // The thread's function has returned (also after a failed provider create or destroy).
    bool m_finished;
    long m_grabbed;
};

#endif
