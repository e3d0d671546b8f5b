// Requests as they arrive, over real sockets on 127.0.0.1 against the real main window: clients
// that send slowly or not at all hold no request thread and lock nobody out, and a request that
// arrives while the program quits is answered that it is shutting down.
#include "tests/remote/support/ServiceAtWork.h"

#include <QDialog>

using namespace servicetest;
using windowtest::ModalScript;

namespace
{
std::function<int(soap*, Answer&)> viewing(const std::string& node, const std::string& port)
{
    return [=](soap* c, Answer&)
    {
        ns__setRenderTargetResponse r;
        return soap_call_ns__setRenderTarget(c, endpoint().c_str(), nullptr, node, port, r);
    };
}

// Made on a thread of its own while this thread keeps the event loop still: nothing waits for it.
Answer askWithoutEvents(int (*call)(soap*, Answer&))
{
    return std::async(std::launch::async, [call] { return callService(call); }).get();
}
} // namespace

// Twelve clients, as many as there are request threads, each in the middle of a request it sends
// one byte a second: a call that answers at once and one that the interface answers are both
// answered while every slow client still holds its connection.
TEST(ArrivingRequests, CallsAreAnsweredBesideTwelveByteASecondClients)
{
    ByteASecondClients slow(service().port(), RemoteControl::requestThreadCount);
    ASSERT_TRUE(slow.connected());
    // By its third byte each has begun its request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.sent() >= 3; }, 30000));
    const Answer version = getVersion();
    const Answer missing = setActiveProcessing("nowhere/beside/slow/clients");
    const bool held = slow.allHeld();
    EXPECT_EQ(SOAP_OK, version.code) << version.fault;
    EXPECT_EQ("Processing '/nowhere/beside/slow/clients' not found.", unescaped(missing.detail));
    EXPECT_TRUE(held) << "answered only once the slow clients had been answered or cut off";
}

// With as many requests waiting behind Load Image's dialog as may, the remaining request threads
// are as many as four slow clients: the calls that answer at once are answered all the same.
TEST(ArrivingRequests, BehindADialogFourByteASecondClientsLeaveTheImmediateCallsAnswered)
{
    selectFirstJob();
    std::vector<std::future<Answer>> waiting;
    Answer version;
    Answer recording;
    bool held = false;
    int stillWaiting = -1;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            for (int i = 0; i < RemoteControl::maxWaitingRequests; ++i)
            {
                const int before = service().waitingRequests();
                waiting.push_back(askLater(viewing("ToneMapNoLook", "out")));
                EXPECT_TRUE(QTest::qWaitFor([&] { return service().waitingRequests() > before; }, 60000));
            }
            ByteASecondClients slow(service().port(), RemoteControl::spareRequestThreads);
            EXPECT_TRUE(slow.connected());
            EXPECT_TRUE(QTest::qWaitFor([&] { return slow.sent() >= 3; }, 30000));
            version = getVersion();
            recording = ask(callIsRecording);
            held = slow.allHeld();
            stillWaiting = service().waitingRequests();
            QDialog* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_TRUE(dialog) << modal->metaObject()->className();
            dialog->reject();
        });
    window().slotLoadImageFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(SOAP_OK, version.code) << version.fault;
    EXPECT_FALSE(version.detail.empty());
    EXPECT_EQ(SOAP_OK, recording.code) << unescaped(recording.detail);
    EXPECT_FALSE(recording.flag);
    EXPECT_TRUE(held) << "answered only once the slow clients had been answered or cut off";
    EXPECT_EQ(RemoteControl::maxWaitingRequests, stillWaiting);
    for (std::future<Answer>& answer : waiting)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return ready(answer); }, 90000));
        const Answer ran = answer.get();
        EXPECT_EQ(SOAP_OK, ran.code) << unescaped(ran.detail);
    }
}

