// The program started with "-rc", its port reached as clients reach it over HTTP on 127.0.0.1:
// a client that speaks soon after it connects is served however many silent sockets other
// programs keep open, also where the program may read only a few at once, a request that does not say its length is answered 411 at once, a client
// that asks for "100 Continue" is sent one, and a client gone before the program took its
// connection is logged as such. Where the program may open only a few files, a crowd of
// reconnecting silent sockets leaves every client an HTTP answer, the log a few lines and the
// window free to serve.
#include "tests/remote/support/ProgramAtWork.h"
#include "tests/remote/support/RawClients.h"
#include "remote/RemoteControl.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>

using namespace programtest;
using rawclients::envelope;
using rawclients::httpPost;
using rawclients::RawConnection;
using rawclients::SilentCrowd;

namespace
{
const std::string versionRequest = httpPost(envelope("<ns:getVersion/>"));

bool answersVersion(const std::string& answer)
{
    return answer.compare(0, 17, "HTTP/1.1 200 OK\r\n") == 0 && answer.find("getVersionResponse") != std::string::npos;
}

// Whether the answer is the fault that the service is busy.
bool answersBusy(const std::string& answer)
{
    return answer.compare(0, 9, "HTTP/1.1 ") == 0 && answer.find("<detail>busy: ") != std::string::npos;
}

// Whether every thread of the process has stopped.
bool stopped(pid_t pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads)
    {
        QFile stat(tasks.filePath(thread + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The state follows the command name in parentheses.
        const QByteArray text = stat.readAll();
        const int at = text.lastIndexOf(')');
        if (at < 0 || at + 2 >= text.size() || (text[at + 2] != 'T' && text[at + 2] != 't'))
            return false;
    }
    return !threads.isEmpty();
}

// The log of the program once it holds the text, or as it is after a long while.
QByteArray logHolding(const Program& program, const QByteArray& text)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray log = program.log();
    while (!log.contains(text) && timer.elapsed() < 30000)
    {
        QThread::msleep(50);
        log = program.log();
    }
    return log;
}
} // namespace

using ArrivingConnections = ProgramTest;

// Sockets that never send and reconnect as soon as the program closes them, more than it once read
// at a time and then hundreds: a client that connects, waits a little and sends is answered.
TEST_F(ArrivingConnections, AClientSpeakingSoonAfterItConnectsIsServedBesideReconnectingSilentSockets)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    for (const int crowdSize : {66, 300})
    {
        SilentCrowd crowd(program.port, crowdSize, true);
        ASSERT_TRUE(crowd.connected()) << crowdSize;
        // The program closes silent sockets, to make room or because they said nothing: from then
        // on the crowd keeps coming back.
        QElapsedTimer warming;
        warming.start();
        while (crowd.closedByService() == 0 && warming.elapsed() < 30000)
            QThread::msleep(10);
        ASSERT_GT(crowd.closedByService(), 0) << crowdSize;
        for (const int waitMs : {20, 500})
        {
            int answered = 0;
            std::string unanswered;
            const int calls = 5;
            for (int i = 0; i < calls; ++i)
            {
                RawConnection client(program.port);
                ASSERT_TRUE(client.connected);
                std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
                client.send(versionRequest);
                bool closed = false;
                const std::string answer = client.receive(60000, closed);
                if (answersVersion(answer) && closed)
                    ++answered;
                else
                    unanswered = answer.empty() ? "(closed without an answer)" : answer;
            }
            EXPECT_EQ(calls, answered) << "beside " << crowdSize << " sockets, sending " << waitMs
                                       << " ms after connecting: " << unanswered;
        }
    }
    EXPECT_TRUE(program.terminate());
}

