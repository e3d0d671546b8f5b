/*
 * Checks the two local file systems, one for direct file access and one on streams, against real
 * files in a temporary directory. Typical tests go through openUrl(), fileOpen(), the transfer
 * calls and fileClose(), then compare what arrived in memory or on disk. Exact error messages are
 * part of what is tested, and they differ between the two classes. Uncached transfers have their
 * own rules: offset and memory must be multiples of 512, while sizes are rounded up inside and the
 * caller sees only what was asked for.
 */
#include "foundation/FileSystem/FileSystemDirectFile.h"
#include "foundation/FileSystem/FileSystemFileStream.h"

#include "FsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using fstest::AlignedBuffer;
using fstest::TempDir;

namespace
{
// Opens name in dir for mode with direct I/O; skips the test when the file
// system serves the file through the cache after all.
void openDirect(FileSystemDirectFile& fs, const TempDir& dir, const char* name, FileSystem::AccessMode mode)
{
    // Set before the file is opened, so that fileOpen() can ask for uncached access. A failed
    // ASSERT returns only from this helper, and skipping is up to the caller, who asks
    // isDirectMode() afterwards.
    fs.setDirectIo(true);
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0755).isError());
    ErrorValue ev = fs.fileOpen(name, mode, 0644);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
}
} // namespace

// The result ends in a slash unless it is empty, and backslashes count as slashes. Only one
// leading ".." is resolved: from "/a/b/" the path "../../c" drops "b" and keeps the second ".." as
// text, giving "/a/../c/". Going up from the root or from an empty directory changes nothing.
TEST(FileSystemFile, ChangeDirTable)
{
    struct Case
    {
        std::string start, path, result;
    };
    const Case cases[] = {
        {"/a/b/", "..", "/a/"},
        {"/a/b/", "../c", "/a/c/"},
        {"/a/b/", "x", "/a/b/x/"},
        {"/a/b/", "/y", "/y/"},
        {"/a/b/", "", "/a/b/"},
        {"", "..", ""},
        {"", "x", "x/"},
        {"/", "..", "/"},
        {"/a/b/", "..\\c", "/a/c/"},
        {"/a/b/", "../../c", "/a/../c/"},
        {"/a/b/", "../", "/a/"},
    };
    for (const Case& c : cases)
    {
        FileSystemDirectFile fs;
        if (!c.start.empty())
            fs.changeDir(c.start);
        EXPECT_FALSE(fs.changeDir(c.path).isError());
        EXPECT_EQ(fs.getCurrentDir(), c.result) << c.start << " + " << c.path;
    }
}

