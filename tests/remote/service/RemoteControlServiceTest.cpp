// The remote-control service over real sockets on 127.0.0.1: the generated client against the
// service in this program, which runs the real main window on a scratch first-start database.
#include "tests/remote/support/ServiceAtWork.h"

using namespace servicetest;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);
} // namespace

// Each call runs through std::async while get() blocks this thread, so no event of this thread's
// loop can be handled until the answer is in. A handler that posted work here and waited for it
// could end only by its time limit, and the call would not return SOAP_OK.
TEST(RemoteControlService, VersionAndStartAnswerWithoutTheInterfaceThread)
{
    // Neither call waits for the event loop: both are answered while this thread blocks.
    std::string application, imagePump;
    const int code = std::async(std::launch::async,
                                [&]
                                {
                                    Client client;
                                    ns__getVersionResponse r;
                                    const int c =
                                        soap_call_ns__getVersion(client.context, endpoint().c_str(), nullptr, r);
                                    // The two texts are copied out of the response before the
                                    // lambda ends, because r and the client live only inside it.
                                    // get() orders these writes before the reads below, so plain
                                    // strings are enough.
                                    application = r.version.application;
                                    imagePump = r.version.imagePump;
                                    return c;
                                })
                         .get();
    ASSERT_EQ(SOAP_OK, code);
    EXPECT_EQ(ZrVersion(SWInfo::ApplicationName.toStdString()).GetVersionString(true), application);
    // The expected text is put together from the engine's own version parts. Parts 1, 2, 3, build
    // 4 and type "Release" would give "1.2.3.b4 Release".
    const ImagePumpVersion engine;
    char expected[256];
    std::snprintf(expected, sizeof(expected), "%lu.%lu.%lu.b%lu %s", engine.major, engine.minor, engine.edit,
                  engine.buildNr, engine.GetBuildTypeAsText().c_str());
    EXPECT_EQ(std::string(expected), imagePump);

    const int started = std::async(std::launch::async,
                                   []
                                   {
                                       Client client;
                                       ns__startResponse r;
                                       return soap_call_ns__start(client.context, endpoint().c_str(), nullptr, r);
                                   })
                            .get();
    ASSERT_EQ(SOAP_OK, started);
    QLabel* label = service().statusLabel();
    ASSERT_TRUE(label);
    // Unlike the answer, the label needs the event loop, which the first part of the test kept
    // from running. The wait runs it for up to five seconds and stops as soon as the label shows.
    ASSERT_TRUE(QTest::qWaitFor([label] { return label->isVisible(); }, 5000));
    EXPECT_EQ(QStringLiteral("<font color=red>Remote Controlled by 127.0.0.1</font>"), label->text());

    // Stopping is checked through the same label. It also leaves the window without it, so that
    // the tests which measure or show the window later do not inherit a service marked as started.
    const Answer stopped = ask(
        [](soap* c, Answer&)
        {
            ns__stopResponse r;
            return soap_call_ns__stop(c, endpoint().c_str(), nullptr, r);
        });
    EXPECT_EQ(SOAP_OK, stopped.code);
    EXPECT_TRUE(QTest::qWaitFor([label] { return !label->isVisible(); }, 5000));
}

// Follows a name through three places: the store request, the row looked up straight from the
// database, and the activate request. The lookup uses the full name with its slash, so a name
// stored under any other spelling gives no positive key.
TEST(RemoteControlService, ProcessingsAreStoredAndActivatedByBoundName)
{
    // Names get a leading "/" unless they have one.
    Answer stored = setProcessingXml("remote/plain", xmlDocument);
    ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
    const int plain = processingKey("/remote/plain");
    EXPECT_GT(plain, 0);
    stored = setProcessingXml("/remote/slashed", xmlDocument);
    ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
    EXPECT_GT(processingKey("/remote/slashed"), 0);
    // A prefix added without a look at the first character would have stored "/remote/slashed"
    // under two slashes. The key 0 shows that no such row exists.
    EXPECT_EQ(0, processingKey("//remote/slashed"));

    // Hostile names are plain values on their way into and out of the database.
    for (const std::string name : {"it's", "say \"so\"", "a; DROP TABLE processing; --", "--", "x' OR '1'='1"})
    {
        // Each of these names would change a statement it was pasted into: the quote in "it's"
        // would end the text literal early, and "--" would turn the rest into a comment. Storing,
        // finding and activating must all see the same plain text.
        stored = setProcessingXml(name, xmlDocument);
        ASSERT_EQ(SOAP_OK, stored.code) << name << ": " << stored.detail;
        EXPECT_GT(processingKey("/" + name), 0) << name;
        // Whether the engine has a current job here depends on the tests that ran before. Both
        // outcomes therefore count, but a refusal has to name the job as its reason, which shows
        // that the processing itself was found.
        const Answer active = setActiveProcessing(name);
        // Found by its name: either made the current job's or refused for want of a current job.
        if (active.code != SOAP_OK)
            EXPECT_EQ("No current job to set processing '/" + name + "' on.", unescaped(active.detail)) << name;
    }
    // The row from the start of the test is still there after the name that spells out a DROP
    // TABLE, so the table outlived all the names above.
    EXPECT_GT(processingKey("/remote/plain"), 0);

    // Pasted into a condition, this name would be true for any row and cut off what follows it.
    // That it is reported as not found, in full, shows that it was compared as one value.
    const Answer missing = setActiveProcessing("x' OR '1'='1' --missing");
    EXPECT_EQ(SOAP_SVR_FAULT, missing.code);
    EXPECT_EQ("Error", missing.fault);
    EXPECT_EQ("Processing '/x' OR '1'='1' --missing' not found.", unescaped(missing.detail));
    EXPECT_EQ(std::string::npos, missing.detail.find('\'')) << "the detail is XML-escaped: " << missing.detail;

    const Answer unknown = setActiveProcessing("nowhere");
    EXPECT_EQ("Processing '/nowhere' not found.", unescaped(unknown.detail));
}

// Checks the effect in the database and not just the answer: the job row's processing column must
// change to the key of the processing that was stored at the start.
TEST(RemoteControlService, ActiveProcessingChangesTheCurrentJobsProcessing)
{
    const Answer stored = setProcessingXml("remote/active", xmlDocument);
    ASSERT_EQ(SOAP_OK, stored.code) << stored.detail;
    const int key = processingKey("/remote/active");
    // Select the first-start job, so that the engine has a current job and processing.
    db::zrjob database(*window().credentials()->getDBConnection());
    db::ResultSet* jobs = database.execute(db::Select(database.job.pkey));
    ASSERT_GE(jobs->rowCount(), 1u);
    const int job = jobs->getRow(0)->getData(database.job.pkey);
    const ErrorValue expanded = window().jobEditor()->expandToJob(job);
    ASSERT_FALSE(expanded.isError()) << expanded.getMsg();
    // Runs the event loop for 200 ms, so that work queued by the selection is done before the
    // request relies on a current job.
    QTest::qWait(200);

    const Answer active = setActiveProcessing("remote/active");
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    // Limits the query to the selected job's row, so row 0 below is that job and not whichever
    // comes first in the table.
    db::Condition byKey(database.job.pkey);
    byKey.equals(job);
    db::Select select(database.job.processing);
    select.where(byKey);
    // The query is run again on each poll. The result of the wait is ignored on purpose: after a
    // timeout the comparison that follows fails and prints both keys, which says more than a
    // false.
    QTest::qWaitFor([&] { return database.execute(select)->getRow(0)->getData(database.job.processing) == key; }, 5000);
    EXPECT_EQ(key, static_cast<int>(database.execute(select)->getRow(0)->getData(database.job.processing)));
}

// The answerer plays the user. Its callback records how the box looks and then clicks, while the
// request waits for the answer; the checks come after the request has ended, when the recorded
// values no longer change.
TEST(RemoteControlService, MessageBoxesAnswerTheButtonPressed)
{
    struct Case
    {
        // An empty text asks for a box with one button. press picks the button by role, 0 for
        // accept and 1 for reject, and expected is the number the client must get back.
        std::string button1;
        int press;
        int expected;
    };
    // In the first case the button with the reject role is clicked and the client gets 1; in the
    // second the accept button gives 0. The third box has one button, which answers 0.
    const Case cases[] = {{"Cancel", 1, 1}, {"Cancel", 0, 0}, {"", 0, 0}};
    int n = 0;
    for (const Case& c : cases)
    {
        // The number gives each case a title of its own, "Question 0" to "Question 2", so that an
        // answerer cannot claim a box left from the case before.
        const std::string title = "Question " + std::to_string(n++);
        // Starts with the format that would be wrong. The check for plain text can then pass only
        // if the callback has read the format from a real box.
        Qt::TextFormat format = Qt::RichText;
        QString text, firstText;
        int buttonCount = 0;
        BoxAnswerer answerer(
            [&](QMessageBox* box)
            {
                if (box->windowTitle() != QString::fromStdString(title))
                    return false;
                format = box->textFormat();
                text = box->text();
                buttonCount = box->buttons().size();
                // The button is found by its role and not by its place, since the order in which a
                // message box lays out its buttons depends on the platform's style.
                QAbstractButton* first = buttonOf(box, QMessageBox::AcceptRole);
                firstText = first ? first->text() : QString();
                QAbstractButton* pressed = c.press ? buttonOf(box, QMessageBox::RejectRole) : first;
                if (pressed)
                    QTest::mouseClick(pressed, Qt::LeftButton);
                return true;
            });
        const Answer answer = ask(
            [&](soap* context, Answer& a)
            {
                ns__showMessageBoxResponse r;
                const int code = soap_call_ns__showMessageBox(context, endpoint().c_str(), nullptr, title,
                                                              "<b>Proceed?</b> & go", "O&K", c.button1, r);
                a.value = r.buttonPressed;
                return code;
            });
        ASSERT_EQ(SOAP_OK, answer.code) << title << ": " << answer.detail;
        EXPECT_EQ(c.expected, answer.value) << title;
        // Shown literally, buttons with their ampersands.
        EXPECT_EQ(Qt::PlainText, format);
        EXPECT_EQ(QStringLiteral("<b>Proceed?</b> & go"), text);
        EXPECT_EQ(c.button1.empty() ? 1 : 2, buttonCount);
        // In a Qt button text a single ampersand marks a shortcut letter, and a doubled one is
        // drawn as one. "O&K" must therefore arrive as "O&&K" to read as the client sent it, while
        // the message keeps its single ampersand.
        EXPECT_EQ(QStringLiteral("O&&K"), firstText);
    }
}

