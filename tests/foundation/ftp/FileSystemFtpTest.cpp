#include "foundation/FileSystem/FileSystemFtp.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"

#include "FtpTestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using ftptest::FtpServer;
using Strings = std::vector<std::string>;

namespace
{
bool anyStartsWith(const Strings& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.compare(0, prefix.size(), prefix) == 0; });
}
} // namespace

TEST(FtpConnection, ParseUrlTable)
{
    struct Case
    {
        const char* url;
        const char* host;
        const char* user;
        const char* password;
    };
    const std::string anon = FileSystemFtp::anonymousPassword();
    const Case cases[] = {
        {"ftp://bob:pw@host/dir", "host", "bob", "pw"},
        {"ftp://bob@host:2121/dir", "host:2121", "bob", ""},
        {"ftp://host:2121/dir", "host:2121", "ftp", anon.c_str()},
        {"ftp://host", "host", "ftp", anon.c_str()},
        {"ftp://host/a@b/c", "host", "ftp", anon.c_str()},
        {"FTP://bob:pw@host/x", "host", "bob", "pw"},
        {"ftp://:pw@host/x", "host", "ftp", anon.c_str()},
    };
    for (const Case& c : cases)
    {
        std::string host, user, password;
        ErrorValue ev = FileSystemFtp::FtpConnection::parseUrl(c.url, host, user, password);
        EXPECT_FALSE(ev.isError()) << c.url;
        EXPECT_EQ(host, c.host) << c.url;
        EXPECT_EQ(user, c.user) << c.url;
        EXPECT_EQ(password, c.password) << c.url;
    }
}

TEST(FtpConnection, ForeignUrlIsRefusedWithoutShowingThePassword)
{
    std::string host, user, password;
    ErrorValue ev = FileSystemFtp::FtpConnection::parseUrl("http://bob:secret@host/x", host, user, password);
    EXPECT_EQ(ev.getMsg(), "URL 'http://bob:***@host/x' is not an ftp URL!");
    ev = FileSystemFtp::FtpConnection::parseUrl("sftp://host/x", host, user, password);
    EXPECT_EQ(ev.getMsg(), "URL 'sftp://host/x' is not an ftp URL!");
}

TEST(FtpConnection, AnonymousPasswordIsASetting)
{
    const std::string before = FileSystemFtp::anonymousPassword();
    EXPECT_EQ(before.size(), 3u);
    FileSystemFtp::setAnonymousPassword("guest@example");
    std::string host, user, password;
    FileSystemFtp::FtpConnection::parseUrl("ftp://h/x", host, user, password);
    EXPECT_EQ(password, "guest@example");
    FileSystemFtp::setAnonymousPassword(before);
}

TEST(FileSystemFtp, StoreAndRetrieveAMultiMegabyteFile)
{
    FtpServer server;
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/", "alice:s3cret@"), false, 0644).isError());
    EXPECT_TRUE(fs.isOpen());
    EXPECT_EQ(fs.getCurrentDir(), "/");

    const std::string content = fstest::pattern(5 * 1024 * 1024 + 123, 21);
    ASSERT_FALSE(fs.fileOpen("big.bin", FileSystem::WriteMode, 0640).isError());
    EXPECT_EQ(fs.getFilePath(), "/big.bin");
    size_t mark = server.commands().size();
    ErrorValue ev = fs.fileWrite(content.data(), 0, static_cast<int>(content.size()));
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(server.commandsSince(mark), (Strings{"PWD", "TYPE I", "PASV", "STOR big.bin", "SITE CHMOD 640 big.bin"}));
    EXPECT_TRUE(fstest::readFile(server.rootPath("big.bin")) == content);
    EXPECT_EQ(boost::filesystem::status(server.rootPath("big.bin")).permissions() & 0777, 0640);

    std::string back(content.size(), '\0');
    ASSERT_FALSE(fs.fileOpen("big.bin", FileSystem::ReadMode, 0).isError());
    mark = server.commands().size();
    ev = fs.fileRead(&back[0], 0, static_cast<int>(back.size()));
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_TRUE(back == content);
    EXPECT_EQ(server.commandsSince(mark), (Strings{"PWD", "TYPE I", "PASV", "RETR big.bin"}));

    // A write replaces the whole remote file.
    ASSERT_FALSE(fs.fileOpen("big.bin", FileSystem::WriteMode, 0644).isError());
    ASSERT_FALSE(fs.fileWrite("short", 0, 5).isError());
    EXPECT_EQ(fstest::readFile(server.rootPath("big.bin")), "short");

    int count = -1;
    ASSERT_FALSE(fs.fileOpen("big.bin", FileSystem::ReadMode, 0).isError());
    char buf[64];
    ASSERT_FALSE(fs.fileTryRead(buf, 0, 64, &count).isError());
    EXPECT_EQ(count, 5);
    EXPECT_EQ(fs.fileRead(buf, 0, 64).getMsg(), "Failed to read '/big.bin' (could only read 5 bytes of 64).");
}

