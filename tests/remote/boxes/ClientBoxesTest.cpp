// A client's box on the real window under Xvfb, asked for over real sockets on 127.0.0.1, is
// answered only by what the user begins once it is on the screen and its pause is over: a second
// client's box comes up only once the first is answered, with its own pause; a key held from before
// answers nothing while it repeats; a key tapped or a click in the pause answers nothing, however
// late a busy window reads it; a close by the window manager in the pause leaves it up, also read
// late when the window manager stamped it with its time; the pause counts from the box's first
// moment on the screen, however late a window manager maps it. Keys reach the window as the window
// system hands them over, or from the X server's own keyboard through XTEST with its auto-repeat,
// clicks from the server's own pointer, and the close as a window manager sends it. A window
// manager of the test's own maps the box late. All of it on an X server of the program's own.
#include "tests/remote/boxes/LateWindowManager.h"
#include "tests/remote/boxes/OwnXServer.h"
#include "tests/remote/boxes/ServerKeyboard.h"
#include "tests/remote/boxes/ServerPointer.h"
#include "tests/remote/support/ServiceAtWork.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace servicetest;

namespace
{
// The program's windows on an X server of its own, set up first.
::testing::Environment* const ownServer = ::testing::AddGlobalTestEnvironment(new boxdisplay::OwnXServer);
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

const QString clientTitle = QStringLiteral("Client ");

std::function<int(soap*, Answer&)> clientBox(const std::string& title, int delayMs = 0)
{
    return [=](soap* c, Answer& a)
    {
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ns__showMessageBoxResponse r;
        r.buttonPressed = -1;
        const int code = soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr,
                                                      clientTitle.toStdString() + title, "Overwrite the reel?", "Yes",
                                                      "No", r);
        a.value = r.buttonPressed;
        return code;
    };
}

// The clients' boxes on the screen.
QList<QMessageBox*> clientBoxes()
{
    QList<QMessageBox*> boxes;
    for (QMessageBox* box : openBoxes())
    {
        if (box->windowTitle().startsWith(clientTitle))
            boxes << box;
    }
    return boxes;
}

// The client's box that has the keyboard: the modal window on top.
QMessageBox* boxOnTop()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->windowTitle().startsWith(clientTitle) ? box : nullptr;
}

// The window that gets the keys: a box on the screen, else the window with the keyboard.
QWindow* keysWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
    {
        if (modal->isVisible() && modal->windowHandle())
            return modal->windowHandle();
    }
    QWindow* focus = QGuiApplication::focusWindow();
    return focus ? focus : window().windowHandle();
}

QString keyText(Qt::Key key)
{
    switch (key)
    {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Escape:
            return QStringLiteral("\x1b");
        default:
            return QString();
    }
}

// One key event as the window system hands it over; repeat marks the events of a held key.
void keyEvent(Qt::Key key, bool press, bool repeat)
{
    qt_handleKeyEvent(keysWindow(), press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, keyText(key),
                      repeat);
}

void keyClick(Qt::Key key)
{
    keyEvent(key, true, false);
    keyEvent(key, false, false);
}

// The atoms of the window manager's close; XCB_ATOM_NONE where the server gives none.
struct CloseAtoms
{
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow = XCB_ATOM_NONE;
};

CloseAtoms closeAtoms(xcb_connection_t* connection)
{
    auto atom = [connection](const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    CloseAtoms atoms;
    atoms.protocols = atom("WM_PROTOCOLS");
    atoms.deleteWindow = atom("WM_DELETE_WINDOW");
    return atoms;
}

// What the window manager sends for Alt+F4 or its close button: WM_DELETE_WINDOW to the window,
// stamped with the time of the event that made it close the window, or with CurrentTime.
bool closeAsTheWindowManager(QWidget& widget, quint32 time = XCB_CURRENT_TIME)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
    {
        xcb_disconnect(connection);
        return false;
    }
    const CloseAtoms atoms = closeAtoms(connection);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(widget.winId());
    message.type = atoms.protocols;
    message.data.data32[0] = atoms.deleteWindow;
    message.data.data32[1] = time;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    // A round trip: the server has the message before the connection goes.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return atoms.protocols != XCB_ATOM_NONE && atoms.deleteWindow != XCB_ATOM_NONE;
}

// Runs step whenever the event loop runs, also inside a box's own loop, until it answers true.
class Steps
{
public:
    explicit Steps(std::function<bool()> step, int intervalMs = 20) : m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this]
                         {
                             if (!m_done)
                                 m_done = m_step();
                         });
        m_timer.start(intervalMs);
    }
    bool done() const { return m_done; }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
    bool m_done = false;
};

// The client has its answer, and no box is left on the screen or was closed for lingering.
void expectAnswered(const Answer& answer, int value, const LingeringModals& lingering)
{
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_EQ(value, answer.value);
    EXPECT_TRUE(clientBoxes().isEmpty());
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
}

void focusTheEditor()
{
    ASSERT_TRUE(windowtest::activateForTyping(window()));
    window().nodeMatrixEditor()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}
} // namespace

