#ifndef TESTS_GUI_ENGINE_SUPPORT_FACADEFIXTURE_H
#define TESTS_GUI_ENGINE_SUPPORT_FACADEFIXTURE_H

// The engine facade's test window: the GPU main window as abstract application window with real
// credentials on a SQLite file, one per test program on the test display (Xvfb, Mesa); a fresh
// facade with the real node plug-ins of the build tree per test; helpers to answer modal boxes.

#include "tests/support/TintwerkTestPaths.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/engine/support/FacadeTestApp.h"
#include "tests/gui/jobs/support/JobDatabase.h"

#include "ImagePump/ProcessorMetaGraph.h"
#include "ImagePump/RenderManager.h"
#include "tests/support/UniqueName.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace facadetest
{
class TestWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    explicit TestWindow(KivoApplication& application)
        : Kivo::HalvaronLib::HalvaronApplicationWindow(application), database(dbintern::DbSqlite)
    {
    }
    Zr::ZrImagePump* imagePump() override { return pump; }
    Zr::ZrCredentials* credentials() override { return database.credentials.get(); }
    Zr::ZrJobEditor* jobEditor() override { return editor; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return viewerWidget; }

    jobstest::JobDatabase database;
    Zr::ZrImagePump* pump = nullptr;
    Zr::ZrJobEditor* editor = nullptr;
    Zr::ZrViewer* viewerWidget = nullptr;
};

inline std::unique_ptr<TestWindow>& windowHolder()
{
    static std::unique_ptr<TestWindow> window;
    return window;
}

inline TestWindow& window()
{
    return *windowHolder();
}

// A viewer on the test window, made and shown as the application makes it. The test window itself
// is never shown, so the viewer is not exposed: waiting for that would only run into the timeout.
inline std::unique_ptr<Zr::ZrViewer> shownViewer()
{
    std::unique_ptr<Zr::ZrViewer> viewer(new Zr::ZrViewer(window()));
    viewer->create(false, false);
    viewer->resize(400, 300);
    viewer->show();
    QApplication::processEvents();
    return viewer;
}

class WindowEnvironment : public AppEnvironment
{
public:
    void SetUp() override
    {
        bool first = users() == 0;
        AppEnvironment::SetUp();
        if (first)
            windowHolder().reset(new TestWindow(*appHolder()));
    }
    void TearDown() override
    {
        if (users() == 1)
            windowHolder().reset();
        AppEnvironment::TearDown();
    }
};

inline std::string pluginDirectory()
{
    return std::string(TINTWERK_BINARY_DIR) + "/plugins";
}

// Answers every modal dialog that opens while it lives with the given button role; records
// the titles and texts it saw.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(bool accept = true) : m_accept(accept)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }
    std::vector<QString> titles;
    // The texts of the labels each dialog showed, joined with line breaks.
    std::vector<QString> texts;

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        QDialog* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        titles.push_back(dialog->windowTitle() + "|" + dialog->objectName());
        QStringList labels;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels << label->text();
        texts.push_back(labels.join("\n"));
        if (m_accept)
            dialog->accept();
        else
            dialog->reject();
    }
    bool m_accept;
    QTimer m_timer;
};

// A fresh facade on the test window, loading the node plug-ins of the build tree.
class FacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        forgetWidgets();
        setenv("HALVARON_NODE_PLUGINS", pluginDirectory().c_str(), 1);
        makePump();
    }
    void TearDown() override
    {
        dropPump();
        forgetWidgets();
    }

    // The window is shared by every test of the program: none sees a viewer or an editor an
    // earlier one left behind (one that stopped at a failed assertion, say).
    static void forgetWidgets()
    {
        window().viewerWidget = nullptr;
        window().editor = nullptr;
    }

    void makePump()
    {
        pump.reset(new Zr::ZrImagePump(window()));
        window().pump = pump.get();
    }
    void dropPump()
    {
        if (!pump)
            return;
        pump->shutdown();
        window().pump = nullptr;
        pump.reset();
    }

    static std::string text(TiXmlElement* element)
    {
        if (!element)
            return "(null)";
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        element->Accept(&printer);
        return printer.CStr();
    }

    std::unique_ptr<Zr::ZrImagePump> pump;
};
} // namespace facadetest

#define FACADE_WINDOW_ENVIRONMENT()                                                                                    \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(facadeWindowEnvironment) =                               \
        ::testing::AddGlobalTestEnvironment(new facadetest::WindowEnvironment)

#endif
