/*
 * Checks a file system that picks its backend from a URL: a local directory leads to a direct,
 * stream or compressed one, an ftp address to an FTP one. Most tests drive the object through its
 * own interface and inspect the backend with kind() and heldFileSystem(). A backend stays held
 * from openUrl() until closeUrl(), even if the opening failed, while the compression and direct
 * I/O settings outlive it. The last test goes one layer higher and writes frames through an
 * accessor that shares the URL object's file system.
 */
#include "foundation/FileSystem/Bgz/FileSystemBgzFile.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/FileSystem/FileSystemDirectFile.h"
#include "foundation/FileSystem/FileSystemFileStream.h"
#include "foundation/FileSystem/FileSystemFtp.h"
#include "foundation/FileSystem/FileSystemUrl.h"

#include "FsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using fstest::TempDir;

// With nothing opened, an operation must return an error and write a log line instead of reaching
// for a file system that is not there. Queries fall back to an empty or zero answer, and closing
// counts as success.
TEST(FileSystemUrl, EmptyObjectAnswersEveryOperation)
{
    fstest::LogCapture log;
    FileSystemUrl fs;
    char buf[4];
    int count = 3;
    // A start value no call should touch; it is compared after the loop to show that the failed
    // fileGetFileSize() left the caller's variable alone.
    unsigned int size = 9;
    struct Row
    {
        std::function<ErrorValue()> call;
        // Written without the "FileSystemUrl::" in front, which the loop adds. Log text and
        // returned message are separate fields because most rows differ: makeDir logs "No file
        // system." but returns a full sentence.
        const char* log;
        const char* msg;
    };
    const Row rows[] = {
        {[&] { return fs.fileOpen("f", FileSystem::ReadMode, 0); }, "fileOpen: No file system.",
         "Cannot open file because no file system has been opened."},
        {[&] { return fs.fileSeek(0, 0); }, "fileSeek: Failed to seek in file since no file system is open.",
         "fileSeek: Failed to seek in file since no file system is open."},
        {[&] { return fs.fileRead(buf, 0, 4); }, "fileRead: Failed to open file since no file system is open.",
         "Failed to open file since no file system is open."},
        {[&] { return fs.fileTryRead(buf, 0, 4, &count); },
         "fileTryRead: Failed to open file since no file system is open.",
         "Failed to open file since no file system is open."},
        {[&] { return fs.fileWrite(buf, 0, 4); }, "fileWrite: Failed to open file since no file system is open.",
         "Failed to open file since no file system is open."},
        {[&] { return fs.fileGetFileSize("f", &size); },
         "fileGetFileSize: Failed get file size since no file system is open.",
         "Failed to get file size since no file system is open."},
        {[&] { return fs.makeDir("d", 0); }, "makeDir: No file system.",
         "Failed to create directory because no file system has been opened."},
        {[&] { return fs.removeDir("d", true); }, "removeDir: No file system.",
         "Failed to remove directory because no file system has been opened."},
        {[&] { return fs.changeDir("d"); }, "changeDir: No file system.",
         "Cannot cange directory because no file system has been opened."},
        {[&] { return fs.createDirPath("d", 0); }, "createDirPath: No file system.",
         "Cannot create subdirectories because no file system has been opened."},
        {[&] { return fs.setDirectIo(true); }, "setDirectIo: No file system.",
         "Cannot set direct IO because no file system has been opened."},
    };
    for (const Row& r : rows)
    {
        ErrorValue ev = r.call();
        EXPECT_EQ(ev.getMsg(), r.msg);
        EXPECT_TRUE(log.contains(std::string("FileSystemUrl::") + r.log)) << r.log;
    }
    EXPECT_EQ(size, 9u);
    EXPECT_FALSE(fs.getDirectIo());
    EXPECT_EQ(fs.getAccessMode(), 0);
    EXPECT_TRUE(log.contains("FileSystemUrl::getAccessMode: Failed to open file since no file system is open."));
    EXPECT_FALSE(fs.exists("x"));
    EXPECT_TRUE(log.contains("FileSystemUrl::exists: No file system."));
    EXPECT_EQ(fs.getCurrentDir(), "");
    EXPECT_TRUE(
        log.contains("FileSystemUrl::getCurrentDir: Failed to get current directory since no file system is open."));
    EXPECT_FALSE(fs.fileClose().isError());
    EXPECT_FALSE(fs.closeUrl().isError());
    EXPECT_EQ(fs.getFilePath(), "");
    EXPECT_EQ(fs.optionNum("directIo"), 0);
    fs.setFileSequenceNumber(3);
}