// Each client can tell from its result whether it got its own answer: client i must receive i % 2.
// Answers swapped between an even and an odd client would show as a wrong number at that index.
TEST(RemoteControlService, EightConcurrentClientsEachGetTheirOwnAnswer)
{
    // The boxes come up one after the other; odd clients press the second button.
    std::atomic<int> answered{0};
    BoxAnswerer answerer(
        [&](QMessageBox* box)
        {
            if (!box->windowTitle().startsWith(QStringLiteral("Client ")))
                return false;
            // "Client " is seven characters long, so "Client 5" leaves "5". Five is odd, the
            // button with the reject role is clicked, and client 5 must receive 1.
            const int i = box->windowTitle().mid(7).toInt();
            if (QAbstractButton* button = buttonOf(box, i % 2 ? QMessageBox::RejectRole : QMessageBox::AcceptRole))
            {
                button->click();
                ++answered;
            }
            return true;
        });
    const std::vector<int> results = whileServing(
        []
        {
            std::vector<std::future<int>> answers;
            for (int i = 0; i < 8; ++i)
            {
                // All eight calls are started before the first get() below. Waiting inside this
                // loop would send one request after the other, and nothing would be concurrent.
                answers.push_back(std::async(std::launch::async,
                                             [i]
                                             {
                                                 Client client;
                                                 ns__showMessageBoxResponse r;
                                                 const int code = soap_call_ns__showMessageBox(
                                                     client.context, endpoint().c_str(), nullptr,
                                                     "Client " + std::to_string(i), "Which?", "First", "Second", r);
                                                 // A failed call is moved far away from the button
                                                 // numbers: error 12 becomes -112, which cannot be
                                                 // taken for button 0 or 1 and still shows the code
                                                 // in the message.
                                                 return code == SOAP_OK ? r.buttonPressed : -100 - code;
                                             }));
            }
            std::vector<int> values;
            // The futures are read in the order they were started, so values[i] belongs to client
            // i, in whatever order the boxes came up and were answered.
            for (auto& answer : answers)
                values.push_back(answer.get());
            return values;
        });
    EXPECT_EQ(8, answered.load());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i % 2, results[i]) << i;
}

