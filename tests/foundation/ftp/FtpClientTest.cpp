#include "foundation/ftp_io/ftplib.h"

#include "FtpTestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdarg>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>

using ftptest::FtpServer;
using Strings = std::vector<std::string>;

namespace
{
std::string debugText;
std::string errorText;

// A log hook that appends each line to *Text.
template <std::string* Text>
bool captureInto(char const* format, ...)
{
    char buf[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    *Text += buf;
    return true;
}

// Hooks that capture for one test and are put back afterwards.
struct HookCapture
{
    HookCapture()
    {
        debugText.clear();
        errorText.clear();
        ftp_io::FtpSetDebugLogger(captureInto<&debugText>);
        ftp_io::FtpSetErrorLogger(captureInto<&errorText>);
    }
    ~HookCapture()
    {
        ftp_io::FtpSetDebugLogger(ftp_io::ftplibLogStdout);
        ftp_io::FtpSetErrorLogger(ftp_io::ftplibLogStdout);
    }
};

ftp_io::NetBuf* login(const FtpServer& server, const char* user = "alice", const char* pass = "s3cret")
{
    ftp_io::NetBuf* control = nullptr;
    EXPECT_EQ(ftp_io::FtpConnect(server.hostPort().c_str(), &control), 1);
    if (control)
    {
        EXPECT_EQ(ftp_io::FtpLogin(user, pass, control), 1);
    }
    return control;
}

// A scripted peer for replies that a real server does not give: greets, then
// answers each command line with the next reply of the script.
class ScriptedPeer
{
public:
    explicit ScriptedPeer(std::vector<std::string> replies, bool hangUp = false)
        : m_replies(std::move(replies)), m_hangUp(hangUp)
    {
        m_listen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sin{};
        sin.sin_family = AF_INET;
        sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listen, reinterpret_cast<sockaddr*>(&sin), sizeof(sin));
        socklen_t l = sizeof(sin);
        getsockname(m_listen, reinterpret_cast<sockaddr*>(&sin), &l);
        m_port = ntohs(sin.sin_port);
        listen(m_listen, 1);
        m_thread = std::thread([this] { serve(); });
    }
    ~ScriptedPeer()
    {
        shutdown(m_listen, SHUT_RDWR);
        close(m_listen);
        m_thread.join();
    }
    std::string hostPort() const { return "127.0.0.1:" + std::to_string(m_port); }
    Strings received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        int s = accept(m_listen, nullptr, nullptr);
        if (s < 0)
            return;
        std::string line;
        for (size_t i = 0; i < m_replies.size(); ++i)
        {
            if (i > 0)
            {
                line.clear();
                char c;
                while (recv(s, &c, 1, 0) == 1 && c != '\n')
                    if (c != '\r')
                        line += c;
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back(line);
            }
            send(s, m_replies[i].data(), m_replies[i].size(), MSG_NOSIGNAL);
        }
        char c;
        while (!m_hangUp && recv(s, &c, 1, 0) == 1)
        {
        }
        close(s);
    }

    std::vector<std::string> m_replies;
    bool m_hangUp;
    int m_listen;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    Strings m_received;
};
} // namespace

TEST(FtpClient, DebugHookSeesCommandsAndRepliesButNeverThePassword)
{
    FtpServer server;
    HookCapture hooks;
    EXPECT_EQ(ftp_io::ftplib_debug, 3);
    ftp_io::NetBuf* control = login(server);
    ASSERT_NE(control, nullptr);
    EXPECT_NE(debugText.find("USER alice\n"), std::string::npos);
    EXPECT_NE(debugText.find("331 "), std::string::npos);
    EXPECT_NE(debugText.find("PASS"), std::string::npos);
    EXPECT_NE(debugText.find("230 "), std::string::npos);
    EXPECT_EQ(debugText.find("s3cret"), std::string::npos);

    char buf[256];
    EXPECT_EQ(ftp_io::FtpPwd(buf, sizeof(buf), control), 1);
    EXPECT_STREQ(buf, "/");
    EXPECT_EQ(ftp_io::FtpSysType(buf, sizeof(buf), control), 1);
    EXPECT_STREQ(buf, "UNIX");
    EXPECT_EQ(ftp_io::FtpQuit(control), 1);
}