TEST(FileSystemFtp, RemoteNameIsBareInTheCurrentDirectoryAndFullElsewhere)
{
    FtpServer server;
    boost::filesystem::create_directories(server.rootPath("d/e"));
    fstest::writeFile(server.rootPath("d/e/x"), "in e");
    fstest::writeFile(server.rootPath("d/y"), "in d");
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/d"), false, 0644).isError());
    EXPECT_EQ(fs.getCurrentDir(), "/d/");

    char buf[4];
    ASSERT_FALSE(fs.fileOpen("y", FileSystem::ReadMode, 0).isError());
    size_t mark = server.commands().size();
    ASSERT_FALSE(fs.fileRead(buf, 0, 4).isError());
    EXPECT_EQ(std::string(buf, 4), "in d");
    EXPECT_TRUE(anyStartsWith(server.commandsSince(mark), "RETR y"));

    ASSERT_FALSE(fs.fileOpen("e/x", FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(fs.getFilePath(), "/d/e/x");
    mark = server.commands().size();
    ASSERT_FALSE(fs.fileRead(buf, 0, 4).isError());
    EXPECT_EQ(std::string(buf, 4), "in e");
    EXPECT_TRUE(anyStartsWith(server.commandsSince(mark), "RETR /d/e/x"));

    ASSERT_FALSE(fs.fileOpen((server.url("/d/y")).c_str(), FileSystem::ReadMode, 0).isError());
    EXPECT_EQ(fs.getFilePath(), "/d/y");
}

TEST(FileSystemFtp, OpenUrlCreatesTheDirectories)
{
    FtpServer server;
    FileSystemFtp fs;
    size_t mark = server.commands().size();
    ASSERT_FALSE(fs.openUrl(server.url("/a/b"), true, 0755).isError());
    EXPECT_TRUE(boost::filesystem::is_directory(server.rootPath("a/b")));
    EXPECT_EQ(fs.getCurrentDir(), "/a/b/");
    const Strings expected = {"USER ftp",
                              "PASS " + FileSystemFtp::anonymousPassword(),
                              "CWD /a",
                              "MKD /a",
                              "SITE CHMOD 755 /a",
                              "CWD /a/",
                              "CWD b",
                              "MKD b",
                              "SITE CHMOD 755 b",
                              "PWD",
                              "CWD /a/b/",
                              "PWD"};
    EXPECT_EQ(server.commandsSince(mark), expected);

    // An existing directory is entered and left again.
    mark = server.commands().size();
    ASSERT_FALSE(fs.makeDir("/a", 0755).isError());
    EXPECT_EQ(server.commandsSince(mark), (Strings{"CWD /a", "CDUP"}));
    EXPECT_EQ(fs.makeDir("/nothere/x", 0755).getMsg(),
              "Cannot create the directory '/nothere/x' on host '" + server.hostPort() + "'.");
}

TEST(FileSystemFtp, ExistsChangesNothingOnTheServer)
{
    FtpServer server;
    boost::filesystem::create_directories(server.rootPath("dir/sub"));
    fstest::writeFile(server.rootPath("dir/file"), "content");
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/"), false, 0644).isError());
    ASSERT_FALSE(fs.changeDir("dir").isError());
    size_t mark = server.commands().size();

    EXPECT_TRUE(fs.exists("/dir/file"));
    EXPECT_TRUE(fs.exists("file"));
    EXPECT_TRUE(fs.exists("/dir/sub"));
    EXPECT_TRUE(fs.exists("/dir/"));
    EXPECT_FALSE(fs.exists("/dir/missing"));
    size_t beforeMissingDir = server.commands().size();
    EXPECT_FALSE(fs.exists("/nodir/file"));
    Strings missingDir = server.commandsSince(beforeMissingDir);
    EXPECT_FALSE(anyStartsWith(missingDir, "SIZE"));

    Strings sent = server.commandsSince(mark);
    EXPECT_FALSE(anyStartsWith(sent, "RNFR"));
    EXPECT_FALSE(anyStartsWith(sent, "RNTO"));
    EXPECT_FALSE(anyStartsWith(sent, "DELE"));
    EXPECT_FALSE(anyStartsWith(sent, "STOR"));
    EXPECT_EQ(fs.getCurrentDir(), "/dir/");
    EXPECT_EQ(fstest::readFile(server.rootPath("dir/file")), "content");
    EXPECT_TRUE(boost::filesystem::is_regular_file(server.rootPath("dir/file")));
}

TEST(FileSystemFtp, RemoveDirCommands)
{
    FtpServer server;
    boost::filesystem::create_directories(server.rootPath("r1"));
    boost::filesystem::create_directories(server.rootPath("r2"));
    fstest::writeFile(server.rootPath("f"), "x");
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/"), false, 0644).isError());
    size_t mark = server.commands().size();
    EXPECT_FALSE(fs.removeDir("r1/", true).isError());
    EXPECT_FALSE(fs.removeDir("r2\\", false).isError());
    EXPECT_FALSE(fs.removeDir("f", true).isError());
    EXPECT_EQ(server.commandsSince(mark), (Strings{"RMD r1", "XRMD r2", "DELE f"}));
    EXPECT_FALSE(boost::filesystem::exists(server.rootPath("r1")));
    EXPECT_FALSE(boost::filesystem::exists(server.rootPath("r2")));
    EXPECT_FALSE(boost::filesystem::exists(server.rootPath("f")));
    EXPECT_EQ(fs.removeDir("gone/", true).getMsg(), "Failed to remove directory 'gone' (FtpRmdir).");
    EXPECT_EQ(fs.removeDir("gone", true).getMsg(), "Failed to remove file 'gone' (FtpDelete).");
}

TEST(FileSystemFtp, RefusalsBeforeAnythingIsSent)
{
    FtpServer server;
    FileSystemFtp fs;
    char buf[8];
    int count = 7;
    EXPECT_EQ(fs.fileRead(buf, 0, 8).getMsg(), "No open ftp connection.");
    EXPECT_EQ(fs.fileWrite(buf, 0, 8).getMsg(), "No open ftp connection.");
    EXPECT_EQ(fs.changeDir("x").getMsg(), "There is no ftp connection open.");
    EXPECT_EQ(fs.makeDir("x", 0).getMsg(), "There is no ftp connection open.");
    EXPECT_EQ(fs.removeDir("x", true).getMsg(), "There is no ftp connection open.");
    EXPECT_EQ(fs.fileOpen("x", FileSystem::ReadMode, 0).getMsg(), "Failed to open file: No open ftp connection.");
    EXPECT_EQ(fs.getCurrentDir(), "");
    EXPECT_FALSE(fs.closeUrl().isError());

    ASSERT_FALSE(fs.openUrl(server.url("/"), false, 0644).isError());
    EXPECT_EQ(fs.fileOpen("", FileSystem::ReadMode, 0).getMsg(), "No file name specified.");
    ASSERT_FALSE(fs.fileOpen("x", FileSystem::ReadMode, 0).isError());
    size_t mark = server.commands().size();
    EXPECT_EQ(fs.fileRead(buf, 4, 4).getMsg(),
              "Internal error: FileSystemFtp does not support offsets directly. Use a memory buffered file accessor.");
    EXPECT_EQ(fs.fileTryRead(buf, 4, 4, &count).getMsg(),
              "Internal error: FileSystemFtp does not support offsets directly. Use a memory buffered file accessor.");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(fs.fileTryRead(buf, 0, 4, nullptr).getMsg(),
              "Internal error: FileSystemFtp::fileTryRead bytesRead paramete is NULL.");
    EXPECT_EQ(fs.fileWrite(buf, 4, 4).getMsg(),
              "FileSystemFtp does not support offsets directly. Use FileSystemUrl instead.");
    unsigned int size = 5;
    EXPECT_EQ(fs.fileGetFileSize("x", &size).getMsg(), "FileSystemFtp::fileGetFileSize() not implemented.");
    EXPECT_FALSE(fs.fileSeek(10, 0).isError());
    // Names with line breaks never reach the server.
    EXPECT_TRUE(fs.changeDir("a\r\nDELE x").isError());
    EXPECT_TRUE(fs.makeDir("a\nRMD b", 0).isError());
    EXPECT_TRUE(fs.removeDir(std::string("a\0b", 3), true).isError());
    EXPECT_TRUE(fs.fileOpen("x\r\nDELE y", FileSystem::WriteMode, 0).isError());
    EXPECT_FALSE(fs.exists("a\nb"));
    EXPECT_EQ(server.commandsSince(mark), Strings{});

    EXPECT_EQ(fs.openUrl(server.url("/"), false, 0).getMsg(),
              "Already connected to host '" + server.hostPort() + "'. Please close this connection first.");
    EXPECT_TRUE(fs.isOpen());
    EXPECT_EQ(fs.fileOpen("x", static_cast<FileSystem::AccessMode>(9), 0).getMsg(), "Unknown mode for ftp open");
    EXPECT_FALSE(fs.isOpen());
    EXPECT_EQ(fs.fileWrite(buf, 0, 8).getMsg(), "No open ftp connection.");
}

TEST(FileSystemFtp, ClonesShareTheConnection)
{
    FtpServer server;
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/"), false, 0644).isError());
    std::unique_ptr<FileSystem> clone(fs.clone());
    FileSystemFtp copy(fs);
    auto* cloned = dynamic_cast<FileSystemFtp*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(cloned->isOpen());
    ASSERT_FALSE(cloned->fileOpen("c", FileSystem::WriteMode, 0644).isError());
    ASSERT_FALSE(cloned->fileWrite("via clone", 0, 9).isError());
    EXPECT_EQ(fstest::readFile(server.rootPath("c")), "via clone");

    size_t users = 0;
    for (const std::string& c : server.commands())
        users += c.compare(0, 5, "USER ") == 0;
    EXPECT_EQ(users, 1u);

    EXPECT_FALSE(copy.closeUrl().isError());
    EXPECT_FALSE(fs.isOpen());
    EXPECT_FALSE(cloned->isOpen());
    EXPECT_EQ(server.commands().back(), "QUIT");
}

TEST(FileSystemFtp, FailedLoginNamesUserAndHostButNeverThePassword)
{
    FtpServer server;
    fstest::LogCapture log;
    FileSystemFtp fs;
    ErrorValue ev = fs.openUrl(server.url("/", "alice:wrongpass@"), false, 0);
    EXPECT_EQ(ev.getMsg(), "Login as user 'alice' to host '" + server.hostPort() + "' failed.");
    EXPECT_FALSE(fs.isOpen());
    EXPECT_EQ(log.text().find("wrongpass"), std::string::npos);
    ASSERT_FALSE(fs.openUrl(server.url("/", "alice:s3cret@"), false, 0).isError());
    EXPECT_EQ(log.text().find("s3cret"), std::string::npos);

    FileSystemFtp none;
    EXPECT_EQ(none.openUrl("ftp://127.0.0.1:1/", false, 0).getMsg(), "Cannot connect to host '127.0.0.1:1'");
    EXPECT_EQ(none.changeDir("/x").getMsg(), "There is no ftp connection open.");
    EXPECT_EQ(none.openUrl(server.url("/no/such/dir"), false, 0).getMsg(),
              "Cannot change into directory '/no/such/dir'");
    EXPECT_FALSE(none.isOpen());
}

// The data connection goes to the server we talk to, whatever address PASV names.
TEST(FileSystemFtp, PassiveDataConnectionUsesTheControlPeer)
{
    FtpServer server({"--masquerade", "127.0.0.2"});
    FileSystemFtp fs;
    ASSERT_FALSE(fs.openUrl(server.url("/"), false, 0644).isError());
    ASSERT_FALSE(fs.fileOpen("m", FileSystem::WriteMode, 0644).isError());
    ErrorValue ev = fs.fileWrite("masq", 0, 4);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    EXPECT_EQ(fstest::readFile(server.rootPath("m")), "masq");
}

TEST(FileSystemFtp, BufferedAccessorThroughTheUrlFileSystem)
{
    FtpServer server;
    const std::string frame = fstest::pattern(2048 * 1556 * 4 / 8, 30);
    FileSystemUrl fs;
    ASSERT_FALSE(fs.openUrl(server.url("/renders/seq"), true, 0755).isError());
    EXPECT_EQ(fs.kind(), FileSystemUrl::FtpKind);
    {
        ManagedBufferedMemBlockFileAccessor acc(&fs);
        ASSERT_FALSE(acc.open("f.dpx", 0, true, FileSystem::WriteMode, 0644).isError());
        void* block = nullptr;
        ASSERT_FALSE(acc.fileGetBlock(block, 0, static_cast<int>(frame.size())).isError());
        memcpy(block, frame.data(), frame.size());
        acc.fileReleaseBlock();
        ErrorValue ev = acc.close();
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
    }
    EXPECT_TRUE(fstest::readFile(server.rootPath("renders/seq/f.dpx")) == frame);
    EXPECT_TRUE(fs.exists("/renders/seq/f.dpx"));

    ManagedBufferedMemBlockFileAccessor acc(&fs);
    ASSERT_FALSE(acc.open("f.dpx", static_cast<int>(frame.size()), false, FileSystem::ReadMode, 0).isError());
    void* block = nullptr;
    ASSERT_FALSE(acc.fileGetBlock(block, 100, 1000).isError());
    EXPECT_TRUE(std::string(static_cast<char*>(block), 1000) == frame.substr(100, 1000));
    acc.fileReleaseBlock();
    EXPECT_FALSE(acc.close().isError());

    // The copy of an FTP URL file system shares its connection.
    FileSystemUrl copy(fs);
    fs.closeUrl();
    auto* ftp = dynamic_cast<FileSystemFtp*>(copy.heldFileSystem());
    ASSERT_NE(ftp, nullptr);
    EXPECT_FALSE(ftp->isOpen());
}
