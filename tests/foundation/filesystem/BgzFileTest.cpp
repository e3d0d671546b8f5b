/*
 * Checks the file system that reads and writes gzip and bzip2 files through zlib and libbz2. After
 * openUrl sets the directory, a file goes through fileOpen, then reads, writes or seeks, then
 * fileClose before the next open. The tests exchange files with the gzip and bzip2 command line
 * tools, follow the read position through seeks, and compare the exact messages for misuse, end of
 * data and damaged streams.
 */
#include "foundation/FileSystem/Bgz/FileSystemBgzFile.h"

#include "FsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using fstest::TempDir;

namespace
{
// Goes through the shell, so redirections work; 0 means that the command succeeded. The tests need
// gzip and bzip2 to be installed.
int run(const std::string& command)
{
    return std::system(command.c_str());
}

// Creates the file in the current directory and returns its full path. The name is appended
// directly because getCurrentDir ends in a slash.
std::string writeThroughSystem(FileSystemBgzFile& fs, const char* name, const std::string& content)
{
    EXPECT_FALSE(fs.fileOpen(name, FileSystem::WriteMode, 0).isError());
    // Two writes: the stream continues where the first one ended; the offset is not used.
    size_t half = content.size() / 2;
    EXPECT_FALSE(fs.fileWrite(content.data(), 999, static_cast<int>(half)).isError());
    EXPECT_FALSE(fs.fileWrite(content.data() + half, 0, static_cast<int>(content.size() - half)).isError());
    EXPECT_FALSE(fs.fileClose().isError());
    return fs.getCurrentDir() + name;
}

// The size is that of the uncompressed content and must not exceed it, since fileRead fails unless
// it gets every byte asked for. The offset of 100 is ignored: data come from the current position.
std::string readThroughSystem(FileSystemBgzFile& fs, const char* name, int size)
{
    std::string out(size, '\0');
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_FALSE(fs.fileOpen(name, FileSystem::ReadMode, 0).isError());
    ErrorValue ev = fs.fileRead(&out[0], 100, size);
    EXPECT_FALSE(ev.isError()) << ev.getMsg();
    fs.fileClose();
    return out;
}
} // namespace

TEST(FileSystemBgzFile, GzipAndBzip2FilesAgreeWithTheCommandLineTools)
{
    TempDir dir;
    // 500000 bytes in two parts, the second a long run of one letter. The helper's split at 250000
    // falls inside the first part.
    const std::string content = fstest::pattern(300000, 11) + std::string(200000, 'a');
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());

    // Written by the system, read by the tools.
    writeThroughSystem(fs, "sys.gz", content);
    writeThroughSystem(fs, "sys.bz2", content);
    // The single quotes keep a path with blanks in one piece for the shell.
    ASSERT_EQ(run("gzip -dc '" + (dir / "sys.gz") + "' > '" + (dir / "sys.gz.out") + "'"), 0);
    ASSERT_EQ(run("bzip2 -dc '" + (dir / "sys.bz2") + "' > '" + (dir / "sys.bz2.out") + "'"), 0);
    // Comparing inside EXPECT_TRUE avoids printing half a megabyte when the contents differ.
    EXPECT_TRUE(fstest::readFile(dir / "sys.gz.out") == content);
    EXPECT_TRUE(fstest::readFile(dir / "sys.bz2.out") == content);
    // bzip2 really is bzip2: its magic "BZh".
    EXPECT_EQ(fstest::readFile(dir / "sys.bz2").substr(0, 3), "BZh");

    // Written by the tools, read by the system.
    fstest::writeFile(dir / "tool", content);
    ASSERT_EQ(run("gzip -c '" + (dir / "tool") + "' > '" + (dir / "tool.gz") + "'"), 0);
    ASSERT_EQ(run("bzip2 -c '" + (dir / "tool") + "' > '" + (dir / "tool.bz2") + "'"), 0);
    EXPECT_TRUE(readThroughSystem(fs, "tool.gz", static_cast<int>(content.size())) == content);
    EXPECT_TRUE(readThroughSystem(fs, "tool.bz2", static_cast<int>(content.size())) == content);

    // The size is that of the compressed file on disk.
    unsigned int size = 0;
    ASSERT_FALSE(fs.fileGetFileSize("tool.bz2", &size).isError());
    EXPECT_EQ(size, fstest::readFile(dir / "tool.bz2").size());
}

