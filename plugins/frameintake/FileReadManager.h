#ifndef PLUGINS_FRAMEINTAKE_FILEREADMANAGER_H
#define PLUGINS_FRAMEINTAKE_FILEREADMANAGER_H

#include "ImageInput/ReadManager.h"
#include "foundation/ErrorValue.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

class PerformanceSensor;

// Reads whole files into blocks of the process-wide memory manager, optionally one file ahead
// on a thread of its own. Whoever receives a block returns it with releaseMemory.
class FileReadManager : public ReadManager
{
public:
    // One read-ahead; its destructor joins the thread.
    class ReadAheadThread
    {
    public:
        ReadAheadThread(FileReadManager* owner, const std::string& fileName);
        ~ReadAheadThread();
        ReadAheadThread(const ReadAheadThread&) = delete;
        ReadAheadThread& operator=(const ReadAheadThread&) = delete;

    private:
        void read();

        FileReadManager* owner;
        std::string fileName;
        // Last, so it starts after the fields above are set.
        std::thread thread;
    };

    FileReadManager(velora::Gpu& gpu, PerformanceMonitor* monitor);
    // Joins a running read-ahead and returns a block that was read ahead but never fetched.
    ~FileReadManager() override;

    // The whole file in a memory-manager block of exactly its size.
    ErrorValue getFile(const std::string& name, void*& data, long& size);
    // Starts reading the file ahead unless a read-ahead is pending; never an error.
    ErrorValue readAhead(const std::string& name);
    // Reads the file now.
    ErrorValue readFile(const std::string& name, void*& data, long& size);
    // Recording and live view are refused.
    ErrorValue setMode(ReadManagerMode::Mode mode) override;

    // For tests: whether a read-ahead is pending or done.
    bool hasReadAhead();

private:
    // Waits for a pending read-ahead to finish.
    void waitForReadAhead();
    // Returns the read-ahead's block, if any, and goes back to idle; the thread has finished.
    void discardReadAhead();

    std::string aheadFileName;
    void* aheadData;
    long aheadSize;
    ErrorValue aheadError;
    // Set when the read-ahead thread has published its result.
    bool aheadFinished;
    std::mutex aheadMutex;
    std::shared_ptr<ReadAheadThread> aheadThread;
    std::unique_ptr<PerformanceSensor> readSensor;
    FileSystemUrl fileSystem;
    ManagedBufferedMemBlockFileAccessor accessor;
    std::mutex readMutex;
};

#endif
