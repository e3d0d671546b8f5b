// Requests that wait for the window beside those that answer at once, over real sockets on
// 127.0.0.1 against the real main window: waiting requests never take the threads the immediate
// calls need, a full service answers busy instead of closing the connection, and a close of the
// window answers the waiting requests that the program is shutting down instead of running them.
#include "tests/remote/support/ServiceAtWork.h"

#include "remote/quillServerThread.h"

#include <QDialog>

using namespace servicetest;
using windowtest::ModalScript;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

Answer answerOf(std::future<Answer>& answer)
{
    EXPECT_TRUE(answer.valid());
    if (!answer.valid())
        return Answer();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready(answer); }, 90000));
    return answer.get();
}

std::function<int(soap*, Answer&)> renderTarget(const std::string& node, const std::string& port)
{
    return [=](soap* c, Answer&)
    {
        ns__setRenderTargetResponse r;
        return soap_call_ns__setRenderTarget(c, endpoint().c_str(), nullptr, node, port, r);
    };
}

int callVersion(soap* c, Answer& a)
{
    ns__getVersionResponse r;
    const int code = soap_call_ns__getVersion(c, endpoint().c_str(), nullptr, r);
    a.detail = r.version.application;
    return code;
}

int callIsRecording(soap* c, Answer& a)
{
    ns__isRecordingResponse r;
    r.currentFrame = -1;
    const int code = soap_call_ns__isRecording(c, endpoint().c_str(), nullptr, r);
    a.flag = r.isRecording;
    a.frame = r.currentFrame;
    return code;
}

int callStart(soap* c, Answer&)
{
    ns__startResponse r;
    return soap_call_ns__start(c, endpoint().c_str(), nullptr, r);
}

int callStop(soap* c, Answer&)
{
    ns__stopResponse r;
    return soap_call_ns__stop(c, endpoint().c_str(), nullptr, r);
}

// Requests sent while a dialog of the window is open, each until the interface holds it back.
struct Held
{
    void send(const std::function<int(soap*, Answer&)>& call)
    {
        const int before = service().waitingRequests();
        answers.push_back(askLater(call));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return service().waitingRequests() > before || ready(answers.back()); }, 60000));
        EXPECT_FALSE(ready(answers.back())) << "answered instead of held back";
    }
    int answered() const
    {
        int count = 0;
        for (const std::future<Answer>& answer : answers)
            count += ready(answer) ? 1 : 0;
        return count;
    }
    std::vector<std::future<Answer>> answers;
};

int currentProcessing()
{
    return window().imagePump()->currentProcessingId();
}

// Waits for the service's state with the interface thread kept still, so that nothing waiting
// for it is answered meanwhile; false if it never comes (a request timed out instead).
bool withoutEvents(const std::function<bool()>& reached)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(RemoteControl::requestTimeoutSeconds);
    while (!reached())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void rejectDialog(QWidget* modal)
{
    QDialog* dialog = qobject_cast<QDialog*>(modal);
    ASSERT_TRUE(dialog) << modal->metaObject()->className();
    dialog->reject();
}

// Takes every request thread and fills the queue behind them with isRecording calls, which the
// interface thread answers once it runs again; false when that state is never reached.
bool fillService(std::vector<std::future<Answer>>& held)
{
    // The interface thread does not run meanwhile, so each isRecording holds its thread. The threads
    // are taken first and the queue filled after, so that none of these finds the queue full while
    // the threads are still on their way to it.
    for (int i = 0; i < RemoteControl::requestThreadCount; ++i)
        held.push_back(askLater(callIsRecording));
    if (!withoutEvents([] { return service().requestsAwaitingAnswer() == RemoteControl::requestThreadCount; }))
        return false;
    quillServerThread* server = service().getServerThread();
    if (!server)
        return false;
    for (int i = 0; i < RemoteControl::maxQueuedConnections; ++i)
        held.push_back(askLater(callIsRecording));
    return withoutEvents([server] { return server->queuedConnections() == RemoteControl::maxQueuedConnections; });
}
} // namespace