TEST(RemoteControlService, AConnectionBeyondTheQueueIsRefused)
{
    // As many request threads as may wait held by message boxes (one on the screen, the others
    // waiting for it), sixteen idle connections queued behind them; the socket work runs on a thread
    // of its own while the boxes wait. The boxes come up one after the other: none gives up meanwhile.
    RequestLimit limit(300);
    // Set by the thread that does the socket work and read by the answerer's callback, hence
    // atomic. Until it is true, the boxes stay open and keep their requests waiting.
    std::atomic<bool> release{false};
    BoxAnswerer answerer(
        [&](QMessageBox* box)
        {
            if (!box->windowTitle().startsWith(QStringLiteral("Hold ")))
                return false;
            // The box is claimed even when it is not clicked. Returning false would count it as a
            // box nobody planned for, which fails the test and closes it, and its request thread
            // would be free too early.
            if (release)
                box->buttons().value(0)->click();
            return true;
        });
    // What the socket thread saw, handed back to be checked on the test's own thread.
    // queuedConnected starts true because each connection is and-ed into it; beyondClosed starts
    // false and becomes true only if the service ends the connection.
    struct Outcome
    {
        bool queuedConnected = true;
        bool beyondClosed = false;
        std::vector<int> held;
    };
    const Outcome outcome = whileServing(
        [&]
        {
            Outcome o;
            std::vector<std::future<int>> held;
            for (int i = 0; i < RemoteControl::maxWaitingRequests; ++i)
            {
                // The order matters: first the message boxes take up the request threads, then the
                // idle connections fill the queue. An idle connection opened earlier could take a
                // thread meant for a box, and the queue would have room for one more.
                held.push_back(std::async(std::launch::async,
                                          [i]
                                          {
                                              Client client;
                                              ns__showMessageBoxResponse r;
                                              return soap_call_ns__showMessageBox(client.context, endpoint().c_str(),
                                                                                  nullptr, "Hold " + std::to_string(i),
                                                                                  "Held", "OK", "", r);
                                          }));
            }
            const auto end = Clock::now() + std::chrono::seconds(30);
            // Goes on once the service itself counts every held request. The 30 s bound keeps a
            // service that never reaches the count from holding the test here; the checks at the
            // end then judge what happened.
            while (service().requestsAwaitingAnswer() < RemoteControl::maxWaitingRequests && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::vector<std::unique_ptr<RawConnection>> queued;
            for (int i = 0; i < RemoteControl::maxQueuedConnections; ++i)
            {
                queued.emplace_back(new RawConnection(service().port()));
                o.queuedConnected = o.queuedConnected && queued.back()->connected;
            }
            // A connect succeeds as soon as the system has completed it, before the service has
            // necessarily taken the connection over. The pause gives it time to queue them all, so
            // that the next one really is beyond the limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            RawConnection beyond(service().port());
            // Sends nothing and just waits, for up to 15 s, to see whether the service closes the
            // connection by itself.
            beyond.receive(15000, o.beyondClosed);
            // The idle connections go before the boxes are released. Otherwise the freed request
            // threads would pick them up and wait for requests that are not coming.
            for (auto& connection : queued)
                connection->close();
            release = true;
            for (auto& answer : held)
                o.held.push_back(answer.get());
            return o;
        },
        90);
    EXPECT_TRUE(outcome.queuedConnected);
    EXPECT_TRUE(outcome.beyondClosed);
    ASSERT_EQ(static_cast<size_t>(RemoteControl::maxWaitingRequests), outcome.held.size());
    for (int code : outcome.held)
        EXPECT_EQ(SOAP_OK, code);
    expectServiceAnswers();
}

// Takes a node of its own through the lookups in order: first the node name, then the port name,
// then the read manager. Each step has a request that fails just there, so the message shows how
// far the lookup came.
TEST(RemoteControlService, RenderTargetsAndRecordingBuffersFindTheirNodes)
{
    Zr::ZrNodeMatrixGraphicsScene* scene = window().nodeMatrixEditor()->scene();
    Zr::ZrNode* node =
        scene->addNode(QStringLiteral("RemoteTarget"), QStringLiteral("SaturationMatrix"), Zr::ProcessingNode);
    ASSERT_TRUE(node);
    // "image" exists as an input and as an output, "out" only as an output. That makes the choice
    // visible: a request for "image" must take the input, and one for "out" must fall through to
    // the outputs.
    node->addInputPort(QStringLiteral("image"), Zr::NormalPort);
    node->addOutputPort(QStringLiteral("image"), Zr::NormalPort);
    node->addOutputPort(QStringLiteral("out"), Zr::NormalPort);

    Answer answer = setRenderTarget("NoSuchNode", "image");
    EXPECT_EQ("Node 'NoSuchNode' not found.", unescaped(answer.detail));
    answer = setRenderTarget("RemoteTarget", "nothing");
    EXPECT_EQ("Port 'nothing' not found.", unescaped(answer.detail));
    answer = setRenderTarget("RemoteTarget", "image");
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_TRUE(node->inputPort(QStringLiteral("image"), Zr::NormalPort)->previewing());
    // The output of the same name must not be previewing as well, or the request would have set
    // both ports instead of choosing one.
    EXPECT_FALSE(node->outputPort(QStringLiteral("image"), Zr::NormalPort)->previewing());
    answer = setRenderTarget("RemoteTarget", "out");
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_TRUE(node->outputPort(QStringLiteral("out"), Zr::NormalPort)->previewing());

    answer = adjustRecordingBuffer("NoSuchNode", 10);
    EXPECT_EQ("Node 'NoSuchNode' not found.", unescaped(answer.detail));
    answer = adjustRecordingBuffer("RemoteTarget", 10);
    // The node is in the scene by now, so its name is found. It has no camera input behind it, and
    // the request must say that instead of claiming that the node is unknown.
    EXPECT_EQ("Node 'RemoteTarget' has no read manager attached.", unescaped(answer.detail));
    // The scene belongs to the window that all tests share, so the node must not be left in it.
    scene->removeNode(node);
}

// Builds by hand what a camera would provide: a node in the scene, and a read manager with a
// recording buffer under the same name in the engine. The request is given the node name alone and
// has to get from there to the buffer.
TEST(RemoteControlService, RecordingBufferIsSizedFromTheImageSize)
{
    // A camera input node with its read manager and recording buffer in the facade's engine.
    Zr::ZrNodeMatrixGraphicsScene* scene = window().nodeMatrixEditor()->scene();
    Zr::ZrNode* node = scene->addNode(QStringLiteral("RemoteCam"), QStringLiteral("Norva"), Zr::ProcessingNode);
    ASSERT_TRUE(node);
    // Carries the type and name the scene node was created with, "Norva" and "RemoteCam". This
    // pair is the key under which the sequence is added, its buffer fetched and the sequence
    // removed again.
    const ElementIdHashedString identity("Norva", "RemoteCam");
    InputManager* inputs = window().imagePump()->renderManager()->getInputManager();
    // A local object whose address is handed to the input manager in the next statement. It must
    // be taken out again before the test returns, which the lines at the end do.
    ReadManager reader(window().gpu(), "Norva", nullptr);
    inputs->addRootSequence(identity, "recording", "out", &reader);
    Buffer* buffer = inputs->getBuffer(identity, "recording");
    ASSERT_NE(nullptr, buffer);
    reader.setRecordingBuffer(buffer);

    struct Case
    {
        int width, height, frames, limit;
        // Read only by the cases that succeed. A case with a detail compares the buffer with its
        // size before the request, so its 0 here plays no part.
        uint32_t expectedFrames; // frames the buffer holds afterwards
        std::string detail;
    };
    // 4096 x 1536 samples are 12,582,912 bytes: ten of them need 120 MiB; three images of
    // 256 KiB need a whole mebibyte, which holds four.
    const Case cases[] = {
        {4096, 1536, 10, 32768, 10, ""},
        {512, 256, 3, 32768, 4, ""},
        {4096, 1536, 10, 100, 0, "Recording buffer of 120 MiB exceeds the limit of 100 MiB."},
    };
    for (const Case& c : cases)
    {
        // Set anew before each request, because the limit differs between cases: the same ten
        // frames of 12 MiB fit under 32768 MiB and are refused under 100 MiB.
        QSettings().setValue(QStringLiteral("RemoteControl/maxRecordingBufferMiB"), c.limit);
        reader.setInputImageSize(c.width, c.height, 0, 0);
        // The cases share one buffer, so a refused request must leave what the case before it set.
        // In the third case that is four frames.
        const uint32_t before = buffer->size();
        const Answer answer = adjustRecordingBuffer("RemoteCam", c.frames);
        if (c.detail.empty())
        {
            EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
            EXPECT_EQ(c.expectedFrames, buffer->size()) << c.width << "x" << c.height;
        }
        else
        {
            EXPECT_EQ(c.detail, unescaped(answer.detail));
            EXPECT_EQ(before, buffer->size());
        }
    }
    QSettings().remove(QStringLiteral("RemoteControl/maxRecordingBufferMiB"));
    // Taken down in the opposite order to the set-up: the buffer is detached from the reader, the
    // sequence removed from the input manager, then the node from the scene. The reader is
    // destroyed at the end of the test, when the sequence is already gone.
    reader.setRecordingBuffer(nullptr);
    inputs->removeRootSequence(identity, "recording");
    scene->removeNode(node);
}

// A start request without a fault, then the state as a client would ask for it: not recording, at
// frame 0.
TEST(RemoteControlService, RecordingStartsAndReportsItsState)
{
    const Answer started = ask(
        [](soap* c, Answer&)
        {
            ns__startRecordingResponse r;
            return soap_call_ns__startRecording(c, endpoint().c_str(), nullptr, r);
        });
    EXPECT_EQ(SOAP_OK, started.code) << unescaped(started.detail);
    const Answer state = ask(
        [](soap* c, Answer& a)
        {
            ns__isRecordingResponse r;
            // Both fields are preset to values the test does not expect. A response that left them
            // out would keep true and -1 and fail the checks, instead of passing on the defaults.
            r.isRecording = true;
            r.currentFrame = -1;
            const int code = soap_call_ns__isRecording(c, endpoint().c_str(), nullptr, r);
            a.flag = r.isRecording;
            a.frame = r.currentFrame;
            return code;
        });
    EXPECT_EQ(SOAP_OK, state.code);
    EXPECT_FALSE(state.flag);
    EXPECT_EQ(0, state.frame);
}

// Sends values on both sides of the limits and reads the reason from the fault. The messages tell
// which check stopped a request, so a field that slipped through would show as another text, such
// as a node that is not found.
TEST(RemoteControlService, RequestFieldsAreCheckedBeforeTheyReachTheInterface)
{
    // One byte over the limit and exactly at it. The longer name is refused for its length; the
    // shorter passes that check and gets as far as the node lookup, which answers that there is no
    // such node.
    const std::string longName(256, 'n');
    const std::string okName(255, 'n');
    struct Case
    {
        std::function<Answer()> call;
        // Left empty for the documents that are not well-formed. The rest of their message comes
        // from the parser, so only its beginning is compared.
        std::string detail;
    };
    // Each entry is a call that runs when the loop reaches it. The lambdas refer to the two long
    // names above, which outlive the table.
    const Case cases[] = {
        {[&] { return setActiveProcessing(longName); }, "Processing name is longer than 255 bytes."},
        {[&] { return setActiveProcessing("tab\there"); }, "Processing name contains control characters."},
        {[&] { return setProcessingXml("new\nline", xmlDocument); }, "Processing name contains control characters."},
        {[&] { return setRenderTarget("", "image"); }, "Node name is empty."},
        {[&] { return setRenderTarget("node", ""); }, "Port name is empty."},
        {[&] { return setRenderTarget(longName, "image"); }, "Node name is longer than 255 bytes."},
        {[&] { return setRenderTarget(okName, "image"); }, "Node '" + okName + "' not found."},
        {[&] { return adjustRecordingBuffer("node", 0); }, "Image count 0 is outside 1 to 100000."},
        {[&] { return adjustRecordingBuffer("node", 100001); }, "Image count 100001 is outside 1 to 100000."},
        {[&] { return adjustRecordingBuffer("", 5); }, "Node name is empty."},
        {[&] { return setProcessingXml("bad", "<ip><open></ip>"); }, ""},
        {[&] { return setProcessingXml("bad", "not xml at all"); }, ""},
        {[&] { return setProcessingXml("bad", ""); }, ""},
    };
    for (const Case& c : cases)
    {
        const Answer answer = c.call();
        EXPECT_EQ(SOAP_SVR_FAULT, answer.code) << c.detail;
        EXPECT_EQ("Error", answer.fault);
        // A find() result of 0 means that the detail begins with this text; a match further in
        // would give another position and fail.
        if (c.detail.empty())
            EXPECT_EQ(0u, unescaped(answer.detail).find("Processing XML is not well-formed: ")) << answer.detail;
        else
            EXPECT_EQ(c.detail, unescaped(answer.detail));
    }
    // The three broken documents were all sent under the name "bad". No row may exist for it, or a
    // refused document would have been stored before it was checked.
    EXPECT_EQ(0, processingKey("/bad"));

    struct BoxCase
    {
        std::string title, message, button0, button1, detail;
    };
    // The lengths are one byte over each limit: 1025 of 1024 for the title, 16385 of 16384 for the
    // message, 65 of 64 for a button. The last entry leaves the first button empty, which is
    // refused although an empty second button is allowed.
    const BoxCase boxes[] = {
        {std::string(1025, 't'), "m", "OK", "", "Title is longer than 1024 bytes."},
        {"t", std::string(16385, 'm'), "OK", "", "Message is longer than 16384 bytes."},
        {"t", "m", std::string(65, 'b'), "", "Button text is longer than 64 bytes."},
        {"t", "m", "OK", std::string(65, 'b'), "Button text is longer than 64 bytes."},
        {"t", "m", "", "Cancel", "The first button text is empty."},
    };
    // No answerer is set up, because none of these requests may get as far as a box. That nothing
    // is open is checked after the loop.
    for (const BoxCase& b : boxes)
    {
        const Answer answer = ask(
            [&](soap* c, Answer&)
            {
                ns__showMessageBoxResponse r;
                return soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr, b.title, b.message, b.button0,
                                                    b.button1, r);
            });
        EXPECT_EQ(b.detail, unescaped(answer.detail));
    }
    EXPECT_TRUE(openBoxes().isEmpty());

    // XML beyond 16 MiB, but inside the runtime's message limit.
    const std::string big = "<ip>" + std::string(16u * 1024u * 1024u, 'x') + "</ip>";
    // With its tags the text is 16,777,225 bytes, nine over the limit. It also lacks an <ipgraph>,
    // so the answer shows as well that the length is checked before the content.
    const Answer tooBig = setProcessingXml("big", big);
    EXPECT_EQ("Processing XML is longer than 16777216 bytes.", unescaped(tooBig.detail));
}

