// The node matrix under a large graph: 200 nodes and 300 wires on the editor's scene. Each step
// that runs while the user drags must stay well under a frame (16 ms).

#include "bench/gui/nodematrix/LargeGraph.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"

#include <benchmark/benchmark.h>

namespace
{
// Twenty nodes of the last used row form the dragged group.
struct Graph : benchtools::LargeGraph
{
    Graph() : LargeGraph("nodematrix-bench", "NodeMatrixBench")
    {
        for (int i = 180; i < 200; ++i)
            scene->requestSelection(nodes[i], true);
    }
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