TEST(FileSystemBgzFile, NameEndingChoosesTheLibrary)
{
    TempDir dir;
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    struct Case
    {
        const char* name;
        bool bzip2;
    };
    // The last three letters decide, whatever their case and with no dot needed: "abz2" is bzip2,
    // while "a.bz" falls to gzip like a name without an ending.
    for (Case c : {Case{"a.bz2", true}, Case{"A.BZ2", true}, Case{"abz2", true}, Case{"a.gz", false}, Case{"a", false},
                   Case{"a.bz", false}})
    {
        writeThroughSystem(fs, c.name, "hello");
        // The first two bytes on disk show which library really wrote the file, independently of
        // what the object reports.
        std::string head = fstest::readFile(dir / c.name).substr(0, 2);
        EXPECT_EQ(head == "BZ", c.bzip2) << c.name;
        EXPECT_EQ(head == "\x1f\x8b", !c.bzip2) << c.name;
        ASSERT_FALSE(fs.fileOpen(c.name, FileSystem::ReadMode, 0).isError());
        EXPECT_EQ(fs.isBzip2Open(), c.bzip2) << c.name;
        fs.fileClose();
    }
}

TEST(FileSystemBgzFile, Bzip2SeeksForwardOnly)
{
    TempDir dir;
    const std::string content = fstest::pattern(100, 5);
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    writeThroughSystem(fs, "s.bz2", content);

    ASSERT_FALSE(fs.fileOpen("s.bz2", FileSystem::ReadMode, 0).isError());
    char buf[100];
    ASSERT_FALSE(fs.fileRead(buf, 0, 10).isError());
    // The second argument is the origin: 0 for the start, 1 for the current position, 2 for the
    // end. After reading 10 bytes, offset 4 lies behind the position and is refused.
    EXPECT_EQ(fs.fileSeek(4, 0).getMsg(), "Backward seeking not supported.");
    EXPECT_EQ(fs.fileSeek(0, 2).getMsg(), "Cannot SEEK_END on current opened file.");
    EXPECT_EQ(fs.fileSeek(0, 7).getMsg(), "No seek mode specified.");
    // Seeking to the current position is allowed, and the refused seeks above have not moved it.
    EXPECT_FALSE(fs.fileSeek(10, 0).isError());
    ASSERT_FALSE(fs.fileSeek(20, 0).isError());
    ASSERT_FALSE(fs.fileRead(buf, 0, 5).isError());
    EXPECT_EQ(std::string(buf, 5), content.substr(20, 5));
    // The position was 25 after the last read, so 5 further is 30.
    ASSERT_FALSE(fs.fileSeek(5, 1).isError());
    ASSERT_FALSE(fs.fileRead(buf, 0, 5).isError());
    EXPECT_EQ(std::string(buf, 5), content.substr(30, 5));
    // A forward seek reads and discards. From position 35 the target 200 needs 165 bytes, but only
    // 65 of the 100 are left.
    EXPECT_EQ(fs.fileSeek(200, 0).getMsg(), "Error while reading. 65 bytes read.");

    // A second open while this one is still open is refused.
    EXPECT_EQ(fs.fileOpen("other.gz", FileSystem::ReadMode, 0).getMsg(),
              "File '" + (dir / "s.bz2") + "' is still open. Did you forget to close it?");
    fs.fileClose();
}