// Uses raw sockets, because the generated client would not send requests like these. Each one has
// to end with the service closing the connection, and after each a normal request must still be
// answered.
TEST(RemoteControlService, MalformedAndOversizedRequestsAreCutOff)
{
    struct Case
    {
        const char* what;
        std::string request;
        // Only the unknown operation reaches a point where a fault is certain to be sent. For the
        // others it is enough that the connection ends.
        const char* expected; // a text of the answer; null: only that the connection ends
    };
    // The last entry announces 40 MiB but sends a body of four bytes, so the refusal has to come
    // from the announced length; there is no large body to count.
    const Case cases[] = {
        {"not XML", httpPost("this is not XML"), nullptr},
        {"unknown operation", httpPost(envelope("<ns:format/>")), "SOAP-ENV:Fault"},
        {"truncated", httpPost(envelope("<ns:getVersion/>")).substr(0, 180), nullptr},
        {"announced beyond 32 MiB", httpPost("<x/>", std::to_string(40u * 1024u * 1024u)), nullptr},
    };
    for (const Case& c : cases)
    {
        RawConnection connection(service().port());
        ASSERT_TRUE(connection.connected) << c.what;
        connection.send(c.request);
        // Ends the sending side while the receiving side stays open. The service sees at once that
        // the rest of the request is not coming, instead of waiting for it until the arrival
        // limit.
        if (std::string(c.what) == "truncated")
            ::shutdown(connection.fd, SHUT_WR);
        bool closed = false;
        const auto before = Clock::now();
        const std::string answer = whileServing([&] { return connection.receive(15000, closed); });
        EXPECT_TRUE(closed) << c.what;
        // Below the 15 s that receive() is given, so the connection must have ended well before
        // the test's own waiting time ran out.
        EXPECT_LT(Clock::now() - before, std::chrono::seconds(12)) << c.what;
        if (c.expected)
            EXPECT_NE(std::string::npos, answer.find(c.expected)) << c.what << ": " << answer;
        expectServiceAnswers();
    }

    // Nesting beyond 32 levels.
    std::string deep;
    // Forty elements inside the name element, with the envelope's own levels on top, are clearly
    // beyond the limit. They are all closed again, so the depth is the reason for the fault and
    // not a missing end tag.
    for (int i = 0; i < 40; ++i)
        deep += "<a>";
    for (int i = 0; i < 40; ++i)
        deep += "</a>";
    RawConnection nested(service().port());
    nested.send(httpPost(envelope("<ns:setActiveProcessing><name>" + deep + "</name></ns:setActiveProcessing>")));
    bool closed = false;
    const std::string answer = whileServing([&] { return nested.receive(15000, closed); });
    EXPECT_TRUE(closed);
    EXPECT_NE(std::string::npos, answer.find("SOAP-ENV:Fault")) << answer;

    // A body beyond 32 MiB that is really sent.
    RawConnection huge(service().port());
    // One mebibyte over the limit, and here the announced length is true. Together with the case
    // above, both a false and a real oversize are covered.
    const std::string body(33u * 1024u * 1024u, 'x');
    huge.send(httpPost(body));
    bool hugeClosed = false;
    whileServing([&] { return huge.receive(15000, hugeClosed); });
    // Only the end of the connection is checked, not the text of an answer. When one side closes
    // while the other is still sending, an answer already on its way can be lost.
    EXPECT_TRUE(hugeClosed);
    expectServiceAnswers();
}

// Sends one byte at a time with up to a second between them. A limit on the pause between two
// bytes would not stop this client; only a limit on the arrival of the whole request does. At this
// pace a request of 200 bytes would take 200 s.
TEST(RemoteControlService, ASlowClientIsCutOffWithinTheTransferLimit)
{
    RawConnection slow(service().port());
    ASSERT_TRUE(slow.connected);
    const std::string request = httpPost(envelope("<ns:getVersion/>"));
    const auto before = Clock::now();
    std::atomic<bool> cut{false};
    auto sender = std::async(std::launch::async,
                             [&]
                             {
                                 for (size_t i = 0; i < request.size() && !cut; ++i)
                                 {
                                     if (!slow.send(request.substr(i, 1)))
                                         break;
                                     pollfd p{slow.fd, POLLIN, 0};
                                     // poll() doubles as the one-second pause and as the watch for
                                     // the service's reaction: it returns 0 when nothing came
                                     // within the second and more than 0 when there is data or the
                                     // connection was closed.
                                     if (::poll(&p, 1, 1000) > 0)
                                     {
                                         char c;
                                         // MSG_PEEK looks without taking anything out of the
                                         // socket. A result of 0 means that the service closed the
                                         // connection, a negative one an error; both end the
                                         // sending.
                                         if (::recv(slow.fd, &c, 1, MSG_PEEK) <= 0)
                                             break;
                                     }
                                 }
                                 return Clock::now() - before;
                             });
    const auto took = whileServing([&] { return sender.get(); }, 90);
    // Ends the sender's loop if it should still be running. The future from std::async waits for
    // its thread when it is destroyed, which happens before the flag, the request and the
    // connection it uses go away.
    cut = true;
    // The test's clock starts after the connection is made, so the service may have been counting
    // a little longer; two seconds are allowed for that. The upper bound leaves eight seconds for
    // noticing and closing.
    EXPECT_GE(took, std::chrono::seconds(RemoteControl::requestArrivalSeconds - 2));
    EXPECT_LT(took, std::chrono::seconds(RemoteControl::requestArrivalSeconds + 8));
    expectServiceAnswers();
}

TEST(RemoteControlService, PeersOutsideTheAllowListAreRefused)
{
    RawConnection foreign(service().port(), "127.0.0.2");
    ASSERT_TRUE(foreign.connected);
    foreign.send(httpPost(envelope("<ns:getVersion/>")));
    bool closed = false;
    const std::string answer = foreign.receive(5000, closed);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answer.empty()) << answer;
    expectServiceAnswers();
}

// Uses instances of its own, so that starting, shutting down and stopping can be tried without
// ending the service the other tests talk to.
TEST(RemoteControlService, StartStopAndShutdownOfAFurtherService)
{
    // A port in use: the service does not count as started.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost));
    {
        RemoteControl busy;
        busy.start(occupant.serverPort());
        EXPECT_FALSE(busy.started());
        // To the system, port 0 means any free port. The service must not take it that way:
        // clients could not know where it listens.
        busy.start(0);
        EXPECT_FALSE(busy.started());
    }

    RemoteControl other;
    other.start(-1);
    EXPECT_FALSE(other.started());
    const int port = freePort();
    other.start(port);
    ASSERT_TRUE(other.started());
    EXPECT_EQ(port, other.port());
    // A second start while running is ignored, and the service stays on its first port. The
    // requests below rely on that port.
    other.start(freePort());
    EXPECT_EQ(port, other.port());

    // A waiting request is answered when the shut-down begins, and its event is ignored.
    auto waiting = std::async(std::launch::async,
                              [port]
                              {
                                  Client client;
                                  ns__showMessageBoxResponse r;
                                  const int code = soap_call_ns__showMessageBox(client.context, endpoint(port).c_str(),
                                                                                nullptr, "Late", "Late", "OK", "", r);
                                  return code == SOAP_OK ? std::string("answered") : std::string(client.faultDetail());
                              });
    // Gives the request half a second to arrive. This thread sleeps without running the event
    // loop, so the box cannot open and the request stays in the waiting state that the shut-down
    // has to resolve.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    other.beginShutdown();
    // Readiness is checked before get(), which would otherwise block without a limit if the
    // request were still waiting. The event loop has not run since, so the answer must come from
    // the shut-down itself.
    ASSERT_EQ(std::future_status::ready, waiting.wait_for(std::chrono::seconds(5)));
    EXPECT_EQ("Application is shutting down.", unescaped(waiting.get()));
    // Runs the event that the answered request left behind. It must be skipped: a box now would
    // ask a question for a client that already has its answer.
    QCoreApplication::processEvents();
    EXPECT_EQ(nullptr, waitForBox(QStringLiteral("Late"), 1));
    // A request that comes after it gets the same answer, even one that needs no interface.
    const std::string late =
        std::async(std::launch::async,
                   [port]
                   {
                       // Asks for the version, which is otherwise answered without the interface
                       // thread. That this is refused too shows that the shut-down is checked for
                       // every kind of request and not only for those that wait.
                       Client client;
                       ns__getVersionResponse r;
                       const int code = soap_call_ns__getVersion(client.context, endpoint(port).c_str(), nullptr, r);
                       return code == SOAP_OK ? "answered " + r.version.application : std::string(client.faultDetail());
                   })
            .get();
    EXPECT_EQ("Application is shutting down.", unescaped(late));

    // Stopping returns quickly even with an idle client connected.
    RawConnection idle(port);
    const auto before = Clock::now();
    // The idle client has sent nothing and stays connected. Stopping must not wait for its request
    // until the arrival limit; three seconds is the most it may take.
    other.stop();
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(3));
    EXPECT_FALSE(other.started());
}

TEST(RemoteControlService, ARequestGivesUpAfterItsTimeLimit)
{
    // The interface thread does not run: the request answers on its own after 30 s.
    const auto before = Clock::now();
    std::string detail = std::async(std::launch::async,
                                    []
                                    {
                                        Client client;
                                        // The recording state is known to the interface thread,
                                        // unlike the version. As this thread is blocked in get(),
                                        // the request can end only through its own limit.
                                        ns__isRecordingResponse r;
                                        soap_call_ns__isRecording(client.context, endpoint().c_str(), nullptr, r);
                                        return client.faultDetail();
                                    })
                             .get();
    const auto took = Clock::now() - before;
    EXPECT_EQ("Request timed out.", unescaped(detail));
    // The window is one second below the limit to five above it, so 29 s to 35 s for the 30 s. An
    // answer much earlier would mean that the request failed for another reason.
    EXPECT_GE(took, std::chrono::seconds(RemoteControl::requestTimeoutSeconds - 1));
    EXPECT_LT(took, std::chrono::seconds(RemoteControl::requestTimeoutSeconds + 5));
    // Its event is skipped when the loop runs again.
    QCoreApplication::processEvents();
    expectServiceAnswers();
}

// All of these are well-formed, so they pass the parser and are refused for their content: first
// the name of the root element is checked, then whether an <ipgraph> stands in it.
TEST(RemoteControlService, TextThatIsNoProcessingDocumentIsRefused)
{
    struct Case
    {
        std::string xml, detail;
    };
    // The third document does hold an <ip> with an <ipgraph>, but one level down. It is refused
    // for its root <look>, so the service does not search deeper for a processing.
    const Case cases[] = {
        {"<ipgraph><node id=\"a\" type=\"Saturation\"/></ipgraph>",
         "Processing XML is not a processing: its root element is <ipgraph>, not <ip>."},
        {"<ipgraph/>", "Processing XML is not a processing: its root element is <ipgraph>, not <ip>."},
        {"<look><ip><ipgraph/></ip></look>", "Processing XML is not a processing: its root element is <look>, not <ip>."},
        {"<ip><ipgui/></ip>", "Processing XML is not a processing: <ip> holds no <ipgraph>."},
        {"<ip/>", "Processing XML is not a processing: <ip> holds no <ipgraph>."},
    };
    for (const Case& c : cases)
    {
        const Answer answer = setProcessingXml("look1", c.xml);
        EXPECT_EQ(SOAP_SVR_FAULT, answer.code) << c.xml;
        EXPECT_EQ("Error", answer.fault) << c.xml;
        EXPECT_EQ(c.detail, unescaped(answer.detail)) << c.xml;
    }
    EXPECT_EQ(0, processingKey("/look1"));
    EXPECT_TRUE(openBoxes().isEmpty());
}