TEST(FtpClient, RefusedCommandReachesTheErrorHook)
{
    FtpServer server;
    HookCapture hooks;
    ftp_io::NetBuf* control = login(server);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ftp_io::FtpChdir("/missing", control), 0);
    EXPECT_EQ(errorText.substr(0, 4), "550 ");
    EXPECT_EQ(std::string(ftp_io::FtpLastResponse(control)), errorText);
    errorText.clear();
    EXPECT_EQ(ftp_io::FtpRmdir("/missing", control, false), 0);
    EXPECT_NE(errorText.find("Command 'XRMD /missing' failed.\n"), std::string::npos);
    EXPECT_EQ(ftp_io::FtpLastResponse(nullptr), nullptr);
    ftp_io::FtpQuit(control);
}

TEST(FtpClient, CommandLengthLimits)
{
    FtpServer server;
    HookCapture hooks;
    ftp_io::NetBuf* control = login(server);
    ASSERT_NE(control, nullptr);
    size_t mark = server.commands().size();
    EXPECT_EQ(ftp_io::FtpChdir(std::string(250, 'a').c_str(), control), 0);
    EXPECT_EQ(server.commandsSince(mark).size(), 0u);
    EXPECT_EQ(ftp_io::FtpChdir(std::string(249, 'a').c_str(), control), 0);
    EXPECT_EQ(server.commandsSince(mark), Strings{"CWD " + std::string(249, 'a')});
    // CR or LF inside a command is never sent.
    mark = server.commands().size();
    EXPECT_EQ(ftp_io::FtpMkdir("x\r\nDELE y", control), 0);
    EXPECT_EQ(ftp_io::FtpDelete("x\nRMD y", control), 0);
    EXPECT_EQ(server.commandsSince(mark).size(), 0u);
    ftp_io::FtpQuit(control);
}

TEST(FtpClient, TransfersInPassiveAndActiveModeAndFileQueries)
{
    FtpServer server;
    fstest::TempDir local;
    const std::string content = fstest::pattern(300000, 40);
    fstest::writeFile(local / "up", content);
    fstest::writeFile(local / "text", "one\ntwo\n");
    HookCapture hooks;
    ftp_io::NetBuf* control = login(server);
    ASSERT_NE(control, nullptr);

    EXPECT_EQ(ftp_io::FtpPut((local / "up").c_str(), "up.bin", 'I', control), 1);
    EXPECT_TRUE(fstest::readFile(server.rootPath("up.bin")) == content);
    EXPECT_EQ(ftp_io::FtpPut((local / "text").c_str(), "text.txt", 'A', control), 1);
    EXPECT_EQ(fstest::readFile(server.rootPath("text.txt")), "one\ntwo\n");

    int size = 0;
    EXPECT_EQ(ftp_io::FtpSize("up.bin", &size, 'I', control), 1);
    EXPECT_EQ(size, static_cast<int>(content.size()));
    char date[32] = {0};
    EXPECT_EQ(ftp_io::FtpModDate("up.bin", date, sizeof(date) - 1, control), 1);
    EXPECT_EQ(std::string(date).size(), 15u); // YYYYMMDDhhmmss and LF
    EXPECT_EQ(ftp_io::FtpRename("up.bin", "moved.bin", control), 1);

    EXPECT_EQ(ftp_io::FtpOptions(ftp_io::FTPLIB_CONNMODE, 3, control), 0);
    EXPECT_EQ(ftp_io::FtpOptions(ftp_io::FTPLIB_CONNMODE, ftp_io::FTPLIB_PORT, control), 1);
    size_t mark = server.commands().size();
    EXPECT_EQ(ftp_io::FtpGet((local / "down").c_str(), "moved.bin", 'I', control), 1);
    EXPECT_TRUE(fstest::readFile(local / "down") == content);
    EXPECT_TRUE(server.commandsSince(mark).at(1).compare(0, 5, "PORT ") == 0);
    EXPECT_EQ(ftp_io::FtpNlst((local / "list").c_str(), "/", control), 1);
    std::string list = fstest::readFile(local / "list");
    EXPECT_NE(list.find("moved.bin\n"), std::string::npos);
    EXPECT_NE(list.find("text.txt\n"), std::string::npos);

    EXPECT_EQ(ftp_io::FtpOptions(ftp_io::FTPLIB_CONNMODE, ftp_io::FTPLIB_PASSIVE, control), 1);
    ftp_io::NetBuf* data = nullptr;
    ASSERT_EQ(ftp_io::FtpAccess("moved.bin", ftp_io::FTPLIB_FILE_READ, 'I', control, &data), 1);
    std::string got;
    char buf[65536];
    int n;
    while ((n = ftp_io::FtpRead(buf, sizeof(buf), data)) > 0)
        got.append(buf, n);
    EXPECT_EQ(ftp_io::FtpClose(data), 1);
    EXPECT_TRUE(got == content);
    ftp_io::FtpQuit(control);
}