// Four requests held back by the Load Image dialog, then the calls that answer at once: each is
// answered while the four still wait, and the four run once the dialog closes.
TEST(WaitingRequests, ImmediateCallsAnswerWhileRequestsWait)
{
    selectFirstJob();
    struct Immediate
    {
        const char* name;
        int (*call)(soap*, Answer&);
    };
    const Immediate immediates[] = {
        {"getVersion", callVersion}, {"isRecording", callIsRecording}, {"start", callStart}, {"stop", callStop}};

    Held held;
    std::vector<Answer> answers;
    int stillHeld = -1;
    int stillWaiting = -1;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            for (int i = 0; i < 4; ++i)
                held.send(renderTarget("ToneMapNoLook", "out"));
            for (const Immediate& immediate : immediates)
            {
                std::future<Answer> answer = askLater(immediate.call);
                answers.push_back(answerOf(answer));
            }
            stillHeld = 4 - held.answered();
            stillWaiting = service().waitingRequests();
            rejectDialog(modal);
        });
    window().slotLoadImageFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(4, stillHeld);
    EXPECT_EQ(4, stillWaiting);
    ASSERT_EQ(std::size(immediates), answers.size());
    for (size_t i = 0; i < answers.size(); ++i)
    {
        SCOPED_TRACE(immediates[i].name);
        EXPECT_EQ(SOAP_OK, answers[i].code) << unescaped(answers[i].detail);
    }
    EXPECT_FALSE(answers[0].detail.empty());
    EXPECT_FALSE(answers[1].flag);
    EXPECT_EQ(0, answers[1].frame);
    for (std::future<Answer>& answer : held.answers)
    {
        const Answer ran = answerOf(answer);
        EXPECT_EQ(SOAP_OK, ran.code) << unescaped(ran.detail);
    }
}

// With as many requests waiting as may, one more is answered busy at once and never runs; those
// waiting run once the dialog closes.
TEST(WaitingRequests, ARequestBeyondTheWaitingOnesIsBusyAtOnce)
{
    const int job = selectFirstJob();
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const int firstStart = currentProcessing();
    ASSERT_EQ(SOAP_OK, setProcessingXml("waiting/never", xmlDocument).code);

    Held held;
    Answer beyond;
    int stillHeld = -1;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            for (int i = 0; i < RemoteControl::maxWaitingRequests; ++i)
                held.send(renderTarget("ToneMapNoLook", "out"));
            std::future<Answer> refused = askLater(activating("waiting/never"));
            beyond = answerOf(refused);
            stillHeld = RemoteControl::maxWaitingRequests - held.answered();
            rejectDialog(modal);
        });
    window().slotLoadLookFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(RemoteControl::maxWaitingRequests, stillHeld);
    EXPECT_EQ(SOAP_SVR_FAULT, beyond.code);
    const std::string detail = unescaped(beyond.detail);
    EXPECT_EQ(0u, detail.find("busy: ")) << detail;
    EXPECT_NE(std::string::npos, detail.find("'Select Look file'")) << detail;
    for (std::future<Answer>& answer : held.answers)
    {
        const Answer ran = answerOf(answer);
        EXPECT_EQ(SOAP_OK, ran.code) << unescaped(ran.detail);
    }
    EXPECT_EQ(firstStart, currentProcessing());
    EXPECT_EQ(firstStart, processingOfJob(job));
}

// Every request thread held and the queue behind them full: the next client reads a busy fault
// instead of a closed connection, and every request before it is answered in the end.
TEST(WaitingRequests, AFullServiceAnswersBusyInsteadOfClosing)
{
    std::vector<std::future<Answer>> held;
    ASSERT_TRUE(fillService(held));

    const Answer beyond = callService(callVersion);
    EXPECT_EQ(SOAP_SVR_FAULT, beyond.code);
    EXPECT_EQ(0u, unescaped(beyond.detail).find("busy: ")) << beyond.code << " " << beyond.detail;
    int answeredMeanwhile = 0;
    for (const std::future<Answer>& answer : held)
        answeredMeanwhile += ready(answer) ? 1 : 0;
    EXPECT_EQ(0, answeredMeanwhile);

    for (std::future<Answer>& answer : held)
    {
        const Answer recording = answerOf(answer);
        EXPECT_EQ(SOAP_OK, recording.code) << unescaped(recording.detail);
        EXPECT_FALSE(recording.flag);
    }
    expectServiceAnswers();
}