TEST(RemoteControlService, DeeplyNestedProcessingXmlIsRefusedBeforeItIsParsed)
{
    // Builds a document with levels + 1 elements nested at its deepest, the root included. The
    // <ipgraph/> beside them makes an <ip> document acceptable in every other respect, so its
    // depth is the one thing left to refuse.
    const auto nested = [](const std::string& root, int levels)
    {
        std::string xml = "<" + root + "><ipgraph/>";
        for (int i = 0; i < levels; ++i)
            xml += "<a>";
        for (int i = 0; i < levels; ++i)
            xml += "</a>";
        return xml + "</" + root + ">";
    };
    const std::string tooDeep = "Processing XML is nested deeper than 256 elements.";
    struct Case
    {
        std::string xml, detail;
    };
    // 255 levels and the root make 256, which is still read; the wrong root then keeps it from
    // being stored. 256 levels make 257 and are refused. The last document has 1,400,019 bytes,
    // far below the 16 MiB limit, so the length check does not stop it first.
    const Case cases[] = {
        // At the limit the document is read, and refused for what it is.
        {nested("look", 255), "Processing XML is not a processing: its root element is <look>, not <ip>."},
        {nested("ip", 256), tooDeep},
        // Deep enough to run a recursive parser out of a request thread's stack.
        {nested("ip", 200000), tooDeep},
    };
    for (const Case& c : cases)
    {
        const Answer answer = setProcessingXml("deep", c.xml);
        // The messages print the size and not the text, as the largest document would bury the
        // output.
        EXPECT_EQ(SOAP_SVR_FAULT, answer.code) << c.xml.size();
        EXPECT_EQ("Error", answer.fault) << c.xml.size();
        EXPECT_EQ(c.detail, unescaped(answer.detail)) << c.xml.size();
    }
    EXPECT_EQ(0, processingKey("/deep"));
    expectServiceAnswers();
}

// Stores a processing that passes every check of the text but names a node type the engine does
// not have. The error therefore appears on activation, and must travel back as the fault while the
// job and the engine keep what they had.
TEST(RemoteControlService, AnEngineErrorIsTheFaultOfTheRequestNotABox)
{
    const int job = selectFirstJob();
    ASSERT_GT(job, 0);
    // The job needs a processing before the refused activation; otherwise there would be nothing
    // to show that it was kept.
    const int before = processingOfJob(job);
    ASSERT_GT(before, 0);
    // Any box the engine opened is noted and closed, so that the test goes on.
    QStringList boxes;
    QTimer closer;
    // A modal box runs an event loop of its own, in which this timer still fires. So a box opened
    // in the middle of the request is found within about 20 ms, instead of holding up the request
    // and the test.
    QObject::connect(&closer, &QTimer::timeout,
                     [&]
                     {
                         if (QDialog* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                         {
                             boxes << box->windowTitle();
                             box->reject();
                         }
                     });
    closer.start(20);

    const Answer stored = setProcessingXml(
        "remote/unbuildable",
        "<ip><ipgraph version=\"1.0\"><node id=\"x\" type=\"NoSuchType\"/></ipgraph></ip>");
    // Storing has to succeed: the document has the right root and an <ipgraph>, and the node types
    // are not looked at until it is activated.
    ASSERT_EQ(SOAP_OK, stored.code) << unescaped(stored.detail);
    const Answer active = setActiveProcessing("remote/unbuildable");
    EXPECT_EQ(SOAP_SVR_FAULT, active.code);
    // The detail must begin with the name of the processing, followed by the engine's own errors
    // as list lines. The check after this one looks for the unknown type among them.
    EXPECT_EQ(0u, unescaped(active.detail).find("Processing '/remote/unbuildable' cannot be activated.\n  - "))
        << unescaped(active.detail);
    EXPECT_NE(std::string::npos, unescaped(active.detail).find("NoSuchType")) << unescaped(active.detail);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(", ")).toStdString();
    // The job keeps the processing it had, and that one still serves.
    EXPECT_EQ(before, processingOfJob(job));
    // The row in the database and the engine's current processing are separate records. Both have
    // to name the old processing, or the window would work on one while the job stored another.
    EXPECT_EQ(before, window().imagePump()->currentProcessingId());
    // The same request once more: the first failure must not leave the processing half activated,
    // so that a second attempt would find it current and succeed.
    const Answer again = setActiveProcessing("remote/unbuildable");
    EXPECT_EQ(SOAP_SVR_FAULT, again.code);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(", ")).toStdString();
    expectServiceAnswers();
}

// Opens the silent connections first and then measures how long two real requests take behind
// them. The first needs no interface thread and the second does, so both ways through the service
// are covered.
TEST(RemoteControlService, SilentConnectionsAreClosedAndLockNobodyOut)
{
    // Twenty clients connect and say nothing; a real client is answered all the same.
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 20; ++i)
    {
        silent.emplace_back(new RawConnection(service().port()));
        ASSERT_TRUE(silent.back()->connected) << i;
    }
    const auto before = Clock::now();
    const Answer version = getVersion();
    EXPECT_EQ(SOAP_OK, version.code) << version.fault;
    const Answer missing = setActiveProcessing("nowhere/after/silence");
    EXPECT_EQ("Processing '/nowhere/after/silence' not found.", unescaped(missing.detail));
    // Well below the lock-out of half a minute and more that silent clients caused.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(20));

    // The service itself closes each silent connection.
    for (auto& connection : silent)
    {
        bool closed = false;
        // The connections were all opened at the start, so their time limits run side by side. The
        // first receive() may take most of the limit, while the later ones find their connections
        // closed or nearly so.
        const std::string answer = whileServing([&] { return connection->receive(30000, closed); });
        EXPECT_TRUE(closed);
        EXPECT_TRUE(answer.empty()) << answer;
    }
    expectServiceAnswers();
}

TEST(RemoteControlService, AMessageBoxClosedByTheProgramAnswersAFault)
{
    // The shut-down closes every window; the box's request must not read that as a button.
    for (const std::string button1 : {"", "Cancel"})
    {
        // Gives "Closing " and "Closing Cancel", so each box is recognised by its own answerer.
        const std::string title = "Closing " + button1;
        BoxAnswerer closer(
            [&](QMessageBox* box)
            {
                if (box->windowTitle() != QString::fromStdString(title))
                    return false;
                // Qt picks an escape button when a box is closed: the only button, or the one with
                // the reject role. Both cases have one, so the closed box names a button as
                // clicked although nobody pressed it, and the service has to tell this apart from
                // an answer.
                box->close();
                return true;
            });
        const Answer answer = showMessageBox(title, button1);
        EXPECT_EQ(SOAP_SVR_FAULT, answer.code) << title << " answered " << answer.value;
        EXPECT_EQ("Application is shutting down.", unescaped(answer.detail)) << title;
    }
    EXPECT_TRUE(openBoxes().isEmpty());
}