TEST(FileSystemBgzFile, GzipSeekReadEndAndErrors)
{
    TempDir dir;
    const std::string content = fstest::pattern(100, 9);
    FileSystemBgzFile fs;
    EXPECT_EQ(fs.fileSeek(0, 0).getMsg(), "No opened file descriptor.");
    char buf[200];
    int count = 5;
    EXPECT_EQ(fs.fileRead(buf, 0, 5).getMsg(), "No opened file descriptor.");
    EXPECT_EQ(fs.fileWrite(buf, 0, 5).getMsg(), "No opened file descriptor.");
    EXPECT_EQ(fs.fileTryRead(buf, 0, 5, &count).getMsg(), "No opened file descriptor.");
    // The null pointer is reported even though no file is open, so the argument is checked before
    // the file state.
    EXPECT_EQ(fs.fileTryRead(buf, 0, 5, nullptr).getMsg(),
              "FileSystemBgzFile::fileTryRead parameter bytesRead is NULL");
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    writeThroughSystem(fs, "g.gz", content);

    ASSERT_FALSE(fs.fileOpen("g.gz", FileSystem::ReadMode, 0).isError());
    ASSERT_FALSE(fs.fileSeek(40, 0).isError());
    ASSERT_FALSE(fs.fileRead(buf, 0, 10).isError());
    EXPECT_EQ(std::string(buf, 10), content.substr(40, 10));
    // fileTryRead accepts a short read: after 40 skipped and 10 read, 50 of the requested 200
    // bytes remain, and count says so.
    ASSERT_FALSE(fs.fileTryRead(buf, 0, 200, &count).isError());
    EXPECT_EQ(count, 50);
    // Reading nothing at all is an error, even for fileTryRead.
    EXPECT_EQ(fs.fileTryRead(buf, 0, 10, &count).getMsg(), "gzread could not read any bytes.");
    EXPECT_EQ(count, 0);
    // fileRead, in contrast, wants the full amount.
    EXPECT_EQ(fs.fileRead(buf, 0, 10).getMsg(), "gzread could not read 10 bytes.");
    EXPECT_EQ(fs.fileSeek(-1, 0).getMsg(), "Bad offset -1.");
    // fileClose keeps the file path; closeUrl clears it.
    EXPECT_FALSE(fs.fileClose().isError());
    EXPECT_EQ(fs.getFilePath(), dir / "g.gz");
    EXPECT_FALSE(fs.closeUrl().isError());
    EXPECT_EQ(fs.getFilePath(), "");
    EXPECT_EQ(fs.getCurrentDir(), "");
}

// A damaged bzip2 stream: after the first failed read libbz2's decoder state is undefined, so
// later reads and seeks must fail without calling into it again.
TEST(FileSystemBgzFile, Bzip2ReadsAfterAFailureFailAgain)
{
    TempDir dir;
    // The length is passed explicitly because the data contain zero bytes, at which a plain C
    // string would end.
    const std::string damaged("\x42\x5a\x68\x39\x31\x41\x59\x26\x53\x59\xa9\x22\x8e\x6c\x00\x00"
                              "\x59\x26\x53\x59\xa9\x22\x8e\x6c\x00\x00\x59\xd9\x80\x00\x10\x40"
                              "\x00\x60\x00\xd5\xf9\x6e\x05\x20\x00\x50\x80\x68\x00\x29\x54\x32"
                              "\x06\x8e\x09\xc9\x14\x28\x13\x25\x5b\x93\x24\xf4\x98\x26\x89\x1c"
                              "\x26\xa4\xc2\x84\x60",
                              69);
    fstest::writeFile(dir / "d.bz2", damaged);
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    ASSERT_FALSE(fs.fileOpen("d.bz2", FileSystem::ReadMode, 0).isError());
    char buf[4096];
    int count = 0;
    // This first read is the one that fails in the decoder. The calls after it report their own
    // errors with no bytes delivered.
    EXPECT_EQ(fs.fileTryRead(buf, 0, sizeof(buf), &count).getMsg(), "bzread could not read any bytes.");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fs.fileRead(buf, 0, 16).getMsg(), "bzread could not read 16 bytes.");
    EXPECT_EQ(fs.fileTryRead(buf, 0, 16, &count).getMsg(), "bzread could not read any bytes.");
    EXPECT_EQ(fs.fileSeek(10, 1).getMsg(), "Error while reading. 0 bytes read.");
    // Closing still succeeds and ends the failed state, so the same object can go on to another
    // file.
    EXPECT_FALSE(fs.fileClose().isError());
    // A new file starts with a sound decoder.
    writeThroughSystem(fs, "ok.bz2", "fine");
    EXPECT_EQ(readThroughSystem(fs, "ok.bz2", 4), "fine");
}

