/*
 * Loads whole files into blocks from the memory manager and can fetch one file ahead of time on a
 * second thread. readAhead() records the file name and starts the thread, which loads through
 * readFile() and publishes block, size and error under aheadMutex. getFile() hands over that block
 * when the names match; otherwise it ends and discards the read-ahead and loads the file itself. A
 * non-empty aheadFileName marks a read-ahead as pending, whether it is running or finished.
 */
#include "plugins/frameintake/FileReadManager.h"

#include "foundation/FileSystem/FileSystemText.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

namespace
{
const char* const readSensorName = "file read MB/s";
} // namespace

// The thread starts inside the initialiser list and uses owner and fileName at once, so both have
// to be declared before it in the class.
FileReadManager::ReadAheadThread::ReadAheadThread(FileReadManager* owner, const std::string& fileName)
    : owner(owner), fileName(fileName), thread(&ReadAheadThread::read, this)
{
}

// Destroying a std::thread that is still joinable would terminate the program.
FileReadManager::ReadAheadThread::~ReadAheadThread()
{
    if (thread.joinable())
        thread.join();
}

void FileReadManager::ReadAheadThread::read()
{
    void* data = nullptr;
    long size = 0;
    // Loads without holding aheadMutex, so other calls can look at the state meanwhile; the lock
    // is taken just to publish the result.
    ErrorValue result = owner->readFile(fileName, data, size);
    std::lock_guard<std::mutex> lock(owner->aheadMutex);
    owner->aheadData = data;
    owner->aheadSize = size;
    owner->aheadError = result;
    owner->aheadFinished = true;
}

FileReadManager::FileReadManager(velora::Gpu& gpu, PerformanceMonitor* monitor)
    : ReadManager(gpu, "FileReadManager", monitor), aheadData(nullptr), aheadSize(0), aheadFinished(false),
      accessor(&fileSystem)
{
}

FileReadManager::~FileReadManager()
{
    // The join comes first: a thread still running would write its block into the manager after
    // the clean-up.
    aheadThread.reset();
    discardReadAhead();
}

bool FileReadManager::hasReadAhead()
{
    std::lock_guard<std::mutex> lock(aheadMutex);
    return !aheadFileName.empty();
}