TEST(FtpClient, AccessRefusals)
{
    FtpServer server;
    HookCapture hooks;
    ftp_io::NetBuf* control = login(server);
    ASSERT_NE(control, nullptr);
    ftp_io::NetBuf* data = nullptr;
    size_t mark = server.commands().size();
    EXPECT_EQ(ftp_io::FtpAccess(nullptr, ftp_io::FTPLIB_FILE_READ, 'I', control, &data), 0);
    EXPECT_STREQ(ftp_io::FtpLastResponse(control), "Missing path argument for file transfer\n");
    EXPECT_EQ(server.commandsSince(mark).size(), 0u);
    EXPECT_EQ(ftp_io::FtpAccess("x", 9, 'I', control, &data), 0);
    EXPECT_STREQ(ftp_io::FtpLastResponse(control), "Invalid open type 9\n");
    EXPECT_EQ(server.commandsSince(mark), Strings{"TYPE I"});
    EXPECT_EQ(ftp_io::FtpAccess("missing", ftp_io::FTPLIB_FILE_READ, 'I', control, &data), 0);
    EXPECT_EQ(data, nullptr);
    ftp_io::FtpQuit(control);
}

TEST(FtpClient, MultiLineGreetingIsReadToItsLastLine)
{
    FtpServer server({"--long-banner"});
    HookCapture hooks;
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(server.hostPort().c_str(), &control), 1);
    EXPECT_NE(debugText.find("220-Tintwerk test server"), std::string::npos);
    EXPECT_EQ(std::string(ftp_io::FtpLastResponse(control)).substr(0, 4), "220 ");
    EXPECT_EQ(ftp_io::FtpLogin("alice", "s3cret", control), 1);
    ftp_io::FtpQuit(control);
}

TEST(FtpClient, ScriptedReplies)
{
    HookCapture hooks;
    {
        // A server that needs no password.
        ScriptedPeer peer({"220 hi\r\n", "230 welcome\r\n", "221 bye\r\n"});
        ftp_io::NetBuf* control = nullptr;
        ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
        EXPECT_EQ(ftp_io::FtpLogin("u", "p", control), 1);
        EXPECT_EQ(ftp_io::FtpQuit(control), 1);
        EXPECT_EQ(peer.received(), (Strings{"USER u", "QUIT"}));
    }
    {
        // PASV without an address: no transfer command is sent.
        ScriptedPeer peer(
            {"220-first\r\n220-second\r\n220 last\r\n", "200 type\r\n", "227 nothing here\r\n", "221 bye\r\n"});
        ftp_io::NetBuf* control = nullptr;
        ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
        EXPECT_STREQ(ftp_io::FtpLastResponse(control), "220 last\n");
        ftp_io::NetBuf* data = nullptr;
        EXPECT_EQ(ftp_io::FtpAccess("f", ftp_io::FTPLIB_FILE_READ, 'I', control, &data), 0);
        ftp_io::FtpQuit(control);
        EXPECT_EQ(peer.received(), (Strings{"TYPE I", "PASV", "QUIT"}));
    }
    {
        // PWD without a quoted directory fails; a refused greeting fails the connect.
        ScriptedPeer peer({"220 hi\r\n", "257 no quotes\r\n", "221 bye\r\n"});
        ftp_io::NetBuf* control = nullptr;
        ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
        char buf[64];
        EXPECT_EQ(ftp_io::FtpPwd(buf, sizeof(buf), control), 0);
        ftp_io::FtpQuit(control);
    }
    {
        ScriptedPeer peer({"421 go away\r\n"});
        ftp_io::NetBuf* control = nullptr;
        EXPECT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 0);
        EXPECT_EQ(control, nullptr);
        EXPECT_NE(errorText.find("421 go away\n"), std::string::npos);
    }
}

// A server that hangs up makes commands fail; the process is not killed by SIGPIPE.
TEST(FtpClient, PeerThatHangsUpGivesFailuresNotSignals)
{
    HookCapture hooks;
    ScriptedPeer peer({"220 hi\r\n"}, true);
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ftp_io::FtpChdir("/x", control), 0);
    char buf[64];
    EXPECT_EQ(ftp_io::FtpPwd(buf, sizeof(buf), control), 0);
    EXPECT_EQ(ftp_io::FtpQuit(control), 0);
}

