/*
 * Drives the file accessors over a FileSystemDirectFile rooted in a temporary directory, then
 * compares the files on disk with what was handed in. The block accessors share one protocol:
 * open, get a block, fill or read its memory, release it, close. The buffered ones collect the
 * whole file in memory and write it at close, while the unbuffered one reads at each get and
 * writes at each release. SingleReadFileAccessor loads the file at open and then serves copying or
 * in-place reads from memory. Errors come back as ErrorValue, and their texts are part of what is
 * checked.
 */
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/DirectIoMemDescriptor.h"
#include "foundation/FileSystem/FileSystemDirectFile.h"
#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/FileSystem/UnbufferedMemBlockFileAccessor.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include "FsTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>

using fstest::TempDir;

namespace
{
// Passed by reference to the descriptors and accessors below. Its static lifetime keeps it valid
// for longer than the local objects that use it.
Kivo::Memory::StandardMemAllocator standardAllocator;

// The directory is declared before the file system, so it exists when the constructor body opens
// it and is destroyed only after the file system object is gone. Direct I/O is chosen before
// openUrl.
struct LocalFixture
{
    explicit LocalFixture(bool directIo = false)
    {
        fs.setDirectIo(directIo);
        EXPECT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    }
    TempDir dir;
    FileSystemDirectFile fs;
};

// Runs one full get, fill and release cycle. A failing ASSERT leaves only this helper, not the
// calling test, so the test carries on and its later checks may fail as a consequence.
void putBlock(MemBlockFileAccessor& acc, int offset, const std::string& bytes)
{
    void* block = nullptr;
    ErrorValue ev = acc.fileGetBlock(block, offset, static_cast<int>(bytes.size()));
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    memcpy(block, bytes.data(), bytes.size());
    ASSERT_FALSE(acc.fileReleaseBlock().isError());
}
} // namespace

TEST(DirectIoMemDescriptor, AlignedStartAndUsableSize)
{
    for (unsigned long n : {1024ul, 5000ul, 100000ul})
    {
        Ravell::DirectIoMemDescriptor d(n, standardAllocator);
        EXPECT_EQ(d.m_alignment, 512);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(d.m_alignedStart) % 512, 0u);
        EXPECT_GE(d.m_alignedStart, d.m_block);
        // Moving the start up to the next multiple of 512 costs at most 511 bytes, hence the
        // strict bound.
        EXPECT_LT(d.m_alignedStart, d.m_block + 512);
        // The usable size always gives up a full 512 bytes, wherever the block happens to start:
        // 1024 leaves 512 and 5000 leaves 4488.
        EXPECT_EQ(d.usableSize(), static_cast<int64_t>(n) - 512);
        EXPECT_NE(d.m_allocator, nullptr);
    }
}

TEST(BufferedMemBlockFileAccessor, AutoGrowWritesExactlyWhatWasReleased)
{
    LocalFixture f;
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("grow", 0, true, FileSystem::WriteMode, 0644).isError());
    putBlock(acc, 0, std::string(100, 'a'));
    ASSERT_FALSE(acc.close().isError());
    // The file ends at the last released byte, whatever capacity the buffer has grown to.
    EXPECT_EQ(fstest::readFile(f.dir / "grow"), std::string(100, 'a'));

    // Without auto-grow and without a reservation the capacity is 0.
    ASSERT_FALSE(acc.open("fixed", 0, false, FileSystem::WriteMode, 0644).isError());
    void* block = reinterpret_cast<void*>(1);
    EXPECT_EQ(acc.fileGetBlock(block, 0, 100).getMsg(),
              "Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
    ASSERT_FALSE(acc.close().isError());
    // A write-mode accessor that handed out nothing leaves an empty file.
    EXPECT_TRUE(boost::filesystem::exists(f.dir / "fixed"));
    EXPECT_EQ(fstest::readFile(f.dir / "fixed"), "");
}