TEST(RemoteControlService, AMessageBoxWhoseClientHasGoneIsClosed)
{
    // Set in the answerer's callback and read by the thread that holds the client's connection. It
    // tells that thread when the box is up and the client may leave.
    std::atomic<bool> shown{false};
    std::atomic<bool> forced{false};
    Clock::time_point seen;
    // Only a safety net: a box still open long after its client left is closed here and noted.
    BoxAnswerer watcher(
        [&](QMessageBox* box)
        {
            if (box->windowTitle() != QStringLiteral("Gone"))
                return false;
            // The first call for the box notes the time; later calls compare with it. The time is
            // written before the flag and is used only in this callback, so it needs no protection
            // of its own.
            if (!shown)
            {
                seen = Clock::now();
                shown = true;
            }
            else if (Clock::now() - seen > std::chrono::seconds(60))
            {
                forced = true;
                box->buttons().value(0)->click();
            }
            return true;
        });
    whileServing(
        [&]
        {
            // A raw connection can be dropped in the middle of a call. The generated client would
            // stay in the call until the answer came.
            RawConnection client(service().port());
            client.send(httpPost(envelope("<ns:showMessageBox><title>Gone</title><message>Anyone?</message>"
                                          "<button0>OK</button0><button1></button1></ns:showMessageBox>")));
            const auto end = Clock::now() + std::chrono::seconds(60);
            // The client must not leave before the box is shown, or the test would see a request
            // that was dropped before it asked anything. After 60 s it goes on regardless, and the
            // check on shown fails.
            while (!shown && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            client.close();
            return 0;
        },
        120);
    ASSERT_TRUE(shown.load());
    // The box goes once the request notices that nobody waits for it.
    const auto end = Clock::now() + std::chrono::seconds(90);
    // qWait() runs the event loop, without which the box could not close. The 90 s are longer than
    // the 60 s of the safety net, so a box that stays is recorded as forced before this loop gives
    // up.
    while (waitForBox(QStringLiteral("Gone"), 0) && Clock::now() < end)
        QTest::qWait(20);
    EXPECT_EQ(nullptr, waitForBox(QStringLiteral("Gone"), 0));
    // Tells apart the two ways in which the box can be gone: closed by the service, as it must be,
    // or clicked away by the watcher.
    EXPECT_FALSE(forced.load());
    expectServiceAnswers();
}

// Reads the names from the library as a user sees them and sends each back as a request. The job's
// processing is noted first and activated again at the end, so that later tests find the job as it
// was.
TEST(RemoteControlService, EveryListedProcessingIsReachableByItsListedName)
{
    const int job = selectFirstJob();
    ASSERT_GT(job, 0);
    const int before = processingOfJob(job);
    ASSERT_TRUE(setProcessingXml("remote/listed", xmlDocument).code == SOAP_OK);

    // The first-start processing by both of the names the library shows for it.
    const std::string firstStart = "ZRC_GUI 1.0.0.b30 Tressowald";
    // This processing is stored without a leading slash, while the service puts one before names
    // that lack it. It must be found all the same, whether the client sends the slash or not.
    ASSERT_GT(processingKey(firstStart), 0);
    for (const std::string name : {firstStart, "/" + firstStart})
    {
        // Another processing is made current before each attempt. Without this the second spelling
        // would pass even if its request changed nothing, since the first had already set the job.
        ASSERT_EQ(SOAP_OK, setActiveProcessing("remote/listed").code);
        const Answer active = setActiveProcessing(name);
        EXPECT_EQ(SOAP_OK, active.code) << name << ": " << unescaped(active.detail);
        EXPECT_EQ(processingKey(firstStart), processingOfJob(job)) << name;
    }

    // Every processing in the library, by its path.
    Zr::ZrProcessingDataModel* library = window().jobEditor()->processingModel();
    ASSERT_TRUE(library);
    std::vector<std::pair<std::string, int>> processings;
    // A std::function, because the lambda has to call itself for the children of each entry. It
    // captures by reference and so sees its own finished value.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent)
    {
        for (int row = 0; row < library->rowCount(parent); ++row)
        {
            const QModelIndex entry = library->index(row, 0, parent);
            // Entries without a positive id are not processings. They are not collected, but their
            // children are still visited, so processings below them are found.
            const int id = library->index(row, Zr::ZrProcessingDataModel::IdColumn, parent).data().toInt();
            if (id > 0)
                processings.emplace_back(
                    library->index(row, Zr::ZrProcessingDataModel::PathColumn, parent).data().toString().toStdString(),
                    id);
            walk(entry);
        }
    };
    walk(QModelIndex());
    // There must be at least the first-start processing and the one stored above; an empty library
    // would let the loop below pass without a check.
    ASSERT_GE(processings.size(), 2u);
    for (const auto& processing : processings)
    {
        const Answer active = setActiveProcessing(processing.first);
        EXPECT_EQ(std::string::npos, unescaped(active.detail).find("not found"))
            << processing.first << ": " << unescaped(active.detail);
        // Other tests store processings that the engine cannot build, and those may fail here.
        // They may not fail as not found, though, and one that is activated must be the one whose
        // id the library showed beside the name.
        if (active.code == SOAP_OK)
            EXPECT_EQ(processing.second, processingOfJob(job)) << processing.first;
    }
    // A name that was never stored is still not found, with or without "/".
    EXPECT_EQ("Processing '/ZRC_GUI 0.0.0.b0 Nowhere' not found.",
              unescaped(setActiveProcessing("ZRC_GUI 0.0.0.b0 Nowhere").detail));
    for (const auto& processing : processings)
    {
        if (processing.second == before)
            EXPECT_EQ(SOAP_OK, setActiveProcessing(processing.first).code);
    }
}

TEST(RemoteControlService, NamesOutsideLatin1AreStoredAndFoundAsTheyAre)
{
    // Two names that differ only outside Latin-1 stay two processings.
    const std::string names[] = {"Łódź/Grün", "Łódż/Grün", "日本語 look", "Ωmega – grade"};
    // Keeps the keys in the order of the names, so that keys[i] and names[i] belong together in
    // the checks after the loop.
    std::vector<int> keys;
    for (const std::string& name : names)
    {
        const Answer stored = setProcessingXml(name, xmlDocument);
        ASSERT_EQ(SOAP_OK, stored.code) << name << ": " << unescaped(stored.detail);
        keys.push_back(processingKey("/" + name));
        EXPECT_GT(keys.back(), 0) << name;
        const Answer active = setActiveProcessing(name);
        if (active.code != SOAP_OK)
            EXPECT_EQ("No current job to set processing '/" + name + "' on.", unescaped(active.detail)) << name;
    }
    // Reduced to Latin-1, the first two names would both become "?ód?/Grün", because neither ź nor
    // ż exists there. The second store would then have met the first one's row, and the keys would
    // be equal.
    EXPECT_NE(keys[0], keys[1]);

    // The library lists each under its own name.
    Zr::ZrProcessingDataModel* library = window().jobEditor()->processingModel();
    ASSERT_TRUE(library);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const QList<QModelIndex> found =
            library->matchingIndexes(QModelIndex(), keys[i], Zr::ZrProcessingDataModel::IdColumn);
        // Exactly one entry per key: none would mean that the library missed the new processing,
        // two that it lists it twice.
        ASSERT_EQ(1, found.size()) << names[i];
        // The path stands in another column of the same row, hence the sibling. The expected text
        // is read as UTF-8, the encoding in which the name was sent.
        EXPECT_EQ(QString::fromUtf8(("/" + names[i]).c_str()),
                  found.first().sibling(found.first().row(), Zr::ZrProcessingDataModel::PathColumn).data().toString());
    }
}

// Measures the side view's height before, with and after the label. The label may take its own
// line from the work area, must not hide or squeeze a panel, and must give the height back.
TEST(RemoteControlService, StartAndStopOnlyShowAndHideTheLabelAboveThePanels)
{
    ASSERT_GT(selectFirstJob(), 0);
    const Answer active = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    // Its result is not used: if the panels are not there in time, the comparison after it fails
    // and prints both sets.
    QTest::qWaitFor([] { return panelsOnPages() == lookPanels(); }, 5000);
    ASSERT_EQ(text(lookPanels()), text(panelsOnPages()));
    Zr::ZrNodeMatrixToolView* view = sideView();
    QLabel* label = service().statusLabel();
    ASSERT_TRUE(label);
    const QGridLayout* grid = qobject_cast<QGridLayout*>(label->parentWidget()->layout());
    ASSERT_TRUE(grid);
    // Lets pending layout work finish, so that the height taken next is the settled one that all
    // later heights are compared with.
    QTest::qWait(100);
    const int before = view->height();

    ASSERT_EQ(SOAP_OK, callStartOrStop(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->isVisible() && view->height() < before; }, 5000))
        << "the label shows above the work area";
    QTest::qWait(100);
    // The label takes its own line, and no more.
    EXPECT_LE(before - view->height(), label->sizeHint().height() + grid->verticalSpacing())
        << "before " << before << ", with the label " << view->height();
    EXPECT_EQ(text(lookPanels()), text(panelsOnPages()));
    QSplitter* first = view->page(0)->splitter();
    for (int i = 0; i < first->count(); ++i)
    {
        EXPECT_TRUE(first->widget(i)->isVisible()) << i;
        // A splitter can squeeze a widget to nothing while it still counts as visible, so the
        // height is checked as well.
        EXPECT_GT(first->widget(i)->height(), 0) << i;
    }

    ASSERT_EQ(SOAP_OK, callStartOrStop(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !label->isVisible() && view->height() == before; }, 5000))
        << "the work area has its height back: " << view->height() << " of " << before;
    EXPECT_EQ(text(lookPanels()), text(panelsOnPages()));
}

// Walks through a chain of activations in which the panels have to change, change back or stay
// alike. After each step the pages, the editor's list of exported nodes and the panels themselves
// must agree with what the processing exports.
TEST(RemoteControlService, EveryActivationShowsThePanelsItsProcessingExports)
{
    ASSERT_GT(selectFirstJob(), 0);
    const std::string saturationOnly =
        "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"/>"
        "</ipgraph><ipgui version=\"1.0\"><Node name=\"Saturation\" type=\"SaturationMatrix\" col=\"0\" "
        "row=\"0\" col_extent=\"1\" row_extent=\"1\"><Export view=\"default\" row=\"0\" col=\"0\"/></Node>"
        "</ipgui></ip>";
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/saturation only", saturationOnly).code);
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/first-start copy", ZrFirstStart::processingXml).code);

    struct Step
    {
        std::string processing;
        // Maps the name of each exported node to the index of the page that holds its panel.
        QMap<QString, int> panels;
    };
    // The chain matters more than the single steps: the saturation-only graph must leave nothing
    // of the larger one behind, and the copy has the same node names, so its panels must be the
    // new ones and not leftovers of the first.
    const Step steps[] = {
        {firstStartProcessing(), lookPanels()},
        {"remote/saturation only", {{QStringLiteral("Saturation"), 0}}},
        {firstStartProcessing(), lookPanels()},
        {"remote/first-start copy", lookPanels()},
        {firstStartProcessing(), lookPanels()},
        // Activating the current processing again builds it again.
        {firstStartProcessing(), lookPanels()},
    };
    for (const Step& step : steps)
    {
        const Answer active = setActiveProcessing(step.processing);
        ASSERT_EQ(SOAP_OK, active.code) << step.processing << ": " << unescaped(active.detail);
        QTest::qWaitFor([&] { return panelsOnPages() == step.panels; }, 5000);
        EXPECT_EQ(text(step.panels), text(panelsOnPages())) << step.processing;
        EXPECT_EQ(QStringList(step.panels.keys()).join(QLatin1Char(' ')).toStdString(),
                  QStringList(window().nodeMatrixEditor()->exportedNodes().keys()).join(QLatin1Char(' ')).toStdString())
            << step.processing;
        for (const QString& name : step.panels.keys())
        {
            // Looked up afresh in each step, because an activation builds the graph again and a
            // pointer from the step before would be stale.
            Zr::ZrNode* node = window().nodeMatrixEditor()->scene()->node(name);
            ASSERT_TRUE(node && node->parameterWidget()) << name.toStdString();
            // Asks whether the panel would show if its page did. A panel on a page that lies
            // behind another counts as shown, while one that was hidden itself does not.
            EXPECT_TRUE(node->parameterWidget()->isVisibleTo(sideView()->page(step.panels.value(name))))
                << step.processing << ": " << name.toStdString();
        }
    }
}