// Two clients ask 50 ms apart. The user answers the box on the screen with Return once it takes
// answers and presses Return again at once: the second client's box has come up only now, with its
// own pause, and that Return answers nothing. The user's No answers it.
TEST(ClientBoxes, ASecondClientsBoxComesUpOnceTheFirstIsAnsweredWithItsOwnPause)
{
    LingeringModals lingering(30);
    focusTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    int mostOnScreen = 0;
    QString answeredByReturn, metBySecondReturn;
    bool secondReturnMetPause = false;
    int stage = 0;
    Steps steps(
        [&]
        {
            mostOnScreen = std::max(mostOnScreen, static_cast<int>(clientBoxes().size()));
            QMessageBox* box = boxOnTop();
            switch (stage)
            {
                case 0:
                    // Both clients have asked, and the box on the screen takes answers.
                    if (service().requestsAwaitingAnswer() < 2 || !box || !takesAnswers(box))
                        return false;
                    answeredByReturn = box->windowTitle();
                    keyClick(Qt::Key_Return);
                    stage = 1;
                    return false;
                case 1:
                    if (!box)
                        return false;
                    metBySecondReturn = box->windowTitle();
                    secondReturnMetPause = !takesAnswers(box);
                    keyClick(Qt::Key_Return);
                    stage = 2;
                    return false;
                default:
                    if (!box || !takesAnswers(box))
                        return false;
                    QTest::mouseClick(buttonOf(box, QMessageBox::RejectRole), Qt::LeftButton);
                    return true;
            }
        });
    std::future<Answer> first = askLater(clientBox("first"));
    std::future<Answer> second = askLater(clientBox("second", 50));
    const Answer firstAnswer = answerOf(first);
    const Answer secondAnswer = answerOf(second);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(1, mostOnScreen);
    EXPECT_EQ(clientTitle + QStringLiteral("first"), answeredByReturn);
    EXPECT_EQ(clientTitle + QStringLiteral("second"), metBySecondReturn);
    EXPECT_TRUE(secondReturnMetPause) << "the second box took answers as the second Return came";
    EXPECT_EQ(SOAP_OK, firstAnswer.code) << unescaped(firstAnswer.detail);
    EXPECT_EQ(0, firstAnswer.value);
    EXPECT_EQ(SOAP_OK, secondAnswer.code) << unescaped(secondAnswer.detail);
    EXPECT_EQ(1, secondAnswer.value) << "the second Return answered the second box";
    EXPECT_TRUE(clientBoxes().isEmpty());
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
}

// A client's box waiting for the one on the screen waits as any request waits its turn: beyond its
// limit it is answered busy, naming the box on the screen, and never comes up later.
TEST(ClientBoxes, ABoxWaitingForTheBoxOnTheScreenIsBusyBeyondItsLimit)
{
    LingeringModals lingering(30);
    std::future<Answer> later;
    Answer whileShown;
    Steps steps(
        [&]
        {
            QMessageBox* box = boxOnTop();
            if (!box)
                return false;
            {
                RequestLimit limit(1);
                later = askLater(clientBox("later"));
                // The request reads its limit once it has arrived.
                EXPECT_TRUE(QTest::qWaitFor([] { return service().requestsAwaitingAnswer() == 2; }, 60000));
            }
            whileShown = answerOf(later);
            EXPECT_TRUE(QTest::qWaitFor([box] { return takesAnswers(box); }, 60000));
            QTest::mouseClick(buttonOf(box, QMessageBox::RejectRole), Qt::LeftButton);
            return true;
        });
    std::future<Answer> shown = askLater(clientBox("on the screen"));
    const Answer shownAnswer = answerOf(shown);
    EXPECT_TRUE(steps.done());
    EXPECT_EQ(SOAP_OK, shownAnswer.code) << unescaped(shownAnswer.detail);
    EXPECT_EQ(1, shownAnswer.value);
    EXPECT_EQ(SOAP_SVR_FAULT, whileShown.code);
    EXPECT_EQ("busy: dialog 'Client on the screen' is open.", unescaped(whileShown.detail));
    // Nothing of it comes up afterwards.
    QTest::qWait(300);
    EXPECT_TRUE(clientBoxes().isEmpty());
    EXPECT_EQ(0, service().waitingRequests());
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
}

namespace
{
struct HeldKey
{
    const char* name;
    Qt::Key key;
    // Down before the box is asked for, else once the box is on the screen, in its pause.
    bool downBeforeTheBox;
    // The button the user then clicks, and the answer it gives.
    QMessageBox::ButtonRole clicked;
    int answer;
};

void PrintTo(const HeldKey& c, std::ostream* out)
{
    *out << c.name;
}

class HeldKeys : public ::testing::TestWithParam<HeldKey>
{
};
} // namespace

