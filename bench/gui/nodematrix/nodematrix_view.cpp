// The node-matrix view under a large graph: painting 200 tiles and 300 wires into a 1920 x 1080
// image at full size and zoomed out, and one zoom step. With the scene benchmark this tells how
// the editor keeps up while the user navigates.

#include "bench/gui/nodematrix/LargeGraph.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace
{
struct Graph : benchtools::LargeGraph
{
    Graph() : LargeGraph("nodematrix-view-bench", "NodeMatrixViewBench")
    {
        scene->adjustMatrix();
        view = editor->view();
        view->resize(1920, 1080);
        editor->resize(1920, 1080);
        editor->show();
        QApplication::processEvents();
    }
    Zr::ZrNodeMatrixGraphicsView* view = nullptr;
};

Graph& graph()
{
    static Graph g;
    return g;
}

// The view's viewport painted into an image of the screen's size at the given scale.
void BM_PaintMatrix(benchmark::State& state)
{
    Graph& g = graph();
    const double scale = state.range(0) / 100.0;
    g.view->resetTransform();
    g.view->scale(scale, scale);
    g.view->centerOn(0, 0);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        QPainter painter(&image);
        g.view->render(&painter, QRectF(0, 0, 1920, 1080), g.view->viewport()->rect());
    }
    state.counters["wires"] = g.scene->wirings().size();
    state.counters["items"] = g.view->items(g.view->viewport()->rect()).size();
    g.view->resetTransform();
}
BENCHMARK(BM_PaintMatrix)->Arg(100)->Arg(30)->Unit(benchmark::kMillisecond);

// One wheel notch out and one back in, each centring on the centre node.
void BM_ZoomStep(benchmark::State& state)
{
    Graph& g = graph();
    g.view->resetTransform();
    g.view->scale(0.5, 0.5);
    for (auto _ : state)
    {
        g.view->zoomOut();
        g.view->zoomIn();
    }
    state.counters["scale"] = g.view->transform().m11();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
