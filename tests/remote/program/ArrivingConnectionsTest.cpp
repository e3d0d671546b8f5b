// The program started with "-rc", its port reached as clients reach it over HTTP on 127.0.0.1:
// a client that asks for "100 Continue" is sent one.
#include "tests/remote/support/ProgramAtWork.h"
#include "tests/remote/support/RawClients.h"

#include <gtest/gtest.h>

using namespace programtest;
using rawclients::envelope;
using rawclients::RawConnection;

namespace
{
bool answersVersion(const std::string& answer)
{
    return answer.compare(0, 17, "HTTP/1.1 200 OK\r\n") == 0 && answer.find("getVersionResponse") != std::string::npos;
}
} // namespace

using ArrivingConnections = ProgramTest;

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
