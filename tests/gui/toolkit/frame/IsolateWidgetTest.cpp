/*
 * Exercises the full-screen key, the remembered screen and the refusal to close. Key events go to
 * a line edit that is separate from the viewer, so a key the line edit does not count was taken on
 * its way there. Results are read from those counts, from the viewer's state and from the stored
 * settings, which are wiped before each test so that one test's screen choice cannot reach the
 * next.
 */
#include "gui/toolkit/IsolateWidget.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>

TOOLKIT_TEST_ENVIRONMENT();

// A viewer-like class: the stored screen is keyed by the most-derived class name.
class TestViewer : public Kivo::Application::IsolateWidget
{
    Q_OBJECT

public:
    TestViewer()
    {
        setToggleFullscreenShortcut(QKeySequence(Qt::Key_F11), QStringLiteral("Viewer"),
                                    QStringLiteral("Fullscreen Viewer"));
    }
};

namespace
{
class KeySpy : public QLineEdit
{
public:
    int presses = 0;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        ++presses;
        QLineEdit::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        ++releases;
        QLineEdit::keyReleaseEvent(e);
    }
};

// Yields -1 when nothing is stored for the class, so that a stored screen 0 can be told from no
// entry.
int storedScreen(const char* className)
{
    QSettings settings;
    settings.sync();
    settings.beginGroup(QStringLiteral("Screen Configurations"));
    return settings.value(QString::fromLatin1(className), -1).toInt();
}

// sendEvent() delivers before it returns and needs neither focus nor a visible target, so the
// counters can be read on the next line.
void sendKey(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

class IsolateWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override { toolkittest::clearSettings(); }
};
} // namespace

TEST_F(IsolateWidgetTest, OneScreenStoresTheCurrentScreenUnderTheClassName)
{
    if (QGuiApplication::screens().size() != 1)
        GTEST_SKIP() << "needs a display with one screen";
    TestViewer viewer;
    KeySpy spy;
    spy.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.screenNumber(), 0);

    sendKey(&spy, QEvent::KeyPress, Qt::Key_F11);
    // The key stays down for 650 ms, the same wait that brings up the choosers on two screens;
    // with one screen none may appear.
    QTest::qWait(650);
    EXPECT_TRUE(viewer.choosers().isEmpty());
    sendKey(&spy, QEvent::KeyRelease, Qt::Key_F11);
    EXPECT_EQ(storedScreen("TestViewer"), 0);
    // The full-screen key never reached the focused widget.
    EXPECT_EQ(spy.presses, 0);
    EXPECT_EQ(spy.releases, 0);
}

TEST_F(IsolateWidgetTest, StoredScreenIsReadByTheNextWidgetOfTheClass)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Screen Configurations/TestViewer"), 1);
    }
    TestViewer viewer;
    QCoreApplication::processEvents();
    EXPECT_EQ(viewer.screenNumber(), 1);
    // The base class has another name and so no entry: it starts at 0, not at the 1 stored for
    // TestViewer.
    Kivo::Application::IsolateWidget plain;
    EXPECT_EQ(plain.screenNumber(), 0);
}

TEST_F(IsolateWidgetTest, AutoRepeatsNeitherRestartTheTimerNorAreFiltered)
{
    TestViewer viewer;
    KeySpy spy;
    sendKey(&spy, QEvent::KeyPress, Qt::Key_F11, true);
    EXPECT_EQ(spy.presses, 1);
    sendKey(&spy, QEvent::KeyPress, Qt::Key_A);
    EXPECT_EQ(spy.presses, 2);
    // No unrepeated F11 press came first and no release followed, so nothing has been stored.
    EXPECT_EQ(storedScreen("TestViewer"), -1);
}

