#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_NODEMATRIXSCENETEST_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_NODEMATRIXSCENETEST_H

// One KivoApplication per test program with settings in a scratch directory, a real editor with its
// scene, and answers to modal message boxes given from a timer.

#include "tests/support/Display.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

namespace nmscene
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
    static char name[] = "nodematrix-scene-tests";
    static char* argv[] = {name, nullptr};
    if (!appHolder())
        appHolder().reset(new KivoApplication(QStringLiteral("NodeMatrixSceneTest-%1").arg(::getpid()), argc, argv));
    return *appHolder();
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
        settingsDir().reset(new testsupport::ScratchDir("nodematrix-scene"));
        const std::string dir = settingsDir()->path();
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        // No master-control plug-ins: the editor looks into an empty directory.
        setenv("ZAV_MASTERCONTROL_PLUGINS", dir.c_str(), 1);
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

// A main window, credentials with the two fonts the tiles use, and the editor under test.
struct EditorHarness
{
    EditorHarness() : window(app())
    {
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(window, credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
    }
    ~EditorHarness() { editor.reset(); }
    Zr::ZrNodeMatrixGraphicsScene* scene() const { return editor->scene(); }

    KivoMainWindow window;
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};

// A mouse move with the left button held (QTest's moves carry no buttons).
inline void dragMove(QWidget* viewport, const QPoint& pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(viewport, &event);
}

// A mouse move without buttons: hover events for the items under it.
inline void hoverMove(QWidget* viewport, const QPoint& pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// What a modal message box showed.
struct SeenBox
{
    QString title;
    QString text;
    QString detail;
    int count = 0;
};

// Answers every modal KivoMessageBox that shows up while it lives: records title, text and detail
// of the last one, counts them and closes each (polled every 10 ms).
class BoxAnswerer
{
public:
    BoxAnswerer() : m_timer(new QTimer)
    {
        QObject::connect(m_timer.get(), &QTimer::timeout,
                         [this]()
                         {
                             auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget());
                             if (box && box->isVisible() && box != m_last)
                             {
                                 m_last = box;
                                 seen.title = box->title();
                                 seen.text = box->textLabel() ? box->textLabel()->text() : QString();
                                 seen.detail = box->detailLabel() ? box->detailLabel()->text() : QString();
                                 ++seen.count;
                                 box->reject();
                                 m_last = nullptr;
                             }
                         });
        m_timer->start(10);
    }
    SeenBox seen;

private:
    std::unique_ptr<QTimer> m_timer;
    KivoMessageBox* m_last = nullptr;
};
} // namespace nmscene

#define NODEMATRIX_SCENE_TEST_ENVIRONMENT()                                                                            \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(nodeMatrixSceneEnvironment) =                            \
        ::testing::AddGlobalTestEnvironment(new nmscene::Environment)

#endif