TEST(BufferedMemBlockFileAccessor, CapacityAndBlockRules)
{
    LocalFixture f;
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    void* block = nullptr;
    EXPECT_EQ(acc.fileGetBlock(block, 0, 1).getMsg(), "No open file.");
    ASSERT_FALSE(acc.open("cap", 0, false, FileSystem::WriteMode, 0644).isError());
    // The open asked for 0 bytes, so this later reservation is what sets the limit for the blocks
    // below.
    ASSERT_FALSE(acc.reserveBuffer(1000).isError());
    EXPECT_EQ(acc.capacity(), 1000);

    // The block ends at 900 + 100 = 1000, exactly the reserved capacity, so it still fits.
    // Starting at 901 would end at 1001 and is refused further down.
    ASSERT_FALSE(acc.fileGetBlock(block, 900, 100).isError());
    void* first = block;
    void* other = nullptr;
    // One block may be out at a time. A second get is refused until the first is released, even
    // though the two ranges do not overlap.
    EXPECT_EQ(acc.fileGetBlock(other, 0, 10).getMsg(), "Failed to get a file mem block: there is an unreleased block");
    EXPECT_EQ(block, first);
    memset(block, 'b', 100);
    ASSERT_FALSE(acc.fileReleaseBlock().isError());
    // The buffer has room for it, but the reservation says no.
    EXPECT_EQ(acc.fileGetBlock(block, 901, 100).getMsg(),
              "Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
    // A negative offset would hand out memory before the buffer.
    EXPECT_EQ(acc.fileGetBlock(block, -10, 5).getMsg(), "Invalid block offset -10 or size 5.");
    // A refused get clears the caller's pointer, so the address of an earlier block does not
    // linger in it.
    EXPECT_EQ(block, nullptr);
    // Writing the front after the back must not shorten the file. This block ends at 10, but the
    // used length stays at 1000, the furthest end so far.
    putBlock(acc, 0, std::string(10, 'c'));
    EXPECT_EQ(acc.usedLength(), 1000);
    ASSERT_FALSE(acc.close().isError());
    std::string content = fstest::readFile(f.dir / "cap");
    ASSERT_EQ(content.size(), 1000u);
    EXPECT_EQ(content.substr(0, 10), std::string(10, 'c'));
    EXPECT_EQ(content.substr(900), std::string(100, 'b'));
}

TEST(BufferedMemBlockFileAccessor, GrowthKeepsTheBytesWrittenBefore)
{
    LocalFixture f;
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("g", 1000, true, FileSystem::WriteMode, 0644).isError());
    const std::string head = fstest::pattern(800, 2);
    putBlock(acc, 0, head);
    // This block ends at 4000 + 1000 = 5000, beyond the 1000 reserved, and forces the buffer to
    // grow while it already holds 800 bytes. The capacity becomes 10000, yet the file on disk gets
    // only the 5000 bytes in use.
    putBlock(acc, 4000, std::string(1000, 'x'));
    EXPECT_EQ(acc.capacity(), 10000);
    EXPECT_GE(acc.buffer()->usableSize(), 10000);
    ASSERT_FALSE(acc.close().isError());
    std::string content = fstest::readFile(f.dir / "g");
    ASSERT_EQ(content.size(), 5000u);
    EXPECT_EQ(content.substr(0, 800), head);
    EXPECT_EQ(content.substr(4000), std::string(1000, 'x'));
}

TEST(BufferedMemBlockFileAccessor, ReadModeReadsAtOpenAndWritesNothing)
{
    LocalFixture f;
    const std::string content = fstest::pattern(3000, 4);
    fstest::writeFile(f.dir / "r", content);
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("r", 3000, false, FileSystem::ReadMode, 0).isError());
    // The refusal leaves the first file open and its buffer usable, as the following get shows.
    EXPECT_EQ(acc.open("other", 10, false, FileSystem::ReadMode, 0).getMsg(),
              "Current file must be closed before opening a new one.");
    void* block = nullptr;
    ASSERT_FALSE(acc.fileGetBlock(block, 1000, 500).isError());
    EXPECT_EQ(std::string(static_cast<char*>(block), 500), content.substr(1000, 500));
    // Changes the buffer on purpose: if close wrote back in read mode, the comparison with the
    // file would fail.
    memset(block, 0, 500);
    acc.fileReleaseBlock();
    ASSERT_FALSE(acc.close().isError());
    EXPECT_EQ(fstest::readFile(f.dir / "r"), content);

    // The size given at open is a demand, not an upper limit. Asking for 4000 bytes of a 3000-byte
    // file fails the open instead of delivering a short buffer.
    ErrorValue ev = acc.open("r", 4000, false, FileSystem::ReadMode, 0);
    EXPECT_EQ(ev.getMsg(), "Failed to read the file into the file buffer.\n  - read only 3000 of 4000 bytes");
    EXPECT_FALSE(acc.isOpen());
    // The failed open left the file system free for the next file.
    EXPECT_FALSE(acc.open("r", 3000, false, FileSystem::ReadMode, 0).isError());
}

