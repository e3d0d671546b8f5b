// The program started with "-rc", a dialog of its own open and requests waiting for it when
// SIGTERM comes: the waiting requests are answered that the program is shutting down, none of them
// runs, and the rows stay as they were.
#include "tests/remote/support/ProgramAtWork.h"
#include "remote/RemoteControl.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <regex>
#include <vector>

using namespace programtest;

namespace
{
// Windows of other programs on the display can go while they are looked at; that is no error here.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The largest mapped top-level window that carries the process id: the main window.
Window mainWindowOf(Display* display, qint64 pid)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return None;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return None;
    Window found = None;
    long largest = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) != Success)
            continue;
        const bool ours = data && items == 1 && format == 32 &&
                          *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
        if (data)
            XFree(data);
        XWindowAttributes attributes;
        if (!ours || !XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        const long area = static_cast<long>(attributes.width) * attributes.height;
        if (area > largest)
        {
            largest = area;
            found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Types the key with the modifiers into the program's main window, as the user at the keyboard
// does once the window has the input focus.
bool typeIntoMainWindow(qint64 pid, KeySym key, unsigned int modifiers)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XErrorHandler previous = XSetErrorHandler(ignoreXError);
    const Window window = mainWindowOf(display, pid);
    if (window != None)
    {
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        // The focus reaches the program before the key does.
        QThread::msleep(300);
        for (const int type : {KeyPress, KeyRelease})
        {
            XKeyEvent event{};
            event.type = type;
            event.display = display;
            event.window = window;
            event.root = DefaultRootWindow(display);
            event.subwindow = None;
            event.time = CurrentTime;
            event.x = event.y = event.x_root = event.y_root = 1;
            event.same_screen = True;
            event.state = modifiers;
            event.keycode = XKeysymToKeycode(display, key);
            XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                       reinterpret_cast<XEvent*>(&event));
        }
        XSync(display, False);
    }
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return window != None;
}

// Opens the "Save Look file" dialog with Ctrl+S (no look file was saved yet).
bool openSaveLookDialog(Program& program)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        if (!typeIntoMainWindow(program.process.processId(), XK_s, ControlMask))
            QThread::msleep(500);
        else if (testsupport::waitForProcessWindow(program.process, "Save Look file", 5000))
            return true;
    }
    return false;
}

int processingOfFirstJob(JobDatabase& database)
{
    db::zrjob jobs(*database.credentials.getDBConnection());
    db::ResultSet* rows = jobs.execute(db::Select(jobs.job.processing));
    return rows->rowCount() >= 1 ? static_cast<int>(rows->getRow(0)->getData(jobs.job.processing)) : 0;
}
} // namespace

using QuitWhileWaiting = ProgramTest;

TEST_F(QuitWhileWaiting, SigtermAnswersWaitingRequestsAndRunsNone)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    JobDatabase database(program.find(QStringLiteral("ZRC_GUI.sqlite")));
    ASSERT_EQ(SOAP_OK, storeProcessing(program, "other", "<ip><ipgraph/></ip>").code);
    const std::map<int, std::string> rows = database.processings();
    const int jobProcessing = processingOfFirstJob(database);
    ASSERT_GT(jobProcessing, 0);
    ASSERT_NE(jobProcessing, database.key("/other"));

    ASSERT_TRUE(openSaveLookDialog(program));
    // Twice as many activations as may wait: those beyond are answered busy at once, and once they
    // are, the others are known to wait.
    const int sent = 2 * Halvaron::RemoteControl::maxWaitingRequests;
    std::vector<std::future<Reply>> activations;
    for (int i = 0; i < sent; ++i)
        activations.push_back(
            std::async(std::launch::async, [&program] { return activateProcessing(program, "other"); }));
    std::vector<bool> taken(activations.size(), false);
    int busy = 0;
    QElapsedTimer sending;
    sending.start();
    while (busy < Halvaron::RemoteControl::maxWaitingRequests && sending.elapsed() < 120000)
    {
        for (size_t j = 0; j < activations.size(); ++j)
        {
            if (taken[j] || activations[j].wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                continue;
            taken[j] = true;
            const Reply reply = activations[j].get();
            EXPECT_EQ(0u, reply.detail.find("busy: ")) << reply.code << " " << reply.detail;
            ++busy;
        }
        QThread::msleep(10);
    }
    ASSERT_EQ(Halvaron::RemoteControl::maxWaitingRequests, busy);

    EXPECT_TRUE(program.terminate()) << program.process.exitCode();
    int shuttingDown = 0;
    for (size_t j = 0; j < activations.size(); ++j)
    {
        if (taken[j])
            continue;
        const Reply reply = activations[j].get();
        EXPECT_EQ(SOAP_SVR_FAULT, reply.code);
        EXPECT_EQ("Application is shutting down.", reply.detail);
        shuttingDown += reply.detail == "Application is shutting down." ? 1 : 0;
    }
    EXPECT_EQ(Halvaron::RemoteControl::maxWaitingRequests, shuttingDown);
    EXPECT_EQ(jobProcessing, processingOfFirstJob(database));
    EXPECT_EQ(rows, database.processings());
}