// The scheme is compared without regard to case. An ftp address wins over both flags, and
// compression wins over direct access: the third row sets both and still gets the compressed
// backend.
TEST(FileSystemUrl, ChoosesTheFileSystemFromTheUrl)
{
    TempDir dir;
    struct Case
    {
        std::string url;
        bool direct, compressed;
        int kind;
    };
    const Case cases[] = {
        {dir.path(), true, false, FileSystemUrl::LocalKind},
        {dir.path(), false, false, FileSystemUrl::LocalKind},
        {dir.path(), true, true, FileSystemUrl::CompressedKind},
        {"ftp://127.0.0.1:1/x", true, false, FileSystemUrl::FtpKind},
        {"FTP://127.0.0.1:1/x", true, false, FileSystemUrl::FtpKind},
        {"Ftp://127.0.0.1:1/x", false, true, FileSystemUrl::FtpKind},
    };
    for (const Case& c : cases)
    {
        FileSystemUrl fs;
        fs.setUseDirectFile(c.direct);
        fs.setUseCompression(c.compressed);
        // The result is not checked because the ftp rows cannot connect; the backend is chosen
        // before that and remains visible after the failure.
        fs.openUrl(c.url, false, 0);
        EXPECT_EQ(fs.kind(), c.kind) << c.url;
        FileSystem* held = fs.heldFileSystem();
        if (c.kind == FileSystemUrl::FtpKind)
            EXPECT_NE(dynamic_cast<FileSystemFtp*>(held), nullptr);
        else if (c.compressed)
            EXPECT_NE(dynamic_cast<FileSystemBgzFile*>(held), nullptr);
        else if (c.direct)
            EXPECT_NE(dynamic_cast<FileSystemDirectFile*>(held), nullptr);
        else
            EXPECT_NE(dynamic_cast<FileSystemFileStream*>(held), nullptr);
    }

    // "ftp:/x" and a bare "ftp" are local paths.
    for (const char* local : {"ftp:/x", "ftp"})
    {
        FileSystemUrl fs;
        fs.openUrl(local, false, 0);
        EXPECT_EQ(fs.kind(), FileSystemUrl::LocalKind) << local;
    }
}

TEST(FileSystemUrl, DirectIoIsRememberedForTheNextLocalFileSystem)
{
    TempDir dir;
    FileSystemUrl fs;
    // Without a backend the call fails and the value is dropped: the file system opened next still
    // starts with direct I/O off.
    EXPECT_TRUE(fs.setDirectIo(true).isError());
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    auto* direct = dynamic_cast<FileSystemDirectFile*>(fs.heldFileSystem());
    ASSERT_NE(direct, nullptr);
    EXPECT_FALSE(direct->getDirectIo());

    EXPECT_FALSE(fs.setDirectIo(true).isError());
    EXPECT_TRUE(direct->getDirectIo());
    EXPECT_EQ(fs.optionNum("directIo"), 1);
    EXPECT_EQ(fs.openUrl(dir.path(), false, 0).getMsg(),
              "The file system is already open. Please close it before opening another one.");
    EXPECT_FALSE(fs.closeUrl().isError());
    EXPECT_EQ(fs.kind(), FileSystemUrl::NoKind);
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    // Asks for the held object again, because direct points to the one closeUrl() let go of. The
    // new backend has received the flag that was set on the old one.
    EXPECT_TRUE(fs.heldFileSystem()->getDirectIo());

    std::unique_ptr<FileSystem> copy(fs.clone());
    auto* copyUrl = dynamic_cast<FileSystemUrl*>(copy.get());
    ASSERT_NE(copyUrl, nullptr);
    // The clone needs a backend of its own; with a shared one, closing or changing directory
    // through one object would act on the other.
    ASSERT_NE(copyUrl->heldFileSystem(), fs.heldFileSystem());
    EXPECT_TRUE(copyUrl->heldFileSystem()->getDirectIo());
    EXPECT_EQ(copyUrl->getCurrentDir(), dir.path() + "/");
}