// The whole-file write at close replaces a longer old file completely.
TEST(BufferedMemBlockFileAccessor, WriteOverALongerFileLeavesTheNewLength)
{
    // Both I/O paths have to end the file at byte 1000, which is not a multiple of the 512-byte
    // alignment. Leftovers of the old file would show up as "o" bytes or as extra length.
    for (bool directIo : {false, true})
    {
        LocalFixture f(directIo);
        fstest::writeFile(f.dir / "frame", std::string(20000, 'o'));
        BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
        ASSERT_FALSE(acc.open("frame", 1000, false, FileSystem::WriteMode, 0644).isError());
        putBlock(acc, 0, std::string(1000, 'n'));
        ASSERT_FALSE(acc.close().isError());
        EXPECT_EQ(fstest::readFile(f.dir / "frame"), std::string(1000, 'n')) << "direct " << directIo;
    }
}

TEST(BufferedMemBlockFileAccessor, DirectIoRoundTrip)
{
    LocalFixture f(true);
    // 12345 is 24 * 512 + 57, so the direct path has to cope with an incomplete last unit in both
    // directions.
    const std::string content = fstest::pattern(12345, 8);
    {
        BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
        ASSERT_FALSE(acc.open("d", 0, true, FileSystem::WriteMode, 0644).isError());
        putBlock(acc, 0, content.substr(0, 5000));
        // The second block starts at 5000, which is not aligned either. Block offsets need no
        // alignment because they only address the memory buffer.
        putBlock(acc, 5000, content.substr(5000));
        ErrorValue ev = acc.close();
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
    }
    EXPECT_TRUE(fstest::readFile(f.dir / "d") == content);
    // A fresh accessor holds none of the earlier buffer, so the bytes compared below must come
    // from the file.
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("d", 12345, false, FileSystem::ReadMode, 0).isError());
    void* block = nullptr;
    ASSERT_FALSE(acc.fileGetBlock(block, 0, 12345).isError());
    EXPECT_TRUE(std::string(static_cast<char*>(block), 12345) == content);
    acc.fileReleaseBlock();
    EXPECT_FALSE(acc.close().isError());
}

TEST(BufferedMemBlockFileAccessor, WriteBackFailureIsReportedAndClosesTheAccessor)
{
    LocalFixture f;
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    // Opening for writing succeeds although the directory does not exist, because the file itself
    // is first touched at close. Callers therefore have to check the result of close to learn
    // whether their data was stored.
    ASSERT_FALSE(acc.open("no/such/dir/x", 10, false, FileSystem::WriteMode, 0644).isError());
    putBlock(acc, 0, "0123456789");
    ErrorValue ev = acc.close();
    EXPECT_EQ(ev.getMsg(), "Writing buffer back to file failed.\n  - Could not open file '" +
                               (f.dir / "no/such/dir/x") + "' (No such file or directory).");
    // The failed close still ends the session, so a second close finds nothing to do and reports
    // no error. It is not a retry.
    EXPECT_FALSE(acc.isOpen());
    EXPECT_FALSE(acc.close().isError());
}

TEST(ManagedBufferedMemBlockFileAccessor, BuffersComeBackFromThePool)
{
    LocalFixture f;
    auto& manager = Kivo::Memory::MemoryManager::instance();
    const char* firstStart = nullptr;
    // Each pass destroys its accessor at the end, which gives the buffer back before the next pass
    // asks for the same size. The stored start address is only compared, never read through.
    for (int frame = 0; frame < 3; ++frame)
    {
        ManagedBufferedMemBlockFileAccessor acc(&f.fs);
        ASSERT_FALSE(acc.open("m", 7777, false, FileSystem::WriteMode, 0644).isError());
        putBlock(acc, 0, std::string(7777, static_cast<char>('0' + frame)));
        ASSERT_FALSE(acc.close().isError());
        if (frame == 0)
            firstStart = acc.buffer()->m_alignedStart;
        else
            EXPECT_EQ(acc.buffer()->m_alignedStart, firstStart);
        EXPECT_EQ(acc.buffer()->m_allocator->name(), "OstraIP::ManagedMemAllocator");
    }
    EXPECT_EQ(fstest::readFile(f.dir / "m"), std::string(7777, '2'));
    // The pool block is 1024 bytes larger than the 7777 requested. The manager is shared by the
    // whole process, so the report is searched for this entry and not compared as a whole.
    EXPECT_NE(manager.print().find("memory blocks of size 8801 bytes"), std::string::npos);
}

