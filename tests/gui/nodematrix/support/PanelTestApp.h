/*
 * Gives a test program one lazily built application whose settings stay in a temporary directory.
 * The environment checks the display, makes the directory, redirects the configuration paths and
 * only then builds the application, so that it starts with the redirected paths. The directory and
 * the application are function-local statics of inline functions, so all sources of a program
 * share them. The catcher polls by timer because a modal box blocks its caller while its own event
 * loop still serves timers.
 */
#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_PANELTESTAPP_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_PANELTESTAPP_H

// One KivoApplication per test program with settings in a scratch directory, and a catcher that
// answers every modal message box and keeps what it said.

#include "tests/support/Display.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace paneltest
{
inline std::string& scratchDir()
{
    static std::string dir;
    return dir;
}

inline std::unique_ptr<KivoApplication>& appHolder()
{
    static std::unique_ptr<KivoApplication> app;
    return app;
}

inline KivoApplication& app()
{
    // Qt keeps argc by reference and argv by pointer for the application's whole life, so both
    // must be static.
    static int argc = 1;
    static char name[] = "nodematrix-panel-tests";
    static char* argv[] = {name, nullptr};
    if (!appHolder())
        appHolder().reset(new KivoApplication(QStringLiteral("PanelTest-%1").arg(::getpid()), argc, argv));
    return *appHolder();
}

class Environment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        testsupport::requireDisplay();
        char templ[] = "/tmp/panel-tests-XXXXXX";
        // mkdtemp() fills in the X's in place, hence the writable array; the path is kept only on
        // success.
        if (mkdtemp(templ))
            scratchDir() = templ;
        setenv("XDG_CONFIG_HOME", scratchDir().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", scratchDir().c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(scratchDir()));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(scratchDir()));
        app();
    }
    void TearDown() override
    {
        // The application goes before its settings directory, and does not wait for static
        // destruction.
        appHolder().reset();
        if (!scratchDir().empty())
            std::system(("rm -rf '" + scratchDir() + "'").c_str());
    }
};

struct Box
{
    QString title;
    QString text;
    QString detail;
};

// While it lives, closes every message box that opens and records its title and texts.
class BoxCatcher
{
public:
    BoxCatcher()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }
    const QList<Box>& boxes() const { return m_boxes; }
    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : m_boxes)
            out << b.text;
        return out;
    }
    void clear() { m_boxes.clear(); }

private:
    void poll()
    {
        auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // The labels are read before done() ends the box, after which its owner may destroy it.
        m_boxes.append({box->windowTitle(), box->textLabel()->text(), box->detailLabel()->text()});
        box->done(0);
    }
    QTimer m_timer;
    QList<Box> m_boxes;
};
} // namespace paneltest

// The static's initialiser registers the environment before main() runs the tests; GoogleTest owns
// and deletes it.
#define PANEL_TEST_ENVIRONMENT()                                                                                       \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(panelTestEnvironment) =                                  \
        ::testing::AddGlobalTestEnvironment(new paneltest::Environment)

#endif
