// Requests that wait for the window beside those that answer at once, over real sockets on
// 127.0.0.1 against the real main window: waiting requests never take the threads the immediate
// calls need, a full service answers busy instead of closing the connection, and a close of the
// window answers the waiting requests that the program is shutting down instead of running them.
#include "tests/remote/support/ServiceAtWork.h"

#include "remote/quillServerThread.h"

#include <QDialog>
#include <QMenu>
#include <QMenuBar>

using namespace servicetest;
using windowtest::ModalScript;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

std::function<int(soap*, Answer&)> renderTarget(const std::string& node, const std::string& port)
{
    return [=](soap* c, Answer&)
    {
        ns__setRenderTargetResponse r;
        return soap_call_ns__setRenderTarget(c, endpoint().c_str(), nullptr, node, port, r);
    };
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

std::function<int(soap*, Answer&)> clientBox(const std::string& title)
{
    return [=](soap* c, Answer& a)
    {
        ns__showMessageBoxResponse r;
        r.buttonPressed = -1;
        const int code = soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr, title, "Message", "OK", "", r);
        a.value = r.buttonPressed;
        return code;
    };
}

// Whether the user has a menu or a dialog of the window open (a client's box is no such dialog).
bool usersMenuOrDialogOpen()
{
    QWidget* modal = QApplication::activeModalWidget();
    return QApplication::activePopupWidget() || (modal && !qobject_cast<QMessageBox*>(modal));
}

// Acts once on the client's box of the title when it is open, from whichever event loop runs then,
// and presses its first button; any other window is left as it is.
class ClientBoxAnswerer
{
public:
    ClientBoxAnswerer(const QString& title, std::function<void()> act) : m_title(title), m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    bool shown() const { return m_shown; }

private:
    void poll()
    {
        if (m_shown)
            return;
        for (QMessageBox* box : openBoxes())
        {
            if (box->windowTitle() != m_title)
                continue;
            if (!takesAnswers(box))
                return;
            m_shown = true;
            const QPointer<QMessageBox> open(box);
            m_act();
            if (open && open->isVisible())
                buttonOf(open, QMessageBox::AcceptRole)->click();
            return;
        }
    }

    QString m_title;
    std::function<void()> m_act;
    QTimer m_timer;
    bool m_shown = false;
};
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

// A client's box asked for while the user has a menu or a dialog open waits its turn like the
// requests that change the session: the menu or dialog stays open, the request that came before
// the box still waits, and once it closes they run in the order they came. Shown, the box holds
// only its own request: the one that came after it runs while it is open.
TEST(WaitingRequests, AClientsBoxWaitsItsTurnBehindTheUsersMenuOrDialog)
{
    selectFirstJob();
    struct Case
    {
        const char* what;
        // Opens it, runs whileOpen while it is open, and closes it.
        std::function<void(const std::function<void()>& whileOpen)> open;
    };
    const Case cases[] = {
        {"the File menu",
         [](const std::function<void()>& whileOpen)
         {
             QMenuBar* bar = window().menuBar();
             QAction* entry = bar->actions().value(0);
             ASSERT_TRUE(entry && entry->menu());
             ASSERT_EQ(QStringLiteral("&File"), entry->text());
             QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == entry->menu(); }, 10000));
             whileOpen();
             entry->menu()->close();
         }},
        {"Load Image's dialog",
         [](const std::function<void()>& whileOpen)
         {
             ModalScript script;
             script.then(
                 [&](QWidget* modal)
                 {
                     whileOpen();
                     rejectDialog(modal);
                 });
             window().slotLoadImageFile();
             EXPECT_EQ(0u, script.pending());
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string title = std::string("Operator behind ") + c.what;
        Held held;
        bool openWhileHeld = false;
        int boxesWhileHeld = -1;
        int answeredWhileHeld = -1;
        bool firstAnsweredWhenShown = false;
        bool openWhenShown = true;
        bool laterAnsweredWhileShown = false;
        ClientBoxAnswerer box(QString::fromStdString(title),
                              [&]
                              {
                                  firstAnsweredWhenShown = ready(held.answers.at(0));
                                  openWhenShown = usersMenuOrDialogOpen();
                                  laterAnsweredWhileShown =
                                      held.answers.size() == 3 &&
                                      QTest::qWaitFor([&] { return ready(held.answers[2]); }, 60000);
                              });
        c.open(
            [&]
            {
                held.send(renderTarget("ToneMapNoLook", "out"));
                held.send(clientBox(title));
                held.send(renderTarget("ToneMapNoLook", "out"));
                openWhileHeld = usersMenuOrDialogOpen();
                boxesWhileHeld = openBoxes().size();
                answeredWhileHeld = held.answered();
            });
        ASSERT_EQ(3u, held.answers.size());
        const Answer first = answerOf(held.answers[0]);
        const Answer boxAnswer = answerOf(held.answers[1]);
        const Answer later = answerOf(held.answers[2]);
        EXPECT_TRUE(openWhileHeld);
        EXPECT_EQ(0, boxesWhileHeld);
        EXPECT_EQ(0, answeredWhileHeld);
        EXPECT_TRUE(box.shown());
        EXPECT_TRUE(firstAnsweredWhenShown);
        EXPECT_FALSE(openWhenShown);
        EXPECT_TRUE(laterAnsweredWhileShown);
        EXPECT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
        EXPECT_EQ(SOAP_OK, boxAnswer.code) << unescaped(boxAnswer.detail);
        EXPECT_EQ(0, boxAnswer.value);
        EXPECT_EQ(SOAP_OK, later.code) << unescaped(later.detail);
        EXPECT_EQ(0, service().waitingRequests());
    }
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
    ByteASecondClients slow(service().port(), 1);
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