// The key goes down, repeats as the window system repeats a held key, and comes up 3 s after the box
// came up: the box is still up, and the other button answers it.
TEST_P(HeldKeys, AKeyDownBeforeThePauseEndedAnswersNothingWhileItRepeats)
{
    const HeldKey& c = GetParam();
    LingeringModals lingering(30);
    focusTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    bool down = false;
    bool released = false;
    bool wentDownInPause = false;
    bool tookAnswers = false;
    bool answeredWhileHeld = false;
    bool upAfterRelease = false;
    int repeats = 0;
    QElapsedTimer sinceShown;
    bool seen = false;
    if (c.downBeforeTheBox)
    {
        keyEvent(c.key, true, false);
        down = true;
    }
    Steps steps(
        [&]
        {
            QMessageBox* box = boxOnTop();
            if (box && !seen)
            {
                seen = true;
                sinceShown.start();
            }
            if (!released)
            {
                if (seen && !box)
                {
                    answeredWhileHeld = true;
                    keyEvent(c.key, false, false);
                    released = true;
                    return true;
                }
                if (!down)
                {
                    if (!box)
                        return false;
                    wentDownInPause = !takesAnswers(box);
                    keyEvent(c.key, true, false);
                    down = true;
                    return false;
                }
                keyEvent(c.key, false, true);
                keyEvent(c.key, true, true);
                ++repeats;
                tookAnswers = tookAnswers || (box && takesAnswers(box));
                if (!tookAnswers || sinceShown.elapsed() < 3000)
                    return false;
                keyEvent(c.key, false, false);
                released = true;
                return false;
            }
            if (!box)
                return false;
            upAfterRelease = true;
            QTest::mouseClick(buttonOf(box, c.clicked), Qt::LeftButton);
            return true;
        },
        30);
    std::future<Answer> asked = askLater(clientBox("held"));
    const Answer answer = answerOf(asked);
    EXPECT_TRUE(steps.done());
    if (!c.downBeforeTheBox)
    {
        EXPECT_TRUE(wentDownInPause) << "the key went down after the pause";
    }
    EXPECT_TRUE(tookAnswers);
    EXPECT_GT(repeats, 0);
    EXPECT_FALSE(answeredWhileHeld) << "the held key answered the box";
    EXPECT_TRUE(upAfterRelease);
    expectAnswered(answer, c.answer, lingering);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeys,
    ::testing::Values(HeldKey{"ReturnFromBeforeTheBox", Qt::Key_Return, true, QMessageBox::RejectRole, 1},
                      HeldKey{"ReturnFromThePause", Qt::Key_Return, false, QMessageBox::RejectRole, 1},
                      HeldKey{"EscapeFromBeforeTheBox", Qt::Key_Escape, true, QMessageBox::AcceptRole, 0}),
    [](const ::testing::TestParamInfo<HeldKey>& info) { return std::string(info.param.name); });

namespace
{
struct ServerHeldKey
{
    const char* name;
    const char* keysym;
    enum Down
    {
        BeforeTheBox,
        InThePause,
        // In the pause, while the interface thread is busy until after the pause: the key reaches
        // the box only then.
        InThePauseReadAfterIt
    } down;
    // What a press of the key after its release answers.
    int answer;
};

void PrintTo(const ServerHeldKey& c, std::ostream* out)
{
    *out << c.name;
}

class ServerHeldKeys : public ::testing::TestWithParam<ServerHeldKey>
{
};

// The key events of one key that reach the box's window, as Qt hands them over.
class KeysAtTheBox : public QObject
{
public:
    KeysAtTheBox(QMessageBox& box, unsigned code) : m_box(&box), m_code(code)
    {
        box.windowHandle()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->nativeScanCode() != m_code || !m_box || !takesAnswers(m_box))
            return false;
        if (event->type() == QEvent::KeyRelease)
        {
            lastRelease = key->timestamp();
            return false;
        }
        // A repeat's press carries the time of the release before it.
        if (lastRelease != 0 && key->timestamp() == lastRelease)
        {
            ++repeats;
            if (!key->isAutoRepeat())
                ++unmarkedRepeats;
        }
        else
        {
            ++presses;
        }
        return false;
    }
    // After the pause.
    int presses = 0;
    int repeats = 0;
    int unmarkedRepeats = 0;
    unsigned long lastRelease = 0;

private:
    QPointer<QMessageBox> m_box;
    unsigned m_code;
};
} // namespace

