/*
 * Gives each workspace test program the Qt application and main window its widgets need. The
 * objects sit in function-local statics of inline functions, so all source files of a program
 * share them. A registered environment fills them before the first test and empties them after the
 * last, and tests reach them through app() and window() in between.
 */
#ifndef TESTS_GUI_VIEWER_WORKSPACE_SUPPORT_WORKSPACETESTENVIRONMENT_H
#define TESTS_GUI_VIEWER_WORKSPACE_SUPPORT_WORKSPACETESTENVIRONMENT_H

// One application and one application window per test program on the test display (Xvfb with
// Mesa's llvmpipe); settings go to a temporary directory of the program's own.

#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"
#include "tests/support/UniqueName.h"

#include <QCoreApplication>
#include <QImage>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace workspacetest
{
// The main window as the components see it; the facade is set by the tests that build one.
class TestApplicationWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    explicit TestApplicationWindow(KivoApplication& application) : HalvaronApplicationWindow(application) {}

    // Null until a test sets the member behind it, and the credentials and editors below stay
    // null, so components under test must cope with that.
    Zr::ZrImagePump* imagePump() override { return m_imagePump; }
    Zr::ZrCredentials* credentials() override { return nullptr; }
    Zr::ZrJobEditor* jobEditor() override { return nullptr; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return m_viewer; }

    // Borrowed pointers that the window never deletes. The window outlives single tests, so a
    // value left here is still seen by the next one.
    Zr::ZrImagePump* m_imagePump = nullptr;
    Zr::ZrViewer* m_viewer = nullptr;
};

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

inline std::unique_ptr<TestApplicationWindow>& windowHolder()
{
    static std::unique_ptr<TestApplicationWindow> window;
    return window;
}

inline KivoApplication& app()
{
    return *appHolder();
}

inline TestApplicationWindow& window()
{
    return *windowHolder();
}

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char templ[] = "/tmp/viewer3-settings-XXXXXX";
        if (mkdtemp(templ))
            settingsDir() = templ;
        // Redirected before the application exists, so that nothing it reads at startup comes from
        // the user's own settings.
        setenv("XDG_CONFIG_HOME", settingsDir().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", settingsDir().c_str(), 1);
        setenv("HOME", settingsDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settingsDir()));
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        // Qt keeps referring to argc and argv for as long as the application lives, hence the
        // statics.
        static int argc = 1;
        static char name[] = "workspace-tests";
        static char* argv[] = {name, nullptr};
        appHolder().reset(new KivoApplication(QStringLiteral("WorkspaceTest-%1").arg(::getpid()), argc, argv));
        windowHolder().reset(new TestApplicationWindow(*appHolder()));
    }
    void TearDown() override
    {
        // Widgets must be destroyed before the application.
        windowHolder().reset();
        appHolder().reset();
        if (!settingsDir().empty())
            std::system(("rm -rf '" + settingsDir() + "'").c_str());
    }
};

// What a widget shows, as 32-bit RGB.
inline QImage grabImage(QWidget& widget)
{
    // In this format pixels read back fully opaque, so they compare directly with qRgb values.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace workspacetest

// The initialiser runs before main and GoogleTest takes ownership of the environment. Use it once
// per program, since each use adds another SetUp.
#define WORKSPACE_TEST_ENVIRONMENT()                                                                                   \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(workspaceEnvironment) =                                  \
        ::testing::AddGlobalTestEnvironment(new workspacetest::Environment)

#endif