TEST(UnbufferedMemBlockFileAccessor, ReadsAtGetAndWritesAtRelease)
{
    LocalFixture f;
    const std::string content = fstest::pattern(2000, 6);
    fstest::writeFile(f.dir / "u", content);
    UnbufferedMemBlockFileAccessor acc(&f.fs);
    EXPECT_EQ(acc.fileReleaseBlock().getMsg(), "No previous call to fileGetBlock.");

    // Size 0 is fine here, since nothing is loaded at open and each get reads its own range.
    ASSERT_FALSE(acc.open("u", 0, false, FileSystem::ReadMode, 0).isError());
    void* block = nullptr;
    ASSERT_FALSE(acc.fileGetBlock(block, 100, 50).isError());
    EXPECT_EQ(std::string(static_cast<char*>(block), 50), content.substr(100, 50));
    memset(block, 0, 50);
    ASSERT_FALSE(acc.fileReleaseBlock().isError());
    // The double negation demands an error: the range ends at 1990 + 20 = 2010, past the 2000
    // bytes of the file.
    ASSERT_FALSE(acc.fileGetBlock(block, 1990, 20).isError() == false);
    EXPECT_EQ(block, nullptr);
    ASSERT_FALSE(acc.close().isError());
    EXPECT_EQ(fstest::readFile(f.dir / "u"), content);

    ASSERT_FALSE(acc.open("w", 0, false, FileSystem::WriteMode, 0644).isError());
    putBlock(acc, 0, "abc");
    putBlock(acc, 3, "def");
    ASSERT_FALSE(acc.close().isError());
    EXPECT_EQ(fstest::readFile(f.dir / "w"), "abcdef");
}

TEST(UnbufferedMemBlockFileAccessor, FileBlockCopiesItsMemory)
{
    UnbufferedMemBlockFileAccessor::FileBlock a;
    a.allocBlock(16);
    memcpy(a.m_memory, "0123456789abcdef", 16);
    a.m_offset = 5;
    a.m_length = 7;
    // The copy gets memory of its own with all 16 bytes of the capacity, not just the 7 that
    // m_length counts.
    UnbufferedMemBlockFileAccessor::FileBlock b(a);
    EXPECT_NE(b.m_memory, a.m_memory);
    EXPECT_EQ(memcmp(b.m_memory, "0123456789abcdef", 16), 0);
    EXPECT_EQ(b.m_capacity, 16);
    EXPECT_EQ(b.m_offset, 5);
    EXPECT_EQ(b.m_length, 7);
    void* keep = a.m_memory;
    // Asking for the capacity already held keeps the memory and the offset. Any other size, even
    // the smaller 8 below, sets the block up anew and puts the offset back to 0.
    a.allocBlock(16);
    EXPECT_EQ(a.m_memory, keep);
    EXPECT_EQ(a.m_offset, 5);
    a.allocBlock(8);
    EXPECT_EQ(a.m_capacity, 8);
    EXPECT_EQ(a.m_offset, 0);
    UnbufferedMemBlockFileAccessor::FileBlock empty;
    // Assigning an empty block has to drop the old memory as well, leaving a null pointer and
    // capacity 0.
    b = empty;
    EXPECT_EQ(b.m_memory, nullptr);
    EXPECT_EQ(b.m_capacity, 0);
}

