#ifndef TESTS_GUI_JOBS_SUPPORT_JOBSTEST_H
#define TESTS_GUI_JOBS_SUPPORT_JOBSTEST_H

// One KivoApplication per test program, settings in a scratch directory of the process, and
// answers to modal boxes given from a timer.

#include "tests/support/Display.h"
#include "tests/support/ModalAnswers.h"
#include "gui/toolkit/KivoApplication.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UniqueName.h"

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
#include <vector>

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
        testsupport::requireDisplay();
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

// The modal answerers of the running test. Each belongs to its test: whatever is still polling
// when the test ends is stopped and deleted then, before the next test can show a box.
inline std::vector<QPointer<testsupport::ModalAnswers>>& answerers()
{
    static std::vector<QPointer<testsupport::ModalAnswers>> running;
    return running;
}

inline void stopAnswerers()
{
    std::vector<QPointer<testsupport::ModalAnswers>> running;
    running.swap(answerers());
    for (const QPointer<testsupport::ModalAnswers>& answerer : running)
        delete answerer.data();
}

class AnswererCleanup : public ::testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const ::testing::TestInfo&) override { stopAnswerers(); }
};

inline void stopAnswerersWhenTestsEnd()
{
    static const bool added = []()
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new AnswererCleanup);
        return true;
    }();
    (void)added;
}

// Runs `action` on each modal widget that shows up, one after the other, until `action` returns
// false, the returned answerer is deleted or the test ends. Actions capture by value: they may
// run after the scope that set them up has gone.
inline QPointer<testsupport::ModalAnswers> answerModals(std::function<bool(QWidget*)> action)
{
    stopAnswerersWhenTestsEnd();
    auto* answerer = new testsupport::ModalAnswers(std::move(action));
    answerers().emplace_back(answerer);
    return answerer;
}

// Stops an answerer before its test ends (a scope that expects no more boxes).
inline void stopAnswerer(const QPointer<testsupport::ModalAnswers>& answerer)
{
    delete answerer.data();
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
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(jobsTestEnvironment) =                                   \
        ::testing::AddGlobalTestEnvironment(new jobstest::Environment)

#endif
