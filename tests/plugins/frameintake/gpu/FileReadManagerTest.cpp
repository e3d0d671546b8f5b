/*
 * Reads files through FileReadManager and compares what comes back, byte for byte, with
 * reproducible contents written to a scratch directory. getFile() reads directly or takes the
 * result of an earlier readAhead(), of which one at a time is held. After a successful getFile()
 * the block belongs to the caller and comes from the shared MemoryManager pool, so the tests
 * return it with the size they were given. Log lines serve as evidence of which path a read took,
 * and the pool's answers show whether discarded blocks came back.
 */
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gpu/src/Gpu.h"
#include "plugins/frameintake/FileReadManager.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Contents of n bytes that differ from file to file.
std::string contents(size_t n, unsigned seed)
{
    std::string s(n, '\0');
    // The low eight bits of the shifted sum are kept. With seed 1, byte 0 is 7919 >> 3 = 989,
    // stored as 221, and byte 1 is 8050 >> 3 = 1006, stored as 238.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seed * 7919) >> 3);
    return s;
}

// Copies by length, so zero bytes inside the data don't end the comparison early.
std::string taken(void* data, long size)
{
    return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The size has to be the one getFile() reported for this block. A failing ASSERT leaves only this
// helper; the calling test goes on.
void giveBack(void* data, long size)
{
    char* block = static_cast<char*>(data);
    ASSERT_FALSE(
        Kivo::Memory::MemoryManager::instance().releaseMemory(block, static_cast<unsigned long>(size), -1).isError());
}

// The tests create their managers as locals, so these are destroyed before the gpu and the monitor
// they were given.
class FileReadManagerTest : public testing::Test
{
protected:
    std::string write(const std::string& name, size_t size, unsigned seed)
    {
        const std::string path = dir.file(name);
        testsupport::writeFile(path, contents(size, seed));
        return path;
    }

    testsupport::LogLines log;
    testsupport::ScratchDir dir{"frameintake-readahead"};
    velora::Gpu gpu;
    PerformanceMonitor monitor;
};
} // namespace

TEST_F(FileReadManagerTest, DirectReadOfAWholeFile)
{
    const std::string a = write("a.kvo", 10007, 1);
    FileReadManager files(gpu, &monitor);
    // Starting values that no successful read could leave behind, to show that getFile() sets both
    // outputs.
    void* data = reinterpret_cast<void*>(1);
    long size = -1;
    ErrorValue e = files.getFile(a, data, size);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(10007, size);
    EXPECT_EQ(contents(10007, 1), taken(data, size));
    giveBack(data, size);
    EXPECT_TRUE(log.countContaining("getFile: file '" + a + "'"));
    EXPECT_TRUE(log.countContaining("getFile: Size of file '" + a + "' is 10007 bytes"));
    EXPECT_EQ(1, log.countContaining("getFile: BENCH: "));
    // Stops the test before sensor(0) is asked for if no sensor was registered.
    ASSERT_EQ(1u, monitor.count());
    EXPECT_EQ("file read MB/s", monitor.sensor(0)->name());

    // a missing file: nothing handed out
    e = files.getFile(dir.file("missing.kvo"), data, size);
    EXPECT_EQ("Error reading file '" + dir.file("missing.kvo") +
                  "'\n  - Cannot determine file size: No such file or directory",
              e.getMsg());
    // data still pointed to the block returned above; a failed read has to overwrite it, so that
    // the caller cannot use or release that block again.
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);
}

// There is one place for a read-ahead. While it is taken, a further request reports success but
// changes nothing; the next getFile() empties it, by a hit or by discarding it.
TEST_F(FileReadManagerTest, ReadAheadHitAndMiss)
{
    const std::string a = write("a.dpx", 20011, 2);
    const std::string b = write("b.dpx", 20011, 3);
    const std::string c = write("c.dpx", 333, 4);
    FileReadManager files(gpu, nullptr);

    EXPECT_FALSE(files.readAhead(a).isError());
    EXPECT_FALSE(files.readAhead(b).isError()); // pending: no effect
    EXPECT_TRUE(files.hasReadAhead());
    void* data = nullptr;
    long size = 0;
    ASSERT_FALSE(files.getFile(a, data, size).isError());
    EXPECT_TRUE(log.countContaining("getFile: read ahead cache hit"));
    EXPECT_EQ(contents(20011, 2), taken(data, size));
    EXPECT_FALSE(files.hasReadAhead());
    giveBack(data, size);

    // a read-ahead of another file is discarded and its block goes back to the pool
    ASSERT_FALSE(files.readAhead(b).isError());
    ASSERT_FALSE(files.getFile(c, data, size).isError());
    EXPECT_TRUE(log.countContaining("getFile: read ahead cache miss, cached file '" + b + "'"));
    EXPECT_EQ(contents(333, 4), taken(data, size));
    EXPECT_FALSE(files.hasReadAhead());
    giveBack(data, size);
    // b was requested twice but is logged once, which shows that the first request, made while a
    // was pending, started no read.
    EXPECT_EQ(1, log.countContaining("readAhead: file '" + b + "'"));
}

