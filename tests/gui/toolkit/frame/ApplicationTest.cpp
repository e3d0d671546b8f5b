/*
 * Checks the toolkit's application object: debug flag, fonts, style sheet, file-open requests and
 * the messages between instances. The tests share the application that toolkittest::app() hands
 * out; the debug flag test replaces it for each case and asks for it again at the end. Where a
 * second instance is needed, a test starts this same executable with a filter naming a child test,
 * and passes the application name, the runtime directory and a marker or message in environment
 * variables. The child tests skip themselves when their variable is not set.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QFile>
#include <QFileOpenEvent>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <xcb/xcb.h>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Stands in as the main window and keeps the paths of startup events in order of arrival. Other
// custom events are only counted, so a test can show that nothing else was sent. Neither kind is
// passed on to the base class.
class RecordingWindow : public KivoMainWindow
{
public:
    explicit RecordingWindow(KivoApplication& app) : KivoMainWindow(app) {}
    QStringList paths;
    int otherEvents = 0;

protected:
    void customEvent(QEvent* event) override
    {
        // The type is tested first because the cast is unchecked. Qt delivers types from
        // QEvent::User (1000) upward here, which includes the startup event's 7777.
        if (event->type() == StartupEvent::StartupEventType)
            paths << static_cast<StartupEvent*>(event)->path();
        else
            ++otherEvents;
    }
};
} // namespace

TEST(KivoApplicationTest, DebugFlagFromCommandLineForms)
{
    // Between two applications this process has no connection to the X server, and a server
    // started without -noreset resets when its last client goes: the next application could not
    // connect. This connection keeps a client on the server while the cases replace the application.
    using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
    // Lives until the end of the test, so it also covers the gap before the last application is
    // made.
    const Connection keepServer(xcb_connect(nullptr, nullptr), xcb_disconnect);
    // xcb_connect does not return null on failure; the error has to be asked of the connection
    // itself.
    ASSERT_EQ(xcb_connection_has_error(keepServer.get()), 0);

    struct Case
    {
        std::vector<std::string> args;
        bool debug;
    };
    // The flag is exactly "-d" or "--debug", case-sensitive, at any position after the program
    // name.
    const std::vector<Case> cases = {
        {{"prog"}, false},
        {{"-d"}, false}, // the program name itself is never tested
        {{"prog", "-D"}, false},
        {{"prog", "--Debug"}, false},
        {{"prog", "-debug"}, false},
        {{"prog", "---debug"}, false},
        {{"prog", "--d"}, false},
        {{"prog", "-d"}, true},
        {{"prog", "--debug"}, true},
        {{"prog", "-x", "file", "-d"}, true},
        {{"prog", "--debug", "-v"}, true},
    };
    for (const Case& c : cases)
    {
        // A writable copy, since argv wants char* and the cases are const. It must not change once
        // the pointers below are taken.
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (std::string& s : storage)
            argv.push_back(&s[0]);
        // Ends the array as main() gets it: {"prog", "-d"} gives three pointers but an argc of 2.
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        KivoApplication& app = toolkittest::makeApp(argc, argv.data());
        EXPECT_EQ(app.debugMode(), c.debug) << c.args.back();
        // Qt needs argc and argv for as long as the application lives, so it goes before they
        // leave scope.
        toolkittest::appHolder().reset();
    }
    toolkittest::app();
}

TEST(KivoApplicationTest, GetIsTheRunningApplication)
{
    EXPECT_EQ(KivoApplication::get(), &toolkittest::app());
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("KIVO"));
    EXPECT_EQ(QCoreApplication::applicationName(), toolkittest::appName());
    EXPECT_FALSE(QCoreApplication::organizationDomain().isEmpty());
}

TEST(KivoApplicationTest, FontSizes)
{
    KivoApplication& app = toolkittest::app();
    const QFont pixel = app.getPixelFontCopy();
    EXPECT_EQ(pixel.pixelSize(), 8);
    EXPECT_EQ(pixel.styleStrategy(), QFont::NoAntialias);
    const QFont title = app.getTitleFontCopy();
    EXPECT_EQ(title.pointSize(), 10);
    // QFont reports -1 for the pixel size of a font that was sized in points.
    EXPECT_EQ(title.pixelSize(), -1);
    EXPECT_NE(pixel.family(), title.family());

    // A pixel size of -1 leaves the font sized in points; the 8 further down sizes it in pixels
    // instead.
    const QFont points = app.installResourceFont(QStringLiteral(":/KIVOTitleFont"), -1, QFont::PreferDefault);
    EXPECT_EQ(points.pointSize(), 10);
    EXPECT_EQ(points.pixelSize(), -1);
    const QFont pixels = app.installResourceFont(QStringLiteral(":/KIVOTitleFont"), 8, QFont::PreferDefault);
    EXPECT_EQ(pixels.pixelSize(), 8);
}

TEST(KivoApplicationTest, StyleIsWindowsWithoutEtchedOrDitheredText)
{
    QStyle* style = QApplication::style();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->styleHint(QStyle::SH_EtchDisabledText), 0);
    EXPECT_EQ(style->styleHint(QStyle::SH_DitherDisabledText), 0);
    // Compared with a plain Windows style instead of a fixed number, so the test holds whatever
    // that style answers.
    EXPECT_EQ(
        style->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition),
        QStyleFactory::create(QStringLiteral("Windows"))->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition));
}

TEST(KivoApplicationTest, SheetAssembledFromStyleResourcesInCaseInsensitiveOrder)
{
    KivoApplication& app = toolkittest::app();
    // The sheet without the test resource is the baseline for the comparisons below.
    app.applyStyle();
    const QString before = app.styleSheet();
    EXPECT_TRUE(before.contains(QLatin1String("KivoDialogFrame")));
    EXPECT_FALSE(before.contains(QLatin1String("__KIVO_TITLE_FONT_")));
    EXPECT_TRUE(before.contains(app.getTitleFontCopy().family()));
    EXPECT_FALSE(before.contains(QLatin1String("sheet A")));

    ASSERT_TRUE(QResource::registerResource(QString::fromUtf8(TOOLKIT_STYLE_RCC)));
    app.applyStyle();
    const QString sheet = app.styleSheet();
    // Unregistered as soon as the sheet is copied, so that a failed expectation cannot leave it in
    // place for later tests.
    QResource::unregisterResource(QString::fromUtf8(TOOLKIT_STYLE_RCC));

    // indexOf gives -1 for a missing marker, so a > 0 and b > a prove presence as well as order.
    const int a = sheet.indexOf(QLatin1String("/* sheet A */"));
    const int b = sheet.indexOf(QLatin1String("/* sheet B */"));
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(sheet.indexOf(QLatin1String("sheet lower")), -1);
    EXPECT_TRUE(sheet.startsWith(before.left(200)));
    EXPECT_EQ(sheet.indexOf(QLatin1String("__KIVO_PIXEL_FONT_")), -1);
    const QString pixelFamily = QStringLiteral("\"%1\"").arg(app.getPixelFontCopy().family());
    // Counts over the whole sheet, so another use of the pixel font in any part of it changes the
    // 3.
    EXPECT_EQ(sheet.count(pixelFamily), 3);
    EXPECT_EQ(sheet.mid(a - 1, 1), QStringLiteral("\n"));

    // The sheet is built anew each time: with the resource gone, its part goes too.
    app.applyStyle();
    EXPECT_FALSE(app.styleSheet().contains(QLatin1String("sheet A")));
}