TEST(FileSystemUrl, SecondOpenFailsAlsoAfterAFailedOpen)
{
    FileSystemUrl fs;
    // The connection fails, but the FTP backend stays held, which is why the next open is refused
    // until closeUrl() has run.
    EXPECT_TRUE(fs.openUrl("ftp://127.0.0.1:1/x", false, 0).isError());
    EXPECT_EQ(fs.openUrl("/tmp", false, 0).getMsg(),
              "The file system is already open. Please close it before opening another one.");
    EXPECT_FALSE(fs.closeUrl().isError());
    EXPECT_FALSE(fs.openUrl("/tmp", false, 0).isError());
}

TEST(FileSystemUrl, CompressedCopyKeepsTheCompressionFlag)
{
    TempDir dir;
    FileSystemUrl fs;
    fs.setUseCompression(true);
    ASSERT_FALSE(fs.openUrl(dir.path(), false, 0).isError());
    FileSystemUrl copy(fs);
    EXPECT_EQ(copy.kind(), FileSystemUrl::CompressedKind);
    EXPECT_NE(dynamic_cast<FileSystemBgzFile*>(copy.heldFileSystem()), nullptr);
    // Closing drops the copied backend, so the next open has to choose again from the flag. It
    // yields a compressed one only if the copy took over the flag as well as the backend.
    copy.closeUrl();
    ASSERT_FALSE(copy.openUrl(dir.path(), false, 0).isError());
    EXPECT_EQ(copy.kind(), FileSystemUrl::CompressedKind);
}

TEST(FileAccessHandler, WritesAFrameThroughTheUrlFileSystem)
{
    TempDir dir;
    // 65536 bytes, which is 128 times 512, so a direct write of this size needs no padding.
    const std::string frame = fstest::pattern(2048 * 4 * 8, 12);
    {
        UrlFileAccessHandler handler;
        ASSERT_FALSE(handler.m_fileSystem->openUrl(dir / "out/seq", true, 0755).isError());
        handler.m_fileSystem->setDirectIo(true);
        ASSERT_EQ(handler.m_accessor->getFileSystem(), handler.m_fileSystem);
        for (int i = 0; i < 2; ++i)
        {
            std::string name = "f" + std::to_string(i) + ".dpx";
            ASSERT_FALSE(handler.m_accessor
                             ->open(name.c_str(), static_cast<int>(frame.size()), false, FileSystem::WriteMode, 0644)
                             .isError());
            void* block = nullptr;
            ASSERT_FALSE(handler.m_accessor->fileGetBlock(block, 0, static_cast<int>(frame.size())).isError());
            memcpy(block, frame.data(), frame.size());
            handler.m_accessor->fileReleaseBlock();
            // close() has a result of its own that must be checked; an accepted block alone does
            // not prove that the frame was stored.
            ErrorValue ev = handler.m_accessor->close();
            ASSERT_FALSE(ev.isError()) << ev.getMsg();
        }
    }
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print two strings of 64 KB.
    EXPECT_TRUE(fstest::readFile(dir / "out/seq/f0.dpx") == frame);
    EXPECT_TRUE(fstest::readFile(dir / "out/seq/f1.dpx") == frame);
}