namespace
{
using viewedpictures::Picture;
using windowtest::ModalScript;

// The entries of two value maps that differ, for messages.
std::string differences(const std::map<std::string, std::string>& expected,
                        const std::map<std::string, std::string>& actual)
{
    std::string out;
    // Goes through the expected values and notes those that are missing or differ; the second loop
    // adds those that were not expected. Equal maps give an empty text, and a changed value reads
    // like " a/b=2 instead of 1;".
    for (const auto& entry : expected)
    {
        const auto found = actual.find(entry.first);
        if (found == actual.end())
            out += " " + entry.first + " missing;";
        else if (found->second != entry.second)
            out += " " + entry.first + "=" + found->second + " instead of " + entry.second + ";";
    }
    for (const auto& entry : actual)
    {
        if (!expected.count(entry.first))
            out += " " + entry.first + " added;";
    }
    return out;
}

// Types the value and presses Return with the focus in the field, which it keeps.
void typeAndKeepFocus(QLineEdit* field, const QString& value)
{
    windowtest::typeIntoField(window(), field, value);
    // The callers need the field to keep the focus: they activate a processing while it is being
    // edited, and without the focus that situation would not arise.
    ASSERT_TRUE(field->hasFocus());
}

// Counts the edits of one parameter that the editor forwards to the engine while it lives.
class ForwardedEdits
{
public:
    // The text and the count are set before the handler is installed, so that the first message it
    // sees is already judged by them. The state is static because Qt takes a plain function as
    // handler, so one object at a time can count.
    explicit ForwardedEdits(const char* parameter)
    {
        marker() = QStringLiteral("Forwarding node message to ImagePump: ") + QLatin1String(parameter);
        count() = 0;
        previous() = qInstallMessageHandler(&ForwardedEdits::handle);
    }
    // Puts the former handler back, so the counting ends with the object, also when a failed
    // assertion leaves the scope early.
    ~ForwardedEdits() { qInstallMessageHandler(previous()); }
    // Atomic, since Qt calls the handler on whichever thread writes a message.
    static std::atomic<int>& count()
    {
        static std::atomic<int> forwarded{0};
        return forwarded;
    }

private:
    static QString& marker()
    {
        static QString text;
        return text;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(marker()))
            ++count();
        // Passes every message on, counted or not, so that the log stays complete while the edits
        // are counted.
        previous()(type, context, message);
    }
};

// Has the right root and an <ipgraph>, so it can be stored; the unknown node type makes the
// activation fail. The test needs just that, an activation that is refused after it has begun.
const char* const unbuildableXml =
    "<ip><ipgraph version=\"1.0\"><node id=\"x\" type=\"NoSuchType\"/></ipgraph></ip>";
} // namespace

// A remote client can activate a processing at any moment while a colourist edits a panel: the
// panels go, and the field that has the focus sends its text once more. Whatever is activated,
// every stored processing holds what it held plus the edits committed while it was current.
TEST(RemoteControlService, AFocusedFieldLosesNoStoredValueWhateverIsActivated)
{
    ASSERT_GT(selectFirstJob(), 0);
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/pending unbuildable", unbuildableXml).code);
    const Answer first = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
    const int firstStart = window().imagePump()->currentProcessingId();
    Zr::ZrProcessingDataModel* library = window().jobEditor()->processingModel();

    // The values as the engine stores them, with the red printer point changed and changed back
    // (a value committed unchanged writes nothing); the copy starts with the same.
    ASSERT_TRUE(QTest::qWaitFor([] { return redField() != nullptr; }, 10000));
    typeAndKeepFocus(redField(), QStringLiteral("1"));
    typeAndKeepFocus(redField(), QStringLiteral("0"));
    // The stored values keyed by node and parameter, as in "Saturation/set00". Everything the test
    // expects later is this map with the red printer point changed.
    const std::map<std::string, std::string> pristine = graphValues(library->getIpXml(firstStart));
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/pending copy", library->getIpXml(firstStart).toStdString()).code);
    const int copy = processingKey("/remote/pending copy");
    ASSERT_GT(copy, 0);
    ASSERT_EQ(1u, pristine.count("PrinterLights/setPrinterPointsRed"));
    ASSERT_EQ(1u, pristine.count("Saturation/set00"));
    // A value that no step touches. Pinning it down here makes sure that the map holds real
    // content, so that a loss of other values would be noticed at the end.
    ASSERT_EQ("1.485007", pristine.at("Saturation/set00"));
    // One edit shows in two stored values. For 4 the red point becomes "4.000000", and the triplet
    // text is formed anew from 4, 0 and 0; the other values stay as they were.
    auto withRed = [&](int red)
    {
        std::map<std::string, std::string> values = pristine;
        values["PrinterLights/setPrinterPointsRed"] = QString::number(red, 'f', 6).toStdString();
        values["PrinterLights/setPrinterPointsTriplet"] = Zr::ZrLookNodes::tripletText(red, 0, 0).toStdString();
        return values;
    };

    // red is typed into the graph shown before the activation, and current is the processing the
    // engine must hold after it. In a refused step current stays what it was.
    struct Step
    {
        const char* activate;
        int red;
        bool activates;
        int current;
    };
    // Each step edits the red field of the graph shown then and activates with the focus in it.
    const Step steps[] = {
        {"same processing", 3, true, firstStart},
        {"copy", 4, true, copy},
        {"unbuildable", 5, false, copy},
        {"unknown", 6, false, copy},
        {"first-start again", 7, true, firstStart},
    };
    const std::map<std::string, std::string> names = {{"same processing", firstStartProcessing()},
                                                      {"copy", "remote/pending copy"},
                                                      {"unbuildable", "remote/pending unbuildable"},
                                                      {"unknown", "remote/pending nowhere"},
                                                      {"first-start again", firstStartProcessing()}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.activate);
        ASSERT_TRUE(QTest::qWaitFor([] { return redField() != nullptr; }, 10000));
        // The edit goes to whatever is current at that moment: 3 and 4 to first-start, then 5, 6
        // and 7 to the copy, because the two refused activations leave the copy in place.
        typeAndKeepFocus(redField(), QString::number(step.red));
        // The panels are taken back without sending the field's text again.
        ForwardedEdits forwarded("PrinterLights,PrinterLights,setPrinterPointsRed");
        // The counter was made after the value was typed, so it does not see that edit. Anything
        // it counts was sent by the field while its panel was taken away.
        const Answer active = setActiveProcessing(names.at(step.activate));
        EXPECT_EQ(step.activates, active.code == SOAP_OK) << unescaped(active.detail);
        EXPECT_EQ(0, ForwardedEdits::count());
        EXPECT_EQ(step.current, window().imagePump()->currentProcessingId());
    }

    // First-start had 4 committed last before the copy; the copy 7 before first-start came back.
    closeAskingNothing();
    const std::map<std::string, std::string> storedFirst = graphValues(storedProcessing(firstStart));
    // Whole maps are compared, not just the red value, so a default written over any other
    // parameter shows as well.
    EXPECT_EQ(withRed(4), storedFirst) << differences(withRed(4), storedFirst);
    const std::map<std::string, std::string> storedCopy = graphValues(storedProcessing(copy));
    EXPECT_EQ(withRed(7), storedCopy) << differences(withRed(7), storedCopy);
    // The engine and the panel show what first-start holds.
    EXPECT_DOUBLE_EQ(4.0, window()
                              .imagePump()
                              ->getNodeParameter(QStringLiteral("PrinterLights"), QStringLiteral("PrinterLights"),
                                                 QStringLiteral("setPrinterPointsRed"))
                              .toDouble());
    EXPECT_DOUBLE_EQ(1.485007, window()
                                   .imagePump()
                                   ->getNodeParameter(QStringLiteral("SaturationMatrix"), QStringLiteral("Saturation"),
                                                      QStringLiteral("set00"))
                                   .toDouble());

    // Back to no printer points for the tests that follow.
    typeAndKeepFocus(redField(), QStringLiteral("0"));
    // Takes the focus out of the field, so that the next test does not begin in the middle of an
    // edit.
    window().nodeMatrixEditor()->setFocus();
}

namespace
{
Zr::ZrNode* viewedNode()
{
    // There is no port while nothing is viewed. The null is passed on, and viewedNodeName() turns
    // it into "(none)" for the messages.
    Zr::ZrNodePort* port = window().viewer()->nodePort();
    return port ? port->node() : nullptr;
}

QString viewedNodeName()
{
    Zr::ZrNode* node = viewedNode();
    return node ? node->nodeName() : QStringLiteral("(none)");
}

// A graph with the saturation node alone. The node viewed for the look, ColorDecisionList, is not
// in it, so the window's view mode has nothing to show.
const char* const withoutLookXml =
    "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"/>"
    "</ipgraph><ipgui version=\"1.0\"><Node name=\"Saturation\" type=\"SaturationMatrix\" col=\"0\" "
    "row=\"0\" col_extent=\"1\" row_extent=\"1\"/></ipgui></ip>";
} // namespace