TEST(KivoApplicationTest, OneStartupEventPerOpenRequestForAnExistingFile)
{
    KivoApplication& app = toolkittest::app();
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("A_000001.dpx"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    auto window = std::make_unique<RecordingWindow>(app);
    EXPECT_EQ(app.mainWindow(), window.get());

    // Posted events belong to Qt and must come from the heap; the one sent directly below stays on
    // the stack.
    QCoreApplication::postEvent(&app, new QFileOpenEvent(existing));
    QCoreApplication::postEvent(&app, new QFileOpenEvent(dir.filePath(QStringLiteral("missing.dpx"))));
    QFileOpenEvent direct(existing);
    EXPECT_TRUE(QCoreApplication::sendEvent(&app, &direct));
    QCoreApplication::processEvents();
    // Another round for events posted while the first was being handled.
    QCoreApplication::processEvents();
    // Three requests give two paths: the missing file is dropped, and the repeated one is not
    // merged.
    ASSERT_EQ(window->paths.size(), 2);
    EXPECT_EQ(window->paths.at(0), existing);
    EXPECT_EQ(window->paths.at(1), existing);
    EXPECT_EQ(window->otherEvents, 0);

    // Gone main window: nothing is posted anywhere, nothing crashes.
    window.reset();
    EXPECT_EQ(app.mainWindow(), nullptr);
    QCoreApplication::postEvent(&app, new QFileOpenEvent(existing));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(app.mainWindow(), nullptr);
}

TEST(KivoApplicationTest, StartupEventTypeIs7777)
{
    StartupEvent event(QStringLiteral("/tmp/x"));
    EXPECT_EQ(static_cast<int>(event.type()), 7777);
    EXPECT_EQ(event.path(), QStringLiteral("/tmp/x"));
}

TEST(KivoApplicationTest, FirstInstanceIsPrimarySecondStartIsSecondary)
{
    KivoApplication& app = toolkittest::app();
    EXPECT_TRUE(app.isPrimary());
    EXPECT_FALSE(app.isSecondary());
}

TEST(KivoApplicationTest, SecondStartOfTheSameProgramIsSecondary)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child must have the same name and runtime directory to find this instance.
    env.insert(QStringLiteral("TOOLKIT_APP_NAME"), toolkittest::appName());
    env.insert(QStringLiteral("TOOLKIT_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TOOLKIT_SECONDARY_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KivoApplicationTest.ChildStartedBesideAnother")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    EXPECT_TRUE(toolkittest::app().isPrimary());
}

TEST(KivoApplicationTest, ChildStartedBesideAnother)
{
    if (qEnvironmentVariableIsEmpty("TOOLKIT_SECONDARY_CHILD"))
        GTEST_SKIP() << "runs only as the second instance started by the test above";
    EXPECT_TRUE(toolkittest::app().isSecondary());
}

namespace
{
// Starts this test program again as a further instance that sends the text to this one.
int sendFromAnotherInstance(const QString& text)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOOLKIT_APP_NAME"), toolkittest::appName());
    env.insert(QStringLiteral("TOOLKIT_RUNTIME_DIR"), qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // Hex, so that the environment's encoding plays no part.
    env.insert(QStringLiteral("TOOLKIT_MESSAGE_CHILD"), QString::fromLatin1(text.toUtf8().toHex()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=KivoApplicationTest.ChildSendsItsMessageToTheFirstInstance")});
    // EXPECT, because gtest's ASSERT macros return without a value and this function returns an
    // int.
    EXPECT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A skipped child also exits with 0; only this line shows that the test really ran.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    return child.exitCode();
}

// Waits at most 600 times 100 ms, about a minute, and does not fail by itself: callers check the
// count. The spy must exist before the sender starts.
void waitForMessages(QSignalSpy& spy, int count)
{
    // The message is read by this event loop once the sender has gone.
    for (int i = 0; i < 600 && spy.count() < count; ++i)
        spy.wait(100);
}
} // namespace

TEST(KivoApplicationTest, MessageOfAnotherInstanceBringsTheActivationWindowForward)
{
    KivoApplication& app = toolkittest::app();
    ASSERT_TRUE(app.isPrimary());
    EXPECT_FALSE(app.sendMessage(QStringLiteral("to myself"))) << "the first instance has nobody to tell";

    QWidget target;
    target.setWindowTitle(QStringLiteral("activation window"));
    target.setGeometry(40, 40, 240, 120);
    QWidget other;
    other.setWindowTitle(QStringLiteral("other window"));
    other.setGeometry(320, 40, 240, 120);
    target.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    struct Case
    {
        bool activateOnMessage;
        QString text;
    };
    // The second text has characters of two and three bytes in UTF-8.
    const Case cases[] = {
        {false, QStringLiteral("only told")},
        {true, QStringLiteral("bring it forward \u00e4\u00f6 \u6f22")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // With the other window active and the target minimized, only the message can bring the
        // target forward.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        target.setWindowState(target.windowState() | Qt::WindowMinimized);
        app.setActivationWindow(&target, c.activateOnMessage);
        EXPECT_EQ(app.activationWindow(), &target);

        // A new spy for each case, so the count starts at 0.
        QSignalSpy received(&app, &KivoApplication::messageReceived);
        ASSERT_EQ(sendFromAnotherInstance(c.text), 0);
        waitForMessages(received, 1);
        ASSERT_EQ(received.count(), 1);
        EXPECT_EQ(received.at(0).at(0).toString(), c.text) << "the text arrives whole, in UTF-8";
        QCoreApplication::processEvents();
        if (c.activateOnMessage)
        {
            EXPECT_FALSE(target.windowState() & Qt::WindowMinimized);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&target));
        }
        else
        {
            EXPECT_TRUE(target.windowState() & Qt::WindowMinimized);
            EXPECT_EQ(QApplication::activeWindow(), &other);
        }
    }

    // A second message is received as well: every sender has its own connection.
    QSignalSpy again(&app, &KivoApplication::messageReceived);
    // An empty text must arrive too; its variable is then set but empty.
    ASSERT_EQ(sendFromAnotherInstance(QString()), 0);
    waitForMessages(again, 1);
    EXPECT_EQ(again.count(), 1);

    {
        QWidget shortLived;
        app.setActivationWindow(&shortLived);
    }
    EXPECT_EQ(app.activationWindow(), nullptr) << "a destroyed window is forgotten";
    app.activateWindow();
    // Leaves no activation window for later tests.
    app.setActivationWindow(nullptr, false);
}

TEST(KivoApplicationTest, ChildSendsItsMessageToTheFirstInstance)
{
    // Asks whether the variable is set, not whether it is empty, since an empty message is a valid
    // one.
    if (!qEnvironmentVariableIsSet("TOOLKIT_MESSAGE_CHILD"))
        GTEST_SKIP() << "runs only as the further instance started by the test above";
    KivoApplication& app = toolkittest::app();
    ASSERT_TRUE(app.isSecondary());
    EXPECT_TRUE(app.sendMessage(QString::fromUtf8(QByteArray::fromHex(qgetenv("TOOLKIT_MESSAGE_CHILD")))));
}
