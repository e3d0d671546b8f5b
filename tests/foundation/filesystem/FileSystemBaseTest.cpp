/*
 * Tests the behaviour that FileSystem itself provides, using a subclass whose operations do
 * nothing but succeed. Its makeDir and changeDir also write each call to a list, so the path
 * walking of createDirPath can be compared step by step without touching a disk. Setting failOn
 * makes one makeDir call fail, which createDirPath passes on as an exception.
 */
#include "foundation/FileSystem/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Records the directory calls that createDirPath drives; fails makeDir on request.
class RecordingFileSystem : public FileSystem
{
public:
    ErrorValue openUrl(const std::string&, bool, int) override { return ErrorValue(); }
    ErrorValue closeUrl() override { return ErrorValue(); }
    ErrorValue fileOpen(char const*, AccessMode, int) override { return ErrorValue(); }
    ErrorValue fileClose() override { return ErrorValue(); }
    ErrorValue fileSeek(int, int) override { return ErrorValue(); }
    ErrorValue fileRead(void*, int, int) override { return ErrorValue(); }
    ErrorValue fileTryRead(void*, int, int, int*) override { return ErrorValue(); }
    ErrorValue fileWrite(void const*, int, int) override { return ErrorValue(); }
    // The call is recorded before the failure check, so a failed attempt is in the list too. The
    // access value appears in decimal: 0755 is 7 * 64 + 5 * 8 + 5 = 493.
    ErrorValue makeDir(const std::string& path, int access) override
    {
        calls.push_back("makeDir " + path + " " + std::to_string(access));
        if (path == failOn)
            return ErrorValue(7, "cannot make %s", path.c_str());
        return ErrorValue();
    }
    bool exists(const std::string&) override { return false; }
    ErrorValue removeDir(const std::string&, bool) override { return ErrorValue(); }
    ErrorValue changeDir(const std::string& path) override
    {
        calls.push_back("changeDir " + path);
        return ErrorValue();
    }
    std::string getCurrentDir() const override { return std::string(); }
    // The copy takes the recorded calls and failOn along, and the caller owns it.
    FileSystem* clone() override { return new RecordingFileSystem(*this); }

    std::vector<std::string> calls;
    std::string failOn;
};
} // namespace

TEST(FileSystemBase, NewObjectDefaults)
{
    RecordingFileSystem fs;
    EXPECT_EQ(fs.getAccessMode(), 0);
    EXPECT_FALSE(fs.getDirectIo());
    EXPECT_EQ(fs.getFileSequenceNumber(), -1);
    EXPECT_EQ(fs.getFilePath(), "");
    EXPECT_EQ(fs.getCurrOffset(), 0);
}

TEST(FileSystemBase, OptionsAreInsertedOnReadAndCopiedIndependently)
{
    RecordingFileSystem fs;
    // An option that was never set reads as 0, so callers cannot tell it from one set to 0.
    EXPECT_EQ(fs.optionNum("missing"), 0);
    fs.setOptionNum("a", 5);
    EXPECT_EQ(fs.optionNum("a"), 5);

    RecordingFileSystem copy(fs);
    EXPECT_EQ(copy.optionNum("a"), 5);
    copy.setOptionNum("a", 9);
    EXPECT_EQ(fs.optionNum("a"), 5);
    EXPECT_EQ(copy.optionNum("a"), 9);

    // A null key names no option.
    fs.setOptionNum(nullptr, 3);
    EXPECT_EQ(fs.optionNum(nullptr), 0);
}

TEST(FileSystemBase, BaseFileSizeIsNotSupported)
{
    RecordingFileSystem fs;
    // Starts at a value other than 0 so that the reset by the failing call is visible.
    unsigned int size = 77;
    // The qualified name runs the base version directly, past any override.
    ErrorValue ev = fs.FileSystem::fileGetFileSize("x", &size);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ(ev.getMsg(), "Not supported for this FileSystem.");
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(fs.FileSystem::fileGetFileSize("x", nullptr).isError());
}

TEST(FileSystemBase, SetDirectIoAndSequenceNumber)
{
    RecordingFileSystem fs;
    EXPECT_FALSE(fs.setDirectIo(true).isError());
    EXPECT_TRUE(fs.getDirectIo());
    fs.setFileSequenceNumber(12);
    EXPECT_EQ(fs.getFileSequenceNumber(), 12);
}

TEST(FileSystemBase, CreateDirPathWalksThePieces)
{
    struct Case
    {
        std::string path;
        std::vector<std::string> calls;
    };
    // A leading slash stays with the first piece, and every later piece is relative, which is why
    // each makeDir must be followed by a changeDir. The ftp prefix is recognised in either case
    // and dropped together with user, host and port. A backslash separates like a slash, and a
    // host without a path causes no calls.
    const std::vector<Case> cases = {
        {"/a/b/c", {"makeDir /a 493", "changeDir /a", "makeDir b 493", "changeDir b", "makeDir c 493", "changeDir c"}},
        {"ftp://h/x/y", {"makeDir /x 493", "changeDir /x", "makeDir y 493", "changeDir y"}},
        {"FTP://user@h:21/x", {"makeDir /x 493", "changeDir /x"}},
        {"x", {"makeDir x 493", "changeDir x"}},
        {"a\\b", {"makeDir a 493", "changeDir a", "makeDir b 493", "changeDir b"}},
        {"ftp://hostonly", {}},
    };
    for (const Case& c : cases)
    {
        RecordingFileSystem fs;
        EXPECT_FALSE(fs.createDirPath(c.path, 0755).isError()) << c.path;
        EXPECT_EQ(fs.calls, c.calls) << c.path;
    }
}

TEST(FileSystemBase, CreateDirPathThrowsTheFirstFailureUnchanged)
{
    RecordingFileSystem fs;
    fs.failOn = "b";
    try
    {
        fs.createDirPath("/a/b/c", 0700);
        FAIL() << "no exception";
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "cannot make b");
        EXPECT_EQ(ev.getCode(), 7);
    }
    // The walk stops at the failing piece: there is no changeDir to b and no attempt at c, while
    // /a has already been made and is not removed. 0700 is 7 * 64 = 448.
    const std::vector<std::string> expected = {"makeDir /a 448", "changeDir /a", "makeDir b 448"};
    EXPECT_EQ(fs.calls, expected);
}