// big and next have the same size, so the pool may give next the block that big was being read
// into. If discarding did not wait for the running read, its late writes would land in the new
// contents. This depends on timing, hence the large files and five rounds.
TEST_F(FileReadManagerTest, ReadAheadDiscardedWhileStillReadingNeverReachesTheNextOne)
{
    // a large file still being read when another is asked for
    const std::string big = write("big.dpx", 8 << 20, 7);
    const std::string small = write("small.dpx", 999, 8);
    const std::string next = write("next.dpx", 8 << 20, 9);
    const std::string expected = contents(8 << 20, 9);
    FileReadManager files(gpu, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        void* data = nullptr;
        long size = 0;
        ASSERT_FALSE(files.readAhead(big).isError());
        ASSERT_FALSE(files.getFile(small, data, size).isError());
        giveBack(data, size);
        ASSERT_FALSE(files.readAhead(next).isError());
        ASSERT_FALSE(files.getFile(next, data, size).isError());
        ASSERT_EQ(8 << 20, size);
        // Compared with memcmp so that a failure prints the round and not two 8 MiB strings; the
        // size was checked just before.
        EXPECT_TRUE(std::memcmp(expected.data(), data, expected.size()) == 0) << i;
        giveBack(data, size);
    }
}

TEST_F(FileReadManagerTest, FailedReadAheadIsReportedUntilAnotherFileIsAsked)
{
    const std::string missing = dir.file("gone.kvo");
    const std::string b = write("b.kvo", 64, 5);
    FileReadManager files(gpu, nullptr);
    // Starting the read-ahead succeeds even for a missing file. The error surfaces in getFile(),
    // without the "Error reading file" lead that a direct read adds.
    ASSERT_FALSE(files.readAhead(missing).isError());
    void* data = nullptr;
    long size = 0;
    for (int i = 0; i < 2; ++i)
    {
        ErrorValue e = files.getFile(missing, data, size);
        EXPECT_EQ("Cannot determine file size: No such file or directory", e.getMsg());
        EXPECT_EQ(nullptr, data);
        // The failed read-ahead keeps its place, so the second round gets the same error; only
        // asking for b clears it.
        EXPECT_TRUE(files.hasReadAhead());
    }
    ASSERT_FALSE(files.getFile(b, data, size).isError());
    EXPECT_EQ(contents(64, 5), taken(data, size));
    EXPECT_FALSE(files.hasReadAhead());
    giveBack(data, size);
}

TEST_F(FileReadManagerTest, UnfetchedReadAheadGoesBackToThePool)
{
    // a size no other test uses: the pool then hands out the same block again
    const std::string a = write("a.raw", 54321, 6);
    void* before = nullptr;
    {
        FileReadManager files(gpu, nullptr);
        ASSERT_FALSE(files.readAhead(a).isError());
        void* data = nullptr;
        long size = 0;
        ASSERT_FALSE(files.getFile(a, data, size).isError());
        before = data;
        giveBack(data, size);
        // Left unfetched on purpose: the manager is destroyed at the end of this scope and has to
        // return the block itself. The first pass above is there to learn the block's address.
        ASSERT_FALSE(files.readAhead(a).isError());
    }
    char* block = nullptr;
    ASSERT_FALSE(Kivo::Memory::MemoryManager::instance().requestMemory(block, 54321, -1).isError());
    EXPECT_EQ(before, static_cast<void*>(block));
    char* second = nullptr;
    ASSERT_FALSE(Kivo::Memory::MemoryManager::instance().requestMemory(second, 54321, -1).isError());
    EXPECT_NE(block, second); // the first is in use again
    Kivo::Memory::MemoryManager::instance().releaseMemory(block, 54321, -1);
    Kivo::Memory::MemoryManager::instance().releaseMemory(second, 54321, -1);
}

// A refused mode leaves the manager in None. The remaining modes are compared with a plain
// ReadManager taken through the same sequence, so the test needs no fixed texts for them.
TEST_F(FileReadManagerTest, RecordingAndLiveViewAreRefused)
{
    FileReadManager files(gpu, nullptr);
    EXPECT_EQ("File reader does not support recording", files.setMode(ReadManagerMode::Record).getMsg());
    EXPECT_EQ("File reader does not support live view", files.setMode(ReadManagerMode::LiveView).getMsg());
    EXPECT_EQ(ReadManagerMode::None, files.mode());
    // other modes are the base read manager's business
    ReadManager plain(gpu, "plain", nullptr);
    for (ReadManagerMode::Mode m : {ReadManagerMode::Playback, ReadManagerMode::None})
    {
        ErrorValue mine = files.setMode(m);
        ErrorValue base = plain.setMode(m);
        EXPECT_EQ(base.isError(), mine.isError());
        EXPECT_EQ(base.getMsg(), mine.getMsg());
        EXPECT_EQ(plain.mode(), files.mode());
    }
}
