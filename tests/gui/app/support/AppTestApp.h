/*
 * Sets up the surroundings that GUI tests need before the first of them runs. A global GoogleTest
 * environment makes a scratch directory, points the home and XDG variables at it and only then
 * builds the application, so that paths derived from them lead there. Tests reach both through
 * shared holders, and teardown destroys the application before deleting the directory.
 */
#ifndef TESTS_GUI_APP_SUPPORT_APPTESTAPP_H
#define TESTS_GUI_APP_SUPPORT_APPTESTAPP_H

// One KivoApplication per test program under the program's own names, with HOME, data,
// configuration and runtime directories in a scratch directory of the process.

#include "tests/support/TintwerkTestPaths.h"
#include "gui/app/SWInfo.h"
#include "gui/toolkit/KivoApplication.h"
#include "tests/support/Display.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QSettings>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace apptest
{
inline std::string& scratchDir()
{
    // A static local of an inline function is one object for the whole program, even when several
    // source files include this header.
    static std::string dir;
    return dir;
}

inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

class AppEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testsupport::requireDisplay();
        char templ[] = "/tmp/gui-app-tests-XXXXXX";
        if (mkdtemp(templ))
            scratchDir() = templ;
        const std::string dir = scratchDir();
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        // Qt's application object keeps referring to argc and argv after construction, so they are
        // static to outlive this function.
        static int argc = 1;
        static char name[] = "gui-app-tests";
        static char* argv[] = {name, nullptr};
        QCoreApplication::setOrganizationName(SWInfo::OrgName);
        appHolder().reset(new KivoApplication(SWInfo::ApplicationName, argc, argv));
    }

    void TearDown() override
    {
        appHolder().reset();
        if (!scratchDir().empty())
            std::system(("rm -rf '" + scratchDir() + "'").c_str());
    }
};
} // namespace apptest

// Use it at namespace scope, so that registration happens during static initialisation, before the
// tests run. GoogleTest owns and deletes the environment.
#define APP_TEST_ENVIRONMENT()                                                                                         \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(appTestEnvironment) =                                    \
        ::testing::AddGlobalTestEnvironment(new apptest::AppEnvironment)

#endif