// The X server's auto-repeat of a held key, with the interface thread busy now and then so that Qt
// reads a repeat's release and press apart and marks neither as a repeat, as it happens under load.
// The key is held until many repeats, some unmarked, have reached the box after its pause, and goes
// up: the box is still up, and the key pressed once more answers it.
TEST_P(ServerHeldKeys, AKeyDownWhenThePauseEndsAnswersNothingUntilItGoesUp)
{
    const ServerHeldKey& c = GetParam();
    LingeringModals lingering(30);
    focusTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    boxkeys::ServerKeyboard keyboard(200, 20);
    ASSERT_TRUE(keyboard.ready()) << "no X server with XTEST";
    const unsigned code = keyboard.keycode(c.keysym);
    ASSERT_NE(0u, code);
    const int repeatsWanted = 10;
    const int unmarkedWanted = 3;
    enum Stage
    {
        WaitingForTheBox,
        Holding,
        Released,
        Done
    };
    Stage stage = WaitingForTheBox;
    bool wentDownInPause = false;
    bool readAfterPause = false;
    int pressesWhileHeld = 0;
    bool answeredWhileHeld = false;
    bool upAfterRelease = false;
    bool busy = false;
    unsigned long released = 0;
    std::unique_ptr<KeysAtTheBox> atTheBox;
    QElapsedTimer holding;
    if (c.down == ServerHeldKey::BeforeTheBox)
        keyboard.down(code);
    // Busy with other work for that many repeats more, or for as long as busyFor holds: the keys
    // wait meanwhile, and the timers run.
    const auto busyStretch = [&](int repeats, const std::function<bool()>& busyFor)
    {
        busy = true;
        const int until = keyboard.repeats(code) + repeats;
        QElapsedTimer stretch;
        stretch.start();
        while ((keyboard.repeats(code) < until || busyFor()) && stretch.elapsed() < 10000)
        {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        busy = false;
    };
    Steps steps(
        [&]
        {
            // The busy stretch runs the event loop, and this step with it.
            if (busy)
                return false;
            QMessageBox* box = boxOnTop();
            switch (stage)
            {
                case WaitingForTheBox:
                    if (!box)
                        return false;
                    atTheBox.reset(new KeysAtTheBox(*box, code));
                    keyboard.watch(box->winId());
                    if (c.down != ServerHeldKey::BeforeTheBox)
                    {
                        wentDownInPause = !takesAnswers(box);
                        keyboard.down(code);
                    }
                    if (c.down == ServerHeldKey::InThePauseReadAfterIt)
                    {
                        QPointer<QMessageBox> shown(box);
                        busyStretch(3, [shown] { return shown && !takesAnswers(shown); });
                        readAfterPause = shown && takesAnswers(shown);
                    }
                    holding.start();
                    stage = Holding;
                    return false;
                case Holding:
                {
                    if (!box)
                    {
                        answeredWhileHeld = true;
                        keyboard.up(code);
                        stage = Done;
                        return true;
                    }
                    if (!takesAnswers(box))
                        return false;
                    if ((atTheBox->repeats >= repeatsWanted && atTheBox->unmarkedRepeats >= unmarkedWanted) ||
                        holding.elapsed() > 20000)
                    {
                        pressesWhileHeld = atTheBox->presses;
                        keyboard.up(code);
                        released = keyboard.lastRelease(code);
                        stage = Released;
                        return false;
                    }
                    busyStretch(3, [] { return false; });
                    return false;
                }
                case Released:
                    if (!box)
                    {
                        answeredWhileHeld = true;
                        stage = Done;
                        return true;
                    }
                    // The release has reached the box.
                    if (atTheBox->lastRelease != released)
                        return false;
                    upAfterRelease = true;
                    // The press comes later on the server's clock than the release.
                    keyboard.waitPast(released);
                    keyboard.down(code);
                    keyboard.up(code);
                    stage = Done;
                    return true;
                default:
                    return true;
            }
        },
        10);
    std::future<Answer> asked = askLater(clientBox("held on the server"));
    const Answer answer = answerOf(asked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done(); }, 10000));
    if (c.down != ServerHeldKey::BeforeTheBox)
    {
        EXPECT_TRUE(wentDownInPause) << "the key went down after the pause";
    }
    ASSERT_TRUE(atTheBox);
    if (c.down == ServerHeldKey::InThePauseReadAfterIt)
    {
        EXPECT_TRUE(readAfterPause);
        EXPECT_EQ(1, pressesWhileHeld) << "the key's press reached the box in its pause";
    }
    EXPECT_GE(atTheBox->repeats, answeredWhileHeld ? 0 : repeatsWanted);
    EXPECT_GE(atTheBox->unmarkedRepeats, answeredWhileHeld ? 0 : unmarkedWanted)
        << "no repeat reached the box unmarked";
    EXPECT_FALSE(answeredWhileHeld) << "the held key answered the box (" << atTheBox->repeats << " repeats, "
                                    << atTheBox->unmarkedRepeats << " unmarked)";
    EXPECT_TRUE(upAfterRelease);
    expectAnswered(answer, c.answer, lingering);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ServerHeldKeys,
    ::testing::Values(ServerHeldKey{"ReturnFromThePause", "Return", ServerHeldKey::InThePause, 0},
                      ServerHeldKey{"SpaceFromThePause", "space", ServerHeldKey::InThePause, 0},
                      ServerHeldKey{"EscapeFromThePause", "Escape", ServerHeldKey::InThePause, 1},
                      ServerHeldKey{"ReturnFromBeforeTheBox", "Return", ServerHeldKey::BeforeTheBox, 0},
                      ServerHeldKey{"SpaceFromBeforeTheBox", "space", ServerHeldKey::BeforeTheBox, 0},
                      ServerHeldKey{"EscapeFromBeforeTheBox", "Escape", ServerHeldKey::BeforeTheBox, 1},
                      ServerHeldKey{"ReturnFromThePauseReadAfterIt", "Return", ServerHeldKey::InThePauseReadAfterIt,
                                    0}),
    [](const ::testing::TestParamInfo<ServerHeldKey>& info) { return std::string(info.param.name); });