TEST(SingleReadFileAccessor, ReadsSeeksAndBounds)
{
    LocalFixture f;
    fstest::writeFile(f.dir / "ten", "0123456789");
    SingleReadFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("ten", FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(acc.getFileSize(), 10);
    char buf[16] = {0};
    ASSERT_FALSE(acc.read(buf, 0, 10).isError());
    EXPECT_EQ(std::string(buf, 10), "0123456789");
    EXPECT_EQ(acc.position(), 10);
    // Offset -1 means the current position. That is 10 after the full read, so even one more byte
    // is too many.
    EXPECT_EQ(acc.read(buf, -1, 1).getMsg(), "Read over end of file.");
    EXPECT_EQ(acc.seek(11, 0).getMsg(), "Illegal seek offset.");
    EXPECT_FALSE(acc.seek(0, 2).isError());
    EXPECT_EQ(acc.position(), 10);
    // With mode 2 the offset counts backwards from the end: 10 - 3 = 7, so the next two bytes are
    // "78". This is the opposite sign to fseek.
    EXPECT_FALSE(acc.seek(3, 2).isError());
    ASSERT_FALSE(acc.read(buf, -1, 2).isError());
    EXPECT_EQ(std::string(buf, 2), "78");
    int count = 0;
    // One byte is left at offset 9, but tryRead fails instead of delivering a part of the five
    // requested.
    EXPECT_EQ(acc.tryRead(buf, 9, 5, &count).getMsg(), "SingleReadFileAccessor::tryRead failed.");
    ASSERT_FALSE(acc.tryRead(buf, 2, 3, &count).isError());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buf, 3), "234");
    EXPECT_EQ(acc.write(buf, 0, 1).getMsg(), "Operation not supported.");
    EXPECT_FALSE(acc.close().isError());
    EXPECT_EQ(acc.getFileSize(), 0);
}

// The position never goes below the start of the data.
TEST(SingleReadFileAccessor, NegativePositionsAreRefused)
{
    LocalFixture f;
    fstest::writeFile(f.dir / "ten", "0123456789");
    SingleReadFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("ten", FileSystem::ReadMode, 0).isError());
    char buf[16] = {0};
    EXPECT_EQ(acc.read(buf, 0, -1).getMsg(), "Read over end of file.");
    ASSERT_FALSE(acc.seek(2, 0).isError());
    // Mode 1 is relative to the position, and 2 - 5 = -3 lies before the data. A refused seek
    // leaves the position at 2.
    EXPECT_EQ(acc.seek(-5, 1).getMsg(), "Illegal seek offset.");
    EXPECT_EQ(acc.position(), 2);
    EXPECT_EQ(acc.seek(11, 2).getMsg(), "Illegal seek offset.");
    EXPECT_EQ(acc.position(), 2);
    // Only -1 stands for the current position; other negative offsets are refused.
    EXPECT_EQ(acc.read(buf, -5, 4).getMsg(), "Read over end of file.");
    ASSERT_FALSE(acc.read(buf, -1, 3).isError());
    EXPECT_EQ(std::string(buf, 3), "234");
}

// Reading in place points into the file's buffer with the bounds and the position of a copying read.
TEST(SingleReadFileAccessor, ReadInPlacePointsAtTheBytesAReadCopies)
{
    LocalFixture f;
    fstest::writeFile(f.dir / "ten", "0123456789");
    SingleReadFileAccessor acc(&f.fs, standardAllocator);
    ASSERT_FALSE(acc.open("ten", FileSystem::ReadMode, 0).isError());
    const void* first = nullptr;
    ASSERT_FALSE(acc.readInPlace(first, 2, 3).isError());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(first), 3), "234");
    EXPECT_EQ(acc.position(), 5);
    const void* next = nullptr;
    ASSERT_FALSE(acc.readInPlace(next, -1, 5).isError());
    // The second pointer follows the first by exactly the 3 bytes read, which shows that both
    // point into the same buffer.
    EXPECT_EQ(static_cast<const char*>(next), static_cast<const char*>(first) + 3);
    EXPECT_EQ(std::string(static_cast<const char*>(next), 5), "56789");
    const void* over = first;
    EXPECT_EQ(acc.readInPlace(over, -1, 1).getMsg(), "Read over end of file.");
    EXPECT_EQ(over, nullptr);
    EXPECT_EQ(acc.readInPlace(over, 8, 3).getMsg(), "Read over end of file.");
    EXPECT_EQ(acc.readInPlace(over, -3, 1).getMsg(), "Read over end of file.");
    // The 8 comes from the refused read of 3 bytes at offset 8: that offset lies inside the file
    // and was taken over before the length failed. The later offset -3 changed nothing.
    EXPECT_EQ(acc.position(), 8);
}