TEST_F(IsolateWidgetTest, FullScreenFiltersReleasesOfItsKeyAndEscapeOnly)
{
    TestViewer viewer;
    KeySpy spy;
    viewer.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(viewer.isFullScreen());
    sendKey(&spy, QEvent::KeyPress, Qt::Key_F11);
    sendKey(&spy, QEvent::KeyRelease, Qt::Key_F11);
    sendKey(&spy, QEvent::KeyPress, Qt::Key_Escape);
    sendKey(&spy, QEvent::KeyRelease, Qt::Key_Escape);
    sendKey(&spy, QEvent::KeyRelease, Qt::Key_A);
    // Both presses pass, F11 and Escape; of the three releases only that of A gets through.
    EXPECT_EQ(spy.presses, 2);
    EXPECT_EQ(spy.releases, 1);

    // A moved full-screen widget goes back onto its screen's area.
    // (No window manager runs here, so the move event is delivered by hand.)
    const QRect screen = QGuiApplication::screens().at(0)->geometry();
    QMoveEvent moved(QPoint(37, 41), QPoint(0, 0));
    QApplication::sendEvent(&viewer, &moved);
    EXPECT_EQ(viewer.geometry(), screen);
    viewer.hide();
}

TEST_F(IsolateWidgetTest, CloseRequestIsRefused)
{
    TestViewer viewer;
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    EXPECT_FALSE(viewer.close());
    EXPECT_TRUE(viewer.isVisible());
    // hide() sends no close event, so it works where close() is refused.
    viewer.hide();
}

TEST_F(IsolateWidgetTest, SettingTheShortcutTwiceKeepsOneConnection)
{
    TestViewer viewer;
    // The constructor has already set F11, so this is the second call; it must replace both text
    // and key.
    viewer.setToggleFullscreenShortcut(QKeySequence(Qt::Key_F10), QStringLiteral("Viewer"), QStringLiteral("Again"));
    EXPECT_EQ(viewer.fullscreenAction()->text(), QStringLiteral("Again"));
    EXPECT_EQ(viewer.fullscreenAction()->shortcut(), QKeySequence(Qt::Key_F10));
    // Exactly one connection to toggleFullscreen(): the first disconnect finds it, the second none.
    EXPECT_TRUE(QObject::disconnect(viewer.fullscreenAction(), &QAction::triggered, &viewer,
                                    &Kivo::Application::IsolateWidget::toggleFullscreen));
    EXPECT_FALSE(QObject::disconnect(viewer.fullscreenAction(), &QAction::triggered, &viewer,
                                     &Kivo::Application::IsolateWidget::toggleFullscreen));
}

TEST_F(IsolateWidgetTest, TwoScreensShowAChooserEachAndStoreTheOneUnderTheMouse)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With the variable set, a missing second screen is a failure; otherwise the test would be
    // skipped and the lack go unnoticed.
    if (screens.size() < 2 && !qEnvironmentVariableIsEmpty("TOOLKIT_REQUIRE_TWO_SCREENS"))
        FAIL() << "Qt sees " << screens.size() << " screen(s) on the two-screen display";
    if (screens.size() < 2)
        GTEST_SKIP() << "Qt sees " << screens.size() << " screen(s) on this display";
    TestViewer viewer;
    KeySpy spy;
    sendKey(&spy, QEvent::KeyPress, Qt::Key_F11);
    QTest::qWait(650);
    ASSERT_EQ(viewer.choosers().size(), screens.size());
    for (int i = 0; i < screens.size(); ++i)
    {
        const QRect g = screens.at(i)->geometry();
        // Choosers follow the order of screens(): a first screen of 1920 by 1080 reads "Screen 0
        // (1920 x 1080)".
        EXPECT_EQ(viewer.choosers().at(i)->labelText(),
                  QStringLiteral("Screen %1 (%2 x %3)").arg(i).arg(g.width()).arg(g.height()));
    }
    // A hand-made Enter event stands for the mouse moving onto the second chooser; the release
    // then closes the choosers and stores index 1.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(viewer.choosers().at(1), &enter);
    sendKey(&spy, QEvent::KeyRelease, Qt::Key_F11);
    EXPECT_TRUE(viewer.choosers().isEmpty());
    EXPECT_EQ(storedScreen("TestViewer"), 1);
    TestViewer later;
    // Asked straight after construction, with no events processed in between, the number must
    // already be the stored one.
    EXPECT_EQ(later.screenNumber(), 1);
}

#include "IsolateWidgetTest.moc"