namespace
{
struct QuickTap
{
    const char* name;
    enum Input
    {
        Key,
        Click
    } input;
    // The key tapped, or the button clicked: the default one.
    const char* keysym;
    // What the same tap answers once the pause is over.
    int answer;
};

void PrintTo(const QuickTap& c, std::ostream* out)
{
    *out << c.name;
}

class QuickTaps : public ::testing::TestWithParam<QuickTap>
{
};

// Follows a client's box from the test's start. At the box's first exposure that the X server shows
// on the screen, once the box has the server's keyboard, the key is tapped or the button clicked on
// the server at once, in the handling of that exposure: the pause has begun and cannot end before
// the tap. The interface thread then stays busy with all but the user's input until the pause is
// over, as a window busy rendering is, so that the tap is read only after the pause. Counts the
// tap's events that reach the box's window.
class TapInThePause : public QObject
{
public:
    TapInThePause(const QuickTap& tap, boxkeys::ServerKeyboard& keyboard, boxkeys::ServerPointer& pointer)
        : m_tap(tap), m_keyboard(keyboard), m_pointer(pointer), m_code(keyboard.keycode(tap.keysym))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TapInThePause() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        QMessageBox* shown = boxOnTop();
        if (!window || !shown || shown->windowHandle() != window)
            return false;
        if (seen)
        {
            count(*shown, *event);
            return false;
        }
        if (event->type() != QEvent::Expose || !window->isExposed() || !boxwm::viewable(window->winId()))
            return false;
        seen = true;
        QElapsedTimer waited;
        waited.start();
        while (boxwm::inputFocus() != window->winId() && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hasTheKeyboard = boxwm::inputFocus() == window->winId();
        press();
        release();
        tappedInPause = !takesAnswers(shown);
        // Timers and the window system's other events run; the tap waits.
        QPointer<QMessageBox> box(shown);
        QElapsedTimer busy;
        busy.start();
        while (box && !takesAnswers(box) && busy.elapsed() < 10000)
        {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pauseOverBeforeTheTapWasRead = box && takesAnswers(box) && seenInPause == 0 && seenAfterPause == 0;
        pauseOver = m_keyboard.now();
        return false;
    }

    // The tap once more, as the user does.
    void tapAgain()
    {
        press();
        release();
    }

    bool seen = false;
    bool hasTheKeyboard = false;
    bool tappedInPause = false;
    bool pauseOverBeforeTheTapWasRead = false;
    // The server's time once the pause was over.
    unsigned long pauseOver = 0;
    // The tap's events that reached the box's window in its pause; its releases after it (a press
    // that the box drops may be dropped before this filter sees it).
    int seenInPause = 0;
    int seenAfterPause = 0;
    int releasesAfterPause = 0;

private:
    void press()
    {
        if (m_tap.input == QuickTap::Key)
        {
            m_keyboard.down(m_code);
            return;
        }
        QMessageBox* box = boxOnTop();
        QAbstractButton* button = box ? box->defaultButton() : nullptr;
        if (button)
        {
            const QPoint at = button->mapToGlobal(button->rect().center());
            m_pointer.moveTo(at.x(), at.y());
        }
        m_pointer.down(1);
    }

    void release()
    {
        if (m_tap.input == QuickTap::Key)
            m_keyboard.up(m_code);
        else
            m_pointer.up(1);
    }

    void count(QMessageBox& box, const QEvent& event)
    {
        bool release = false;
        switch (event.type())
        {
            case QEvent::KeyRelease:
                release = true;
                // fall through
            case QEvent::KeyPress:
                if (m_tap.input != QuickTap::Key || static_cast<const QKeyEvent&>(event).nativeScanCode() != m_code)
                    return;
                break;
            case QEvent::MouseButtonRelease:
                release = true;
                // fall through
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (m_tap.input != QuickTap::Click || static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton)
                    return;
                break;
            default:
                return;
        }
        if (!takesAnswers(&box))
        {
            ++seenInPause;
            return;
        }
        ++seenAfterPause;
        if (release)
            ++releasesAfterPause;
    }

    const QuickTap& m_tap;
    boxkeys::ServerKeyboard& m_keyboard;
    boxkeys::ServerPointer& m_pointer;
    unsigned m_code;
};
} // namespace

// The user taps Return or Escape, or clicks the default button, in the box's first moment on the
// screen, while the window is too busy to read it: the window reads the tap only after the pause.
// The tap answers nothing; the same tap once more answers the box.
TEST_P(QuickTaps, ATapInThePauseReadOnlyAfterItAnswersNothing)
{
    const QuickTap& c = GetParam();
    LingeringModals lingering(30);
    focusTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    // A tap, not a held key, however slow the machine.
    boxkeys::ServerKeyboard keyboard(5000, 100);
    ASSERT_TRUE(keyboard.ready()) << "no X server with XTEST";
    boxkeys::ServerPointer pointer;
    ASSERT_TRUE(pointer.ready()) << "no X server with XTEST";
    if (c.input == QuickTap::Key)
    {
        ASSERT_NE(0u, keyboard.keycode(c.keysym));
    }
    TapInThePause tap(c, keyboard, pointer);
    bool answeredByTheTap = false;
    bool upAfterTheTap = false;
    Steps steps(
        [&]
        {
            // The busy stretch runs the event loop, and this step with it.
            if (tap.pauseOver == 0)
                return false;
            if (!boxOnTop())
            {
                answeredByTheTap = true;
                return true;
            }
            // The tap's release has reached the box after the tap's press.
            if (tap.releasesAfterPause == 0)
                return false;
            upAfterTheTap = true;
            // Later on the server's clock than the pause's end.
            keyboard.waitPast(tap.pauseOver);
            tap.tapAgain();
            return true;
        },
        10);
    std::future<Answer> asked = askLater(clientBox("tapped"));
    const Answer answer = answerOf(asked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done(); }, 10000));
    ASSERT_TRUE(tap.seen) << "the box never came on the screen";
    EXPECT_TRUE(tap.hasTheKeyboard);
    EXPECT_TRUE(tap.tappedInPause);
    EXPECT_TRUE(tap.pauseOverBeforeTheTapWasRead) << "the tap was read before the pause was over";
    EXPECT_EQ(0, tap.seenInPause);
    EXPECT_GE(tap.seenAfterPause, 1) << "the tap never reached the box";
    EXPECT_FALSE(answeredByTheTap) << "the tap from the box's first moment answered it";
    EXPECT_TRUE(upAfterTheTap);
    expectAnswered(answer, c.answer, lingering);
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickTaps,
                         ::testing::Values(QuickTap{"Return", QuickTap::Key, "Return", 0},
                                           QuickTap{"Escape", QuickTap::Key, "Escape", 1},
                                           QuickTap{"ClickOnTheDefaultButton", QuickTap::Click, "", 0}),
                         [](const ::testing::TestParamInfo<QuickTap>& info) { return std::string(info.param.name); });

