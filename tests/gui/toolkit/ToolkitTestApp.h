#ifndef TESTS_GUI_TOOLKIT_TOOLKITTESTAPP_H
#define TESTS_GUI_TOOLKIT_TOOLKITTESTAPP_H

// One KivoApplication per test program, settings in a scratch directory of the process, and
// helpers to answer modal dialogs from a timer.

#include "tests/support/Display.h"
#include "tests/support/ModalAnswers.h"
#include "gui/toolkit/KivoApplication.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace toolkittest
{
inline std::string& settingsDir()
{
    static std::string dir;
    return dir;
}

inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

inline QString appName()
{
    if (const char* name = std::getenv("TOOLKIT_APP_NAME"))
        return QString::fromLocal8Bit(name);
    return QStringLiteral("ToolkitTest-%1").arg(::getpid());
}

inline KivoApplication& makeApp(int& argc, char** argv)
{
    appHolder().reset();
    appHolder().reset(new KivoApplication(appName(), argc, argv));
    return *appHolder();
}

inline KivoApplication& app()
{
    static int argc = 1;
    static char name[] = "toolkit-tests";
    static char* argv[] = {name, nullptr};
    if (!appHolder())
        makeApp(argc, argv);
    return *appHolder();
}

// Every test starts with empty application settings.
inline void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

class Environment : public ::testing::Environment
{
public:
    // Every test file of a program registers the environment; the first one sets up, the last one
    // to be torn down cleans up.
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
        char templ[] = "/tmp/toolkit-settings-XXXXXX";
        if (mkdtemp(templ))
            settingsDir() = templ;
        setenv("XDG_CONFIG_HOME", settingsDir().c_str(), 1);
        const char* runtime = std::getenv("TOOLKIT_RUNTIME_DIR");
        setenv("XDG_RUNTIME_DIR", runtime ? runtime : settingsDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        app();
    }
    void TearDown() override
    {
        if (--users() > 0)
            return;
        appHolder().reset();
        if (!settingsDir().empty())
            std::system(("rm -rf '" + settingsDir() + "'").c_str());
    }
};

// Runs an action on the first modal dialog that shows up while the result lives.
using testsupport::whenModalShows;
} // namespace toolkittest

#define TOOLKIT_TEST_ENVIRONMENT()                                                                                     \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(toolkitTestEnvironment) =                                \
        ::testing::AddGlobalTestEnvironment(new toolkittest::Environment)

#endif