// Clients calling one after the other while SIGTERM takes the program down: every connection the
// program takes in before its end gets an HTTP answer, the version until the quit begins and the
// fault that the program is shutting down after; none is closed without a word in between.
TEST_F(QuitWhileWaiting, ConnectionsDuringTheQuitAreAnsweredThatItIsShuttingDown)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    enum Outcome
    {
        Version,
        ShuttingDown,
        // Taken in, then closed without an answer.
        Unanswered,
        // Not taken in: the port is closed.
        Refused
    };
    std::atomic<bool> quitting{false};
    std::atomic<int> versions{0};
    auto calls = std::async(std::launch::async,
                            [&program, &quitting, &versions]
                            {
                                std::vector<Outcome> outcomes;
                                const std::string endpoint = program.endpoint();
                                for (;;)
                                {
                                    int error = 0;
                                    const Reply reply = call(
                                        [&](soap* c)
                                        {
                                            ns__getVersionResponse r;
                                            const int code = soap_call_ns__getVersion(c, endpoint.c_str(), nullptr, r);
                                            error = c->errnum;
                                            return code;
                                        });
                                    if (reply.code == SOAP_OK)
                                    {
                                        outcomes.push_back(Version);
                                        ++versions;
                                    }
                                    else if (reply.detail == "Application is shutting down.")
                                        outcomes.push_back(ShuttingDown);
                                    else if (reply.code == SOAP_TCP_ERROR && error == ECONNREFUSED)
                                        outcomes.push_back(Refused);
                                    else
                                        outcomes.push_back(Unanswered);
                                    if (outcomes.back() == Refused && quitting)
                                        break;
                                }
                                return outcomes;
                            });
    // The calls go on before the signal: it comes once the first has been answered.
    QElapsedTimer answering;
    answering.start();
    while (versions == 0 && answering.elapsed() < 60000)
        QThread::msleep(10);
    quitting = true;
    EXPECT_TRUE(program.terminate()) << program.process.exitCode();
    const std::vector<Outcome> outcomes = calls.get();

    // One letter per call: the version, shutting down, unanswered, refused.
    std::string sequence;
    for (const Outcome outcome : outcomes)
        sequence += "VSUR"[outcome];
    // As runs, for the message: "V 180, S 42, R 1".
    std::string runs;
    for (size_t at = 0; at < sequence.size();)
    {
        const size_t next = std::min(sequence.find_first_not_of(sequence[at], at), sequence.size());
        runs += (runs.empty() ? "" : ", ") + sequence.substr(at, 1) + " " + std::to_string(next - at);
        at = next;
    }
    // The version before the quit, that it is shutting down after; once the program no longer
    // takes connections in, a last one may be cut off.
    EXPECT_TRUE(std::regex_match(sequence, std::regex("V+S+U?R"))) << runs;
    EXPECT_FALSE(program.log().contains("Refused connection")) << program.log().toStdString();
}
