/*
 * Gives the GUI tests of a program one shared application object whose settings live in a
 * temporary directory. A program may register several environments; users() counts them, so the
 * first SetUp() creates the application and the last TearDown() destroys it. The directory, the
 * environment variables and the QSettings paths are set before the application is constructed.
 */
#ifndef TESTS_GUI_ENGINE_SUPPORT_FACADETESTAPP_H
#define TESTS_GUI_ENGINE_SUPPORT_FACADETESTAPP_H

// One KivoApplication per test program (on an X display) with its settings in a scratch directory
// of the process; every test clears the settings first.

#include "gui/toolkit/KivoApplication.h"
#include "tests/support/Display.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace facadetest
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

inline void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

class AppEnvironment : public ::testing::Environment
{
public:
    static int& users()
    {
        static int count = 0;
        return count;
    }

    void SetUp() override
    {
        // With two environments the count goes from 0 to 1 and the setup runs, then from 1 to 2
        // and this returns.
        if (users()++ > 0)
            return;
        testsupport::requireDisplay();
        // mkdtemp() replaces the X characters in place, so this has to be a writable array. If it
        // fails, settingsDir() stays empty and TearDown() skips the removal.
        char templ[] = "/tmp/facade-settings-XXXXXX";
        if (mkdtemp(templ))
            settingsDir() = templ;
        setenv("XDG_CONFIG_HOME", settingsDir().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", settingsDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        // Qt refers to argc and argv for as long as the application lives, so they are static and
        // outlast this call.
        static int argc = 1;
        static char name[] = "facade-tests";
        static char* argv[] = {name, nullptr};
        appHolder().reset(new KivoApplication(QStringLiteral("FacadeTest-%1").arg(::getpid()), argc, argv));
    }

    void TearDown() override
    {
        if (--users() > 0)
            return;
        // The application goes first, while its settings directory still exists.
        appHolder().reset();
        if (!settingsDir().empty())
            std::system(("rm -rf '" + settingsDir() + "'").c_str());
    }
};
} // namespace facadetest

// GoogleTest takes ownership of the registered environment and deletes it, so the pointer is never
// deleted here.
#define FACADE_APP_ENVIRONMENT()                                                                                       \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(facadeAppEnvironment) =                                  \
        ::testing::AddGlobalTestEnvironment(new facadetest::AppEnvironment)

#endif
