// The node matrix under a large graph: 200 nodes and 300 wires on the editor's scene. Each step
// that runs while the user drags must stay well under a frame (16 ms).

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{
struct Graph
{
    Graph()
    {
        if (!std::getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "nodematrix-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("NodeMatrixBench-%1").arg(::getpid()), argc, argv));
        window.reset(new KivoMainWindow(*app));
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(*window, credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        scene = editor->scene();
        // 200 nodes in rows of 20 on a 25 x 25 grid; node i feeds nodes i + 1 and, for 100 of them,
        // node i + 20 (one row down): 300 wires, no cycle.
        for (int i = 0; i < 200; ++i)
        {
            Zr::ZrNode* node = scene->addNode(QString("n%1").arg(i, 3, 10, QChar('0')), "Gain", Zr::ProcessingNode);
            node->addInputPort("in1", Zr::NormalPort);
            node->addInputPort("in2", Zr::NormalPort);
            node->addOutputPort("out", Zr::NormalPort);
            node->moveToIndex(QPoint(i % 20, i / 20));
            nodes.append(node);
        }
        int wires = 0;
        for (int i = 0; i + 1 < 200 && wires < 200; ++i)
        {
            if (scene->addWire(nodes[i]->outputPort("out", Zr::NormalPort),
                               nodes[i + 1]->inputPort("in1", Zr::NormalPort), true, QString("w%1").arg(wires)))
                ++wires;
        }
        for (int i = 0; i + 20 < 200 && wires < 300; ++i)
        {
            if (scene->addWire(nodes[i]->outputPort("out", Zr::NormalPort),
                               nodes[i + 20]->inputPort("in2", Zr::NormalPort), true, QString("w%1").arg(wires)))
                ++wires;
        }
        // Twenty nodes of the last used row form the dragged group.
        for (int i = 180; i < 200; ++i)
            scene->requestSelection(nodes[i], true);
    }

    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<KivoMainWindow> window;
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    Zr::ZrNodeMatrixGraphicsScene* scene = nullptr;
    QList<Zr::ZrNode*> nodes;
};

Graph& graph()
{
    static Graph g;
    return g;
}

void BM_IsGraphValidOneAddedWire(benchmark::State& state)
{
    Graph& g = graph();
    const QList<Zr::ZrPortPair> added{
        Zr::ZrPortPair(g.nodes[150]->inputPort("in2", Zr::NormalPort), g.nodes[3]->outputPort("out", Zr::NormalPort))};
    for (auto _ : state)
        benchmark::DoNotOptimize(g.scene->isGraphValid(added, {}));
    state.counters["wires"] = g.scene->wirings().size();
}
BENCHMARK(BM_IsGraphValidOneAddedWire)->Unit(benchmark::kMicrosecond);

// A group of twenty tiles dragged one cell down and dropped, then back up; every wire follows.
void BM_MoveGroupOfTwentyByOneCell(benchmark::State& state)
{
    Graph& g = graph();
    const double pitch = 171;
    bool down = true;
    for (auto _ : state)
    {
        const QPointF start(1000, 1000);
        const QPointF end = start + QPointF(0, down ? pitch : -pitch);
        g.scene->moveNodeGroup(start, true);
        g.scene->moveNodeGroup(end, true);
        g.scene->moveNodeGroup(end, false);
        down = !down;
    }
    state.counters["row"] = g.nodes[180]->getIndex().y();
}
BENCHMARK(BM_MoveGroupOfTwentyByOneCell)->Unit(benchmark::kMicrosecond);

void BM_AdjustMatrix(benchmark::State& state)
{
    Graph& g = graph();
    for (auto _ : state)
        g.scene->adjustMatrix();
}
BENCHMARK(BM_AdjustMatrix)->Unit(benchmark::kMicrosecond);

void BM_SelectEmptyTile(benchmark::State& state)
{
    Graph& g = graph();
    for (auto _ : state)
        benchmark::DoNotOptimize(g.scene->selectEmptyTile(QPoint(12, 12)));
}
BENCHMARK(BM_SelectEmptyTile)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