namespace
{
struct LateBox
{
    const char* name;
    enum Manager
    {
        NoWindowManager,
        // Maps the box only once the test lets it.
        MapsLate,
        // Maps the box at once into a frame of its own, and the frame only once the test lets it.
        FramesLate
    } manager;
};

void PrintTo(const LateBox& c, std::ostream* out)
{
    *out << c.name;
}

class LateBoxes : public ::testing::TestWithParam<LateBox>
{
};

// Follows a client's box from the test's start: at its first exposure that the X server shows on
// the screen, once the box has the server's keyboard, the key goes down on the server at once, in
// the handling of that exposure, before the event loop runs on. Counts the key's presses that
// reach the box's window, whenever they do.
class FirstSight : public QObject
{
public:
    FirstSight(boxkeys::ServerKeyboard& keyboard, unsigned code) : m_keyboard(keyboard), m_code(code)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstSight() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        QMessageBox* shown = boxOnTop();
        if (!window || !shown || shown->windowHandle() != window)
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->nativeScanCode() == m_code)
            ++presses;
        if (event->type() != QEvent::Expose || seen || !window->isExposed() || !boxwm::viewable(window->winId()))
            return false;
        seen = true;
        tookAnswersAtSight = takesAnswers(shown);
        // Qt or the window manager gives the box the keyboard as it maps it.
        QElapsedTimer waited;
        waited.start();
        while (boxwm::inputFocus() != window->winId() && waited.elapsed() < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        hasTheKeyboard = boxwm::inputFocus() == window->winId();
        atTheBox.reset(new KeysAtTheBox(*shown, m_code));
        m_keyboard.watch(window->winId());
        m_keyboard.down(m_code);
        // The pause runs on the event loop, which has not run since the exposure.
        downInPause = !takesAnswers(shown);
        return false;
    }

    bool seen = false;
    bool tookAnswersAtSight = false;
    bool hasTheKeyboard = false;
    bool downInPause = false;
    int presses = 0;
    std::unique_ptr<KeysAtTheBox> atTheBox;

private:
    boxkeys::ServerKeyboard& m_keyboard;
    unsigned m_code;
};
} // namespace

// The window manager holds the box's map (or its frame's) for well past the box's pause, as a busy
// window manager does, and then maps it. The box took no answers while it was not on the screen.
// A Return that goes down right as the box comes on the screen, and is held until the box takes
// answers, answers nothing; the user's Escape after it answers the box. Without a window manager
// the box is on the screen as it is shown, and the same holds.
TEST_P(LateBoxes, AKeyInTheBoxsFirstMomentOnTheScreenAnswersNothing)
{
    const LateBox& c = GetParam();
    LingeringModals lingering(30);
    focusTheEditor();
    ASSERT_FALSE(HasFatalFailure());
    std::unique_ptr<boxwm::LateWindowManager> manager;
    if (c.manager != LateBox::NoWindowManager)
    {
        const auto style =
            c.manager == LateBox::FramesLate ? boxwm::LateWindowManager::Framing : boxwm::LateWindowManager::Plain;
        manager.reset(new boxwm::LateWindowManager(style, true));
        ASSERT_TRUE(manager->ready()) << "another window manager runs on the X server";
    }
    boxkeys::ServerKeyboard keyboard(200, 20);
    ASSERT_TRUE(keyboard.ready()) << "no X server with XTEST";
    const unsigned returnKey = keyboard.keycode("Return");
    const unsigned escapeKey = keyboard.keycode("Escape");
    ASSERT_NE(0u, returnKey);
    ASSERT_NE(0u, escapeKey);
    FirstSight sight(keyboard, returnKey);
    enum Stage
    {
        WaitingForTheBox,
        Held,
        OnTheScreen,
        Released,
        Done
    };
    Stage stage = WaitingForTheBox;
    bool held = false;
    bool tookAnswersUnseen = false;
    bool answeredEarly = false;
    bool upAfterRelease = false;
    unsigned long released = 0;
    QElapsedTimer holding;
    Steps steps(
        [&]
        {
            QMessageBox* box = boxOnTop();
            if (stage > WaitingForTheBox && stage < Done && !box)
            {
                answeredEarly = true;
                stage = Done;
                return true;
            }
            switch (stage)
            {
                case WaitingForTheBox:
                    if (!box)
                        return false;
                    if (!manager)
                    {
                        stage = OnTheScreen;
                        return false;
                    }
                    if (!manager->holds(box->winId()))
                        return false;
                    held = true;
                    holding.start();
                    stage = Held;
                    return false;
                case Held:
                    tookAnswersUnseen = tookAnswersUnseen || takesAnswers(box) || sight.seen;
                    // Well past the pause, had it counted from the show.
                    if (holding.elapsed() < 2000)
                        return false;
                    manager->release();
                    stage = OnTheScreen;
                    return false;
                case OnTheScreen:
                    // The key went down as the box came on the screen; it goes up once the box
                    // takes answers.
                    if (!sight.seen || !takesAnswers(box))
                        return false;
                    keyboard.up(returnKey);
                    released = keyboard.lastRelease(returnKey);
                    stage = Released;
                    return false;
                case Released:
                    if (sight.atTheBox->lastRelease != released)
                        return false;
                    upAfterRelease = true;
                    keyboard.waitPast(released);
                    keyboard.down(escapeKey);
                    keyboard.up(escapeKey);
                    stage = Done;
                    return true;
                default:
                    return true;
            }
        },
        10);
    std::future<Answer> asked = askLater(clientBox("late"));
    const Answer answer = answerOf(asked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done(); }, 10000));
    if (manager)
    {
        EXPECT_TRUE(held) << "the window manager was not asked to map the box";
        EXPECT_FALSE(tookAnswersUnseen)
            << "the box took answers, or was on the screen, while the window manager held it";
    }
    ASSERT_TRUE(sight.seen) << "the box never came on the screen";
    EXPECT_TRUE(sight.hasTheKeyboard);
    EXPECT_FALSE(sight.tookAnswersAtSight) << "the box took answers as it came on the screen";
    EXPECT_TRUE(sight.downInPause);
    EXPECT_GE(sight.presses, 1) << "the Return never reached the box";
    EXPECT_FALSE(answeredEarly) << "the Return from the box's first moment on the screen answered it";
    EXPECT_TRUE(upAfterRelease);
    expectAnswered(answer, 1, lingering);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, LateBoxes,
                         ::testing::Values(LateBox{"NoWindowManager", LateBox::NoWindowManager},
                                           LateBox{"MapsLate", LateBox::MapsLate},
                                           LateBox{"FramesLate", LateBox::FramesLate}),
                         [](const ::testing::TestParamInfo<LateBox>& info) { return std::string(info.param.name); });

