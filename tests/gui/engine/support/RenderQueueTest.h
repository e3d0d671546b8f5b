#ifndef TESTS_GUI_ENGINE_SUPPORT_RENDERQUEUETEST_H
#define TESTS_GUI_ENGINE_SUPPORT_RENDERQUEUETEST_H

// One application and one application window per test program (on an X display: Xvfb with Mesa
// on a machine without one), settings in a scratch XDG directory, the node plug-ins of the build
// tree staged for the render queue's engine, and helpers for processing documents, real image
// sequences and modal boxes.

#include "tests/support/TintwerkTestPaths.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/support/Display.h"
#include "tests/support/ModalAnswers.h"
#include "tests/support/PluginTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"
#include "tests/support/UniqueName.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace rqtest
{
// The main window as the render queue sees it; only the credentials exist.
class TestWindow : public Kivo::HalvaronLib::HalvaronApplicationWindow
{
public:
    explicit TestWindow(KivoApplication& application) : HalvaronApplicationWindow(application)
    {
        credentials_.storeEntry(Zr::ZrCredentials::Host, QStringLiteral("dbhost"));
        credentials_.storeEntry(Zr::ZrCredentials::DatabaseName, QStringLiteral("zrjob"));
        credentials_.storeEntry(Zr::ZrCredentials::User, QStringLiteral("operator"));
        credentials_.storeEntry(Zr::ZrCredentials::Password, QStringLiteral("s3cret-pw"));
        credentials_.storeEntry(Zr::ZrCredentials::Port, 3306);
        credentials_.storeEntry(Zr::ZrCredentials::DatabaseType, 1);
    }
    Zr::ZrImagePump* imagePump() override { return nullptr; }
    Zr::ZrCredentials* credentials() override { return &credentials_; }
    Zr::ZrJobEditor* jobEditor() override { return nullptr; }
    Zr::ZrNodeMatrixEditor* nodeMatrixEditor() override { return nullptr; }
    Zr::ZrViewer* viewer() override { return nullptr; }

    Zr::ZrCredentials credentials_;
};

struct Globals
{
    std::unique_ptr<testsupport::ScratchDir> settings;
    std::unique_ptr<testsupport::PluginDir> plugins;
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<TestWindow> window;
};

inline Globals& globals()
{
    static Globals g;
    return g;
}

inline TestWindow& window()
{
    return *globals().window;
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
        Globals& g = globals();
        testsupport::requireDisplay();
        g.settings.reset(new testsupport::ScratchDir("renderqueue-settings"));
        const std::string dir = g.settings->path();
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir));
        g.plugins.reset(new testsupport::PluginDir("renderqueue-plugins"));
        const std::string built = std::string(TINTWERK_BINARY_DIR) + "/plugins/";
        testsupport::stagePlugin(built + "libFrameIntake.so", g.plugins->path(), "libFrameIntake.so");
        testsupport::stagePlugin(built + "libTintOps.so", g.plugins->path(), "libTintOps.so");
        setenv("HALVARON_NODE_PLUGINS", g.plugins->path().c_str(), 1);
        // Engine threads make the shared contexts current in threads of their own.
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        static int argc = 1;
        static char name[] = "renderqueue-tests";
        static char* argv[] = {name, nullptr};
        g.app.reset(new KivoApplication(QStringLiteral("RenderQueueTest-%1").arg(::getpid()), argc, argv));
        g.window.reset(new TestWindow(*g.app));
    }
    void TearDown() override
    {
        if (--users() > 0)
            return;
        Globals& g = globals();
        g.window.reset();
        g.app.reset();
        g.plugins.reset();
        g.settings.reset();
    }
};

// Serves the event loop until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition())
    {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        usleep(2000);
    }
    return true;
}

// Runs a program with arguments (no shell); its standard output lands in `output`.
inline int runTool(const std::vector<std::string>& args, std::string& output)
{
    return testsupport::runTool(args, &output, testsupport::ToolOutput::Stdout);
}

