// The editor rebuilt from a 200-node graph of the facade with the shipped node scripts (every tile
// gets its scripted panel), and one panel edit forwarded to the engine's parameter store.

#include "tests/support/TintwerkTestPaths.h"
#include "bench/gui/engine/BenchWindow.h"
#include "bench/gui/nodematrix/BenchMain.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"

#include "ImagePump/RenderManager.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
using benchtools::BenchWindow;

// 200 colour nodes in one chain, each fed by the one before.
QString processingXml()
{
    // The types repeat every eight nodes, which gives 25 of each. The first entry makes n0 a
    // Saturation node, and the panel benchmark looks for its "saturation" control, so it has to
    // stay first.
    static const char* const types[] = {"Saturation",    "Gain",        "Brightness",
                                        "ColorBalance",  "ColorMatrix", "SaturationMatrix",
                                        "PrinterLights", "Gamma"};
    std::string graph = "<ip><ipgraph version=\"1.0\">";
    for (int i = 0; i < 200; ++i)
    {
        graph += "<node id=\"n" + std::to_string(i) + "\" type=\"" + types[i % 8] + "\">";
        // The first node has nothing before it, so the chain has 199 connections: n1 names n0 as
        // its parent, and n199 names n198.
        if (i > 0)
            graph += "<connection parent=\"n" + std::to_string(i - 1) + "\" outport=\"out\" inport=\"in\"/>";
        graph += "</node>";
    }
    graph += "</ipgraph></ip>";
    return QString::fromStdString(graph);
}

// The engine and editor set-up shared by both benchmarks. The constructor loads the graph into the
// pump and keeps a description of it, but does not itself call slotGraphCreated(); that is left to
// the benchmarks.
struct Bench
{
    Bench()
    {
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // The application refers to these for as long as it lives, so they must not be locals of
        // the constructor.
        static int argc = 1;
        static char name[] = "nodematrix-rebuild-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("NodeMatrixRebuildBench-%1").arg(::getpid()), argc, argv));
        window.reset(new BenchWindow(*app, QStringLiteral("/tmp/nodematrix-rebuild-bench-%1.sqlite").arg(::getpid())));
        // The fonts are stored before the editor is made, since it receives these credentials and
        // may look them up while building its tiles.
        window->credentials()->storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        window->credentials()->storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        // These variables have to be in place before the pump and the editor are created, as the
        // engine plugins and the node scripts are located through them.
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        setenv("HALVARON_NO_OPENGL", "", 1);
        setenv(Zr::EnvScriptPath, std::string(TINTWERK_BINARY_DIR).append("/bin/scripts").c_str(), 1);
        setenv("ZAV_MASTERCONTROL_PLUGINS", "/nonexistent", 1);
        pump.reset(new Zr::ZrImagePump(*window));
        editor.reset(new Zr::ZrNodeMatrixEditor(*window, *window->credentials(), "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName, nullptr));
        editor->setImagePump(pump.get());
        // The processing is set first, because the next call fills `graph` from what the render
        // manager then holds.
        pump->setProcessingXml(processingXml());
        pump->renderManager()->getGraphInfo(graph);
    }
    ~Bench()
    {
        // Taken down against the order of creation: the editor still points to the pump, the pump
        // needs its shutdown before it is deleted, and the application must outlast the window.
        editor.reset();
        pump->shutdown();
        pump.reset();
        window.reset();
        app.reset();
    }
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<Zr::ZrImagePump> pump;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    GraphInfo graph;
};

// Made on first use, destroyed before main returns.
std::unique_ptr<Bench> theBench;

Bench& bench()
{
    if (!theBench)
        theBench.reset(new Bench);
    return *theBench;
}

void BM_RebuildEditorFrom200NodeGraph(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
    {
        // Each pass hands over the same description, so from the second one on the slot meets a
        // scene that the previous pass has already filled.
        b.editor->slotGraphCreated(b.graph);
        benchmark::DoNotOptimize(b.editor->scene()->nodes().size());
    }
    // Counted after the loop and therefore not timed. A node without a parameter widget adds 0, so
    // fewer panels than nodes means that some tiles got no panel.
    int panels = 0;
    for (Zr::ZrNode* node : b.editor->scene()->nodes())
        panels += node->parameterWidget() ? 1 : 0;
    // The graph describes 200 nodes and 199 wires, which are the figures to expect from these
    // counters.
    state.counters["nodes"] = double(b.editor->scene()->nodes().size());
    state.counters["panels"] = double(panels);
    state.counters["wires"] = double(b.editor->scene()->wirings().size());
}
BENCHMARK(BM_RebuildEditorFrom200NodeGraph)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PanelEditForwardedToEngine(benchmark::State& state)
{
    Bench& b = bench();
    // With a filter this benchmark can run without the rebuild before it, and the scene is then
    // still empty. An already filled scene is used as it stands.
    if (b.editor->scene()->nodes().isEmpty())
        b.editor->slotGraphCreated(b.graph);
    // A missing node, a missing panel or a missing control each end in a null pointer here, and
    // the check below turns that into a reported error.
    Zr::ZrNode* node = b.editor->scene()->node("n0");
    Zr::ZrNodeMatrixParameterCommInterface* control =
        node && node->parameterWidget() ? node->parameterWidget()->childWidget("saturation") : nullptr;
    if (!control)
    {
        state.SkipWithError("no saturation control on n0");
        return;
    }
    double value = 1.0;
    for (auto _ : state)
    {
        // The first pass sends 1.01 and each later one adds 0.01; once the value has passed 2.0,
        // the next pass starts again at 0.5. Consecutive edits therefore always carry different
        // values, within 0.5 to about 2.01.
        value = value > 2.0 ? 0.5 : value + 0.01;
        // The new value is put into the control first, and sendMessage() then forwards it.
        control->preset(QVariant(value));
        control->sendMessage(false);
    }
}
BENCHMARK(BM_PanelEditForwardedToEngine)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The set-up is passed as a reference to its pointer, which is still null at this point and is
    // filled by the first benchmark that calls bench().
    return nodematrixbench::runAndRelease(argc, argv, theBench);
}
