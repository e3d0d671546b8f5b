#ifndef TESTS_GUI_JOBS_SUPPORT_JOBSTEST_H
#define TESTS_GUI_JOBS_SUPPORT_JOBSTEST_H

// One KivoApplication per test program, settings in a scratch directory of the process, and
// answers to modal boxes given from a timer.

#include "gui/toolkit/KivoApplication.h"
#include "tests/support/TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace jobstest
{
inline std::unique_ptr<testsupport::ScratchDir>& settingsDir()
{
    static std::unique_ptr<testsupport::ScratchDir> dir;
    return dir;
}

inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

inline KivoApplication& app()
{
    static int argc = 1;
    static char name[] = "jobs-tests";
    static char* argv[] = {name, nullptr};
    if (!appHolder())
        appHolder().reset(new KivoApplication(QStringLiteral("JobsTest-%1").arg(::getpid()), argc, argv));
    return *appHolder();
}

inline void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

class Environment : public ::testing::Environment
{
public:
    static int& users()
    {
        static int count = 0;
        return count;
    }
    void SetUp() override
    {
        if (users()++ > 0)
            return;
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        settingsDir().reset(new testsupport::ScratchDir("jobs-settings"));
        const std::string dir = settingsDir()->path();
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir));
        app();
    }
    void TearDown() override
    {
        if (--users() > 0)
            return;
        appHolder().reset();
        settingsDir().reset();
    }
};

// Runs `action` on each modal widget that shows up, one after the other, until `action`
// returns false or 5 s pass without one (polled every 20 ms). A widget is answered once. The
// action runs outside the polling timer's slot, so a box opened by the answer (a question of
// the dialog just accepted) is found and answered too.
inline void answerModals(std::function<bool(QWidget*)> action)
{
    struct State
    {
        int tries = 0;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    auto timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout,
                     [timer, state, action]()
                     {
                         if (state->done || ++state->tries > 250)
                         {
                             timer->stop();
                             timer->deleteLater();
                             return;
                         }
                         QWidget* modal = QApplication::activeModalWidget();
                         if (!modal || !modal->isVisible() || modal->property("jobstestAnswered").toBool())
                             return;
                         modal->setProperty("jobstestAnswered", true);
                         state->tries = 0;
                         QPointer<QWidget> guard(modal);
                         QTimer::singleShot(0,
                                            [guard, state, action]()
                                            {
                                                if (guard && !action(guard))
                                                    state->done = true;
                                            });
                     });
    timer->start(20);
}

// Presses the button of a Qt message box; returns its texts for the test to check.
inline QString pressMessageBox(QWidget* modal, QMessageBox::StandardButton button)
{
    QMessageBox* box = qobject_cast<QMessageBox*>(modal);
    if (!box)
        return QStringLiteral("<no QMessageBox: %1>").arg(modal->metaObject()->className());
    const QString text = box->windowTitle() + QLatin1Char('|') + box->text();
    if (QAbstractButton* b = box->button(button))
        b->click();
    return text;
}
} // namespace jobstest

#define JOBS_TEST_ENVIRONMENT()                                                                                        \
    static ::testing::Environment* const jobsTestEnvironment =                                                         \
        ::testing::AddGlobalTestEnvironment(new jobstest::Environment)

#endif