// A thread's next file is read into the buffer of its last one when that fits and is not much
// larger; a file open at the same time, or read on another thread, gets a buffer of its own.
TEST(SingleReadFileAccessor, NextFileOfAThreadReusesTheBufferOfItsLast)
{
    TempDir dir;
    const std::string a(100000, 'a'), b(90000, 'b'), c(80000, 'c'), t = "tiny";
    fstest::writeFile(dir / "a", a);
    fstest::writeFile(dir / "b", b);
    fstest::writeFile(dir / "c", c);
    fstest::writeFile(dir / "t", t);
    // Bundles an accessor with its own file system, so several files can be open at once. The file
    // system is declared first because the accessor takes its address and must be destroyed before
    // it. The data pointer is kept to compare buffer addresses. EXPECT is used in read because
    // ASSERT cannot appear in a function that returns a value.
    struct Reader
    {
        FileSystemDirectFile fs;
        SingleReadFileAccessor acc{&fs, standardAllocator};
        const char* data = nullptr;
        std::string read(const std::string& dir, const char* name)
        {
            EXPECT_FALSE(fs.openUrl(dir, false, 0).isError());
            EXPECT_FALSE(acc.open(name, FileSystem::ReadMode, 0).isError());
            const void* p = nullptr;
            EXPECT_FALSE(acc.readInPlace(p, 0, acc.getFileSize()).isError());
            data = static_cast<const char*>(p);
            return std::string(data, static_cast<size_t>(acc.getFileSize()));
        }
    };
    std::unique_ptr<Reader> first(new Reader), second(new Reader);
    EXPECT_EQ(first->read(dir.path(), "a"), a);
    EXPECT_EQ(second->read(dir.path(), "b"), b);
    EXPECT_NE(first->data, second->data);
    const char* bufferOfB = second->data;
    // The order matters: the reader of b goes last, so its 90000-byte buffer is the one kept, and
    // the 80000 bytes of c fit into it.
    first.reset();
    second.reset();
    // Memory of that size asked for meanwhile does not get the kept buffer.
    std::unique_ptr<char[]> meanwhile(new char[b.size() + 1024]);

    Reader next;
    EXPECT_EQ(next.read(dir.path(), "c"), c);
    EXPECT_EQ(next.data, bufferOfB);
    // Joined at once, because the lambda uses the locals by reference and its checks should finish
    // before the next open.
    std::thread(
        [&]
        {
            Reader elsewhere;
            EXPECT_EQ(elsewhere.read(dir.path(), "c"), c);
            EXPECT_NE(elsewhere.data, bufferOfB);
        })
        .join();
    ASSERT_FALSE(next.acc.close().isError());
    // Only the content of the 4-byte file is checked, not which buffer holds it.
    EXPECT_EQ(next.read(dir.path(), "t"), t);
}

TEST(SingleReadFileAccessor, OpenFailures)
{
    LocalFixture f;
    SingleReadFileAccessor none(nullptr, standardAllocator);
    // A null file system is accepted by the constructor and reported at open.
    EXPECT_EQ(none.open("x", FileSystem::ReadMode, 0).getMsg(), "No FileSystem.");
    SingleReadFileAccessor acc(&f.fs, standardAllocator);
    EXPECT_TRUE(acc.open("missing", FileSystem::ReadMode, 0).isError());
    fstest::writeFile(f.dir / "empty", "");
    EXPECT_FALSE(acc.open("empty", FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(acc.getFileSize(), 0);
    // The file is closed again after open: the file system takes the next file.
    fstest::writeFile(f.dir / "b", "xy");
    // No close is needed between two opens of this accessor, unlike the buffered one, and the size
    // now describes the new file.
    EXPECT_FALSE(acc.open("b", FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(acc.getFileSize(), 2);
}

TEST(FileAccessor, OptionsAndSequenceNumberGoThroughTheFileSystem)
{
    LocalFixture f;
    BufferedMemBlockFileAccessor acc(&f.fs, standardAllocator);
    acc.setFileSequenceNumber(42);
    EXPECT_EQ(f.fs.getFileSequenceNumber(), 42);
    EXPECT_EQ(acc.optionNum("k"), 0);
    acc.setOptionNum("k", 3);
    EXPECT_EQ(acc.optionNum("k"), 3);
    // Set directly on the file system and seen through the accessor, so the accessor must not
    // cache option values.
    f.fs.setOptionNum("k", 8);
    EXPECT_EQ(acc.optionNum("k"), 8);
    EXPECT_EQ(acc.getFileSystem(), &f.fs);
    acc.setOptionNum(nullptr, 5);
    EXPECT_EQ(acc.optionNum(nullptr), 0);
}