// Connections that send nothing, once as they come and once from a client that opens a new one for
// each that the service closes: a real client is served each time it calls.
TEST(ArrivingRequests, ARealClientIsServedBesideACrowdOfSilentConnections)
{
    struct Case
    {
        const char* what;
        int count;
        bool reopening;
    };
    const Case cases[] = {{"seventy silent connections", 70, false}, {"sixty-six kept open", 66, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SilentCrowd crowd(service().port(), c.count, c.reopening);
        ASSERT_TRUE(crowd.connected());
        for (int i = 0; i < 10; ++i)
        {
            const Answer version = getVersion();
            EXPECT_EQ(SOAP_OK, version.code) << "call " << i << ": " << version.fault;
        }
        const Answer missing = setActiveProcessing("nowhere/beside/the/crowd");
        EXPECT_EQ("Processing '/nowhere/beside/the/crowd' not found.", unescaped(missing.detail));
    }
    expectServiceAnswers();
}

// Four requests of the largest size, which their clients have not sent whole, hold the budget of
// request bytes: a large request that then finds no room to be read is answered busy, not left
// unread until it is closed.
TEST(ArrivingRequests, ALargeRequestThatFindsNoRoomIsAnsweredBusy)
{
    const size_t holderBody = RemoteControl::maxRequestBytes - 256;
    const std::string holder = httpPost(std::string(holderBody, 'x'));
    ASSERT_LE(holder.size(), RemoteControl::maxRequestBytes);
    const size_t holders = RemoteControl::maxHeldRequestBytes / (holder.size() - RemoteControl::smallRequestBytes);
    ASSERT_EQ(4u, holders);
    std::vector<std::unique_ptr<RawConnection>> holding;
    for (size_t i = 0; i < holders; ++i)
    {
        holding.emplace_back(new RawConnection(service().port()));
        ASSERT_TRUE(holding.back()->connected);
        // All but the last byte.
        ASSERT_EQ(static_cast<ssize_t>(holder.size() - 1),
                  ::send(holding.back()->fd, holder.data(), holder.size() - 1, MSG_NOSIGNAL));
    }

    const std::string large = httpPost(envelope("<ns:setProcessingXml><name>large</name><xml>" +
                                                std::string(8u * 1024u * 1024u, 'x') + "</xml></ns:setProcessingXml>"));
    RawConnection client(service().port());
    ASSERT_TRUE(client.connected);
    // The client sends while it waits for the answer, as a client does; the service stops reading.
    std::thread sender([&] { client.send(large); });
    bool closed = false;
    const std::string answer = whileServing([&] { return client.receive(60000, closed); });
    ::shutdown(client.fd, SHUT_RDWR);
    sender.join();
    holding.clear();
    EXPECT_EQ(0u, answer.find("HTTP/1.1 500 ")) << answer.substr(0, 300);
    EXPECT_NE(std::string::npos, answer.find("<detail>busy: ")) << answer.substr(0, 300);
    EXPECT_TRUE(closed);
    expectServiceAnswers();
}

// From the moment the window's close begins until it is known whether the window stays, a request
// is answered that the program is shutting down, whether it was sent whole during the close or
// begun before it; no request thread and no interface is needed for that answer.
TEST(ArrivingRequests, ARequestDuringAQuitIsAnsweredThatTheProgramIsShuttingDown)
{
    const std::string request = httpPost(envelope("<ns:getVersion/>"));
    for (const bool begunBefore : {false, true})
    {
        SCOPED_TRACE(begunBefore ? "begun before the quit" : "sent during the quit");
        RawConnection early(service().port());
        ASSERT_TRUE(early.connected);
        if (begunBefore)
            early.send(request.substr(0, request.size() / 2));
        Answer late;
        std::string earlyAnswer;
        bool closed = false;
        {
            BoxAnswerer nothingExpected([](QMessageBox*) { return false; });
            QCloseEvent event;
            QApplication::sendEvent(&window(), &event);
            EXPECT_TRUE(event.isAccepted());
            ASSERT_TRUE(service().shuttingDown());
            late = askWithoutEvents(callVersion);
            early.send(begunBefore ? request.substr(request.size() / 2) : request);
            earlyAnswer = early.receive(15000, closed);
        }
        // The close has left the window up: the service serves again.
        QCoreApplication::sendPostedEvents(&service(), QEvent::MetaCall);
        EXPECT_FALSE(service().shuttingDown());

        EXPECT_EQ(SOAP_SVR_FAULT, late.code) << late.detail;
        EXPECT_EQ("Application is shutting down.", unescaped(late.detail));
        EXPECT_TRUE(closed);
        EXPECT_EQ(0u, earlyAnswer.find("HTTP/1.1 500 ")) << earlyAnswer;
        EXPECT_NE(std::string::npos, earlyAnswer.find("<detail>Application is shutting down.</detail>")) << earlyAnswer;
        expectServiceAnswers();
    }
}
