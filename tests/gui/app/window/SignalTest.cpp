// SIGTERM and SIGINT reach the event loop through the window's socket pair: they close the
// window, other numbers are read and ignored, the notifier stays armed, and a signal that comes
// before the window exists or while it is built closes it once it is shown.
#include "gui/app/ZrApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

TEST(UnixSignals, OtherNumbersAreReadAndTheNotifierStaysArmed)
{
    Zr::ZrApplicationWindow window(*KivoApplication::get());
    window.QMainWindow::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 3; ++i)
    {
        Zr::ZrApplicationWindow::unixSignalHandler(SIGHUP);
        QTest::qWait(50);
        EXPECT_TRUE(window.signalNotifier()->isEnabled());
        EXPECT_TRUE(window.isVisible());
    }
    Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&window]() { return !window.isVisible(); }, 5000));
    EXPECT_TRUE(window.signalNotifier()->isEnabled());
}

TEST(UnixSignals, SigintClosesTheShownWindow)
{
    Zr::ZrApplicationWindow window(*KivoApplication::get());
    window.show(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct sigaction action;
    struct sigaction previous;
    action.sa_handler = Zr::ZrApplicationWindow::unixSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ASSERT_EQ(0, sigaction(SIGINT, &action, &previous));
    ::raise(SIGINT);
    EXPECT_TRUE(QTest::qWaitFor([&window]() { return !window.isVisible(); }, 5000));
    sigaction(SIGINT, &previous, nullptr);
}

TEST(UnixSignals, SignalBeforeTheWindowClosesItOnceShown)
{
    // No window: no socket pair yet.
    Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
    Zr::ZrApplicationWindow window(*KivoApplication::get());
    QTest::qWait(100);
    window.show(false);
    EXPECT_TRUE(QTest::qWaitFor([&window]() { return !window.isVisible(); }, 5000));
}