// Polls once per millisecond until the result is published, and returns at once if no read-ahead
// is pending. The lock is dropped before the sleep, since the thread needs it to publish.
void FileReadManager::waitForReadAhead()
{
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(aheadMutex);
            if (aheadFinished || aheadFileName.empty())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Releases an untaken block and resets the state for the next read-ahead. Call it without holding
// aheadMutex, which it locks itself, and after the thread has been joined.
void FileReadManager::discardReadAhead()
{
    std::lock_guard<std::mutex> lock(aheadMutex);
    if (aheadData)
    {
        char* block = static_cast<char*>(aheadData);
        ErrorValue e =
            Kivo::Memory::MemoryManager::instance().releaseMemory(block, static_cast<unsigned long>(aheadSize), -1);
        if (e.isError())
            logWarning("getFile: %s", e.getMsg().c_str());
    }
    aheadFileName.clear();
    aheadData = nullptr;
    aheadSize = 0;
    aheadError = ErrorValue();
    aheadFinished = false;
}

// On success the caller gets a block from the memory manager and has to release it there; on
// failure data and size stay untouched and the error is returned, not thrown.
ErrorValue FileReadManager::readFile(const std::string& name, void*& data, long& size)
{
    // The file system and the accessor are shared by the calling thread and the read-ahead thread,
    // so one file is read at a time.
    std::lock_guard<std::mutex> lock(readMutex);
    char* block = nullptr;
    unsigned long blockSize = 0;
    try
    {
        std::string directory = name;
        const std::string fileName = FileSystemText::splitOffFileName(directory);

        struct stat status;
        if (::stat(name.c_str(), &status) != 0)
            throw ErrorValue("Cannot determine file size: %s", strerror(errno));
        // The accessor addresses files with int sizes.
        if (status.st_size > INT_MAX)
            throw ErrorValue("Cannot determine file size: %s", strerror(EFBIG));
        const long fileSize = static_cast<long>(status.st_size);

        // The directory stays open between calls, so the files of a sequence in one folder open it
        // once.
        if (fileSystem.getCurrentDir() != directory)
        {
            ErrorValue e = fileSystem.closeUrl();
            e = fileSystem.openUrl(directory, false, 0x1FF);
            if (e.isError())
                throw e;
            e = fileSystem.setDirectIo(false);
            if (e.isError())
                throw e;
        }

        Kivo::HighPerfTimer timer;
        timer.cleartime();
        logDebug("getFile: Size of file '%s' is %ld bytes", name.c_str(), fileSize);

        ErrorValue e = accessor.open(fileName.c_str(), static_cast<int>(fileSize), false, FileSystem::ReadMode, 0);
        if (e.isError())
            throw e;
        void* fileBlock = nullptr;
        e = accessor.fileGetBlock(fileBlock, 0, static_cast<int>(fileSize));
        if (e.isError())
        {
            accessor.close();
            throw e;
        }
        blockSize = static_cast<unsigned long>(fileSize);
        e = Kivo::Memory::MemoryManager::instance().requestMemory(block, blockSize, -1);
        if (e.isError())
        {
            block = nullptr;
            accessor.fileReleaseBlock();
            accessor.close();
            throw e;
        }
        // The accessor's block is given back right after this, so the content has to be copied
        // into a block that outlives it.
        std::memcpy(block, fileBlock, static_cast<size_t>(fileSize));
        e = accessor.fileReleaseBlock();
        // Closed before the release result is checked, so that a failed release does not leave the
        // file open.
        ErrorValue closed = accessor.close();
        if (e.isError())
            throw e;
        if (closed.isError())
            throw closed;

        const double t = timer.diff_sec();
        // Bytes and seconds to MB/s: 50,000,000 bytes in 0.1 s give 50,000,000 / 100 / 1000 = 500.
        // A measured time of 0 yields 0 instead of a division by zero.
        const double throughput = t > 0 ? static_cast<double>(fileSize) / (t * 1000.0) / 1000.0 : 0.0;
        logDebug("getFile: BENCH: %7.3f [ms], throughput = %7.3f MB/s", t * 1000.0, throughput);
        if (readSensor)
            readSensor->setValue(throughput);

        data = block;
        size = fileSize;
        return ErrorValue();
    }
    catch (const ErrorValue& e)
    {
        // Reached with a block when giving back or closing the file failed after the copy; the
        // caller never sees that block.
        if (block)
            Kivo::Memory::MemoryManager::instance().releaseMemory(block, blockSize, -1);
        return e;
    }
}

ErrorValue FileReadManager::getFile(const std::string& name, void*& data, long& size)
{
    data = nullptr;
    size = 0;
    // Created on the first call that finds a monitor; until then readFile() skips the report.
    if (!readSensor && performanceMonitor())
        readSensor.reset(new PerformanceSensor(readSensorName, performanceMonitor(), true));
    logDebug("getFile: file '%s'", name.c_str());

    bool pending;
    bool hit;
    {
        std::lock_guard<std::mutex> lock(aheadMutex);
        pending = !aheadFileName.empty();
        hit = pending && aheadFileName == name;
    }
    if (hit)
    {
        logDebug("getFile: read ahead cache hit");
        // The name also matches while the thread is still loading, so the result has to be awaited
        // before it is read.
        waitForReadAhead();
        std::lock_guard<std::mutex> lock(aheadMutex);
        if (aheadError.isError())
            return aheadError;
        data = aheadData;
        size = aheadSize;
        // The block now belongs to the caller. Clearing the state keeps discardReadAhead() from
        // releasing it and allows the next readAhead().
        aheadFileName.clear();
        aheadData = nullptr;
        aheadSize = 0;
        aheadFinished = false;
        return ErrorValue();
    }
    if (pending)
    {
        {
            std::lock_guard<std::mutex> lock(aheadMutex);
            logDebug("getFile: read ahead cache miss, cached file '%s'", aheadFileName.c_str());
        }
        // A read-ahead still running would publish its block into the cleared state later.
        aheadThread.reset();
        discardReadAhead();
    }
    ErrorValue e = readFile(name, data, size);
    if (e.isError())
        e.propagate("Error reading file '%s'", name.c_str());
    return e;
}

// Keeps one read-ahead at a time: while one is pending, a further request is dropped and still
// reports success. A load error shows up in getFile(), not here.
ErrorValue FileReadManager::readAhead(const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(aheadMutex);
        if (!aheadFileName.empty())
            return ErrorValue();
        logDebug("readAhead: file '%s'", name.c_str());
        // Recorded before the thread starts, so a getFile() for this name waits for it instead of
        // reading the file a second time.
        aheadFileName = name;
        aheadData = nullptr;
        aheadSize = 0;
        aheadError = ErrorValue();
        aheadFinished = false;
    }
    // The previous read-ahead has finished (its result was taken or discarded); this joins it.
    aheadThread = std::make_shared<ReadAheadThread>(this, name);
    return ErrorValue();
}

ErrorValue FileReadManager::setMode(ReadManagerMode::Mode mode)
{
    if (mode == ReadManagerMode::Record)
        return ErrorValue("File reader does not support recording");
    if (mode == ReadManagerMode::LiveView)
        return ErrorValue("File reader does not support live view");
    return ReadManager::setMode(mode);
}