TEST(FileSystemBgzFile, OpenErrors)
{
    TempDir dir;
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    // Null and the empty string are told apart by their messages.
    EXPECT_EQ(fs.fileOpen(nullptr, FileSystem::ReadMode, 0).getMsg(), "Empty file name.");
    EXPECT_EQ(fs.fileOpen("", FileSystem::ReadMode, 0).getMsg(), "No file name specified.");
    EXPECT_EQ(fs.fileOpen("x.gz", static_cast<FileSystem::AccessMode>(3), 0).getMsg(),
              "Unknown mode for opening file.");
    // A failed open leaves nothing open; otherwise the next call would be refused with the "still
    // open" message.
    EXPECT_EQ(fs.fileOpen("missing.gz", FileSystem::ReadMode, 0).getMsg(),
              "Could not open gzfile '" + (dir / "missing.gz") + "'.");
    EXPECT_EQ(fs.fileOpen("missing.bz2", FileSystem::ReadMode, 0).getMsg(),
              "BZ2_bzopen(" + (dir / "missing.bz2") + ",r) failed.");
    // Neither library can update a compressed file in place.
    writeThroughSystem(fs, "u.gz", "abc");
    writeThroughSystem(fs, "u.bz2", "abc");
    EXPECT_EQ(fs.fileOpen("u.gz", FileSystem::ReadWriteMode, 0).getMsg(),
              "Could not open gzfile '" + (dir / "u.gz") + "'.");
    // The message shows the mode string given to the library, "a+" here and "r" above.
    EXPECT_EQ(fs.fileOpen("u.bz2", FileSystem::ReadWriteMode, 0).getMsg(),
              "BZ2_bzopen(" + (dir / "u.bz2") + ",a+) failed.");
    fstest::LogCapture log;
    // The clone takes over the current directory, and the log shows that it is made by the copy
    // constructor.
    std::unique_ptr<FileSystem> copy(fs.clone());
    EXPECT_EQ(copy->getCurrentDir(), dir.path() + "/");
    EXPECT_TRUE(log.contains("DBG: FileSystemBgzFile::FileSystemBgzFile() copy ctor\n"));
    EXPECT_TRUE(log.contains("DBG: FileSystemBgzFile::clone: called\n"));
    // Deletes through the base class pointer; the log line proves that the derived destructor
    // runs.
    copy.reset();
    EXPECT_TRUE(log.contains("DBG: FileSystemBgzFile::FileSystemBgzFile() dtor\n"));
}

// Writing a file anew replaces a longer one entirely: nothing of its old stream is left behind.
TEST(FileSystemBgzFile, WriteModeReplacesALongerFile)
{
    TempDir dir;
    FileSystemBgzFile fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    for (const char* name : {"r.gz", "r.bz2"})
    {
        writeThroughSystem(fs, name, fstest::pattern(200000, 5));
        // Size of the long version on disk, as the mark that the short rewrite has to stay below.
        const size_t longSize = fstest::readFile(dir / name).size();
        writeThroughSystem(fs, name, "short");
        EXPECT_LT(fstest::readFile(dir / name).size(), longSize) << name;
        const std::string tool = std::string(name).back() == '2' ? "bzip2" : "gzip";
        // The tool reads the file to its end, so leftovers behind the short stream would make it
        // fail or add output.
        ASSERT_EQ(run(tool + " -dc '" + (dir / name) + "' > '" + (dir / "r.out") + "'"), 0) << name;
        EXPECT_EQ(fstest::readFile(dir / "r.out"), "short") << name;
    }
}