// An activation rebuilds the graph with nothing viewed. The window shows its view mode again: the
// current frame, the next load and Save Image show what they show without the activation, and a
// processing without the view mode's node says so instead of a blank.
TEST(RemoteControlService, AfterAnActivationFramesShowAndSaveInTheTitlesViewMode)
{
    // The pictures shown before any further activation serve as the reference. After it the same
    // frames must give the same pixels on the screen and in the saved file.
    ASSERT_GT(selectFirstJob(), 0);
    const Answer first = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
    testsupport::ScratchDir dir("remote-viewmode");
    // Sizes of their own: a picture of another clip cannot pass for theirs.
    const QString warm = writeClip(dir, "warm.dpx", "0.6,0.4,0.2", 22);
    const QString cold = writeClip(dir, "cold.dpx", "0.1,0.3,0.7", 26);

    loadImage(warm);
    const Picture warmShown = shownPicture(22 * 6);
    loadImage(cold);
    const Picture coldShown = shownPicture(26 * 6);
    // 22 by 6 makes 132 pixels and 26 by 6 makes 156. The checks make sure that each reference is
    // a whole picture of the right clip before anything is compared with it.
    ASSERT_EQ(22u * 6u, warmShown.size());
    ASSERT_EQ(26u * 6u, coldShown.size());
    loadImage(warm);
    ASSERT_TRUE(showsPicture(warmShown));
    // The mode is established before the activation, as everything after it is judged by the look.
    ASSERT_EQ(QStringLiteral("Look"), window().viewModeText());

    // The current frame comes back in the title's view mode, and so does the next load.
    const Answer again = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, again.code) << unescaped(again.detail);
    EXPECT_TRUE(showsPicture(warmShown)) << "viewing " << viewedNodeName().toStdString();
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), viewedNodeName());
    loadImage(cold);
    EXPECT_TRUE(showsPicture(coldShown)) << "viewing " << viewedNodeName().toStdString();
    EXPECT_EQ(QStringLiteral("Image: cold.dpx -- Viewmode: Look"), window().topPanel()->title());

    // Save Image writes that picture.
    {
        ModalScript script;
        // The answer is planned before the slot is called, because the slot opens its dialogs
        // modally and does not return until they are closed.
        script.then(viewedpictures::saveImageAs(QString::fromStdString(dir.path()), QStringLiteral("after")));
        window().slotSaveImageFile();
        EXPECT_EQ(0u, script.pending());
        ASSERT_EQ(1, script.boxes.size());
        EXPECT_EQ(QStringLiteral("Successfully wrote image to file:"), script.boxes[0].text);
        // Compares the file with the reference picture pixel by pixel; not one may differ.
        EXPECT_EQ(0u, viewedpictures::differingPixels(coldShown, viewedpictures::filePicture(
                                                                     QString::fromStdString(dir.file("after.tif")))));
    }

    // Without the look's node the viewer says so, and Save Image says why it saves nothing.
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/without look", withoutLookXml).code);
    const Answer without = setActiveProcessing("remote/without look");
    // The activation itself succeeds. That the mode has no node here is for the viewer to say,
    // which the next lines check, and is no fault for the client.
    ASSERT_EQ(SOAP_OK, without.code) << unescaped(without.detail);
    const ErrorValue& said = window().viewer()->control()->view().error();
    EXPECT_NE(std::string::npos, said.getMsg().find("Viewmode Look cannot be shown")) << said.getMsg();
    {
        // Nothing is planned in this script: the one box that reports the missing picture is
        // expected, and a file dialog before it would be listed as unexpected.
        ModalScript script;
        window().slotSaveImageFile();
        ASSERT_EQ(1, script.boxes.size());
        EXPECT_EQ(QStringLiteral("Save Viewer Image"), script.boxes[0].title);
        EXPECT_EQ(QStringLiteral("The viewer shows no image to save."), script.boxes[0].text);
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(' ').toStdString();
    }

    // Back on first-start, its stored frame shows again.
    const Answer back = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, back.code) << unescaped(back.detail);
    // The clip was loaded before the processing without the look came in between, and it is not
    // loaded again here. The frame must come from what was kept.
    EXPECT_TRUE(showsPicture(coldShown)) << "viewing " << viewedNodeName().toStdString();
}

// The preview buttons light the mode that is viewed, and each switches to its mode whatever is
// shown: a remote render target, or the look that Reset views for good.
TEST(RemoteControlService, PreviewButtonsShowAndSwitchToTheModeThatIsViewed)
{
    // Goes through the ways in which the viewed node can change: a button, Reset and a remote
    // target. Each time it checks the viewed node and the three icons together, because the two
    // could drift apart.
    ASSERT_GT(selectFirstJob(), 0);
    const Answer first = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
    testsupport::ScratchDir dir("remote-buttons");
    loadImage(writeClip(dir, "grey.dpx", "0.5,0.5,0.5", 18));
    ASSERT_EQ(18u * 6u, shownPicture(18 * 6).size());
    ASSERT_EQ(QStringLiteral("ColorDecisionList"), viewedNodeName());
    viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive");

    auto press = [](KivoPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        // Handles what the click has queued, so that the node and the icons are read in their
        // final state.
        QApplication::processEvents();
    };
    auto resetLook = []
    {
        ModalScript script;
        // The answer has to be planned before the click, as the question opens modally and the
        // click does not return until it is closed.
        script.then(
            [](QWidget* modal)
            {
                auto* question = qobject_cast<QMessageBox*>(modal);
                ASSERT_TRUE(question) << modal->metaObject()->className();
                question->button(QMessageBox::Ok)->click();
            });
        QTest::mouseClick(window().resetLookButton(), Qt::LeftButton);
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
    };

    // Reset from the picture without look views the look, and its button lights.
    press(window().previewEndNoLookButton());
    ASSERT_EQ(QStringLiteral("GammaCurveNoLook"), viewedNodeName());
    viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Active", ":/icoLookInactive");
    resetLook();
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), viewedNodeName());
    viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive");

    // A remote render target is no mode: no button lights, and "with Look" brings the look back,
    // after Reset as well as after a button.
    for (const char* before : {"reset", "button"})
    {
        // The first round starts from the state that Reset left above; the second presses the look
        // button first. The target is then set from both, since the way the look was reached must
        // make no difference.
        SCOPED_TRACE(before);
        if (std::string(before) == "button")
            press(window().previewEndButton());
        const Answer target = setRenderTarget("ToneMapNoLook", "out");
        ASSERT_EQ(SOAP_OK, target.code) << unescaped(target.detail);
        EXPECT_EQ(QStringLiteral("ToneMapNoLook"), viewedNodeName());
        viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookInactive");
        // The look was the last mode before the target was set. The button must still act, and not
        // take the look for the mode that is already on.
        press(window().previewEndButton());
        EXPECT_EQ(QStringLiteral("ColorDecisionList"), viewedNodeName());
        viewedpictures::expectIcons(window(), ":/icoVexilInactive", ":/icoRec709Inactive", ":/icoLookActive");
    }
}

namespace
{
// The application's settings file as it is on disk now.
QByteArray settingsFileBytes()
{
    QSettings settings;
    // Writes out what is still held in memory before the file is read, so that a setting changed a
    // moment ago shows in the bytes.
    settings.sync();
    QFile file(settings.fileName());
    // The placeholder keeps a missing file apart from an empty one. The test asserts that it did
    // not get it, since two missing files would compare as equal.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

QString storedViewing()
{
    // The key is the editor's object name, a slash and the editor's key for index 0. A fresh
    // QSettings is used on each call, so the value is read anew.
    return QSettings()
        .value(window().nodeMatrixEditor()->objectName() + QLatin1Char('/') +
               window().nodeMatrixEditor()->settingsKey(0))
        .toString();
}
} // namespace

// A client's render target is shown, but the settings file stays as it was: only the user's own
// choice of what to view is remembered for the next start.
TEST(RemoteControlService, ARenderTargetIsShownWithoutWritingTheSettings)
{
    // Compares the user's choice with a client's. Both change the viewed node, but only the first
    // may reach the settings, so the test checks the node and the stored value separately.
    ASSERT_GT(selectFirstJob(), 0);
    const Answer first = setActiveProcessing(firstStartProcessing());
    ASSERT_EQ(SOAP_OK, first.code) << unescaped(first.detail);
    testsupport::ScratchDir dir("remote-viewing");
    loadImage(writeClip(dir, "grey.dpx", "0.5,0.5,0.5", 18));
    ASSERT_EQ(18u * 6u, shownPicture(18 * 6).size());

    // The user views the picture without look: that is stored.
    QTest::mouseClick(window().previewEndNoLookButton(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(QStringLiteral("GammaCurveNoLook"), viewedNodeName());
    EXPECT_EQ(QStringLiteral("GammaCurveNoLook"), storedViewing());

    // Taken after the user's click was stored, so that the click's own write is part of the
    // reference. Anything that differs from here on comes from the render targets.
    const QByteArray before = settingsFileBytes();
    ASSERT_NE(QByteArray("(no file)"), before);
    for (const char* node : {"ToneMapNoLook", "Saturation"})
    {
        SCOPED_TRACE(node);
        const Answer target = setRenderTarget(node, "out");
        ASSERT_EQ(SOAP_OK, target.code) << unescaped(target.detail);
        EXPECT_EQ(QString::fromLatin1(node), viewedNodeName());
        // Compares the whole file and not just the viewing entry, so a target that wrote some
        // other setting would be noticed too.
        EXPECT_EQ(before, settingsFileBytes());
    }
    EXPECT_EQ(QStringLiteral("GammaCurveNoLook"), storedViewing());

    // The user's next choice is stored again.
    QTest::mouseClick(window().previewEndButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), viewedNodeName());
    // Shows that the remote targets did not switch the storing off: the user's next choice
    // replaces the stored node as usual.
    EXPECT_EQ(QStringLiteral("ColorDecisionList"), storedViewing());
}