// A full service and a client sending its request one byte a second: the next client is answered
// busy while the slow one is still sending, since a busy answer waits for no other client.
TEST(WaitingRequests, AFullServiceAnswersBusyBesideASlowClient)
{
    std::vector<std::future<Answer>> held;
    ASSERT_TRUE(fillService(held));
    ByteASecondClients slow(1);
    ASSERT_TRUE(slow.connected());
    ASSERT_TRUE(withoutEvents([&] { return slow.sent() >= 2; }));

    const Answer beyond = callService(callVersion);
    const bool stillSending = slow.allHeld();
    EXPECT_EQ(SOAP_SVR_FAULT, beyond.code);
    EXPECT_EQ("busy: too many requests at once.", unescaped(beyond.detail));
    EXPECT_TRUE(stillSending) << "answered busy only once the slow client had been cut off";
    slow.stop();
    for (std::future<Answer>& answer : held)
    {
        const Answer recording = answerOf(answer);
        EXPECT_EQ(SOAP_OK, recording.code) << unescaped(recording.detail);
    }
    expectServiceAnswers();
}

// The window closes while a dialog holds requests back: they are answered that the program is
// shutting down and never run, and the close saves what the user left.
TEST(WaitingRequests, AWindowCloseAnswersWaitingRequestsWithoutRunningThem)
{
    const int job = selectFirstJob();
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const int firstStart = currentProcessing();
    ASSERT_EQ(SOAP_OK, setProcessingXml("waiting/other", ZrFirstStart::processingXml).code);
    const int other = processingKey("/waiting/other");
    ASSERT_GT(other, 0);
    const std::string otherBytes = storedBytes(other);

    // The user's edit of the current processing, which only the close writes.
    ASSERT_TRUE(QTest::qWaitFor([] { return redField() != nullptr; }, 10000));
    windowtest::typeIntoField(window(), redField(), QStringLiteral("7"));
    const std::string clientXml = ZrFirstStart::processingXml;

    Held held;
    int waitingAfterClose = -1;
    ModalScript script;
    script.then(
        [&](QWidget* modal)
        {
            held.send(activating("waiting/other"));
            held.send(storing(firstStartProcessing(), clientXml));
            closeWindowEvent();
            // Answered by the close itself, before the dialog ends.
            waitingAfterClose = service().waitingRequests();
            rejectDialog(modal);
        });
    window().slotLoadImageFile();
    EXPECT_EQ(0u, script.pending());
    EXPECT_EQ(0, waitingAfterClose);
    for (std::future<Answer>& answer : held.answers)
    {
        const Answer refused = answerOf(answer);
        EXPECT_EQ(SOAP_SVR_FAULT, refused.code);
        EXPECT_EQ("Application is shutting down.", unescaped(refused.detail));
    }
    EXPECT_EQ(0, service().waitingRequests());
    EXPECT_EQ(firstStart, currentProcessing());
    EXPECT_EQ(firstStart, processingOfJob(job));
    EXPECT_EQ(otherBytes, storedBytes(other));
    const std::map<std::string, std::string> stored = graphValues(storedProcessing(firstStart));
    EXPECT_EQ("7.000000", stored.count("PrinterLights/setPrinterPointsRed")
                              ? stored.at("PrinterLights/setPrinterPointsRed")
                              : std::string("(none)"));

    // The service serves on with the window up; first-start without printer points again.
    expectServiceAnswers();
    windowtest::typeIntoField(window(), redField(), QStringLiteral("0"));
    window().nodeMatrixEditor()->setFocus();
    closeWindowEvent();
}
