// The node-matrix view under a large graph: painting 200 tiles and 300 wires into a 1920 x 1080
// image at full size and zoomed out, and one zoom step. With the scene benchmark this tells how
// the editor keeps up while the user navigates.

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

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
        static char name[] = "nodematrix-view-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("NodeMatrixViewBench-%1").arg(::getpid()), argc, argv));
        window.reset(new KivoMainWindow(*app));
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(*window, credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                                Zr::ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        scene = editor->scene();
        // 200 nodes in rows of 20; node i feeds node i + 1 and, for 100 of them, node i + 20.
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
        scene->adjustMatrix();
        view = editor->view();
        view->resize(1920, 1080);
        editor->resize(1920, 1080);
        editor->show();
        QApplication::processEvents();
    }

    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<KivoMainWindow> window;
    Zr::ZrCredentials credentials;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
    Zr::ZrNodeMatrixGraphicsScene* scene = nullptr;
    Zr::ZrNodeMatrixGraphicsView* view = nullptr;
    QList<Zr::ZrNode*> nodes;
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