// A server that closed the connection is told through the error hook, not with a stale errno
// text on standard error, and the reason stays as the last response.
TEST(FtpClient, ClosedControlConnectionIsReportedThroughTheErrorHook)
{
    HookCapture hooks;
    ScriptedPeer peer({"220 hi\r\n"}, true);
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    errno = EINVAL; // what an earlier call may have left behind
    EXPECT_EQ(ftp_io::FtpChdir("/x", control), 0);
    EXPECT_NE(errorText.find("Control socket read failed: connection closed by the server\n"), std::string::npos)
        << errorText;
    EXPECT_STREQ(ftp_io::FtpLastResponse(control), "Control socket read failed: connection closed by the server\n");
    EXPECT_EQ(ftp_io::FtpQuit(control), 0);
}

// Dates longer than the buffer are cut and terminated; replies shorter than a code and a blank
// give no system type or date.
TEST(FtpClient, ModDateAndSystemTypeKeepToTheirBuffersAndTheReply)
{
    HookCapture hooks;
    ScriptedPeer peer({"220 hi\r\n", "213 20261217021500123456\r\n", "2\r\n", "2\r\n", "215 UNIX Type: L8\r\n",
                       "213 2026\r\n", "221 bye\r\n"});
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
    std::unique_ptr<char[]> date(new char[8]);
    EXPECT_EQ(ftp_io::FtpModDate("f", date.get(), 8, control), 1);
    EXPECT_STREQ(date.get(), "2026121");
    EXPECT_EQ(ftp_io::FtpModDate("f", date.get(), 8, control), 0);
    EXPECT_STREQ(date.get(), "");
    char type[16] = "stale";
    EXPECT_EQ(ftp_io::FtpSysType(type, sizeof(type), control), 0);
    EXPECT_STREQ(type, "");
    EXPECT_EQ(ftp_io::FtpSysType(type, 3, control), 1);
    EXPECT_STREQ(type, "UN");
    EXPECT_EQ(ftp_io::FtpModDate("f", date.get(), 8, control), 1);
    EXPECT_STREQ(date.get(), "2026\n");
    EXPECT_EQ(ftp_io::FtpModDate("f", date.get(), 0, control), 0);
    EXPECT_EQ(ftp_io::FtpQuit(control), 1);
    EXPECT_EQ(peer.received(), (Strings{"MDTM f", "MDTM f", "SYST", "SYST", "MDTM f", "QUIT"}));
}

TEST(FtpClient, InvalidTransferModeFailsAfterTheTypeCommand)
{
    HookCapture hooks;
    ScriptedPeer peer({"220 hi\r\n", "200 type\r\n", "221 bye\r\n"});
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
    ftp_io::NetBuf* data = nullptr;
    EXPECT_EQ(ftp_io::FtpAccess("f", ftp_io::FTPLIB_FILE_READ, 'X', control, &data), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_STREQ(ftp_io::FtpLastResponse(control), "Invalid mode X\n");
    ftp_io::FtpQuit(control);
    EXPECT_EQ(peer.received(), (Strings{"TYPE X", "QUIT"}));
}

// In active mode the client waits 30 seconds for the server's data connection.
TEST(FtpClient, ActiveModeGivesUpWhenTheServerNeverConnects)
{
    HookCapture hooks;
    ScriptedPeer peer({"220 hi\r\n", "200 type\r\n", "200 port\r\n", "150 opening\r\n", "221 bye\r\n"});
    ftp_io::NetBuf* control = nullptr;
    ASSERT_EQ(ftp_io::FtpConnect(peer.hostPort().c_str(), &control), 1);
    ASSERT_EQ(ftp_io::FtpOptions(ftp_io::FTPLIB_CONNMODE, ftp_io::FTPLIB_PORT, control), 1);
    ftp_io::NetBuf* data = nullptr;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ftp_io::FtpAccess("f", ftp_io::FTPLIB_FILE_READ, 'I', control, &data), 0);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(data, nullptr);
    EXPECT_STREQ(ftp_io::FtpLastResponse(control), "timed out waiting for connection");
    EXPECT_GE(waited, 29.0);
    EXPECT_EQ(ftp_io::FtpQuit(control), 1);
    Strings got = peer.received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "TYPE I");
    EXPECT_EQ(got[1].substr(0, 15), "PORT 127,0,0,1,");
    EXPECT_EQ(got[2], "RETR f");
    EXPECT_EQ(got[3], "QUIT");
}