TEST(FileSystemFile, FileOpenCompletesNamesAgainstTheCurrentDirectory)
{
    TempDir dir;
    fstest::writeFile(dir / "f", "abc");
    ASSERT_FALSE(boost::filesystem::create_directory(dir / "e") == false);
    fstest::writeFile(dir / "e/g", "xyz");

    FileSystemDirectFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    EXPECT_EQ(fs.getCurrentDir(), dir.path() + "/");
    ASSERT_FALSE(fs.fileOpen("f", FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(fs.getFilePath(), dir / "f");
    fs.fileClose();
    EXPECT_EQ(fs.getFilePath(), "");
    // An absolute name is taken without the current directory in front, and its backslash is
    // turned into a slash before opening.
    ASSERT_FALSE(fs.fileOpen((dir / "e\\g").c_str(), FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(fs.getFilePath(), dir / "e/g");
    char buf[3];
    EXPECT_FALSE(fs.fileRead(buf, 0, 3).isError());
    EXPECT_EQ(std::string(buf, 3), "xyz");
}

TEST(FileSystemFile, OpenErrors)
{
    TempDir dir;
    fstest::writeFile(dir / "f", "abc");
    FileSystemDirectFile direct;
    FileSystemFileStream stream;
    for (FileSystemFile* fs : {static_cast<FileSystemFile*>(&direct), static_cast<FileSystemFile*>(&stream)})
    {
        ASSERT_FALSE(fs->openUrl(dir.path(), false, 0).isError());
        EXPECT_EQ(fs->fileOpen(nullptr, FileSystem::ReadMode, 0).getMsg(), "Empty file name.");
        EXPECT_EQ(fs->fileOpen("", FileSystem::WriteMode, 0).getMsg(), "No file name specified.");
        // The refused call above still leaves its mode behind.
        EXPECT_EQ(fs->getAccessMode(), FileSystem::WriteMode);
        EXPECT_EQ(fs->fileOpen("f", static_cast<FileSystem::AccessMode>(5), 0).getMsg(),
                  "Unknown mode for opening file.");
        ASSERT_FALSE(fs->fileOpen("f", FileSystem::ReadMode, 0).isError());
        EXPECT_EQ(fs->fileOpen("f", FileSystem::ReadMode, 0).getMsg(),
                  "File '" + (dir / "f") + "' is still open. Did you forget to close it?");
        fs->fileClose();
    }
    EXPECT_EQ(direct.fileOpen("missing", FileSystem::ReadMode, 0).getMsg(),
              "Could not open file '" + (dir / "missing") + "' (No such file or directory).");
    EXPECT_EQ(stream.fileOpen("missing", FileSystem::ReadMode, 0).getMsg(),
              "Could not open file '" + (dir / "missing") + "'.");
    EXPECT_EQ(direct.internalFileOpen(dir / "f", FileSystem::ReadMode, 0).isError(), false);
    EXPECT_EQ(direct.internalFileOpen(dir / "f", FileSystem::ReadMode, 0).getMsg(),
              "Cannot open file while another file is still open!");
}

TEST(FileSystemFile, OperationsWithoutAnOpenFile)
{
    FileSystemDirectFile direct;
    char buf[4];
    int count = 0;
    EXPECT_EQ(direct.fileRead(buf, 0, 4).getMsg(), "Failed to read to file ''.");
    EXPECT_EQ(direct.fileTryRead(buf, 0, 4, &count).getMsg(), "Failed to read to file ''.");
    EXPECT_EQ(direct.fileWrite(buf, 0, 4).getMsg(), "Failed to write to file ''.");
    EXPECT_EQ(direct.fileSeek(0, 0).getMsg(), "Failed to read to file ''.");
    // A request for zero bytes succeeds even without a file, so it cannot serve as a test for an
    // open one. Closing with nothing open is no error either.
    EXPECT_FALSE(direct.fileRead(buf, 0, 0).isError());
    EXPECT_FALSE(direct.fileClose().isError());
    EXPECT_FALSE(direct.closeUrl().isError());

    FileSystemFileStream stream;
    EXPECT_EQ(stream.fileRead(buf, 0, 4).getMsg(), "Failed to read from file ''.");
    EXPECT_EQ(stream.fileTryRead(buf, 0, 4, &count).getMsg(), "Failed to read from file ''.");
    EXPECT_EQ(stream.fileWrite(buf, 0, 4).getMsg(), "Failed to write to file ''.");
    EXPECT_EQ(stream.fileSeek(0, 0).getMsg(), "Failed to seek in file ''.");
}

// A whole-file write over a longer file must not leave the old tail behind.
TEST(FileSystemFile, WriteModeReplacesALongerFile)
{
    TempDir dir;
    // 0 is the direct class in cached mode, 1 the same class asked for direct I/O, 2 the stream
    // class.
    for (int variant = 0; variant < 3; ++variant)
    {
        // Written anew for each variant, as the one before has left a file of 1000 bytes. If the
        // old tail survived, 4000 bytes of 'o' would follow the new ones.
        fstest::writeFile(dir / "f", std::string(5000, 'o'));
        std::unique_ptr<FileSystemFile> fs;
        if (variant == 2)
            fs.reset(new FileSystemFileStream());
        else
        {
            fs.reset(new FileSystemDirectFile());
            fs->setDirectIo(variant == 1);
        }
        ASSERT_FALSE(fs->openUrl(dir.path(), false, 0).isError());
        // Variant 1 needs the aligned memory. Its 1000 bytes are no multiple of 512, so an
        // uncached write also has to cut its padding off again.
        AlignedBuffer buf(1000);
        memset(buf.data(), 'n', 1000);
        ASSERT_FALSE(fs->fileOpen("f", FileSystem::WriteMode, 0644).isError());
        ASSERT_FALSE(fs->fileWrite(buf.data(), 0, 1000).isError());
        ASSERT_FALSE(fs->fileClose().isError());
        EXPECT_EQ(fstest::readFile(dir / "f"), std::string(1000, 'n')) << "variant " << variant;
    }
}

TEST(FileSystemFile, CreatedFileGetsThePermissions)
{
    TempDir dir;
    FileSystemDirectFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    ASSERT_FALSE(fs.fileOpen("p", FileSystem::WriteMode, 0600).isError());
    fs.fileClose();
    // 0600 has no bits for group and others, so a usual umask such as 022 takes nothing away and
    // the value passed is the value found.
    EXPECT_EQ(boost::filesystem::status(dir / "p").permissions() & 0777, 0600);
}

TEST(FileSystemDirectFile, DirectReadRoundsUpWithoutTouchingMemoryBehindTheBuffer)
{
    TempDir dir;
    const std::string content = fstest::pattern(3000);
    fstest::writeFile(dir / "f", content);
    FileSystemDirectFile fs;
    openDirect(fs, dir, "f", FileSystem::ReadMode);
    if (!fs.isDirectMode())
        GTEST_SKIP() << "file system serves no uncached transfers";

    AlignedBuffer buf(2048);
    // Known filler makes a stray write visible. The read of 1000 bytes at 512 is carried out as
    // 1024, and the 24 surplus bytes must not reach this buffer.
    memset(buf.data(), 0x5a, 2048);
    ErrorValue ev = fs.fileRead(buf.data(), 512, 1000);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(std::string(buf.data(), 1000), content.substr(512, 1000));
    // The rounded transfer of 1024 bytes must not spill into the caller's other memory.
    EXPECT_EQ(std::string(buf.data() + 1000, 1048), std::string(1048, 0x5a));

    int count = 0;
    memset(buf.data(), 0x5a, 2048);
    // 2560 is 5 * 512, and 3000 - 2560 leaves 440 bytes, so the short read is reported through
    // count and not as an error.
    ASSERT_FALSE(fs.fileTryRead(buf.data(), 2560, 700, &count).isError());
    EXPECT_EQ(count, 440);
    EXPECT_EQ(std::string(buf.data(), 440), content.substr(2560));
    EXPECT_EQ(std::string(buf.data() + 700, 1000), std::string(1000, 0x5a));

    memset(buf.data(), 0x5a, 2048);
    ASSERT_FALSE(fs.fileTryRead(buf.data(), 0, 100, &count).isError());
    EXPECT_EQ(count, 100);
    EXPECT_EQ(std::string(buf.data() + 100, 1000), std::string(1000, 0x5a));
}

TEST(FileSystemDirectFile, DirectAlignmentRules)
{
    TempDir dir;
    fstest::writeFile(dir / "f", fstest::pattern(3000));
    FileSystemDirectFile fs;
    openDirect(fs, dir, "f", FileSystem::ReadMode);
    if (!fs.isDirectMode())
        GTEST_SKIP() << "file system serves no uncached transfers";

    AlignedBuffer buf(4096);
    int count = 0;
    EXPECT_EQ(fs.fileRead(buf.data(), 100, 1000).getMsg(),
              "File offset is not a multiple of 512 for unbuffered file read.");
    // In cached mode -1 means the current position; an uncached read refuses it like any other
    // offset that is not a multiple of 512.
    EXPECT_EQ(fs.fileRead(buf.data(), -1, 1000).getMsg(),
              "File offset is not a multiple of 512 for unbuffered file read.");
    EXPECT_EQ(fs.fileRead(buf.data() + 1, 0, 1000).getMsg(),
              "Memory is not 512 byte aligned for unbuffered file read.");
    EXPECT_EQ(fs.fileTryRead(buf.data() + 1, 0, 1000, &count).getMsg(),
              "Memory is not 512 byte aligned for unbuffered file read.");
    EXPECT_EQ(fs.fileTryRead(buf.data(), 3, 1000, &count).getMsg(),
              "File offset is not a multiple of 512 for unbuffered file read.");
    // Here fileRead() and fileTryRead() part ways: the first needs the full size and fails with
    // the 440 bytes it got, while the second accepts a partial result.
    EXPECT_EQ(fs.fileRead(buf.data(), 2560, 1000).getMsg(), "read only 440 of 1000 bytes");
    // 3072 is aligned but lies behind the end at 3000. Getting no bytes at all is an error even
    // for fileTryRead().
    EXPECT_EQ(fs.fileTryRead(buf.data(), 3072, 10, &count).getMsg(), "read failed");
    fs.fileClose();

    // openUrl() runs a second time on the same object with no closeUrl() between, which this class
    // allows; the open file had to be closed first.
    openDirect(fs, dir, "g", FileSystem::WriteMode);
    EXPECT_EQ(fs.fileWrite(buf.data() + 8, 0, 10).getMsg(),
              "Memory is not 512 byte aligned for unbuffered file write.");
    EXPECT_EQ(fs.fileWrite(buf.data(), 10, 10).getMsg(),
              "File offset is not a multiple of 512 for unbuffered file write.");
    EXPECT_EQ(fs.fileWrite(buf.data(), -1, 10).getMsg(),
              "File offset is not a multiple of 512 for unbuffered file write.");
}

TEST(FileSystemDirectFile, DirectWritePadsAndTruncates)
{
    TempDir dir;
    const std::string content = fstest::pattern(2048, 7);
    FileSystemDirectFile fs;
    openDirect(fs, dir, "w", FileSystem::WriteMode);
    if (!fs.isDirectMode())
        GTEST_SKIP() << "file system serves no uncached transfers";

    AlignedBuffer buf(4096);
    memcpy(buf.data(), content.data(), content.size());
    {
        fstest::LogCapture log;
        // The 1000 bytes go out as two blocks of 512, then the file is cut from 1024 back to 1000.
        // The log shows both steps, while the finished file shows only the result.
        ASSERT_FALSE(fs.fileWrite(buf.data(), 0, 1000).isError());
        EXPECT_TRUE(log.contains("fileWrite: Wrote 1024 of 1000 bytes (padded file size: 1024, offset: 0)"));
        EXPECT_TRUE(log.contains("fileWrite: truncating file size from 1024 to 1000"));
    }
    EXPECT_EQ(fstest::readFile(dir / "w"), content.substr(0, 1000));

    // A shorter write into the same file keeps the bytes after it.
    ASSERT_FALSE(fs.fileWrite(buf.data(), 0, 2048).isError());
    memset(buf.data(), 'z', 100);
    // The transfer covers the block from 512 to 1023, though only 512 to 611 may change. Padding
    // taken from buf would put wrong bytes at 612, and cutting the file there would lose the rest,
    // so either would fail the comparison below.
    ASSERT_FALSE(fs.fileWrite(buf.data(), 512, 100).isError());
    ASSERT_FALSE(fs.fileClose().isError());
    std::string expected = content;
    expected.replace(512, 100, std::string(100, 'z'));
    EXPECT_EQ(fstest::readFile(dir / "w"), expected);
}

// Buffers of exactly the caller's size: a transfer rounded up to 512 bytes that
// touched the bytes after them is reported by the address sanitizer build.
TEST(FileSystemDirectFile, DirectTransfersStayInsideExactlySizedBuffers)
{
    TempDir dir;
    const std::string content = fstest::pattern(1000, 3);
    FileSystemDirectFile fs;
    openDirect(fs, dir, "x", FileSystem::WriteMode);
    if (!fs.isDirectMode())
        GTEST_SKIP() << "file system serves no uncached transfers";

    struct FreeDeleter
    {
        void operator()(void* p) const { std::free(p); }
    };
    // Unlike AlignedBuffer this leaves no spare room behind the n bytes, so the sanitizer can
    // notice an access to the very next one.
    auto exact = [](size_t n)
    {
        void* p = nullptr;
        EXPECT_EQ(0, posix_memalign(&p, 512, n));
        return std::unique_ptr<char, FreeDeleter>(static_cast<char*>(p));
    };

    auto out = exact(1000);
    memcpy(out.get(), content.data(), 1000);
    ASSERT_FALSE(fs.fileWrite(out.get(), 0, 1000).isError());
    ASSERT_FALSE(fs.fileClose().isError());
    EXPECT_EQ(fstest::readFile(dir / "x"), content);

    ASSERT_FALSE(fs.fileOpen("x", FileSystem::ReadMode, 0).isError());
    auto in = exact(1000);
    ErrorValue ev = fs.fileRead(in.get(), 0, 1000);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(std::string(in.get(), 1000), content);

    // The tightest case: a block of 512 bytes read straight into these 100 would overrun them by
    // 412.
    auto small = exact(100);
    int count = 0;
    ASSERT_FALSE(fs.fileTryRead(small.get(), 512, 100, &count).isError());
    EXPECT_EQ(count, 100);
    EXPECT_EQ(std::string(small.get(), 100), content.substr(512, 100));
}

TEST(FileSystemDirectFile, CachedReadsAndSeeks)
{
    TempDir dir;
    const std::string content = fstest::pattern(100, 3);
    fstest::writeFile(dir / "f", content);
    FileSystemDirectFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    ASSERT_FALSE(fs.fileOpen("f", FileSystem::ReadMode, 0).isError());
    EXPECT_FALSE(fs.isDirectMode());
    char buf[100];
    ASSERT_FALSE(fs.fileRead(buf, 10, 5).isError());
    EXPECT_EQ(std::string(buf, 5), content.substr(10, 5));
    // -1 goes on from the current position, which the read of 5 bytes at 10 has moved to 15.
    ASSERT_FALSE(fs.fileRead(buf, -1, 5).isError());
    EXPECT_EQ(std::string(buf, 5), content.substr(15, 5));
    // whence is ignored: the position is always taken from the start.
    ASSERT_FALSE(fs.fileSeek(0, 2).isError());
    ASSERT_FALSE(fs.fileRead(buf, -1, 5).isError());
    EXPECT_EQ(std::string(buf, 5), content.substr(0, 5));
    EXPECT_EQ(fs.fileSeek(-5, 0).getMsg(), "Failed to read from file '" + (dir / "f") + "'.");
    // Only -1 has a special meaning. Another negative offset fails like the seek above, and that
    // message is appended to the one of the read.
    EXPECT_EQ(fs.fileRead(buf, -7, 5).getMsg(),
              "fileRead failed.\n  - Failed to read from file '" + (dir / "f") + "'.");
    int count = 0;
    // 10 of the 50 bytes exist before the end at 100, which counts as success; starting at 100
    // there are none, which is an error.
    ASSERT_FALSE(fs.fileTryRead(buf, 90, 50, &count).isError());
    EXPECT_EQ(count, 10);
    EXPECT_EQ(fs.fileTryRead(buf, 100, 50, &count).getMsg(), "read failed");
}

TEST(FileSystemDirectFile, SetDirectIoSetsTheOptionAndCloneKeepsSettings)
{
    TempDir dir;
    FileSystemDirectFile fs;
    EXPECT_EQ(fs.optionNum("directIo"), 0);
    fs.setDirectIo(true);
    EXPECT_EQ(fs.optionNum("directIo"), 1);
    fs.setOptionNum("x", 4);
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    fstest::writeFile(dir / "f", "abc");
    // Open while the clone is made: had the clone copied the open state, its own fileOpen() below
    // would fail because a file is still open.
    ASSERT_FALSE(fs.fileOpen("f", FileSystem::ReadMode, 0).isError());

    std::unique_ptr<FileSystem> copy(fs.clone());
    EXPECT_EQ(copy->getCurrentDir(), dir.path() + "/");
    EXPECT_TRUE(copy->getDirectIo());
    EXPECT_EQ(copy->optionNum("x"), 4);
    // The clone has no file open of its own.
    EXPECT_FALSE(copy->fileOpen("f", FileSystem::ReadMode, 0).isError());
    fs.setDirectIo(false);
    EXPECT_EQ(fs.optionNum("directIo"), 0);
}

TEST(FileSystemFileStream, ReadWriteSeekAndTryRead)
{
    TempDir dir;
    fstest::LogCapture log;
    FileSystemFileStream fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    ASSERT_FALSE(fs.fileOpen("s", FileSystem::WriteMode, 0).isError());
    ASSERT_FALSE(fs.fileWrite("hello world", 0, 11).isError());
    ASSERT_FALSE(fs.fileWrite("W", 6, 1).isError());
    ASSERT_FALSE(fs.fileClose().isError());
    EXPECT_EQ(fstest::readFile(dir / "s"), "hello World");

    ASSERT_FALSE(fs.fileOpen("s", FileSystem::ReadMode, 0).isError());
    char buf[32];
    // In a plain seek the 2 would mean the end of the file, but here it is only logged; the
    // position is 6 from the start, where "World" begins.
    ASSERT_FALSE(fs.fileSeek(6, 2).isError());
    EXPECT_TRUE(log.contains("FileSystemFileStream::fileSeek: ignoring parameter whence = 2."));
    ASSERT_FALSE(fs.fileRead(buf, -1, 5).isError());
    EXPECT_EQ(std::string(buf, 5), "World");
    EXPECT_EQ(fs.fileRead(buf, 8, 5).getMsg(), "Failed to read from file '" + (dir / "s") + "'.");

    int count = -1;
    ASSERT_FALSE(fs.fileTryRead(buf, 6, 20, &count).isError());
    EXPECT_EQ(count, 5);
    // A short read does not spoil the next one.
    ASSERT_FALSE(fs.fileTryRead(buf, 0, 5, &count).isError());
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(fs.fileTryRead(buf, 11, 20, &count).getMsg(), "Failed to read from file '" + (dir / "s") + "'.");
    EXPECT_EQ(count, 0);
    // Nothing asked, nothing delivered: an error although the stream is still good.
    count = -1;
    EXPECT_EQ(fs.fileTryRead(buf, 0, 0, &count).getMsg(),
              "Failed to read from file '" + (dir / "s") + "'. (but stream is good)");
    EXPECT_EQ(count, 0);
    fs.fileClose();

    // This mode keeps the old content, so one byte can be replaced, and it does not create a
    // missing file.
    ASSERT_FALSE(fs.fileOpen("s", FileSystem::ReadWriteMode, 0).isError());
    ASSERT_FALSE(fs.fileWrite("J", 0, 1).isError());
    fs.fileClose();
    EXPECT_EQ(fstest::readFile(dir / "s"), "Jello World");
    EXPECT_TRUE(fs.fileOpen("none", FileSystem::ReadWriteMode, 0).isError());
}

// closeUrl() forgets the directory and the path only. The stream stays open and goes on delivering
// data, so an empty getFilePath() does not prove that the file is closed.
TEST(FileSystemFileStream, CloseUrlLeavesTheFileOpen)
{
    TempDir dir;
    fstest::writeFile(dir / "s", "abc");
    FileSystemFileStream fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    ASSERT_FALSE(fs.fileOpen("s", FileSystem::ReadMode, 0).isError());
    EXPECT_FALSE(fs.closeUrl().isError());
    EXPECT_EQ(fs.getCurrentDir(), "");
    EXPECT_EQ(fs.getFilePath(), "");
    char buf[3];
    EXPECT_FALSE(fs.fileRead(buf, 0, 3).isError());
}

TEST(FileSystemFile, DirectoryOperations)
{
    TempDir dir;
    FileSystemDirectFile fs;
    ASSERT_FALSE(fs.openUrl(dir / "a/b", true, 0755).isError());
    EXPECT_TRUE(boost::filesystem::is_directory(dir / "a/b"));
    EXPECT_EQ(fs.getCurrentDir(), dir / "a/b/");
    ASSERT_FALSE(fs.makeDir("c/d", 0).isError());
    EXPECT_TRUE(boost::filesystem::is_directory(dir / "a/b/c/d"));
    EXPECT_FALSE(fs.makeDir("c/d", 0).isError());
    EXPECT_FALSE(fs.makeDir("", 0).isError());

    fstest::writeFile(dir / "a/b/f", "12345");
    unsigned int size = 99;
    ASSERT_FALSE(fs.fileGetFileSize("f", &size).isError());
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(fs.fileGetFileSize("", &size).getMsg(), "No file name specified.");
    try
    {
        // Unlike the empty name, a missing file is reported by a thrown ErrorValue, so looking at
        // the return value alone is not enough.
        fs.fileGetFileSize("nothing", &size);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "File not found.");
    }

    // exists and removeDir take paths as they are, not against the current directory.
    EXPECT_TRUE(fs.exists(dir / "a/b/f"));
    EXPECT_FALSE(fs.exists("f"));
    // The path is relative to the working directory of the process, where no such c is expected,
    // and removing nothing is no error. The directory under a/b must still stand.
    EXPECT_FALSE(fs.removeDir("c", true).isError());
    EXPECT_TRUE(boost::filesystem::exists(dir / "a/b/c"));
    EXPECT_FALSE(fs.removeDir(dir / "a/b/c", true).isError());
    EXPECT_FALSE(boost::filesystem::exists(dir / "a/b/c"));
}

// Whole buffers go out in one call; the bytes on disk are those the stream file system writes for
// the same calls, with and without direct I/O, for sizes around the block size and a DPX frame.
TEST(FileSystemDirectFile, WholeBufferWritesGiveTheStreamsBytes)
{
    TempDir dir;
    // 12754944 bytes, which is 3114 blocks of 4096, so a whole frame needs no padding.
    const int frame = 8192 + 4 * 2048 * 1556;
    const std::string content = fstest::pattern(static_cast<size_t>(frame) + 4096, 5);
    AlignedBuffer buf(content.size());
    memcpy(buf.data(), content.data(), content.size());
    struct Write
    {
        int offset;
        int size;
    };
    // The single writes lie below, at and above 4096 bytes, so some need padding and some do not.
    // The last case rewrites 8292 bytes inside a full frame and ends at 12388, in the middle of a
    // block, where neither padding nor a cut to size may harm what follows.
    const std::vector<std::vector<Write>> cases = {
        {{0, 1000}}, {{0, 4096}}, {{0, 4097}}, {{0, 3 * 4096 + 17}}, {{0, frame}}, {{0, frame}, {4096, 8192 + 100}}};
    for (int variant = 0; variant < 2; ++variant)
        for (size_t k = 0; k < cases.size(); ++k)
        {
            SCOPED_TRACE(testing::Message() << "direct " << variant << ", case " << k);
            FileSystemFileStream stream;
            ASSERT_FALSE(stream.openUrl(dir.path(), false, 0).isError());
            ASSERT_FALSE(stream.fileOpen("plain", FileSystem::WriteMode, 0644).isError());
            FileSystemDirectFile fs;
            fs.setDirectIo(variant == 1);
            ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
            ASSERT_FALSE(fs.fileOpen("fast", FileSystem::WriteMode, 0644).isError());
            // Skipping ends the whole test, but the cached variant has been through all its cases
            // by then.
            if (variant == 1 && !fs.isDirectMode())
                GTEST_SKIP() << "file system serves no uncached transfers";
            for (const Write& w : cases[k])
            {
                ASSERT_FALSE(stream.fileWrite(buf.data() + w.offset, w.offset, w.size).isError());
                ASSERT_FALSE(fs.fileWrite(buf.data() + w.offset, w.offset, w.size).isError());
            }
            ASSERT_FALSE(stream.fileClose().isError());
            ASSERT_FALSE(fs.fileClose().isError());
            const std::string plain = fstest::readFile(dir / "plain");
            const std::string fast = fstest::readFile(dir / "fast");
            // The sizes come first, so a file left padded shows up as two numbers. The contents
            // are compared inside EXPECT_TRUE to keep megabytes out of the output.
            ASSERT_EQ(fast.size(), plain.size());
            EXPECT_TRUE(fast == plain);
        }
}