// At a descriptor limit that lets the program read only so many connections at once, connections
// that have begun a request and stopped fill them. A client connects, and as many new silent
// sockets follow it at once: they make room by closing those that stopped, never the young client,
// which is answered when it speaks, nor one of them; the last of them finds no room and is answered
// busy. (A silent socket may be closed for its silence 2 s after it came, which on a loaded
// machine can be before the count.)
TEST_F(ArrivingConnections, AtItsLimitTheProgramNeverClosesAYoungConnectionToMakeRoom)
{
    const int readAtOnce = 64;
    Program program(home.path());
    ASSERT_TRUE(program.start(Halvaron::RemoteControl::reservedDescriptors + readAtOnce))
        << program.process.readAllStandardError().toStdString();
    std::vector<std::unique_ptr<RawConnection>> stopped;
    for (int i = 0; i < readAtOnce; ++i)
    {
        stopped.emplace_back(new RawConnection(program.port));
        ASSERT_TRUE(stopped.back()->connected) << i;
        stopped.back()->send(versionRequest.substr(0, 20));
    }
    // Older than a young connection, and well inside their time to send the rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    RawConnection client(program.port);
    ASSERT_TRUE(client.connected);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    QElapsedTimer sinceTheCrowd;
    sinceTheCrowd.start();
    for (int i = 0; i < readAtOnce; ++i)
    {
        crowd.emplace_back(new RawConnection(program.port));
        ASSERT_TRUE(crowd.back()->connected) << i;
    }
    const auto closedOf = [](const std::vector<std::unique_ptr<RawConnection>>& connections)
    {
        int closed = 0;
        for (const auto& connection : connections)
            closed += rawclients::heardFrom(connection->fd) ? 1 : 0;
        return closed;
    };
    // The client speaks once the program has taken the crowd in.
    QElapsedTimer taking;
    taking.start();
    while (closedOf(crowd) == 0 && !rawclients::heardFrom(client.fd) && taking.elapsed() < 30000)
        QThread::msleep(10);
    client.send(versionRequest);
    bool closed = false;
    const std::string answer = client.receive(60000, closed);
    EXPECT_TRUE(answersVersion(answer)) << (answer.empty() ? "(closed without an answer)" : answer);
    EXPECT_EQ(readAtOnce, closedOf(stopped));
    const bool silenceMayHaveEnded = sinceTheCrowd.elapsed() >= 1000 * Halvaron::RemoteControl::idleTimeoutSeconds;
    int refused = 0, closedSilently = 0;
    for (const auto& connection : crowd)
    {
        if (!rawclients::heardFrom(connection->fd))
            continue;
        char sent[4096];
        const ssize_t n = ::recv(connection->fd, sent, sizeof(sent), MSG_DONTWAIT | MSG_PEEK);
        if (n > 0 && std::string(sent, static_cast<size_t>(n)).find("busy: too many connections at once.") !=
                         std::string::npos)
            ++refused;
        else
            ++closedSilently;
    }
    EXPECT_EQ(1, refused);
    if (!silenceMayHaveEnded)
    {
        EXPECT_EQ(0, closedSilently) << "a young connection was closed to make room";
    }
    EXPECT_TRUE(program.terminate());
}

// A POST that says neither its Content-Length nor that it is chunked, from a client that keeps the
// connection open and waits: it is answered 411 and closed, without waiting for more.
TEST_F(ArrivingConnections, APostWithoutItsLengthIsAnsweredLengthRequired)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    RawConnection client(program.port);
    ASSERT_TRUE(client.connected);
    client.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n\r\n" +
                envelope("<ns:getVersion/>"));
    bool closed = false;
    const std::string answer = client.receive(60000, closed);
    EXPECT_EQ(0u, answer.find("HTTP/1.1 411 Length Required\r\n")) << answer;
    EXPECT_TRUE(closed);
    // The program serves on.
    std::string version;
    EXPECT_EQ(SOAP_OK, askVersion(program.port, version));
    EXPECT_TRUE(program.terminate());
}

// A client that waits for "100 Continue" before it sends its body gets exactly one, and then the
// answer.
TEST_F(ArrivingConnections, AClientThatExpectsContinueIsSentOne)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    const std::string body = envelope("<ns:getVersion/>");
    RawConnection client(program.port);
    ASSERT_TRUE(client.connected);
    client.send("POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nExpect: 100-continue\r\nConnection: close\r\n\r\n");
    const std::string asked = client.receiveUntil("\r\n\r\n", 60000);
    EXPECT_EQ("HTTP/1.1 100 Continue\r\n\r\n", asked);
    client.send(body);
    bool closed = false;
    const std::string answer = asked + client.receive(60000, closed);
    EXPECT_TRUE(closed);
    size_t continues = 0;
    for (size_t at = answer.find("100 Continue"); at != std::string::npos; at = answer.find("100 Continue", at + 1))
        ++continues;
    EXPECT_EQ(1u, continues) << answer;
    EXPECT_TRUE(answersVersion(answer.substr(asked.size()))) << answer;
    EXPECT_TRUE(program.terminate());
}