// A 10-bit DPX sequence written by OpenImageIO (one oiiotool for all frames): frame k is a
// constant 16 x 8 RGB image with the codes (100 + 10k, 200, 300 + k). Returns the pattern
// "dir/clip_####.dpx".
inline std::string writeDpxSequence(const std::string& dir, int frames)
{
    std::vector<std::vector<std::string>> writes;
    for (int k = 0; k < frames; ++k)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "/clip_%04d.dpx", k);
        char color[128];
        std::snprintf(color, sizeof(color), "constant:color=%.10f,%.10f,%.10f", (100.0 + 10 * k) / 1023.0,
                      200.0 / 1023.0, (300.0 + k) / 1023.0);
        writes.push_back({"--pattern", color, "16x8", "3", "-d", "uint10", "-o", dir + name});
    }
    std::string output;
    EXPECT_EQ(0, testsupport::runToolInChunks({"oiiotool"}, writes, &output, testsupport::ToolOutput::Stdout))
        << output;
    return dir + "/clip_####.dpx";
}

// What "oiiotool FILE --printstats" prints for each file, from one oiiotool.
inline std::vector<std::string> printStats(const std::vector<std::string>& files)
{
    const testsupport::PerFileOutput read = testsupport::oiiotoolPerFile({}, files, {"--printstats"});
    EXPECT_EQ(0, read.status) << files.front();
    return read.texts;
}

// The "Stats Min" line oiiotool prints for each file (its whole text when there is none).
inline std::vector<std::string> statsMin(const std::vector<std::string>& files)
{
    std::vector<std::string> mins;
    for (const std::string& text : printStats(files))
    {
        const size_t at = text.find("Stats Min");
        mins.push_back(at == std::string::npos ? text : text.substr(at, text.find('\n', at) - at));
    }
    return mins;
}

// One port of a target in the output section.
struct Port
{
    std::string id = "out";
    std::string type = "Image";
    std::string dir;
    std::string filename = "frame_####";
    std::string startframe = "0";
    std::string format = "DPX 10bit";
};

inline std::string portXml(const Port& p)
{
    return "<port id=\"" + p.id + "\" type=\"" + p.type + "\"><dir>" + p.dir + "</dir><filename>" + p.filename +
           "</filename><startframe>" + p.startframe + "</startframe><format>" + p.format + "</format></port>";
}

// A timeline of `frames` frames from 0 with one input sequence of frames 0 .. frames - 1.
inline std::string timelineXml(int frames, const std::string& node = "src")
{
    const std::string n = std::to_string(frames);
    return "<timeline version=\"1.1\"><start>0</start><frames>" + n + "</frames><in>-1</in><out>-1</out><input id=\"" +
           node + "\" type=\"SequenceInput\"><sequence id=\"sequence\"><start>0</start><end>" +
           std::to_string(frames - 1) + "</end><posOnTimeline>0</posOnTimeline></sequence></input></timeline>";
}

// SequenceInput -> Gain (one stop) with the gain node's ports as render targets.
inline std::string processingXml(const std::string& pattern, const std::string& globalDir,
                                 const std::vector<Port>& ports, int frames, double gain = 1.0)
{
    std::string xml = "<?xml version=\"1.0\" ?>\n<ip>\n<ipgraph version=\"1.0\">\n"
                      "<node id=\"src\" type=\"SequenceInput\"><param name=\"filename\" value=\"" +
                      pattern +
                      "\"/></node>\n"
                      "<node id=\"gain\" type=\"Gain\"><param name=\"gain\" value=\"" +
                      std::to_string(gain) +
                      "\" type=\"double\"/><connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>\n"
                      "</ipgraph>\n<output version=\"1.0\"><globaldir>" +
                      globalDir + "</globaldir><target id=\"gain\" type=\"Gain\">";
    for (const Port& p : ports)
        xml += portXml(p);
    xml += "</target></output>\n" + timelineXml(frames) + "\n</ip>\n";
    return xml;
}

// Answers to the boxes and dialogs a test opens; each belongs to the test that made it.
using testsupport::ModalAnswers;
using testsupport::answerModals;
} // namespace rqtest

#define RENDERQUEUE_TEST_ENVIRONMENT()                                                                                 \
    static ::testing::Environment* const TINTWERK_UNIQUE_NAME(renderQueueTestEnvironment) =                            \
        ::testing::AddGlobalTestEnvironment(new rqtest::Environment)

#endif