// A box that the window manager never maps is never on the screen: it takes no answer, however
// long it waits, and goes once its client stops waiting, as any box does. The next request is
// served.
TEST(ClientBoxes, ABoxNeverOnTheScreenTakesNoAnswerAndGoesWithItsClient)
{
    LingeringModals lingering(30);
    boxwm::LateWindowManager manager(boxwm::LateWindowManager::Plain, true);
    ASSERT_TRUE(manager.ready()) << "another window manager runs on the X server";
    std::atomic<bool> held{false};
    bool tookAnswers = false;
    Steps steps(
        [&]
        {
            if (QMessageBox* box = boxOnTop())
            {
                held = held || manager.holds(box->winId());
                tookAnswers = tookAnswers || takesAnswers(box);
            }
            return false;
        },
        10);
    whileServing(
        [&]
        {
            RawConnection client(service().port());
            client.send(httpPost(envelope("<ns:showMessageBox><title>" + clientTitle.toStdString() +
                                          "unseen</title><message>Anyone?</message><button0>Yes</button0>"
                                          "<button1>No</button1></ns:showMessageBox>")));
            const auto end = Clock::now() + std::chrono::seconds(60);
            while (!held && Clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Well past the pause, had it counted from the show.
            std::this_thread::sleep_for(std::chrono::seconds(2));
            client.close();
            return 0;
        },
        120);
    ASSERT_TRUE(held.load()) << "the window manager was not asked to map the box";
    EXPECT_TRUE(QTest::qWaitFor([] { return clientBoxes().isEmpty(); }, 60000)) << "the box outlived its client";
    EXPECT_FALSE(tookAnswers) << "the box took answers while it was not on the screen";
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
    expectServiceAnswers();
}

// The window manager's close (Alt+F4, its close button) in the pause leaves the box up, and the
// user's Yes answers it; after the pause it closes the box with the answer of its second button.
TEST(ClientBoxes, AWindowManagersCloseInThePauseLeavesTheBoxUp)
{
    struct Case
    {
        const char* what;
        bool inThePause;
        int answer;
    };
    const Case cases[] = {{"in the pause", true, 0}, {"after the pause", false, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LingeringModals lingering(30);
        // The close as the window sees it, and whether the box took answers then.
        class CloseSeen : public QObject
        {
        public:
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Close && event->spontaneous() && box && watched == box->windowHandle())
                {
                    ++closes;
                    inPause = !takesAnswers(box);
                }
                return false;
            }
            QPointer<QMessageBox> box;
            int closes = 0;
            bool inPause = false;
        } seen;
        QCoreApplication::instance()->installEventFilter(&seen);
        bool sent = false;
        bool upAfterClose = false;
        Steps steps(
            [&]
            {
                QMessageBox* box = boxOnTop();
                if (!sent)
                {
                    if (!box || takesAnswers(box) != !c.inThePause)
                        return false;
                    seen.box = box;
                    sent = true;
                    EXPECT_TRUE(closeAsTheWindowManager(*box));
                    return false;
                }
                if (seen.closes == 0)
                    return false;
                if (!c.inThePause)
                    return true;
                if (!box || !takesAnswers(box))
                    return !box;
                upAfterClose = true;
                QTest::mouseClick(buttonOf(box, QMessageBox::AcceptRole), Qt::LeftButton);
                return true;
            },
            10);
        std::future<Answer> asked = askLater(clientBox("closed"));
        const Answer answer = answerOf(asked);
        // The answer may reach the client before the steps see the box go.
        EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done(); }, 10000));
        QCoreApplication::instance()->removeEventFilter(&seen);
        EXPECT_EQ(1, seen.closes);
        EXPECT_EQ(c.inThePause, seen.inPause);
        EXPECT_EQ(c.inThePause, upAfterClose) << "the close in the pause closed the box";
        expectAnswered(answer, c.answer, lingering);
    }
}