// A client that connects while the program is held, and resets its connection before the program
// takes it: the log says so, and refuses nobody.
TEST_F(ArrivingConnections, AConnectionResetBeforeItIsAcceptedIsLoggedAsSuch)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    const pid_t pid = static_cast<pid_t>(program.process.processId());
    ASSERT_EQ(0, ::kill(pid, SIGSTOP));
    QElapsedTimer stopping;
    stopping.start();
    while (!stopped(pid) && stopping.elapsed() < 30000)
        QThread::msleep(10);
    ASSERT_TRUE(stopped(pid));
    {
        // The system completes the connection while the program does not run.
        RawConnection client(program.port);
        EXPECT_TRUE(client.connected);
        const linger reset{1, 0};
        ::setsockopt(client.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    }
    ASSERT_EQ(0, ::kill(pid, SIGCONT));
    const QByteArray told = "RemoteControl - [Server] A connection was reset by its client before it was accepted";
    const QByteArray log = logHolding(program, told);
    EXPECT_TRUE(log.contains(told)) << log.toStdString();
    EXPECT_FALSE(log.contains("Refused connection")) << log.toStdString();
    std::string version;
    EXPECT_EQ(SOAP_OK, askVersion(program.port, version));
    EXPECT_TRUE(program.terminate());
}

// Under a limit of 64 descriptors, beside 300 sockets that never send and reconnect as soon as the
// program closes them: each of 100 clients that send at once reads an HTTP answer, the version or
// the busy fault; the log grows by a few lines, not by one a connection; and the window keeps up,
// so that a box asked for right after the crowd has gone is shown within the request limit of
// 5 s, and SIGTERM answers it that the program is shutting down.
TEST_F(ArrivingConnections, AtALowDescriptorLimitEveryClientIsAnsweredAndTheLogAndTheWindowKeepUp)
{
    {
        QSettings settings(home.path() + QStringLiteral("/config/KIVO/KIVO Tint Werk beta.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("RemoteControl/requestTimeoutSeconds"), 5);
    }
    Program program(home.path());
    ASSERT_TRUE(program.start(64)) << program.process.readAllStandardError().toStdString();
    const QString logFile = program.find(QStringLiteral("KIVOTintwerk.log"));
    ASSERT_FALSE(logFile.isEmpty());
    const qint64 logBefore = QFileInfo(logFile).size();
    {
        SilentCrowd crowd(program.port, 300, true);
        ASSERT_TRUE(crowd.connected());
        // Long enough a flood for tens of thousands of refusals.
        QElapsedTimer flooding;
        flooding.start();
        while (crowd.closedByService() < 20000 && flooding.elapsed() < 60000)
            QThread::msleep(10);
        ASSERT_GT(crowd.closedByService(), 0);

        const int clients = 100;
        std::vector<std::unique_ptr<RawConnection>> calls;
        for (int i = 0; i < clients; ++i)
        {
            calls.emplace_back(new RawConnection(program.port));
            ASSERT_TRUE(calls.back()->connected) << i;
        }
        for (const auto& call : calls)
            call->send(versionRequest);
        int versions = 0;
        int busy = 0;
        std::string unanswered;
        for (const auto& call : calls)
        {
            bool closed = false;
            const std::string answer = call->receive(60000, closed);
            versions += answersVersion(answer) ? 1 : 0;
            busy += answersBusy(answer) ? 1 : 0;
            if (!answersVersion(answer) && !answersBusy(answer))
                unanswered = answer.empty() ? "(closed without an answer)" : answer;
        }
        EXPECT_EQ(clients, versions + busy) << versions << " versions, " << busy << " busy: " << unanswered;
    }
    const qint64 logGrowth = QFileInfo(logFile).size() - logBefore;
    EXPECT_LT(logGrowth, 64 * 1024) << program.log().right(4096).toStdString();

    // The crowd has gone once a call finds room again.
    std::string version;
    for (int attempt = 0; attempt < 100 && askVersion(program.port, version) != SOAP_OK; ++attempt)
        QThread::msleep(100);
    // One client's box is on the screen at a time, so one box tells whether the window keeps up.
    // A box that does not come before its request gives up is answered busy, below.
    std::vector<std::string> titles{"After the crowd"};
    std::vector<std::future<Reply>> boxes;
    boxes.push_back(pendingMessageBox(program, titles.back()));
    testsupport::waitForProcessWindow(program.process, QByteArray::fromStdString(titles.back()), 30000);
    EXPECT_TRUE(program.terminate()) << program.process.exitCode();
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const Reply reply = boxes[i].get();
        EXPECT_EQ(SOAP_SVR_FAULT, reply.code) << titles[i];
        EXPECT_EQ("Application is shutting down.", reply.detail) << titles[i];
    }
}