namespace
{
struct LateClose
{
    const char* name;
    // Stamped by the window manager with the server's time as it sends it, else with CurrentTime,
    // which tells nothing of when it was sent.
    bool stamped;
};

void PrintTo(const LateClose& c, std::ostream* out)
{
    *out << c.name;
}

class LateCloses : public ::testing::TestWithParam<LateClose>
{
};

// Follows a client's box from the test's start. At the box's first exposure that the X server shows
// on the screen, the window manager's close is sent to the box's window at once, in the handling of
// that exposure: the pause has begun and cannot end before the close. The interface thread then
// stays busy with all but the user's input, which Qt counts the close among, until the pause is
// over, so that the close is read only after the pause. Counts the closes read at the box's window,
// ahead of the box's own handling, and the Close events that Qt makes of them.
class CloseInThePause : public QObject, public QAbstractNativeEventFilter
{
public:
    CloseInThePause(const LateClose& close, boxkeys::ServerKeyboard& clock) : m_close(close), m_clock(clock)
    {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection))
            m_atoms = closeAtoms(connection);
        xcb_disconnect(connection);
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CloseInThePause() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool ready() const { return m_atoms.protocols != XCB_ATOM_NONE && m_atoms.deleteWindow != XCB_ATOM_NONE; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (seen && window && window == m_boxWindow && event->type() == QEvent::Close && event->spontaneous())
            ++closeEvents;
        QMessageBox* shown = boxOnTop();
        if (seen || !window || !shown || shown->windowHandle() != window || event->type() != QEvent::Expose ||
            !window->isExposed() || !boxwm::viewable(window->winId()))
            return false;
        seen = true;
        m_box = shown;
        m_boxWindow = window;
        m_window = static_cast<xcb_window_t>(window->winId());
        // Installed after the box's own filter, it reads each event first.
        QCoreApplication::instance()->installNativeEventFilter(this);
        sent = closeAsTheWindowManager(*shown, m_close.stamped ? static_cast<quint32>(m_clock.now()) : 0);
        sentInPause = !takesAnswers(shown);
        // Timers and the window system's other events run; the close waits.
        QElapsedTimer busy;
        busy.start();
        while (m_box && !takesAnswers(m_box) && busy.elapsed() < 10000)
        {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        pauseOverBeforeTheCloseWasRead = m_box && takesAnswers(m_box) && readInPause == 0 && readAfterPause == 0;
        pauseOver = m_clock.now();
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (client->window != m_window || client->format != 32 || client->type != m_atoms.protocols ||
            client->data.data32[0] != m_atoms.deleteWindow)
            return false;
        if (m_box && takesAnswers(m_box))
            ++readAfterPause;
        else
            ++readInPause;
        return false;
    }

    // The close once more, stamped later on the server's clock than the pause's end.
    bool closeAgain()
    {
        closeEventsBeforeTheSecond = closeEvents;
        m_clock.waitPast(pauseOver);
        return m_box && closeAsTheWindowManager(*m_box, static_cast<quint32>(m_clock.now()));
    }

    bool seen = false;
    bool sent = false;
    bool sentInPause = false;
    bool pauseOverBeforeTheCloseWasRead = false;
    // The server's time once the pause was over.
    unsigned long pauseOver = 0;
    int readInPause = 0;
    int readAfterPause = 0;
    int closeEvents = 0;
    int closeEventsBeforeTheSecond = -1;

private:
    const LateClose& m_close;
    boxkeys::ServerKeyboard& m_clock;
    CloseAtoms m_atoms;
    QPointer<QMessageBox> m_box;
    QPointer<QWindow> m_boxWindow;
    xcb_window_t m_window = XCB_WINDOW_NONE;
};
} // namespace

// The window manager closes the box in its first moment on the screen, as Alt+F4 pressed just then
// does, while the window is too busy to read it: the window reads the close only after the pause.
// Stamped with the time the window manager sent it, it leaves the box up, and the same close once
// more answers the box as its second button. With CurrentTime the window cannot tell when it was
// sent: it closes the box as it is read.
TEST_P(LateCloses, AWindowManagersCloseInThePauseReadOnlyAfterIt)
{
    const LateClose& c = GetParam();
    LingeringModals lingering(30);
    // Only the server's clock.
    boxkeys::ServerKeyboard clock(5000, 100);
    ASSERT_TRUE(clock.ready()) << "no X server with XTEST";
    CloseInThePause close(c, clock);
    ASSERT_TRUE(close.ready()) << "the X server names no WM_DELETE_WINDOW";
    bool closedByTheFirst = false;
    bool upAfterTheClose = false;
    bool sentAgain = false;
    Steps steps(
        [&]
        {
            // The busy stretch runs the event loop, and this step with it.
            if (close.pauseOver == 0)
                return false;
            if (!boxOnTop())
            {
                closedByTheFirst = !upAfterTheClose;
                return true;
            }
            if (close.readAfterPause == 0 || upAfterTheClose)
                return false;
            upAfterTheClose = true;
            sentAgain = close.closeAgain();
            return false;
        },
        10);
    std::future<Answer> asked = askLater(clientBox("closed late"));
    const Answer answer = answerOf(asked);
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.done(); }, 10000));
    ASSERT_TRUE(close.seen) << "the box never came on the screen";
    EXPECT_TRUE(close.sent);
    EXPECT_TRUE(close.sentInPause);
    EXPECT_TRUE(close.pauseOverBeforeTheCloseWasRead) << "the close was read before the pause was over";
    EXPECT_EQ(0, close.readInPause);
    if (c.stamped)
    {
        EXPECT_FALSE(closedByTheFirst) << "the close from the box's first moment closed it";
        EXPECT_TRUE(upAfterTheClose);
        EXPECT_TRUE(sentAgain);
        EXPECT_EQ(2, close.readAfterPause);
        // Only the second close became a close of the window.
        EXPECT_EQ(0, close.closeEventsBeforeTheSecond);
        EXPECT_EQ(1, close.closeEvents);
    }
    else
    {
        EXPECT_TRUE(closedByTheFirst) << "the close with CurrentTime, read after the pause, left the box up";
        EXPECT_EQ(1, close.readAfterPause);
        EXPECT_EQ(1, close.closeEvents);
    }
    expectAnswered(answer, 1, lingering);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, LateCloses,
                         ::testing::Values(LateClose{"StampedWithTheServersTime", true},
                                           LateClose{"StampedWithCurrentTime", false}),
                         [](const ::testing::TestParamInfo<LateClose>& info) { return std::string(info.param.name); });
